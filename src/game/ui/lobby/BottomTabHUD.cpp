/*
 * Runs the lobby's bottom bar: it tracks the selected tab, draws tabs as selected, deselected or
 * locked, and opens the panel behind a tapped one. A tap goes through OnTabClicked to
 * SetSelectedTab with animation, which redraws the tabs, calls OpenTabPanel and raises
 * OnTabChanged; selections made by other code are not animated and open no panel. Start records
 * rest poses before any look is applied, and static looks and tweens are computed from them. A tab
 * has at most one stored sequence, killed before its look changes. Lock states come from
 * ContentUnlockManager and are read again on a level change.
 */
#include "game/ui/lobby/BottomTabHUD.h"

#include "game/services/notifications/StoreReviewManager.h"

#include <exception>
#include <utility>

#include "engine/object/GameObject.h"
#include "game/meta/equipment/ui/EquipmentPopup.h"
#include "game/meta/upgrades/ui/UnitUpgradeUI.h"
#include "game/meta/shops/ui/ShopMainUI.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/core/util/RLog.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/scenes/SceneManager.h"
#include "game/social/guild/ui/GuildEntryRouter.h"
#include "game/services/audio/AudioUtils.h"
#include "game/services/notifications/StoreReviewManager.h"
#include "game/ui/lobby/HeadquarterUI.h"
#include "game/ui/lobby/LobbyMainUI.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

constexpr engine::Color TAB_WHITE = engine::Color::White();
constexpr engine::Color TAB_GREY{0.5f, 0.5f, 0.5f, 1.0f};

// A function-local static is built on first use, so a registration made during static
// initialisation finds it ready. The list is shared by every bar and outlives them until
// ClearPanelTabs.
std::vector<std::pair<EBottomTabType, std::function<bool(const UIBase*)>>>& PanelTabs() {
  static std::vector<std::pair<EBottomTabType, std::function<bool(const UIBase*)>>> tabs;
  return tabs;
}

