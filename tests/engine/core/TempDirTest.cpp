/*
 * Checks that each temporary folder is new and empty, takes files byte for byte, and is deleted
 * with its object.
 */
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

TEST(TempDirTest, EachIsAFreshFolderWrittenIntoAndRemovedAtTheEnd) {
  // A copy of the path that outlives the object, for checking the removal.
  fs::path kept;
  {
    support::TempDir first;
    support::TempDir second;
    kept = first.Path();
    EXPECT_NE(first.Path(), second.Path());
    EXPECT_TRUE(fs::is_directory(first.Path()));
    EXPECT_EQ(first.Path().parent_path(), fs::temp_directory_path());
    EXPECT_TRUE(fs::is_empty(first.Path()));

    // The explicit length keeps the NUL inside the string; a bare literal would end there.
    const std::string bytes("\xEF\xBB\xBF{}\r\n\0end", 9);
    const auto file = first.Write("a/b/c.json", bytes);
    EXPECT_EQ(file, first.Path() / "a/b/c.json");
    first.Write("a/b/c.json", bytes);  // replaced, not appended
    std::ifstream in(file, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    EXPECT_EQ(read.str(), bytes);

    // Joining an absolute path with fs::path would discard the folder, so Write rejects it.
    EXPECT_THROW(first.Write("/etc/vordan-temp-dir-test", "x"), std::invalid_argument);
    EXPECT_THROW(first.Write("a/b/c.json/inside", "x"), std::exception);  // a file is in the way
  }
  EXPECT_FALSE(fs::exists(kept));
}
