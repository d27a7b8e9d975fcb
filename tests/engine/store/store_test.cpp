// The store's values: types, conversions between them, persistence across reopen.

#include "engine/store/store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "tests/engine/store/store_fixture.h"

namespace rt {
namespace {

using Store = testing::StoreTest;
using testing::ReadFile;
using testing::WriteFile;
using Value = KeyValueStore::Value;
using namespace std::string_literals;

// Writes every value through one store, reads it back there and through a second open of the
// same file, so each case checks the in-session copy and what reached the disk.
TEST_F(Store, ValuesRoundTripThroughReopen) {
  // The s suffix on "Bytes" keeps the text's full length; a plain literal would end at the NUL
  // when turned into a std::string.
  const std::vector<std::pair<std::string, Value>> cases = {
      {"CurBike", 3},
      {"MinInt", std::numeric_limits<int>::min()},
      {"MaxInt", std::numeric_limits<int>::max()},
      {"Cash", 1234.5f},
      {"Gas", 57.25f},
      {"Zero", 0.f},
      {"data_adsconfig_default", std::string(R"({"typeMediation": 1, "idFA": "a'b\"c"})")},
      {"Empty", std::string()},
      {"Bytes", "nul\0inside \xc3\xa9"s},
      {"", 7},  // the empty key is a key like any other
      {"'; DROP TABLE kv; --", std::string("still a key")},
  };
  {
    auto store = KeyValueStore::Open(File());
    ASSERT_TRUE(store->IsPersistent());
    for (const auto& [key, value] : cases) {
      // `key` is a structured binding, which lambdas could not capture directly before C++20, so
      // it is captured under its own name with an initializer.
      std::visit(
          [&, &key = key](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // Picks the setter from the type held by the variant, so each value goes through its
            // own typed call with no conversion.
            if constexpr (std::is_same_v<T, int>) store->SetInt(key, v);
            if constexpr (std::is_same_v<T, float>) store->SetFloat(key, v);
            if constexpr (std::is_same_v<T, std::string>) store->SetString(key, v);
          },
          value);
    }
    // The keys are all different, so an equal count shows that neither the empty key nor the one
    // with quotes was dropped or merged.
    ASSERT_EQ(store->All().size(), cases.size());
  }
  auto reopened = KeyValueStore::Open(File());
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(reopened->HasKey(key));
    if (const int* i = std::get_if<int>(&value)) {
      // No case holds -1 or "default", so a value that is missing or has the wrong type cannot
      // pass for the stored one.
      EXPECT_EQ(reopened->GetInt(key, -1), *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      EXPECT_EQ(reopened->GetFloat(key, -1), *f);
    } else {
      EXPECT_EQ(reopened->GetString(key, "default"), std::get<std::string>(value));
    }
  }
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(Store, FloatsAreBitExactAfterReopen) {
  // Each value is stored under its index, "0" to "9".
  const float cases[] = {57.25f,
                         0.1f,
                         1e-38f,  // subnormal
                         std::numeric_limits<float>::denorm_min(),
                         -2.5e-7f,
                         -0.f,
                         3.4e38f,
                         -std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::infinity(),
                         std::bit_cast<float>(0x7fc12345u)};  // NaN with a payload
  {
    auto store = KeyValueStore::Open(File());
    for (std::size_t i = 0; i < std::size(cases); ++i) store->SetFloat(std::to_string(i), cases[i]);
  }
  auto store = KeyValueStore::Open(File());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Compares bit patterns, because == would accept 0 for -0 and would reject a NaN even against
    // itself.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat(std::to_string(i))),
              std::bit_cast<std::uint32_t>(cases[i]))
        << "case " << i << ": " << cases[i];
  }
}

// Player-preferences rules: an int reads as a float, nothing else converts.
TEST_F(Store, TypedReadsOfAnotherType) {
  auto store = KeyValueStore::Open(File());
  store->SetInt("i", 42);
  store->SetFloat("f", 2.75f);
  store->SetString("s", "12");

  EXPECT_EQ(store->GetInt("i", -1), 42);
  EXPECT_EQ(store->GetFloat("i", -1), 42.f);
  EXPECT_EQ(store->GetString("i", "def"), "def");

  // 2.75 is not cut down to 2: a float read as an int counts as absent and gives the default.
  EXPECT_EQ(store->GetInt("f", -1), -1);
  EXPECT_EQ(store->GetFloat("f", -1), 2.75f);
  EXPECT_EQ(store->GetString("f", "def"), "def");

  // "12" is not parsed, although it looks like a number.
  EXPECT_EQ(store->GetInt("s", -1), -1);
  EXPECT_EQ(store->GetFloat("s", -1), -1.f);
  EXPECT_EQ(store->GetString("s", "def"), "12");

  EXPECT_EQ(store->GetInt("absent", 9), 9);
  EXPECT_EQ(store->GetFloat("absent", 100.f), 100.f);
  EXPECT_EQ(store->GetString("absent", "def"), "def");
}

TEST_F(Store, SetWithAnotherTypeReplacesTheValue) {
  {
    auto store = KeyValueStore::Open(File());
    store->SetInt("day", 3);
    store->SetString("day", "three");
    store->SetFloat("Gas", 10.f);
    store->SetInt("Gas", 20);
    // The int 3 stored first must be gone, not hidden behind the string.
    EXPECT_EQ(store->GetInt("day", -1), -1);
    EXPECT_EQ(store->GetString("day"), "three");
  }
  auto store = KeyValueStore::Open(File());
  // One entry for each key, with the type that was set last: Gas is now the int 20, not the float
  // 10.
  EXPECT_EQ(store->All(), (std::vector<KeyValueStore::Entry>{{"Gas", 20}, {"day", "three"}}));
}

TEST_F(Store, KeysAreCaseSensitive) {
  auto store = KeyValueStore::Open(File());
  store->SetInt("Tut1", 1);
  EXPECT_TRUE(store->HasKey("Tut1"));
  EXPECT_FALSE(store->HasKey("tut1"));
  // A trailing space makes another key; nothing is trimmed.
  EXPECT_FALSE(store->HasKey("Tut1 "));
}

TEST_F(Store, DeleteKeyAndDeleteAllPersist) {
  {
    auto store = KeyValueStore::Open(File());
    store->SetInt("Bike0", 1);
    store->SetInt("Bike1", 1);
    store->SetFloat("Cash", 5.f);
    store->DeleteKey("Bike1");
    // Deleting a key that was never set is allowed and must not log an error, which the count at
    // the end confirms.
    store->DeleteKey("never-set");
    EXPECT_FALSE(store->HasKey("Bike1"));
  }
  {
    auto store = KeyValueStore::Open(File());
    EXPECT_EQ(store->All(), (std::vector<KeyValueStore::Entry>{{"Bike0", 1}, {"Cash", 5.f}}));
    store->DeleteAll();
    EXPECT_TRUE(store->All().empty());
    // Set in the same session as DeleteAll(), so the reopen below also shows that the deletion
    // reached the file first and did not take this later key with it.
    store->SetInt("FIRST_PLAY", 1);
  }
  auto store = KeyValueStore::Open(File());
  EXPECT_EQ(store->All(), (std::vector<KeyValueStore::Entry>{{"FIRST_PLAY", 1}}));
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(Store, AllIsSortedByKeyBytes) {
  auto store = KeyValueStore::Open(File());
  store->SetString("b", "x");
  store->SetInt("a", 1);
  store->SetFloat("C", 1.5f);
  // Capitals come before small letters in byte order: "C" is 0x43, "a" 0x61 and "b" 0x62. The
  // order of writing, b, a, C, plays no part.
  EXPECT_EQ(store->All(),
            (std::vector<KeyValueStore::Entry>{{"C", 1.5f}, {"a", 1}, {"b", std::string("x")}}));
}

TEST_F(Store, CreatesMissingDirectoriesPrivately) {
  const auto file = dir_ / "data" / "delivery" / "prefs.db";
  auto store = KeyValueStore::Open(file);
  ASSERT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->File(), file);
  // Both levels were missing, and both must be open to the owner alone, not just the innermost
  // one.
  for (const auto& d : {dir_ / "data", dir_ / "data" / "delivery"}) {
    struct stat st {};
    ASSERT_EQ(::stat(d.c_str(), &st), 0) << d;
    // The mask drops the file-type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << d;
  }
}

TEST_F(Store, EnsurePrivateDirectory) {
  EXPECT_TRUE(EnsurePrivateDirectory(dir_ / "a" / "b"));
  EXPECT_TRUE(EnsurePrivateDirectory(dir_ / "a" / "b"));  // already there
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "a" / "b"));
  EXPECT_EQ(ErrorCount(), 0);

