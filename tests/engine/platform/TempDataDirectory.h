#pragma once
// Test helpers for the platform stores.
//
// TempDataDirectory points the data folder (VORDAN_DATA_DIR) at a fresh temporary folder for one test, captures
// the engine log, and puts everything back afterwards.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Prefs.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace test {

class TempDataDirectory {
 public:
  TempDataDirectory() {
    ResetStores();
    _logs.emplace();
  }
  TempDataDirectory(const TempDataDirectory&) = delete;
  TempDataDirectory& operator=(const TempDataDirectory&) = delete;
  ~TempDataDirectory() {
    _logs.reset();
    ResetStores();
  }

  const std::filesystem::path& Path() const { return _dir.Path(); }

  std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(Path())) {
      if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
  }

  // What was logged since the start (or the last Clear), every level.
  support::LogCapture& logs() { return *_logs; }

  // Whether a line "<Level>: <message>" contains the fragment.
  bool Logged(const std::string& fragment) const {
    for (const auto& entry : _logs->entries()) {
      const std::string line = std::string(engine::Log::LevelName(entry.level)) + ": " + entry.message;
      if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
  }

 private:
  static void ResetStores() {
    engine::Prefs::ResetDefault();
    engine::CredentialStore::ResetDefault();
    engine::DeviceInfo::ResetForTests();
  }

  support::TempDir _dir;
  support::ScopedEnv _dataDir{"VORDAN_DATA_DIR", _dir.Path().c_str()};
  // Made after the stores are reset and ended before they are reset again, so only the test's
  // own lines are captured.
  std::optional<support::LogCapture> _logs;
};

}  // namespace test
