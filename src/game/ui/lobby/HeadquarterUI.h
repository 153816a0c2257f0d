#pragma once
// The headquarter hub: the panel behind the bottom bar's Headquarter tab, on the sub-screen
// layer (so the lobby's hide closes it with the other sub-screens). Three doors: the Vordan
// upgrade (VordanUpgradeUI, gated by `Feature_VordanUpgrade`), the minions (MinionMainUI, gated by
// `Feature_Minion`) and the enemy book (EnemyBookUI, no gate). A locked door shows its lock mark
// (refreshed at each opening) and a tap toasts "unlock_level_format" with the content's level.
// The badges are bound at each opening to "Lobby.Headquarter.EnemyBook", ".VordanUpgrade" and
// ".Minion" (a missing badge is found on the door or added to it). The minion and enemy book
// screens open by name, so they open once their screens are in the build. A top bar shows gold,
// gems and stamina. The hub reports itself to the tab bar, so closing it hands the selection back
// to the Lobby tab. Every developer button only toasts "clear_list_not_available".

#include <functional>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/ui/Selectable.h"
#include "game/progress/unlocks/EContentType.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/UIBase.h"

namespace game {

class RedDotComponent;
class TopCurrencyBoxComponent;
class UIManager;

class HeadquarterUI : public UIBase {
 public:
  static constexpr const char* ENEMY_BOOK_RED_DOT_NODE = "Lobby.Headquarter.EnemyBook";
  static constexpr const char* VORDAN_UPGRADE_RED_DOT_NODE = "Lobby.Headquarter.VordanUpgrade";
  static constexpr const char* MINION_RED_DOT_NODE = "Lobby.Headquarter.Minion";
  static constexpr const char* MINION_SCREEN = ScreenNames::MINION_MAIN_UI;
  static constexpr const char* ENEMY_BOOK_SCREEN = ScreenNames::ENEMY_BOOK_UI;
  static constexpr float TOAST_SECONDS = 0.1f;

  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<RedDotComponent> _enemyBookRedDot;
  engine::Ref<engine::Button> _enemyBookButton;
  engine::Ref<engine::Button> _vordanUpgradeButton;
  engine::Ref<engine::GameObject> _vordanUpgradeLockIcon;
  engine::Ref<RedDotComponent> _vordanUpgradeRedDot;
  engine::Ref<engine::Button> _minionButton;
  engine::Ref<RedDotComponent> _minionRedDot;
  engine::Ref<engine::GameObject> _minionLockIcon;
  std::vector<engine::Ref<engine::Button>> _testButtons;
  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  void OnMinionButtonClicked();
  void OnVordanUpgradeButtonClicked();
  void OnEnemyBookButtonClicked();
  void OnTestButtonClicked();
  void OnCloseButtonClicked();
  void OnBackgroundClicked();
  void ClosePopup();
  void UpdateLockState();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  // The gated door: opens when the content is unlocked, else the level toast. False without the
  // unlock manager (nothing happens).
  bool TryOpenGatedDoor(EContentType content, const std::function<void(UIManager&)>& open);
  void InitializeButtons();
  void SetupTopBox();

  engine::Ref<UIManager> _uiManager;
};

}  // namespace game
