// The horde buff list, the buff tooltip and the damage formula's horde reads: the rows of the
// day's buffs, the once-a-day re-draw (after a watched ad, or at once without the ad service),
// the tooltip's placement inside its parent and its dismissal, and the buffs' damage share in a
// horde run only.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/modes/horde/HordeBuffIconComponent.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/modes/horde/ui/HordeBuffPopupUI.h"
#include "game/modes/horde/ui/HordeBuffTooltipUI.h"
#include "game/modes/horde/ui/HordeScreenTemplates.h"
#include "game/scenes/SceneManager.h"
#include "game/services/ads/IRewardedAdManager.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/ToastUI.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/UITestScreens.h"

namespace {

using game::EUnitType;
using game::HordeBuffData;
using game::HordeBuffEffectType;
using game::HordeDungeonManager;
using game::LocalizationManager;

// Runs the real horde manager, popup, tooltip and damage calculation against a service locator, a
// clock and a random source that the fixture holds. SetUp feeds six buff rows and a first day's
// server list; a test that wants another list moves `now` on by a day first, because a second list
// on the same day is not taken. The scripted ad answers inside the call, so the refresh runs
// without waiting for an outside callback. Frames are run by hand after an action, so that tasks,
// toasts and fades move on before a check.
class HordeBuffScriptedAds final : public game::IRewardedAdManager {
 public:
  // Chooses the outcome of the next ad; it must be set before the button is clicked, because the
  // answer comes within that click.
  bool watched = true;
  // Counts over the whole test and is not reset between the cases of a loop.
  int32_t shown = 0;
  std::string placement;
  void ShowRewardedAd(const std::string& where, std::function<void()> onAdComplete,
                      std::function<void()> onAdFailed) override {
    ++shown;
    placement = where;
    // Exactly one of the two callbacks runs, and it runs before ShowRewardedAd returns, so the
    // code that asked for the ad has its answer while still inside its own call.
    if (watched)
      onAdComplete();
    else
      onAdFailed();
  }
};

// One value serves all three levels, so a buff's place in the day's list does not change its
// effect: value 10 reads as 10 at level one and at level three. The equal weights favour no row in
// the personal draw.
HordeBuffData HordeListBuff(int32_t id, HordeBuffEffectType effect, int32_t value) {
  HordeBuffData row;
  row.buffId = id;
  row.effectType = effect;
  row.weight = 10;
  row.normalValue = value;
  row.epicValue = value;
  row.specialValue = value;
  return row;
}

class HordeBuffScreensTest : public test_ui::ManagersTest {
 protected:
  // Swaps the bound service locator for the fixture's own, then starts the horde manager. The
  // services go into the locator before the manager starts, and the buff rows are set before the
  // list that names their ids.
  void SetUp() override {
    ManagersTest::SetUp();
    game::HordeScreenTemplates::RegisterAll();
    // Kept so that TearDown can bind it again; it may be null, and then nothing is bound back.
    _rootLocator = pellum::MainInstaller::TryResolve<game::IServiceLocator>();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    locator.Put<game::UIManager>(&ui());
    locator.Put<game::ToastManager>(game::FindRootManager<game::ToastManager>());
    scenes = std::make_shared<game::SceneManager>();
    locator.Put<game::SceneManager>(scenes.get());
    horde = std::make_shared<HordeDungeonManager>();
    locator.Put<HordeDungeonManager>(horde.get());
    // The lambda reads `now` at each call, so assigning to `now` is enough to move the manager to
    // another day.
    horde->ServerClock = [this]() -> std::optional<engine::DateTime> { return now; };
    // A borrowed pointer to a member of this fixture, which therefore has to outlive the manager.
    horde->BuffRandom = &random;
    engine::Task<> start = horde->InitializeAsync();
    RunFrames(2);
    ASSERT_TRUE(start.IsCompleted());
    // Ids 1, 2 and 7 make up the first day's list; 8, 9 and 10 serve the draws and the damage
    // cases.
    horde->SetBuffRows({HordeListBuff(1, HordeBuffEffectType::HeroBasicDamage, 10), HordeListBuff(2, HordeBuffEffectType::SlowDuration, 6),
                        HordeListBuff(7, HordeBuffEffectType::GlobalCriticalRate, 3),
                        HordeListBuff(8, HordeBuffEffectType::TurretRangeDamage, 20),
                        HordeListBuff(9, HordeBuffEffectType::NinjaBasicDamage, 15),
                        HordeListBuff(10, HordeBuffEffectType::ZeusCooldown, 5)});
    // The place in the list is the level: 1 at level one, 2 at level two, 7 at level three.
    horde->UpdateDailyBuffsFromServer(std::vector<int32_t>{1, 2, 7});
  }
  void TearDown() override {
    // Popups are hidden while the fixture's locator is still bound, and the frames let their
    // closing finish before the managers go.
    ui().HideAllPopups().Forget();
    RunFrames(3);
    // The ad test ends with `ads` still bound. That object is a member of this fixture, so the
    // binding must not outlive it.
    pellum::MainInstaller::Clean<game::IRewardedAdManager>();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    if (_rootLocator != nullptr) pellum::MainInstaller::Bind<game::IServiceLocator>(_rootLocator);
    // The locator holds plain pointers to both managers, so they are released only after the
    // locator itself is no longer bound.
    horde->Cleanup();
    horde.reset();
    scenes.reset();
    ManagersTest::TearDown();
  }