// Accepts null so callers can pass the result of Get() straight in and test once.
engine::RectTransform* RectOf(engine::Component* component) {
  return component != nullptr ? component->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

// ---- fixed rules of the tabs ----

const char* BottomTabHUD::LockedToastKey(EBottomTabType tabType) {
  switch (tabType) {
    case EBottomTabType::Shop:
    case EBottomTabType::HeroUpgrade:
      return "toast_level5";
    case EBottomTabType::UnitUpgrade:
      return "bottomtab_lock_unit";
    case EBottomTabType::Headquarter:
      return "toast_level3";
    case EBottomTabType::Guild:
      return "guild_require_level_25";
    case EBottomTabType::ComingSoon:
      return "clear_list_not_available";
    default:
      return "";
  }
}

// Null means the tab carries no badge, and SetupRedDot then leaves it alone.
const char* BottomTabHUD::RedDotNode(EBottomTabType tabType) {
  switch (tabType) {
    case EBottomTabType::HeroUpgrade:
      return "Lobby.Character";
    case EBottomTabType::Headquarter:
      return "Lobby.Headquarter";
    case EBottomTabType::Guild:
      return "Lobby.Guild";
    default:
      return nullptr;
  }
}

// ClickTabForTutorial announces the three tabs mapped here and no others, so None is not published
// by it; a new target has to be added in both places.
ETutorialTarget BottomTabHUD::ConvertTabTypeToTutorialTarget(EBottomTabType tabType) {
  switch (tabType) {
    case EBottomTabType::HeroUpgrade:
      return ETutorialTarget::HeroUpgradeTabButton;
    case EBottomTabType::Lobby:
      return ETutorialTarget::LobbyTabButton;
    case EBottomTabType::UnitUpgrade:
      return ETutorialTarget::UnitUpgradeTabButton;
    default:
      return ETutorialTarget::None;
  }
}

// Entries are tried in the order they were registered and the first match wins. Registering a tab
// again adds a second test beside the first and does not replace it.
void BottomTabHUD::RegisterPanelTab(EBottomTabType tabType, std::function<bool(const UIBase*)> isPanel) {
  PanelTabs().emplace_back(tabType, std::move(isPanel));
}
void BottomTabHUD::ClearPanelTabs() { PanelTabs().clear(); }

// A null or unregistered panel counts as Lobby. OnPopupClosed and ShouldReturnToLobby act while
// another tab is selected, so such a panel does not send the bar back.
EBottomTabType BottomTabHUD::GetPopupTabType(const UIBase* panel) {
  return RegisteredTabOf(panel).value_or(EBottomTabType::Lobby);
}

// ---- life ----

void BottomTabHUD::OnCreate() {
  UIBase::OnCreate();
  // Set after the base call so that these values are the ones that stand. The bar is kept when
  // hidden, not destroyed.
  uiPosition = eUIPosition::HUD;
  uiOptions.isActiveOnLoad = true;
  uiOptions.isDestroyOnHide = false;
}

void BottomTabHUD::Start() {
  // Tabs come before the subscriptions: a level message redraws them from the unlock manager and
  // rest poses that SetupTabs records. Without a broker the bar still works but does not refresh
  // its locks on a level change.
  SetupTabs();
  _broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (_broker == nullptr) return;
  _broker->Subscribe<PlayerLevelChangedData>(this, &BottomTabHUD::HandlePlayerLevelChanged);
  _broker->Subscribe<TutorialUIActivationEvent>(this, &BottomTabHUD::HandleTutorialUIActivation);
}

void BottomTabHUD::OnDestroy() {
  // The stored pointer is used only if the installer still resolves to the same broker; after a
  // shutdown or a replacement it could point at a broker that is gone.
  if (_broker != nullptr && pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == _broker) {
    _broker->Unsubscribe<PlayerLevelChangedData>(this);
    _broker->Unsubscribe<TutorialUIActivationEvent>(this);
  }
  _broker = nullptr;
  for (BottomTabButton& tab : _bottomTabs) {
    if (engine::Image* icon = tab.iconImage.Get()) engine::Tweens::Kill(icon->transform());
    if (engine::Text* label = tab.labelText.Get()) {
      // Two kills are needed because the label's move and scale tweens run on its transform while
      // the fade runs on the text itself.
      engine::Tweens::Kill(label->transform());
      engine::Tweens::Kill(label);
    }
    // After the tweens are stopped, so that none of them writes over the restored rest pose.
    SetStaticState(tab, false);
    if (engine::Image* background = tab.backgroundImage.Get(); background != nullptr && tab.normalBackgroundSprite)
      background->SetSprite(tab.normalBackgroundSprite);
    if (engine::Button* button = tab.button.Get())
      if (auto* image = button->GetComponent<engine::Image>()) image->SetRaycastTarget(true);
    if (engine::Image* lock = tab.lockIcon.Get()) lock->gameObject()->SetActive(false);
  }
  for (auto& [type, sequence] : _tabAnimationSequences)
    if (sequence) sequence->Kill();
  _tabAnimationSequences.clear();
}

void BottomTabHUD::SetupTabs() {
  if (_bottomTabs.empty()) return;
  _contentUnlockManager = FindManagerQuietly<ContentUnlockManager>();
  // The bar carries on without the manager, but IsTabUnlocked then answers false for every tab, so
  // taps end in a toast and SetBottomTab does nothing.
  if (_contentUnlockManager == nullptr) RLog::LogError("[BottomTabHUD] ContentUnlockManager를 찾을 수 없습니다.");
  for (BottomTabButton& tab : _bottomTabs) {
    engine::Button* button = tab.button.Get();
    if (button == nullptr) continue;
    // Copied by value, so the click callback depends on the tab's type and not on a reference into
    // _bottomTabs.
    const EBottomTabType type = tab.tabType;
    button->onClick.Add(this, [this, type] { OnTabClicked(type); });
    if (engine::RectTransform* icon = RectOf(tab.iconImage.Get())) {
      // Must be read before any look is applied. Selected poses are rest plus an offset, so a
      // position taken from a raised icon would raise it further at each selection.
      tab.iconRestPosition = icon->anchoredPosition();
      tab.iconRestScale = icon->localScale();
    }
    if (engine::Image* background = tab.backgroundImage.Get(); background != nullptr && tab.normalBackgroundSprite)
      background->SetSprite(tab.normalBackgroundSprite);
    if (engine::Text* label = tab.labelText.Get()) {
      if (engine::RectTransform* rect = RectOf(label)) {
        tab.labelRestPosition = rect->anchoredPosition();
        tab.labelRestScale = rect->localScale();
      }
      // Labels show on the selected tab alone, so they all start transparent.
      label->SetAlpha(0.0f);
    }
    SetupLockIcon(tab);
    SetupRedDot(tab);
    // Last, because SetupLockIcon has just hidden the lock and this step decides whether it shows.
    RefreshLockState(tab);
  }
  // Not awaited; the selected and deselected looks are laid two frames later.
  ApplyDefaultTabAsync().Forget();
}

engine::Task<> BottomTabHUD::ApplyDefaultTabAsync() {
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  // The bar may have been destroyed during the two frames, and its tabs must not be touched then.
  if (IsDestroyed()) co_return;
  _currentSelectedTab = EBottomTabType::Lobby;
  ApplyLooksWithoutAnimation();
}

// Redraws every tab that has a button, whatever was selected before, and neither opens a panel nor
// raises OnTabChanged. Callers set _currentSelectedTab first.
void BottomTabHUD::ApplyLooksWithoutAnimation() {
  for (BottomTabButton& tab : _bottomTabs) {
    if (!tab.button) continue;
    if (tab.tabType == _currentSelectedTab) {
      ApplySelectedLook(tab, false);
    } else {
      ApplyDeselectedLook(tab, false);
    }
  }
}

// An empty predicate is skipped, since calling an empty std::function throws.
std::optional<EBottomTabType> BottomTabHUD::RegisteredTabOf(const UIBase* panel) {
  if (panel != nullptr)
    for (const auto& [tab, isPanel] : PanelTabs())
      if (isPanel && isPanel(panel)) return tab;
  return std::nullopt;
}

void BottomTabHUD::SetupLockIcon(BottomTabButton& tab) {
  engine::Image* lock = tab.lockIcon.Get();
  if (lock == nullptr || _contentUnlockManager == nullptr) return;
  if (_contentUnlockManager->LockSprite() != nullptr) {
    lock->SetSprite(_contentUnlockManager->LockSprite());
    // The lock must not take the tap meant for the button, which answers with the locked toast.
    lock->SetRaycastTarget(false);
  }
  lock->gameObject()->SetActive(false);
}

void BottomTabHUD::SetupRedDot(BottomTabButton& tab) {
  const char* node = RedDotNode(tab.tabType);
  engine::Button* button = tab.button.Get();
  if (node == nullptr || button == nullptr) return;
  // The badge is attached once; a later call just names the node again.
  if (!tab.redDot) {
    auto* badge = RedDotComponent::OwnOrFitted(*button->gameObject());
    tab.redDot.Reset(badge);
  }
  if (RedDotComponent* badge = tab.redDot.Get()) badge->SetNodeID(node);
}

void BottomTabHUD::RefreshLockState(BottomTabButton& tab) {
  engine::Button* button = tab.button.Get();
  if (button == nullptr) return;
  // The guild tab is hidden while locked, where the others stay visible with a lock and a grey
  // icon.
  if (tab.tabType == EBottomTabType::Guild) {
    const bool unlocked = IsTabUnlocked(EBottomTabType::Guild);
    button->gameObject()->SetActive(unlocked);
    if (!unlocked) return;
  }
  // Locked tabs stay interactable too, so that a tap can explain the lock. This also re-enables
  // the selected tab's button, so the callers apply the looks again after it.
  tab.isInteractable = true;
  button->SetInteractable(true);
  // Lobby keeps this value and is never drawn locked, ComingSoon is locked whatever the level, and
  // the rest ask the unlock manager.
  bool locked = false;
  if (tab.tabType == EBottomTabType::ComingSoon) {
    locked = true;
  } else if (tab.tabType != EBottomTabType::Lobby) {
    locked = !IsTabUnlocked(tab.tabType);
  }
  if (engine::Image* lock = tab.lockIcon.Get()) lock->gameObject()->SetActive(locked);
  if (engine::Image* icon = tab.iconImage.Get()) icon->SetColor(locked ? TAB_GREY : TAB_WHITE);
}

// ComingSoon is refused before the manager is asked, and a missing manager locks everything.
bool BottomTabHUD::IsTabUnlocked(EBottomTabType tabType) const {
  if (tabType == EBottomTabType::ComingSoon || _contentUnlockManager == nullptr) return false;
  return _contentUnlockManager->IsTabUnlocked(tabType);
}

// ---- taps and selection ----

void BottomTabHUD::OnTabClicked(EBottomTabType tabType) {
  // Requested before the checks, so ignored and locked taps sound as well.
  AudioUtils::RequestPlaySFXUnscaled("BottomTab", 1.0f, 1.0f);
  try {
    // Needed besides the raycasts that OnLevelUpPopupOpened turns off: the tutorial calls this
    // method directly, and a level change during the popup redraws the tabs, which turns the
    // raycasts of deselected ones on again.
    if (_isLevelUpPopupOpen) return;
    if (SceneManager* scenes = FindManagerQuietly<SceneManager>(); scenes != nullptr && scenes->IsLoading) return;
    if (tabType != EBottomTabType::ComingSoon && _contentUnlockManager != nullptr && IsTabUnlocked(tabType)) {
      SetSelectedTab(tabType, true);
      return;
    }
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText(LockedToastKey(tabType)), LOCKED_TOAST_SECONDS);
  } catch (...) {
    RLog::LogError("Failed to click tab: " + RLog::MessageOf(std::current_exception()));
  }
}

