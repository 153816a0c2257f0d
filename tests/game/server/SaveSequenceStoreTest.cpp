// The save sequence: numbers that rise by one within a boot, run after run, and wait on the disk
// once a block; that skip above every number handed out once the note cannot be believed (a loss
// of power, a lost or broken file); and that two processes on one folder never share.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/DataDirectory.h"
#include "game/server/SaveSequenceStore.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using game::SaveSequenceStore;

constexpr const char* GAMER = "gamer-1";
constexpr int64_t BLOCK = SaveSequenceStore::SEQUENCE_BLOCK;

class SaveSequenceStoreTest : public ::testing::Test {
 protected:
  SaveSequenceStoreTest() : _env("VORDAN_DATA_DIR", _dir.Path().c_str()) { SaveSequenceStore::ForgetProcessCounts(); }
  ~SaveSequenceStoreTest() override { SaveSequenceStore::ForgetProcessCounts(); }

  std::filesystem::path File() const { return _dir.Path() / SaveSequenceStore::FILE_NAME; }
  std::filesystem::path Lock() const { return _dir.Path() / (std::string(SaveSequenceStore::FILE_NAME) + ".lock"); }
  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }
  // Takes n numbers; the last.
  static int64_t Take(int64_t n) {
    int64_t last = 0;
    for (int64_t i = 0; i < n; ++i) last = SaveSequenceStore::Next(GAMER);
    return last;
  }

  support::TempDir _dir;
  support::ScopedEnv _env;
};

TEST_F(SaveSequenceStoreTest, NumbersRiseByOneRunAfterRunAndWaitOnTheDiskOncePerBlock) {
  const uint64_t flushesBefore = engine::DiskFlushCount();
  constexpr int64_t COUNT = 3 * BLOCK + 10;
  for (int64_t i = 1; i <= COUNT; ++i) ASSERT_EQ(SaveSequenceStore::Next(GAMER), i);
  // Four reservations, each the file and its folder.
  EXPECT_EQ(engine::DiskFlushCount() - flushesBefore, 8u);
  EXPECT_EQ(Read(File()), "{\"gamer-1\":" + std::to_string(4 * BLOCK) + "}");
  EXPECT_EQ(SaveSequenceStore::Last(GAMER), COUNT);
  EXPECT_EQ(SaveSequenceStore::Next("gamer-2"), 1);  // each account counts on its own

  // The next run of this boot (after a crash or a kill as well) finds the note the last one left
  // and goes on at the next number, inside the reservation.
  SaveSequenceStore::ForgetProcessCounts();
  const uint64_t flushesBeforeRun = engine::DiskFlushCount();
  EXPECT_EQ(SaveSequenceStore::Next(GAMER), COUNT + 1);
  EXPECT_EQ(engine::DiskFlushCount(), flushesBeforeRun);

  // A login's number raises the count, and the next number past the reservation is reserved.
  SaveSequenceStore::RaiseTo(GAMER, 10 * BLOCK);
  SaveSequenceStore::RaiseTo(GAMER, 5);  // never lowers it
  EXPECT_EQ(SaveSequenceStore::Last(GAMER), 10 * BLOCK);
  EXPECT_EQ(SaveSequenceStore::Next(GAMER), 10 * BLOCK + 1);
  EXPECT_EQ(Read(File()), "{\"gamer-1\":" + std::to_string(11 * BLOCK) + ",\"gamer-2\":" + std::to_string(BLOCK) + "}");
}

TEST_F(SaveSequenceStoreTest, WithoutANoteToBelieveTheNumbersSkipAboveEveryOneHandedOut) {
  struct Case {
    const char* name;
    bool damageFile;  // the reservation file too (a device that lost it or had it broken)
    std::function<void(const std::filesystem::path& lock, const std::string& note)> damage;
  };
  const Case cases[] = {
      {"a note of another boot (the power was lost)", false,
       [](const auto& lock, const std::string& note) {
         std::string other = note;
         const size_t at = other.find("\"boot\":\"") + 8;
         other[at] = other[at] == '0' ? '1' : '0';
         Write(lock, other);
       }},
      {"a note never written back", false, [](const auto& lock, const std::string&) { Write(lock, ""); }},
      {"a torn note", false, [](const auto& lock, const std::string& note) { Write(lock, note.substr(0, note.size() / 2)); }},
      {"no lock file", false, [](const auto& lock, const std::string&) { std::filesystem::remove(lock); }},
      {"a note with a count that is not a number", false,
       [](const auto& lock, const std::string& note) {
         std::string bad = note;
         bad.replace(bad.rfind(':') + 1, std::string::npos, "\"x\"}}");
         Write(lock, bad);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int64_t highest = Take(5);
    const std::string reserved = Read(File());
    c.damage(Lock(), Read(Lock()));
    SaveSequenceStore::ForgetProcessCounts();
    const int64_t next = SaveSequenceStore::Next(GAMER);
    EXPECT_GT(next, highest);
    EXPECT_EQ(next, std::stoll(reserved.substr(reserved.find(':') + 1)) + 1) << "goes on above the reservation";
    EXPECT_EQ(SaveSequenceStore::Next(GAMER), next + 1) << "and then by one again";
  }

  // The reservation file lost or broken while the note stays: the note carries the count on,
  // and a broken file is moved aside.
  const int64_t highest = Take(3);
  std::filesystem::remove(File());
  SaveSequenceStore::ForgetProcessCounts();
  EXPECT_EQ(SaveSequenceStore::Next(GAMER), highest + 1);
  Write(File(), "{\"gamer-1\": tor");
  SaveSequenceStore::ForgetProcessCounts();
  EXPECT_EQ(SaveSequenceStore::Next(GAMER), highest + 2);
  bool movedAside = false;
  for (const auto& entry : std::filesystem::directory_iterator(_dir.Path()))
    movedAside |= entry.path().filename().string().starts_with(std::string(SaveSequenceStore::FILE_NAME) + ".corrupt-");
  EXPECT_TRUE(movedAside);
  EXPECT_EQ(Read(File()), "{\"gamer-1\":" + std::to_string(highest + 1 + BLOCK) + "}");
}

TEST_F(SaveSequenceStoreTest, TwoProcessesOnOneFolderNeverShareANumber) {
  constexpr int kProcesses = 2;
  constexpr int64_t kEach = BLOCK + 50;  // past a block, so both reserve while the other counts
  std::vector<std::filesystem::path> outputs;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    outputs.push_back(_dir.Path() / ("numbers-" + std::to_string(p)));
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      SaveSequenceStore::ForgetProcessCounts();
      std::FILE* out = std::fopen(outputs.back().c_str(), "w");
      for (int64_t i = 0; i < kEach && out; ++i) std::fprintf(out, "%lld\n", static_cast<long long>(SaveSequenceStore::Next(GAMER)));
      ::_exit(out && std::fclose(out) == 0 ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::set<int64_t> all;
  for (const auto& output : outputs) {
    std::ifstream in(output);
    int64_t previous = 0, number = 0, count = 0;
    while (in >> number) {
      EXPECT_GT(number, previous) << "a process's numbers rise";
      EXPECT_TRUE(all.insert(number).second) << number << " was handed out twice";
      previous = number;
      ++count;
    }
    EXPECT_EQ(count, kEach);
  }
  // Within one boot no number was skipped, whichever process took it.
  EXPECT_EQ(*all.rbegin(), kProcesses * kEach);
  EXPECT_EQ(SaveSequenceStore::Next(GAMER), kProcesses * kEach + 1);
}

}  // namespace
