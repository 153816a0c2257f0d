#include "engine/platform/Prefs.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"

namespace engine {

Prefs::Prefs(std::filesystem::path file) : _file(std::move(file)) { Load(); }

Prefs& Prefs::Default() { return DataFolderInstance<Prefs>::Get("prefs.json"); }

void Prefs::ResetDefault() { DataFolderInstance<Prefs>::Reset(); }

void Prefs::Load() {
  const auto tmp = TemporaryPathFor(_file);
  std::error_code ec;
  if (std::filesystem::exists(tmp, ec)) {
    Log::Warning("[Prefs] removing an unfinished write left behind: " + tmp.string());
    std::filesystem::remove(tmp, ec);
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
  for (auto& [key, value] : parsed.items()) {
    const bool known = value.is_string() || value.is_number_float() ||
                       (value.is_number_integer() && value >= std::numeric_limits<int32_t>::min() &&
                        value <= std::numeric_limits<int32_t>::max());
    if (!known) {
      Log::Warning("[Prefs] ignoring the value of '" + key + "': " + std::string(json::KindName(value)));
      continue;
    }
    _values[key] = value;
  }
}

const json::Json* Prefs::Find(std::string_view key) const {
  const auto it = _values.find(std::string(key));
  return it == _values.end() ? nullptr : &*it;
}

void Prefs::Put(std::string_view key, json::Json value) {
  std::lock_guard lock(_mutex);
  _values[std::string(key)] = std::move(value);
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
}

void Prefs::DeleteAll() {
  std::lock_guard lock(_mutex);
  _values = json::Json::object();
}

bool Prefs::Save() {
  std::string text;
  {
    std::lock_guard lock(_mutex);
    text = json::Dump(_values, 1);
  }
  std::string error;
  if (!WriteFileAtomically(_file, text, 0600, &error)) {
    Log::Error("[Prefs] save failed: " + error);
    return false;
  }
  return true;
}

}  // namespace engine
