/*
 * Opens screens one by one, taps each visible button on a fresh opening and reports the taps that
 * logged a fault or changed nothing. RunAsync first lists a screen's buttons as paths and learns
 * which elements change by themselves, then compares signs and pictures taken before and after
 * every tap. A tap that leads to another scene is followed by ReturnHomeAsync, because the rest of
 * the sweep needs the starting scene and its screens. Results gather in the caller's Tally.
 */
#include "game/core/automation/ButtonSweep.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

#include "engine/net/HttpClient.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "game/core/automation/DriveRunner.h"
#include "game/core/automation/ScreenWalk.h"
#include "game/scenes/SceneManager.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {

// The buttons that do nothing, by design, in the state the sweep meets them in: each screen
// opened alone over the tour account's lobby, with no parameters.
constexpr ButtonSweep::Quiet QUIET_BUTTONS[] = {
    {"EventMainUI", "Tabs/EventTab_BurgerPyramid",
     "the window opens on the running event of the highest priority, the burger pyramid, and selecting the tab "
     "already selected is ignored"},
    {"EnemyBookUI", "PopupBody/RaceTabs/EnemyRaceCardUI_Void",
     "the book opens on its first race, the Void, and choosing the race already shown draws the same page"},
    {"EnemyBookUI", "PopupBody/Filters/NormalFilterButton",
     "the book opens on the Void's first kind, Normal, and choosing the kind already shown draws the same page"},
    {"EquipmentWorkShopPopup", "MainPanel/DismantleTab",
     "opened without a mode the workshop selects its dismantle tab, and selecting the tab already selected is ignored"},
    {"EquipmentWorkShopPopup", "MainPanel/DismantlePanel/CostPanelGeneral/SelectedCountText/CurrencyButton",
     "the dismantle tab's first cost widget, the count of picked items, is shown with no tap action"},
    {"EquipmentWorkShopPopup", "MainPanel/DismantlePanel/SelectAllButton",
     "quick selection with no visible inventory cell does nothing (the account has nothing to dismantle)"},
    {"EquipmentWorkShopPopup", "MainPanel/DismantlePanel/DismantleConfirmButton", "dismantling with nothing picked does nothing"},
    {"GuildDiscountPopup", "PopupContainer/ActionButton",
     "without the guild's cached discount of the day (the popup opened alone, before its refresh) the action does nothing"},
    {"GuildRaidRankingPopup", "PopupContainer/MemberTabButton",
     "the popup opens on the member tab, and selecting it again draws the same tab"},
    {"GuildRaidRankingPopup", "PopupContainer/MemberPanel/Top3Root/TopRankPanel1/DetailButton",
     "opened alone the member ranking holds no ranker, and a top stand with no ranker opens no profile"},
    {"GuildRaidRankingPopup", "PopupContainer/MemberPanel/Top3Root/TopRankPanel2/DetailButton",
     "opened alone the member ranking holds no ranker, and a top stand with no ranker opens no profile"},
    {"GuildRaidRankingPopup", "PopupContainer/MemberPanel/Top3Root/TopRankPanel3/DetailButton",
     "opened alone the member ranking holds no ranker, and a top stand with no ranker opens no profile"},
    {"GuildRaidQuestPopup", "PopupContainer/PersonalTabButton",
     "the popup opens on the personal tab, and selecting it again draws the same tab"},
    {"GuildHallUI", "PopupContainer/UidCopyButton",
     "opened alone the hall shows no guild, and the guild id copy does nothing without a guild"},
    {"GuildIconChoicePopup", "PopupContainer/Content/GuildIcon_1",
     "the grid opens with the first flag selected, and a tap on the selected flag does nothing"},
    {"MinionMainUI", "Body/GachaTabButton",
     "the screen opens on the gacha tab, and selecting it again draws the same tab"},
    {"MinionMainUI", "Body/MinionGachaShop/NormalModeButton",
     "the gacha shop opens in its normal mode, and choosing the mode already chosen is ignored"},
    {"StageInfoPopupUI", "PopupContainer/StageInfoTabButton",
     "the popup opens on the stage information tab, and selecting the tab already selected is ignored"},
    {"PunchKingRankRewardPopupUI", "Box/RankingButton",
     "opened alone the popup holds no previous season's ranking, and the ranking button opens none without it"},
    {"TreasureBoxListUI", "Panel/StageTypeTabs/NormalStageTab",
     "the list opens on the normal track, and choosing it again draws the same list"},
    {"TreasureBoxListUI", "Panel/NonPerfectClearStagePanel/NonPerfectClearStageButton",
     "the list opens scrolled to the stage the button names, so moving to it again changes nothing"},
    {"RaceTowerRankingPopup", "Box/RaceTabHuman",
     "the board opens on the Human race, and choosing it again draws the same list, from the cache once it came"},
    {"HordeLegacyRankingPopup", "PopupContainer/RankingTabButton",
     "the popup opens on the ranking tab, and selecting it again draws the same tab"},
    {"HordeLegacyRankingPopup", "PopupContainer/RankingTabContent/TopRankArea/TopRankPanel1/DetailButton",
     "a top stand with no ranker (no horde score this season in the sweep's world) opens no profile"},
    {"HordeLegacyRankingPopup", "PopupContainer/RankingTabContent/TopRankArea/TopRankPanel2/DetailButton",
     "a top stand with no ranker (no horde score this season in the sweep's world) opens no profile"},
    {"HordeLegacyRankingPopup", "PopupContainer/RankingTabContent/TopRankArea/TopRankPanel3/DetailButton",
     "a top stand with no ranker (no horde score this season in the sweep's world) opens no profile"},
    {"HordeLegacyRankingPopup", "PopupContainer/RankingTabContent/DailyScoreDetailButton",
     "the daily-score breakdown is bound only to the player's own daily scores, and the account has none this season"},
    {"HordeRankingInfoPopup", "PopupContainer/RankingTabButton",
     "the popup opens on the ranking tab, and selecting it again draws the same tab"},
    {"HordeRankingInfoPopup", "PopupContainer/RankingTabContent/TopRankArea/TopRankPanel1/DetailButton",
     "a top stand with no ranker (no horde score this season in the sweep's world) opens no profile"},
    {"HordeRankingInfoPopup", "PopupContainer/RankingTabContent/TopRankArea/TopRankPanel2/DetailButton",
     "a top stand with no ranker (no horde score this season in the sweep's world) opens no profile"},
    {"HordeRankingInfoPopup", "PopupContainer/RankingTabContent/TopRankArea/TopRankPanel3/DetailButton",
     "a top stand with no ranker (no horde score this season in the sweep's world) opens no profile"},
    {"HordeRankingInfoPopup", "PopupContainer/RankingTabContent/DailyScoreDetailButton",
     "the daily-score breakdown is bound only to the player's own daily scores, and the account has none this season"},
    {"HordeRankingInfoPopup", "PopupContainer/RankingTabContent/MyTierImage",
     "the player's own tier picture is shown with no tap action on this screen (its tier image takes no callback here)"},
    {"LimitedPackagePopup", "PopupPanel/LimitedPackageUI/TabButtonContainer/LimitedPackageTabButton",
     "the panel opens with its first product's tab selected, and a tap on the selected tab changes nothing"},
    {"MembershipUI", "VvipTabButton", "the screen opens on the VVIP page at position 0, where the VVIP tab snaps to"},
    {"MembershipUI", "BTN_Prev", "the screen opens on the VVIP page at position 0, where Previous snaps to"},
    {"RaceTowerExchangePopup", "Box/ScrollView/Content/RaceTowerExchangeItemUI(Clone)#4/RewardIconButton",
     "a later-open row (item id above 100) stores no row, so its reward detail does not react"},
    {"RaceTowerExchangePopup", "Box/ScrollView/Content/RaceTowerExchangeItemUI(Clone)#5/RewardIconButton",
     "a later-open row (item id above 100) stores no row, so its reward detail does not react"},
    {"RaceTowerFastAutoProgressUI", "TouchArea",
     "leaving fast auto progress does nothing while it is off (the overlay opened alone, outside a battle)"},
    {"RelicGachaMainUI", "Body/PityClaimButton", "the pity claim does nothing while the pity is not claimable"},
    {"ShopMainUI", "GeneralTabButton",
     "the shop opens on the general tab, and changing to the tab already shown announces nothing"},
    {"VordanUpgradeUI", "MainPanel/UpgradeTabButton",
     "the screen opens on the upgrade tab, and its tab button switches to the tab already shown"},
};

