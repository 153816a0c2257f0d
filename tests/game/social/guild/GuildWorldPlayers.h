#pragma once
// The shipped guild world ("guilds.json") and the gamer ids of its players that the guild tests
// log in as or look for.

#include "devserver/WorldFixture.h"
#include "support/WorldFixtureFile.h"

namespace test_social {

inline constexpr const char* ALDRIC = "9a000000000000000000000000000001";
inline constexpr const char* BRENNA = "9a000000000000000000000000000002";
inline constexpr const char* CORIN = "9a000000000000000000000000000003";
inline constexpr const char* DAGNY = "9a000000000000000000000000000004";
inline constexpr const char* FENWICK = "9a000000000000000000000000000006";

inline devserver::WorldFixture GuildWorld() { return support::ShippedWorld("guilds.json"); }

}  // namespace test_social
