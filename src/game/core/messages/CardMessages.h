#pragma once
// Records of in-battle levelling and the card system: experience, level-ups, card selection
// requests, the opening parameter of the card selection screens, the chosen card, a card's effect,
// a hero's ultra-energy mode and the Marine's steampack gauge.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "game/battle/enemies/BaseEnemyControllerFwd.h"
#include "game/battle/cards/ECardEffectType.h"
#include "game/battle/cards/ECardType.h"
#include "game/battle/cards/ELevelUpSource.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/messages/MessageRecord.h"
#include "game/data/units/CardDataSO.h"
#include "game/data/stage/EliteRewardDataSO.h"

namespace game {

// The records refer to the battle objects through engine::Ref.
class MarineController;
class UnitController;

// Experience added in the battle (`ExperienceGained` 0 only refreshes the display). `Source` is the
// enemy whose kill gave the gain, or empty.
struct ExperienceEventData : pellum::IMessage, TimestampedRecord {
  int32_t ExperienceGained = 0;
  int32_t CurrentExperience = 0;
  int32_t CurrentLevel = 0;
  engine::Ref<::game::BaseEnemyController> Source;
};

// An in-battle level-up.
struct LevelUpEventData : pellum::IMessage, TimestampedRecord {
  int32_t PreviousLevel = 0;
  int32_t NewLevel = 0;
  int32_t CurrentExperience = 0;
  int32_t ExperienceToNext = 0;
  bool IsBossKill = false;
  ELevelUpSource LevelUpSource = ELevelUpSource::Experience;
};

// A card selection is due at `TriggerLevel`.
struct CardSelectionEventData : pellum::IMessage, TimestampedRecord {
  int32_t TriggerLevel = 0;
  bool IsBossLevelUp = false;
  EUnitType TargetUnit{};
};

// The opening parameter of the card selection screens (not a message).
struct CardChoicesEventData : TimestampedRecord {
  std::vector<std::shared_ptr<CardDataSO>> Choices;
  int32_t ChoiceCount = 0;
  bool IsEliteSelection = false;
  std::shared_ptr<EliteRewardDataSO> EliteSettings;
  bool IsBossKill = false;
};

// A chosen card has been applied.
struct CardSelectedEventData : pellum::IMessage, TimestampedRecord {
  std::shared_ptr<CardDataSO> SelectedCard;
  int32_t ChoiceIndex = 0;
  EUnitType TargetUnit{};
  int32_t TargetSlotIndex = 0;
};

// A card's effect was applied (or a spawn card was played). `TargetUnit` is empty when a spawn
// failed.
struct CardEffectEventData : pellum::IMessage, TimestampedRecord {
  int32_t CardID = 0;
  ECardType CardType{};
  ECardEffectType EffectType = ECardEffectType::CommonIncreaseDamage;
  engine::Ref<::game::UnitController> TargetUnit;
  bool EffectApplied = false;
  std::string EffectDescription;
};

// The number of cards of a lucky selection for a wave.
struct LuckyCardSelectionEventData : pellum::IMessage, TimestampedRecord {
  int32_t CardCount = 0;
  int32_t WaveIndex = 0;
};

// A hero entered the ultra-energy mode.
struct UltraEnergyEventData : pellum::IMessage, TimestampedRecord {
  EUnitType UnitType{};
  engine::Ref<::game::UnitController> UnitController;
  int32_t TotalCardSelections = 0;
};

// The Marine's steampack state changed.
struct SteampackUpdateEventData : pellum::IMessage, TimestampedRecord {
  engine::Ref<::game::MarineController> Marine;
  bool IsActive = false;
  float SliderValue = 0.0f;
  int32_t AttackCount = 0;
  int32_t TriggerCount = 0;
  int32_t RemainingAttacks = 0;
  int32_t Duration = 0;
  bool CardSelected = false;
};

}  // namespace game
