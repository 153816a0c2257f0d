#pragma once
// The lobby's bottom tab bar: a HUD-layer screen, kept (not destroyed) when hidden, so its
// selection survives the lobby being hidden and shown. Each tab opens one panel, closes the other
// popups and sub-panels and shows its selection with a short icon and label animation. Tabs wait
// behind their content unlocks (lock badge, grey icon, a toast naming the requirement; locked tabs
// stay tappable); the guild tab is absent until the guild unlocks; ComingSoon is never
// selectable. A panel that reports itself through OnPopupOpened selects its tab, and its closing
// returns the selection to the Lobby tab. Taps do nothing while the level-up popup is open or a
// scene loads. The UnitUpgrade tab opens UnitUpgradeUI, the HeroUpgrade tab the character screen, the
// Headquarter tab the headquarter hub, the Shop tab ShopMainUI, the Guild tab enters the guild
// through GuildEntryRouter; the Lobby tab opens the lobby main screen and announces
// LobbyTabOpenedMessage. It keeps the tutorial state that a TutorialUIActivationEvent naming
// "BottomTabHUD" reports. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"
#include "game/progress/tutorial/ETutorialStep.h"
#include "game/progress/tutorial/ETutorialTarget.h"
#include "game/ui/lobby/EBottomTabType.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class RectTransform;
}

namespace game {

class ContentUnlockManager;
class RedDotComponent;
struct PlayerLevelChangedData;
struct TutorialUIActivationEvent;

// One tab of the bar, filled in the layout.
struct BottomTabButton {
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Text> labelText;
  std::shared_ptr<const engine::Sprite> normalBackgroundSprite;
  std::shared_ptr<const engine::Sprite> selectedBackgroundSprite;
  engine::Ref<engine::Image> lockIcon;
  engine::Ref<RedDotComponent> redDot;
  float iconYOffset = 10.0f;
  float iconScaleMultiplier = 1.1f;
  float animationDuration = 0.3f;
  engine::Ease animationEase = engine::Ease::OutBack;
  float labelFadeInDelay = 0.1f;
  float labelFadeDuration = 0.2f;
  bool useIconOvershoot = true;
  engine::Ease iconOvershootEase = engine::Ease::OutQuart;
  float labelYOffset = 5.0f;
  float labelScaleMultiplier = 1.05f;
  engine::Ease labelAnimationEase = engine::Ease::OutBack;
  EBottomTabType tabType = EBottomTabType::Shop;
  bool isInteractable = true;
  // Rest placements, recorded when the bar starts.
  engine::Vector2 iconRestPosition{};
  engine::Vector2 iconRestScale{1.0f, 1.0f};
  engine::Vector2 labelRestPosition{};
  engine::Vector2 labelRestScale{1.0f, 1.0f};
};

class BottomTabHUD : public UIBase {
 public:
  static constexpr float LOCKED_TOAST_SECONDS = 0.1f;

  std::vector<BottomTabButton> _bottomTabs = std::vector<BottomTabButton>(6);
  engine::Event<EBottomTabType> OnTabChanged;

