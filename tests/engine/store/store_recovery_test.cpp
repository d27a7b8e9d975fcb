// The store under damage: files that are not a store, a process killed mid-write, writes that
// fail. No value the game was told was saved may be lost.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "engine/store/store.h"
#include "tests/engine/store/store_fixture.h"

namespace rt {
namespace {

using Recovery = testing::StoreTest;
using testing::ReadFile;
using testing::WriteFile;

// The size test must come first: for a text shorter than `end` the subtraction would wrap round
// and substr would throw.
bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The files set aside for `file` ("<name>.corrupt-..."), without their WAL companions, sorted.
std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> out;
  const std::string prefix = file.filename().string() + ".corrupt-";
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    const std::string name = entry.path().filename().string();
    // rfind with position 0 can match only at the start, so this is a "starts with" test. The
    // store file itself lacks the ".corrupt-" part and is left out.
    if (name.rfind(prefix, 0) == 0 && !EndsWith(name, "-wal") && !EndsWith(name, "-shm")) {
      out.push_back(entry.path());
    }
  }
  // A directory iterator gives its entries in no fixed order.
  std::sort(out.begin(), out.end());
  return out;
}

// A failed ASSERT returns from this helper only, and the calling test carries on. ASSERT also
// requires the helper to return void.
void SqliteExec(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A real store with enough rows to span many pages, cut to `keep` of its size.
void TruncatedStore(const std::filesystem::path& file, double keep) {
  {
    auto store = KeyValueStore::Open(file);
    // 300 values of 200 bytes are 60,000 bytes before keys and overhead, so a cut at half the size
    // removes whole pages of data.
    for (int i = 0; i < 300; ++i)
      store->SetString("key" + std::to_string(i), std::string(200, 'v'));
  }  // the last close checkpoints the WAL into the file
  // With a WAL left behind, some rows could still be outside the main file, and cutting that file
  // would not give the damage intended.
  ASSERT_FALSE(std::filesystem::exists(file.string() + "-wal"));
  const auto size = std::filesystem::file_size(file);
  std::filesystem::resize_file(file, static_cast<std::uintmax_t>(static_cast<double>(size) * keep));
}

// One kind of damage: `make` writes the bad file at the path it is given, and `name` becomes part
// of the test's name.
struct DamageCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;
  const char* found;  // what the error line says was found
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; otherwise it
// would dump the bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.name;
}

class DamagedFile : public Recovery, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFile, IsMovedAsideAndTheStoreStartsEmpty) {
  const auto file = File();
  GetParam().make(file);
  // Read before the store is opened, because Open() moves the file away and puts a new one at the
  // same path.
  const std::string original = ReadFile(file);

  {
    auto store = KeyValueStore::Open(file);
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->All().empty());
    const auto aside = AsideFiles(file);
    // An ASSERT, since aside[0] is used right below.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), original) << "the damaged file is kept exactly as found";
    // All four parts must be in one error line: the file, what was found, the move and the new
    // place.
    EXPECT_TRUE(ErrorLogged({file.string(), GetParam().found, "moved it to", aside[0].string()}))
        << (Log::Captured().empty() ? "no log line" : Log::Captured().back().text);
    // Shows that the replacement file takes writes; the value is looked for again after the store
    // has been closed.
    store->SetFloat("Cash", 12.5f);
  }
  // Capture starts afresh because the first open logged an error, and the count below must cover
  // only the reopening.
  Log::StartCapture();
  auto reopened = KeyValueStore::Open(file);
  EXPECT_EQ(reopened->GetFloat("Cash"), 12.5f);
  EXPECT_EQ(ErrorCount(), 0);
  // Still one: the replacement is a sound store, so the second open sets nothing aside.
  EXPECT_EQ(AsideFiles(file).size(), 1u);
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Store, DamagedFile,
    ::testing::Values(
        DamageCase{"Garbage",
                   [](const auto& f) { testing::WriteFile(f, std::string(5000, '\x5a')); },
                   "not a SQLite database"},
        DamageCase{"TextFile", [](const auto& f) { testing::WriteFile(f, "Cash=12\nGas=57.25\n"); },
                   "not a SQLite database"},
        DamageCase{"TruncatedHeader",
                   [](const auto& f) {
                     // Builds a complete store, then cuts it to 60 bytes. That is less than
                     // SQLite's 100-byte header but keeps the 16-byte signature at its start, so
                     // the file is reported as damaged and not as something other than SQLite.
                     TruncatedStore(f, 1.0);
                     std::filesystem::resize_file(f, 60);
                   },
                   "damaged SQLite file"},
        DamageCase{"TruncatedStore", [](const auto& f) { TruncatedStore(f, 0.5); },
                   "damaged SQLite file"},
        DamageCase{"OtherSchema",
                   [](const auto& f) {
                     // A sound SQLite database that belongs to something else: opening it
                     // succeeds, so only a look at its tables can tell that it is not a store.
                     SqliteExec(f,
                                "CREATE TABLE notifications(id INTEGER PRIMARY KEY, fire REAL);"
                                "INSERT INTO notifications(fire) VALUES(1.5);");
                   },
                   "without the store's 'kv' table"},
        DamageCase{"KvTableWithOtherColumns",
                   [](const auto& f) { SqliteExec(f, "CREATE TABLE kv(k TEXT, v TEXT);"); },
                   "columns (k, v)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Recovery, EarlierAsideFilesAreNeverOverwritten) {
  const auto file = File();
  WriteFile(file, "first damaged file, not a database at all");
  // Open() alone sets the damaged file aside; reset() closes the new store so that the next
  // WriteFile can put a second damaged file at the same path.
  KeyValueStore::Open(file).reset();
  WriteFile(file, "second damaged file, within the same second");
  KeyValueStore::Open(file).reset();

  const auto aside = AsideFiles(file);
  ASSERT_EQ(aside.size(), 2u);
  // Compared in sorted order, because the names of the aside files need not follow the order in
  // which they were made.
  std::vector<std::string> contents = {ReadFile(aside[0]), ReadFile(aside[1])};
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents[0], "first damaged file, not a database at all");
  EXPECT_EQ(contents[1], "second damaged file, within the same second");
}

