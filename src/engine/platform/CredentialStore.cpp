/*
 * Keeps secrets as key and value strings in memory and mirrors the whole map to one JSON file.
 * Construction loads the file once; from then on lookups are answered from memory, while each
 * change edits the map and rewrites the full file before it returns. One mutex guards the map and
 * stays held across the disk write, so the file receives changes in the order they were made.
 * Loading and saving both look at what sits at the path before touching its contents.
 */
#include "engine/platform/CredentialStore.h"

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/util/Json.h"

namespace engine {
namespace {

constexpr mode_t kOwnerOnly = 0600;

}  // namespace

// Load takes no lock: during construction no other thread can be using the store yet.
CredentialStore::CredentialStore(std::filesystem::path file) : _file(std::move(file)) { Load(); }

CredentialStore& CredentialStore::Default() { return DataFolderInstance<CredentialStore>::Get("credentials.json"); }

void CredentialStore::ResetDefault() { DataFolderInstance<CredentialStore>::Reset(); }

// Why the file at the store's place must be neither read nor replaced, or empty when it may be
// (it is missing, or a regular file of this user).
std::string CredentialStore::Untrusted() const {
  struct stat info {};
  // lstat describes the link itself; stat would follow it, and the link test below could never
  // match.
  if (::lstat(_file.c_str(), &info) != 0) return {};
  if (S_ISLNK(info.st_mode)) return _file.string() + " is a symbolic link";
  if (!S_ISREG(info.st_mode)) return _file.string() + " is not a regular file";
  if (info.st_uid != ::geteuid()) return _file.string() + " belongs to another user";
  return {};
}

void CredentialStore::Load() {
  RemoveTemporaryFiles(_file);
  struct stat info {};
  if (::lstat(_file.c_str(), &info) != 0) return;  // no store yet
  if (const std::string untrusted = Untrusted(); !untrusted.empty()) {
    Log::Error("[CredentialStore] " + untrusted + "; not using it");
    return;
  }
  // The mask covers the group and other bits: 0644 leaves 044 and is narrowed, 0600 leaves 0 and
  // passes.
  if ((info.st_mode & 077) != 0) {
    Log::Warning("[CredentialStore] " + _file.string() + " was readable by others; narrowing it to the owner");
    ::chmod(_file.c_str(), kOwnerOnly);
  }
  std::string readError;
  // The false makes the open itself refuse a link, even one that appeared after the check above.
  const auto text = ReadWholeFile(_file, &readError, false);
  if (!text) {
    Log::Error("[CredentialStore] " + readError + "; starting empty");
    return;
  }
  json::JsonError error;
  auto values = json::FromJsonText<std::map<std::string, std::string>>(*text, &error);
  if (!values) {
    // Only the place of the fault is logged: the parser's message may quote the file's contents.
    const std::string where = error.IsTextFault()
                                  ? "malformed at line " + std::to_string(error.line) + ", column " + std::to_string(error.column)
                                  : "unexpected value at '" + error.path + "'";
    // Moving the file away keeps its contents, which the next successful save would otherwise
    // replace.
    const auto aside = MoveAsideCorrupt(_file);
    Log::Error("[CredentialStore] " + _file.string() + " is corrupt (" + where + "); starting empty" +
               (aside ? ", the file was kept as " + aside->string() : ""));
    return;
  }
  _values.insert(values->begin(), values->end());
}

// Callers must hold _mutex, since the whole map is read here.
bool CredentialStore::Persist() {
  // Never written through a link nor over another user's file: that file is left as it is.
  if (const std::string untrusted = Untrusted(); !untrusted.empty()) {
    Log::Error("[CredentialStore] save refused: " + untrusted + "; leaving it unchanged");
    return false;
  }
  json::Json object = json::Json::object();
  for (const auto& [key, value] : _values) object[key] = value;
  std::string error;
  if (!WriteFileAtomically(_file, json::Dump(object), kOwnerOnly, &error)) {
    Log::Error("[CredentialStore] save failed: " + error);
    return false;
  }
  return true;
}

std::optional<std::string> CredentialStore::Get(std::string_view key) const {
  std::lock_guard lock(_mutex);
  const auto it = _values.find(key);
  if (it == _values.end()) return std::nullopt;
  return it->second;
}

bool CredentialStore::Set(std::string_view key, std::string_view value) {
  std::lock_guard lock(_mutex);
  _values[std::string(key)] = std::string(value);
  // On failure the new value still stays in memory, so Get returns it until the process ends.
  return Persist();
}

bool CredentialStore::Delete(std::string_view key) {
  std::lock_guard lock(_mutex);
  const auto it = _values.find(key);
  // An absent key already counts as deleted, so nothing is written.
  if (it == _values.end()) return true;
  _values.erase(it);
  return Persist();
}

bool CredentialStore::Clear() {
  std::lock_guard lock(_mutex);
  _values.clear();
  return Persist();
}

}  // namespace engine
