// The stage treasure-box widgets: the strip's boxes and bar from the clear records (50 % health,
// perfect), a tap handed to the treasure-box manager, the Normal / Elite tabs with the Elite lock
// and their one class-wide change event.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/battle/stage/TreasureBoxManager.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/ui/lobby/treasure_boxes/StageTreasureBoxSystemComponent.h"
#include "game/ui/lobby/treasure_boxes/StageTypeTapComponent.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxDisplayComponent.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxPreviewPopup.h"
#include "support/ScopedLocale.h"

namespace {

using game::EStageType;
using game::ETreasureBoxState;
using game::ETreasureBoxType;

// Builds a reward row with the three treasure slots filled, so the stage info made from it carries
// three boxes. The tests index boxes 0 to 2 and remove the last one, so a slot left empty here
// could break them.
std::shared_ptr<game::StageRewardDataSO> Row(int32_t stageID) {
  auto row = std::make_shared<game::StageRewardDataSO>();
  row->stageID = stageID;
  row->firstClearTreasureType1 = game::ECurrencyType::Gold;
  row->firstClearTreasureCount1 = 100;
  row->healthOverClearTreasureType1 = game::ECurrencyType::Gem;
  row->healthOverClearTreasureCount1 = 10;
  row->perfectClearTreasureType1 = game::ECurrencyType::Gold;
  row->perfectClearTreasureCount1 = 300;
  return row;
}

// A new object is made on each call even when the name repeats, so the three boxes named "Box" are
// separate objects. The RectTransform goes on first, ahead of any widget the caller adds.
engine::GameObject* Child(engine::GameObject& parent, const char* name) {
  engine::GameObject* child = engine::GameObject::Create(name, parent.transform());
  child->AddComponent<engine::RectTransform>();
  return child;
}

class TreasureBoxWidgetsTest : public test_meta::WalletTest {
 protected:
  // Players and unlocks are given before the manager starts, and the manager is put in the locator
  // only once it is initialised and has its rows.
  void SetUp() override {
    WalletTest::SetUp();
    players = &Give<game::PlayerDataManager>();
    unlocks = &Give<game::ContentUnlockManager>();
    manager = engine::GameObject::Create("TreasureBoxManager")->AddComponent<game::TreasureBoxManager>();
    engine::Task<> init = manager->InitializeAsync();
    // No frame runs during SetUp, so the initialisation has to finish within the call; the rows
    // are cached straight after it.
    ASSERT_TRUE(init.IsCompleted());
    manager->CacheStageRewardRows({Row(2001), Row(2002)});
    locator.Put<game::TreasureBoxManager>(manager);
    // The handler captures this fixture and is registered under its address. TearDown has to
    // remove it with the same key, or a later click would write into a destroyed vector.
    broker.Subscribe<game::TreasureBoxClickEventData>(
        this, std::function<void(const game::TreasureBoxClickEventData&)>(
                  [this](const game::TreasureBoxClickEventData& m) { clicks.push_back(m); }));
  }
  void TearDown() override {
    broker.UnsubscribeAll(this);
    WalletTest::TearDown();
  }
  // A strip of three boxes laid out before it wakes (as a template does).
  game::StageTreasureBoxSystemComponent* Strip() {
    engine::GameObject* root = engine::GameObject::Create("Strip");
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>();
    auto* strip = root->AddComponent<game::StageTreasureBoxSystemComponent>();
    strip->_progressSlider = Child(*root, "Bar")->AddComponent<engine::Slider>();
    for (size_t i = 0; i < 3; ++i) {
      engine::GameObject* box = Child(*root, "Box");
      auto* display = box->AddComponent<game::TreasureBoxDisplayComponent>();
      // The button sits on the box itself while the two overlays and two glows are children, so
      // each can be switched separately and read through its own active flag.
      display->_treasureBoxButton = box->AddComponent<engine::Button>();
      display->_lockOverlay = Child(*box, "Lock");
      display->_claimedOverlay = Child(*box, "Claimed");
      display->_availableGlow = Child(*box, "Glow");
      display->_availableGlow2 = Child(*box, "Glow2");
      strip->_treasureBoxComponents[i] = display;
    }
    // The slider and the three slots are filled by now, so code that runs on waking finds them.
    // The manager follows after waking, and a tap needs it, so it is set before the strip is
    // handed out.
    root->SetActive(true);
    strip->SetTreasureBoxManager(manager);
    return strip;
  }
  // Unlike the strip, this root is active from the start. The fields can still be assigned after
  // AddComponent because the buttons are bound in Start, which does not run before the frame
  // below.
  game::StageTypeTapComponent* Tabs() {
    engine::GameObject* root = engine::GameObject::Create("Tabs");
    root->AddComponent<engine::RectTransform>();
    auto* tabs = root->AddComponent<game::StageTypeTapComponent>();
    tabs->_normalButton = Child(*root, "Normal")->AddComponent<engine::Button>();
    tabs->_eliteButton = Child(*root, "Elite")->AddComponent<engine::Button>();
    tabs->_eliteLockImage = Child(*root, "Lock");
    tabs->_eliteSelectIndicator = Child(*root, "EliteMarker");
    RunFrames(1);  // Start binds the buttons
    return tabs;
  }
  // Reads the element's own flag, so a hidden parent does not change the answer. The reference is
  // followed without a check and must be set.
  static bool Shown(const engine::Ref<engine::GameObject>& element) { return element->activeSelf(); }