  // ---- selection ----
  void SetBottomTab(EBottomTabType tabType);
  // Forgets the recorded panel, closes every popup and sub-panel but the lobby's, marks Lobby
  // selected without animation; opens nothing, raises nothing.
  virtual void ResetToLobbyTab();
  void OnPopupOpened(UIBase* panel, EBottomTabType tabType);
  void OnPopupClosed(UIBase* panel);
  bool ShouldReturnToLobby(UIBase* closedPanel) const;
  EBottomTabType GetCurrentTab() const { return _currentSelectedTab; }
  bool IsTabUnlocked(EBottomTabType tabType) const;
  void OnTabClicked(EBottomTabType tabType);
  void SetSelectedTab(EBottomTabType tabType, bool animate);
  bool ClickTabForTutorial(EBottomTabType tabType);
  static ETutorialTarget ConvertTabTypeToTutorialTarget(EBottomTabType tabType);
  engine::RectTransform* GetLobbyTabButtonTransform() const { return TabButtonTransform(EBottomTabType::Lobby); }
  engine::RectTransform* GetHeroUpgradeTabButtonTransform() const {
    return TabButtonTransform(EBottomTabType::HeroUpgrade);
  }
  engine::RectTransform* GetUnitUpgradeTabButtonTransform() const {
    return TabButtonTransform(EBottomTabType::UnitUpgrade);
  }
  // Opens the tab's panel (the selection is left alone).
  void OpenTabPanel(EBottomTabType tabType);
  void OpenShopTab() { OpenTabPanel(EBottomTabType::Shop); }
  void OpenHeroUpgradeTab() { OpenTabPanel(EBottomTabType::HeroUpgrade); }
  void OpenLobbyTab() { OpenTabPanel(EBottomTabType::Lobby); }
  void OpenUnitUpgradeTab() { OpenTabPanel(EBottomTabType::UnitUpgrade); }
  void OpenHeadquarterTab() { OpenTabPanel(EBottomTabType::Headquarter); }
  void OpenGuildTab() { OpenTabPanel(EBottomTabType::Guild); }
  // Opening the Lobby tab asks for a store review when the review service is armed.
  engine::Task<> CheckInduceReviewPopup();

  // The level-up popup is open: the tab buttons take no taps until it closes.
  virtual void OnLevelUpPopupOpened();
  virtual void OnLevelUpPopupClosed();
  bool IsLevelUpPopupOpen() const { return _isLevelUpPopupOpen; }

  // The tab a panel belongs to (Lobby unless a panel class registered its tab).
  static EBottomTabType GetPopupTabType(const UIBase* panel);
  // The tab a panel class registered, none for a screen of no tab.
  static std::optional<EBottomTabType> RegisteredTabOf(const UIBase* panel);
  // A panel class that belongs to a tab registers the test of its class here.
  static void RegisterPanelTab(EBottomTabType tabType, std::function<bool(const UIBase*)> isPanel);
  static void ClearPanelTabs();
  // The toast key of a locked tab.
  static const char* LockedToastKey(EBottomTabType tabType);
  static const char* RedDotNode(EBottomTabType tabType);

  UIBase* CurrentOpenPopup() const { return _currentOpenPopup.Get(); }
  // The tutorial state of the last TutorialUIActivationEvent that named this bar.
  bool IsTutorialActive() const { return _isTutorialActive; }
  ETutorialStep CurrentTutorialStep() const { return _currentTutorialStep; }
  bool IsAnimating(EBottomTabType tabType) const { return _tabAnimationSequences.contains(tabType); }

 protected:
  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetupTabs();
  engine::Task<> ApplyDefaultTabAsync();
  void SetupLockIcon(BottomTabButton& tab);
  void SetupRedDot(BottomTabButton& tab);
  void RefreshLockState(BottomTabButton& tab);
  void ApplySelectedLook(BottomTabButton& tab, bool animate);
  void ApplyDeselectedLook(BottomTabButton& tab, bool animate);
  void PlaySelectAnimation(BottomTabButton& tab);
  void PlayDeselectAnimation(BottomTabButton& tab);
  void SetStaticState(BottomTabButton& tab, bool selected);
  void KillAnimation(EBottomTabType tabType);
  // Keeps the tab's running animation until it completes.
  void StoreAnimation(EBottomTabType type, const engine::SequencePtr& sequence);
  void CloseAllPopups(std::optional<UIType> spared);
  void HandlePlayerLevelChanged(const PlayerLevelChangedData& data);
  void HandleTutorialUIActivation(const TutorialUIActivationEvent& event);
  void ApplyLooksWithoutAnimation();
  engine::RectTransform* TabButtonTransform(EBottomTabType tabType) const;

  EBottomTabType _currentSelectedTab = EBottomTabType::Lobby;
  std::map<EBottomTabType, engine::SequencePtr> _tabAnimationSequences;
  engine::Ref<UIBase> _currentOpenPopup;
  ContentUnlockManager* _contentUnlockManager = nullptr;
  bool _isLevelUpPopupOpen = false;
  bool _isTutorialActive = false;
  ETutorialStep _currentTutorialStep{};
  pellum::IMessageBrokerService* _broker = nullptr;
};

}  // namespace game
