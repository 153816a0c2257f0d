#pragma once
// Reading a screen's loosely typed open values by position: the value when it holds exactly
// that type, else none.

#include <any>
#include <cstddef>
#include <optional>
#include <string>

#include "game/ui/core/UIBase.h"

namespace game {

template <class T>
const T* UIParamAt(const UIParams& param, std::size_t index) {
  return index < param.size() ? std::any_cast<T>(&param[index]) : nullptr;
}

// A text value: std::string or a (non-null) C string.
inline std::optional<std::string> UIParamTextAt(const UIParams& param, std::size_t index) {
  if (const auto* s = UIParamAt<std::string>(param, index)) return *s;
  if (const auto* c = UIParamAt<const char*>(param, index))
    if (*c != nullptr) return std::string(*c);
  return std::nullopt;
}

}  // namespace game
