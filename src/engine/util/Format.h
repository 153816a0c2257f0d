#pragma once
// Composite formatting with the format strings the game's texts are written in:
//
//   engine::Format("{0:F1}K", 12.34f)            -> "12.3K"
//   engine::Format("{0:N0} / {1:D2}", 12345, 7)  -> "12,345 / 07"
//   engine::Format("[{0,5}|{1,-3}]", "ab", 1)     -> "[   ab|1  ]"
//   engine::FormatValue(1.5f, "0.##")            -> "1.5"
//
// Format items are "{index[,alignment][:format]}"; "{{" and "}}" write a brace. Numbers take the
// standard formats C, D, E, F, G, N, P, R, X (each with an optional precision) and custom formats
// built from 0 # . , % ‰ E0 'literal' \c and up to three ';' sections. Culture is invariant: '.'
// decimal point, ',' group separator, "n %" percent, "¤" currency, "NaN"/"Infinity".
//
// Rounding: a float or double is first turned into the shortest decimal text that reads back as
// the same value (what the value "looks like"), then rounded half away from zero at the
// requested position. So 2.55f with "F1" gives "2.6" and 0.125 with "F2" gives "0.13". A value
// that rounds to zero is written without a minus sign.
//
// A malformed format (unbalanced brace, index beyond the arguments, "D" on a float, unknown
// specifier, ...) is a detectable failure: the Try* forms return std::nullopt and fill an optional
// FormatError; Format/FormatValue throw engine::FormatException.
//
// Arguments: integers, float, double, bool ("True"/"False"), strings, enumerations (with a name
// table, see Enum.h: the member name, "D" the number, "X" hex; without one: the number) and any type with a
// member `std::optional<std::string> ToString(std::string_view format) const` (DateTime, TimeSpan).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/util/Enum.h"

namespace engine {

struct FormatError {
  std::string message;
  std::size_t position = 0;  // offset into the composite format (or the value format) of the fault
};

class FormatException : public std::runtime_error {
 public:
  explicit FormatException(FormatError error)
      : std::runtime_error(error.message), _error(std::move(error)) {}
  const FormatError& Error() const { return _error; }

 private:
  FormatError _error;
};

template <class T>
concept FormattableObject = requires(const T& value, std::string_view format) {
  { value.ToString(format) } -> std::convertible_to<std::optional<std::string>>;
};

class FormatArg {
 public:
  enum class Kind : uint8_t { Signed, Unsigned, Float, Double, Bool, String, Enum, Custom };
  using CustomFormatter = std::function<std::optional<std::string>(std::string_view format)>;

  template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
  FormatArg(T value) : _bits(static_cast<uint8_t>(sizeof(T) * 8)) {  // NOLINT(google-explicit-constructor)
    if constexpr (std::is_signed_v<T>) {
      _kind = Kind::Signed;
      _signed = value;
    } else {
      _kind = Kind::Unsigned;
      _unsigned = value;
    }
  }
  FormatArg(float value) : _kind(Kind::Float), _double(value) {}    // NOLINT(google-explicit-constructor)
  FormatArg(double value) : _kind(Kind::Double), _double(value) {}  // NOLINT(google-explicit-constructor)
  FormatArg(bool value) : _kind(Kind::Bool), _signed(value ? 1 : 0) {}  // NOLINT(google-explicit-constructor)
  FormatArg(char value) : _kind(Kind::String), _text(1, value) {}   // NOLINT(google-explicit-constructor)
  FormatArg(const char* value) : _kind(Kind::String), _text(value ? value : "") {}  // NOLINT
  FormatArg(std::string_view value) : _kind(Kind::String), _text(value) {}           // NOLINT
  FormatArg(const std::string& value) : _kind(Kind::String), _text(value) {}         // NOLINT
  FormatArg(std::string&& value) : _kind(Kind::String), _text(std::move(value)) {}   // NOLINT

  template <class E>
    requires std::is_enum_v<E>
  FormatArg(E value) {  // NOLINT(google-explicit-constructor)
    *this = FormatArg(static_cast<std::underlying_type_t<E>>(value));
    if constexpr (HasEnumTable<E>) {
      _kind = Kind::Enum;
      _signed = static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(value));
      _text = EnumToString(value);
    }
  }

  template <class T>
    requires(FormattableObject<T> && !std::is_convertible_v<T, std::string_view>)
  FormatArg(const T& value)  // NOLINT(google-explicit-constructor)
      : _kind(Kind::Custom), _custom([copy = value](std::string_view format) -> std::optional<std::string> {
          return copy.ToString(format);
        }) {}

  Kind GetKind() const { return _kind; }
  int64_t Signed() const { return _signed; }
  uint64_t Unsigned() const { return _unsigned; }
  double Floating() const { return _double; }
  int Bits() const { return _bits; }
  const std::string& Text() const { return _text; }
  const CustomFormatter& Custom() const { return _custom; }

 private:
  Kind _kind = Kind::Signed;
  uint8_t _bits = 32;
  int64_t _signed = 0;
  uint64_t _unsigned = 0;
  double _double = 0.0;
  std::string _text;
  CustomFormatter _custom;
};

// Composite formatting over a list of arguments.
std::optional<std::string> TryFormatList(std::string_view format, std::span<const FormatArg> args,
                                         FormatError* error = nullptr);
std::string FormatList(std::string_view format, std::span<const FormatArg> args);  // throws FormatException

template <class... Args>
std::optional<std::string> TryFormat(std::string_view format, const Args&... args) {
  const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
  return TryFormatList(format, std::span<const FormatArg>(list, sizeof...(Args)));
}

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
  return FormatList(format, std::span<const FormatArg>(list, sizeof...(Args)));
}

// A text that comes from outside (a translation, a server table) filled with the game's values: a
// format the values cannot fill (an item past the arguments, a bad specifier) gives the text as it
// stands, so a screen never fails on a bad translation.
template <class... Args>
std::string FormatOrVerbatim(std::string_view format, const Args&... args) {
  return TryFormat(format, args...).value_or(std::string(format));
}

// One value with one format, as a value's ToString(format) would ("" = the general form).
std::optional<std::string> TryFormatValue(const FormatArg& value, std::string_view format,
                                          FormatError* error = nullptr);
std::string FormatValue(const FormatArg& value, std::string_view format = {});  // throws FormatException

}  // namespace engine
