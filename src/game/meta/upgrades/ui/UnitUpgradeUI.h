#pragma once
// The unit upgrade tab: the panel of the bottom tab UnitUpgrade, a popup-layer screen destroyed
// when hidden. Eleven slots in a fixed order (Turret, DrFrost, Archon, Marauder, Templer, Dragoon,
// Vessel, Carrier, Ninja, Thor, AirMan) pop in one after another; above them the currency bar
// (gold, gems, stamina), the critical multiplier line ("{0:F1}%", the bonus unit levels give over
// all units; 0.0% in the Ark mode), the skin-skill button (shown once any unit skin is unlocked;
// it opens the unit-skin skill equip panel) and the relic button (shown once the relic content is
// open; it opens the relic screen). A tap on a slot opens
// UnitUpgradeDetailPopupUI with the unit; each UnitUpgradeCompletedEventData redraws the unit's
// slot and the line. Closing hides the detail popup and hands the tab selection back.

#include <array>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/meta/upgrades/ui/UnitUpgradeListener.h"
#include "game/ui/core/UIBase.h"

namespace game {

class CurrencyManager;
class DamageCalculationManager;
class RedDotComponent;
class TopCurrencyBoxComponent;
class UIManager;
class UnitUpgradeDetailPanel;
class UnitUpgradeManager;
class UnitSkinManager;
class UnitUpgradeSlot;
struct UnitUpgradeCompletedEventData;

class UnitUpgradeUI : public UIBase {
 public:
  static constexpr std::array<EUnitType, 11> _unitTypes = {
      EUnitType::Turret,  EUnitType::DrFrost, EUnitType::Archon,  EUnitType::Marauder,
      EUnitType::Templer, EUnitType::Dragoon, EUnitType::Vessel,  EUnitType::Carrier,
      EUnitType::Ninja,   EUnitType::Thor,    EUnitType::AirMan};
  static constexpr float SLOT_POP_SECONDS = 0.3f;
  static constexpr const char* RELIC_RED_DOT_NODE = "Lobby.Upgrade.Unit.Relic";

  std::vector<engine::Ref<UnitUpgradeSlot>> _upgradeSlots = std::vector<engine::Ref<UnitUpgradeSlot>>(11);
  // stays empty: a unit's upgrade panel lives in the detail popup this screen opens
  // (UnitUpgradeDetailPopupUI::_upgradePanel), not in this screen.
  engine::Ref<UnitUpgradeDetailPanel> _detailPanel;  // stays empty (see above)
  engine::Ref<engine::Text> _criticalMultiplierText;
  float _slotAnimationDelay = 0.15f;
  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;
  engine::Ref<engine::Button> _skinSkillEquipButton;
  engine::Ref<engine::Button> _relicButton;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  void ShowUnitDetail(EUnitType unitType);
  void HideUnitDetail();
  void OnUpgradeRequested(EUnitType unitType);
  float GetUnitCriticalMultiplierBonusPercent(EUnitType unitType) const;
  const std::vector<engine::Ref<UnitUpgradeSlot>>& GetTurretUpgradeButton() const { return _upgradeSlots; }
  UnitUpgradeDetailPanel* GetDetailPanel() const;
  UnitUpgradeSlot* SlotOf(EUnitType unitType) const;
  void UpdateCriticalMultiplierText();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void FindManagers();
  void SetupSkinSkillButton();
  void SetupRelicButton();
  void StartSlotsAnimation();
  void StopSlotsAnimation();
  void HandleUnitUpgradeCompleted(const UnitUpgradeCompletedEventData& data);

  UnitUpgradeManager* _unitUpgradeManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  DamageCalculationManager* _damageCalculationManager = nullptr;
  UnitSkinManager* _unitSkinManager = nullptr;
  UIManager* _uiManager = nullptr;
  engine::SequencePtr _slotsAnimationSequence;
  engine::Ref<RedDotComponent> _relicButtonRedDot;
  UnitUpgradeListener _unitUpgradeListener;
  engine::EventSubscription _skinUnlockedSubscription;
};

}  // namespace game