// For code that has already opened a screen and wants the bar to agree. A locked tab is refused
// without a toast.
void BottomTabHUD::SetBottomTab(EBottomTabType tabType) {
  if (tabType == EBottomTabType::ComingSoon || _contentUnlockManager == nullptr || !IsTabUnlocked(tabType)) return;
  SetSelectedTab(tabType, false);
}

// `animate` marks a player's tap: it plays the transition and also opens the panel. Selecting the
// current tab again does nothing, so it neither reopens the panel nor raises OnTabChanged.
void BottomTabHUD::SetSelectedTab(EBottomTabType tabType, bool animate) {
  if (_bottomTabs.empty() || tabType == _currentSelectedTab) return;
  // Stored before the panel opens, so a call back in for the same tab, for example through
  // OnPopupOpened, returns at the check above.
  _currentSelectedTab = tabType;
  for (BottomTabButton& tab : _bottomTabs) {
    if (!tab.button) continue;
    if (tab.tabType == tabType) {
      ApplySelectedLook(tab, animate);
    } else {
      engine::Image* background = tab.backgroundImage.Get();
      // The background sprite tells which tab is being left. That one plays the leaving animation;
      // the others are already at rest and are set there directly. A tab without a selected sprite
      // is also set directly.
      const bool showsSelected = background != nullptr && tab.selectedBackgroundSprite != nullptr &&
                                 background->sprite() == tab.selectedBackgroundSprite;
      ApplyDeselectedLook(tab, animate && showsSelected);
    }
  }
  if (animate) {
    // A panel that fails to open is logged here, so the tab stays selected and OnTabChanged is
    // still raised.
    try {
      OpenTabPanel(tabType);
    } catch (...) {
      RLog::LogError("Failed to set selected tab: " + RLog::MessageOf(std::current_exception()));
    }
  }
  OnTabChanged.Invoke(tabType);
}

