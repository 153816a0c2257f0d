/*
 * Runs the event window from opening to closing. Opened stores the requested kind, looks up the
 * managers and starts InitializePanelsAsync, which turns the unlocked schedule rows into panels,
 * binds the tabs and then selects one. Tab taps and the first selection both go through
 * SelectPanelAsync, which swaps the current panel and moves the overlay subscription with it. The
 * coroutines check after a wait whether the window or panel still exists. Closed undoes the
 * visible state but leaves the panel objects in place for the next opening.
 */
#include "game/events/hub/EventMainUI.h"

#include <algorithm>
#include <typeinfo>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/util/Enum.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/kit/EventKindTable.h"
#include "game/events/schedule/EventChecker.h"
#include "game/events/kit/EventUnlockRule.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"

namespace game {

namespace {
// Joins the folder with the enum's name. A value without a name falls back to its number, so 99
// would give a path ending in "/99".
std::string KindSpritePath(const char* folder, EEventType kind) {
  const auto name = engine::EnumName(kind);
  return std::string(folder) + (name ? std::string(*name) : std::to_string(static_cast<int32_t>(kind)));
}
}  // namespace

std::string EventMainUI::TabIconPath(EEventType kind) { return KindSpritePath("Sprites/UI/Event/Tab/", kind); }

std::string EventMainUI::HeaderArtPath(EEventType kind) { return KindSpritePath("Sprites/UI/Event/Header/", kind); }

// The keys do not follow the enum names (FindGoldenZergling reads "goldenzergling_title"), so a
// kind that needs a title needs its own case here.
const char* EventMainUI::TabTitleKey(EEventType kind) {
  switch (kind) {
    case EEventType::FindGoldenZergling: return "goldenzergling_title";
    case EEventType::WastelandRevival: return "wr_title";
    case EEventType::CurtainCall: return "CurtainCall_title";
    case EEventType::LuckyRoll: return "LuckyRoll_title";
    case EEventType::LuckyRoll2: return "LuckyRoll2_title";
    case EEventType::LuckyMinion: return "LuckyMinion_title";
    case EEventType::LuckyCapsule: return "LuckyCapsule_title";
    case EEventType::Garanbee: return "garanbee_title";
    case EEventType::BurgerPyramid: return "BurgerPyramid_title";
    default: return "";
  }
}

std::string EventMainUI::GetEventTabNodeId(EEventType kind) { return EventKindTable::GetEventTabNodeId(kind); }

void EventMainUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void EventMainUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Drops a request left from an earlier opening, so that opening without an argument falls back
  // to the default panel.
  _requestedEventType.reset();
  if (!param.empty()) {
    // The pointer form of any_cast yields null for an argument of another type instead of
    // throwing, so such an argument is ignored.
    if (const EEventType* kind = std::any_cast<EEventType>(&param.front())) _requestedEventType = *kind;
  }
  CacheManagers();
  BindButtons();
  // The task is kept so that InitializationTask can hand it out, and Forget lets it run on without
  // Opened waiting for it.
  _initialization = InitializePanelsAsync();
  _initialization.Forget();
}

void EventMainUI::CacheManagers() {
  _eventScheduleManager = FindManagerQuietly<EventScheduleManager>();
  _playerDataManager = FindManagerQuietly<PlayerDataManager>();
}

void EventMainUI::BindButtons() {
  if (!_closeButton) return;
  // Binding runs on each opening. Without the clearing, the second opening would leave two
  // handlers and one tap would close twice.
  _closeButton->onClick.Clear();
  _closeButton->onClick.Add(this, [this] { OnCloseButtonClicked(); });
}

// The lobby's own test: level reached and the unlocking stage cleared; nothing without player data.
bool EventMainUI::IsScheduleUnlocked(const EventScheduleSO* schedule) const {
  return EventUnlockRule::IsLobbyUnlocked(schedule, _playerDataManager);
}

// Without a running curtain-call season, a reward of its last season may still wait.
void EventMainUI::CheckCurtainCallUnclaimedRewardsAsync() { EventChecker::StartCurtainCallUnclaimedRewardCheck(); }

void EventMainUI::Closed(const UIParams& param) {
  UIBase::Closed(param);
  for (const auto& panel : _activePanels)
    if (panel) panel->Hide();
  DetachCurtainCallOverlay();
  SetNavigationBlockActive(false);
  // SelectPanelAsync returns early when the wanted panel is already current. If this were kept,
  // reopening on the same panel would leave it hidden.
  _currentPanel = nullptr;
}

