// Whatever the shell's umask, the files a run leaves in the data folder are the player's alone.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/app/run_binary.h"
#include "tests/engine/test_files.h"

namespace app::testing {
namespace {

TEST(PrivateFilesTest, UnderUmaskZeroEveryFileIs0600AndTheFolder0700) {
  const std::filesystem::path dir = rt::testing::FreshTestDirectory("delivery-private-");
  const std::filesystem::path data = dir / "data";
  // The folder exists beforehand with mode 0755, so the run has to tighten it to 0700, not merely
  // create it well.
  std::filesystem::create_directory(data);
  ::chmod(data.c_str(), 0755);
  // With umask 0 the system removes no permission bits, so a file gets just the mode its creator
  // asked for. The child inherits the mask when spawned, and the old one is put back right after.
  const mode_t old = ::umask(0);
  Child child({"--headless", "--autopilot", "--autopilot-minutes", "1", "--quiet", "--data-dir",
               data.string()},
              (dir / "output.txt").string());
  ::umask(old);
  ASSERT_TRUE(child.started());
  ASSERT_EQ(child.Wait(std::chrono::seconds(120)), 0) << rt::testing::ReadFile(dir / "output.txt");
  struct stat st {};
  ASSERT_EQ(::stat(data.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
    ASSERT_EQ(::stat(entry.path().c_str(), &st), 0);
    // The 0777 mask leaves out the file type bits, which st_mode holds as well.
    EXPECT_EQ(st.st_mode & 0777, S_ISDIR(st.st_mode) ? 0700u : 0600u) << entry.path();
    ++files;
  }
  // Without a minimum the loop would also pass on an empty folder. Subfolders count towards it
  // too.
  EXPECT_GE(files, 3) << "the store, the analytics log and the notification store";
  std::filesystem::remove_all(dir);
}

// Root can write to the folder whatever its mode, so the refusal must come from checking the
// owner, not from a failed write.
TEST(PrivateFilesTest, ADataFolderOfSomebodyElseIsRefusedAndNothingIsWrittenThere) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand a folder to another user";
  const std::filesystem::path dir = rt::testing::FreshTestDirectory("delivery-foreign-");
  const std::filesystem::path data = dir / "theirs";
  std::filesystem::create_directory(data);
  ASSERT_EQ(::chown(data.c_str(), 65534, 65534), 0);
  Child child({"--headless", "--autopilot", "--autopilot-minutes", "1", "--quiet", "--data-dir",
               data.string()},
              (dir / "output.txt").string());
  ASSERT_TRUE(child.started());
  // A refused folder does not fail the run: it plays on, exits with 0 and reports that nothing was
  // saved.
  ASSERT_EQ(child.Wait(std::chrono::seconds(120)), 0);
  const std::string output = rt::testing::ReadFile(dir / "output.txt");
  EXPECT_NE(output.find("error: refusing directory '" + data.string() +
                        "' for saves: it belongs to user 65534"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("nothing saved (" + data.string() + " was not usable)"), std::string::npos)
      << output;
  EXPECT_TRUE(std::filesystem::is_empty(data));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app::testing