// Sets the selection directly instead of through SetSelectedTab, so OnTabChanged is not raised and
// no panel opens; LobbyMainUI is merely spared from the closing.
void BottomTabHUD::ResetToLobbyTab() {
  _currentOpenPopup.Reset(nullptr);
  CloseAllPopups(typeid(LobbyMainUI));
  _currentSelectedTab = EBottomTabType::Lobby;
  ApplyLooksWithoutAnimation();
}

// One panel is remembered at a time, the latest. The selection is made without animation so that
// it does not open a panel again.
void BottomTabHUD::OnPopupOpened(UIBase* panel, EBottomTabType tabType) {
  _currentOpenPopup.Reset(panel);
  SetSelectedTab(tabType, false);
}

void BottomTabHUD::OnPopupClosed(UIBase* panel) {
  // A panel other than the remembered one may close without moving the selection.
  if (panel == nullptr || panel != _currentOpenPopup.Get()) return;
  _currentOpenPopup.Reset(nullptr);
  // With Shop selected, closing a remembered panel registered for Shop returns the bar to Lobby.
  // Had the player already moved on to UnitUpgrade, the tabs would differ and nothing would
  // change.
  if (_currentSelectedTab != EBottomTabType::Lobby && GetPopupTabType(panel) == _currentSelectedTab)
    SetSelectedTab(EBottomTabType::Lobby, false);
}