// The texts a log entry holds when a tap ran into a fault, each with its kind. The screen
// registry's refusal, the asset database's first miss of a path, and the forms the game's code
// writes when it cannot find a manager or service it needs.
struct FaultText {
  // A minimum: FaultOf accepts an entry at this level or above.
  engine::LogLevel level;
  std::string_view text;
  std::string_view kind;
};
// FaultOf takes the first row that matches, so a more specific text has to stand before a more
// general one.
constexpr FaultText FAULT_TEXTS[] = {
    {engine::LogLevel::Error, "화면 타입을 찾을 수 없습니다", "unknown screen type"},
    {engine::LogLevel::Warning, "missing asset: ", "missing asset"},
    {engine::LogLevel::Error, "Manager를 찾을 수 없", "missing manager"},
    {engine::LogLevel::Error, "Service를 찾을 수 없", "missing manager"},
    {engine::LogLevel::Error, "매니저를 찾을 수 없", "missing manager"},
    {engine::LogLevel::Error, "Manager not found", "missing manager"},
    {engine::LogLevel::Error, "Manager is null", "missing manager"},
    {engine::LogLevel::Error, "Manager가 null", "missing manager"},
    {engine::LogLevel::Error, "Service가 null", "missing manager"},
};

// ---- what the screens show: one hash per active UI element, by its path ----

