#pragma once
// The nickname rule both ends apply: 2 to 12 characters, ASCII letters and digits only, tested on
// the text as typed (surrounding spaces are not trimmed and fail it). The first change of an
// account is free; every later one costs NICKNAME_CHANGE_COST gems, taken by the server from the
// stored currency record. A name the rule refuses is answered with NICKNAME_REFUSED_CODE.

#include <cstdint>
#include <string_view>

namespace engine::net {

inline constexpr size_t NICKNAME_MIN_LENGTH = 2;
inline constexpr size_t NICKNAME_MAX_LENGTH = 12;
inline constexpr int32_t NICKNAME_CHANGE_COST = 200;
inline constexpr int32_t NICKNAME_REFUSED_CODE = 2005;

constexpr bool IsValidNickname(std::string_view name) {
  if (name.size() < NICKNAME_MIN_LENGTH || name.size() > NICKNAME_MAX_LENGTH) return false;
  for (char c : name) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!alnum) return false;
  }
  return true;
}

}  // namespace engine::net