  // Opens the popup the way the lobby would need it: Show first, then the title and the day's
  // buffs. Null comes back when Show fails, so callers assert on it.
  game::HordeBuffPopupUI* OpenList() {
    auto* popup = ui().Show<game::HordeBuffPopupUI>();
    if (popup != nullptr) popup->ShowBuffPopup("Theme", *horde->CurrentDailyBuffs);
    RunFrames(2);
    return popup;
  }
  // Keeps the list's order, so comparing two results notices a changed level as well as a changed
  // buff.
  std::vector<int32_t> ActiveIds() const {
    std::vector<int32_t> ids;
    for (const game::HordeDailyBuff& buff : *horde->CurrentDailyBuffs) ids.push_back(buff.buffId);
    return ids;
  }
  // Gives an empty text when there is no manager, toast or label, so an absent message fails the
  // comparison instead of crashing the test.
  std::string LastToast() {
    auto* toasts = game::FindRootManager<game::ToastManager>();
    game::ToastUI* view = toasts != nullptr ? toasts->CurrentToast() : nullptr;
    return view != nullptr && view->messageText ? view->messageText->text() : "";
  }

  // A fixed seed makes the personal draws repeat from run to run.
  engine::Random random{7};
  // Six in the morning UTC; AddDays keeps the hour, so each step lands well inside the next UTC
  // day.
  engine::DateTime now = engine::DateTime(2026, 1, 9, 6, 0, 0, 0, engine::DateTimeKind::Utc);
  test_meta::TestLocator locator;
  game::IServiceLocator* _rootLocator = nullptr;
  std::shared_ptr<game::SceneManager> scenes;
  std::shared_ptr<HordeDungeonManager> horde;
  HordeBuffScriptedAds ads;
};

TEST_F(HordeBuffScreensTest, TheListShowsOneRowPerBuffAndAnEmptyListCloses) {
  // A separate instance is built straight from the template to read its load option, and is
  // destroyed before the popup under test opens.
  engine::GameObject* built = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::HordeBuffPopupUI>());
  ASSERT_NE(built, nullptr);
  EXPECT_FALSE(built->GetComponent<game::HordeBuffPopupUI>()->uiOptions.isActiveOnLoad) << "not active on load";
  engine::Object::DestroyImmediate(built);

