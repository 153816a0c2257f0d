#pragma once

namespace game {

// One guild chat or direct message as the server describes it.
struct GuildChatMessage {};

}  // namespace game
