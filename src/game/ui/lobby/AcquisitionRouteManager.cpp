/*
 * Resolves a route value to a lobby screen and brings the player there. NavigateToRoute asks
 * GetTargetUIType for a ROUTE_TABLE row whose condition holds; its screen is then opened after its
 * chain of parents, and the bottom bar is marked to match. Without such a row
 * NavigateToSpecialRoute runs the route's own procedure or shows the locked toast. InitializeAsync
 * must come first: with no scene manager no route starts, and with no unlock manager content
 * counts as locked.
 */
#include "game/ui/lobby/AcquisitionRouteManager.h"

#include "game/core/util/GameObjectExtensions.h"

#include <array>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/util/Enum.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/platform/Prefs.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/events/kit/EEventType.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/meta/equipment/ui/workshop/WorkshopShared.h"
#include "game/meta/passes/ui/AllBattlePassUI.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/scenes/SceneManager.h"
#include "game/social/guild/ui/GuildEntryRouter.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/lobby/LobbyMainUI.h"
#include "game/ui/lobby/LobbyStageModule.h"
#include "game/ui/lobby/LobbyUIManager.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxListUI.h"

namespace game {

REGISTER_MANAGER(AcquisitionRouteManager);

namespace {

using R = EAcquisitionRouteType;

// The two Content values test the row's own `content`, Played tests the game count, and
// ActiveEvent is met by any running event.
enum class RouteCondition { None, Content, Played, ContentAndPlayed, ActiveEvent };

// The screen is a class name resolved through ScreenTypeRegistry at navigation time, so a misspelt
// one shows up as a logged error and not at compile time. `justPopup` leaves open popups standing
// under the new screen.
struct RouteRow {
  R route;
  const char* uiTypeName;
  RouteCondition condition;
  EContentType content;
  bool justPopup;
};

// Read only by the content conditions.
constexpr EContentType NO_CONTENT = EContentType::Unit_Marine;

// The plain-screen routes; every other route value has a procedure of its own or none.
constexpr std::array<RouteRow, 25> ROUTE_TABLE = {{
    {R::Shop, "ShopMainUI", RouteCondition::None, NO_CONTENT, false},
    {R::Patrol, "PatrolUI", RouteCondition::Content, EContentType::Feature_Patrol, true},
    {R::Stamina, "StaminaPurchasePopupUI", RouteCondition::None, NO_CONTENT, true},
    {R::LevelPass, "AllBattlePassUI", RouteCondition::Played, NO_CONTENT, false},
    {R::DailyPass, "AllBattlePassUI", RouteCondition::Played, NO_CONTENT, false},
    {R::DailyQuest, "DailyQuestUI", RouteCondition::None, NO_CONTENT, true},
    {R::Decompose, "EquipmentWorkShopPopup", RouteCondition::None, NO_CONTENT, false},
    {R::Gacha, "ShopMainUI", RouteCondition::None, NO_CONTENT, false},
    {R::Luck, "LobbyDungeonLuckyUI", RouteCondition::Content, EContentType::Dungeon_Elite, false},
    {R::HeroUpgrade, "HeroUpgradeUI", RouteCondition::None, NO_CONTENT, false},
    {R::UnitUpgrade, "UnitUpgradeUI", RouteCondition::None, NO_CONTENT, false},
    {R::Membership, "MembershipUI", RouteCondition::None, NO_CONTENT, false},
    {R::Enhance, "EquipmentWorkShopPopup", RouteCondition::None, NO_CONTENT, false},
    {R::Equipment, "EquipmentPopup", RouteCondition::None, NO_CONTENT, false},
    {R::Minion, "MinionMainUI", RouteCondition::Content, EContentType::Feature_Minion, false},
    {R::MinionPass, "AllBattlePassUI", RouteCondition::ContentAndPlayed, EContentType::Feature_Minion, false},
    {R::Simul, "PunchKingLobbyUI", RouteCondition::Content, EContentType::Dungeon_PunchKing, false},
    {R::LuckyRoll, "EventMainUI", RouteCondition::ActiveEvent, NO_CONTENT, false},
    {R::LuckyRoll2, "EventMainUI", RouteCondition::ActiveEvent, NO_CONTENT, false},
    {R::LuckyMinion, "EventMainUI", RouteCondition::ActiveEvent, NO_CONTENT, false},
    {R::RaceTower, "RaceTowerLobbyUI", RouteCondition::Content, EContentType::Dungeon_RaceTower, false},
    {R::Garanbee, "EventMainUI", RouteCondition::ActiveEvent, NO_CONTENT, false},
    {R::Relicgacha, "RelicGachaMainUI", RouteCondition::Content, EContentType::Feature_Relic, true},
    {R::BurgerPyramid, "EventMainUI", RouteCondition::ActiveEvent, NO_CONTENT, false},
    {R::VordanUpgrade, "VordanUpgradeUI", RouteCondition::None, NO_CONTENT, false},
}};

// Null is an ordinary answer: Normal, Clan and the other special routes have no row.
const RouteRow* FindRow(R route) {
  for (const RouteRow& row : ROUTE_TABLE)
    if (row.route == route) return &row;
  return nullptr;
}

// The destination's opening argument, where the route names one.
std::optional<std::any> LeafArgOf(R route) {
  // Several routes share a screen and the argument tells them apart: five open EventMainUI, each
  // with its own event type, and Enhance opens the same workshop as Decompose but passes a mode.
  switch (route) {
    case R::Enhance: return std::any(EWorkShopMode::Enhancement);
    case R::MinionPass: return std::any(AllBattlePassUI::EBattlePassTab::Minion);
    case R::LuckyRoll: return std::any(EEventType::LuckyRoll);
    case R::LuckyRoll2: return std::any(EEventType::LuckyRoll2);
    case R::LuckyMinion: return std::any(EEventType::LuckyMinion);
    case R::Garanbee: return std::any(EEventType::Garanbee);
    case R::BurgerPyramid: return std::any(EEventType::BurgerPyramid);
    default: return std::nullopt;
  }
}

constexpr const char* TREASURE_BOX_LIST_UI = "TreasureBoxListUI";

std::string RouteName(R route) { return engine::EnumToString(route); }

void LogUnknownScreen(const std::string& uiTypeName) {
  RLog::LogError("[AcquisitionRouteManager] " + uiTypeName + " 열기 실패: 화면 타입을 찾을 수 없습니다");
}

}  // namespace

// The player data manager is not fetched here because HasPlayedEnough looks it up at each use.
engine::Task<> AcquisitionRouteManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  co_await BaseService::InitializeAsync();
  _sceneManager = GetManager<SceneManager>();
  _uiManager = GetManager<UIManager>();
  _contentUnlockManager = GetManager<ContentUnlockManager>();
}

