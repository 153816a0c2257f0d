#pragma once
// A key and a value, saveable as data. Its text form is "[key,value]", without blanks.

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace pellum {

namespace detail {
template <class V>
void AppendText(std::ostringstream& out, const V& value) {
  if constexpr (std::is_same_v<V, bool>) {
    out << (value ? "True" : "False");
  } else {
    out << value;
  }
}
}  // namespace detail

template <class TKey, class TValue>
struct Pair {
  TKey Key{};
  TValue Value{};

  std::string ToString() const {
    std::ostringstream out;
    out << '[';
    detail::AppendText(out, Key);
    out << ',';
    detail::AppendText(out, Value);
    out << ']';
    return out.str();
  }
};

}  // namespace pellum