  game::HordeBuffPopupUI* popup = OpenList();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->BuffItems().size(), 3u);
  // A reference into the manager's current list; it is usable here because nothing replaces that
  // list while the test reads it.
  const game::HordeDailyBuff& first = horde->CurrentDailyBuffs->at(0);
  EXPECT_EQ(popup->BuffItems()[0]->_buffNameText->text(), first.GetBuffNameWithLevel());
  EXPECT_EQ(popup->BuffItems()[0]->_buffDescText->text(), first.GetFormattedDescription());
  EXPECT_EQ(popup->_titleText->text(), LocalizationManager::GetLocalizedTextFormat("buff_list_title", std::string("Theme")));
  // The id is padded to six digits: 7 becomes 000007.
  EXPECT_EQ(game::HordeDailyBuff::IconPathOf(7), "Buffs/000007");

  popup->ShowBuffPopup("Theme", {});
  // Closing is not finished within the call, so frames run before the manager is asked.
  RunFrames(3);
  EXPECT_EQ(ui().IsOpened<game::HordeBuffPopupUI>(), nullptr) << "an empty list is not shown";
}

TEST_F(HordeBuffScreensTest, AWatchedAdOrNoAdServiceRedrawsOnceADayAndAFailedAdDoesNot) {
  // Taken before the loop and compared only in the failed case, which comes first, while no draw
  // has yet replaced the server's buffs.
  const std::vector<int32_t> serverIds = ActiveIds();
  struct Case {
    const char* name;
    bool adService;
    bool watched;
    bool redrawn;
    const char* toast;
  };
  // Without the ad service the touch re-draws at once; each case starts on a fresh day's draw.
  for (const Case& c : {Case{"the ad failed", true, false, false, "ad_watch_failed"},
                        Case{"no ad service", false, true, true, "horde_buff_refresh_success"},
                        Case{"the ad was watched", true, true, true, "horde_buff_refresh_success"}}) {
    SCOPED_TRACE(c.name);
    // A new day reopens the draw that the previous case may have spent.
    now = now.AddDays(1);
    ASSERT_TRUE(horde->CanRefreshPersonalBuffs());
    // The case before may have left the ad service bound, and the second case needs none at all.
    pellum::MainInstaller::Clean<game::IRewardedAdManager>();
    if (c.adService) pellum::MainInstaller::Bind<game::IRewardedAdManager>(&ads);
    ads.watched = c.watched;
    game::HordeBuffPopupUI* popup = OpenList();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->_refreshButtonObject->activeSelf());
    popup->OnRefreshButtonClicked();
    RunFrames(2);
    EXPECT_EQ(LastToast(), LocalizationManager::GetLocalizedText(c.toast));
    EXPECT_EQ(horde->CanRefreshPersonalBuffs(), !c.redrawn) << "the day's one draw is spent only by a watched ad";
    if (!c.redrawn) {
      EXPECT_EQ(ActiveIds(), serverIds);
    }
    // The busy state has to end on the failed path as well as on the redrawn one.
    EXPECT_FALSE(popup->IsProcessingRefresh());
    EXPECT_EQ(popup->_refreshButtonObject->activeSelf(), !c.redrawn) << "the button goes once the day's draw is used";
    if (c.redrawn) {
      // A draw gives one buff for each of the three levels, and the open popup must show the new
      // ones without being opened again.
      ASSERT_EQ(popup->BuffItems().size(), 3u);
      EXPECT_EQ(popup->BuffItems()[0]->_buffNameText->text(), horde->CurrentDailyBuffs->at(0).GetBuffNameWithLevel());
    }
    popup->CloseUI();
    RunFor(1.0f);  // the toast and the popup are gone before the next case
  }
  // Two of the three cases have an ad service, and the one without it must not reach the ad
  // object: 1 + 0 + 1.
  EXPECT_EQ(ads.shown, 2);
  EXPECT_EQ(ads.placement, "horde_buff_refresh");
}