// The pointers are borrowed, so they are dropped and not deleted. With the scene manager gone
// IsInLobby is false and later routes do nothing.
void AcquisitionRouteManager::Cleanup() {
  _sceneManager = nullptr;
  _contentUnlockManager = nullptr;
  _playerDataManager = nullptr;
  _uiManager = nullptr;
  _bottomTabHUD.Reset(nullptr);
  BaseService::Cleanup();
}

bool AcquisitionRouteManager::IsInLobby() const {
  return _sceneManager != nullptr && _sceneManager->CurrentSceneName == LOBBY_SCENE;
}

void AcquisitionRouteManager::ExecuteAcquisitionRoute(EAcquisitionRouteType acquisitionRouteType) {
  if (!IsInLobby()) return;
  if (static_cast<int32_t>(acquisitionRouteType) < 0) return;
  // No queue: a route started while another runs interleaves its closing and opening steps with it.
  _lastNavigation = NavigateToRoute(acquisitionRouteType);
}

engine::Task<> AcquisitionRouteManager::LastNavigation() const {
  if (_lastNavigation) return *_lastNavigation;
  return engine::CompletedTask();
}

// ExecuteAcquisitionRoute does not await this task, so exceptions are caught here and logged with
// the route's name. For R::Gacha the path is: row ShopMainUI, registry lookup, close popups, open
// the chain, mark the tab.
engine::Task<> AcquisitionRouteManager::NavigateToRoute(EAcquisitionRouteType route) {
  std::string failure;
  try {
    std::optional<RouteTarget> target = GetTargetUIType(route);
    // Empty for two reasons: the route has no row, or its condition failed. A plain route that
    // failed falls to the default of the special-route switch and gets the toast.
    if (!target) {
      co_await NavigateToSpecialRoute(route);
      co_return;
    }
    const std::optional<UIType> uiType = ScreenTypeRegistry::Find(target->uiTypeName);
    if (!uiType) {
      // A name the registry does not know: nothing is closed for a screen that cannot open.
      LogUnknownScreen(target->uiTypeName);
      co_return;
    }
    UIParams leafArgs;
    if (target->leafArg) leafArgs.push_back(*target->leafArg);
    co_await NavigateToUIWithHierarchy(*uiType, target->justPopup, std::move(leafArgs));
  } catch (...) {
    failure = RLog::MessageOf(std::current_exception());
  }
  if (!failure.empty())
    RLog::LogError("[AcquisitionRouteManager] 획득경로 네비게이션 실패: " + RouteName(route) + ", 에러: " + failure);
}