// Rebuilds the list of active panels for this opening. Without a schedule manager there are no
// rows, which leaves the list empty and hides the tabs.
engine::Task<> EventMainUI::InitializePanelsAsync() {
  _activePanels.clear();
  const auto rows = _eventScheduleManager != nullptr ? _eventScheduleManager->GetActiveEventSchedules()
                                                     : std::vector<std::shared_ptr<EventScheduleSO>>{};
  bool sawCurtainCall = false;
  bool hasLuckyRoll = false;
  for (const auto& row : rows) {
    if (row == nullptr || !IsScheduleUnlocked(row.get())) continue;
    const EEventType kind = row->eventType;
    const bool isLuckyRoll = kind == EEventType::LuckyRoll || kind == EEventType::LuckyRoll2;
    // The flag is set only after a lucky roll's panel is ready, so a first lucky roll without a
    // panel does not shut out the second.
    if (isLuckyRoll && hasLuckyRoll) continue;
    const EventKindRow* kindRow = EventKindTable::Find(kind);
    // Noted before the panel checks: a running curtain call counts as seen even if no panel can be
    // made for it, and the check for leftover rewards is then skipped.
    if (kind == EEventType::CurtainCall) sawCurtainCall = true;
    if (kindRow == nullptr || kindRow->panelClass[0] == '\0') continue;
    EventPanelBase* panel = EnsurePanel(kindRow->panelClass);
    if (panel == nullptr) continue;
    // The reference lets the code notice, once the wait is over, that the panel was destroyed in
    // the meantime; the raw pointer could not tell.
    engine::Ref<EventPanelBase> kept(panel);
    co_await panel->InitializeAsync(row);
    if (IsDestroyed() || !kept) co_return;
    _activePanels.push_back(kept);
    if (isLuckyRoll) hasLuckyRoll = true;
  }
  // Tabs are bound before a panel is selected because UpdateTabVisuals marks only tabs whose
  // button is already active.
  BindTabButtons();
  const bool requestedShown =
      _requestedEventType && std::any_of(_activePanels.begin(), _activePanels.end(), [this](const auto& panel) {
        return panel && panel->EventType() == *_requestedEventType;
      });
  if (requestedShown) co_await SelectPanelAsync(*_requestedEventType);
  else co_await SelectDefaultPanelAsync();
  if (IsDestroyed()) co_return;
  _requestedEventType.reset();
  if (!sawCurtainCall) CheckCurtainCallUnclaimedRewardsAsync();
}

// Returns the window's panel of this class, creating it from its template on first need, or null
// when the template is absent or holds no such panel.
EventPanelBase* EventMainUI::EnsurePanel(const std::string& panelClass) {
  // The argument true includes inactive objects. Panels are hidden between openings, so without it
  // each opening would create another copy.
  for (EventPanelBase* panel : gameObject()->GetComponentsInChildren<EventPanelBase>(true)) {
    if (panel->PanelClassName() == panelClass) return panel;
  }
  auto found = engine::Templates::Find(EventKindTable::PanelTemplatePath(panelClass));
  engine::GameObject* created = nullptr;
  if (found != nullptr) created = engine::Object::Instantiate(*found, _panelRoot ? _panelRoot.Get() : transform());
  EventPanelBase* panel = nullptr;
  if (created != nullptr) {
    for (EventPanelBase* candidate : created->GetComponentsInChildren<EventPanelBase>(true)) {
      if (candidate->PanelClassName() == panelClass) {
        panel = candidate;
        break;
      }
    }
  }
  if (panel == nullptr) {
    // A copy without the wanted component is removed again, so it does not stay in the window.
    if (created != nullptr) engine::Object::Destroy(created);
    RLog::LogError("[EventMainUI] " + panelClass + " 프리팹이 없습니다.");
    return nullptr;
  }
  // A new panel stays hidden until SelectPanelAsync shows it.
  panel->Hide();
  return panel;
}