TEST_F(HordeBuffScreensTest, TheTooltipStaysInsideItsParentAndAnOversizedOneIsPinnedToTheMinimumEdge) {
  // A copy, so the buff stays the same whatever happens to the manager's list.
  const game::HordeDailyBuff buff = horde->CurrentDailyBuffs->at(0);
  // The parameters go by position: the buff first, then the screen point.
  auto* tooltip = ui().Show<game::HordeBuffTooltipUI>(game::UIParams{buff, engine::Vector2{0.0f, 0.0f}});
  ASSERT_NE(tooltip, nullptr);
  EXPECT_EQ(tooltip->_titleText->text(), buff.GetBuffNameWithLevel());
  RunFor(0.3f);  // faded in at full scale
  engine::RectTransform* box = tooltip->_container.Get();
  // The placement is checked against the parent's rectangle, not against the whole screen.
  auto* parent = dynamic_cast<engine::RectTransform*>(box->parent());
  ASSERT_NE(parent, nullptr);
  const engine::Rect area = parent->WorldRect();

  // Near the top right corner the whole box stays inside.
  tooltip->SetContentAndScreenPosition(buff, {area.xMax() - 1.0f, area.yMax() - 1.0f});
  // The point lies one unit inside the top right corner, so a larger box opening to the right or
  // upwards would cross an edge unless it is moved back. The half unit allows for rounding.
  engine::Rect placed = box->WorldRect();
  EXPECT_LE(placed.xMax(), area.xMax() + 0.5f);
  EXPECT_LE(placed.yMax(), area.yMax() + 0.5f);

  // Wider than its parent: the lowest bound wins wherever the point is.
  box->SetSizeDelta({area.width * 2.0f, 100.0f});
  tooltip->SetContentAndScreenPosition(buff, {area.xMax() - 1.0f, area.CenterY()});
  // With a parent reaching from 0 to 1000 the box is 2000 wide and cannot satisfy both edges: its
  // left side must sit at 0, and the right side runs over.
  placed = box->WorldRect();
  EXPECT_NEAR(placed.xMin(), area.xMin(), 1.0f);
}

// Both of the tooltip's parameters are optional: opened with neither it still fades in and closes
// at the next touch.
TEST_F(HordeBuffScreensTest, ATooltipOpenedWithoutParametersStillFadesInAndClosesAtATouch) {
  // Show is called with no parameters at all, so neither text nor position is set by the opener.
  auto* tooltip = dynamic_cast<game::HordeBuffTooltipUI*>(ui().Show<game::HordeBuffTooltipUI>());
  ASSERT_NE(tooltip, nullptr);
  RunFor(0.3f);
  ASSERT_TRUE(tooltip->IsOpened());
  EXPECT_NEAR(tooltip->_canvasGroup->alpha(), 1.0f, 0.01f);
  engine::Input::QueueTouch(3, engine::TouchPhase::Began, {5.0f, 5.0f});
  // The press gets a frame of its own, so it is seen as a press before the release is queued.
  RunFrames(1);
  engine::Input::QueueTouch(3, engine::TouchPhase::Ended, {5.0f, 5.0f});
  // Leaves time for the closing to finish, after which the UI manager no longer reports the
  // tooltip.
  RunFor(0.2f);
  EXPECT_EQ(ui().IsOpened<game::HordeBuffTooltipUI>(), nullptr);
}

