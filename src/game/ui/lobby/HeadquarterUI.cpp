/*
 * Wires a hub panel of door buttons to the screens behind them. Handlers and the currency bar are
 * set up once at creation, while lock marks and badges are brought up to date at each opening,
 * because unlocks can change between visits. The two gated doors share TryOpenGatedDoor, which
 * asks the unlock manager again at the tap, so a lock mark is only a display and never decides
 * whether a door opens. Opened and Closed report to the bottom tab bar as a pair, each passing
 * this panel.
 */
#include "game/ui/lobby/HeadquarterUI.h"

#include "engine/object/GameObject.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/vordan/ui/VordanUpgradeUI.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"

namespace game {

namespace {

// The badge of a door: the one set in the template, else the first on the door or its children,
// else a new one on the door; bound to its node.
void BindDoorBadge(engine::Ref<RedDotComponent>& badge, const engine::Ref<engine::Button>& door, const char* node) {
  // A badge found or created here is stored back through the reference, so later openings skip the
  // search while that badge exists.
  if (!badge)
    if (engine::Button* button = door.Get()) badge = RedDotComponent::BindFirstOrNew(button->gameObject(), node);
  // A badge set in the template skips the search above, so its node is set here. With neither
  // badge nor door, nothing is bound.
  if (RedDotComponent* dot = badge.Get()) dot->SetNodeID(node);
}

}  // namespace

void HeadquarterUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::SubUI;
  // Kept as a Ref and checked at each use, so a tap after the manager is gone does nothing.
  _uiManager = FindManagerQuietly<UIManager>();
  InitializeButtons();
  SetupTopBox();
}

void HeadquarterUI::InitializeButtons() {
  if (engine::Button* close = _closeButton.Get()) {
    close->onClick.RemoveAll(this);
    close->onClick.Add(this, [this] { OnCloseButtonClicked(); });
  }
  if (engine::Button* background = _backgroundButton.Get())
    background->onClick.Add(this, [this] { OnBackgroundClicked(); });
  if (engine::Button* door = _enemyBookButton.Get()) door->onClick.Add(this, [this] { OnEnemyBookButtonClicked(); });
  if (engine::Button* door = _vordanUpgradeButton.Get()) door->onClick.Add(this, [this] { OnVordanUpgradeButtonClicked(); });
  if (engine::Button* door = _minionButton.Get()) door->onClick.Add(this, [this] { OnMinionButtonClicked(); });
  for (const engine::Ref<engine::Button>& ref : _testButtons)
    if (engine::Button* button = ref.Get()) button->onClick.Add(this, [this] { OnTestButtonClicked(); });
}

void HeadquarterUI::SetupTopBox() {
  if (TopCurrencyBoxComponent* bar = _topCurrencyBox.Get()) {
    bar->Initialize({ECurrencyType::Gold, ECurrencyType::Gem, ECurrencyType::Stamina}, FindManagerQuietly<CurrencyManager>(),
                    false);
    bar->Refresh();
  }
}

void HeadquarterUI::OnDestroy() {
  // The handlers capture this as a raw pointer, so they must be off the buttons before the panel
  // goes away.
  for (engine::Button* button :
       {_closeButton.Get(), _backgroundButton.Get(), _enemyBookButton.Get(), _vordanUpgradeButton.Get(), _minionButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
  for (const engine::Ref<engine::Button>& ref : _testButtons)
    if (engine::Button* button = ref.Get()) button->onClick.RemoveAll(this);
}

void HeadquarterUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (RedDotComponent* badge = _enemyBookRedDot.Get()) badge->SetNodeID(ENEMY_BOOK_RED_DOT_NODE);
  UpdateLockState();
  BindDoorBadge(_vordanUpgradeRedDot, _vordanUpgradeButton, VORDAN_UPGRADE_RED_DOT_NODE);
  BindDoorBadge(_minionRedDot, _minionButton, MINION_RED_DOT_NODE);
  // The cast gives null when no bar is open, and the hub then opens without reporting.
  if (UIManager* ui = _uiManager.Get())
    if (auto* tabs = dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>())) tabs->OnPopupOpened(this, EBottomTabType::Headquarter);
}

void HeadquarterUI::Closed(const UIParams& param) {
  if (UIManager* ui = FindManagerQuietly<UIManager>())
    if (auto* tabs = dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>())) tabs->OnPopupClosed(this);
  UIBase::Closed(param);
}

void HeadquarterUI::UpdateLockState() {
  auto* unlocks = FindManagerQuietly<ContentUnlockManager>();
  // Without the unlock manager the lock marks keep the state they already had.
  if (unlocks == nullptr) return;
  if (engine::GameObject* lock = _vordanUpgradeLockIcon.Get())
    lock->SetActive(!unlocks->IsContentUnlocked(EContentType::Feature_VordanUpgrade));
  if (engine::GameObject* lock = _minionLockIcon.Get())
    lock->SetActive(!unlocks->IsContentUnlocked(EContentType::Feature_Minion));
}

bool HeadquarterUI::TryOpenGatedDoor(EContentType content, const std::function<void(UIManager&)>& open) {
  auto* unlocks = FindManagerQuietly<ContentUnlockManager>();
  if (unlocks == nullptr) return false;
  if (unlocks->IsContentUnlocked(content)) {
    // The opener gets a reference, so it runs only when the UI manager exists. The result is true
    // either way, as it tells that the gate was checked, not that a screen appeared.
    if (UIManager* ui = _uiManager.Get()) open(*ui);
    return true;
  }
  ToastManager::ShowToast(
      LocalizationManager::GetLocalizedTextFormat("unlock_level_format", unlocks->GetRequiredLevelForContent(content)),
      TOAST_SECONDS);
  AudioUtils::PlayButtonClick();
  return true;
}

void HeadquarterUI::OnMinionButtonClicked() {
  AudioUtils::PlayButtonClick();
  // Shown by name through the registry, so this code needs no include of the minion screen, unlike
  // the Vordan upgrade, which is shown by type.
  TryOpenGatedDoor(EContentType::Feature_Minion, [](UIManager& ui) { ScreenTypeRegistry::Show(ui, MINION_SCREEN); });
}

void HeadquarterUI::OnVordanUpgradeButtonClicked() {
  TryOpenGatedDoor(EContentType::Feature_VordanUpgrade, [](UIManager& ui) { ui.Show<VordanUpgradeUI>(); });
}

void HeadquarterUI::OnEnemyBookButtonClicked() {
  if (UIManager* ui = _uiManager.Get()) ScreenTypeRegistry::Show(*ui, ENEMY_BOOK_SCREEN);
}

void HeadquarterUI::OnTestButtonClicked() {
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText("clear_list_not_available"), TOAST_SECONDS);
}

void HeadquarterUI::OnCloseButtonClicked() {
  ClosePopup();
  AudioUtils::PlayButtonClick();
}

void HeadquarterUI::OnBackgroundClicked() { OnCloseButtonClicked(); }

void HeadquarterUI::ClosePopup() {
  // This only asks for the hide. The tab bar is told in Closed, so a hide that starts elsewhere is
  // reported too.
  if (UIManager* ui = _uiManager.Get()) ui->Hide(this);
}

}  // namespace game
