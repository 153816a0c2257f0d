/*
 * Describes the machine, the application version and the user's language from system files, uname
 * and environment variables. The device id, version and language override share one mutex-guarded
 * state; the other answers are worked out afresh on each call. Language queries form a chain:
 * LocaleText picks the locale string, ParseLocale splits it, and each query formats the parts. The
 * device id is the one value written to disk, created when the data folder holds no usable one.
 */
#include "engine/platform/DeviceInfo.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <openssl/rand.h>
#include <random>
#include <string_view>
#include <sys/utsname.h>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/util/String.h"

#ifndef VORDAN_APP_VERSION
// Used when the build defines no version; SetAppVersion takes precedence over either at run time.
#define VORDAN_APP_VERSION "0.1.0"
#endif

namespace engine {
namespace {

// uniqueIdFile records which path uniqueId belongs to, so a changed data folder makes the cached
// id stale.
struct DeviceState {
  std::mutex mutex;
  std::optional<std::string> uniqueId;
  std::filesystem::path uniqueIdFile;
  std::optional<std::string> appVersion;
  std::optional<std::string> languageOverride;
};

DeviceState& GetDeviceState() {
  static DeviceState state;
  return state;
}

// Accepts just what NewId produces: 16 bytes as 32 lowercase hex digits. Uppercase digits are
// rejected.
bool IsHexId(std::string_view text) {
  if (text.size() != 32) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string NewId() {
  std::array<unsigned char, 16> bytes{};
  // RAND_bytes returns 1 on success; on any other result random_device fills all 16 bytes instead.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    std::random_device device;
    for (auto& b : bytes) b = static_cast<unsigned char>(device());
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (unsigned char b : bytes) {
    // High half first: the byte 0xA7 becomes "a7".
    id.push_back(kHex[b >> 4]);
    id.push_back(kHex[b & 0x0F]);
  }
  return id;
}

std::string FirstLine(const std::filesystem::path& file) {
  const auto text = ReadWholeFile(file);
  if (!text) return {};
  // Without a newline, find returns npos and substr takes the whole text. A missing file and a
  // blank first line both give an empty string.
  return str::Trim(text->substr(0, text->find('\n')));
}

std::string OsReleaseName() {
  const auto text = ReadWholeFile("/etc/os-release");
  if (!text) return {};
  for (const auto& line : str::Split(*text, '\n')) {
    if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
    // 12 is the length of "PRETTY_NAME=".
    std::string value = line.substr(12);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) value = value.substr(1, value.size() - 2);
    return value;
  }
  return {};
}

std::string LocaleText() {
  DeviceState& state = GetDeviceState();
  {
    // The lock ends with this block, and the mutex is not recursive, so callers must not already
    // hold it. An override wins even when empty, which ParseLocale then reads as English.
    std::lock_guard lock(state.mutex);
    if (state.languageOverride) return *state.languageOverride;
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // A variable that is set but empty is skipped in favour of the next one.
    if (const char* value = std::getenv(name); value && *value) return value;
  }
  return {};
}

// ("ko", "KR") from "ko_KR.UTF-8"; ("en", "") for "C", "POSIX" or nothing.
std::pair<std::string, std::string> ParseLocale(std::string_view text) {
  // Encoding and modifier go first, so "C.UTF-8" becomes "C" and counts as English, and
  // "de_DE@euro" becomes "de_DE".
  const std::size_t cut = text.find_first_of(".@");
  text = text.substr(0, cut);
  if (text.empty() || text == "C" || text == "POSIX") return {"en", ""};
  const std::size_t sep = text.find_first_of("_-");
  std::string language = str::ToLower(text.substr(0, sep));
  std::string region = sep == std::string_view::npos ? std::string() : str::ToUpper(text.substr(sep + 1));
  if (language.empty()) language = "en";
  return {language, region};
}

}  // namespace

std::string DeviceInfo::UniqueIdentifier() {
  DeviceState& state = GetDeviceState();
  // Held through reading and writing the file, so threads asking at the same time get one id
  // rather than each creating their own.
  std::lock_guard lock(state.mutex);
  const auto file = DataDirectory() / "device-id";
  if (state.uniqueId && state.uniqueIdFile == file) return *state.uniqueId;
  std::string id = FirstLine(file);
  if (!IsHexId(id)) {
    // A missing or blank file is the normal first run and gets a new id without a warning.
    if (!id.empty()) Log::Warning("[DeviceInfo] the stored device id is malformed; creating a new one");
    id = NewId();
    std::string error;
    if (!WriteFileAtomically(file, id + "\n", 0600, &error)) {
      Log::Error("[DeviceInfo] cannot keep the device id: " + error);
    }
  }
  // Cached even when the write failed, so the id stays stable in this process while the data
  // folder is unchanged.
  state.uniqueId = id;
  state.uniqueIdFile = file;
  return id;
}

std::string DeviceInfo::Model() {
  std::string model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  if (!model.empty()) return model;
  utsname names{};
  // Without a product name the hardware architecture stands in, such as "x86_64".
  if (::uname(&names) == 0) return names.machine;
  return "Unknown";
}

std::string DeviceInfo::OperatingSystem() {
  utsname names{};
  std::string text = ::uname(&names) == 0 ? std::string(names.sysname) + " " + names.release : std::string("Unknown");
  const std::string distribution = OsReleaseName();
  if (!distribution.empty()) text += " (" + distribution + ")";
  return text;
}

std::string DeviceInfo::AppVersion() {
  DeviceState& state = GetDeviceState();
  std::lock_guard lock(state.mutex);
  return state.appVersion.value_or(VORDAN_APP_VERSION);
}

void DeviceInfo::SetAppVersion(std::string version) {
  DeviceState& state = GetDeviceState();
  std::lock_guard lock(state.mutex);
  state.appVersion = std::move(version);
}

std::string DeviceInfo::SystemLanguage() { return ParseLocale(LocaleText()).first; }

std::string DeviceInfo::SystemLocale() {
  const auto [language, region] = ParseLocale(LocaleText());
  // "ko_KR.UTF-8" gives "ko-KR", while "C" has no region and gives plain "en".
  return region.empty() ? language : language + "-" + region;
}

std::string DeviceInfo::SystemLanguageName() {
  const auto [language, region] = ParseLocale(LocaleText());
  // Chinese is settled before the table because its name depends on the region; "zh" without one
  // gives "ChineseSimplified".
  if (language == "zh") return (region == "TW" || region == "HK" || region == "MO") ? "ChineseTraditional" : "ChineseSimplified";
  // Keep the size equal to the number of rows: a larger one would add empty pairs at the end.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kNames = {{
      {"ar", "Arabic"},     {"cs", "Czech"},     {"da", "Danish"},    {"de", "German"},   {"el", "Greek"},
      {"en", "English"},    {"es", "Spanish"},   {"fi", "Finnish"},   {"fr", "French"},   {"he", "Hebrew"},
      {"hu", "Hungarian"},  {"id", "Indonesian"}, {"it", "Italian"},  {"ja", "Japanese"}, {"ko", "Korean"},
      {"nl", "Dutch"},      {"no", "Norwegian"}, {"pl", "Polish"},    {"pt", "Portuguese"}, {"ru", "Russian"},
      {"sv", "Swedish"},    {"th", "Thai"},      {"tr", "Turkish"},   {"vi", "Vietnamese"},
  }};
  for (const auto& [code, name] : kNames) {
    if (code == language) return std::string(name);
  }
  return "Unknown";
}

// Passing std::nullopt returns the language queries to the environment variables.
void DeviceInfo::SetSystemLanguageOverride(std::optional<std::string> locale) {
  DeviceState& state = GetDeviceState();
  std::lock_guard lock(state.mutex);
  state.languageOverride = std::move(locale);
}

// Clears memory only. The device-id file stays, so the next UniqueIdentifier call in the same
// folder reads the stored id again.
void DeviceInfo::ResetForTests() {
  DeviceState& state = GetDeviceState();
  std::lock_guard lock(state.mutex);
  state.uniqueId.reset();
  state.uniqueIdFile.clear();
  state.appVersion.reset();
  state.languageOverride.reset();
}

}  // namespace engine
