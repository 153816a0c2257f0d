#pragma once
// One unit of the unit upgrade tab: the unit's name, picture and out-of-battle level, a bar of the
// kits owned against the next level's kit price, the lock overlay of a unit whose content is not
// open yet (drawn at level 1 against the level-2 price, its detail button off, no badge) and the
// unit's badge ("Lobby.Upgrade.Unit.<Unit>"). The detail button opens the unit's detail popup
// through the parent screen; the lock-info button toasts the unit's unlock level.

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/battle/heroes/kit/EUnitType.h"

namespace game {

class ContentUnlockManager;
class CurrencyManager;
class RedDotComponent;
class UnitUpgradeManager;
class UnitUpgradeUI;

class UnitUpgradeSlot : public engine::Component {
 public:
  static constexpr engine::Color MAX_FILL_COLOR{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  static constexpr const char* SHORT_FILL_COLOR = "#05CAFF";
  static constexpr const char* ENOUGH_FILL_COLOR = "#00FF84";

  engine::Ref<engine::Text> _unitNameText;
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::Image> _unitIcon;
  engine::Ref<engine::Slider> _kitSlider;
  engine::Ref<engine::Text> _kitCountText;
  engine::Ref<engine::Button> _detailButton;
  engine::Ref<RedDotComponent> _redDotComponent;
  bool _autoCreateRedDot = true;
  engine::Ref<engine::GameObject> _lockOverlay;
  engine::Ref<engine::Image> _lockIcon;
  engine::Ref<engine::Text> _unlockLevelText;
  engine::Ref<engine::Button> _lockInfoButton;

  void Initialize(EUnitType unitType, UnitUpgradeUI* parentUI, UnitUpgradeManager* unitUpgradeManager,
                  CurrencyManager* currencyManager);
  void UpdateSlotDisplay();
  EUnitType UnitType() const { return _unitType; }
  bool IsLocked() const;

  // The badge node of a unit ("Lobby.Upgrade.Unit.<Unit>").
  static std::string RedDotNodeOf(EUnitType unitType);

 private:
  void SetupRedDotSystem();
  void SetupButtons();
  void OnDetailButtonClicked();
  void OnLockInfoButtonClicked();
  int32_t RequiredLevel() const;

  EUnitType _unitType = EUnitType::Marine;
  engine::Ref<UnitUpgradeUI> _parentUI;
  UnitUpgradeManager* _unitUpgradeManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  ContentUnlockManager* _contentUnlockManager = nullptr;
  bool _isRedDotSystemSetup = false;
};

}  // namespace game
