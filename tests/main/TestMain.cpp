// The test executables' entry point: GoogleTest's, plus a data folder of the run's own. A test
// that stores settings or saves without pointing VORDAN_DATA_DIR somewhere itself would otherwise
// write into the developer's real game data (~/.local/share/vordan); the folder is removed when
// the run ends. A VORDAN_DATA_DIR set by the caller is kept.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  std::optional<support::TempDir> folder;
  std::optional<support::ScopedEnv> dataDir;
  if (std::getenv("VORDAN_DATA_DIR") == nullptr) {
    folder.emplace();
    dataDir.emplace("VORDAN_DATA_DIR", folder->Path().c_str());
  }
  return RUN_ALL_TESTS();
}
