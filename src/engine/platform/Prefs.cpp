/*
 * Keeps settings in memory and shares their JSON file with other writers by merging at save time.
 * Load fills _values; each setter or delete updates _values for the getters and notes the same
 * edit in _changes. Save takes the file lock, rereads the file, replays the edits on top and
 * adopts the merged result. _mutex guards the in-memory state, while the lock file orders the
 * saves.
 */
#include "engine/platform/Prefs.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"

namespace engine {

Prefs::Prefs(std::filesystem::path file) : _file(std::move(file)) { Load(); }

Prefs& Prefs::Default() { return DataFolderInstance<Prefs>::Get("prefs.json"); }

void Prefs::ResetDefault() { DataFolderInstance<Prefs>::Reset(); }

void Prefs::SaveDefaultIfChanged() {
  Prefs* store = DataFolderInstance<Prefs>::IfOpen();
  if (store != nullptr && store->HasUnsavedChanges()) store->Save();
}

bool Prefs::HasUnsavedChanges() const {
  std::lock_guard lock(_mutex);
  // DeleteAll empties _changes, so the flag is what still marks the store as unsaved.
  return _cleared || !_changes.empty();
}

namespace {

std::filesystem::path LockPathFor(const std::filesystem::path& file) {
  std::filesystem::path lock = file;
  lock += ".lock";
  return lock;
}

}  // namespace

json::Json Prefs::KeptValues(const json::Json& parsed) {
  json::Json kept = json::Json::object();
  for (auto& [key, value] : parsed.items()) {
    // GetInt reads an int32_t, so an integer outside that range, such as 3000000000, is skipped
    // along with booleans, nulls, arrays and objects. Save builds on this filtered copy too, so a
    // skipped value is gone from the file after the next rewrite.
    const bool known = value.is_string() || value.is_number_float() ||
                       (value.is_number_integer() && value >= std::numeric_limits<int32_t>::min() &&
                        value <= std::numeric_limits<int32_t>::max());
    if (!known) {
      Log::Warning("[Prefs] ignoring the value of '" + key + "': " + std::string(json::KindName(value)));
      continue;
    }
    kept[key] = value;
  }
  return kept;
}

void Prefs::Load() {
  {
    // Under the writers' lock, so only what an interrupted write left behind is removed.
    std::error_code ec;
    const auto folder = _file.parent_path().empty() ? std::filesystem::path(".") : _file.parent_path();
    // The lock file sits in the same folder, so without the folder there is nothing to lock or
    // read.
    if (!std::filesystem::is_directory(folder, ec)) return;  // nothing stored yet
    FileLock lock(LockPathFor(_file));
    // Holding the lock means no save is in progress; without it the temporary file could be
    // another writer's live one.
    if (lock.Locked() && RemoveTemporaryFiles(_file)) {
      Log::Warning("[Prefs] removing an unfinished write left behind: " + TemporaryPathFor(_file).string());
    }
  }
  std::string readError;
  const auto text = ReadWholeFile(_file, &readError);
  if (!text) {
    if (!readError.empty()) Log::Error("[Prefs] " + readError + "; starting empty");
    return;
  }
  json::JsonError error;
  json::Json parsed = json::Parse(*text, &error).value_or(json::Json());
  if (!parsed.is_object()) {
    const std::string reason = error.message.empty() ? std::string("the file holds ") + json::KindName(parsed) + ", not an object"
                                                     : error.ToString();
    const auto aside = MoveAsideCorrupt(_file);
    Log::Error("[Prefs] " + _file.string() + " is corrupt (" + reason + "); starting empty" +
               (aside ? ", the file was kept as " + aside->string() : ", and it could not be moved aside"));
    return;
  }
  _values = KeptValues(parsed);
}

// Takes no lock itself: callers hold _mutex, and the pointer is good only while they do.
const json::Json* Prefs::Find(std::string_view key) const {
  const auto it = _values.find(std::string(key));
  return it == _values.end() ? nullptr : &*it;
}

void Prefs::Put(std::string_view key, json::Json value) {
  std::lock_guard lock(_mutex);
  _values[std::string(key)] = value;
  _changes[std::string(key)] = std::move(value);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(_mutex);
  const auto* value = Find(key);
  return value && value->is_string() ? value->get<std::string>() : std::string(defaultValue);
}

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) const {
  std::lock_guard lock(_mutex);
  const auto* value = Find(key);
  return value && value->is_number_integer() ? value->get<int32_t>() : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  std::lock_guard lock(_mutex);
  const auto* value = Find(key);
  return value && value->is_number_float() ? value->get<float>() : defaultValue;
}

void Prefs::SetString(std::string_view key, std::string_view value) { Put(key, json::Json(std::string(value))); }
void Prefs::SetInt(std::string_view key, int32_t value) { Put(key, json::Json(value)); }
void Prefs::SetFloat(std::string_view key, float value) { Put(key, json::WriteFloat(value)); }

bool Prefs::HasKey(std::string_view key) const {
  std::lock_guard lock(_mutex);
  return Find(key) != nullptr;
}

void Prefs::DeleteKey(std::string_view key) {
  std::lock_guard lock(_mutex);
  _values.erase(std::string(key));
  // The empty entry is needed because Save starts from the file; without it the deleted key would
  // come back from there.
  _changes[std::string(key)] = std::nullopt;
}

void Prefs::DeleteAll() {
  std::lock_guard lock(_mutex);
  _values = json::Json::object();
  _changes.clear();
  _cleared = true;
}

bool Prefs::Save() {
  std::string error;
  // Taken before _mutex, so getters and setters are not held up while this waits for another
  // writer.
  FileLock lock(LockPathFor(_file), &error);  // one save at a time, in every thread and process
  if (!lock.Locked()) {
    Log::Error("[Prefs] save failed: " + error);
    return false;
  }
  std::lock_guard values(_mutex);
  // Start from the file as the other writers left it (or this store's values when it cannot be
  // read), then apply this store's own changes.
  json::Json merged = json::Json::object();
  std::optional<std::string> onDisk;
  {
    std::string readError;
    // Read even after DeleteAll, since the byte comparison below needs it.
    onDisk = ReadWholeFile(_file, &readError);
  }
  if (!_cleared) {
    const auto parsed = onDisk ? json::Parse(*onDisk) : std::nullopt;
    // Example: the file holds a=1 and b=5 from another writer, and this store set a=2. The merge
    // gives a=2, b=5.
    merged = parsed && parsed->is_object() ? KeptValues(*parsed) : _values;
  }
  for (const auto& [key, value] : _changes) {
    if (value) merged[key] = *value;
    else merged.erase(key);
  }
  // The file is rewritten only when its bytes change.
  std::string text = json::Dump(merged, 1);
  if (onDisk && *onDisk == text) {
    // Nothing to write, but the merge may hold other writers' values, so memory still takes it
    // over.
    _values = std::move(merged);
    _changes.clear();
    _cleared = false;
    return true;
  }
  // On failure _changes and _cleared stay as they are, so a later Save tries the same edits again.
  if (!WriteFileAtomically(_file, text, 0600, &error)) {
    Log::Error("[Prefs] save failed: " + error);
    return false;
  }
  _values = std::move(merged);
  _changes.clear();
  _cleared = false;
  return true;
}

}  // namespace engine
