#pragma once
// The shared rules of the table parsers (the …SOParser classes): how an integer written for an
// enumeration field becomes a member, how a list of member names becomes a list of members, and
// how a list is brought to the length of the list it pairs with. Pure functions; the only side
// effect is the error log of the logged forms.
//
//   EChipRarityType r = TableParsing::ValidOr(row.rarity, EChipRarityType::Common);
//   ECurrencyType c = TableParsing::ValidOrLogged(row.costType, ECurrencyType::None, {"EventShopDataSOParser",
//                                                  "costType", "itemID", row.itemID});
//   std::vector<EUnitType> units = TableParsing::NamesDroppingUnknown<EUnitType>(row.recommands, true);

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/util/Enum.h"

namespace game {

class TableParsing {
 public:
  // Where a fallback is logged: "[<parser>] 유효하지 않은 <field>: <value> (<keyName>=<key>)".
  struct FieldContext {
    std::string_view parser;
    std::string_view field;
    std::string_view keyName;
    int64_t key = 0;
  };

  // True when `raw` is the value of a declared member of E.
  template <engine::HasEnumTable E>
  static bool IsDefinedValue(int64_t raw) {
    using U = std::underlying_type_t<E>;
    if (raw < static_cast<int64_t>(std::numeric_limits<U>::min()) ||
        raw > static_cast<int64_t>(std::numeric_limits<U>::max())) {
      return false;
    }
    return engine::EnumIsDefined(static_cast<E>(static_cast<U>(raw)));
  }

  // The member of value `raw`, or `fallback` when no member has that value.
  template <engine::HasEnumTable E>
  static E ValidOr(int64_t raw, E fallback) {
    return IsDefinedValue<E>(raw) ? static_cast<E>(raw) : fallback;
  }

  // As ValidOr; a fallback is logged with the row's context.
  template <engine::HasEnumTable E>
  static E ValidOrLogged(int64_t raw, E fallback, const FieldContext& context) {
    if (IsDefinedValue<E>(raw)) return static_cast<E>(raw);
    LogInvalid(context, std::to_string(raw));
    return fallback;
  }

  // As ValidOrLogged, with -1 ("none" in the tables that use it) always accepted unlogged.
  template <engine::HasEnumTable E>
  static E NoneOrValidLogged(int64_t raw, E fallback, const FieldContext& context) {
    if (raw == -1) return static_cast<E>(-1);
    return ValidOrLogged(raw, fallback, context);
  }

  // Whether a decimal text must be the value of a declared member, or is taken as the value as it
  // stands (tables whose readers keep every number, declared or not).
  enum class Numbers { MustBeDeclared, AnyValue };

  // The member named `name` (ignoring ASCII case when asked; a decimal text counts when its value
  // is declared, or always with Numbers::AnyValue), or nothing.
  template <engine::HasEnumTable E>
  static std::optional<E> ParseName(std::string_view name, bool ignoreCase, Numbers numbers = Numbers::MustBeDeclared) {
    if (name.empty()) return std::nullopt;
    std::optional<E> parsed = engine::EnumTryParse<E>(name, ignoreCase);
    if (!parsed || (numbers == Numbers::MustBeDeclared && !engine::EnumIsDefined(*parsed))) return std::nullopt;
    return parsed;
  }

  // Member names to members, in order; empty (null) names and names of no member are left out.
  template <engine::HasEnumTable E>
  static std::vector<E> NamesDroppingUnknown(const std::vector<std::string>& names, bool ignoreCase,
                                             Numbers numbers = Numbers::MustBeDeclared) {
    std::vector<E> out;
    out.reserve(names.size());
    for (const std::string& name : names) {
      if (auto member = ParseName<E>(name, ignoreCase, numbers)) out.push_back(*member);
    }
    return out;
  }

  // Member names to members, in order; a name of no member becomes -1, so positions are kept.
  template <engine::HasEnumTable E>
  static std::vector<E> NamesOrMinusOne(const std::vector<std::string>& names, bool ignoreCase,
                                        Numbers numbers = Numbers::MustBeDeclared) {
    std::vector<E> out;
    out.reserve(names.size());
    for (const std::string& name : names)
      out.push_back(ParseName<E>(name, ignoreCase, numbers).value_or(static_cast<E>(-1)));
    return out;
  }

  // Every row through `convert`, in row order (the FromJsonList of a parser).
  template <class Row, class Convert>
  static auto ConvertRows(const std::vector<Row>& rows, Convert convert) {
    std::vector<decltype(convert(rows.front()))> out;
    out.reserve(rows.size());
    for (const Row& row : rows) out.push_back(convert(row));
    return out;
  }

  // Brings `list` to `length` entries: padded with `fill` or cut. True when it had to change.
  template <class T>
  static bool FitToLength(std::vector<T>& list, size_t length, const T& fill) {
    if (list.size() == length) return false;
    list.resize(length, fill);
    return true;
  }

  // The repair of an enemy list triple (ids, counts, intervals) to the number of ids: counts padded
  // with 1 or cut, intervals padded with 1.0 or cut. No ids: nothing is examined. `details` holds
  // "<countsLabel>: <n> (expected: <k>), " and/or "<intervalsLabel>: <n> (expected: <k>)".
  struct EnemyListRepair {
    int32_t idsCount = 0;
    int32_t countsBefore = 0;
    int32_t intervalsBefore = 0;
    std::string details;
    bool Changed() const { return !details.empty(); }
  };
  static EnemyListRepair RepairEnemyLists(const std::vector<int32_t>& enemyIDs, std::vector<int32_t>& enemyCounts,
                                          std::vector<float>& spawnIntervals, std::string_view countsLabel,
                                          std::string_view intervalsLabel);

  // The analytics report of a repair (to the analytics service alone): `eventName` with `idKey` =
  // id, "list_type" when given, the three lengths before the repair and "details".
  static void ReportEnemyListRepair(const char* eventName, const char* idKey, int32_t id, std::string_view listType,
                                    const EnemyListRepair& repair);

  static void LogInvalid(const FieldContext& context, std::string_view valueText);
};

}  // namespace game
