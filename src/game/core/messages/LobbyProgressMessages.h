#pragma once
// Records of progress made between battles: hero upgrades and rank promotions, hero unit levels,
// Vordan upgrades, equipment enhancement and refinement, chips, skins and the Ark mode's modules,
// stats and offers.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/messages/MessageRecord.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/upgrades/EHeroUpgradeParameter.h"
#include "game/meta/equipment/Equipment.h"

namespace game {

// A hero upgrade option was bought. A rank promotion is reported by `HeroRankPromotionEventData`.
struct HeroUpgradeEventData : pellum::IMessage, TimestampedRecord {
  int32_t RankID = 0;
  int32_t OptionIndex = 0;
  EHeroUpgradeParameter ParameterType = EHeroUpgradeParameter::None;
  int32_t CurrentUpgradeCount = 0;
  float TotalParameterBonus = 0.0f;
  bool IsRankPromoted = false;
  int32_t NewRankID = 0;
};

// The hero moved to the next upgrade rank.
struct HeroRankPromotionEventData : pellum::IMessage, TimestampedRecord {
  int32_t PreviousRankID = 0;
  int32_t NewRankID = 0;
  std::string PreviousRankName;
  std::string NewRankName;
  int32_t TotalUpgradeCount = 0;
};

// A hero's unit level changed.
struct UnitUpgradeCompletedEventData : pellum::IMessage, TimestampedRecord {
  EUnitType UnitType{};
  int32_t PreviousLevel = 0;
  int32_t NewLevel = 0;
  int32_t GoldSpent = 0;
  int32_t KitSpent = 0;
  ECurrencyType KitType{};
};

// Whether an equipped item can be enhanced now (gold and kit both affordable).
struct EquipmentEnhanceEventData : pellum::IMessage, TimestampedRecord {
  EquipmentEnhanceEventData() = default;
  EquipmentEnhanceEventData(std::shared_ptr<::game::Equipment> equipment, bool canEnhance)
      : Equipment(std::move(equipment)), CanEnhance(canEnhance) {}

  std::shared_ptr<::game::Equipment> Equipment;
  bool CanEnhance = false;
};

// An enhancement to the maximum or a bulk enhancement gained levels.
struct EquipmentEnhancementCompletedData : pellum::IMessage {
  explicit EquipmentEnhancementCompletedData(int32_t levelsIncreased) : LevelsIncreased(levelsIncreased) {}

  const int32_t LevelsIncreased;
};

// A chip synthesis produced these chips.
struct ChipSynthesizedEventData : pellum::IMessage, TimestampedRecord {
  ChipSynthesizedEventData() = default;
  explicit ChipSynthesizedEventData(std::vector<std::shared_ptr<Chip>> synthesizedChips)
      : SynthesizedChips(std::move(synthesizedChips)) {}

  std::vector<std::shared_ptr<Chip>> SynthesizedChips;
};

// An Ark module package purchase was granted; `ModuleIds` is a copy of the granted modules.
struct ArkModulePackagePurchasedMessage : pellum::IMessage {
  std::string SeasonId;
  std::vector<int32_t> ModuleIds;
};

// A Vordan upgrade finished.
GAME_SHARED_NOTICE(VordanUpgradeCompletedMessage);
// An equipment refinement finished.
GAME_SHARED_NOTICE(EquipmentRefinementCompletedMessage);
// Chip synthesis may have become possible.
GAME_SHARED_NOTICE(ChipSynthesizeAvailableMessage);
// A chip was equipped.
GAME_SHARED_NOTICE(ChipEquippedMessage);
// A chip of rarity Epic or higher was obtained.
GAME_SHARED_NOTICE(ChipObtainedEpicOrHigherMessage);
// A chip was refined.
GAME_SHARED_NOTICE(ChipRefinedMessage);
// A skin was unlocked.
GAME_SHARED_NOTICE(SkinUnlockedMessage);
// A skin was equipped.
GAME_SHARED_NOTICE(SkinEquippedMessage);
// A skin was ranked up.
GAME_SHARED_NOTICE(SkinRankUpMessage);
// An Ark module was added or switched on or off.
GAME_SHARED_NOTICE(ArkModuleStatusChangedMessage);
// An Ark stat was bought.
GAME_SHARED_NOTICE(ArkStatUpgradedMessage);
// An Ark module package's visibility changed (granted, pass unlock recorded, or expired).
GAME_SHARED_NOTICE(ArkModulePackageVisibilityChangedMessage);
// The player started an Ark challenge from the Ark lobby.
GAME_SHARED_NOTICE(ArkChallengeStartedMessage);

}  // namespace game
