#pragma once
// The event window (a popup screen): one panel per event that runs for the player, with a tab
// each. Each opening asks the calendar for the open rows, keeps those the player has unlocked, finds
// or creates the panel of each kind (at most one of the two lucky rolls; none for the skin pass,
// the Ark, punch king and infinity craft), initialises the panels one after another, binds the
// tabs, and shows the tab asked for (a boxed EEventType as the first argument) or else the panel
// of highest priority. While the curtain-call panel's mini game is out of its waiting mode the
// navigation-block overlay covers the window's navigation.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/ui/Selectable.h"
#include "game/events/hub/EventPanelBase.h"
#include "game/events/hub/EventTabButton.h"
#include "game/ui/core/UIBase.h"

namespace game {

class EventScheduleManager;
class PlayerDataManager;

class EventMainUI : public UIBase, public IEventRelatedUI {
 public:
  static constexpr const char* ROOT_NAME = "EventMainUI";
  static constexpr const char* TAB_PREFIX = "EventTab_";
  // The size of every badge the window shows: its tabs' and its event panels' buttons'.
  static constexpr engine::Vector2 BADGE_SIZE{32.0f, 32.0f};
  // Where the window's panels stand: the panel root's size and its middle, from the screen's middle.
  static constexpr engine::Vector2 PANEL_SIZE{1000.0f, 1500.0f};
  static constexpr engine::Vector2 PANEL_CENTRE{0.0f, -100.0f};
  // The head of the window's frame over the panel, where the close button stands: its height over
  // the panel's top edge (the frame's rim included), and the banner each panel lays across it.
  static constexpr float HEAD_HEIGHT = 126.0f;
  static constexpr engine::Vector2 HEADER_ART_SIZE{968.0f, 106.0f};
  // The banner a kind's panel wears in the head: "Sprites/UI/Event/Header/<kind's name>".
  static std::string HeaderArtPath(EEventType kind);
  // The emblem a kind's tab wears: "Sprites/UI/Event/Tab/<kind's name>".
  static std::string TabIconPath(EEventType kind);
  // The localisation key of the name a kind's tab reads (its event's title), "" for other kinds.
  static const char* TabTitleKey(EEventType kind);

  engine::Ref<engine::Transform> _panelRoot;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::GameObject> _navigationBlockOverlay;
  std::vector<EventTabButton> _tabButtons;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  engine::Task<> SelectPanelAsync(EEventType kind);

  const std::vector<engine::Ref<EventPanelBase>>& ActivePanels() const { return _activePanels; }
  EventPanelBase* CurrentPanel() const { return _currentPanel.Get(); }
  engine::Task<> InitializationTask() const { return _initialization; }
  static std::string GetEventTabNodeId(EEventType kind);

 protected:
  void OnCreate() override;

 private:
  void CacheManagers();
  void BindButtons();
  engine::Task<> InitializePanelsAsync();
  bool IsScheduleUnlocked(const EventScheduleSO* schedule) const;
  EventPanelBase* EnsurePanel(const std::string& panelClass);
  void BindTabButtons();
  void SetupTabRedDots();
  void CheckCurtainCallUnclaimedRewardsAsync();
  engine::Task<> SelectDefaultPanelAsync();
  void UpdateTabVisuals(EEventType kind);
  void AttachCurtainCallOverlay(EventPanelBase* panel);
  void DetachCurtainCallOverlay();
  void HandleCurtainCallModeChanged(CurtainCallGameMode mode);
  void SetNavigationBlockActive(bool active);
  void OnCloseButtonClicked();

  std::vector<engine::Ref<EventPanelBase>> _activePanels;
  engine::Ref<EventPanelBase> _currentPanel;
  engine::Ref<EventPanelBase> _curtainCallPanel;
  engine::EventHandle _curtainCallSubscription = 0;
  std::optional<EEventType> _requestedEventType;
  EventScheduleManager* _eventScheduleManager = nullptr;
  PlayerDataManager* _playerDataManager = nullptr;
  engine::Task<> _initialization;
};

}  // namespace game
