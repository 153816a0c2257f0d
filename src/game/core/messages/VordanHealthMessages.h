#pragma once
// Records of the Vordan's health during a battle (damage, healing, shield, immunity) and of the
// boss and elite health bars. Every publisher keeps one record of each kind and refills it.

#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "game/battle/enemies/BaseEnemyControllerFwd.h"
#include "game/core/messages/MessageRecord.h"

namespace game {

class BaseController;  // the records refer to the battle objects through engine::Ref

// The Vordan's battle object has finished initialising for this battle; also the base of records
// of other families, which leave `BaseController` empty. Delivery is by exact kind: a handler of
// this kind never receives a derived kind.
struct BaseEventData : pellum::IMessage, TimestampedRecord {
  engine::Ref<::game::BaseController> BaseController;
};

// A hit that reached the Vordan's health, or (with `Damage` 0) an announcement of its health.
struct BaseDamageEventData : pellum::IMessage, TimestampedRecord {
  engine::Ref<::game::BaseController> BaseController;
  float Damage = 0.0f;
  float CurrentHealth = 0.0f;
  float MaxHealth = 0.0f;
};

// The Vordan was healed.
struct BaseHealEventData : pellum::IMessage, TimestampedRecord {
  engine::Ref<::game::BaseController> BaseController;
  float HealAmount = 0.0f;
  float CurrentHealth = 0.0f;
  float MaxHealth = 0.0f;
};

// The Vordan's shield took (part of) a hit.
struct ShieldDamageEventData : pellum::IMessage, TimestampedRecord {
  engine::Ref<::game::BaseController> BaseController;
  float Damage = 0.0f;
  float CurrentShield = 0.0f;
  float MaxShield = 0.0f;
};

// The Vordan was granted a shield (a grant replaces the shield).
struct ShieldHealEventData : pellum::IMessage, TimestampedRecord {
  engine::Ref<::game::BaseController> BaseController;
  float HealAmount = 0.0f;
  float CurrentShield = 0.0f;
  float MaxShield = 0.0f;
};

// The Vordan's immunity flag changed.
struct BaseImmunityChangedMessage : pellum::IMessage, TimestampedRecord {
  engine::Ref<::game::BaseController> BaseController;
  bool IsImmune = false;
  float Duration = 0.0f;
};

// A boss's health bar. `HealthPhase` is the tenth of the bar the health lies in (1 to 10),
// `PhaseProgress` how full that tenth is (0 to 1); `IsBossActive` false closes the bar.
struct BossHealthUpdateEventData : pellum::IMessage, TimestampedRecord {
  engine::Ref<::game::BaseEnemyController> BossController;
  std::string BossName;
  float CurrentHealth = 0.0f;
  float MaxHealth = 0.0f;
  int32_t HealthPhase = 0;
  float PhaseProgress = 0.0f;
  bool IsBossActive = false;
};

// An elite's health bar, laid out as the boss's.
struct EliteHealthUpdateEventData : pellum::IMessage, TimestampedRecord {
  engine::Ref<::game::BaseEnemyController> EliteController;
  std::string EliteName;
  float CurrentHealth = 0.0f;
  float MaxHealth = 0.0f;
  int32_t HealthPhase = 0;
  float PhaseProgress = 0.0f;
  bool IsEliteActive = false;
};

}  // namespace game
