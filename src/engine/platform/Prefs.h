#pragma once
// Prefs: the local key-value store (settings, small flags), one JSON object in a file.
//
//   auto& prefs = engine::Prefs::Default();        // <data folder>/prefs.json
//   int32_t quality = prefs.GetInt("EffectQuality", 2);
//   prefs.SetString("ClearGuidePopup_LastShownDate", "2024-03-05");
//   prefs.Save();                                  // the only call that touches the disk
//
// Values keep their type: GetInt of a key holding a float or a text gives the default. Save
// writes a temporary file and renames it over the old one (see WriteFileAtomically), so a
// crash never leaves a torn file; a temporary file left by such a crash is removed on load.
// Several writers share one file safely: a save holds "<file>.lock" (flock, so saves from any
// thread or process on the same data folder run one at a time), reads the file as the others
// left it and writes it back with only this store's changes since its last load or save applied
// (keys set or deleted; DeleteAll starts from empty). So one writer never loses the values
// another writer's acknowledged save stored, and after a save this store holds the merged values.
// A file that does not read as a JSON object is logged, moved aside as
// "<file>.corrupt-<time>" and the store starts empty. Unsaved changes are lost when the
// process ends: the application saves on pause and quit.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/util/Json.h"

namespace engine {

class Prefs {
 public:
  explicit Prefs(std::filesystem::path file);

  // The process-wide store in DataDirectory(), opened on first use.
  static Prefs& Default();
  // Forgets the process-wide store (without saving), so the next Default() opens the file of the
  // current data folder again. For tests.
  static void ResetDefault();
  // Saves the process-wide store when it was opened and holds unsaved changes: what the
  // application runs when it is paused (Engine) and when it quits (the game's main).
  static void SaveDefaultIfChanged();

  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the store to its file; false (and a logged error) when that failed.
  bool Save();
  // Changes since the last load or save.
  bool HasUnsavedChanges() const;

  const std::filesystem::path& File() const { return _file; }

 private:
  void Load();
  // The values of the file's text that the store keeps (strings, floats, 32-bit integers).
  static json::Json KeptValues(const json::Json& parsed);
  const json::Json* Find(std::string_view key) const;
  void Put(std::string_view key, json::Json value);

  std::filesystem::path _file;
  mutable std::mutex _mutex;
  json::Json _values = json::Json::object();
  // Changes since the last load or save: a key's new value, or none when it was deleted.
  std::map<std::string, std::optional<json::Json>, std::less<>> _changes;
  bool _cleared = false;  // DeleteAll since the last load or save
};

}  // namespace engine
