#pragma once
// Name tables for enumerations, declared once with an X-macro list of (member, value):
//
//   #define EUNIT_RACE_TYPE(X) X(None, 0) X(Human, 1) X(Machine, 2) X(Nature, 3)
//   VORDAN_ENUM(EUnitRaceType, int32_t, EUNIT_RACE_TYPE)      // namespace scope
//
//   struct SaveDataTypes {
//     VORDAN_ENUM_IN_CLASS(ESaveDataType, int32_t, ESAVE_DATA_TYPE)  // inside a class
//   };
//
// Both declare `enum class Name : Underlying { ... }` plus its name table, found by
// argument-dependent lookup, so these work for any such enumeration:
//
//   engine::EnumName(EUnitRaceType::Human)              -> "Human" (std::nullopt for an unnamed value)
//   engine::EnumToString(static_cast<EUnitRaceType>(9)) -> "9" (decimal digits of an unnamed value)
//   engine::EnumTryParse<EUnitRaceType>("machine", true) -> Machine (ignore case)
//   engine::EnumTryParse<EUnitRaceType>("7")             -> 7 (decimal text; need not be defined)
//   engine::EnumIsDefined(value)
//   for (EUnitRaceType v : engine::EnumValues<EUnitRaceType>()) ...   // ascending, distinct values
//
// The list may be long (the currency type has about 900 members) and in any order; the tables
// are sorted once on first use. When two members share a value, the first declared one names it.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

template <class E>
struct EnumEntry {
  E value;
  std::string_view name;
};

#define VORDAN_ENUM_MEMBER_(member, value) member = (value),
#define VORDAN_ENUM_ENTRY_(member, value) ::engine::EnumEntry<VordanEnumSelf_>{VordanEnumSelf_::member, #member},

#define VORDAN_ENUM_TABLE_(Name, LIST)                                                         \
  std::span<const ::engine::EnumEntry<Name>> VordanEnumDeclaredEntries(Name) {                 \
    using VordanEnumSelf_ = Name;                                                               \
    static const ::engine::EnumEntry<Name> entries[] = {LIST(VORDAN_ENUM_ENTRY_)};              \
    return entries;                                                                             \
  }

// Declares an enumeration and its name table at namespace scope.
#define VORDAN_ENUM(Name, Underlying, LIST)          \
  enum class Name : Underlying { LIST(VORDAN_ENUM_MEMBER_) }; \
  [[maybe_unused]] inline VORDAN_ENUM_TABLE_(Name, LIST)

// Declares an enumeration and its name table inside a class body.
#define VORDAN_ENUM_IN_CLASS(Name, Underlying, LIST) \
  enum class Name : Underlying { LIST(VORDAN_ENUM_MEMBER_) }; \
  friend VORDAN_ENUM_TABLE_(Name, LIST)

template <class E>
concept HasEnumTable = std::is_enum_v<E> && requires(E e) {
  { VordanEnumDeclaredEntries(e) } -> std::convertible_to<std::span<const EnumEntry<E>>>;
};

namespace detail {

inline int CompareFolded(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    char ca = a[i];
    char cb = b[i];
    if (ca >= 'a' && ca <= 'z') ca = static_cast<char>(ca - 'a' + 'A');
    if (cb >= 'a' && cb <= 'z') cb = static_cast<char>(cb - 'a' + 'A');
    if (ca != cb) return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb) ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

template <class E>
class EnumTable {
 public:
  using U = std::underlying_type_t<E>;

  static const EnumTable& Get() {
    static const EnumTable table;
    return table;
  }

  std::vector<EnumEntry<E>> byValue;   // every member, ascending by value (stable)
  std::vector<EnumEntry<E>> canonical; // one member per distinct value, ascending
  std::vector<E> values;               // the distinct values, ascending
  std::vector<EnumEntry<E>> byName;    // ordinal order
  std::vector<EnumEntry<E>> byFolded;  // ignore-case order, ties by ascending value

