#pragma once
// What the numbers of stored records may be: per field, the integer range of the client's own
// record (its int32_t or int64_t) and whether the game has negative values there. The route table
// holds request bodies and save records to these rules before a route sees them
// (RequestChecks.h); a value outside its range is refused, never wrapped or clamped.
//
// A ruled field's value must be a JSON integer. nlohmann reads -2^63 .. 2^63-1 as a signed
// integer, 2^63 .. 2^64-1 as an unsigned one and anything larger (or with a fraction or an
// exponent) as a float: each kind is checked for itself. A field that is absent is left to the
// route, as the client's reader keeps its default.
//
// A route or save key with numbers the game keeps adds its row to the tables in RecordRules.cpp.

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace devserver {

using Json = nlohmann::ordered_json;

struct IntegerRange {
  int64_t min = 0;
  int64_t max = 0;
};
// An int32_t of the client where the game has no negative values (counts, levels, scores, ids).
inline constexpr IntegerRange INT32_NON_NEGATIVE{0, std::numeric_limits<int32_t>::max()};
// An int64_t of the client where the game has no negative values (attack power, damage).
inline constexpr IntegerRange INT64_NON_NEGATIVE{0, std::numeric_limits<int64_t>::max()};
// An int32_t of the client that may take any value (a delta the route checks itself).
inline constexpr IntegerRange INT32_ANY{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
// An int64_t of the client that may take any value (packed dates).
inline constexpr IntegerRange INT64_ANY{std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};

// Stated ceilings of numbers the peer ranks or sums (each far above what play reaches): a guild's
// total of its members' combat power and a punch-king best stay exact and cannot overflow.
inline constexpr int64_t MAX_COMBAT_POWER = 1'000'000'000'000;
inline constexpr IntegerRange COMBAT_POWER_RANGE{0, MAX_COMBAT_POWER};
inline constexpr int64_t MAX_PUNCH_KING_DAMAGE = 1'000'000'000'000'000;
inline constexpr IntegerRange PUNCH_KING_DAMAGE_RANGE{0, MAX_PUNCH_KING_DAMAGE};

// a + b, held at the ends of int64_t instead of wrapping.
inline int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

struct FieldRule {
  std::string_view name;
  IntegerRange range{};
  // Set for a list of objects: the rules of each entry (range is then unused).
  std::span<const FieldRule> entries{};
};

struct RecordRules {
  std::span<const FieldRule> fields = {};
  // Set for a record whose every other top-level member is an integer (the client's record holds
  // nothing else): their range. Unset: other members are left alone.
  std::optional<IntegerRange> otherMembers = std::nullopt;
};

// The rules of the request body of `path`; null for a path without any.
const RecordRules* RequestRulesOf(std::string_view path);
// The rules of the save record stored under `key`; null for a key without any.
const RecordRules* SaveRecordRulesOf(std::string_view key);

struct RuleBreach {
  enum class Kind { WrongKind, OutOfRange };
  Kind kind = Kind::WrongKind;
  std::string where;  // the member's path: "atk", "units_info[2].unit_level"
  std::string text;   // what is wrong: "must be an integer", "is out of range [0, 2147483647]"
};

// A member path: `head` and the path below it ("", "name...", "[i]..."), joined with a dot where
// the tail is a name.
std::string JoinMemberPath(std::string head, const std::string& tail);
// A key or member name as a refusal shows it: at most 64 bytes, then "...".
std::string ShortName(std::string_view name);

// The first member of `object` that breaks `rules`; nothing when every member keeps them.
std::optional<RuleBreach> CheckRecordRules(const Json& object, const RecordRules& rules);
// The first integer anywhere in `value` that no int64_t holds (an unsigned 2^63 or more), as a
// member path ("" for `value` itself); nothing when there is none.
std::optional<std::string> FindIntegerPastInt64(const Json& value);

}  // namespace devserver
