/*
 * Drives the battle pass window, which shows one pass panel at a time behind a row of tab buttons.
 * OnCreate wires the buttons once and hides the panels; Opened reads the wanted tab from its
 * parameters and, like a click on a tab, ends in SwitchToTab, which takes down the current panel
 * before it shows the next. Tabs are handled by number: the button, badge and node arrays share
 * the EBattlePassTab index. Closing takes the current panel down, while destruction cleans up the
 * panels and unregisters the tab badges.
 */
#include "game/meta/passes/ui/AllBattlePassUI.h"

#include <any>

#include "engine/object/GameObject.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/passes/ui/DailyBattlePassPanel.h"
#include "game/meta/passes/ui/HordeBattlePassPanel.h"
#include "game/meta/passes/ui/LevelBattlePassPanel.h"
#include "game/meta/passes/ui/MinionBattlePassPanel.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/TabColorIgnoredImage.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"

namespace game {

namespace {

// The order must follow the EBattlePassTab values, because SetupTabRedDots picks a node by tab
// number.
constexpr const char* PASS_TAB_NODES[AllBattlePassUI::TAB_COUNT] = {
    "Lobby.BattlePass.Level", "Lobby.BattlePass.Daily", "Lobby.BattlePass.Horde",
    "Lobby.BattlePass.Skin",  "",                       "Lobby.BattlePass.Minion",
};

// The content a tab's button follows; none for the tabs the code always shows.
std::optional<EContentType> PassTabContent(AllBattlePassUI::EBattlePassTab tab) {
  switch (tab) {
    case AllBattlePassUI::EBattlePassTab::Horde: return EContentType::Dungeon_Horde;
    case AllBattlePassUI::EBattlePassTab::Skin: return EContentType::Feature_RankingBoard;
    case AllBattlePassUI::EBattlePassTab::Ark: return EContentType::Feature_BattlePass;
    case AllBattlePassUI::EBattlePassTab::Minion: return EContentType::Feature_Minion;
    default: return std::nullopt;
  }
}

// Gathers graphics from every depth below the node, but not from the node itself.
void CollectTabGraphics(engine::Transform* node, std::vector<engine::Graphic*>& out) {
  for (int32_t i = 0; i < node->childCount(); ++i) {
    engine::Transform* child = node->GetChild(i);
    for (engine::Graphic* graphic : child->gameObject()->GetComponents<engine::Graphic>()) out.push_back(graphic);
    CollectTabGraphics(child, out);
  }
}

}  // namespace

void AllBattlePassUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  // The guard keeps a repeated OnCreate from adding the listeners again, which would run each
  // click twice.
  if (!_wired) {
    _wired = true;
    if (engine::Button* button = _closeButton.Get()) button->onClick.Add(this, [this] { CloseUI(); });
    for (int32_t i = 0; i < TAB_COUNT; ++i) {
      // The index is captured by value; a reference to the loop variable would dangle by the time
      // of the click.
      if (engine::Button* button = _tabButtons[i].Get())
        button->onClick.Add(this, [this, i] { OnTabClicked(static_cast<EBattlePassTab>(i)); });
    }
  }
  for (int32_t i = 0; i < TAB_COUNT; ++i) {
    if (BattlePassPanelBase* panel = PanelOf(static_cast<EBattlePassTab>(i))) panel->gameObject()->SetActive(false);
  }
  SetupTabRedDots();
}

void AllBattlePassUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // The type is tested before any_cast, which throws on a mismatch. Parameters of Horde and false
  // open the Horde tab and leave the bottom bar alone; with none, the Daily tab opens and the
  // bottom bar goes to Lobby.
  const bool leaveBottomTab = param.size() > 1 && param[1].type() == typeid(bool) && !std::any_cast<bool>(param[1]);
  if (!leaveBottomTab) {
    if (UIManager* ui = FindRootManager<UIManager>()) {
      if (auto* bottom = dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>())) bottom->SetBottomTab(EBottomTabType::Lobby);
    }
  }
  if (engine::GameObject* container = _popupContainer.Get()) container->SetActive(true);
  if (engine::CanvasGroup* group = _backgroundCanvasGroup.Get()) group->SetAlpha(1.0f);
  EBattlePassTab tab = EBattlePassTab::Daily;
  if (!param.empty() && param[0].type() == typeid(EBattlePassTab)) tab = std::any_cast<EBattlePassTab>(param[0]);
  SetupTopBox();
  UpdateTabVisibility();
  UpdateAllBattlePassRedDots();
  SwitchToTab(tab);
}

void AllBattlePassUI::Closed(const UIParams& param) {
  HideCurrentPanel();
  UIBase::Closed(param);
}

void AllBattlePassUI::OnDestroy() {
  for (int32_t i = 0; i < TAB_COUNT; ++i) {
    if (BattlePassPanelBase* panel = PanelOf(static_cast<EBattlePassTab>(i))) panel->CleanupPanel();
  }
  CleanupTabRedDots();
}

