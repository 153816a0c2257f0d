#pragma once
// One row per event kind: what the lobby's event checker does with a running season of it and
// when it stops, where it stands in the lobby button's order, its event-window panel (class,
// template, priority) and tab badge, its exchange-shop context, and which chances its probability
// popup lists. A kind's manager binds itself into its row when it initialises (Bind) and unbinds
// at clean-up; an unbound row behaves as a kind without a manager: nothing is prepared, the shop
// context reads no record.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/events/kit/EEventType.h"
#include "game/save/SaveRecords.h"

namespace game {

struct EventScheduleSO;

// Which event's chances the reward-probability popup lists.
enum class EventRewardProbabilitySource {
  Zergling = 0,
  CurtainCallRoulette = 1,
  LuckyRollRoulette = 2,
  LuckyMinionRoulette = 3,
  LuckyCapsuleRoulette = 4,
  GaranbeeRoulette = 5,
  BurgerPyramidRoulette = 6,
};

// The exchange-shop fields of an event record, as its manager hands them out. Every pointer may
// be null where the record has no such field.
struct EventShopRecordView {
  std::vector<ShopPurchaseEntry>* daily = nullptr;
  std::vector<ShopPurchaseEntry>* season = nullptr;
  bool* tabNew = nullptr;
  int64_t* lastDailyResetDate = nullptr;
  int32_t* seasonNumber = nullptr;
  // False while the record is not loaded (or a stand-in for a failed load): no purchase counts.
  bool loaded = false;
};

// What a kind's manager offers the shared event code.
struct EventKindBinding {
  // The season preparation, every checker tick while the season runs and is unlocked, told
  // whether the season replaced the one last prepared; answers true when the event window must
  // close (the manager found a new season of its own).
  std::function<bool(const EventScheduleSO& season, bool seasonChanged)> prepareForSeason;
  // The season ended (or is no longer unlocked) for a kind that was prepared.
  std::function<void()> suspendForSeasonEnd;
  // The kind the manager serves while active (one lucky-roll manager serves both lucky rolls).
  std::function<std::optional<EEventType>()> activeKind;
  std::function<EventShopRecordView()> shopRecord;
  std::function<int32_t()> currentSeasonNumber;
  std::function<void()> requestSave;
  // Closes the event's own screen (the kinds reached outside the event window).
  std::function<void()> hideOwnScreen;
};

enum class EventPrepareRule {
  None,           // nothing is prepared or stored
  SeasonSteps,    // with the manager bound: the season-change steps, then the preparation
  SeasonStepsAlways,  // as SeasonSteps, the season-change steps also without the manager
  OwnSeason,      // the manager checks its own season; the checker takes no season-change step
  ClosesOwnUI,    // with the manager bound, the season change closes the event's own screen and toasts;
                  // the button is untouched
};

enum class EventCleanupRule {
  ClearFlag,        // the prepared flag is cleared
  KeepFlag,         // the flag stays, so a later season counts as a season change
  SuspendAndClear,  // the manager suspends the season, then the flag is cleared
  ClearAndUnclaimedCheck,  // as ClearFlag, and the previous-season reward check starts
  ClearCloseOwnUI,  // as ClearFlag, and the event's own screen closes with the toast
};

struct EventKindRow {
  EEventType kind;
  EventPrepareRule prepare;
  EventCleanupRule cleanup;
  int32_t buttonOrder;  // lower first; -1: never drives the lobby button
  const char* panelClass;  // "" for kinds without a panel
  int32_t panelPriority;
  const char* tabNode;  // "" for kinds without a tab badge
  const char* shopContextClass;  // "" for kinds without an exchange shop
  std::optional<EventRewardProbabilitySource> probabilitySource;
};

class EventKindTable {
 public:
  static const std::vector<EventKindRow>& Rows();
  static const EventKindRow* Find(EEventType kind);
  // The kinds that drive the lobby button, in its order.
  static std::vector<EEventType> ButtonOrder();
  // "" for kinds without one.
  static std::string GetEventTabNodeId(EEventType kind);
  // The template path of a panel class ("UI/Event/<class>").
  static std::string PanelTemplatePath(const std::string& panelClass);

  static void Bind(EEventType kind, EventKindBinding binding);
  static void Unbind(EEventType kind);
  // The manager's binding, or none when unbound.
  static const EventKindBinding* Binding(EEventType kind);
  static void UnbindAll();
};

}  // namespace game