// The same test as in OnPopupClosed, for a caller that wants the answer without a change to the
// bar.
bool BottomTabHUD::ShouldReturnToLobby(UIBase* closedPanel) const {
  return _currentSelectedTab != EBottomTabType::Lobby && GetPopupTabType(closedPanel) == _currentSelectedTab;
}

// Takes the same path as a player's tap, so the level-up, loading and lock checks apply. True
// means that no exception came out, not that the tab was selected.
bool BottomTabHUD::ClickTabForTutorial(EBottomTabType tabType) {
  try {
    OnTabClicked(tabType);
    if (tabType == EBottomTabType::HeroUpgrade || tabType == EBottomTabType::Lobby ||
        tabType == EBottomTabType::UnitUpgrade) {
      if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
        TutorialNavigationCompleteEvent event(ConvertTabTypeToTutorialTarget(tabType),
                                              engine::Ref<engine::GameObject>(gameObject()), "탭 클릭 완료", true, "성공");
        broker->PublishSafe(event);
      }
    }
    return true;
  } catch (...) {
    RLog::LogError("Failed to click tab for tutorial: " + RLog::MessageOf(std::current_exception()));
    return false;
  }
}

// Null when the bar has no such tab or the tab has no button.
engine::RectTransform* BottomTabHUD::TabButtonTransform(EBottomTabType tabType) const {
  for (const BottomTabButton& tab : _bottomTabs)
    if (tab.tabType == tabType) return RectOf(tab.button.Get());
  return nullptr;
}

void BottomTabHUD::OpenTabPanel(EBottomTabType tabType) {
  // The guild area decides itself what it shows (its lobby, or the guild list) and closes what it
  // needs: the bar closes nothing for it.
  if (tabType == EBottomTabType::Guild) {
    GuildEntryRouter::EnterAsync().Forget();
    return;
  }
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (tabType == EBottomTabType::UnitUpgrade) {
    ui->Show<UnitUpgradeUI>();
    // Here and in the branches below, the panel just shown is named as spared; otherwise the
    // closing that follows could hide it again.
    CloseAllPopups(typeid(UnitUpgradeUI));
    return;
  }
  // The character screen; its hero-upgrade button leads on to the hero upgrade screen.
  if (tabType == EBottomTabType::HeroUpgrade) {
    ui->Show<EquipmentPopup>();
    CloseAllPopups(typeid(EquipmentPopup));
    return;
  }
  if (tabType == EBottomTabType::Headquarter) {
    ui->Show<HeadquarterUI>();
    CloseAllPopups(typeid(HeadquarterUI));
    return;
  }
  if (tabType == EBottomTabType::Shop) {
    ui->Show<ShopMainUI>();
    CloseAllPopups(typeid(ShopMainUI));
    return;
  }
  // ComingSoon and any other tab without a branch open nothing and close nothing.
  if (tabType != EBottomTabType::Lobby) return;
  ui->Show<LobbyMainUI>();
  CloseAllPopups(typeid(LobbyMainUI));
  // Published after the lobby is shown and the closing has begun; the review prompt is checked
  // last.
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->PublishSafe(LobbyTabOpenedMessage::Instance());
  CheckInduceReviewPopup().Forget();
}

