/*
 * Turns JSON text into a document tree and converts single JSON values to and from C++ scalars and
 * strings. Parse first scans the nesting depth, then lets the library's event parser drive
 * LinearBuilder, which fills the tree in place; a fault comes back as a JsonError with its
 * position. The Read functions serve the JsonValue templates: they accept several JSON kinds for
 * one target and report a mismatch through the shared ReadContext, which keeps the first failure
 * and the member path where it happened.
 */
#include "engine/util/Json.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::json {

std::string JsonError::ToString() const {
  if (IsTextFault()) {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + " (byte " + std::to_string(offset) +
           "): " + message;
  }
  // A fault in the outermost value has no path, so the message stands alone.
  return path.empty() ? message : path + ": " + message;
}

// Returns false in both cases, so a reader can write "return ctx.Fail(...)". The first failure
// wins. The path is built here because the PathScope objects pop their segments as the readers
// return, and it would be gone by the time the error is reported.
bool ReadContext::Fail(std::string message) {
  if (_failed) return false;
  _failed = true;
  _error.message = std::move(message);
  _error.path = Path();
  return false;
}

std::string ReadContext::Path() const {
  std::string path;
  for (const auto& segment : _segments) {
    if (segment.isIndex) {
      // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict on "[" + std::string (GCC bug 105329).
      path.push_back('[');
      path += std::to_string(segment.index);
      path.push_back(']');
    } else {
      if (!path.empty()) path.push_back('.');
      // An empty key is shown as "" so that its place in the path stays visible.
      path += segment.name.empty() ? std::string_view("\"\"") : segment.name;
    }
  }
  return path;
}

const char* KindName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "an unsupported value";
  }
}

// Folds A-Z by hand, so the result does not depend on the locale; bytes outside that range, UTF-8
// sequences included, must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