  game::PlayerDataManager* players = nullptr;
  game::ContentUnlockManager* unlocks = nullptr;
  game::TreasureBoxManager* manager = nullptr;
  std::vector<game::TreasureBoxClickEventData> clicks;
};

TEST_F(TreasureBoxWidgetsTest, TheStripFollowsTheClearRecord) {
  struct Case {
    float health;
    bool perfect;
    std::vector<ETreasureBoxState> states;
  };
  // The health limit includes its own value: 49 leaves the second box locked and 50 opens it. The
  // third box opens in the row with the perfect flag; 87.9 without the flag leaves it locked.
  const Case cases[] = {
      {49.0f, false, {ETreasureBoxState::Available, ETreasureBoxState::Locked, ETreasureBoxState::Locked}},
      {50.0f, false, {ETreasureBoxState::Available, ETreasureBoxState::Available, ETreasureBoxState::Locked}},
      {87.9f, false, {ETreasureBoxState::Available, ETreasureBoxState::Available, ETreasureBoxState::Locked}},
      {100.0f, true, {ETreasureBoxState::Available, ETreasureBoxState::Available, ETreasureBoxState::Available}},
  };
  int32_t stage = 2001;
  for (const Case& c : cases) {
    // Clearing first keeps a case from leaning on the record of the case before it.
    players->StageClearRecords().clear();
    players->AddStageClearRecord(stage, c.health, c.perfect);
    auto* strip = Strip();
    strip->UpdateStageInfo(*manager->GetStageTreasureBoxInfo(stage));
    // Forty frames of 1/60 s are about 0.67 s, time for the bar to arrive. It then stands at
    // health divided by 100, so 87.9 gives 0.879.
    RunFrames(40, 1.0f / 60.0f);
    EXPECT_NEAR(strip->_progressSlider->value(), c.health / 100.0f, 1e-4f) << c.health;
    for (size_t i = 0; i < 3; ++i) {
      game::TreasureBoxDisplayComponent* box = strip->_treasureBoxComponents[i].Get();
      ASSERT_TRUE(box->BoxData());
      EXPECT_EQ(box->BoxData()->State, c.states[i]) << c.health << " box " << i;
      const bool available = c.states[i] == ETreasureBoxState::Available;
      EXPECT_EQ(Shown(box->_availableGlow), available);
      // The lock overlay is on for available boxes as well as locked ones; the glow tells the two
      // apart. A claimed box drops it, as checked further down.
      EXPECT_TRUE(Shown(box->_lockOverlay));
      EXPECT_FALSE(Shown(box->_claimedOverlay));
    }
  }

  // A tap goes to the manager, which publishes the click with the box's state and the widget.
  auto* strip = Strip();
  // The record of the last case, 100 health and perfect, is still in place, so the three boxes of
  // this new strip are available.
  strip->UpdateStageInfo(*manager->GetStageTreasureBoxInfo(stage));
  strip->_treasureBoxComponents[1]->OnClicked();
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].BoxType, ETreasureBoxType::HealthOver);
  EXPECT_EQ(clicks[0].State, ETreasureBoxState::Available);
  EXPECT_EQ(clicks[0].ClickedTransform.Get(), strip->_treasureBoxComponents[1]->transform());

  // A claimed state shows the claimed overlay; another stage's change is ignored.
  strip->UpdateTreasureBoxState(2002, ETreasureBoxType::FirstClear, ETreasureBoxState::Claimed);
  EXPECT_EQ(strip->_treasureBoxComponents[0]->BoxData()->State, ETreasureBoxState::Available);
  strip->UpdateTreasureBoxState(stage, ETreasureBoxType::FirstClear, ETreasureBoxState::Claimed);
  EXPECT_TRUE(Shown(strip->_treasureBoxComponents[0]->_claimedOverlay));
  EXPECT_FALSE(Shown(strip->_treasureBoxComponents[0]->_lockOverlay));

  // Two boxes: the third widget hides; a reset hides all and empties the bar.
  game::StageTreasureBoxInfo two = *manager->GetStageTreasureBoxInfo(stage);
  // This shortens the local copy of the stage info, leaving the manager's own list at three boxes.
  two.TreasureBoxes.pop_back();
  strip->UpdateStageInfo(two);
  EXPECT_FALSE(strip->_treasureBoxComponents[2]->gameObject()->activeSelf());
  strip->ResetSystem();
  EXPECT_FALSE(strip->CurrentStageInfo().has_value());
  // No frame runs between the reset and this check, so the bar has to drop to zero directly and
  // not glide there.
  EXPECT_EQ(strip->_progressSlider->value(), 0.0f);
}

