#include "game/server/SaveSequenceStore.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

#include "engine/platform/DataDirectory.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/util/Json.h"
#include "game/core/util/RLog.h"

namespace game {
namespace {

using engine::json::Json;

constexpr const char* SEQ_LOG = "[SaveSequenceStore] ";

std::filesystem::path SequenceFile() { return engine::DataDirectory() / SaveSequenceStore::FILE_NAME; }

// The counts of every account in the file; an unreadable file is moved aside and counts as empty.
Json ReadSequenceCounts(const std::filesystem::path& file) {
  std::string error;
  std::optional<std::string> text = engine::ReadWholeFile(file, &error, false);
  if (!text) {
    if (!error.empty()) RLog::LogError(std::string(SEQ_LOG) + "저장 순번 파일을 읽을 수 없습니다: " + error);
    return Json::object();
  }
  std::optional<Json> parsed = engine::json::Parse(*text);
  bool wellFormed = parsed && parsed->is_object();
  if (wellFormed)
    for (const auto& [gamerId, count] : parsed->items()) wellFormed = wellFormed && count.is_number_integer();
  if (!wellFormed) {
    RLog::LogError(std::string(SEQ_LOG) + "저장 순번 파일이 손상되어 따로 옮깁니다 (다음 로그인에서 서버 순번을 이어받습니다)");
    engine::MoveAsideCorrupt(file);
    return Json::object();
  }
  return std::move(*parsed);
}

// The highest number this process handed out per account.
struct ProcessSequenceCounts {
  std::mutex mutex;
  std::map<std::string, int64_t, std::less<>> highest;
};
ProcessSequenceCounts& SaveSequenceProcessCounts() {
  static ProcessSequenceCounts counts;
  return counts;
}

int64_t SequenceCountOf(const Json& counts, std::string_view gamerId) {
  auto it = counts.find(std::string(gamerId));
  int64_t count = it == counts.end() ? 0 : it->get<int64_t>();
  ProcessSequenceCounts& process = SaveSequenceProcessCounts();
  std::lock_guard lock(process.mutex);
  auto held = process.highest.find(gamerId);
  if (held != process.highest.end() && held->second > count) count = held->second;
  return count;
}

void NoteSaveSequenceInProcess(std::string_view gamerId, int64_t count) {
  ProcessSequenceCounts& process = SaveSequenceProcessCounts();
  std::lock_guard lock(process.mutex);
  int64_t& held = process.highest[std::string(gamerId)];
  if (count > held) held = count;
}

// Runs change on the counts under the file's lock and writes them back when it asks to; the
// account's count afterwards.
template <class Change>
int64_t UpdateSequenceCount(std::string_view gamerId, Change&& change) {
  const std::filesystem::path file = SequenceFile();
  std::string error;
  if (!engine::EnsureDataDirectory(file.parent_path(), &error))
    RLog::LogError(std::string(SEQ_LOG) + "데이터 폴더를 만들 수 없습니다: " + error);
  engine::FileLock lock(std::filesystem::path(file.string() + ".lock"), &error);
  if (!lock.Locked()) RLog::LogError(std::string(SEQ_LOG) + "저장 순번 파일을 잠글 수 없습니다: " + error);
  Json counts = ReadSequenceCounts(file);
  int64_t count = SequenceCountOf(counts, gamerId);
  if (!change(count)) return count;
  NoteSaveSequenceInProcess(gamerId, count);
  counts[std::string(gamerId)] = count;
  if (!engine::WriteFileAtomically(file, engine::json::Dump(counts), 0600, &error))
    RLog::LogError(std::string(SEQ_LOG) + "저장 순번을 기록할 수 없습니다: " + error);
  return count;
}

}  // namespace

int64_t SaveSequenceStore::Next(std::string_view gamerId) {
  return UpdateSequenceCount(gamerId, [](int64_t& count) {
    ++count;
    return true;
  });
}

int64_t SaveSequenceStore::Last(std::string_view gamerId) { return SequenceCountOf(ReadSequenceCounts(SequenceFile()), gamerId); }

void SaveSequenceStore::RaiseTo(std::string_view gamerId, int64_t value) {
  UpdateSequenceCount(gamerId, [value](int64_t& count) {
    if (count >= value) return false;
    count = value;
    return true;
  });
}

void SaveSequenceStore::ForgetProcessCounts() {
  ProcessSequenceCounts& process = SaveSequenceProcessCounts();
  std::lock_guard lock(process.mutex);
  process.highest.clear();
}

std::string SaveSequenceStore::WriteId(std::string_view prefix, int64_t number) {
  // The device's id (hex) tells the writes of two devices of one account apart.
  return std::string(prefix) + "-" + engine::DeviceInfo::UniqueIdentifier().substr(0, 12) + "-" + std::to_string(number);
}

}  // namespace game