engine::Task<> BottomTabHUD::CheckInduceReviewPopup() {
  // An armed store review prompt waits for the player's return to the lobby tab.
  StoreReviewManager* review = FindManagerQuietly<StoreReviewManager>();
  if (review != nullptr && review->ReadyToOpen()) co_await review->OpenReviewPopup();
}

// Without a type to spare, every popup and sub screen is asked to close.
void BottomTabHUD::CloseAllPopups(std::optional<UIType> spared) {
  try {
    UIManager* ui = FindManagerQuietly<UIManager>();
    if (ui == nullptr) return;
    // Forgotten before the hiding starts, so an OnPopupClosed for that panel no longer matches and
    // cannot throw the selection back to Lobby.
    _currentOpenPopup.Reset(nullptr);
    if (spared) {
      // The hides are started and not awaited, so this returns before they have to be finished.
      ui->HideAllPopups(*spared).Forget();
      ui->HideAllSubUI(*spared).Forget();
    } else {
      ui->HideAllPopups().Forget();
      ui->HideAllSubUI().Forget();
    }
  } catch (...) {
    RLog::LogError("Failed to close all popups: " + RLog::MessageOf(std::current_exception()));
  }
}

// Switches off raycasts and not interactability, so each button keeps its interactable state for
// when the popup closes. The flag stops calls that do not come from a touch.
void BottomTabHUD::OnLevelUpPopupOpened() {
  _isLevelUpPopupOpen = true;
  for (BottomTabButton& tab : _bottomTabs)
    if (engine::Button* button = tab.button.Get())
      if (auto* image = button->GetComponent<engine::Image>()) image->SetRaycastTarget(false);
}

// The selected tab's raycast comes back too, but its button stays non-interactable from
// ApplySelectedLook, and SetSelectedTab ignores the current tab anyway.
void BottomTabHUD::OnLevelUpPopupClosed() {
  _isLevelUpPopupOpen = false;
  for (BottomTabButton& tab : _bottomTabs)
    if (engine::Button* button = tab.button.Get())
      if (auto* image = button->GetComponent<engine::Image>()) image->SetRaycastTarget(true);
}

void BottomTabHUD::HandlePlayerLevelChanged(const PlayerLevelChangedData&) {
  for (BottomTabButton& tab : _bottomTabs) {
    if (!tab.button) continue;
    // Before the looks: it makes every visible button interactable, and ApplySelectedLook then
    // turns the selected one off again. The message's own data is not read, as the unlock manager
    // is asked instead.
    RefreshLockState(tab);
    if (tab.tabType == _currentSelectedTab) {
      ApplySelectedLook(tab, false);
    } else {
      ApplyDeselectedLook(tab, false);
    }
  }
}

void BottomTabHUD::HandleTutorialUIActivation(const TutorialUIActivationEvent& event) {
  // The message is shared by several screens by name, and the bar reacts to its own.
  if (event.UIName != "BottomTabHUD") return;
  _isTutorialActive = event.IsActive;
  _currentTutorialStep = event.CurrentStep;
}

// ---- looks and animations ----

