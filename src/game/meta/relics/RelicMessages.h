#pragma once
// What the relic manager publishes on the message broker after a change to the player's relics.

#include <cstdint>

#include "pellum/services/IMessage.h"

namespace game {

// A relic was unlocked.
struct RelicAcquiredMessage : pellum::IMessage {
  int32_t RelicId = 0;
};

// A relic gained an enhance level.
struct RelicEnhancedMessage : pellum::IMessage {
  int32_t RelicId = 0;
  int32_t NewLevel = 0;
};

// A relic gained a rank.
struct RelicRankedUpMessage : pellum::IMessage {
  int32_t RelicId = 0;
  int32_t NewRank = 0;
};

// A relic entered an equip slot.
struct RelicEquippedMessage : pellum::IMessage {
  int32_t RelicId = 0;
  int32_t SlotIndex = 0;
};

// A relic left an equip slot.
struct RelicUnequippedMessage : pellum::IMessage {
  int32_t RelicId = 0;
  int32_t SlotIndex = 0;
};

}  // namespace game
