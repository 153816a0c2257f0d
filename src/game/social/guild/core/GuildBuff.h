#pragma once

namespace game {

// A guild's buff of the day as the server describes it.
struct GuildBuff {};

}  // namespace game