  WriteFile(dir_ / "file", "x");
  // "file" is a regular file, so no directory can be made beneath it; the call returns false and
  // logs the reason.
  EXPECT_FALSE(EnsurePrivateDirectory(dir_ / "file" / "sub"));
  EXPECT_TRUE(ErrorLogged({"file", "not a directory"}));
}

// Under umask 000 the store and its WAL companions are still the player's alone; an existing
// data folder others can read is tightened, one owned by somebody else is refused.
TEST_F(Store, FilesArePrivateAndAnExistingFolderIsTightenedOrRefused) {
  // With no mask, the modes seen below are those the store asks for itself; a usual umask such as
  // 022 could hide a file created too open.
  const mode_t old = ::umask(0);
  const auto data = dir_ / "open";
  std::filesystem::create_directory(data);
  ::chmod(data.c_str(), 0777);
  {
    auto store = KeyValueStore::Open(data / "prefs.db");
    store->SetInt("Tut1", 1);
    // Looked at while the store is open, because the last close removes the WAL companions.
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
      struct stat st {};
      ASSERT_EQ(::stat(entry.path().c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0600u) << entry.path();
    }
  }
  ::umask(old);
  struct stat st {};
  ASSERT_EQ(::stat(data.c_str(), &st), 0);
  // Opening the store was enough to bring the folder from 0777 down to 0700.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(ErrorCount(), 0);

  // Somebody else's folder: as root, one handed to "nobody"; otherwise the root-owned /usr.
  std::filesystem::path foreign = "/usr";
  // Root owns /usr, so under root it would count as the user's own folder and not be refused; a
  // folder given to another user is needed.
  if (::geteuid() == 0) {
    foreign = dir_ / "foreign";
    std::filesystem::create_directory(foreign);
    ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
  }
  EXPECT_FALSE(EnsurePrivateDirectory(foreign));
  EXPECT_TRUE(ErrorLogged({"refusing directory", "belongs to user"}));
  // A refused folder leads to an in-memory store, and no file may be left in the folder.
  EXPECT_FALSE(KeyValueStore::Open(foreign / "prefs.db")->IsPersistent());
  EXPECT_FALSE(std::filesystem::exists(foreign / "prefs.db"));

  // This folder belongs to the user running the test, so it is the mode 01777, the one /tmp
  // usually has, that gets it refused, and not the owner.
  const auto shared = dir_ / "shared";
  std::filesystem::create_directory(shared);
  ::chmod(shared.c_str(), 01777);
  EXPECT_FALSE(EnsurePrivateDirectory(shared));
  EXPECT_TRUE(ErrorLogged({"refusing directory", "shared folder"}));
  ASSERT_EQ(::stat(shared.c_str(), &st), 0);
  // The mask is 07777 and not 0777, so that the sticky bit is compared as well.
  EXPECT_EQ(st.st_mode & 07777, 01777u) << "a shared folder is left as it was";
}

// No file can be made under a regular file: the game still runs, on an in-memory store.
TEST_F(Store, UnopenableFileFallsBackToMemory) {
  WriteFile(dir_ / "file", "x");
  auto store = KeyValueStore::Open(dir_ / "file" / "prefs.db");
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_TRUE(ErrorLogged({"prefs.db", "in memory"}));
  store->SetFloat("Cash", 3.f);
  EXPECT_EQ(store->GetFloat("Cash"), 3.f);
  // The file in the way is not a damaged store, so it must be neither moved aside nor overwritten.
  EXPECT_EQ(ReadFile(dir_ / "file"), "x");
}

TEST_F(Store, InMemoryStoreWorks) {
  auto store = KeyValueStore::OpenInMemory();
  EXPECT_FALSE(store->IsPersistent());
  // There is no file behind this store, so its path is empty.
  EXPECT_TRUE(store->File().empty());
  store->SetInt("k", 1);
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("k"));
  // Asking for an in-memory store is not a failure, unlike the fallback above, so nothing is
  // logged as an error.
  EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
}  // namespace rt