using Picture = std::unordered_map<std::string, uint64_t>;

// Xor and multiply per byte, in the manner of FNV-1a. The result depends on the order of the
// bytes, so callers must feed their values in a fixed order.
void Mix(uint64_t& hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
}

template <class T>
void MixValue(uint64_t& hash, const T& value) {
  // Hashes the bytes in memory, so pass plain values without padding; padding bytes could make
  // equal structs hash differently. Floats count as changed on any difference in their bits.
  Mix(hash, &value, sizeof(value));
}

// The element's placement, fade, colour, picture and text.
uint64_t ElementHash(const engine::GameObject& go, const engine::RectTransform& rect) {
  uint64_t hash = 1469598103934665603ull;
  // World corners rather than local ones, so an element also counts as changed when only an
  // ancestor moved or scaled it.
  for (const engine::Vector2& corner : rect.GetWorldCorners()) {
    MixValue(hash, corner.x);
    MixValue(hash, corner.y);
  }
  if (const auto* group = go.GetComponent<engine::CanvasGroup>()) MixValue(hash, group->alpha());
  // A disabled graphic adds nothing, so switching one on or off alters the hash even when its
  // colour stays the same.
  if (const auto* graphic = go.GetComponent<engine::Graphic>(); graphic != nullptr && graphic->enabled()) {
    const engine::Color colour = graphic->color();
    for (float channel : {colour.r, colour.g, colour.b, colour.a}) MixValue(hash, channel);
  }
  if (const auto* image = go.GetComponent<engine::Image>(); image != nullptr && image->enabled())
    MixValue(hash, image->spriteId());
  if (const auto* text = go.GetComponent<engine::Text>(); text != nullptr && text->enabled())
    Mix(hash, text->text().data(), text->text().size());
  return hash;
}

// Every active UI element of the loaded scenes. Siblings of one name are told apart by their
// place among them ("Slot#2").
Picture TakePicture() {
  Picture picture;
  // An explicit stack in place of recursion, so a deep hierarchy costs heap and not call stack.
  // The visiting order does not matter because the result is keyed by path.
  std::vector<std::pair<engine::GameObject*, std::string>> stack;
  for (engine::Scene* scene : engine::SceneLoader::Get().LoadedScenes()) {
    for (engine::GameObject* root : scene->GetRootGameObjects()) stack.emplace_back(root, scene->name() + ":" + root->name());
  }
  while (!stack.empty()) {
    auto [go, path] = std::move(stack.back());
    stack.pop_back();
    // Skipping an inactive object skips its whole subtree, so hiding a panel makes every path
    // below it vanish from the next picture.
    if (go == nullptr || go->IsDestroyed() || !go->activeInHierarchy()) continue;
    // An object without a RectTransform is not recorded, but its children are still visited.
    if (const auto* rect = go->GetComponent<engine::RectTransform>()) picture[path] = ElementHash(*go, *rect);
    engine::Transform* t = go->transform();
    std::map<std::string, int32_t> seen;
    for (int32_t i = 0; i < t->childCount(); ++i) {
      engine::GameObject* child = t->GetChild(i)->gameObject();
      // Inactive siblings are counted too, so hiding one does not rename those after it. Three
      // children called Slot become Slot, Slot#1 and Slot#2.
      const int32_t k = seen[child->name()]++;
      stack.emplace_back(child, path + "/" + child->name() + (k > 0 ? "#" + std::to_string(k) : std::string()));
    }
  }
  return picture;
}

