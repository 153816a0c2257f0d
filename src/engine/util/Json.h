#pragma once
// JSON records: declare the fields of a plain struct once, then read and write it.
//
//   struct CurrencyEntrySaveData {
//     int32_t currencyType = 0;
//     int32_t amount = 0;
//     VORDAN_JSON_FIELDS(CurrencyEntrySaveData, currencyType, amount)
//   };
//
//   struct CurrencySaveDataType {
//     int32_t gold = 0;
//     int32_t maxStamina = 30;
//     int64_t lastStaminaUpdate = 0;                           // exact 64-bit, never via double
//     std::vector<CurrencyEntrySaveData> additionalCurrencies;
//     VORDAN_JSON_FIELDS(CurrencySaveDataType, gold, maxStamina, lastStaminaUpdate, additionalCurrencies)
//   };
//
//   engine::json::JsonError error;
//   std::optional<CurrencySaveDataType> record = engine::json::FromJsonText<CurrencySaveDataType>(text, &error);
//   if (!record) RLog(error.ToString());                        // "line 1, column 9 (byte 8): ..." or "gold: ..."
//   std::string text = engine::json::ToJsonText(*record);       // {"gold":0,"maxStamina":30,...}
//   std::vector<StageDataJsonData> rows = engine::json::ReadDatas<StageDataJsonData>(tableText);
//
// The member name is the JSON key. Members are written in declaration order. Reading starts
// from the record's defaults and, for every key of the object, takes the field of exactly that
// name, or else the field whose name matches ignoring ASCII case; keys no field has are ignored,
// fields without a key keep their default. Up to 256 fields per record (at least one).
//
// Field types and their JSON:
//   bool                      true/false (also reads 0/1 and "true"/"false")
//   integers                  JSON integers, exact to 64 bits; reads integral numbers and digit texts;
//                             out of range is an error
//   float, double             numbers (floats are written in their shortest form: 0.1f -> 0.1);
//                             NaN and infinities are written as null, and null (or a "NaN" text)
//                             reads as the field's default; a float clamps numbers beyond its range
//   std::string               strings; null reads as ""; numbers read as their text
//   enumerations              written as their integer value; read from an integer (any value)
//                             or from a member name ignoring case (Enum.h tables)
//   std::vector<T>            arrays, replacing the contents; null reads as empty
//   std::optional<T>          null <-> std::nullopt
//   std::shared_ptr<Record>   null reads as nullptr; a null pointer is written as the record's defaults
//   nested records            objects filled from the existing value; null resets to defaults
//   std::map<std::string, V>  objects (also std::unordered_map)
//   engine::json::Json        any JSON value, kept as it is
// A JSON null for a bool, integer or enumeration is an error, as is a value of the wrong kind.
//
// Special conversions: specialise engine::json::JsonValue<T> for a type, or give one field its
// own converter by declaring the fields by hand:
//
//   struct RewardStamp {
//     std::optional<int64_t> time;
//     int32_t count = 0;
//     static constexpr auto VordanJsonFields() {
//       using engine::json::Field;
//       return std::array{Field<RewardStamp, &RewardStamp::time, FlexibleTimestampConverter>("time"),
//                         Field<RewardStamp, &RewardStamp::count>("count")};
//     }
//   };
//   // a converter (default-constructible):
//   //   bool Read(const Json&, M&, ReadContext&) const;  Json Write(const M&) const;
//
// Records of a class template use the template's own name: VORDAN_JSON_FIELDS(ServerResponse, code, data).
// Types that cannot hold the macro can be declared outside: VORDAN_JSON_RECORD(Type, a, b) at
// namespace scope of Type.
//
// Nothing here throws on bad input: malformed text, nesting deeper than kMaxDepth, or a value of
// the wrong kind make the read fail with a JsonError (position for text faults, member path for
// value faults).

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/util/Enum.h"

namespace engine::json {

using Json = nlohmann::ordered_json;

inline constexpr int kMaxDepth = 256;

struct JsonError {
  std::string message;
  std::string path;               // member path of a value fault, e.g. "datas[3].enemyIDs[1]"
  std::size_t offset = 0;         // byte offset of a text fault (0-based)
  std::size_t line = 0;           // 1-based line and column of a text fault; 0 when not a text fault
  std::size_t column = 0;

  bool IsTextFault() const { return line != 0; }
  std::string ToString() const;
};

// Path and first error of one read.
class ReadContext {
 public:
  bool Fail(std::string message);
  bool Failed() const { return _failed; }
  // The member path of the value being read now, e.g. "datas[3].enemyIDs".
  std::string Path() const;
  const JsonError& Error() const { return _error; }
  JsonError TakeError() { return std::move(_error); }

