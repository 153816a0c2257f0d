#pragma once
// DeviceInfo: what the game reports about the device it runs on.
//
//   DeviceInfo::UniqueIdentifier()   -> "3f0c..." (32 hex digits, created once, kept in the data folder)
//   DeviceInfo::Model()              -> "ThinkPad X1 Carbon" (the machine's product name, else its architecture)
//   DeviceInfo::OperatingSystem()    -> "Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))"
//   DeviceInfo::AppVersion()         -> "0.1.0"
//   DeviceInfo::SystemLanguage()     -> "ko"  (from LC_ALL, LC_MESSAGES, LANG; "C"/"POSIX"/unset -> "en")
//   DeviceInfo::SystemLanguageName() -> "Korean"
//   DeviceInfo::SystemLocale()       -> "ko-KR" (language and, when the environment gives one, region)
//
// Tests override the language and the version, and ResetForTests() forgets every cached value
// (the unique id is then read again from the current data folder).

#include <optional>
#include <string>

namespace engine {

class DeviceInfo {
 public:
  static std::string UniqueIdentifier();
  static std::string Model();
  static std::string OperatingSystem();
  static std::string AppVersion();
  static std::string SystemLanguage();
  static std::string SystemLanguageName();
  static std::string SystemLocale();

  static void SetAppVersion(std::string version);
  // A locale text as the environment would give it ("ja_JP.UTF-8"); std::nullopt restores the environment.
  static void SetSystemLanguageOverride(std::optional<std::string> locale);
  static void ResetForTests();
};

}  // namespace engine
