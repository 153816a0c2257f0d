#pragma once
// Test helpers for the platform stores.
//
// TempDataDirectory points the data folder (VORDAN_DATA_DIR) at a fresh temporary folder for one test, captures
// the engine log, and puts everything back afterwards.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Prefs.h"
#include "support/TempDir.h"

namespace test {

// Sets (or, with nullptr, unsets) one environment variable for a scope.
class ScopedEnv {
 public:
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ScopedEnv(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _previous = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (_previous) setenv(_name, _previous->c_str(), 1);
    else unsetenv(_name);
  }

 private:
  const char* _name;
  std::optional<std::string> _previous;
};

class TempDataDirectory {
 public:
  TempDataDirectory() {
    if (const char* old = std::getenv("VORDAN_DATA_DIR")) _previous = old;
    setenv("VORDAN_DATA_DIR", Path().c_str(), 1);
    ResetStores();
    _previousSink = engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
      logs.push_back(std::string(engine::Log::LevelName(level)) + ": " + std::string(message));
    });
  }
  TempDataDirectory(const TempDataDirectory&) = delete;
  TempDataDirectory& operator=(const TempDataDirectory&) = delete;
  ~TempDataDirectory() {
    engine::Log::SetSink(std::move(_previousSink));
    ResetStores();
    if (_previous) setenv("VORDAN_DATA_DIR", _previous->c_str(), 1);
    else unsetenv("VORDAN_DATA_DIR");
  }

  const std::filesystem::path& Path() const { return _dir.Path(); }

  std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(Path())) {
      if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
  }

  bool Logged(const std::string& fragment) const {
    for (const auto& line : logs) {
      if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::string> logs;

 private:
  static void ResetStores() {
    engine::Prefs::ResetDefault();
    engine::CredentialStore::ResetDefault();
    engine::DeviceInfo::ResetForTests();
  }

  support::TempDir _dir;
  std::optional<std::string> _previous;
  engine::LogSink _previousSink;
};

}  // namespace test
