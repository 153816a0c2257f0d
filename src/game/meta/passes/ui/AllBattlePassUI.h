#pragma once
// The battle pass hub (popup layer): one tab per pass kind (Level 0 … Minion 5), a currency box
// and a close button; one panel shown at a time. The horde, skin, Ark and minion tabs show while
// their content is open (the skin tab follows `Feature_RankingBoard`, the Ark tab
// `Feature_BattlePass`); a hidden tab can still be opened by the open parameters. Open parameters:
// entry 0 an EBattlePassTab (default Daily); entry 1 false leaves the lobby's bottom tab bar
// alone. Tab recolouring skips images marked IIgnoreTabColorChange. Elements: "AllBattlePassUI"
// with "LevelBattlePassTabButton" … "MinionBattlePassTabButton" and "CloseButton".

#include <array>
#include <cstdint>

#include "engine/object/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UIBase.h"

namespace game {

class BattlePassPanelBase;
class DailyBattlePassPanel;
class HordeBattlePassPanel;
class LevelBattlePassPanel;
class MinionBattlePassPanel;
class RedDotComponent;
class TopCurrencyBoxComponent;

class AllBattlePassUI : public UIBase {
 public:
  enum class EBattlePassTab : int32_t { Level = 0, Daily = 1, Horde = 2, Skin = 3, Ark = 4, Minion = 5 };
  static constexpr int32_t TAB_COUNT = 6;

  engine::Ref<engine::GameObject> _popupContainer;
  engine::Ref<engine::CanvasGroup> _backgroundCanvasGroup;
  engine::Ref<engine::Button> _closeButton;
  std::array<engine::Ref<engine::Button>, TAB_COUNT> _tabButtons;  // by tab
  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;
  engine::Color _activeButtonColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _inactiveButtonColor{0.6f, 0.6f, 0.6f, 1.0f};
  engine::Color _activeTextColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _inactiveTextColor{0.7f, 0.7f, 0.7f, 1.0f};
  engine::Color _activeInnerImageColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _inactiveInnerImageColor{0.7f, 0.7f, 0.7f, 1.0f};
  engine::Ref<LevelBattlePassPanel> _levelBattlePassPanel;
  engine::Ref<DailyBattlePassPanel> _dailyBattlePassPanel;
  engine::Ref<HordeBattlePassPanel> _hordeBattlePassPanel;
  // The skin pass panel (a SkinPassPanel) behind the Skin tab.
  engine::Ref<BattlePassPanelBase> _skinBattlePassPanel;
  engine::Ref<MinionBattlePassPanel> _minionBattlePassPanel;

  void SwitchToTab(EBattlePassTab tab);
  void OnTabClicked(EBattlePassTab tab);
  EBattlePassTab CurrentTab() const { return _currentTab; }
  BattlePassPanelBase* CurrentPanel() const;
  void CloseUI();

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  BattlePassPanelBase* PanelOf(EBattlePassTab tab) const;
  void UpdateTabVisibility();
  void UpdateTabButtonStates(EBattlePassTab active);
  void SetTabButtonVisual(engine::Button* button, bool active);
  void SetupTopBox();
  void UpdateAllBattlePassRedDots();
  void SetupTabRedDots();
  void CleanupTabRedDots();
  void HideCurrentPanel();

  engine::Ref<BattlePassPanelBase> _currentPanel;
  EBattlePassTab _currentTab = EBattlePassTab::Daily;
  std::array<engine::Ref<RedDotComponent>, TAB_COUNT> _tabRedDots;
  bool _wired = false;
};

}  // namespace game