// The paths whose elements differ between two pictures (come, gone or changed).
std::set<std::string> Changes(const Picture& before, const Picture& after) {
  std::set<std::string> changed;
  for (const auto& [path, hash] : before) {
    const auto it = after.find(path);
    if (it == after.end() || it->second != hash) changed.insert(path);
  }
  // The first loop covered every path in `before`, so only the newly arrived ones are left to
  // find.
  for (const auto& [path, hash] : after) {
    if (!before.contains(path)) changed.insert(path);
  }
  return changed;
}

// ---- the buttons of a screen ----

// The button's path below the screen's root: names joined by "/", the k-th of several siblings of
// one name written "Name#k" (siblings on their way out left out). A fresh opening may build its
// lists anew, so a button is found again by this path, not by its object.
bool Leaving(const engine::Transform& t) {
  // An object whose destruction is pending can still hang under its parent beside its replacement.
  // Counting it would shift the numbers in the paths, so PathBelow and Follow both leave such
  // objects out.
  return t.gameObject()->IsDestroyed() || t.gameObject()->IsDestroyPending();
}

std::string PathBelow(const engine::Transform& root, const engine::Transform& button) {
  std::string path;
  // Climbs from the button and puts each name in front of what it has so far. The root's own name
  // is left out, so a button on the root itself gives an empty path, which Follow resolves to the
  // root again.
  for (const engine::Transform* t = &button; t != nullptr && t != &root; t = t->parent()) {
    int32_t sameName = 0;
    if (const engine::Transform* parent = t->parent()) {
      // Counts only the siblings ahead of t, which makes the first of a name 0 and leaves it
      // without a suffix.
      for (int32_t i = 0; i < parent->childCount() && parent->GetChild(i) != t; ++i) {
        const engine::Transform* sibling = parent->GetChild(i);
        if (!Leaving(*sibling) && sibling->gameObject()->name() == t->gameObject()->name()) ++sameName;
      }
    }
    std::string part = t->gameObject()->name();
    if (sameName > 0) part += "#" + std::to_string(sameName);
    path = path.empty() ? part : part + "/" + path;
  }
  return path;
}

// The inverse of PathBelow, and bound to the same numbering rules: a change to one has to be made
// in the other. Returns null as soon as one step of the path finds no child.
engine::GameObject* Follow(engine::Transform& root, std::string_view path) {
  engine::Transform* t = &root;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    int32_t wanted = 0;
    // "RaceTowerExchangeItemUI(Clone)#4" splits into the bare name and wanted = 4, which is the
    // fifth child of that name; without a suffix wanted stays 0, the first.
    if (const size_t hash = part.rfind('#'); hash != std::string_view::npos) {
      wanted = std::atoi(std::string(part.substr(hash + 1)).c_str());
      part = part.substr(0, hash);
    }
    engine::Transform* next = nullptr;
    for (int32_t i = 0, seen = 0; i < t->childCount() && next == nullptr; ++i) {
      engine::Transform* child = t->GetChild(i);
      if (Leaving(*child) || child->gameObject()->name() != part) continue;
      // `seen` advances only on children that match the name. For wanted = 2 the first two matches
      // compare 0 and 1 and are passed over, and the third is taken.
      if (seen++ == wanted) next = child;
    }
    if (next == nullptr) return nullptr;
    t = next;
  }
  return t->gameObject();
}

// What a player taps on the element: its button or its switch (a toggle), or none.
engine::Selectable* TapTargetOf(const engine::GameObject& go) {
  // The button wins where an object carries both, so every caller agrees on a single target per
  // object.
  if (auto* button = go.GetComponent<engine::Button>()) return button;
  return go.GetComponent<engine::Toggle>();
}