// The line under the lobby's bar says the whole percent of health the bar stands for, at once,
// whatever the record holds; a stage with no record reads as none kept, and a reset empties it.
TEST_F(TreasureBoxWidgetsTest, TheLineUnderTheBarSaysTheWholePercentItStandsFor) {
  support::ScopedLocale english("en");
  ASSERT_TRUE(english.Selected());
  // The percent is cut, not rounded: 87.9 reads 87 and 0.5 reads 0. Values outside the range are
  // held to it, so 250 reads 100 and -20 reads 0, and NaN reads 0 too.
  const struct {
    std::optional<float> health;
    const char* line;
  } cases[] = {{87.9f, "Best HP 87%"}, {100.0f, "Best HP 100%"}, {0.5f, "Best HP 0%"}, {std::nullopt, "Best HP 0%"},
               {250.0f, "Best HP 100%"}, {-20.0f, "Best HP 0%"}, {std::numeric_limits<float>::quiet_NaN(), "Best HP 0%"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.health ? std::to_string(*c.health) : std::string("no record"));
    players->StageClearRecords().clear();
    if (c.health) players->AddStageClearRecord(2001, *c.health, false);
    game::StageTreasureBoxSystemComponent* strip = Strip();
    // The text is attached after the strip has woken, so the strip must look at this field when it
    // updates and not just once on waking.
    strip->_progressText = Child(*strip->gameObject(), "Line")->AddComponent<engine::Text>();
    strip->UpdateStageInfo(*manager->GetStageTreasureBoxInfo(2001));
    EXPECT_EQ(strip->_progressText->text(), c.line);
    RunFrames(40, 1.0f / 60.0f);
    // These two checks also catch a NaN bar, because a comparison with NaN is false.
    EXPECT_GE(strip->_progressSlider->value(), 0.0f);
    EXPECT_LE(strip->_progressSlider->value(), 1.0f);
    strip->ResetSystem();
    EXPECT_EQ(strip->_progressText->text(), "");
  }
}