namespace {

// The result is a view into the caller's text, which must outlive it. Line breaks are not trimmed.
std::string_view TrimSpace(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// `negative` tells which input holds the value: s when true, u when false. Hence min is compared
// with negative values and max with the others. For an int8_t field, -129 fails against min -128
// and 200 fails against max 127.
bool CheckRange(bool negative, int64_t s, uint64_t u, int64_t min, uint64_t max, bool isSigned, int64_t& outS,
                uint64_t& outU, ReadContext& ctx) {
  if (negative) {
    if (!isSigned || s < min) return ctx.Fail("integer " + std::to_string(s) + " is out of range");
    outS = s;
    outU = static_cast<uint64_t>(s);
    return true;
  }
  if (u > max) return ctx.Fail("integer " + std::to_string(u) + " is out of range");
  // For a signed target max fits in int64_t, so this cast keeps the value. For an unsigned target
  // a large u may turn negative here, but the integer JsonValue then takes outU.
  outS = static_cast<int64_t>(u);
  outU = u;
  return true;
}

}  // namespace

bool ReadInteger(const Json& value, int64_t min, uint64_t max, bool isSigned, int64_t& outSigned, uint64_t& outUnsigned,
                 ReadContext& ctx) {
  // Must come before the next test: is_number_integer() is true for unsigned values too, and
  // get<int64_t>() would turn those above the int64_t maximum negative.
  if (value.is_number_unsigned()) {
    return CheckRange(false, 0, value.get<uint64_t>(), min, max, isSigned, outSigned, outUnsigned, ctx);
  }
  if (value.is_number_integer()) {
    const auto s = value.get<int64_t>();
    return CheckRange(s < 0, s, static_cast<uint64_t>(s), min, max, isSigned, outSigned, outUnsigned, ctx);
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // A number with a zero fraction is accepted: 3.0 reads as 3, while 3.5 fails.
    if (!std::isfinite(d) || std::trunc(d) != d) return ctx.Fail("number " + value.dump() + " is not an integer");
    if (d < 0) {
      // The limit is -2^63, which a double holds exactly, so that value itself passes. The test
      // precedes the cast because converting a double outside the target's range is undefined
      // behaviour.
      if (d < -9223372036854775808.0) return ctx.Fail("integer " + value.dump() + " is out of range");
      const auto s = static_cast<int64_t>(d);
      return CheckRange(true, s, 0, min, max, isSigned, outSigned, outUnsigned, ctx);
    }
    // The limit is 2^64. The largest uint64_t has no exact double, so the test is >= against the
    // next power of two.
    if (d >= 18446744073709551616.0) return ctx.Fail("integer " + value.dump() + " is out of range");
    return CheckRange(false, 0, static_cast<uint64_t>(d), min, max, isSigned, outSigned, outUnsigned, ctx);
  }
  if (value.is_string()) {
    const std::string_view text = TrimSpace(value.get_ref<const std::string&>());
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars takes a minus sign for signed types alone, so negative texts are parsed as
    // int64_t and the rest as uint64_t, which covers the full unsigned range. "-0" gives s = 0 and
    // passes as a non-negative value, even for an unsigned field.
    if (!text.empty() && text.front() == '-') {
      int64_t s = 0;
      const auto r = std::from_chars(begin, end, s);
      if (r.ec == std::errc() && r.ptr == end) return CheckRange(s < 0, s, 0, min, max, isSigned, outSigned, outUnsigned, ctx);
    } else {
      // from_chars rejects a leading plus sign, so it is stepped over.
      if (!text.empty() && text.front() == '+') ++begin;
      uint64_t u = 0;
      const auto r = std::from_chars(begin, end, u);
      // r.ptr == end demands that the whole text was used: "12x" stops at the x and fails.
      if (r.ec == std::errc() && r.ptr == end && begin != end) {
        return CheckRange(false, 0, u, min, max, isSigned, outSigned, outUnsigned, ctx);
      }
    }
    return ctx.Fail("text '" + value.get_ref<const std::string&>() + "' is not an integer");
  }
  return ctx.Fail(std::string("expected an integer, got ") + KindName(value));
}

bool ReadFloating(const Json& value, double& out, ReadContext& ctx) {
  if (value.is_null()) return true;  // how a non-finite value is written: keep the default
  if (value.is_number()) {
    out = value.get<double>();
    return true;
  }
  if (value.is_string()) {
    const std::string_view text = TrimSpace(value.get_ref<const std::string&>());
    const char* begin = text.data();
    if (!text.empty() && text.front() == '+') ++begin;
    double parsed = 0;
    const auto r = std::from_chars(begin, text.data() + text.size(), parsed);
    if (r.ec == std::errc() && r.ptr == text.data() + text.size() && begin != r.ptr) {
      // from_chars also understands "nan" and "inf"; these count as read but leave `out` alone.
      if (std::isfinite(parsed)) out = parsed;
      return true;
    }
    return ctx.Fail("text '" + value.get_ref<const std::string&>() + "' is not a number");
  }
  return ctx.Fail(std::string("expected a number, got ") + KindName(value));
}

bool ReadFloat(const Json& value, float& out, ReadContext& ctx) {
  // Starts from the current value, so that when ReadFloating leaves d untouched the field gets its
  // own value back.
  double d = out;
  if (!ReadFloating(value, d, ctx)) return false;
  if (!std::isfinite(d)) return true;  // a non-finite default stays as it is
  constexpr double kMax = std::numeric_limits<float>::max();
  // Clamping comes before the cast, since a double beyond float's range has no defined conversion:
  // 1e39 becomes the largest float.
  out = static_cast<float>(std::clamp(d, -kMax, kMax));
  return true;
}

Json WriteDouble(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }

bool ReadBool(const Json& value, bool& out, ReadContext& ctx) {
  if (value.is_boolean()) {
    out = value.get<bool>();
    return true;
  }
  // Covers signed and unsigned integers; a nonzero one such as 2 reads as true. A number written
  // with a fraction, such as 1.0, falls through to the failure below.
  if (value.is_number_integer()) {
    out = value.get<int64_t>() != 0;
    return true;
  }
  if (value.is_string()) {
    const std::string_view text = TrimSpace(value.get_ref<const std::string&>());
    if (EqualsIgnoreCase(text, "true")) {
      out = true;
      return true;
    }
    if (EqualsIgnoreCase(text, "false")) {
      out = false;
      return true;
    }
    return ctx.Fail("text '" + value.get_ref<const std::string&>() + "' is not a boolean");
  }
  return ctx.Fail(std::string("expected a boolean, got ") + KindName(value));
}

bool ReadString(const Json& value, std::string& out, ReadContext& ctx) {
  switch (value.type()) {
    case Json::value_t::string:
      out = value.get<std::string>();
      return true;
    case Json::value_t::null:
      out.clear();
      return true;
    case Json::value_t::boolean:
      // ReadBool ignores case, so these texts read back as booleans.
      out = value.get<bool>() ? "True" : "False";
      return true;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      out = value.dump();
      return true;
    default:
      return ctx.Fail(std::string("expected a string, got ") + KindName(value));
  }
}

// Goes through the shortest decimal text that identifies the float. Widening 0.1f directly would
// give 0.10000000149011612; parsing "0.1" as a double gives a value that is dumped as 0.1.
Json WriteFloat(float value) {
  if (!std::isfinite(value)) return Json(nullptr);
  std::array<char, 32> buf{};
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  double shortest = 0;
  std::from_chars(buf.data(), r.ptr, shortest);
  return Json(shortest);
}

namespace {

void LocateOffset(std::string_view text, std::size_t offset, JsonError& error) {
  offset = std::min(offset, text.size());
  error.offset = offset;
  error.line = 1;
  error.column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++error.line;
      error.column = 1;
    } else {
      ++error.column;
    }
  }
}