void AllBattlePassUI::CloseUI() {
  AudioUtils::PlayButtonClick(1.0f);
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Hide(this);
}

BattlePassPanelBase* AllBattlePassUI::PanelOf(EBattlePassTab tab) const {
  switch (tab) {
    case EBattlePassTab::Level: return _levelBattlePassPanel.Get();
    case EBattlePassTab::Daily: return _dailyBattlePassPanel.Get();
    case EBattlePassTab::Horde: return _hordeBattlePassPanel.Get();
    case EBattlePassTab::Skin: return _skinBattlePassPanel.Get();
    case EBattlePassTab::Minion: return _minionBattlePassPanel.Get();
    // Ark has no panel here, so SwitchToTab on it leaves the window without a current panel.
    default: return nullptr;
  }
}

BattlePassPanelBase* AllBattlePassUI::CurrentPanel() const { return _currentPanel.Get(); }

void AllBattlePassUI::HideCurrentPanel() {
  if (BattlePassPanelBase* panel = _currentPanel.Get()) {
    panel->CleanupPanel();
    panel->HidePanel();
  }
  // Cleared so that a later call does not clean up the same panel twice.
  _currentPanel = nullptr;
}

void AllBattlePassUI::OnTabClicked(EBattlePassTab tab) {
  AudioUtils::PlayButtonClick(1.0f);
  SwitchToTab(tab);
}

void AllBattlePassUI::SwitchToTab(EBattlePassTab tab) {
  // The old panel is taken down first even when its own tab is clicked again, so a repeated click
  // shows the panel anew.
  HideCurrentPanel();
  _currentTab = tab;
  if (BattlePassPanelBase* panel = PanelOf(tab)) {
    _currentPanel = panel;
    panel->ShowPanel();
  }
  UpdateTabButtonStates(tab);
  UpdateAllBattlePassRedDots();
}

void AllBattlePassUI::UpdateAllBattlePassRedDots() {
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->CheckBattlePassIndividualRewards();
}

void AllBattlePassUI::UpdateTabVisibility() {
  const ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  // Without the unlock manager the buttons keep the state they had. Only the button follows the
  // unlock; a tab passed to Opened is shown without this check.
  if (unlocks == nullptr) return;
  for (int32_t i = 0; i < TAB_COUNT; ++i) {
    const std::optional<EContentType> content = PassTabContent(static_cast<EBattlePassTab>(i));
    engine::Button* button = _tabButtons[i].Get();
    if (content && button != nullptr) button->gameObject()->SetActive(unlocks->IsContentUnlocked(*content));
  }
}

void AllBattlePassUI::UpdateTabButtonStates(EBattlePassTab active) {
  for (int32_t i = 0; i < TAB_COUNT; ++i) SetTabButtonVisual(_tabButtons[i].Get(), static_cast<EBattlePassTab>(i) == active);
}

void AllBattlePassUI::SetTabButtonVisual(engine::Button* button, bool active) {
  if (button == nullptr) return;
  engine::Graphic* target = button->targetGraphic();
  if (target != nullptr) target->SetColor(active ? _activeButtonColor : _inactiveButtonColor);
  std::vector<engine::Graphic*> graphics;
  CollectTabGraphics(button->transform(), graphics);
  for (engine::Graphic* graphic : graphics) {
    // The target graphic already has the button colour; when it sits on a child it would be found
    // again here and get the inner image colour. Graphics marked with IIgnoreTabColorChange keep
    // theirs, as do those that are neither Text nor Image.
    if (graphic == target || dynamic_cast<IIgnoreTabColorChange*>(graphic) != nullptr) continue;
    if (dynamic_cast<engine::Text*>(graphic) != nullptr) {
      graphic->SetColor(active ? _activeTextColor : _inactiveTextColor);
    } else if (dynamic_cast<engine::Image*>(graphic) != nullptr) {
      graphic->SetColor(active ? _activeInnerImageColor : _inactiveInnerImageColor);
    }
  }
}

void AllBattlePassUI::SetupTopBox() {
  TopCurrencyBoxComponent* box = _topCurrencyBox.Get();
  if (box == nullptr) return;
  box->Initialize({ECurrencyType::Gold, ECurrencyType::Gem, ECurrencyType::Stamina}, FindManagerQuietly<CurrencyManager>(),
                  false);
  box->Refresh();
}

void AllBattlePassUI::SetupTabRedDots() {
  for (int32_t i = 0; i < TAB_COUNT; ++i) {
    engine::Button* button = _tabButtons[i].Get();
    if (button == nullptr || PASS_TAB_NODES[i][0] == '\0') continue;
    _tabRedDots[i] = RedDotComponent::BindFirstOrNew(button->gameObject(), PASS_TAB_NODES[i]);
  }
}

void AllBattlePassUI::CleanupTabRedDots() {
  for (auto& badge : _tabRedDots) {
    // A tab without a button never got a badge, so the reference can be empty here.
    if (RedDotComponent* redDot = badge.Get()) redDot->UnregisterFromManager();
  }
}

}  // namespace game