// Whether the element's centre lies outside a mask above it (a row scrolled past the edge of its
// list's viewport): a player sees nothing there to tap, and a tap lands on what lies behind.
bool ClippedAway(const engine::GameObject& go) {
  const engine::Vector2 centre = engine::EventSystem::ElementCenter(&go);
  // Every enabled mask up to the top is tested, because with nested lists an element may lie
  // inside the inner viewport and outside the outer one.
  for (const engine::Transform* at = go.transform()->parent(); at != nullptr; at = at->parent()) {
    const auto* mask = at->gameObject()->GetComponent<engine::RectMask2D>();
    if (mask == nullptr || !mask->isActiveAndEnabled() || mask->rectTransform() == nullptr) continue;
    const auto corners = mask->rectTransform()->GetWorldCorners();
    // Corners 0 and 2 are used as a diagonal pair; min and max keep the bounds ordered even when
    // the rectangle is mirrored.
    const float left = std::min(corners[0].x, corners[2].x), right = std::max(corners[0].x, corners[2].x);
    const float bottom = std::min(corners[0].y, corners[2].y), top = std::max(corners[0].y, corners[2].y);
    // With a viewport from y 200 to 900, a centre at 950 is cut off while one at exactly 900 still
    // counts as inside.
    if (centre.x < left || centre.x > right || centre.y < bottom || centre.y > top) return true;
  }
  return false;
}

// Whether a player could tap the button now: shown, enabled, on the screen and not cut off by its
// list, reached by the pointer and interactable.
bool Tappable(const engine::Selectable& button) {
  if (!button.isActiveAndEnabled() || button.GetComponent<engine::RectTransform>() == nullptr) return false;
  // TakesTap requires somewhere to write the covering element; the sweep needs only the yes or no.
  std::string coveredBy;
  const engine::GameObject& go = *button.gameObject();
  return DriveRunner::OnScreen(go) && !ClippedAway(go) && DriveRunner::TakesTap(go, coveredBy) &&
         DriveRunner::ReadyForTap(go);
}

std::vector<std::string> VisibleButtons(UIBase& screen) {
  std::vector<std::string> buttons;
  for (engine::Selectable* button : screen.gameObject()->GetComponentsInChildren<engine::Selectable>(false)) {
    // Comparing with TapTargetOf drops selectables that are neither button nor toggle, and lists
    // an object that has both only once.
    if (TapTargetOf(*button->gameObject()) == button && Tappable(*button))
      buttons.push_back(PathBelow(*screen.transform(), *button->transform()));
  }
  return buttons;
}

// The button at that path once a player could tap it (a list that builds or slides in is waited
// for, at most TAP_READY_FRAMES); null when it never could.
constexpr int32_t TAP_READY_FRAMES = 60;

// The screen comes as a Ref and the path by value because both are used again after suspensions,
// during which the screen may be destroyed and the caller's string may change.
engine::Task<engine::Ref<engine::GameObject>> ReadyButtonAsync(engine::Ref<UIBase> screen, std::string path) {
  for (int32_t frame = 0;; ++frame) {
    if (!screen) co_return engine::Ref<engine::GameObject>();
    engine::GameObject* target = Follow(*screen->transform(), path);
    engine::Selectable* button = target != nullptr ? TapTargetOf(*target) : nullptr;
    if (button != nullptr && Tappable(*button)) {
      engine::Task<> still = DriveRunner::WaitUntilStillAsync(target);
      co_await still;
      // Everything is looked up again after the wait: the list may have been rebuilt meanwhile,
      // which would leave the earlier pointers aimed at a destroyed row. The new target has to
      // pass Tappable too.
      target = screen ? Follow(*screen->transform(), path) : nullptr;
      button = target != nullptr ? TapTargetOf(*target) : nullptr;
      if (button != nullptr && Tappable(*button)) co_return engine::Ref<engine::GameObject>(target);
    }
    // Checked after the attempt, so frames 0 to 60 give 61 attempts with 60 waits between them.
    // Time spent waiting for the button to come to rest is not counted as frames.
    if (frame >= TAP_READY_FRAMES) co_return engine::Ref<engine::GameObject>();
    co_await engine::NextFrame();
  }
}

// ---- what a tap did ----

struct Signs {
  // Compared as a whole vector, so a change in the order of the open screens counts as an effect
  // just as an opened or closed one does.
  std::vector<UIBase*> open;
  uint64_t requests = 0;
  size_t urls = 0;
  std::string clipboard;
  std::string scene;
  bool loading = false;
};

Signs ReadSigns() {
  Signs signs;
  // With no UI manager the list stays empty, and the other signs are read regardless.
  if (UIManager* ui = FindRootManager<UIManager>()) signs.open = ui->OpenScreensTopFirst();
  signs.requests = engine::net::HttpClient::Current().Sent();
  signs.urls = engine::Application::OpenedURLs().size();
  signs.clipboard = engine::Application::ClipboardText();
  signs.scene = engine::SceneLoader::Get().GetActiveScene().name();
  if (SceneManager* scenes = FindRootManager<SceneManager>()) signs.loading = scenes->IsLoading;
  return signs;
}

