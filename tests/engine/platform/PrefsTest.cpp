/*
 * Tests a typed key-value store kept in one JSON file, from plain round trips to damaged files,
 * failed saves and many writers at once. Setters change the store in memory and Save brings the
 * file up to date, so most tests save and then open a second store on the same path to see what
 * was really written. Log capture shows whether a problem was reported, and inode numbers show
 * whether the file was replaced.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>
#include <sstream>
#include <sys/stat.h>

#include "engine/platform/DataDirectory.h"
#include "engine/platform/Prefs.h"
#include "engine/util/DateTime.h"
#include "TempDataDirectory.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

// A file that cannot be opened reads as an empty string; binary mode keeps the bytes as they are.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

TEST(PrefsTest, RoundTripKeepsTypesAndDefaults) {
  test::TempDataDirectory dir;
  auto& prefs = engine::Prefs::Default();
  EXPECT_EQ(prefs.File(), dir.Path() / "prefs.json");
  EXPECT_EQ(prefs.GetInt("EffectQuality", 2), 2);
  EXPECT_FALSE(prefs.HasKey("EffectQuality"));

  prefs.SetInt("EffectQuality", 1);
  prefs.SetFloat("Volume", 0.1f);
  // A whole number must still be stored as a float: if it came back as an int, GetFloat would
  // return its default, as the mismatched reads further down do.
  prefs.SetFloat("Whole", 2.0f);
  prefs.SetString("ReadNoticeIds", "3,5,이벤트");
  prefs.SetInt("Gone", 4);
  prefs.DeleteKey("Gone");
  ASSERT_TRUE(prefs.Save());

  engine::Prefs::ResetDefault();
  auto& again = engine::Prefs::Default();
  EXPECT_EQ(again.GetInt("EffectQuality", 2), 1);
  // Compared exactly, without a tolerance: the JSON text must carry enough digits to give back the
  // same float.
  EXPECT_EQ(again.GetFloat("Volume"), 0.1f);
  EXPECT_EQ(again.GetFloat("Whole"), 2.0f);
  EXPECT_EQ(again.GetString("ReadNoticeIds"), "3,5,이벤트");
  EXPECT_FALSE(again.HasKey("Gone"));
  // A value of another type reads as the default, as the original store does.
  EXPECT_EQ(again.GetInt("Volume", -1), -1);
  EXPECT_EQ(again.GetFloat("EffectQuality", -1.0f), -1.0f);
  EXPECT_EQ(again.GetString("EffectQuality", "none"), "none");

  again.DeleteAll();
  ASSERT_TRUE(again.Save());
  EXPECT_EQ(engine::Prefs(dir.Path() / "prefs.json").HasKey("EffectQuality"), false);
  EXPECT_TRUE(dir.logs().entries().empty());
}

TEST(PrefsTest, ASaveThatChangesNoByteLeavesTheFileAlone) {
  test::TempDataDirectory dir;
  auto& prefs = engine::Prefs::Default();
  // A missing file gives 0, which the assertion after the first save rules out, so two equal
  // results mean the same file is still in place.
  const auto inode = [&] {
    struct stat st {};
    return ::stat(prefs.File().c_str(), &st) == 0 ? st.st_ino : 0;
  };
  prefs.SetInt("EffectQuality", 1);
  ASSERT_TRUE(prefs.Save());
  const auto written = inode();
  ASSERT_NE(written, 0u);
  prefs.SetInt("EffectQuality", 1);  // the same value again, then nothing at all
  ASSERT_TRUE(prefs.Save());
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(inode(), written);  // every write renames a new file over the old one
  prefs.SetInt("EffectQuality", 2);
  ASSERT_TRUE(prefs.Save());
  EXPECT_NE(inode(), written);
  EXPECT_EQ(engine::Prefs(prefs.File()).GetInt("EffectQuality"), 2);
}

TEST(PrefsTest, TornTemporaryFileFromACrashIsIgnored) {
  test::TempDataDirectory dir;
  const auto file = dir.Path() / "prefs.json";
  WriteText(file, R"({"GameSpeedIndex":2})");
  WriteText(engine::TemporaryPathFor(file), R"({"GameSpeedIndex":3,"Bro)");  // cut off mid-write

  engine::Prefs prefs(file);
  // The finished file wins over the newer but incomplete one: 2, not 3.
  EXPECT_EQ(prefs.GetInt("GameSpeedIndex"), 2);
  // The leftover is removed by loading alone, before anything is saved.
  EXPECT_FALSE(std::filesystem::exists(engine::TemporaryPathFor(file)));
  EXPECT_TRUE(dir.Logged("unfinished write"));
  prefs.SetInt("GameSpeedIndex", 1);
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(engine::Prefs(file).GetInt("GameSpeedIndex"), 1);
  EXPECT_FALSE(std::filesystem::exists(engine::TemporaryPathFor(file)));
}

TEST(PrefsTest, CorruptFileIsLoggedKeptAsideAndTreatedAsEmpty) {
  test::TempDataDirectory dir;
  // A fixed clock gives all three corrupt files the same time stamp, which forces the name clash
  // that the numbered suffix has to solve.
  auto previousClock = engine::DateTime::SetUtcNowSource([] { return engine::DateTime(2025, 9, 22, 8, 30, 0).Ticks(); });
  const auto file = dir.Path() / "prefs.json";
  // Three kinds of damage: broken syntax, valid JSON that is not an object, and raw bytes. The
  // last needs its length of 2 spelled out, because the string would otherwise end at the leading
  // zero byte.
  for (const std::string& corrupt : {std::string("{\"a\":1,,}"), std::string("[1,2]"), std::string("\x00\x01", 2)}) {
    dir.logs().Clear();
    WriteText(file, corrupt);
    engine::Prefs prefs(file);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_TRUE(dir.Logged("Error: [Prefs]")) << corrupt;
    EXPECT_TRUE(dir.Logged("corrupt")) << corrupt;
    // The damaged file has already been moved away by now, so the save below creates a new one and
    // cannot overwrite the evidence.
    EXPECT_FALSE(std::filesystem::exists(file));
    prefs.SetInt("a", 5);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(engine::Prefs(file).GetInt("a"), 5);
  }
  const auto kept = dir.FilesStartingWith("prefs.json.corrupt-20250922T083000Z");
  ASSERT_EQ(kept.size(), 3u);  // one per corrupt file, none overwritten
  EXPECT_EQ(ReadText(dir.Path() / "prefs.json.corrupt-20250922T083000Z"), "{\"a\":1,,}");
  EXPECT_EQ(ReadText(dir.Path() / "prefs.json.corrupt-20250922T083000Z-1"), "[1,2]");
  // The clock source is process-wide, so later tests need the previous one back.
  engine::DateTime::SetUtcNowSource(std::move(previousClock));
}

TEST(PrefsTest, ValuesOfUnknownKindsAreSkipped) {
  test::TempDataDirectory dir;
  const auto file = dir.Path() / "prefs.json";
  // Only the unusable entries are dropped: 99999999999 is above 2147483647, the largest 32-bit
  // int, and lists and booleans are not kinds the store holds.
  WriteText(file, R"({"ok":1,"list":[1],"big":99999999999,"flag":true,"text":"t"})");
  engine::Prefs prefs(file);
  EXPECT_EQ(prefs.GetInt("ok"), 1);
  EXPECT_EQ(prefs.GetString("text"), "t");
  EXPECT_FALSE(prefs.HasKey("list"));
  EXPECT_FALSE(prefs.HasKey("big"));
  EXPECT_FALSE(prefs.HasKey("flag"));
  EXPECT_TRUE(std::filesystem::exists(file));  // not corrupt: kept in place
}

TEST(PrefsTest, SaveFailureIsReportedNotThrown) {
  test::TempDataDirectory dir;
  // A plain file stands where the parent folder should be, so the save fails even for root, whom a
  // permission bit would not stop.
  WriteText(dir.Path() / "blocker", "x");
  engine::Prefs prefs(dir.Path() / "blocker" / "prefs.json");
  prefs.SetInt("a", 1);
  EXPECT_FALSE(prefs.Save());
  EXPECT_TRUE(dir.Logged("save failed"));
}

TEST(PrefsTest, DataFolderFollowsTheEnvironment) {
  test::TempDataDirectory dir;
  EXPECT_EQ(engine::DataDirectory(), dir.Path());
  {
    // The order is the override variable, then XDG_DATA_HOME, then HOME. The guards are undone in
    // reverse order at the end of the block, which brings back the test's own folder.
    support::ScopedEnv noOverride("VORDAN_DATA_DIR", nullptr);
    support::ScopedEnv xdg("XDG_DATA_HOME", "/tmp/xdg-test");
    support::ScopedEnv home("HOME", "/tmp/home-test");
    EXPECT_EQ(engine::DataDirectory(), std::filesystem::path("/tmp/xdg-test/vordan"));
    // An empty XDG_DATA_HOME counts as unset, so the path falls back to the one under HOME.
    support::ScopedEnv noXdg("XDG_DATA_HOME", "");
    EXPECT_EQ(engine::DataDirectory(), std::filesystem::path("/tmp/home-test/.local/share/vordan"));
  }
  EXPECT_EQ(engine::DataDirectory(), dir.Path());

  const auto nested = dir.Path() / "a" / "b";
  ASSERT_TRUE(engine::WriteFileAtomically(nested / "f.json", "{}", 0600));
  struct stat info {};
  ASSERT_EQ(::stat(nested.c_str(), &info), 0);
  // Missing parent folders are created owner-only; the 0600 passed above is the mode of the file
  // itself.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// Saves from several threads of one store and from several processes on one file all succeed,
// and the file keeps every writer's last value (each save merges into what the others left).
TEST(PrefsTest, ConcurrentSavesFromThreadsAndProcessesKeepEveryWritersLastValue) {
  test::TempDataDirectory dir;
  // Every save flushes to disk: on a memory file system where there is one, so 1,000 saves take
  // a moment rather than many seconds.
  std::optional<support::TempDir> memoryFolder;
  if (std::filesystem::is_directory("/dev/shm")) {
    // TMPDIR needs to hold just while the temporary folder is created; the path chosen then stays
    // in use after the guard is gone.
    support::ScopedEnv inMemory("TMPDIR", "/dev/shm");
    memoryFolder.emplace();
  }
  const auto folder = memoryFolder ? memoryFolder->Path() : dir.Path();
  const auto file = folder / "prefs.json";
  // Three threads and two processes at 200 saves each make the 1,000 saves.
  constexpr int kSaves = 200;
  struct Case {
    const char* name;
    int writers;
    bool processes;
  };
  // Kept across both cases, so the second one also checks that the processes' saves preserved the
  // keys the threads had written.
  std::vector<std::string> keys;
  for (const Case& c : {Case{"threads of one store", 3, false}, Case{"processes", 2, true}}) {
    SCOPED_TRACE(c.name);
    // Each writer has a key of its own, such as "thread0" or "process1", so a missing last value
    // means that some other save dropped it.
    const auto keyOf = [&](int writer) { return std::string(c.processes ? "process" : "thread") + std::to_string(writer); };
    if (c.processes) {
      std::vector<pid_t> children;
      for (int w = 0; w < c.writers; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
          // Each child opens its own store after the fork, so the children share nothing but the
          // file.
          engine::Prefs own(file);
          bool ok = true;
          for (int i = 0; i < kSaves; ++i) {
            own.SetInt(keyOf(w), i);
            // Save stands on the left of && so that it still runs after an earlier failure.
            ok = own.Save() && ok;
          }
          ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
      }
      for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a process had a save fail";
      }
    } else {
      engine::Prefs shared(file);
      std::atomic<int> failures{0};
      std::vector<std::thread> threads;
      for (int w = 0; w < c.writers; ++w) {
        // The writer number is copied because the loop goes on changing it; everything else is
        // captured by reference and outlives the joins below.
        threads.emplace_back([&, w] {
          for (int i = 0; i < kSaves; ++i) {
            shared.SetInt(keyOf(w), i);
            if (!shared.Save()) ++failures;
          }
        });
      }
      for (auto& t : threads) t.join();
      EXPECT_EQ(failures.load(), 0);
    }
    for (int w = 0; w < c.writers; ++w) keys.push_back(keyOf(w));
    const engine::Prefs stored(file);
    // The loops count from 0, so each writer's last value is 199; -1 would mean that its key was
    // lost.
    for (const auto& key : keys) EXPECT_EQ(stored.GetInt(key, -1), kSaves - 1) << key;
  }
  // Temporary files must be gone as well, whichever writer made them.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

}  // namespace