  // `name` must outlive the segment (field names and the keys of the value being read do).
  void PushMember(std::string_view name) { _segments.push_back({name, 0, false}); }
  void PushIndex(std::size_t index) { _segments.push_back({{}, index, true}); }
  void Pop() { _segments.pop_back(); }

 private:
  struct Segment {
    std::string_view name;
    std::size_t index;
    bool isIndex;
  };
  std::vector<Segment> _segments;
  JsonError _error;
  bool _failed = false;
};

// RAII path segment.
class PathScope {
 public:
  PathScope(ReadContext& ctx, std::string_view member) : _ctx(ctx) { _ctx.PushMember(member); }
  PathScope(ReadContext& ctx, std::size_t index) : _ctx(ctx) { _ctx.PushIndex(index); }
  PathScope(const PathScope&) = delete;
  PathScope& operator=(const PathScope&) = delete;
  ~PathScope() { _ctx.Pop(); }

 private:
  ReadContext& _ctx;
};

const char* KindName(const Json& value);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool ReadInteger(const Json& value, int64_t min, uint64_t max, bool isSigned, int64_t& outSigned, uint64_t& outUnsigned,
                 ReadContext& ctx);
// Floating-point fields: a null or a non-finite text ("NaN", "Infinity") leaves `out` as it is
// (the field's default), a float takes a number beyond its range as its largest value of that
// sign; non-finite values are written as null. So whatever was written reads back.
bool ReadFloating(const Json& value, double& out, ReadContext& ctx);
bool ReadFloat(const Json& value, float& out, ReadContext& ctx);
Json WriteDouble(double value);
bool ReadBool(const Json& value, bool& out, ReadContext& ctx);
bool ReadString(const Json& value, std::string& out, ReadContext& ctx);
Json WriteFloat(float value);

// ---------------------------------------------------------------- value conversions

template <class T, class Enable = void>
struct JsonValue;  // specialise for own types: static bool Read(const Json&, T&, ReadContext&); static Json Write(const T&)

struct DefaultConverter {
  template <class M>
  bool Read(const Json& value, M& out, ReadContext& ctx) const {
    return JsonValue<M>::Read(value, out, ctx);
  }
  template <class M>
  Json Write(const M& value) const {
    return JsonValue<M>::Write(value);
  }
};

// One field of a record T: its JSON name and its reader and writer.
template <class T>
struct FieldInfo {
  std::string_view name;
  bool (*read)(const Json& value, T& record, ReadContext& ctx);
  Json (*write)(const T& record);
};

namespace detail {
template <class T>
struct MemberOf;
template <class C, class M>
struct MemberOf<M C::*> {
  using Class = C;
  using Type = M;
};
}  // namespace detail

// Describes the member `Member` (a pointer to member) of record T, converted by `Converter`.
template <class T, auto Member, class Converter = DefaultConverter>
constexpr FieldInfo<T> Field(std::string_view name) {
  using M = typename detail::MemberOf<decltype(Member)>::Type;
  return FieldInfo<T>{
      name,
      [](const Json& value, T& record, ReadContext& ctx) -> bool {
        return Converter{}.Read(value, static_cast<M&>(record.*Member), ctx);
      },
      [](const T& record) -> Json { return Converter{}.Write(static_cast<const M&>(record.*Member)); },
  };
}

template <class T>
concept IntrusiveRecord = requires { T::VordanJsonFields(); };
template <class T>
concept ExternalRecord = requires(const T* p) { VordanJsonFieldsOf(p); };
template <class T>
concept Record = IntrusiveRecord<T> || ExternalRecord<T>;

template <Record T>
constexpr auto FieldsOf() {
  if constexpr (IntrusiveRecord<T>) return T::VordanJsonFields();
  else return VordanJsonFieldsOf(static_cast<const T*>(nullptr));
}

template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct JsonValue<T> {
  static bool Read(const Json& value, T& out, ReadContext& ctx) {
    int64_t s = 0;
    uint64_t u = 0;
    constexpr bool isSigned = std::is_signed_v<T>;
    if (!ReadInteger(value, static_cast<int64_t>(std::numeric_limits<T>::min()),
                     static_cast<uint64_t>(std::numeric_limits<T>::max()), isSigned, s, u, ctx)) {
      return false;
    }
    out = isSigned ? static_cast<T>(s) : static_cast<T>(u);
    return true;
  }
  static Json Write(const T& value) {
    if constexpr (std::is_signed_v<T>) return Json(static_cast<int64_t>(value));
    else return Json(static_cast<uint64_t>(value));
  }
};

template <>
struct JsonValue<bool> {
  static bool Read(const Json& value, bool& out, ReadContext& ctx) { return ReadBool(value, out, ctx); }
  static Json Write(const bool& value) { return Json(value); }
};

template <>
struct JsonValue<float> {
  static bool Read(const Json& value, float& out, ReadContext& ctx) { return ReadFloat(value, out, ctx); }
  static Json Write(const float& value) { return WriteFloat(value); }
};

template <>
struct JsonValue<double> {
  static bool Read(const Json& value, double& out, ReadContext& ctx) { return ReadFloating(value, out, ctx); }
  static Json Write(const double& value) { return WriteDouble(value); }
};

template <>
struct JsonValue<std::string> {
  static bool Read(const Json& value, std::string& out, ReadContext& ctx) { return ReadString(value, out, ctx); }
  static Json Write(const std::string& value) { return Json(value); }
};

template <>
struct JsonValue<Json> {
  static bool Read(const Json& value, Json& out, ReadContext&) {
    out = value;
    return true;
  }
  static Json Write(const Json& value) { return value; }
};

template <class E>
  requires std::is_enum_v<E>
struct JsonValue<E> {
  using U = std::underlying_type_t<E>;
  static bool Read(const Json& value, E& out, ReadContext& ctx) {
    if (value.is_string()) {
      const auto& text = value.get_ref<const std::string&>();
      if constexpr (HasEnumTable<E>) {
        if (auto parsed = EnumTryParse<E>(text, true)) {
          out = *parsed;
          return true;
        }
        return ctx.Fail("'" + text + "' is not a member of the enumeration");
      } else {
        U raw{};
        if (!JsonValue<U>::Read(value, raw, ctx)) return false;
        out = static_cast<E>(raw);
        return true;
      }
    }
    U raw{};
    if (!JsonValue<U>::Read(value, raw, ctx)) return false;
    out = static_cast<E>(raw);
    return true;
  }
  static Json Write(const E& value) { return JsonValue<U>::Write(static_cast<U>(value)); }
};

template <class T>
struct JsonValue<std::vector<T>> {
  static bool Read(const Json& value, std::vector<T>& out, ReadContext& ctx) {
    if (value.is_null()) {
      out.clear();
      return true;
    }
    if (!value.is_array()) return ctx.Fail(std::string("expected an array, got ") + KindName(value));
    std::vector<T> items;
    items.reserve(value.size());
    std::size_t index = 0;
    for (const auto& element : value) {
      PathScope scope(ctx, index++);
      T item{};
      if (!JsonValue<T>::Read(element, item, ctx)) return false;
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  }
  static Json Write(const std::vector<T>& value) {
    Json array = Json::array();
    for (const auto& item : value) array.push_back(JsonValue<T>::Write(item));
    return array;
  }
};

template <class T>
struct JsonValue<std::optional<T>> {
  static bool Read(const Json& value, std::optional<T>& out, ReadContext& ctx) {
    if (value.is_null()) {
      out.reset();
      return true;
    }
    T item = out.value_or(T{});
    if (!JsonValue<T>::Read(value, item, ctx)) return false;
    out = std::move(item);
    return true;
  }
  static Json Write(const std::optional<T>& value) { return value ? JsonValue<T>::Write(*value) : Json(nullptr); }
};

template <class T>
struct JsonValue<std::shared_ptr<T>> {
  static bool Read(const Json& value, std::shared_ptr<T>& out, ReadContext& ctx) {
    if (value.is_null()) {
      out.reset();
      return true;
    }
    auto item = out ? std::make_shared<T>(*out) : std::make_shared<T>();
    if (!JsonValue<T>::Read(value, *item, ctx)) return false;
    out = std::move(item);
    return true;
  }
  static Json Write(const std::shared_ptr<T>& value) { return JsonValue<T>::Write(value ? *value : T{}); }
};

template <class MapT, class V>
struct JsonMapValue {
  static bool Read(const Json& value, MapT& out, ReadContext& ctx) {
    if (value.is_null()) {
      out.clear();
      return true;
    }
    if (!value.is_object()) return ctx.Fail(std::string("expected an object, got ") + KindName(value));
    MapT items;
    for (const auto& [key, element] : value.items()) {
      PathScope scope(ctx, key);
      V item{};
      if (!JsonValue<V>::Read(element, item, ctx)) return false;
      items[key] = std::move(item);
    }
    out = std::move(items);
    return true;
  }
  static Json Write(const MapT& value) {
    Json object = Json::object();
    // A map's keys are unique: append them (assigning by key would scan the object each time).
    auto& entries = *object.get_ptr<Json::object_t*>();
    entries.reserve(value.size());
    for (const auto& [key, item] : value) entries.emplace_back(key, JsonValue<V>::Write(item));
    return object;
  }
};

template <class V, class Cmp, class Alloc>
struct JsonValue<std::map<std::string, V, Cmp, Alloc>> : JsonMapValue<std::map<std::string, V, Cmp, Alloc>, V> {};
template <class V, class H, class Eq, class Alloc>
struct JsonValue<std::unordered_map<std::string, V, H, Eq, Alloc>>
    : JsonMapValue<std::unordered_map<std::string, V, H, Eq, Alloc>, V> {};

template <Record T>
struct JsonValue<T> {
  static bool Read(const Json& value, T& out, ReadContext& ctx) {
    if (value.is_null()) {
      out = T{};
      return true;
    }
    if (!value.is_object()) return ctx.Fail(std::string("expected an object, got ") + KindName(value));
    static constexpr auto fields = FieldsOf<T>();
    std::size_t next = 0;  // members usually come in declaration order: try the next field first
    for (const auto& [key, element] : value.items()) {
      const FieldInfo<T>* field = nullptr;
      if (next < fields.size() && fields[next].name == key) {
        field = &fields[next];
      } else {
        for (const auto& f : fields) {
          if (f.name == key) {
            field = &f;
            break;
          }
        }
      }
      if (!field) {
        for (const auto& f : fields) {
          if (EqualsIgnoreCase(f.name, key)) {
            field = &f;
            break;
          }
        }
      }
      if (!field) continue;
      next = static_cast<std::size_t>(field - fields.data()) + 1;
      PathScope scope(ctx, field->name);
      if (!field->read(element, out, ctx)) return false;
    }
    return true;
  }

