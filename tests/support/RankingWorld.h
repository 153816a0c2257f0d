#pragma once
// The peer's shipped ranking world (tools/devserver/fixtures/rankings.json) as a parsed fixture,
// and the guest device id of its OwnPlayer account.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/AssetPath.h"
#include "devserver/WorldFixture.h"

namespace support {

inline constexpr const char* RANKING_WORLD_OWN_DEVICE = "0f1e2d3c4b5a69780f1e2d3c4b5a6978";

inline devserver::WorldFixture ShippedRankingWorld() {
  std::ifstream in(std::filesystem::path(VORDAN_ASSETS_DIR).parent_path() / "tools/devserver/fixtures/rankings.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string why;
  auto fixture = devserver::WorldFixture::Parse(text.str(), why);
  EXPECT_TRUE(fixture) << why;
  return fixture.value_or(devserver::WorldFixture{});
}

}  // namespace support
