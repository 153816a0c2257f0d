#pragma once

namespace game {

// A guild as the server describes it.
struct Guild;

}  // namespace game
