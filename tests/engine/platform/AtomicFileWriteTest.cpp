#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/stat.h>

#include "engine/platform/DataDirectory.h"
#include "support/TempDir.h"

namespace {

std::string FileText(const std::filesystem::path& file) { return engine::ReadWholeFile(file, nullptr).value_or("<unreadable>"); }

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

engine::AtomicFileWrite GroupEntry(std::filesystem::path file, std::string_view content, mode_t mode = 0600) {
  engine::AtomicFileWrite write;
  write.file = std::move(file);
  write.content = content;
  write.mode = mode;
  return write;
}

// A group replaces each file whole, with its own mode, in several folders, and leaves no
// temporary file; a file that cannot be written fails alone, and its old content stays.
TEST(AtomicFileWriteTest, GroupWritesEachFileWholeAndAFailureStaysItsOwn) {
  support::TempDir dir;
  const auto a = dir.Path() / "a";
  const auto b = dir.Path() / "nested" / "b";
  dir.Write("kept", "old");
  dir.Write("blocker", "a file where a folder should be");
  const std::string big(300000, 'x');

  std::vector<engine::AtomicFileWrite> writes;
  writes.push_back(GroupEntry(a, "first"));
  writes.push_back(GroupEntry(b, big, 0640));
  writes.push_back(GroupEntry(dir.Path() / "blocker" / "c", "never"));
  writes.push_back(GroupEntry(dir.Path() / "kept", "new"));
  engine::WriteFilesAtomically(writes);

  EXPECT_TRUE(writes[0].ok);
  EXPECT_TRUE(writes[1].ok);
  EXPECT_FALSE(writes[2].ok);
  EXPECT_FALSE(writes[2].error.empty());
  EXPECT_TRUE(writes[3].ok);
  EXPECT_EQ(FileText(a), "first");
  EXPECT_EQ(FileText(b), big);
  EXPECT_EQ(FileText(dir.Path() / "kept"), "new");
  struct stat info {};
  ASSERT_EQ(::stat(b.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  ASSERT_EQ(::stat(a.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"a", "blocker", "kept", "nested"}));
  EXPECT_EQ(FolderNames(dir.Path() / "nested"), (std::vector<std::string>{"b"}));

  // Written again, the same file of a group twice: the later content wins, as with two writes.
  writes.clear();
  writes.push_back(GroupEntry(a, "second"));
  writes.push_back(GroupEntry(a, "third"));
  engine::WriteFilesAtomically(writes);
  EXPECT_TRUE(writes[0].ok && writes[1].ok);
  EXPECT_EQ(FileText(a), "third");
  // ... also when the later content is what the file held before.
  writes.clear();
  writes.push_back(GroupEntry(a, "fourth"));
  writes.push_back(GroupEntry(a, "third"));
  engine::WriteFilesAtomically(writes);
  EXPECT_EQ(FileText(a), "third");
  EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"a", "blocker", "kept", "nested"}));

  // The single-file form says why it failed.
  std::string error;
  EXPECT_FALSE(engine::WriteFileAtomically(dir.Path() / "blocker" / "d", "x", 0600, &error));
  EXPECT_FALSE(error.empty());
}

// A group of many files (flushed from several threads at once) writes each file once, with one
// flush per file and one per folder, and leaves no temporary file.
TEST(AtomicFileWriteTest, AManyFileGroupFlushesEachFileOnceAndEachFolderOnce) {
  support::TempDir dir;
  constexpr int kFiles = 40;
  std::vector<std::string> contents;
  std::vector<engine::AtomicFileWrite> writes;
  for (int i = 0; i < kFiles; ++i) contents.push_back(std::string(static_cast<size_t>(1000 + i), static_cast<char>('a' + i % 26)));
  for (int i = 0; i < kFiles; ++i)
    writes.push_back(GroupEntry(dir.Path() / (i % 2 ? "odd" : "even") / ("t" + std::to_string(i)), contents[static_cast<size_t>(i)]));
  const uint64_t flushesBefore = engine::DiskFlushCount();
  engine::WriteFilesAtomically(writes);
  EXPECT_EQ(engine::DiskFlushCount() - flushesBefore, static_cast<uint64_t>(kFiles + 2));
  for (int i = 0; i < kFiles; ++i) {
    EXPECT_TRUE(writes[static_cast<size_t>(i)].ok) << i;
    EXPECT_EQ(FileText(writes[static_cast<size_t>(i)].file), contents[static_cast<size_t>(i)]) << i;
  }
  EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"even", "odd"}));
  EXPECT_EQ(FolderNames(dir.Path() / "odd").size(), static_cast<size_t>(kFiles / 2));
}

// A file that already holds the content is left in place; another mode, or a link in its place,
// is written as usual.
TEST(AtomicFileWriteTest, AFileThatHoldsTheContentIsLeftInPlace) {
  support::TempDir dir;
  const auto file = dir.Path() / "prefs.json";
  const auto inode = [](const std::filesystem::path& p) {
    struct stat info {};
    EXPECT_EQ(::lstat(p.c_str(), &info), 0);
    return info.st_ino;
  };
  ASSERT_TRUE(engine::WriteFileAtomically(file, "{}", 0600));
  const auto first = inode(file);
  ASSERT_TRUE(engine::WriteFileAtomically(file, "{}", 0600));
  EXPECT_EQ(inode(file), first);
  ASSERT_TRUE(engine::WriteFileAtomically(file, "{} ", 0600));
  EXPECT_NE(inode(file), first);
  const auto second = inode(file);
  ASSERT_TRUE(engine::WriteFileAtomically(file, "{} ", 0644));
  EXPECT_NE(inode(file), second);

  dir.Write("target", "same");
  ::chmod((dir.Path() / "target").c_str(), 0600);
  std::filesystem::create_symlink(dir.Path() / "target", dir.Path() / "link");
  ASSERT_TRUE(engine::WriteFileAtomically(dir.Path() / "link", "same", 0600));
  EXPECT_FALSE(std::filesystem::is_symlink(dir.Path() / "link"));
  EXPECT_EQ(FileText(dir.Path() / "link"), "same");
  EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"link", "prefs.json", "target"}));
}

}  // namespace