  const EnumEntry<E>* FindValue(E value) const {
    auto it = std::lower_bound(canonical.begin(), canonical.end(), value,
                               [](const EnumEntry<E>& e, E v) { return U(e.value) < U(v); });
    return (it != canonical.end() && it->value == value) ? &*it : nullptr;
  }

  const EnumEntry<E>* FindName(std::string_view name, bool ignoreCase) const {
    auto exact = std::lower_bound(byName.begin(), byName.end(), name,
                                  [](const EnumEntry<E>& e, std::string_view n) { return e.name < n; });
    if (exact != byName.end() && exact->name == name) return &*exact;
    if (!ignoreCase) return nullptr;
    auto folded = std::lower_bound(byFolded.begin(), byFolded.end(), name,
                                   [](const EnumEntry<E>& e, std::string_view n) { return CompareFolded(e.name, n) < 0; });
    if (folded != byFolded.end() && CompareFolded(folded->name, name) == 0) return &*folded;
    return nullptr;
  }

 private:
  EnumTable() {
    const auto declared = VordanEnumDeclaredEntries(E{});
    byValue.assign(declared.begin(), declared.end());
    std::stable_sort(byValue.begin(), byValue.end(),
                     [](const EnumEntry<E>& a, const EnumEntry<E>& b) { return U(a.value) < U(b.value); });
    for (const auto& e : byValue) {
      if (canonical.empty() || canonical.back().value != e.value) {
        canonical.push_back(e);
        values.push_back(e.value);
      }
    }
    byName = byValue;
    std::stable_sort(byName.begin(), byName.end(),
                     [](const EnumEntry<E>& a, const EnumEntry<E>& b) { return a.name < b.name; });
    byFolded = byValue;
    std::stable_sort(byFolded.begin(), byFolded.end(), [](const EnumEntry<E>& a, const EnumEntry<E>& b) {
      return CompareFolded(a.name, b.name) < 0;
    });
  }
};

inline std::string_view TrimAsciiSpace(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || (text.front() >= '\t' && text.front() <= '\r'))) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || (text.back() >= '\t' && text.back() <= '\r'))) text.remove_suffix(1);
  return text;
}

}  // namespace detail

// Every declared member, ascending by value.
template <HasEnumTable E>
std::span<const EnumEntry<E>> EnumEntries() {
  return detail::EnumTable<E>::Get().byValue;
}

// The distinct member values, ascending.
template <HasEnumTable E>
std::span<const E> EnumValues() {
  return detail::EnumTable<E>::Get().values;
}

template <HasEnumTable E>
bool EnumIsDefined(E value) {
  return detail::EnumTable<E>::Get().FindValue(value) != nullptr;
}

template <HasEnumTable E>
std::optional<std::string_view> EnumName(E value) {
  const auto* entry = detail::EnumTable<E>::Get().FindValue(value);
  if (!entry) return std::nullopt;
  return entry->name;
}

// The member name, or the value's decimal digits when no member has it.
template <HasEnumTable E>
std::string EnumToString(E value) {
  if (auto name = EnumName(value)) return std::string(*name);
  return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// A member by name only (exact first; then, with ignoreCase, ignoring ASCII case).
template <HasEnumTable E>
std::optional<E> EnumFromName(std::string_view name, bool ignoreCase = false) {
  const auto* entry = detail::EnumTable<E>::Get().FindName(name, ignoreCase);
  if (!entry) return std::nullopt;
  return entry->value;
}

// Parses a member name, or a decimal number (optional sign) that fits the underlying type,
// as the game's runtime parses enumerations. Surrounding white space is ignored. A number
// need not name a member; test with EnumIsDefined where that matters.
template <HasEnumTable E>
std::optional<E> EnumTryParse(std::string_view text, bool ignoreCase = false) {
  using U = std::underlying_type_t<E>;
  text = detail::TrimAsciiSpace(text);
  if (text.empty()) return std::nullopt;
  const char first = text.front();
  if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
    std::string_view digits = text;
    if (first == '+') {
      digits.remove_prefix(1);
      if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
    }
    U value{};
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return static_cast<E>(value);
  }
  return EnumFromName<E>(text, ignoreCase);
}

}  // namespace engine
