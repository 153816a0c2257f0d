#pragma once
// Makes a player who never chose a nickname choose one before joining or founding a guild:
// onPassed runs at once when the nickname was changed at least once, else the nickname popup
// opens in guild mode and runs onPassed after a confirmed change, onCancelled otherwise.

#include <functional>

namespace game {

struct GuildNicknameGate {
  static void Require(std::function<void()> onPassed, std::function<void()> onCancelled = {});
};

}  // namespace game
