#pragma once
// A shipped world of the peer (tools/devserver/fixtures/<file>) as a parsed fixture; an empty one,
// with a failed expectation, when the file does not parse.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "devserver/WorldFixture.h"
#include "engine/assets/AssetPath.h"

namespace support {

inline devserver::WorldFixture ShippedWorld(const std::string& file) {
  std::ifstream in(std::filesystem::path(VORDAN_ASSETS_DIR).parent_path() / "tools/devserver/fixtures" / file);
  std::stringstream text;
  text << in.rdbuf();
  std::string why;
  auto fixture = devserver::WorldFixture::Parse(text.str(), why);
  EXPECT_TRUE(fixture) << file << ": " << why;
  return fixture.value_or(devserver::WorldFixture{});
}

}  // namespace support