// The type names of the screens open now (the main screen and its bars when the sweep begins).
std::set<std::string> OpenScreenNames() {
  // Type names rather than pointers, because reloading the scene creates new screen objects that
  // must still be recognised as the same ones.
  std::set<std::string> names;
  if (UIManager* ui = FindRootManager<UIManager>()) {
    for (UIBase* screen : ui->OpenScreensTopFirst()) names.insert(UIManager::TypeName(typeid(*screen)));
  }
  return names;
}

// After a tap that loaded another scene: lets that load end, loads `scene` again through the
// scene manager and, once the screens of `home` are open again, closes every other screen that
// greets the return (a mode's lobby reopened, arrival popups) until none has come for
// DriveRunner::CLOSE_POPUPS_QUIET_SECONDS. Empty when back, else the reason.
engine::Task<std::string> ReturnHomeAsync(std::string scene, std::set<std::string> home, std::function<double()> wallClock) {
  // One deadline spans the wait for the foreign load as well as the settling afterwards, so a slow
  // load leaves less time for the screens.
  const double deadline = wallClock() + ButtonSweep::RETURN_LIMIT_SECONDS;
  auto loading = [] {
    SceneManager* scenes = FindRootManager<SceneManager>();
    return scenes != nullptr && scenes->IsLoading;
  };
  while (loading()) {
    if (wallClock() >= deadline) co_return "the other scene did not finish loading";
    co_await engine::NextFrame();
  }
  // Skipped when the load ended in the starting scene itself, as after a tap that reloads it; only
  // the settling below is then needed.
  if (engine::SceneLoader::Get().GetActiveScene().name() != scene) {
    // The other scene's start (a battle's first card offer) runs to where it waits for the player,
    // so leaving it cuts off nothing halfway.
    co_await engine::Delay(ButtonSweep::OTHER_SCENE_MS, engine::DelayType::Unscaled);
    SceneManager* scenes = FindRootManager<SceneManager>();
    if (scenes == nullptr) co_return "no scene manager";
    // The lobby's own way in also ends what the battle left running.
    engine::Task<> back = scene == SceneManager::LOBBY_SCENE ? scenes->LoadLobbySceneAsync() : scenes->LoadSceneAsync(scene);
    co_await back;
  }
  // The moment since which nothing has been busy; each busy frame below moves it forward.
  double quietSince = engine::Time::unscaledTimeAsDouble();
  for (;;) {
    if (wallClock() >= deadline) co_return "the screens of " + scene + " did not settle again";
    UIManager* ui = FindRootManager<UIManager>();
    const std::set<std::string> open = OpenScreenNames();
    // std::includes needs both ranges sorted, which std::set provides. Extra open screens do not
    // matter here; they are closed below.
    const bool homeOpen = std::includes(open.begin(), open.end(), home.begin(), home.end());
    bool busy = !homeOpen || loading() || ui == nullptr;
    if (ui != nullptr && homeOpen) {
      // Emptied before the hiding, so that popups still queued do not take the place of those
      // being closed.
      ui->ClearPopupQueue();
      for (UIBase* screen : ui->OpenScreensTopFirst()) {
        if (home.contains(UIManager::TypeName(typeid(*screen)))) continue;
        ui->Hide(typeid(*screen));
        // A screen hidden in this frame restarts the quiet period, since closing it may bring up
        // another one.
        busy = true;
      }
      busy = busy || ui->IsProcessingPopupQueue();
    }
    const double now = engine::Time::unscaledTimeAsDouble();
    if (busy) quietSince = now;
    // If the last greeting popup was hidden at second 12, this succeeds once the clock reaches 12
    // plus the quiet period with no further busy frame.
    if (now - quietSince >= DriveRunner::CLOSE_POPUPS_QUIET_SECONDS) co_return std::string();
    co_await engine::NextFrame();
  }
}

}  // namespace

std::span<const ButtonSweep::Quiet> ButtonSweep::QuietButtons() { return QUIET_BUTTONS; }

