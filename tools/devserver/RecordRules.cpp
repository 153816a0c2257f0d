/*
 * Checks the integers of JSON records against tables, so that a value outside its allowed range is
 * reported with the path to it. A route or save key picks its table by exact name, and the checker
 * then walks the fields that table lists, going into lists of objects where a field has entry
 * rules. The walk ends at the first breach. Fields that are absent pass, so the tables limit
 * values but do not make any member required. A separate search needs no table and looks through a
 * whole JSON value for integers too large for int64_t.
 */
#include "devserver/RecordRules.h"

namespace devserver {
namespace {

// Limits how much of a sender's own member name is repeated in an error path.
constexpr size_t MAX_NAME_IN_PATH_BYTES = 64;

// ---------------------------------------------------------------- request bodies

constexpr FieldRule UNIT_INFO_RULES[] = {{"unit_type", INT32_NON_NEGATIVE}, {"unit_level", INT32_NON_NEGATIVE}};
// Applied to each object of minions_info, not to the request itself; a breach there is reported
// as, say, minions_info[0].minion_rank.
constexpr FieldRule MINION_INFO_RULES[] = {{"minion_id", INT32_NON_NEGATIVE},
                                           {"enhance_level", INT32_NON_NEGATIVE},
                                           {"minion_rarity", INT32_NON_NEGATIVE},
                                           {"minion_rank", INT32_NON_NEGATIVE}};
// The two list fields leave their range as {} because a field with entry rules is checked as a
// list and its range is never read.
constexpr FieldRule STAGE_CLEAR_RULES[] = {
    {"profile_border", INT32_NON_NEGATIVE}, {"profile_icon", INT32_NON_NEGATIVE},
    {"stage_id", INT32_NON_NEGATIVE},       {"equip_weapon", INT32_NON_NEGATIVE},
    {"equip_body", INT32_NON_NEGATIVE},     {"atk", INT32_NON_NEGATIVE},
    {"applied_pass_type", INT32_NON_NEGATIVE}, {"user_level", INT32_NON_NEGATIVE},
    {"units_info", {}, UNIT_INFO_RULES},    {"minions_info", {}, MINION_INFO_RULES},
};
constexpr FieldRule INFINITY_STAGE_RULES[] = {
    {"profile_border", INT32_NON_NEGATIVE}, {"profile_icon", INT32_NON_NEGATIVE},
    {"applied_pass_type", INT32_NON_NEGATIVE}, {"equip_weapon", INT32_NON_NEGATIVE},
    {"equip_body", INT32_NON_NEGATIVE},     {"score", INT32_NON_NEGATIVE},
    {"atk", INT32_NON_NEGATIVE},
};
constexpr FieldRule ARK_CLEAR_RULES[] = {
    {"profile_border", INT32_NON_NEGATIVE}, {"profile_icon", INT32_NON_NEGATIVE},
    {"applied_pass_type", INT32_NON_NEGATIVE}, {"stage_id", INT32_NON_NEGATIVE},
    {"atk", INT32_NON_NEGATIVE},            {"card_count", INT32_NON_NEGATIVE},
};
constexpr FieldRule STAGE_ID_RULES[] = {{"stage_id", INT32_NON_NEGATIVE}};
// atk has a 64-bit range here and in the punch king's table, while the stage, infinity and ark
// tables hold it to 32 bits.
constexpr FieldRule RACE_TOWER_CLEAR_RULES[] = {
    {"profile_border", INT32_NON_NEGATIVE}, {"profile_icon", INT32_NON_NEGATIVE},
    {"applied_pass_type", INT32_NON_NEGATIVE}, {"atk", INT64_NON_NEGATIVE},
    {"cleared_race_types", INT32_NON_NEGATIVE}, {"stage", INT32_NON_NEGATIVE},
};
// Names are matched letter for letter, so this camel-case raceType is a different member from any
// race_type.
constexpr FieldRule RACE_TYPE_RULES[] = {{"raceType", INT32_NON_NEGATIVE}};
// damage has a range of its own instead of one of the general integer ranges.
constexpr FieldRule PUNCH_KING_CLEAR_RULES[] = {
    {"profile_border", INT32_NON_NEGATIVE}, {"profile_icon", INT32_NON_NEGATIVE},
    {"applied_pass_type", INT32_NON_NEGATIVE}, {"atk", INT64_NON_NEGATIVE},
    {"damage", PUNCH_KING_DAMAGE_RANGE},
};
// A member's combat power, summed into the guild's.
constexpr FieldRule COMBAT_POWER_RULES[] = {{"combat_power", COMBAT_POWER_RANGE}};
// The season id and the points to add use the range without the non-negative limit that the
// profile fields have.
constexpr FieldRule CURTAIN_CALL_POINT_RULES[] = {
    {"current_season_id", INT32_ANY},       {"add_point", INT32_ANY},
    {"profile_border", INT32_NON_NEGATIVE}, {"profile_icon", INT32_NON_NEGATIVE},
    {"applied_pass_type", INT32_NON_NEGATIVE},
};
constexpr FieldRule SEASON_ID_RULES[] = {{"season_id", INT32_ANY}};
// Shared by the six event record routes below, so a change here changes what all of them accept.
constexpr FieldRule EVENT_RECORD_RULES[] = {
    {"level", INT32_NON_NEGATIVE},         {"profile_border", INT32_NON_NEGATIVE},
    {"profile_icon", INT32_NON_NEGATIVE},  {"applied_pass_type", INT32_NON_NEGATIVE},
    {"select_count", INT32_NON_NEGATIVE},  {"season_number", INT32_ANY},
    {"spins_since_last_jackpot", INT32_NON_NEGATIVE},
};
// Also shared by six routes, the event rankings.
constexpr FieldRule EVENT_LIST_RULES[] = {{"season_number", INT32_ANY}, {"count", INT32_ANY}};

// One row of a lookup table: the exact route path or save key, and the rules that apply to it.
struct NamedRules {
  std::string_view name;
  RecordRules rules;
};

// The request records of the result and mode routes: each integer within the client's type.
const NamedRules REQUEST_RULES[] = {
    {"/stage/clear", {STAGE_CLEAR_RULES}},
    {"/infinityStage/clear", {INFINITY_STAGE_RULES}},
    {"/ark/clear", {ARK_CLEAR_RULES}},
    {"/stage/getRank", {STAGE_ID_RULES}},
    {"/raceTower/clear", {RACE_TOWER_CLEAR_RULES}},
    {"/raceTower/getRank", {RACE_TYPE_RULES}},
    {"/raceTower/getServerPrize", {RACE_TYPE_RULES}},
    {"/punchKing/clear", {PUNCH_KING_CLEAR_RULES}},
    {"/curtaincall/addPoint", {CURTAIN_CALL_POINT_RULES}},
    {"/curtaincall/getRank", {SEASON_ID_RULES}},
    {"/luckydraw/record", {EVENT_RECORD_RULES}},
    {"/luckyroll/record", {EVENT_RECORD_RULES}},
    {"/luckyshot/record", {EVENT_RECORD_RULES}},
    {"/burgerpyramid/record", {EVENT_RECORD_RULES}},
    {"/luckycapsule/record", {EVENT_RECORD_RULES}},
    {"/luckyminion/record", {EVENT_RECORD_RULES}},
    {"/guild/createGuild", {COMBAT_POWER_RULES}},
    {"/guild/joinGuild", {COMBAT_POWER_RULES}},
    {"/guild/quickJoin", {COMBAT_POWER_RULES}},
    {"/guild/setMyCombatPower", {COMBAT_POWER_RULES}},
    {"/luckydraw/getRank", {EVENT_LIST_RULES}},
    {"/luckyroll/getRank", {EVENT_LIST_RULES}},
    {"/luckyshot/getRank", {EVENT_LIST_RULES}},
    {"/burgerpyramid/getRank", {EVENT_LIST_RULES}},
    {"/luckycapsule/getRank", {EVENT_LIST_RULES}},
    {"/luckyminion/getRank", {EVENT_LIST_RULES}},
};

// ---------------------------------------------------------------- save records

// Currencies, levels, scores and clears of the save catalogue. Dates are packed 64-bit values,
// which may be negative (a local-time date sets the top bit).
constexpr FieldRule CURRENCY_ENTRY_RULES[] = {{"currencyType", INT32_NON_NEGATIVE}, {"amount", INT32_NON_NEGATIVE}};
// Naming a field here takes it out of the blanket range that the currency row below sets for other
// members. Without these entries the two dates would be held to that range, and the list would be
// refused for not being an integer.
constexpr FieldRule CURRENCY_RULES[] = {
    {"lastStaminaUpdate", INT64_ANY},
    {"lastDoubleRewardResetDate", INT64_ANY},
    {"additionalCurrencies", {}, CURRENCY_ENTRY_RULES},
};
// Listed for the same reason as the currency dates: the player's other members must fit the
// blanket 32-bit range, which packed dates do not.
constexpr FieldRule PLAYER_RULES[] = {{"lastLoginDate", INT64_ANY}, {"lastSaveTime", INT64_ANY}};
constexpr FieldRule HERO_UPGRADE_RULES[] = {
    {"rankID", INT32_NON_NEGATIVE}, {"optionIndex", INT32_NON_NEGATIVE}, {"upgradeCount", INT32_NON_NEGATIVE}};
// Rules nest through their entries: a bad rank in the third option is reported as
// upgradeOptions[2].rankID.
constexpr FieldRule HERO_RULES[] = {{"currentRankID", INT32_NON_NEGATIVE}, {"upgradeOptions", {}, HERO_UPGRADE_RULES}};
constexpr FieldRule ENHANCEMENT_RULES[] = {{"equipmentType", INT32_NON_NEGATIVE},
                                           {"enhancementLevel", INT32_NON_NEGATIVE}};
constexpr FieldRule EQUIPMENT_RULES[] = {{"enhancementData", {}, ENHANCEMENT_RULES}};
constexpr FieldRule SKILL_LEVEL_RULES[] = {{"skillType", INT32_NON_NEGATIVE}, {"level", INT32_NON_NEGATIVE}};
constexpr FieldRule VORDAN_SKILL_RULES[] = {{"skillLevels", {}, SKILL_LEVEL_RULES}};
constexpr FieldRule HORDE_SCORE_RULES[] = {{"stageID", INT32_NON_NEGATIVE}, {"highScore", INT32_NON_NEGATIVE}};
constexpr FieldRule HORDE_LEVEL_RULES[] = {{"stageID", INT32_NON_NEGATIVE}, {"maxReachedLevel", INT32_NON_NEGATIVE}};
// Two lists keyed by stage, each with its own entry rules because the value beside stageID has a
// different name.
constexpr FieldRule HORDE_DUNGEON_RULES[] = {{"stageHighScores", {}, HORDE_SCORE_RULES},
                                             {"stageMaxReachedLevels", {}, HORDE_LEVEL_RULES}};
constexpr FieldRule RANKING_PROFILE_RULES[] = {
    {"highest_normal_stage_id", INT32_NON_NEGATIVE}, {"highest_elite_stage_id", INT32_NON_NEGATIVE},
    {"atk", INT32_NON_NEGATIVE}, {"level", INT32_NON_NEGATIVE}, {"exp", INT32_NON_NEGATIVE}};

// A row with a second value also checks every member its field table does not name; a row without
// one leaves such members alone. With an empty field table, as for units, the blanket range covers
// the whole record, so any member that is not an integer is a breach.
const NamedRules SAVE_RECORD_RULES[] = {
    // Every other member of the currency record is the count of one currency.
    {"currency", {CURRENCY_RULES, INT32_NON_NEGATIVE}},
    // level, exp, cumulativeLoginDays, totalGamePlayCount.
    {"player", {PLAYER_RULES, INT32_NON_NEGATIVE}},
    // One level per hero unit.
    {"units", {{}, INT32_NON_NEGATIVE}},
    {"hero", {HERO_RULES}},
    {"equipment", {EQUIPMENT_RULES}},
    // currentLevel and the totals it gave.
    {"vordanupgrade", {{}, INT32_NON_NEGATIVE}},
    {"vordanskill", {VORDAN_SKILL_RULES}},
    {"hordedungeon", {HORDE_DUNGEON_RULES}},
    {"rankingprofile", {RANKING_PROFILE_RULES}},
};

// Null means that the name has no rules, which is not a breach in itself. The pointer refers into
// a static table, so callers may keep it.
const RecordRules* FindRules(std::span<const NamedRules> table, std::string_view name) {
  for (const NamedRules& row : table) {
    if (row.name == name) return &row.rules;
  }
  return nullptr;
}

// The value must already be known to be an integer; CheckInteger sees to that.
bool IsWithin(const Json& value, IntegerRange range) {
  if (value.is_number_unsigned()) {
    // Unsigned values are compared as unsigned, because 18446744073709551615 read as int64_t would
    // turn into -1 and could pass a range that allows negatives. The test on max comes first since
    // a negative max would become a huge number in the cast.
    return range.max >= 0 && value.get<uint64_t>() <= static_cast<uint64_t>(range.max);
  }
  const int64_t number = value.get<int64_t>();
  return number >= range.min && number <= range.max;
}

// The kind is tested before the range, so null, text and a fraction such as 5.0 are reported as
// the wrong kind, not as out of range.
std::optional<RuleBreach> CheckInteger(const Json& value, IntegerRange range, std::string where) {
  if (!value.is_number_integer()) return RuleBreach{RuleBreach::Kind::WrongKind, std::move(where), "must be an integer"};
  if (IsWithin(value, range)) return std::nullopt;
  return RuleBreach{RuleBreach::Kind::OutOfRange, std::move(where),
                    "is out of range [" + std::to_string(range.min) + ", " + std::to_string(range.max) + "]"};
}

// Declared ahead because the list check and the field check call each other.
std::optional<RuleBreach> CheckFields(const Json& object, const RecordRules& rules, const std::string& prefix);

// An empty list passes. Indexes in the path count from 0.
std::optional<RuleBreach> CheckEntries(const Json& list, const FieldRule& rule, const std::string& where) {
  if (list.is_null()) return std::nullopt;  // the client reads a null list as none
  if (!list.is_array()) return RuleBreach{RuleBreach::Kind::WrongKind, where, "must be a list"};
  const RecordRules entryRules{rule.entries};
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string entry = where + "[" + std::to_string(i) + "]";
    if (!list[i].is_object()) return RuleBreach{RuleBreach::Kind::WrongKind, entry, "must be an object"};
    // The trailing dot makes the path read on into the member: "units_info[1]." followed by
    // "unit_level".
    if (auto breach = CheckFields(list[i], entryRules, entry + ".")) return breach;
  }
  return std::nullopt;
}

// The listed fields are checked first, in table order, so with several breaches the table and not
// the sender's member order decides which is reported. Recursion goes only as deep as the tables
// nest, whatever the record holds.
std::optional<RuleBreach> CheckFields(const Json& object, const RecordRules& rules, const std::string& prefix) {
  for (const FieldRule& rule : rules.fields) {
    auto it = object.find(rule.name);
    if (it == object.end()) continue;
    const std::string where = prefix + std::string(rule.name);
    // Empty entry rules are what marks a field as a plain integer, so a list field needs at least
    // one entry rule to be read as a list.
    auto breach = rule.entries.empty() ? CheckInteger(*it, rule.range, where) : CheckEntries(*it, rule, where);
    if (breach) return breach;
  }
  if (!rules.otherMembers) return std::nullopt;
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool named = false;
    for (const FieldRule& rule : rules.fields) named = named || rule.name == it.key();
    // Named members have been checked above against their own rules, and the blanket range must
    // not be applied to them again.
    if (named) continue;
    // This name comes from the record, not from a table, so it is shortened before it goes into
    // the path.
    if (auto breach = CheckInteger(it.value(), *rules.otherMembers, prefix + ShortName(it.key()))) return breach;
  }
  return std::nullopt;
}

}  // namespace

