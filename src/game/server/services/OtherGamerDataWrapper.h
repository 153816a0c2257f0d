#pragma once
// The payload of a reply that carries another player's stored record:
// {"data": {"data": {...the record...}}} inside the envelope.

#include <optional>

#include "engine/util/Json.h"

namespace game {

template <typename T>
struct OtherGamerDataWrapper {
  std::optional<T> data;

  VORDAN_JSON_FIELDS(OtherGamerDataWrapper, data)
};

}  // namespace game