// Offset of the first bracket that opens nesting deeper than kMaxDepth, or npos.
std::size_t FindTooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so that \" does not end the string and brackets after it are
      // not counted.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      // With a limit of 256, the 257th bracket open at once is the one reported.
      if (++depth > kMaxDepth) return i;
    } else if (c == ']' || c == '}') {
      // A stray closing bracket can take the depth below zero; the parser rejects such text later.
      --depth;
    }
  }
  return std::string_view::npos;
}

// Builds the document from parse events in time linear in the text. The library's own builder
// inserts each key of an ordered object by a scan of the keys before it (quadratic in the size of
// an object); here keys are appended, and each open object large enough keeps a hash index of its
// keys to find a repeated key (whose last value wins, at the place of its first occurrence, as
// the library's builder does).
class LinearBuilder {
 public:
  using Entries = std::vector<std::pair<const std::string, Json>>;

  bool null() { return Value(Json(nullptr)); }
  bool boolean(bool value) { return Value(Json(value)); }
  bool number_integer(Json::number_integer_t value) { return Value(Json(value)); }
  bool number_unsigned(Json::number_unsigned_t value) { return Value(Json(value)); }
  bool number_float(Json::number_float_t value, const std::string&) { return Value(Json(value)); }
  bool string(std::string& value) { return Value(Json(std::move(value))); }
  bool binary(Json::binary_t&) { return false; }  // never produced by JSON text
  bool start_object(std::size_t) {
    // Value() must run before the push: it puts the empty object into the enclosing container and
    // returns its address there, so the members are then filled in place.
    Json* object = Value(Json::object());
    _frames.push_back(Frame{object, {}, nullptr});
    return true;
  }
  bool end_object() {
    _frames.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    Json* array = Value(Json::array());
    _frames.push_back(Frame{array, {}, nullptr});
    return true;
  }
  bool end_array() {
    _frames.pop_back();
    return true;
  }
  // Chooses the slot that the next Value() call fills. For {"a":1,"b":2,"a":3} the second "a"
  // selects the first entry again, and the result is {"a":3,"b":2}.
  bool key(std::string& name) {
    Frame& frame = _frames.back();
    Entries& entries = *frame.container->get_ptr<Json::object_t*>();
    if (frame.index.empty() && entries.size() < kIndexFrom) {
      for (auto& entry : entries) {
        if (entry.first == name) {
          frame.pending = &entry.second;
          return true;
        }
      }
    } else {
      // The 17th key of an object finds 16 entries and builds the index from them; later keys use
      // it directly. It stores positions rather than pointers, because the entry vector moves its
      // elements as it grows.
      if (frame.index.empty()) {
        frame.index.reserve(entries.size() * 2);
        for (std::size_t i = 0; i < entries.size(); ++i) frame.index.emplace(entries[i].first, i);
      }
      // Records the position the entry will have once appended below. The name is copied here, as
      // the append moves it away.
      const auto [slot, added] = frame.index.emplace(name, entries.size());
      if (!added) {
        frame.pending = &entries[slot->second].second;
        return true;
      }
    }
    // The null holds the place until the value arrives.
    entries.emplace_back(std::move(name), nullptr);
    frame.pending = &entries.back().second;
    return true;
  }
  // Copies the message out of the exception, which belongs to the parser; returning false stops
  // the parse.
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    failure = e.what();
    failureByte = position;
    return false;
  }

  // Moves the tree out, so the builder is spent afterwards.
  Json Take() && { return std::move(_root); }

  std::string failure;
  std::size_t failureByte = 0;

 private:
  static constexpr std::size_t kIndexFrom = 16;

  struct Frame {
    // Points into _root's tree; not owned.
    Json* container;
    std::unordered_map<std::string, std::size_t> index;  // key -> entry, once the object is large
    Json* pending;                                         // the value slot of the last key
  };

  // Places a value where the document expects the next one; returns its address (stable while
  // the value is open: its container grows only after it closes).
  Json* Value(Json&& value) {
    if (_frames.empty()) {
      _root = std::move(value);
      return &_root;
    }
    Frame& frame = _frames.back();
    if (frame.container->is_array()) {
      auto& items = *frame.container->get_ptr<Json::array_t*>();
      items.push_back(std::move(value));
      return &items.back();
    }
    *frame.pending = std::move(value);
    return frame.pending;
  }

  // Open frames point into this member, so the builder must stay where it is during a parse.
  Json _root;
  std::vector<Frame> _frames;
};

}  // namespace