TEST_F(HordeBuffScreensTest, ABuffIconTapOpensTheTooltipAndATouchDuringItsFadeInClosesIt) {
  engine::GameObject* iconObject = engine::GameObject::Create("BuffIcon", Canvas(game::eUIPosition::UI));
  iconObject->AddComponent<engine::RectTransform>();
  auto* icon = iconObject->AddComponent<game::HordeBuffIconComponent>();
  icon->SetupIcon(std::nullopt);
  EXPECT_FALSE(iconObject->activeSelf()) << "no buff: no icon";
  // Index 1 is the buff with id 2, so a tooltip that took the first buff of the list would be
  // noticed.
  icon->SetupIcon(horde->CurrentDailyBuffs->at(1));
  ASSERT_TRUE(icon->IsInitialized());

  engine::PointerEventData tap;
  tap.position = {300.0f, 400.0f};
  icon->OnPointerClick(tap);
  // Looked up before any frame runs: the click creates the tooltip and hands it the buff in the
  // same call.
  auto* tooltip = dynamic_cast<game::HordeBuffTooltipUI*>(ui().IsOpened<game::HordeBuffTooltipUI>());
  ASSERT_NE(tooltip, nullptr);
  ASSERT_TRUE(tooltip->BuffData());
  EXPECT_EQ(tooltip->BuffData()->buffId, horde->CurrentDailyBuffs->at(1).buffId);

  EXPECT_FALSE(tooltip->IsOpened()) << "not listening before it is shown";
  RunFrames(1);
  // One frame is enough for it to listen, well before the fade-in has ended.
  ASSERT_TRUE(tooltip->IsOpened());
  engine::Input::QueueTouch(3, engine::TouchPhase::Began, {5.0f, 5.0f});
  RunFrames(1);
  EXPECT_FALSE(tooltip->IsOpened()) << "a touch during the fade-in closes it";
  engine::Input::QueueTouch(3, engine::TouchPhase::Ended, {5.0f, 5.0f});
  // The tooltip stops being open at the touch, but the UI manager lets go of it only after the
  // closing has run.
  RunFor(0.2f);
  EXPECT_EQ(ui().IsOpened<game::HordeBuffTooltipUI>(), nullptr);

  icon->Clear();
  // The same tap that opened the tooltip above, so only the cleared buff can make the difference.
  icon->OnPointerClick(tap);
  EXPECT_EQ(ui().IsOpened<game::HordeBuffTooltipUI>(), nullptr) << "a cleared icon opens nothing";
  engine::Object::DestroyImmediate(iconObject);
}

TEST_F(HordeBuffScreensTest, TheBuffsAddTheirDamageShareOnlyInAHordeRun) {
  engine::GameObject* damageObject = engine::GameObject::Create("DamageCalculationManager");
  auto* damage = damageObject->AddComponent<game::DamageCalculationManager>();
  const std::string direct = game::UnitDataAssets::DAMAGE;
  const std::string splash = game::UnitDataAssets::SPLASH_DAMAGE;
  // The share is a fraction and the terms add up: buffs 1 and 7 give the Marine's direct hits 0.10
  // - 0.25 = -0.15.
  struct Case {
    std::vector<int32_t> buffs;
    EUnitType unit;
    std::string parameter;
    float share;
  };
  // Ids 2 and 10, a slow duration and a cooldown, mostly fill the list's other places and add no
  // damage share.
  const Case cases[] = {
      {{1, 2, 10}, EUnitType::Marine, direct, 0.10f},     // the hero's basic damage
      {{1, 2, 10}, EUnitType::Archon, direct, 0.0f},      // not the Archon's
      {{8, 2, 10}, EUnitType::Turret, splash, 0.20f},     // the turret's range damage
      {{8, 2, 10}, EUnitType::Turret, direct, -0.25f},    // at the cost of its direct hits
      {{9, 2, 10}, EUnitType::Ninja, direct, 0.15f},
      {{7, 2, 10}, EUnitType::Marine, direct, -0.25f},    // the global critical rate lowers every hit
      {{1, 7, 10}, EUnitType::Marine, direct, -0.15f},
      {{1, 2, 10}, EUnitType::Marine, "range", 0.0f},
  };
  for (const Case& c : cases) {
    // Without the new day the manager would keep the first case's list and the later cases would
    // test the wrong buffs.
    now = now.AddDays(1);
    horde->UpdateDailyBuffsFromServer(c.buffs);
    SCOPED_TRACE(std::string(engine::EnumToString(c.unit)) + " " + c.parameter);
    scenes->CurrentGameMode = game::GameModeType::Standard;
    // The stage is a horde stage in both modes, so the game mode alone decides whether the buffs
    // count.
    scenes->SelectedStageID = 4501;
    EXPECT_FLOAT_EQ(damage->GetHordeDungeonPercentageDamageModifiers(c.unit, c.parameter), 0.0f) << "not a horde run";
    // The baseline is read with the day's buffs already active but outside the horde, to be
    // compared with the same read inside it.
    const float shownOutside = damage->CalculateBaseDamageOnly(c.unit);
    scenes->CurrentGameMode = game::GameModeType::Horde;
    EXPECT_NEAR(damage->GetHordeDungeonPercentageDamageModifiers(c.unit, c.parameter), c.share, 1e-5f);
    // The damage a unit shows and stores leaves the horde terms out.
    EXPECT_FLOAT_EQ(damage->CalculateBaseDamageOnly(c.unit), shownOutside);
  }
  // The critical rate's penalty falls on splash damage too, while the turret's penalty spares it,
  // which is why the turret's splash row above keeps its full 0.20.
  EXPECT_FLOAT_EQ(game::DamageCalculationManager::GetHordeBuffPenaltyValue(HordeBuffEffectType::GlobalCriticalRate, splash),
                  -0.25f);
  EXPECT_FLOAT_EQ(game::DamageCalculationManager::GetHordeBuffPenaltyValue(HordeBuffEffectType::TurretRangeDamage, splash),
                  0.0f);
  engine::Object::DestroyImmediate(damageObject);
}