void BottomTabHUD::ApplySelectedLook(BottomTabButton& tab, bool animate) {
  if (engine::Button* button = tab.button.Get()) {
    // The selected tab takes no taps; ApplyDeselectedLook gives them back from isInteractable.
    button->SetInteractable(false);
    if (auto* image = button->GetComponent<engine::Image>()) image->SetRaycastTarget(false);
  }
  if (engine::Image* background = tab.backgroundImage.Get(); background != nullptr && tab.selectedBackgroundSprite)
    background->SetSprite(tab.selectedBackgroundSprite);
  if (animate) {
    PlaySelectAnimation(tab);
  } else {
    // A sequence left running would overwrite the static pose on its next step.
    KillAnimation(tab.tabType);
    SetStaticState(tab, true);
  }
}

// The reverse of ApplySelectedLook. A tab without a normal sprite keeps the background it has.
void BottomTabHUD::ApplyDeselectedLook(BottomTabButton& tab, bool animate) {
  if (engine::Button* button = tab.button.Get()) {
    button->SetInteractable(tab.isInteractable);
    if (auto* image = button->GetComponent<engine::Image>()) image->SetRaycastTarget(true);
  }
  if (engine::Image* background = tab.backgroundImage.Get(); background != nullptr && tab.normalBackgroundSprite)
    background->SetSprite(tab.normalBackgroundSprite);
  if (animate) {
    PlayDeselectAnimation(tab);
  } else {
    KillAnimation(tab.tabType);
    SetStaticState(tab, false);
  }
}

void BottomTabHUD::SetStaticState(BottomTabButton& tab, bool selected) {
  if (engine::RectTransform* icon = RectOf(tab.iconImage.Get())) {
    icon->SetAnchoredPosition(selected ? tab.iconRestPosition + engine::Vector2{0.0f, tab.iconYOffset} : tab.iconRestPosition);
    icon->SetLocalScale(selected ? tab.iconRestScale * tab.iconScaleMultiplier : tab.iconRestScale);
  }
  if (engine::Text* label = tab.labelText.Get()) {
    if (engine::RectTransform* rect = RectOf(label)) {
      // Selecting leaves the label's position alone, so a label already raised by the select
      // animation stays where it is on a redraw.
      if (!selected) rect->SetAnchoredPosition(tab.labelRestPosition);
      rect->SetLocalScale(selected ? tab.labelRestScale * tab.labelScaleMultiplier : tab.labelRestScale);
    }
    // Set at once here, where the animated paths fade it.
    label->SetAlpha(selected ? 1.0f : 0.0f);
  }
}

void BottomTabHUD::KillAnimation(EBottomTabType tabType) {
  if (auto it = _tabAnimationSequences.find(tabType); it != _tabAnimationSequences.end()) {
    if (it->second) it->second->Kill();
    // Erasing by key does no harm if the entry has already been removed.
    _tabAnimationSequences.erase(tabType);
  }
}

void BottomTabHUD::StoreAnimation(EBottomTabType type, const engine::SequencePtr& sequence) {
  // The callback is held by the sequence itself; a shared pointer in it would form a cycle and
  // keep the sequence alive for good.
  std::weak_ptr<engine::Sequence> weak = sequence;
  sequence->OnComplete([this, type, weak] {
    auto it = _tabAnimationSequences.find(type);
    // The identity check keeps a finished sequence from removing a newer one stored for the same
    // tab. An expired pointer locks to null and matches no live entry.
    if (it != _tabAnimationSequences.end() && it->second == weak.lock()) _tabAnimationSequences.erase(it);
  });
  engine::Tweens::Link(*sequence, this);
  // Replaces the entry without killing it, so both callers run KillAnimation first.
  _tabAnimationSequences[type] = sequence;
}

