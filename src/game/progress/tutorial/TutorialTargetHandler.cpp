/*
 * Turns a tutorial target into two things the navigation overlay needs: the control to point at
 * and the action to run once it is tapped. The factory checks the target's configuration and
 * number, takes its finder and action from TutorialRowFor and wraps them in a handler.
 * ExecuteLogic then clicks the control itself, unless the target handles that on its own, and runs
 * the target's action. Finders and actions look managers and screens up again on each call and
 * keep no pointers, so a screen that is closed or not open yet shows up as a null control or a
 * failed Result and can be tried again.
 */
#include "game/progress/tutorial/TutorialTargetHandler.h"

#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ui/ChipDetailPopup.h"
#include "game/meta/chips/ui/ChipInventoryItem.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/equipment/ui/EquipmentInventoryItem.h"
#include "game/meta/equipment/ui/EquipmentPopup.h"
#include "game/meta/equipment/ui/workshop/EquipmentWorkShopPopup.h"
#include "game/meta/equipment/ui/workshop/WorkshopShared.h"
#include "game/meta/upgrades/ui/HeroUpgradeUI.h"
#include "game/meta/upgrades/ui/UnitUpgradeDetailPanel.h"
#include "game/meta/upgrades/ui/UnitUpgradeDetailPopupUI.h"
#include "game/meta/upgrades/ui/UnitUpgradeSlot.h"
#include "game/meta/upgrades/ui/UnitUpgradeUI.h"
#include "game/modes/patrol/ui/PatrolUI.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/lobby/LobbyMainUI.h"
#include "game/ui/lobby/dungeon/DungeonSelectUI.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxListUI.h"