// Both texts must match exactly, including any "#k" suffix, so renaming or reordering elements in
// a screen means updating its row in the table.
const ButtonSweep::Quiet* ButtonSweep::FindQuiet(std::string_view screen, std::string_view button) {
  for (const Quiet& quiet : QuietButtons()) {
    if (quiet.screen == screen && quiet.button == button) return &quiet;
  }
  return nullptr;
}

std::optional<std::string_view> ButtonSweep::FaultOf(engine::LogLevel level, std::string_view message) {
  // An exception is a fault whatever its message says, so the table is not consulted.
  if (level == engine::LogLevel::Exception) return "exception";
  for (const FaultText& fault : FAULT_TEXTS) {
    if (level >= fault.level && message.find(fault.text) != std::string_view::npos) return fault.kind;
  }
  return std::nullopt;
}

std::string ButtonSweep::Tally::Line() const {
  // Reads, for instance, "button sweep: 3 screens, 40 buttons, 2 dead".
  return "button sweep: " + std::to_string(screens) + " screens, " + std::to_string(buttons) + " buttons, " +
         std::to_string(dead) + " dead";
}

std::vector<std::string> ButtonSweep::ScreensOf(const Selection& selection) {
  const std::vector<std::string> all = selection.only.empty() ? ScreenTypeRegistry::Names() : selection.only;
  std::vector<std::string> screens;
  // At least 1, which keeps the modulo below from dividing by zero.
  const int32_t of = std::max(selection.of, 1);
  for (size_t i = 0; i < all.size(); ++i) {
    // Deals the screens out in turn: of 7 screens, part 1 of 3 gets indexes 1 and 4. Parts 0 to of
    // - 1 together cover every index exactly once, and a part outside that range gets none.
    if (static_cast<int32_t>(i % static_cast<size_t>(of)) == selection.part) screens.push_back(all[i]);
  }
  return screens;
}