void BottomTabHUD::PlaySelectAnimation(BottomTabButton& tab) {
  KillAnimation(tab.tabType);
  engine::SequencePtr sequence = engine::Tweens::Sequence();
  if (engine::RectTransform* icon = RectOf(tab.iconImage.Get())) {
    const engine::Vector2 raised = tab.iconRestPosition + engine::Vector2{0.0f, tab.iconYOffset};
    // A quick dip to 80% of the rest scale, so that the growth that follows starts from below
    // rest.
    sequence->Append(engine::Tweens::Scale(icon, tab.iconRestScale * 0.8f, 0.01f)->SetEase(engine::Ease::Linear));
    if (tab.useIconOvershoot) {
      sequence->Append(engine::Tweens::AnchorPos(icon, raised, 0.1f)->SetEase(tab.animationEase));
      // With overshoot the steps run one after another: dip to 0.01 s, rise to 0.11 s, swell to
      // 1.3 by 0.21 s and settle at 1.1 by 0.41 s. Both scales are absolute.
      sequence->Append(engine::Tweens::Scale(icon, 1.3f, 0.1f)->SetEase(tab.iconOvershootEase));
      sequence->Append(engine::Tweens::Scale(icon, 1.1f, 0.2f)->SetEase(engine::Ease::Linear));
    } else {
      sequence->Append(engine::Tweens::AnchorPos(icon, raised, 0.1f)->SetEase(tab.animationEase));
      // Joined, so the icon grows while it rises: both start at 0.01 s, and the rise takes 0.1 s
      // while the growth takes animationDuration.
      sequence->Join(engine::Tweens::Scale(icon, tab.iconRestScale * tab.iconScaleMultiplier, tab.animationDuration)
                         ->SetEase(tab.animationEase));
    }
  }
  if (engine::Text* label = tab.labelText.Get()) {
    if (engine::RectTransform* rect = RectOf(label)) {
      // Counted from the start of the sequence, not from the end of the icon's steps, so the label
      // can appear while the icon is still moving.
      const float at = tab.labelFadeInDelay;
      sequence->Insert(at, engine::Tweens::Fade(label, 1.0f, tab.labelFadeDuration)->SetEase(engine::Ease::OutQuad));
      sequence->Insert(at, engine::Tweens::AnchorPos(rect, tab.labelRestPosition + engine::Vector2{0.0f, tab.labelYOffset},
                                                     tab.labelFadeDuration)
                               ->SetEase(tab.labelAnimationEase));
      sequence->Insert(at, engine::Tweens::Scale(rect, tab.labelRestScale * tab.labelScaleMultiplier, tab.labelFadeDuration)
                               ->SetEase(tab.labelAnimationEase));
    }
  }
  StoreAnimation(tab.tabType, sequence);
}

// Ends in the pose SetStaticState gives a deselected tab, so a played and an instant change come
// to the same result.
void BottomTabHUD::PlayDeselectAnimation(BottomTabButton& tab) {
  KillAnimation(tab.tabType);
  engine::SequencePtr sequence = engine::Tweens::Sequence();
  if (engine::Text* label = tab.labelText.Get()) {
    if (engine::RectTransform* rect = RectOf(label)) {
      // Leaving is faster than arriving: the label takes half its fade time, then the icon 80% of
      // its duration. With a fade of 0.2 s and a duration of 0.25 s that makes 0.1 + 0.2 = 0.3 s.
      const float half = tab.labelFadeDuration * 0.5f;
      sequence->Append(engine::Tweens::Fade(label, 0.0f, half)->SetEase(engine::Ease::InQuad));
      sequence->Join(engine::Tweens::AnchorPos(rect, tab.labelRestPosition, half)->SetEase(engine::Ease::InQuart));
      sequence->Join(engine::Tweens::Scale(rect, tab.labelRestScale, half)->SetEase(engine::Ease::InQuart));
    }
  }
  if (engine::RectTransform* icon = RectOf(tab.iconImage.Get())) {
    const float duration = tab.animationDuration * 0.8f;
    // Appended after the label's steps, so the icon sinks once the label has faded; without a
    // label it starts at once.
    sequence->Append(engine::Tweens::AnchorPos(icon, tab.iconRestPosition, duration)->SetEase(engine::Ease::OutQuart));
    sequence->Join(engine::Tweens::Scale(icon, tab.iconRestScale, duration)->SetEase(engine::Ease::OutQuart));
  }
  StoreAnimation(tab.tabType, sequence);
}

}  // namespace game