// Adds the dot only between two non-empty parts, and not before an index: "a" and "[2]" give
// "a[2]", while "[2]" and "b" give "[2].b".
std::string JoinMemberPath(std::string head, const std::string& tail) {
  if (!head.empty() && !tail.empty() && tail.front() != '[') head += '.';
  return head + tail;
}

// A name of 64 bytes stays whole; one of 100 bytes becomes its first 64 and three dots, 67 in all.
std::string ShortName(std::string_view name) {
  if (name.size() <= MAX_NAME_IN_PATH_BYTES) return std::string(name);
  return std::string(name.substr(0, MAX_NAME_IN_PATH_BYTES)) + "...";
}

const RecordRules* RequestRulesOf(std::string_view path) { return FindRules(REQUEST_RULES, path); }

const RecordRules* SaveRecordRulesOf(std::string_view key) { return FindRules(SAVE_RECORD_RULES, key); }

// The path is empty here because the fault lies in the record as a whole.
std::optional<RuleBreach> CheckRecordRules(const Json& object, const RecordRules& rules) {
  if (!object.is_object()) return RuleBreach{RuleBreach::Kind::WrongKind, "", "must be an object"};
  return CheckFields(object, rules, "");
}

// Gives the path of the first such integer, built from the inside out as the calls return: {"a":
// [1, 9223372036854775808]} yields "", then "[1]", then "a[1]". An empty path means that the value
// passed in is itself too large, while no path at all means nothing was found.
std::optional<std::string> FindIntegerPastInt64(const Json& value) {
  // Only values held as unsigned can be too large, since a signed one is already an int64_t.
  if (value.is_number_unsigned()) {
    if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::string();
    return std::nullopt;
  }
  if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) {
      // Tests whether a path came back, not whether it has text: a direct hit returns an empty
      // one.
      if (auto inner = FindIntegerPastInt64(value[i])) {
        return JoinMemberPath("[" + std::to_string(i) + "]", *inner);
      }
    }
  } else if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (auto inner = FindIntegerPastInt64(it.value())) {
        return JoinMemberPath(ShortName(it.key()), *inner);
      }
    }
  }
  return std::nullopt;
}

}  // namespace devserver
