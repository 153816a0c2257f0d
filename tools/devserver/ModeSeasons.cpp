/*
 * Turns clock times into week numbers and back, and loads the score bands that give a horde score
 * its tier. Both week countings share one floored division and differ only in their starting day.
 * The bands are checked while they are parsed, and the tier lookup relies on the ascending order
 * that this check enforces. Loading turns the parser's reason into an exception that also names
 * the file.
 */
#include "devserver/ModeSeasons.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/assets/AssetPath.h"
#include "engine/util/Json.h"

namespace devserver {
namespace {

// 1970-01-05T00:00:00Z, the first Monday of the Unix epoch.
constexpr int64_t FIRST_MONDAY_MS = 4 * DAY_MS;
// The epoch day was a Thursday, so the first Friday starts one day in.
constexpr int64_t FIRST_FRIDAY_MS = 1 * DAY_MS;
constexpr size_t MAX_TIER_NAME_BYTES = 32;

// Rounds down where plain division rounds toward zero, so times before the first season get
// negative numbers instead of sharing season 0. With b = 7, a = -1 gives (-1 - 7 + 1) / 7 = -1,
// and a = -8 gives -2. b must be positive.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : (a - b + 1) / b; }

// The pointer refers into the object and lasts only as long as that object does.
const Json* Member(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

}  // namespace

// Time 0 lies four days before the first Monday, so it falls in season -1.
int64_t SeasonOf(int64_t nowMs) { return FloorDiv(nowMs - FIRST_MONDAY_MS, WEEK_MS); }

int64_t SeasonStartMs(int64_t season) { return FIRST_MONDAY_MS + season * WEEK_MS; }

int64_t FridaySeasonOf(int64_t nowMs) { return FloorDiv(nowMs - FIRST_FRIDAY_MS, WEEK_MS); }

// Season 1 starts at day 1 + 7 = 8, which is 1970-01-09.
int64_t FridaySeasonStartMs(int64_t season) { return FIRST_FRIDAY_MS + season * WEEK_MS; }

Json ModeSeasons::HordeTierInfoOf(std::optional<int64_t> score) const {
  const HordeTierBand* band = nullptr;
  if (score) {
    // The last band reached wins, which is the highest because minScore ascends: with bands from
    // 1000 and 2000, a score of 1500 stays in the first.
    for (const HordeTierBand& candidate : hordeTiers)
      if (*score >= candidate.minScore) band = &candidate;
  }
  Json info = Json::object();
  info["tier"] = band ? band->tier : NO_TIER;
  info["tierName"] = band ? band->tierName : std::string();
  info["grade"] = band ? 1 : 0;
  info["group_num"] = band ? 1 : 0;
  return info;
}

// Stops at the first broken rule and puts it in why; on success why is left as it was.
std::optional<ModeSeasons> ModeSeasons::Parse(std::string_view text, std::string& why) {
  std::optional<Json> parsed = engine::json::Parse(std::string(text));
  if (!parsed || !parsed->is_object()) {
    why = "not a JSON object";
    return std::nullopt;
  }
  ModeSeasons seasons;
  const Json* horde = Member(*parsed, "horde");
  const Json* tiers = horde && horde->is_object() ? Member(*horde, "tiers") : nullptr;
  if (!tiers || !tiers->is_array() || tiers->empty() || tiers->size() > MAX_TIERS) {
    why = "horde.tiers must list 1 to " + std::to_string(MAX_TIERS) + " tiers";
    return std::nullopt;
  }
  for (const Json& row : *tiers) {
    const Json* tier = row.is_object() ? Member(row, "tier") : nullptr;
    const Json* name = row.is_object() ? Member(row, "tierName") : nullptr;
    const Json* minScore = row.is_object() ? Member(row, "minScore") : nullptr;
    // The kinds are checked before the values are taken, because reading a JSON value as the wrong
    // kind throws instead of giving a reason.
    if (!tier || !tier->is_number_integer() || !name || !name->is_string() || !minScore ||
        !minScore->is_number_integer()) {
      why = "each horde tier needs an integer tier, a tierName text and an integer minScore";
      return std::nullopt;
    }
    HordeTierBand band{tier->get<int32_t>(), name->get<std::string>(), minScore->get<int64_t>()};
    // The rows accepted so far give the next number, so a gap, a repeat or a wrong order fails at
    // the first row out of place.
    const int32_t expected = FIRST_TIER + static_cast<int32_t>(seasons.hordeTiers.size());
    if (band.tier != expected) {
      why = "horde tiers must be numbered 0, 1, ... in order";
      return std::nullopt;
    }
    // Equal minimums are refused too, since the earlier of two such bands could never be chosen.
    if (band.minScore < 1 || (!seasons.hordeTiers.empty() && band.minScore <= seasons.hordeTiers.back().minScore)) {
      why = "horde tier " + std::to_string(band.tier) + " needs a minScore above 0 and above the tier before";
      return std::nullopt;
    }
    if (band.tierName.empty() || band.tierName.size() > MAX_TIER_NAME_BYTES) {
      why = "horde tier " + std::to_string(band.tier) + " needs a tierName of 1 to " +
            std::to_string(MAX_TIER_NAME_BYTES) + " bytes";
      return std::nullopt;
    }
    seasons.hordeTiers.push_back(std::move(band));
  }
  return seasons;
}

ModeSeasons ModeSeasons::Load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::stringstream text;
  text << in.rdbuf();
  std::string why;
  std::optional<ModeSeasons> seasons = Parse(text.str(), why);
  if (!seasons) throw std::runtime_error(path.string() + ": " + why);
  return std::move(*seasons);
}

std::filesystem::path ModeSeasons::DefaultPath() {
  // The tools directory is looked up beside the assets directory, not inside it.
  return std::filesystem::path(engine::SourceAssetsDir()).parent_path() / "tools" / "devserver" / "ModeSeasons.json";
}

}  // namespace devserver