void EventMainUI::BindTabButtons() {
  for (EventTabButton& tab : _tabButtons) {
    engine::Button* button = tab.Button();
    if (button == nullptr) continue;
    // Copied into a local so that the click handler holds the value and not a reference to the
    // loop's tab.
    const EEventType kind = tab.EventType();
    const bool shown = std::any_of(_activePanels.begin(), _activePanels.end(),
                                   [kind](const auto& panel) { return panel && panel->EventType() == kind; });
    button->gameObject()->SetActive(shown);
    button->onClick.Clear();
    if (shown) button->onClick.Add(this, [this, kind] { SelectPanelAsync(kind).Forget(); });
    tab.ApplyState(false);
  }
  SetupTabRedDots();
}

void EventMainUI::SetupTabRedDots() {
  for (EventTabButton& tab : _tabButtons) {
    engine::Button* button = tab.Button();
    const std::string node = GetEventTabNodeId(tab.EventType());
    if (button == nullptr || node.empty()) continue;
    RedDotComponent* badge = RedDotComponent::OwnOrFitted(*button->gameObject());
    // A badge that already has this node is left as it is when the window opens again.
    if (badge->NodeID() != node) badge->SetNodeID(node);
  }
}

engine::Task<> EventMainUI::SelectDefaultPanelAsync() {
  // Sorts a copy, so _activePanels keeps the calendar's order. The sort is stable and descending:
  // with priorities 1, 5, 5 the second panel comes first.
  std::vector<engine::Ref<EventPanelBase>> ordered = _activePanels;
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
    return (a ? a->Priority() : 0) > (b ? b->Priority() : 0);
  });
  if (!ordered.empty() && ordered.front()) co_await SelectPanelAsync(ordered.front()->EventType());
}

// Switches to the panel of this kind. Nothing happens when the kind has no active panel or its
// panel is already current.
engine::Task<> EventMainUI::SelectPanelAsync(EEventType kind) {
  const auto it = std::find_if(_activePanels.begin(), _activePanels.end(),
                               [kind](const auto& panel) { return panel && panel->EventType() == kind; });
  if (it == _activePanels.end() || it->Get() == _currentPanel.Get()) co_return;
  engine::Ref<EventPanelBase> target = *it;
  // Ends the subscription before the old panel is hidden, so its mode changes no longer reach the
  // overlay.
  DetachCurtainCallOverlay();
  if (_currentPanel) _currentPanel->Hide();
  // Set before the wait, so a second tap on the same tab while the panel is still opening returns
  // at once.
  _currentPanel = target;
  co_await target->ShowAsync();
  if (IsDestroyed() || !target) co_return;
  UpdateTabVisuals(kind);
  // For other kinds null is passed, which switches the navigation block off.
  AttachCurtainCallOverlay(target->EventType() == EEventType::CurtainCall ? target.Get() : nullptr);
}

void EventMainUI::UpdateTabVisuals(EEventType kind) {
  for (EventTabButton& tab : _tabButtons) {
    engine::Button* button = tab.Button();
    if (button != nullptr && button->gameObject()->activeSelf()) tab.ApplyState(tab.EventType() == kind);
  }
}

void EventMainUI::AttachCurtainCallOverlay(EventPanelBase* panel) {
  if (panel == nullptr) {
    SetNavigationBlockActive(false);
    return;
  }
  DetachCurtainCallOverlay();
  _curtainCallPanel = panel;
  _curtainCallSubscription = panel->OnMiniGameModeChanged.Add([this](CurtainCallGameMode mode) { HandleCurtainCallModeChanged(mode); });
  // The event reports changes only, so the mode the panel is in right now is read once here.
  SetNavigationBlockActive(panel->CurrentMode() != CurtainCallGameMode::Waiting);
}

void EventMainUI::HandleCurtainCallModeChanged(CurtainCallGameMode mode) {
  SetNavigationBlockActive(mode != CurtainCallGameMode::Waiting);
}

// Zero stands for no subscription. Both fields are cleared, so a repeated call has nothing left to
// remove.
void EventMainUI::DetachCurtainCallOverlay() {
  if (_curtainCallPanel && _curtainCallSubscription != 0) _curtainCallPanel->OnMiniGameModeChanged.Remove(_curtainCallSubscription);
  _curtainCallSubscription = 0;
  _curtainCallPanel = nullptr;
}

void EventMainUI::SetNavigationBlockActive(bool active) {
  if (_navigationBlockOverlay) _navigationBlockOverlay->SetActive(active);
}

void EventMainUI::OnCloseButtonClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<EventMainUI>();
}

}  // namespace game