TEST_F(HordeBuffScreensTest, TheGlobalCriticalRateBuffRaisesEveryHeroButTheMarinesCriticalChanceInAHordeRun) {
  engine::GameObject* damageObject = engine::GameObject::Create("DamageCalculationManager");
  auto* damage = damageObject->AddComponent<game::DamageCalculationManager>();
  damage->SetUnitCriticalBase(EUnitType::Archon, {0.0f, 1.0f});  // no unit assets here
  now = now.AddDays(1);
  // The value is in percent points: 3 raises the chance by 0.03.
  horde->UpdateDailyBuffsFromServer(std::vector<int32_t>{7, 2, 10});  // a critical rate of 3
  scenes->SelectedStageID = 4501;
  struct Case {
    const char* name;
    game::GameModeType mode;
    EUnitType unit;
    float raisedBy;
  };
  const Case cases[] = {{"a hero in the horde", game::GameModeType::Horde, EUnitType::Archon, 0.03f},
                        {"outside the horde", game::GameModeType::Standard, EUnitType::Archon, 0.0f},
                        {"the Marine", game::GameModeType::Horde, EUnitType::Marine, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scenes->CurrentGameMode = game::GameModeType::Standard;
    // The unit's own chance is read first and subtracted below, so only the buff's part is
    // compared, whatever the base is.
    const float plain = damage->GetUnitCriticalInfo(c.unit, 10.0f, false).chance;
    scenes->CurrentGameMode = c.mode;
    EXPECT_NEAR(damage->GetUnitCriticalInfo(c.unit, 10.0f, false).chance - plain, c.raisedBy, 1e-5f);
  }
  engine::Object::DestroyImmediate(damageObject);
}

TEST_F(HordeBuffScreensTest, TheVordanHealthBuffRaisesTheAttackPowerByHalfInAHordeRun) {
  engine::GameObject* damageObject = engine::GameObject::Create("DamageCalculationManager");
  auto* damage = damageObject->AddComponent<game::DamageCalculationManager>();
  // Id 11 is not among SetUp's rows, so the rows have to be set before a list may name it.
  horde->SetBuffRows({HordeListBuff(11, HordeBuffEffectType::VordanHealthPercent, 50),
                      HordeListBuff(2, HordeBuffEffectType::SlowDuration, 6),
                      HordeListBuff(10, HordeBuffEffectType::ZeusCooldown, 5)});
  // SetUp has already used up this day's list, so the new one needs the next day.
  now = now.AddDays(1);
  horde->UpdateDailyBuffsFromServer(std::vector<int32_t>{11, 2, 10});
  scenes->SelectedStageID = 4501;
  scenes->CurrentGameMode = game::GameModeType::Standard;
  const float plain = damage->BaseAttackPower();
  scenes->CurrentGameMode = game::GameModeType::Horde;
  // A value of 50 multiplies by 1 + 50 / 100: an attack power of 200 would become 300.
  EXPECT_FLOAT_EQ(damage->BaseAttackPower(), plain * 1.5f);
  engine::Object::DestroyImmediate(damageObject);
}

}  // namespace