std::optional<Json> Parse(std::string_view text, JsonError* error) {
  // Kept whole so that reported offsets also count a skipped byte-order mark.
  const std::string_view original = text;
  std::size_t skipped = 0;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") {
    text.remove_prefix(3);
    skipped = 3;
  }
  // Runs before parsing, so a text nested too deeply builds no tree.
  const std::size_t deep = FindTooDeep(text);
  if (deep != std::string_view::npos) {
    if (error) {
      *error = JsonError{};
      error->message = "nesting deeper than " + std::to_string(kMaxDepth) + " levels";
      LocateOffset(original, deep + skipped, *error);
    }
    return std::nullopt;
  }
  try {
    LinearBuilder builder;
    // sax_parse is strict by default: text left over after the document is a failure too.
    if (Json::sax_parse(text.begin(), text.end(), &builder)) return std::move(builder).Take();
    if (error) {
      *error = JsonError{};
      error->message = builder.failure.empty() ? "malformed JSON" : builder.failure;
      // The parser's position counts bytes read, so the offset is one less: 5 gives 4, or 7 after
      // a byte-order mark.
      LocateOffset(original, (builder.failureByte > 0 ? builder.failureByte - 1 : 0) + skipped, *error);
    }
  } catch (const std::exception& e) {
    if (error) {
      *error = JsonError{};
      error->message = e.what();
      LocateOffset(original, 0, *error);
    }
  }
  return std::nullopt;
}

std::string Dump(const Json& value, int indent) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

namespace detail {

void Report(ReadContext& ctx, JsonError* error) {
  if (!error) return;
  // A converter may return false without calling Fail; this gives the caller a message even then.
  if (!ctx.Failed()) ctx.Fail("read failed");
  *error = ctx.TakeError();
}

}  // namespace detail

}  // namespace engine::json