std::optional<AcquisitionRouteManager::RouteTarget> AcquisitionRouteManager::GetTargetUIType(
    EAcquisitionRouteType route) {
  const int32_t value = static_cast<int32_t>(route);
  // Both ends are included. Clan passes the range but has no row, so it still resolves to nothing.
  if (value < static_cast<int32_t>(R::Shop) || value > static_cast<int32_t>(R::Clan)) return std::nullopt;
  const RouteRow* row = FindRow(route);
  if (row == nullptr) return std::nullopt;
  // Stays true for None. MinionPass needs two checks: with Feature_Minion unlocked but 3 games
  // played it resolves to nothing, and the fourth game opens it.
  bool holds = true;
  switch (row->condition) {
    case RouteCondition::None: break;
    case RouteCondition::Content: holds = IsContentUnlocked(row->content); break;
    case RouteCondition::Played: holds = HasPlayedEnough(); break;
    case RouteCondition::ContentAndPlayed: holds = IsContentUnlocked(row->content) && HasPlayedEnough(); break;
    case RouteCondition::ActiveEvent: holds = HasActiveEventSchedule(); break;
  }
  if (!holds) return std::nullopt;
  return RouteTarget{row->uiTypeName, row->justPopup, LeafArgOf(route)};
}

engine::Task<> AcquisitionRouteManager::NavigateToUIWithHierarchy(UIType targetUIType, bool justPopup,
                                                                  UIParams leafArgs) {
  // Read before anything closes, since an open screen answers for its own parent and may no longer
  // be found once it is hidden.
  const std::vector<UIType> chain = BuildUIHierarchy(targetUIType);
  if (!justPopup) co_await CloseAllPopupsAndSubUI();
  // Goes from the outermost parent to the destination at index 0. The test comes before the
  // decrement, so a chain of 3 gives i = 2, 1, 0 and the unsigned index never wraps inside the
  // body.
  for (size_t i = chain.size(); i-- > 0;) {
    // Named before the wait: a temporary inside a co_await expression is not safe on GCC 12.
    UIParams args;
    // The argument is meant for the destination; parents open with empty parameters.
    if (i == 0) args = leafArgs;
    co_await OpenUIByType(chain[i], std::move(args));
  }
  // The tab follows the outermost parent, not the destination: if UnitUpgradeUI had LobbyMainUI as
  // its root, the Lobby tab would be marked.
  if (!chain.empty()) UpdateBottomTabForUI(chain.back());
}

std::vector<UIType> AcquisitionRouteManager::BuildUIHierarchy(UIType targetUIType) {
  std::vector<UIType> chain;
  std::optional<UIType> current = targetUIType;
  while (current) {
    chain.push_back(*current);
    // Ends a cycle of parents: a screen naming itself as parent would be listed 11 times and stop
    // here.
    if (chain.size() >= MAX_HIERARCHY_DEPTH) break;
    // An open instance has the last word even when it names no parent; the template is consulted
    // for closed screens.
    if (UIBase* open = GetOpenedUIInstance(*current)) current = open->ParentUIType();
    else current = TemplateParentOf(*current);
  }
  return chain;
}

