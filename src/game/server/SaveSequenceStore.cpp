#include "game/server/SaveSequenceStore.h"

#include <algorithm>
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
constexpr const char* NOTE_BOOT = "boot";
constexpr const char* NOTE_LAST = "last";

std::filesystem::path SequenceFile() { return engine::DataDirectory() / SaveSequenceStore::FILE_NAME; }

// The id of the machine's current boot; empty where it cannot be told (then no note is believed).
const std::string& BootId() {
  static const std::string id = [] {
    std::string text = engine::ReadWholeFile("/proc/sys/kernel/random/boot_id").value_or("");
    text.erase(std::find_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == ' '; }), text.end());
    return text;
  }();
  return id;
}

// An object of integer counts, or nothing.
std::optional<Json> CountsIn(std::optional<Json> parsed) {
  if (!parsed || !parsed->is_object()) return std::nullopt;
  for (const auto& [gamerId, count] : parsed->items())
    if (!count.is_number_integer()) return std::nullopt;
  return parsed;
}

// The reservations of every account in the file; an unreadable file is moved aside and counts as
// empty.
Json ReadReservations(const std::filesystem::path& file) {
  std::string error;
  std::optional<std::string> text = engine::ReadWholeFile(file, &error, false);
  if (!text) {
    if (!error.empty()) RLog::LogError(std::string(SEQ_LOG) + "저장 순번 파일을 읽을 수 없습니다: " + error);
    return Json::object();
  }
  std::optional<Json> counts = CountsIn(engine::json::Parse(*text));
  if (!counts) {
    RLog::LogError(std::string(SEQ_LOG) + "저장 순번 파일이 손상되어 따로 옮깁니다 (다음 로그인에서 서버 순번을 이어받습니다)");
    engine::MoveAsideCorrupt(file);
    return Json::object();
  }
  return std::move(*counts);
}

// The last numbers of the lock's note when it was written in this boot; nothing for a note of
// another boot, none, or a torn one.
std::optional<Json> ReadBootNote(const engine::FileLock& lock) {
  if (BootId().empty() || !lock.Locked()) return std::nullopt;
  const std::string text = lock.Content();
  if (text.empty()) return std::nullopt;
  std::optional<Json> note = engine::json::Parse(text);
  if (!note || !note->is_object()) return std::nullopt;
  auto boot = note->find(NOTE_BOOT);
  if (boot == note->end() || !boot->is_string() || boot->get<std::string>() != BootId()) return std::nullopt;
  auto last = note->find(NOTE_LAST);
  if (last == note->end()) return std::nullopt;
  return CountsIn(std::move(*last));
}

// The highest number this process handed out (or heard of) per account.
struct ProcessSequenceCounts {
  std::mutex mutex;
  std::map<std::string, int64_t, std::less<>> highest;
};
ProcessSequenceCounts& SaveSequenceProcessCounts() {
  static ProcessSequenceCounts counts;
  return counts;
}

int64_t ProcessCountOf(std::string_view gamerId) {
  ProcessSequenceCounts& process = SaveSequenceProcessCounts();
  std::lock_guard lock(process.mutex);
  auto held = process.highest.find(gamerId);
  return held == process.highest.end() ? 0 : held->second;
}

void NoteSaveSequenceInProcess(std::string_view gamerId, int64_t count) {
  ProcessSequenceCounts& process = SaveSequenceProcessCounts();
  std::lock_guard lock(process.mutex);
  int64_t& held = process.highest[std::string(gamerId)];
  if (count > held) held = count;
}

int64_t CountOf(const Json& counts, std::string_view gamerId, int64_t fallback) {
  auto it = counts.find(std::string(gamerId));
  return it == counts.end() ? fallback : it->get<int64_t>();
}

// One account's numbers under the lock: what the files and the process tell, and how they are
// written back.
class AccountSequence {
 public:
  explicit AccountSequence(std::string_view gamerId) : _gamerId(gamerId), _file(SequenceFile()) {
    std::string error;
    if (!engine::EnsureDataDirectory(_file.parent_path(), &error))
      RLog::LogError(std::string(SEQ_LOG) + "데이터 폴더를 만들 수 없습니다: " + error);
    _lock.emplace(std::filesystem::path(_file.string() + ".lock"), &error);
    if (!_lock->Locked()) RLog::LogError(std::string(SEQ_LOG) + "저장 순번 파일을 잠글 수 없습니다: " + error);
    _reservations = ReadReservations(_file);
    _reserved = CountOf(_reservations, _gamerId, 0);
    std::optional<Json> note = ReadBootNote(*_lock);
    _noteBelieved = note.has_value();
    _noteCounts = note ? std::move(*note) : Json::object();
    _last = std::max(_noteBelieved ? CountOf(_noteCounts, _gamerId, _reserved) : _reserved, ProcessCountOf(_gamerId));
  }

  int64_t Last() const { return _last; }

  // Hands out `number` (above Last): reserved on disk first when it lies above the reservation.
  void HandOut(int64_t number) {
    if (number > _reserved) {
      // A block only where a note can tell the numbers given inside it.
      _reserved = number + (CanKeepNote() ? SaveSequenceStore::SEQUENCE_BLOCK - 1 : 0);
      _reservations[_gamerId] = _reserved;
      std::string error;
      if (!engine::WriteFileAtomically(_file, engine::json::Dump(_reservations), 0600, &error))
        RLog::LogError(std::string(SEQ_LOG) + "저장 순번을 기록할 수 없습니다: " + error);
    }
    Hear(number);
  }

  // Takes `number` as the last one (handed out, or applied by the server).
  void Hear(int64_t number) {
    _last = number;
    NoteSaveSequenceInProcess(_gamerId, number);
    _noteCounts[_gamerId] = number;
    Json note = Json::object();
    note[NOTE_BOOT] = BootId();
    note[NOTE_LAST] = _noteCounts;
    // A note left behind would hide this number from the next holder: an empty one makes it go on
    // above the reservation instead.
    if (CanKeepNote() && !_lock->Replace(engine::json::Dump(note)) && !_lock->Replace(""))
      RLog::LogError(std::string(SEQ_LOG) + "저장 순번 메모를 기록할 수 없습니다");
  }

 private:
  bool CanKeepNote() const { return !BootId().empty() && _lock->Locked(); }

  std::string _gamerId;
  std::filesystem::path _file;
  std::optional<engine::FileLock> _lock;
  Json _reservations;
  Json _noteCounts;
  int64_t _reserved = 0;
  int64_t _last = 0;
  bool _noteBelieved = false;
};

}  // namespace

int64_t SaveSequenceStore::Next(std::string_view gamerId) {
  AccountSequence sequence(gamerId);
  const int64_t number = sequence.Last() + 1;
  sequence.HandOut(number);
  return number;
}

int64_t SaveSequenceStore::Last(std::string_view gamerId) { return AccountSequence(gamerId).Last(); }

void SaveSequenceStore::RaiseTo(std::string_view gamerId, int64_t value) {
  AccountSequence sequence(gamerId);
  if (sequence.Last() < value) sequence.Hear(value);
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
