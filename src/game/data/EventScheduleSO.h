#pragma once

namespace game {

// The schedule record of one event season.
struct EventScheduleSO;

}  // namespace game
