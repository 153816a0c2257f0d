#pragma once
// The chip effects in play (a plain-object manager of the lobby, priority 333, after ChipManager):
// one list per unit type for chips that name units and one global list for chips that name none,
// rebuilt as a whole whenever ChipManager reports a socketing or an inventory change. The battle
// reads them; in the Ark mode every query answers as if no chip were socketed.
//
// A unit's merged list (its own effects, then the global ones) is built once per rebuild and then
// handed out again, so a lookup made on every hit allocates nothing; the sums walk the two lists
// directly. The sum rules ("JsonFiles/ChipEffectSumData") only tell the chip summary whether an
// effect type is shown added up; the sums the battle reads always add every entry.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/util/Event.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/meta/ChipEquipmentRelicRecords.h"
#include "game/meta/chips/EChipEffectType.h"
#include "game/meta/equipment/EquipmentType.h"

namespace game {

class ArkManager;
class ChipManager;

struct AppliedChipEffect {
  EChipEffectType effectType{};
  float effectValue = 0.0f;
  float subEffectValue = 0.0f;
  std::string sourceChipId{};
  EquipmentType sourceSlotType{};
  int32_t sourceSlotIndex = 0;
  std::string description{};
};

class ChipEffectManager : public BaseService {
 public:
  using EffectList = std::vector<AppliedChipEffect>;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;
  // Rebuilds every list from ChipManager's socketed chips (also the handler of its notifications).
  void RefreshAllEffects();

  // The unit's own effects, then the global ones (cached until the next rebuild).
  const EffectList& GetAppliedEffects(EUnitType unitType);
  const EffectList& GlobalChipEffects() const;
  const std::map<EUnitType, EffectList>& UnitChipEffects() const { return _unitChipEffects; }
  bool IsArkModeActive() const;
  float GetTotalEffectValue(EUnitType unitType, EChipEffectType effectType) const;
  float GetTotalSubEffectValue(EUnitType unitType, EChipEffectType effectType) const;
  void GetTotalEffectValuesDirect(EUnitType unitType, EChipEffectType effectType, float& total, float& subTotal) const;
  float GetTotalEffectValueDirect(EUnitType unitType, EChipEffectType effectType) const {
    return GetTotalEffectValue(unitType, effectType);
  }
  float GetTotalSubEffectValueDirect(EUnitType unitType, EChipEffectType effectType) const {
    return GetTotalSubEffectValue(unitType, effectType);
  }
  bool HasEffect(EUnitType unitType, EChipEffectType effectType) const;
  std::map<EChipEffectType, EffectList> GetGroupedEffects(EUnitType unitType);
  bool ShouldSumValue(EChipEffectType effectType) const;
  bool ShouldSumSubValue(EChipEffectType effectType) const;
  std::optional<ChipEffectSumDataData> GetSumRule(EChipEffectType effectType) const;
  void GetEffectValuesWithSumRule(EUnitType unitType, EChipEffectType effectType, float& summedValue,
                                  float& summedSubValue, EffectList& individualEffects);
  // Reads the sum rules from the text of "JsonFiles/ChipEffectSumData" (a bad text: no rules).
  void LoadSumRulesText(std::string_view text);

  engine::Event<EUnitType> OnChipEffectsChanged;

  // Lists handed in directly, for battles and tests that run without ChipManager.
  void SetGlobalChipEffects(EffectList effects);
  void SetUnitChipEffects(EUnitType unitType, EffectList effects);
  // Forces the Ark mode on or off (tests); without it the Ark manager decides.
  void SetArkMode(bool arkMode) { _forcedArkMode = arkMode; }

 private:
  void LoadSumRules();
  void RaiseChangedForEveryUnit();
  void SubscribeToChips();

  engine::Ref<ChipManager> _chipManager;
  ArkManager* _arkManager = nullptr;
  std::map<EUnitType, EffectList> _unitChipEffects;
  EffectList _globalChipEffects;
  std::map<EUnitType, EffectList> _mergedEffectsCache;
  std::map<EChipEffectType, ChipEffectSumDataData> _sumRules;
  std::optional<bool> _forcedArkMode;
};

}  // namespace game
