#pragma once
// JSON forms of the engine's small value types, for records that hold them:
//   engine::Color   {"r":1,"g":0,"b":0,"a":1}
//   engine::Vector2 {"x":20,"y":20}
// Absent members keep the type's defaults (white; zero), as for every record.

#include "engine/core/Vector2.h"
#include "engine/ui/Color.h"
#include "engine/util/Json.h"

namespace engine {

VORDAN_JSON_RECORD(Color, r, g, b, a)
VORDAN_JSON_RECORD(Vector2, x, y)

}  // namespace engine