TEST_F(TreasureBoxWidgetsTest, TheEliteTabIsLockedForTapsButNotForSelectTab) {
  auto* tabs = Tabs();
  auto* other = Tabs();
  std::vector<EStageType> heard;
  // The address of this local is the key under which the listener is added and later removed.
  int owner = 0;
  game::StageTypeTapComponent::OnStageTypeChanged().Add(&owner, [&](EStageType type) { heard.push_back(type); });
  EXPECT_TRUE(Shown(tabs->_eliteLockImage));

  tabs->_eliteButton->onClick.Invoke();  // locked: only the toast
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(tabs->GetCurrentSelectedType(), EStageType::Normal);
  tabs->_normalButton->onClick.Invoke();  // already selected
  EXPECT_TRUE(heard.empty());

  other->SelectTab(EStageType::Elite);  // from code: no lock check, heard by everyone
  EXPECT_EQ(heard, std::vector<EStageType>{EStageType::Elite});
  EXPECT_TRUE(Shown(other->_eliteSelectIndicator));
  // Selecting the current tab from code raises the event again, whereas a tap on the selected tab
  // above stayed silent.
  other->SelectTab(EStageType::Elite);
  EXPECT_EQ(heard.size(), 2u);

  unlocks->LoadUnlockData({static_cast<int32_t>(game::EContentType::Dungeon_Elite)});
  // Called by hand after the unlock so that the lock image is brought up to date before it is
  // checked.
  tabs->ApplyLockState();
  EXPECT_FALSE(Shown(tabs->_eliteLockImage));
  tabs->InvokeEliteButton();
  EXPECT_EQ(tabs->GetCurrentSelectedType(), EStageType::Elite);
  EXPECT_EQ(heard.size(), 3u);
  // The event belongs to the class and outlives this test, while the listener refers to the local
  // vector. The checks above are EXPECTs, so a failed one still reaches this removal; an ASSERT
  // would return before it.
  game::StageTypeTapComponent::OnStageTypeChanged().RemoveAll(&owner);
}

TEST(TreasureBoxPreviewPlacement, TheBubbleStaysInsideTheCanvas) {
  using engine::Vector2;
  const Vector2 bubble{400.0f, 200.0f}, canvas{1080.0f, 1920.0f};
  struct Case {
    const char* where;
    Vector2 target, canvas, expected;
  };
  // Positions are measured from the canvas centre with y upwards. The bubble sits 120 from the
  // target: half its height, 100, plus a gap of 20. At y 900 the top edge would reach 1120, past
  // 960, so it goes below to 780. Sideways the limit is 540 - 200 = 340. On the 300-high canvas
  // neither side fits, and y becomes 0.
  const Case cases[] = {
      {"middle: above the box", {0.0f, 0.0f}, canvas, {0.0f, 120.0f}},
      {"near the top: below", {0.0f, 900.0f}, canvas, {0.0f, 780.0f}},
      {"near the bottom: lifted inside", {0.0f, -1000.0f}, canvas, {0.0f, -860.0f}},
      {"left edge", {-500.0f, 0.0f}, canvas, {-340.0f, 120.0f}},
      {"right edge", {500.0f, 0.0f}, canvas, {340.0f, 120.0f}},
      {"too short for either: centred", {0.0f, 50.0f}, {1080.0f, 300.0f}, {0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    const Vector2 got = game::TreasureBoxPreviewPopup::PlaceNear(c.target, bubble, c.canvas);
    EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.where;
    EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.where;
  }
}

}  // namespace
