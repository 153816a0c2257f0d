#pragma once
// Takes the player from a where-to-get-it or go-there button to the lobby screen that offers the
// thing. ExecuteAcquisitionRoute starts a navigation and returns at once; it acts only in the
// lobby scene and for a route of 0 or more. A plain-screen route closes what stands in the way
// (unless the screen opens over it), opens the screen's parent chain from the outermost parent
// in, hands the destination its opening argument and selects the bottom tab that owns the chain.
// Stage lists, the clear-reward list, the horde, the Ark and the guild have procedures of their
// own. Locked content ends in the toast "ui_locked".
//
// Destinations are named by their class name and found in the screen-type registry (every route's
// screen registers itself); a name the registry does not know is refused with a logged line and
// nothing closes. A screen's parent
// is read from its open instance, else from its template (built under an inactive holder, so no
// screen hook runs, and destroyed again); a chain holds at most 11 screens.
//
// A navigation started while another one runs waits for it to end, so two quick taps never
// interleave their closing and opening steps. Main thread only.

#include <any>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"
#include "game/meta/currency/EAcquisitionRouteType.h"
#include "game/progress/unlocks/EContentType.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/core/UIType.h"
#include "game/ui/lobby/EBottomTabType.h"

namespace game {

class BottomTabHUD;
class ContentUnlockManager;
class PlayerDataManager;
class SceneManager;
class UIManager;
enum class EStageType : int32_t;

class AcquisitionRouteManager : public BaseService {
 public:
  static constexpr const char* LOBBY_SCENE = "LobbyScene";
  static constexpr const char* LOCKED_TOAST_KEY = "ui_locked";
  static constexpr float LOCKED_TOAST_SECONDS = 0.1f;
  static constexpr size_t MAX_HIERARCHY_DEPTH = 11;
  static constexpr int32_t MIN_PLAYS_FOR_PASSES = 3;  // more than this many games open the passes

  // What a route resolves to when it is a plain screen whose condition holds.
  struct RouteTarget {
    std::string uiTypeName;
    bool justPopup = false;
    std::optional<std::any> leafArg;
  };

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  void ExecuteAcquisitionRoute(EAcquisitionRouteType acquisitionRouteType);
  // The latest navigation started (completed when none is running).
  engine::Task<> LastNavigation() const;
  bool IsNavigating() const { return _lastNavigation && !_lastNavigation->IsCompleted(); }

  // The screen of a route with its condition met, or none (a special route, or a failed condition).
  std::optional<RouteTarget> GetTargetUIType(EAcquisitionRouteType route);
  // The destination first, then each parent of the one before it; at most 11 screens.
  std::vector<UIType> BuildUIHierarchy(UIType targetUIType);
  static EBottomTabType GetBottomTabTypeForUI(const UIType& uiType);

 protected:
  // At least one event is running (the event hub's routes need one).
  virtual bool HasActiveEventSchedule();

 private:
  engine::Task<> NavigateToRoute(EAcquisitionRouteType route);
  engine::Task<> NavigateToUIWithHierarchy(UIType targetUIType, bool justPopup, UIParams leafArgs);
  UIBase* GetOpenedUIInstance(UIType uiType);
  std::optional<UIType> TemplateParentOf(UIType uiType);
  engine::Task<> OpenUIByType(UIType uiType, UIParams args);
  engine::Task<> NavigateToSpecialRoute(EAcquisitionRouteType route);
  engine::Task<> NavigateToNormal();
  engine::Task<> NavigateToElite();
  engine::Task<> NavigateToStageTrack(EStageType stageType);
  engine::Task<> NavigateToClearReward();
  engine::Task<> NavigateToSwarmDungeon();
  engine::Task<> NavigateToArkLobby();
  engine::Task<> NavigateToClan();
  engine::Task<> CloseAllPopupsAndSubUI();
  void UpdateBottomTabForUI(const UIType& uiType);
  void SelectBottomTab(EBottomTabType tabType);
  BottomTabHUD* FindBottomTabHUD();

  bool IsContentUnlocked(EContentType contentType) const;
  bool HasPlayedEnough();
  static void ShowLockedToast();
  bool IsInLobby() const;

  SceneManager* _sceneManager = nullptr;
  ContentUnlockManager* _contentUnlockManager = nullptr;
  PlayerDataManager* _playerDataManager = nullptr;
  UIManager* _uiManager = nullptr;
  engine::Ref<BottomTabHUD> _bottomTabHUD;
  std::optional<engine::Task<>> _lastNavigation;
};

}  // namespace game
