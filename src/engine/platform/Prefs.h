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
// A file that does not read as a JSON object is logged, moved aside as
// "<file>.corrupt-<time>" and the store starts empty. Unsaved changes are lost when the
// process ends: the application saves on pause and quit.

#include <cstdint>
#include <filesystem>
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

  const std::filesystem::path& File() const { return _file; }

 private:
  void Load();
  const json::Json* Find(std::string_view key) const;
  void Put(std::string_view key, json::Json value);

  std::filesystem::path _file;
  mutable std::mutex _mutex;
  json::Json _values = json::Json::object();
};

}  // namespace engine
