/*
 * Exercises a JSON-backed store of secrets: values must outlive the store object, the file must
 * stay owner-only, and files the store cannot trust must be handled without leaking or damaging
 * them. Each test works in its own temporary data folder and compares the store's answers with the
 * file's mode and bytes and with the captured log. Persistence is shown by building a second store
 * on the same path, which starts from what reached the disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/DataDirectory.h"

#include "engine/platform/CredentialStore.h"
#include "TempDataDirectory.h"

namespace {

// A failed stat gives 07777, which the 0777 mask below can never produce, so a missing file fails
// a mode check instead of matching by chance.
mode_t ModeOf(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return 07777;
  return info.st_mode & 0777;
}

TEST(CredentialStoreTest, PersistsAtOnceWithOwnerOnlyPermissions) {
  test::TempDataDirectory dir;
  const mode_t previousMask = ::umask(0);  // even a permissive umask must not widen the file
  auto& store = engine::CredentialStore::Default();
  EXPECT_EQ(store.File(), dir.Path() / "credentials.json");
  EXPECT_FALSE(store.Get("accessToken"));
  ASSERT_TRUE(store.Set("accessToken", "secret-1"));
  ASSERT_TRUE(store.Set("refreshToken", "secret-2"));
  ::umask(previousMask);
  EXPECT_EQ(ModeOf(store.File()), 0600u);
  EXPECT_EQ(ModeOf(dir.Path()), 0700u);

  // After the reset the test goes through a newly fetched instance, so the token below has to come
  // from the file.
  engine::CredentialStore::ResetDefault();
  auto& again = engine::CredentialStore::Default();
  EXPECT_EQ(again.Get("accessToken"), "secret-1");
  ASSERT_TRUE(again.Delete("accessToken"));
  // Deleting an absent key counts as success.
  EXPECT_TRUE(again.Delete("missing"));
  // No separate save call was made, so a fresh store missing the key shows that Delete itself
  // wrote the file.
  EXPECT_FALSE(engine::CredentialStore(again.File()).Get("accessToken"));
  EXPECT_EQ(engine::CredentialStore(again.File()).Get("refreshToken"), "secret-2");
  ASSERT_TRUE(again.Clear());
  EXPECT_FALSE(engine::CredentialStore(again.File()).Get("refreshToken"));
  // Clear leaves a file in place, still owner-only; had it been removed, ModeOf would give 07777.
  EXPECT_EQ(ModeOf(again.File()), 0600u);
}

TEST(CredentialStoreTest, WidePermissionsAreNarrowed) {
  test::TempDataDirectory dir;
  const auto file = dir.Path() / "credentials.json";
  // The unnamed stream closes at the end of the statement, so the text is on disk before the mode
  // changes and the store reads it.
  std::ofstream(file) << R"({"accessToken":"abc"})";
  ::chmod(file.c_str(), 0644);
  engine::CredentialStore store(file);
  EXPECT_EQ(store.Get("accessToken"), "abc");
  EXPECT_EQ(ModeOf(file), 0600u);
  EXPECT_TRUE(dir.Logged("narrowing"));
}

TEST(CredentialStoreTest, CorruptFileIsSetAsideWithoutLoggingItsContents) {
  test::TempDataDirectory dir;
  const auto file = dir.Path() / "credentials.json";
  // The closing quote and brace are missing, so this does not parse as JSON.
  std::ofstream(file) << R"({"accessToken":"top-secret-value)";
  ::chmod(file.c_str(), 0600);
  engine::CredentialStore store(file);
  EXPECT_FALSE(store.Get("accessToken"));
  EXPECT_TRUE(dir.Logged("corrupt"));
  EXPECT_FALSE(dir.logs().AnyLogContains("top-secret"));
  const auto kept = dir.FilesStartingWith("credentials.json.corrupt-");
  ASSERT_EQ(kept.size(), 1u);
  // The copy set aside still holds the secret text, so it must be owner-only too.
  EXPECT_EQ(ModeOf(kept[0]), 0600u);

  // This parses, but the value is an array: the entry reads as absent.
  std::ofstream(file) << R"({"accessToken":["not","text"]})";
  ::chmod(file.c_str(), 0600);
  // Drops the earlier messages, so the check below sees just this load.
  dir.logs().Clear();
  EXPECT_FALSE(engine::CredentialStore(file).Get("accessToken"));
  EXPECT_TRUE(dir.Logged("accessToken"));  // the key is named, the value is not
}

// A symbolic link or another user's file at the store's place is neither read nor written
// through or over: the store starts empty, writes fail, and what is there stays as it was.
TEST(CredentialStoreTest, ALinkOrAnotherUsersFileIsNeitherReadNorReplaced) {
  struct Case {
    const char* name;
    bool link;
  };
  for (const Case& c : {Case{"symbolic link", true}, Case{"another user's file", false}}) {
    SCOPED_TRACE(c.name);
    test::TempDataDirectory dir;
    const auto file = dir.Path() / "credentials.json";
    // With a link the protected file lies elsewhere; otherwise it is the file at the store's own
    // path.
    const auto target = c.link ? dir.Path() / "elsewhere.json" : file;
    std::ofstream(target) << R"({"accessToken":"theirs"})";
    ::chmod(target.c_str(), 0600);
    // The link case comes first because the other one may skip the rest of the test. Running as
    // uid 65534 also skips, since the file would then belong to the test's own user.
    if (c.link) {
      std::filesystem::create_symlink(target, file);
    } else if (::chown(file.c_str(), 65534, 65534) != 0 || ::geteuid() == 65534) {
      GTEST_SKIP() << "giving a file to another user needs root";
    }
    engine::CredentialStore store(file);
    EXPECT_FALSE(store.Get("accessToken"));
    EXPECT_FALSE(store.Set("accessToken", "mine"));
    EXPECT_FALSE(store.Clear());
    EXPECT_EQ(engine::ReadWholeFile(target), R"({"accessToken":"theirs"})");
    EXPECT_EQ(std::filesystem::is_symlink(file), c.link);
    struct stat info {};
    ASSERT_EQ(::lstat(target.c_str(), &info), 0);
    if (!c.link) {
      EXPECT_EQ(info.st_uid, 65534u);
    }
    EXPECT_TRUE(dir.Logged("not using it"));
    EXPECT_TRUE(dir.Logged("leaving it unchanged"));
  }
}

}  // namespace