  static Json Write(const T& value) {
    Json object = Json::object();
    static constexpr auto fields = FieldsOf<T>();
    for (const auto& f : fields) object.emplace(std::string(f.name), f.write(value));
    return object;
  }
};

// ---------------------------------------------------------------- entry points

// Parses text (a leading UTF-8 byte-order mark is skipped) in time linear in its size, however
// many keys an object has; a repeated key keeps its first place and takes its last value. Use
// this in place of Json::parse, whose ordered objects insert each key by a scan (quadratic).
std::optional<Json> Parse(std::string_view text, JsonError* error = nullptr);

// Compact text (indent < 0) or indented text; invalid UTF-8 in strings is replaced, never thrown.
std::string Dump(const Json& value, int indent = -1);

namespace detail {
// Runs a read; anything a custom conversion throws becomes a reported failure.
template <class F>
bool Guard(F&& body, ReadContext& ctx) {
  try {
    return body() && !ctx.Failed();
  } catch (const std::exception& e) {
    return ctx.Fail(std::string("unexpected failure: ") + e.what());
  }
}
void Report(ReadContext& ctx, JsonError* error);
}  // namespace detail

// Fills `out` from a JSON value; on failure `out` is left unchanged.
template <class T>
bool ReadInto(const Json& value, T& out, JsonError* error = nullptr) {
  ReadContext ctx;
  T copy = out;
  const bool ok = detail::Guard([&] { return JsonValue<T>::Read(value, copy, ctx); }, ctx);
  if (!ok) {
    detail::Report(ctx, error);
    return false;
  }
  out = std::move(copy);
  return true;
}

template <class T>
std::optional<T> FromJson(const Json& value, JsonError* error = nullptr) {
  T out{};
  if (!ReadInto(value, out, error)) return std::nullopt;
  return out;
}

template <class T>
std::optional<T> FromJsonText(std::string_view text, JsonError* error = nullptr) {
  auto parsed = Parse(text, error);
  if (!parsed) return std::nullopt;
  return FromJson<T>(*parsed, error);
}

template <class T>
Json ToJson(const T& value) {
  return JsonValue<T>::Write(value);
}

template <class T>
std::string ToJsonText(const T& value, int indent = -1) {
  return Dump(ToJson(value), indent);
}

// The {"datas":[...]} table form.
template <class T>
struct DatasWrapper {
  std::vector<T> datas;
  bool hasDatas = false;  // not part of the text: whether "datas" held a list
};

template <class T>
struct JsonValue<DatasWrapper<T>> {
  static bool Read(const Json& value, DatasWrapper<T>& out, ReadContext& ctx) {
    if (!value.is_object()) return ctx.Fail(std::string("expected an object, got ") + KindName(value));
    for (const auto& [key, element] : value.items()) {
      if (!EqualsIgnoreCase(key, "datas")) continue;
      if (key != "datas" && value.contains("datas")) continue;
      PathScope scope(ctx, "datas");
      if (!JsonValue<std::vector<T>>::Read(element, out.datas, ctx)) return false;
      out.hasDatas = element.is_array();
    }
    return true;
  }
  static Json Write(const DatasWrapper<T>& value) {
    Json object = Json::object();
    object["datas"] = JsonValue<std::vector<T>>::Write(value.datas);
    return object;
  }
};

// The rows of a table text, or std::nullopt when the text is empty, fails to read or has no
// "datas" list (a JSON error, if any, goes to `error`).
template <class T>
std::optional<std::vector<T>> TryReadDatas(std::string_view text, JsonError* error = nullptr) {
  std::size_t first = 0;
  while (first < text.size() && (text[first] == ' ' || text[first] == '\n' || text[first] == '\r' || text[first] == '\t')) ++first;
  if (first == text.size()) return std::nullopt;
  auto wrapper = FromJsonText<DatasWrapper<T>>(text, error);
  if (!wrapper || !wrapper->hasDatas) return std::nullopt;
  return std::move(wrapper->datas);
}

// The rows of a table text; an empty list when there are none or the text fails to read.
template <class T>
std::vector<T> ReadDatas(std::string_view text, JsonError* error = nullptr) {
  auto rows = TryReadDatas<T>(text, error);
  return rows ? std::move(*rows) : std::vector<T>{};
}

}  // namespace engine::json

// ---------------------------------------------------------------- declaration macros

#define VORDAN_JSON_PARENS_ ()
#define VORDAN_JSON_EXPAND_(...) VORDAN_JSON_EXPAND4_(VORDAN_JSON_EXPAND4_(VORDAN_JSON_EXPAND4_(VORDAN_JSON_EXPAND4_(__VA_ARGS__))))
#define VORDAN_JSON_EXPAND4_(...) VORDAN_JSON_EXPAND3_(VORDAN_JSON_EXPAND3_(VORDAN_JSON_EXPAND3_(VORDAN_JSON_EXPAND3_(__VA_ARGS__))))
#define VORDAN_JSON_EXPAND3_(...) VORDAN_JSON_EXPAND2_(VORDAN_JSON_EXPAND2_(VORDAN_JSON_EXPAND2_(VORDAN_JSON_EXPAND2_(__VA_ARGS__))))
#define VORDAN_JSON_EXPAND2_(...) VORDAN_JSON_EXPAND1_(VORDAN_JSON_EXPAND1_(VORDAN_JSON_EXPAND1_(VORDAN_JSON_EXPAND1_(__VA_ARGS__))))
#define VORDAN_JSON_EXPAND1_(...) __VA_ARGS__
#define VORDAN_JSON_FOR_EACH_(macro, ...) __VA_OPT__(VORDAN_JSON_EXPAND_(VORDAN_JSON_FOR_EACH_HELPER_(macro, __VA_ARGS__)))
#define VORDAN_JSON_FOR_EACH_HELPER_(macro, a1, ...) \
  macro(a1) __VA_OPT__(VORDAN_JSON_FOR_EACH_AGAIN_ VORDAN_JSON_PARENS_(macro, __VA_ARGS__))
#define VORDAN_JSON_FOR_EACH_AGAIN_() VORDAN_JSON_FOR_EACH_HELPER_
#define VORDAN_JSON_FIELD_(member) ::engine::json::Field<VordanJsonSelf_, &VordanJsonSelf_::member>(#member),

// Inside the struct body: the fields, in declaration order.
#define VORDAN_JSON_FIELDS(Type, ...)                                 \
  template <class VordanJsonSelf_ = Type>                             \
  static constexpr auto VordanJsonFields() {                          \
    return std::array{VORDAN_JSON_FOR_EACH_(VORDAN_JSON_FIELD_, __VA_ARGS__)}; \
  }

// At namespace scope of Type (for types that cannot hold VORDAN_JSON_FIELDS).
#define VORDAN_JSON_RECORD(Type, ...)                                 \
  template <class VordanJsonSelf_ = Type>                             \
  [[maybe_unused]] constexpr auto VordanJsonFieldsOf(const Type*) {   \
    return std::array{VORDAN_JSON_FOR_EACH_(VORDAN_JSON_FIELD_, __VA_ARGS__)}; \
  }