// The tally is written through the pointer across many suspensions and is not checked for null, so
// it has to outlive the task.
engine::Task<> ButtonSweep::RunAsync(std::vector<std::string> screens, Tally* tally, std::function<double()> wallClock) {
  const std::string home = engine::SceneLoader::Get().GetActiveScene().name();
  // Taken before anything is opened: whatever is on display now is what ReturnHomeAsync later
  // waits for and leaves open.
  const std::set<std::string> homeScreens = OpenScreenNames();
  for (size_t s = 0; s < screens.size(); ++s) {
    const std::string& name = screens[s];
    // A first opening, fresh as every later one, lists the buttons and what changes on the
    // screens by itself.
    if (UIManager* ui = FindRootManager<UIManager>(); ui != nullptr && ScreenTypeRegistry::Find(name))
      ui->ForgetHidden(*ScreenTypeRegistry::Find(name));
    ScreenWalk walk;
    engine::Task<ScreenWalk::Opening> opening = walk.OpenAsync(name);
    const ScreenWalk::Opening opened = co_await opening;
    // Without a UI manager no later screen could open either, so the run ends here, whereas a
    // single screen that fails is noted and passed over.
    if (opened == ScreenWalk::Opening::NoUi) {
      tally->lines.push_back("button sweep: no UI manager; stopped before " + name);
      co_return;
    }
    if (opened != ScreenWalk::Opening::Open) {
      tally->lines.push_back("button sweep: " + name +
                             (opened == ScreenWalk::Opening::NotOpened ? " did not open" : " closed itself while it opened"));
      if (opened == ScreenWalk::Opening::ClosedItself) {
        engine::Task<> closing = walk.CloseAsync(true);
        co_await closing;
      }
      continue;
    }
    // Kept as paths because this opening is closed before the first tap, and every tap meets newly
    // opened objects.
    const std::vector<std::string> buttons = VisibleButtons(*walk.Screen());
    const Picture still = TakePicture();
    co_await engine::Delay(IDLE_WATCH_MS, engine::DelayType::Unscaled);
    // Nothing is tapped between the two pictures, so what differs moves by itself, such as a
    // countdown or an animation. These paths are later not accepted as evidence that a tap worked.
    const std::set<std::string> idle = Changes(still, TakePicture());
    {
      engine::Task<> closing = walk.CloseAsync(true);
      co_await closing;
    }
    // Counts only screens that opened and were examined; those that failed above appear just as
    // lines.
    ++tally->screens;

    for (const std::string& button : buttons) {
      const std::string label = name + "/" + button;
      // Each button gets its own opening, so the effect of one tap cannot hide or disable the next
      // button.
      engine::Task<ScreenWalk::Opening> again = walk.OpenAsync(name);
      if (co_await again != ScreenWalk::Opening::Open) {
        tally->lines.push_back("button sweep: " + name + " did not open again for " + button);
        engine::Task<> closing = walk.CloseAsync(true);
        co_await closing;
        continue;
      }
      engine::Task<engine::Ref<engine::GameObject>> ready = ReadyButtonAsync(engine::Ref<UIBase>(walk.Screen()), button);
      const engine::Ref<engine::GameObject> target = co_await ready;
      if (!target) {
        // Tells a screen that vanished from a button that never became tappable, so the report
        // points at the right cause.
        const bool gone = walk.Screen() == nullptr || !walk.Screen()->gameObject()->activeInHierarchy();
        tally->lines.push_back("button sweep: " + label +
                               (gone ? " could not be tapped: its screen closed itself on a fresh opening"
                                     : " could not be tapped on a fresh opening"));
        engine::Task<> closing = walk.CloseAsync(true);
        co_await closing;
        continue;
      }

      // The tap, with the log listened to until its effect has had its time.
      std::vector<std::string> faults;
      // The listener holds a reference to `faults`, so it must be removed before this iteration
      // ends. Any new exit between here and RemoveListener has to remove it as well.
      const engine::Log::ListenerId listener = engine::Log::AddEntryListener(
          [&faults](engine::LogLevel level, std::string_view message, std::string_view place) {
            if (std::optional<std::string_view> kind = FaultOf(level, message)) {
              std::string line = std::string(*kind) + ": " + std::string(message);
              if (!place.empty()) line.append(" (at ").append(place).append(")");
              faults.push_back(std::move(line));
            }
          });
      // The signs and the picture are read right before the tap, so whatever opening the screen
      // caused is already part of the baseline.
      const Signs before = ReadSigns();
      const Picture shown = TakePicture();
      ++tally->buttons;
      engine::Task<> tap = DriveRunner::TapAsync(target.Get());
      co_await tap;
      // A fixed delay first, because an effect that starts late would otherwise be missed by a
      // settle check that finds everything at rest.
      co_await engine::Delay(TAP_EFFECT_MS, engine::DelayType::Unscaled);
      engine::Task<> settle = DriveRunner::WaitUntilSettledAsync();
      co_await settle;
      const Signs after = ReadSigns();
      // A load in progress counts as leaving even while the old scene is still the active one.
      const bool leftScene = after.scene != before.scene || after.loading;
      // A tap that loads another scene is followed there and back, its faults heard all the way.
      std::string wayBack;
      if (leftScene) {
        engine::Task<std::string> back = ReturnHomeAsync(home, homeScreens, wallClock);
        wayBack = co_await back;
      }
      engine::Log::RemoveListener(listener);

      // These comparisons are cheap and come first; the full picture is taken again only when none
      // of them shows an effect.
      bool changed = leftScene || after.open != before.open || after.requests != before.requests ||
                     after.urls != before.urls || after.clipboard != before.clipboard;
      if (!changed) {
        for (const std::string& path : Changes(shown, TakePicture())) {
          // If `idle` holds the path of a ticking clock, a new time on it proves nothing; one
          // changed path outside that set is enough.
          if (!idle.contains(path)) {
            changed = true;
            break;
          }
        }
      }
      bool dead = false;
      // Faults count even when the tap changed something or the button is listed as quiet. Two
      // faults give two lines but raise the dead count by one.
      for (const std::string& fault : faults) {
        tally->lines.push_back("button sweep: dead: " + label + ": " + fault);
        dead = true;
      }
      // A tap that logged its fault is named by it alone.
      if (!dead && !changed && FindQuiet(name, button) == nullptr) {
        tally->lines.push_back("button sweep: dead: " + label + ": the tap changed nothing");
        dead = true;
      }
      if (dead) ++tally->dead;

      if (!wayBack.empty()) {
        tally->lines.push_back("button sweep: " + label + " loaded another scene and the way back failed: " + wayBack);
        // Added only if the button was not already counted above, so one button never counts
        // twice.
        if (!dead) ++tally->dead;
        // The remaining screens rely on the starting scene, so the sweep ends here instead of
        // reporting failures that would follow from the wrong scene.
        co_return;
      }
      if (leftScene) continue;  // the screens of the scene it left have gone with it
      engine::Task<> closing = walk.CloseAsync(true);
      co_await closing;
    }
  }
}

}  // namespace game
