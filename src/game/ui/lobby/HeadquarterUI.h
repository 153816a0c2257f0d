#pragma once
// The headquarter hub: the panel behind the bottom bar's Headquarter tab, on the sub-screen
// layer (so the lobby's hide closes it with the other sub-screens). Its Vordan door opens
// VordanUpgradeUI once `Feature_VordanUpgrade` is open; while it is locked the door shows its lock
// mark and a tap toasts "unlock_level_format" with the content's level. The door's badge is bound
// to "Lobby.Headquarter.VordanUpgrade", the enemy book door's to "Lobby.Headquarter.EnemyBook".
// The minion and enemy book screens are not in this build: those doors open nothing. A top bar
// shows gold, gems and stamina. The hub reports itself to the tab bar, so closing it hands the
// selection back to the Lobby tab.

#include "engine/object/Ref.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UIBase.h"

namespace game {

class RedDotComponent;
class TopCurrencyBoxComponent;
class UIManager;

class HeadquarterUI : public UIBase {
 public:
  static constexpr const char* ENEMY_BOOK_RED_DOT_NODE = "Lobby.Headquarter.EnemyBook";
  static constexpr const char* VORDAN_UPGRADE_RED_DOT_NODE = "Lobby.Headquarter.VordanUpgrade";
  static constexpr float TOAST_SECONDS = 0.1f;

  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<RedDotComponent> _enemyBookRedDot;
  engine::Ref<engine::Button> _vordanUpgradeButton;
  engine::Ref<engine::GameObject> _vordanUpgradeLockIcon;
  engine::Ref<RedDotComponent> _vordanUpgradeRedDot;
  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  void OnVordanUpgradeButtonClicked();
  void OnCloseButtonClicked();
  void ClosePopup();
  void UpdateLockState();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void InitializeButtons();
  void SetupTopBox();

  engine::Ref<UIManager> _uiManager;
};

}  // namespace game