// SQLite takes a zero-length file for an empty database, so there is nothing to set aside and no
// error to log.
TEST_F(Recovery, AnEmptyFileIsANewStore) {
  WriteFile(File(), "");
  auto store = KeyValueStore::Open(File());
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_TRUE(AsideFiles(File()).empty());
  EXPECT_EQ(ErrorCount(), 0);
}

// A child writes keys in a loop and reports each write after it returned; the parent kills it
// with SIGKILL mid-loop. Every reported write must be in the file.
TEST_F(Recovery, KillDuringWritesLosesNoReportedWrite) {
  const auto file = File();
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(fds[0]);
    // Opened after the fork, since an SQLite connection must not be carried into a child process.
    auto store = KeyValueStore::Open(file);
    for (int i = 0;; ++i) {
      const std::string key = "k" + std::to_string(i);
      // The type follows from i, so the parent can work out each expected value: k3 is the int 3,
      // k4 the float 4.25 and k5 the string "5".
      switch (i % 3) {
        case 0:
          store->SetInt(key, i);
          break;
        case 1:
          store->SetFloat(key, static_cast<float>(i) + 0.25f);
          break;
        default:
          store->SetString(key, std::to_string(i));
          break;
      }
      // Sent only after the setter returned, so a number in the pipe says that its key was saved.
      // An int is far below PIPE_BUF, so it is written whole.
      if (::write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(2);
    }
  }
  ::close(fds[1]);
  int last = -1;
  int n = 0;
  while (last < 400 && ::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) last = n;
  ::kill(pid, SIGKILL);
  int status = 0;
  // Once the child is gone and the parent's write end is closed, the read loop below ends at end
  // of file. Numbers still in the pipe were reported too, so they raise `last`, often beyond 400.
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  while (::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) last = n;
  ::close(fds[0]);
  // Tells the intended kill from an exit with code 2 or a crash, either of which would make the
  // check below meaningless.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended early";
  ASSERT_GE(last, 400);

  auto store = KeyValueStore::Open(file);
  ASSERT_TRUE(store->IsPersistent());
  EXPECT_TRUE(AsideFiles(file).empty());
  // Stops at `last`: the child may have saved one more key without having reported it, so later
  // keys are not checked.
  for (int i = 0; i <= last; ++i) {
    const std::string key = "k" + std::to_string(i);
    ASSERT_TRUE(store->HasKey(key)) << key << " of " << last;
    switch (i % 3) {
      case 0:
        ASSERT_EQ(store->GetInt(key, -1), i);
        break;
      case 1:
        ASSERT_EQ(store->GetFloat(key), static_cast<float>(i) + 0.25f);
        break;
      default:
        ASSERT_EQ(store->GetString(key), std::to_string(i));
        break;
    }
  }
  EXPECT_EQ(ErrorCount(), 0);
}

// Runs `body` in a child process and returns its exit code (or -1 when it did not exit).
int RunInChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  // _exit skips the exit handlers and stream buffers copied from the parent, which would otherwise
  // run or be flushed twice. Only the low 8 bits of the result reach the parent.
  if (pid == 0) ::_exit(body());
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A file-size limit makes the disk "full" for one write: the value stays readable for the session,
// the failure is logged, and the next write that succeeds saves it too.
TEST_F(Recovery, FailedWriteIsKeptAndSavedByTheNextGoodWrite) {
  const auto file = File();
  // Runs in a child so that the limit and the ignored signal do not touch the other tests. A
  // GoogleTest failure recorded there would be lost to the parent, so each check has its own exit
  // code, 10 to 13.
  const int code = RunInChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    auto store = KeyValueStore::Open(file);
    store->SetInt("before", 1);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // The limit is the WAL's present size, so any write that makes it grow fails. With SIGXFSZ
    // ignored that is an error, not the end of the process. Keeping rlim_max lets the soft limit
    // be raised again later.
    const rlimit full{static_cast<rlim_t>(std::filesystem::file_size(file.string() + "-wal")),
                      limit.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &full);
    const std::string big(1 << 20, 'b');
    store->SetString("big", big);
    if (!ErrorLogged({"could not save 'big'", "kept for this session"})) return 10;
    if (store->GetString("big") != big) return 11;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    store->SetInt("after", 2);
    // A second open while the first store is still alive: it can see only what reached the file,
    // not the values the first one holds in memory.
    auto second = KeyValueStore::Open(file);
    if (second->GetString("big") != big) return 12;
    if (second->GetInt("after") != 2 || second->GetInt("before") != 1) return 13;
    return 0;
  });
  EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace rt