namespace game {

namespace {

using Result = TutorialTargetHandler::Result;

// Null covers three cases alike: no UIManager, the screen not open, or an opened object of another
// type. Callers have to test it each time, and should not store it, since the screen can close
// between two calls.
template <class Screen>
Screen* OpenTutorialScreen() {
  auto* ui = FindManagerQuietly<UIManager>();
  return ui != nullptr ? dynamic_cast<Screen*>(ui->IsOpened<Screen>()) : nullptr;
}

// The control's own button wins over one in its children, so a finder may return either the button
// or a frame around it. A null control gives null, which lets callers pass a finder's result
// straight in.
engine::Button* FirstTutorialButtonIn(engine::RectTransform* control) {
  if (control == nullptr) return nullptr;
  if (auto* own = control->gameObject()->GetComponent<engine::Button>()) return own;
  return control->gameObject()->GetComponentInChildren<engine::Button>(true);
}

// Raises the button's click as a tap would, whether or not it is interactable.
Result InvokeTutorialClick(engine::RectTransform* control) {
  engine::Button* button = FirstTutorialButtonIn(control);
  if (button == nullptr) return {false, "버튼 없음"};
  button->onClick.Invoke();
  return {true, "클릭"};
}

// For buttons the screen itself may disable, such as the two equip buttons: the click is not
// forced through. A missing button and a disabled one give the same failure.
Result InvokeTutorialClickIfInteractable(engine::RectTransform* control) {
  engine::Button* button = FirstTutorialButtonIn(control);
  if (button == nullptr || !button->interactable()) return {false, "버튼 비활성"};
  button->onClick.Invoke();
  return {true, "클릭"};
}

// Goes through the tab bar's own tutorial entry instead of a button click, and its answer becomes
// the success flag. The text is the same for both outcomes, so callers have to read the flag.
Result ClickTutorialTab(EBottomTabType tab) {
  auto* tabs = OpenTutorialScreen<BottomTabHUD>();
  if (tabs == nullptr) return {false, "탭 없음"};
  return {tabs->ClickTabForTutorial(tab), "탭 클릭"};
}

// For inventory cells, which react to a pointer click and not to a Button. The Cell component has
// to be on the control itself, as children are not searched. `holds` is a plain function pointer,
// so a lambda passed here cannot capture anything.
template <class Cell>
Result PointerClickTutorialCell(engine::RectTransform* control, bool (*holds)(const Cell&)) {
  if (control == nullptr) return {false, "셀 없음"};
  auto* cell = control->gameObject()->GetComponent<Cell>();
  // An empty cell is refused before the click, so the tutorial does not report success for a tap
  // that selected no item.
  if (cell == nullptr || !holds(*cell)) return {false, "빈 셀"};
  engine::PointerEventData event;
  // The event is made up by hand and carries only the pressed object; a cell's click handler that
  // starts to read other fields, such as a position, finds their defaults here.
  event.pointerPress = control->gameObject();
  cell->OnPointerClick(event);
  return {true, "셀 클릭"};
}

// Falls back to Helmet when there is no TutorialManager, so the workshop still gets a type to
// select. The EnhancementTabButton row does not use this fallback: it needs a real item and fails
// without the manager.
EquipmentType TutorialEpicType() {
  auto* tutorial = FindManagerQuietly<TutorialManager>();
  return tutorial != nullptr ? tutorial->GetLastEquippedEpicEquipmentType() : EquipmentType::Helmet;
}

// What distinguishes one target from another: how its control is found and what a tap does beyond
// the control's own click. Only the two inventory cell rows set alwaysSpecial; their actions
// perform the click themselves through OnPointerClick.
struct TutorialHandlerRow {
  TutorialScreenTargetHandler::Finder finder;
  TutorialScreenTargetHandler::Action action;
  bool alwaysSpecial = false;
};

// For targets whose own click already does the work, such as the game start button: ExecuteLogic
// has raised it before this runs, so there is nothing to add and the result is a success.
Result TutorialNoAction(engine::RectTransform*) { return {true, "동작 없음"}; }

// A screen another area owns, opened by its class name when it is in the game (once); a name the
// game does not know is logged by the registry and opens nothing.
Result ShowTutorialScreenByName(std::string_view typeName) {
  auto* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return {false, "UIManager 없음"};
  // An open screen counts as success and is not shown again; the control's own click may have
  // opened it just before. For an unknown name `type` is empty, the test is skipped and Show's
  // null below becomes the failure.
  if (const std::optional<UIType> type = ScreenTypeRegistry::Find(typeName); type && ui->IsOpened(*type) != nullptr)
    return {true, "열림"};
  return {ScreenTypeRegistry::Show(*ui, typeName) != nullptr, std::string(typeName)};
}

// One row per target. The lambdas capture nothing and run later, possibly several times, so
// nothing is looked up while the row is made. A new target needs a case here, a configuration and
// room in the range that CreateHandlerExplicit checks.
TutorialHandlerRow TutorialRowFor(ETutorialTarget target) {
  using T = ETutorialTarget;
  switch (target) {
    case T::FirstCardSelection:
      // This target has no control to find, so the overlay's three tries fail and it completes by
      // itself.
      return {[] { return static_cast<engine::RectTransform*>(nullptr); }, TutorialNoAction};
    case T::TreasureBoxListButton:
      return {[] {
                auto* lobby = OpenTutorialScreen<LobbyMainUI>();
                // The lobby is searched by object name here, so renaming that button in the lobby
                // breaks the target without a compile error.
                return lobby != nullptr ? TutorialTargetHandler::FindButtonByName(lobby->gameObject(), "TreasureBoxListButton")
                                        : nullptr;
              },
              [](engine::RectTransform*) -> Result {
                auto* ui = FindManagerQuietly<UIManager>();
                if (ui == nullptr) return {false, "UIManager 없음"};
                // The button's own click runs before this action and may have opened the list
                // already; the test avoids a second one. ShowAsync is not awaited, so success
                // means that opening has started, not that the list is on screen.
                if (ui->IsOpened<TreasureBoxListUI>() == nullptr)
                  ui->ShowAsync<TreasureBoxListUI>(UIParams{EStageType::Normal}).Forget();
                return {true, "보물상자 목록"};
              }};
    case T::FirstClearTreasureBox:
      return {[] {
                auto* list = OpenTutorialScreen<TreasureBoxListUI>();
                return list != nullptr ? list->GetFirstTreasureButtonTransform() : nullptr;
              },
              InvokeTutorialClick};
    case T::TreasureBoxListCloseButton:
      return {[] {
                auto* list = OpenTutorialScreen<TreasureBoxListUI>();
                return list != nullptr ? list->GetCloseButtonTransform() : nullptr;
              },
              [](engine::RectTransform*) -> Result {
                // Hides the screen directly, so the step ends with the list closed even if the
                // close button's own click did nothing.
                if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide<TreasureBoxListUI>();
                return {true, "닫기"};
              }};
    case T::HeroUpgradeTabButton:
      return {[] {
                auto* tabs = OpenTutorialScreen<BottomTabHUD>();
                // Found by a part of the object's name, unlike the other tabs of this bar, which
                // have getters.
                return tabs != nullptr ? TutorialTargetHandler::FindButtonByName(tabs->gameObject(), "HeroUpgradeButton")
                                       : nullptr;
              },
              [](engine::RectTransform*) { return ClickTutorialTab(EBottomTabType::HeroUpgrade); }};
    case T::FirstChipInInventory:
      return {[] {
                auto* popup = OpenTutorialScreen<EquipmentPopup>();
                return popup != nullptr ? popup->GetFirstChipInventoryItemTransform() : nullptr;
              },
              [](engine::RectTransform* control) {
                // A cell without a chip fails here, so the popup's first cell has to be filled
                // before this step can succeed.
                return PointerClickTutorialCell<ChipInventoryItem>(
                    control, [](const ChipInventoryItem& cell) { return cell.GetChip() != nullptr; });
              },
              true};
    case T::ChipEquipButton:
      return {[] {
                auto* popup = OpenTutorialScreen<ChipDetailPopup>();
                return popup != nullptr ? popup->GetChipEquipButtonTransform() : nullptr;
              },
              InvokeTutorialClickIfInteractable};
    case T::EquipmentTab:
      return {[] {
                auto* popup = OpenTutorialScreen<EquipmentPopup>();
                return popup != nullptr ? popup->GetEquipmentTabButtonTransform() : nullptr;
              },
              TutorialNoAction};
    case T::FirstEquipmentInInventory:
      return {[] {
                auto* popup = OpenTutorialScreen<EquipmentPopup>();
                return popup != nullptr ? popup->GetFirstEquipmentInventoryItemTransform() : nullptr;
              },
              [](engine::RectTransform* control) {
                return PointerClickTutorialCell<EquipmentInventoryItem>(
                    control, [](const EquipmentInventoryItem& cell) { return cell.GetEquipment() != nullptr; });
              },
              true};
    case T::EquipmentEquipButton:
      return {[] {
                auto* popup = OpenTutorialScreen<EquipmentPopup>();
                return popup != nullptr ? popup->GetEquipmentEquipButtonTransform() : nullptr;
              },
              InvokeTutorialClickIfInteractable};
    case T::HeroUpgradeUIButton:
      return {[] {
                auto* popup = OpenTutorialScreen<EquipmentPopup>();
                return popup != nullptr ? popup->GetHeroUpgradeButtonTransform() : nullptr;
              },
              [](engine::RectTransform*) -> Result {
                auto* ui = FindManagerQuietly<UIManager>();
                // Opens the screen only if the button's click has not done so already.
                if (ui != nullptr && ui->IsOpened<HeroUpgradeUI>() == nullptr) ui->Show<HeroUpgradeUI>();
                return {true, "영웅 업그레이드"};
              }};
    case T::FirstHeroUpgradeButton:
      return {[] {
                auto* screen = OpenTutorialScreen<HeroUpgradeUI>();
                return screen != nullptr ? screen->GetFirstUpgradeOptionButtonTransform() : nullptr;
              },
              InvokeTutorialClick};
    case T::HeroUpgradeBackButton:
      return {[] {
                auto* screen = OpenTutorialScreen<HeroUpgradeUI>();
                return screen != nullptr ? screen->GetCloseButtonTransform() : nullptr;
              },
              [](engine::RectTransform*) -> Result {
                // Tested first because the back button's own click may have closed the screen
                // before this action runs.
                if (auto* ui = FindManagerQuietly<UIManager>(); ui != nullptr && ui->IsOpened<HeroUpgradeUI>() != nullptr)
                  ui->Hide<HeroUpgradeUI>();
                return {true, "닫기"};
              }};
    case T::LobbyTabButton:
      return {[] {
                auto* tabs = OpenTutorialScreen<BottomTabHUD>();
                return tabs != nullptr ? tabs->GetLobbyTabButtonTransform() : nullptr;
              },
              [](engine::RectTransform*) { return ClickTutorialTab(EBottomTabType::Lobby); }};
    case T::GameStartButton:
      return {[] {
                auto* lobby = OpenTutorialScreen<LobbyMainUI>();
                return lobby != nullptr ? lobby->GetGameStartButtonTransform() : nullptr;
              },
              TutorialNoAction};
    case T::UnitUpgradeTabButton:
      return {[] {
                auto* tabs = OpenTutorialScreen<BottomTabHUD>();
                return tabs != nullptr ? tabs->GetUnitUpgradeTabButtonTransform() : nullptr;
              },
              [](engine::RectTransform*) { return ClickTutorialTab(EBottomTabType::UnitUpgrade); }};
    case T::TurretUnitSlot:
      return {[] {
                auto* screen = OpenTutorialScreen<UnitUpgradeUI>();
                // front() on an empty list is undefined behaviour, so a screen that has no turret
                // slots yet counts as "not found" and is measured again. The cast gives this
                // return the same type as the one below; with a bare nullptr the lambda's return
                // type could not be deduced.
                if (screen == nullptr || screen->GetTurretUpgradeButton().empty()) return static_cast<engine::RectTransform*>(nullptr);
                // Only the first slot is used, and its reference can be empty even when the list
                // is not.
                UnitUpgradeSlot* slot = screen->GetTurretUpgradeButton().front().Get();
                return slot != nullptr ? slot->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
              },
              InvokeTutorialClick};
    case T::TurretUpgradeButton:
      return {[] {
                auto* popup = OpenTutorialScreen<UnitUpgradeDetailPopupUI>();
                // The button is two steps away, and either the popup or its panel may be missing;
                // each gives null, not a crash.
                UnitUpgradeDetailPanel* panel = popup != nullptr ? popup->GetUpgradePanel() : nullptr;
                return panel != nullptr ? panel->GetUpgradeButtonTransform() : nullptr;
              },
              InvokeTutorialClick};
    case T::UnitUpgradeCloseButton:
      return {[] {
                auto* popup = OpenTutorialScreen<UnitUpgradeDetailPopupUI>();
                return popup != nullptr ? popup->GetCloseButtonTransform() : nullptr;
              },
              TutorialNoAction};
    case T::PatrolButton:
      return {[] {
                auto* lobby = OpenTutorialScreen<LobbyMainUI>();
                return lobby != nullptr ? lobby->GetPatrolButtonTransform() : nullptr;
              },
              [](engine::RectTransform*) { return ShowTutorialScreenByName(ScreenNames::PATROL_UI); }};
    // The finger points at a button in the lobby, but the screen is opened by its registered name,
    // so this code needs no knowledge of its class.
    case T::PatrolReceiveButton:
      return {[] {
                auto* patrol = OpenTutorialScreen<PatrolUI>();
                return patrol != nullptr ? patrol->GetReceiveButtonTransform() : nullptr;
              },
              InvokeTutorialClick};
    case T::DungeonButton:
      return {[] {
                auto* lobby = OpenTutorialScreen<LobbyMainUI>();
                return lobby != nullptr ? lobby->GetDungeonButtonTransform() : nullptr;
              },
              [](engine::RectTransform*) -> Result {
                auto* ui = FindManagerQuietly<UIManager>();
                if (ui == nullptr) return {false, "UIManager 없음"};
                if (ui->IsOpened<DungeonSelectUI>() == nullptr) ui->Show<DungeonSelectUI>();
                return {true, "던전 선택"};
              }};
    case T::LuckyDungeonButton:
      return {[] {
                auto* dungeons = OpenTutorialScreen<DungeonSelectUI>();
                return dungeons != nullptr ? dungeons->GetLuckyDungeonSlotButtonTransform() : nullptr;
              },
              [](engine::RectTransform*) { return ShowTutorialScreenByName(ScreenNames::LOBBY_DUNGEON_LUCKY_UI); }};
    case T::EnhancementTabButton:
      return {[] {
                auto* popup = OpenTutorialScreen<EquipmentPopup>();
                return popup != nullptr ? popup->GetEnhancementTabButtonTransform() : nullptr;
              },
              [](engine::RectTransform*) -> Result {
                auto* ui = FindManagerQuietly<UIManager>();
                auto* equipment = FindManagerQuietly<EquipmentManager>();
                auto* tutorial = FindManagerQuietly<TutorialManager>();
                // All three are needed: the tutorial knows the type that was equipped, the
                // equipment manager holds the item and the UI opens the workshop. If one is
                // missing, nothing is opened.
                if (ui == nullptr || equipment == nullptr || tutorial == nullptr) return {false, "매니저 없음"};
                const auto& equipped = equipment->EquippedItems();
                auto found = equipped.find(tutorial->GetLastEquippedEpicEquipmentType());
                // Two ways to have no item: the type has no entry, or its entry is empty. Opening
                // the workshop needs the item itself, so both stop here.
                if (found == equipped.end() || !found->second) return {false, "장착 장비 없음"};
                ui->Show<EquipmentWorkShopPopup>(UIParams{EWorkShopMode::Enhancement, found->second});
                return {true, "공방"};
              }};
    case T::WorkshopRefinementButton:
      return {[] {
                auto* popup = OpenTutorialScreen<EquipmentWorkShopPopup>();
                return popup != nullptr ? popup->GetRefinementTabButtonTransform() : nullptr;
              },
              [](engine::RectTransform*) -> Result {
                // Looked up again instead of reusing the finder's screen, because the workshop may
                // have closed since the control was measured.
                auto* popup = OpenTutorialScreen<EquipmentWorkShopPopup>();
                if (popup == nullptr) return {false, "공방 없음"};
                // The type is set before the tab is selected, so the refinement tab is chosen with
                // the tutorial's item type already in place.
                popup->SetCurrentEquipmentType(TutorialEpicType());
                popup->SelectTab(EWorkshopTab::Refinement);
                return {true, "정련 탭"};
              }};
    // A row with an empty finder, an empty action and alwaysSpecial false. The factory's range
    // check keeps values outside 1 to 25 from getting here.
    default:
      return {};
  }
}

}  // namespace

// The screen that FindTargetButton searches: the lobby, or null while it is not open.
engine::GameObject* TutorialTargetHandler::GetTargetUI() {
  auto* lobby = OpenTutorialScreen<LobbyMainUI>();
  return lobby != nullptr ? lobby->gameObject() : nullptr;
}

// Tries the configured path first, then the name fragments in their listed order; the first hit
// wins, so the more specific fragments belong at the front. An empty buttonPath ends the search at
// once, even when fragments are configured.
engine::RectTransform* TutorialTargetHandler::FindTargetButton() {
  if (FindManagerQuietly<UIManager>() == nullptr || _config.buttonPath.empty()) return nullptr;
  engine::GameObject* screen = GetTargetUI();
  if (screen == nullptr) return nullptr;
  // A path that leads to an object without a RectTransform is not a failure yet: the search goes
  // on with the fragments.
  if (engine::Transform* found = screen->transform()->Find(_config.buttonPath)) {
    if (auto* rect = found->gameObject()->GetComponent<engine::RectTransform>()) return rect;
  }
  for (const std::string& fragment : _config.alternativePaths) {
    if (engine::RectTransform* rect = FindButtonByName(screen, fragment)) return rect;
  }
  return nullptr;
}

// The order matters: the control's own click comes first, so the target's action can meet a screen
// that this click has just opened or closed and has to allow for both. The action runs even if the
// button was missing or disabled, and the returned Result is the action's alone.
TutorialTargetHandler::Result TutorialTargetHandler::ExecuteLogic() {
  if (!RequiresSpecialHandling()) {
    // The control is searched again at the moment of the tap, not taken from the last measurement,
    // so a control that has gone since then is skipped.
    if (engine::Button* button = FirstTutorialButtonIn(FindTargetButton()); button != nullptr && button->interactable())
      button->onClick.Invoke();
  }
  return ExecuteTargetSpecificLogic();
}

// Matches a part of the name, case-sensitively, and returns the first hit: "HeroUpgradeButton"
// also matches an object called "HeroUpgradeButton2". An empty fragment is refused because
// find("") succeeds on any name and would return whichever button comes first.
engine::RectTransform* TutorialTargetHandler::FindButtonByName(engine::GameObject* parent, const std::string& fragment) {
  if (parent == nullptr || fragment.empty()) return nullptr;
  for (engine::Button* button : parent->GetComponentsInChildren<engine::Button>(true)) {
    if (button->gameObject()->name().find(fragment) != std::string::npos)
      return button->gameObject()->GetComponent<engine::RectTransform>();
  }
  return nullptr;
}

// Returns null when no handler can be made, and logs why; the caller has to test for it.
std::unique_ptr<TutorialTargetHandler> TutorialTargetHandlerFactory::CreateHandler(ETutorialTarget target) {
  const TutorialTargetConfig* config = TutorialNavigationConfig::GetConfig(target);
  if (config == nullptr) {
    RLog::LogError("[TutorialTargetHandlerFactory] 타겟 " + TutorialTargetName(target) + "에 대한 설정을 찾을 수 없음");
    // Without a configuration there is no step to show, so the input blocker is lifted and the
    // player is not left behind it.
    if (auto* tutorial = FindManagerQuietly<TutorialManager>()) tutorial->HideTutorialBlocker();
    return nullptr;
  }
  // An exception while the handler is being built ends as a log entry and a null handler, the same
  // outcome for the caller as an unknown target.
  try {
    return CreateHandlerExplicit(target, *config);
  } catch (const std::exception& error) {
    RLog::LogError("[TutorialTargetHandlerFactory] 핸들러 생성 실패: " + TutorialTargetName(target) + ", Error: " + error.what());
    RLog::LogError("[TutorialTargetHandlerFactory] StackTrace: CreateHandler");
    return nullptr;
  }
}

std::unique_ptr<TutorialTargetHandler> TutorialTargetHandlerFactory::CreateHandlerExplicit(
    ETutorialTarget target, const TutorialTargetConfig& config) {
  const auto value = static_cast<int32_t>(target);
  // The accepted numbers match the 25 cases of TutorialRowFor: 1 and 25 pass, 0 and 26 are logged
  // and give null. Adding a target means raising the upper bound too, or its row is never reached.
  if (value < 1 || value > 25) {
    RLog::LogError("[TutorialTargetHandlerFactory] 알 수 없는 타겟: " + TutorialTargetName(target));
    return nullptr;
  }
  // A local copy that is not const, so both functions can be moved into the handler; after that
  // only the flag may still be read from it.
  TutorialHandlerRow row = TutorialRowFor(target);
  return std::make_unique<TutorialScreenTargetHandler>(config, std::move(row.finder), std::move(row.action),
                                                       row.alwaysSpecial);
}

}  // namespace game