// A lookup that throws counts as not open, which sends BuildUIHierarchy on to the template.
UIBase* AcquisitionRouteManager::GetOpenedUIInstance(UIType uiType) {
  try {
    return _uiManager != nullptr ? _uiManager->IsOpened(uiType) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

// The template's name is "UI/" plus the class name, such as UI/ShopMainUI. A missing template, a
// copy without the screen or an exception gives no parent, so the chain ends at this screen.
std::optional<UIType> AcquisitionRouteManager::TemplateParentOf(UIType uiType) {
  std::optional<UIType> parent;
  try {
    const auto screenTemplate = engine::Templates::Find("UI/" + UIManager::TypeName(uiType));
    if (screenTemplate) {
      // A throwaway copy: the screen's hooks never run, and it is gone at once.
      InspectTemplateCopy(*screenTemplate, [&](engine::GameObject* probe) {
        if (UIBase* screen = probe != nullptr ? UIManager::FindScreen(probe, uiType) : nullptr)
          parent = screen->ParentUIType();
      });
    }
  } catch (...) {
    parent.reset();
  }
  return parent;
}

// Failures are logged and not passed on, so a parent that cannot open does not keep the
// destination from being tried.
engine::Task<> AcquisitionRouteManager::OpenUIByType(UIType uiType, UIParams args) {
  std::string failure;
  try {
    if (_uiManager == nullptr) throw std::runtime_error("UIManager를 찾을 수 없습니다");
    engine::Ref<UIBase> shown = co_await _uiManager->ShowAsync(uiType, std::move(args));
    if (!shown) failure = "화면을 열 수 없습니다";
  } catch (...) {
    failure = RLog::MessageOf(std::current_exception());
  }
  if (!failure.empty()) RLog::LogError("[AcquisitionRouteManager] " + uiType.Name() + " 열기 실패: " + failure);
}

// Both steps are awaited, so a caller that awaits this opens its own screen after the closing is
// done.
engine::Task<> AcquisitionRouteManager::CloseAllPopupsAndSubUI() {
  if (_uiManager == nullptr) co_return;
  co_await _uiManager->HideAllPopups();
  co_await _uiManager->HideAllSubUI();
}

engine::Task<> AcquisitionRouteManager::NavigateToSpecialRoute(EAcquisitionRouteType route) {
  switch (route) {
    case R::Normal: co_await NavigateToNormal(); co_return;
    case R::Elite: co_await NavigateToElite(); co_return;
    case R::ClearReward: co_await NavigateToClearReward(); co_return;
    case R::Swarm: co_await NavigateToSwarmDungeon(); co_return;
    case R::Ark: co_await NavigateToArkLobby(); co_return;
    case R::Clan: co_await NavigateToClan(); co_return;
    // Also reached by a plain route whose condition failed, such as DailyPass after 2 games.
    default: ShowLockedToast(); co_return;
  }
}

engine::Task<> AcquisitionRouteManager::NavigateToNormal() { return NavigateToStageTrack(EStageType::Normal); }

// Not a coroutine: the check and the toast run during the call, and the completed task gives the
// caller something to await.
engine::Task<> AcquisitionRouteManager::NavigateToElite() {
  if (!IsContentUnlocked(EContentType::Dungeon_Elite)) {
    ShowLockedToast();
    return engine::CompletedTask();
  }
  return NavigateToStageTrack(EStageType::Elite);
}

// Opens no screen: it clears what covers the lobby and switches the stage list in place. If
// LobbyMainUI is not open, just the tab is marked.
engine::Task<> AcquisitionRouteManager::NavigateToStageTrack(EStageType stageType) {
  co_await CloseAllPopupsAndSubUI();
  if (_uiManager != nullptr)
    if (auto* lobby = dynamic_cast<LobbyMainUI*>(_uiManager->IsOpened<LobbyMainUI>())) lobby->SwitchStageType(stageType);
  SelectBottomTab(GetBottomTabTypeForUI(typeid(LobbyMainUI)));
}

engine::Task<> AcquisitionRouteManager::NavigateToClearReward() {
  co_await CloseAllPopupsAndSubUI();
  int32_t stageId = 0;
  if (auto* lobby = FindManagerQuietly<LobbyUIManager>())
    if (LobbyStageModule* stages = lobby->GetStageModule()) stageId = stages->SelectedStageID();
  // The stage type comes from the saved preference, 0 when none is stored, while the stage ID
  // comes from the lobby's current selection, or is 0 without one.
  const auto stageType =
      static_cast<EStageType>(engine::Prefs::Default().GetInt(TreasureBoxListUI::LAST_STAGE_TYPE_KEY, 0));
  const std::string listName = TREASURE_BOX_LIST_UI;
  const std::optional<UIType> list = ScreenTypeRegistry::Find(listName);
  if (!list) {
    LogUnknownScreen(listName);
    co_return;
  }
  // The arguments are positional: stage type, then stage ID.
  UIParams args;
  args.emplace_back(stageType);
  args.emplace_back(stageId);
  co_await OpenUIByType(*list, std::move(args));
}

// Closes nothing and marks no tab itself; entry is left to the horde manager, as the Ark route
// leaves it to its own.
engine::Task<> AcquisitionRouteManager::NavigateToSwarmDungeon() {
  if (!IsContentUnlocked(EContentType::Dungeon_Horde)) {
    ShowLockedToast();
    co_return;
  }
  if (auto* horde = FindManagerQuietly<HordeDungeonManager>()) co_await horde->TryEnterHordeLobbyAsync();
}

engine::Task<> AcquisitionRouteManager::NavigateToArkLobby() {
  if (!IsContentUnlocked(EContentType::Dungeon_Ark)) {
    ShowLockedToast();
    co_return;
  }
  if (auto* ark = FindManagerQuietly<ArkManager>()) co_await ark->TryEnterArkLobbyAsync();
}

engine::Task<> AcquisitionRouteManager::NavigateToClan() {
  if (!IsContentUnlocked(EContentType::UI_Guild)) {
    ShowLockedToast();
    co_return;
  }
  co_await CloseAllPopupsAndSubUI();
  // Not awaited, so the tab is marked at once and LastNavigation can complete while the guild
  // entry is still under way.
  GuildEntryRouter::EnterAsync().Forget();
  SelectBottomTab(EBottomTabType::Guild);
}

void AcquisitionRouteManager::UpdateBottomTabForUI(const UIType& uiType) { SelectBottomTab(GetBottomTabTypeForUI(uiType)); }

// SetBottomTab marks a tab without opening its panel, so the screens just opened stay as they are;
// it refuses a locked tab.
void AcquisitionRouteManager::SelectBottomTab(EBottomTabType tabType) {
  if (BottomTabHUD* bar = FindBottomTabHUD()) bar->SetBottomTab(tabType);
}

// Searches again while the reference is empty, so a bar that opens later is still found.
BottomTabHUD* AcquisitionRouteManager::FindBottomTabHUD() {
  if (!_bottomTabHUD && _uiManager != nullptr)
    _bottomTabHUD = engine::Ref<BottomTabHUD>(dynamic_cast<BottomTabHUD*>(_uiManager->IsOpened<BottomTabHUD>()));
  return _bottomTabHUD.Get();
}

// Names must match exactly. EquipmentPopup stands for the HeroUpgrade tab, as in the bar's
// OpenTabPanel. Unlisted names give Lobby, so NavigateToClan names its tab itself.
EBottomTabType AcquisitionRouteManager::GetBottomTabTypeForUI(const UIType& uiType) {
  const std::string name = uiType.Name();
  if (name == "ShopMainUI") return EBottomTabType::Shop;
  if (name == "EquipmentPopup") return EBottomTabType::HeroUpgrade;
  if (name == "UnitUpgradeUI") return EBottomTabType::UnitUpgrade;
  if (name == "HeadquarterUI") return EBottomTabType::Headquarter;
  return EBottomTabType::Lobby;
}

bool AcquisitionRouteManager::IsContentUnlocked(EContentType contentType) const {
  return _contentUnlockManager != nullptr && _contentUnlockManager->IsContentUnlocked(contentType);
}

// The count must exceed the minimum: 3 games are not enough, 4 are. A missing manager counts as
// too few.
bool AcquisitionRouteManager::HasPlayedEnough() {
  _playerDataManager = FindManagerQuietly<PlayerDataManager>();
  return _playerDataManager != nullptr && _playerDataManager->TotalGamePlayCount() > MIN_PLAYS_FOR_PASSES;
}

bool AcquisitionRouteManager::HasActiveEventSchedule() {
  auto* schedules = FindManagerQuietly<EventScheduleManager>();
  return schedules != nullptr && !schedules->GetActiveEventSchedules().empty();
}

void AcquisitionRouteManager::ShowLockedToast() {
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText(LOCKED_TOAST_KEY), LOCKED_TOAST_SECONDS,
                          ToastType::Default);
}

}  // namespace game
