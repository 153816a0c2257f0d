// The boss slot machine on the manual clock with a seeded source: the strip length, the spacing
// shuffle and the near-centre window of a column, a stop landing the named boss on the centre
// line, and the machine's requests (ignored ones, a new boss while spinning and while stopping).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetPath.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "game/battle/bosses/BossTemplates.h"
#include "game/data/DataAssetLoaders.h"
#include "game/data/units/EnemyDataSO.h"
#include "game/modes/lucky_dungeon/ui/BossSlotMachineController.h"
#include "game/modes/lucky_dungeon/ui/SlotColumnController.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using game::BossSlotMachineController;
using game::SlotColumnController;

// Runs the boss slot machine frame by frame at 60 frames a second, with portraits registered in
// memory and fixed random seeds, so each run plays out the same. The fixture wires three columns
// to one machine; most tests build it, request a boss, advance time and look at which portrait
// stands on the centre line. The rules for strip length, spacing and the centre window are also
// tested directly on the column, without a spin. Bosses outside this list have no portrait here.
const std::vector<int32_t> kSlotBosses{11301, 12301, 13301, 14301, 15301};

// The columns receive raw pointers to the random sources, and their loaders read the sprite
// database, so the fixture owns both and keeps them until after TearDown.
class BossSlotMachineTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    sprites = std::make_unique<engine::AssetDatabase>(folder.Path());
    int32_t id = 1;
    for (int32_t boss : kSlotBosses) {
      // The key is formatted from the same path pattern the column uses, so a lookup by boss ID
      // finds the sprite added here.
      sprites->Add(engine::Format(SlotColumnController::PORTRAIT_PATH, boss), std::make_shared<engine::Sprite>(id++, 144, 144));
    }
    engine::GameObject* root = engine::GameObject::Create("SlotMachine");
    root->AddComponent<engine::RectTransform>()->SetSizeDelta({620.0f, 440.0f});
    machine = root->AddComponent<BossSlotMachineController>();
    machine->_leftSlot = Column(*root, "LeftSlot", 0);
    machine->_centerSlot = Column(*root, "CenterSlot", 1);
    machine->_rightSlot = Column(*root, "RightSlot", 2);
  }
  // Builds one column in code: the viewport also serves as the content container, and the template
  // image is its child. SetUp calls this for left, centre and right in that order, so columns[0]
  // is the left column and columns[2] the right.
  SlotColumnController* Column(engine::GameObject& parent, const std::string& name, int32_t index) {
    engine::GameObject* viewport = engine::GameObject::Create(name, parent.transform());
    auto* rect = viewport->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({170.0f, 404.0f});
    auto* column = viewport->AddComponent<SlotColumnController>();
    column->_contentContainer = rect;
    engine::GameObject* pattern = engine::GameObject::Create("ImageTemplate", viewport->transform());
    pattern->AddComponent<engine::RectTransform>()->SetSizeDelta({144.0f, 144.0f});
    column->_imageTemplate = pattern->AddComponent<engine::Image>();
    column->SpriteLoader = [this](std::string_view path) -> std::shared_ptr<const engine::Sprite> {
      return sprites->GetCached<engine::Sprite>(path);
    };
    // Seeds 7, 8 and 9 give each column its own repeatable sequence, so draws in one column do not
    // shift the shuffle of another.
    randoms[static_cast<size_t>(index)] = std::make_unique<engine::Random>(7 + index);
    column->SetRandom(randoms[static_cast<size_t>(index)].get());
    columns.push_back(column);
    return column;
  }
  // Building is asynchronous, so the task is held while two frames run. A failed ASSERT here
  // leaves only this helper; the calling test goes on.
  void Build(std::vector<int32_t> bosses = kSlotBosses) {
    engine::Task<> build = machine->InitializeAsync(std::move(bosses));
    RunFrames(2);
    ASSERT_TRUE(build.IsCompleted());
    ASSERT_TRUE(machine->IsInitialized());
  }
  // The boss on the centre line of a column, or 0 when no portrait stands there.
  static int32_t CentredBoss(const SlotColumnController& column) {
    const auto& images = column.SlotImages();
    // Images and strip IDs share their index, so the image found at height 0 names its boss. The
    // half unit of tolerance absorbs rounding and is far smaller than a slot, so two portraits
    // cannot both match.
    for (size_t i = 0; i < images.size(); ++i) {
      const auto* rect = images[i]->gameObject()->GetComponent<engine::RectTransform>();
      if (std::fabs(rect->anchoredPosition().y) < 0.5f) return column.StripBossIDs()[i];
    }
    return 0;
  }
  // True only when each column stands still with this boss centred and the machine itself has
  // finished as well; a column resting between two slots yields 0 and fails.
  bool AllStoppedOn(int32_t boss) const {
    for (const SlotColumnController* c : columns)
      if (c->IsSpinning() || CentredBoss(*c) != boss) return false;
    return !machine->IsPlaying();
  }
  // Rounds to the nearest frame, so 0.55 s is 33 frames even if the float product lands slightly
  // below 33.
  void RunSeconds(float seconds) { RunFrames(static_cast<int32_t>(std::lround(seconds * 60.0f))); }

  support::TempDir folder;
  std::unique_ptr<engine::AssetDatabase> sprites;
  std::array<std::unique_ptr<engine::Random>, 3> randoms;
  BossSlotMachineController* machine = nullptr;
  std::vector<SlotColumnController*> columns;
};

// Slots needed are three viewports divided by the slot height, rounded up, and repeats are that
// number divided by the boss count, rounded up. For 404: 1212 / 154 = 7.9, so 8 slots, and 5
// bosses need 2 repeats. For 616: 1848 / 154 is exactly 12, so 4 bosses need 3 and no spare one.
// No bosses give 0 instead of a division by zero.
TEST(SlotColumnRules, TheStripRepeatsTheBossesToCoverThreeViewports) {
  struct Case {
    float viewport;
    int32_t bosses;
    int32_t repeats;
  };
  // With the default sizes (viewport 404, slot 154) 3 viewports need 8 slots.
  for (const Case& c : {Case{404.0f, 5, 2}, Case{404.0f, 3, 3}, Case{404.0f, 1, 8}, Case{404.0f, 8, 1},
                        Case{616.0f, 4, 3}, Case{404.0f, 0, 0}}) {
    EXPECT_EQ(SlotColumnController::StripRepeatCount(c.viewport, 154.0f, c.bosses), c.repeats)
        << c.viewport << " / " << c.bosses;
  }
}

TEST(SlotColumnRules, APlacementIsValidWithoutTheSameValueWithinTheSpacingOnEitherSide) {
  const std::vector<int32_t> list{1, 2, 3, 1, 2};
  struct Case {
    int32_t position;
    int32_t value;
    bool valid;
  };
  // The value already at the tested position does not count: 1 at position 0 is valid although the
  // list holds 1 there. 2 at position 4 is valid because the nearest other 2, at position 1, is
  // three steps away, while 3 at position 4 fails because position 2 is only two away.
  for (const Case& c : {Case{0, 1, true}, Case{1, 1, false}, Case{2, 1, false}, Case{4, 3, false}, Case{4, 1, false},
                        Case{4, 2, true}, Case{3, 3, false}}) {
    EXPECT_EQ(SlotColumnController::IsValidPlacement(list, c.position, c.value, 2), c.valid)
        << c.position << " " << c.value;
  }
}

// Every boss the machine shows by default is one the game ships: an enemy record and a battle
// template (the portraits are in the art list).
TEST_F(BossSlotMachineTest, EachDefaultBossShipsWithItsRecordAndTemplate) {
  engine::AssetDatabase shipped(VORDAN_ASSETS_DIR);
  // Table loaders must be registered before the first Load and the boss templates before Find,
  // since both lookups below depend on them.
  game::RegisterTableAssetLoaders();
  game::BossTemplates::RegisterAll();
  for (int32_t boss : BossSlotMachineController::DefaultBossIDs()) {
    const auto record = shipped.Load<game::EnemyDataSO>("ScriptableObjects/EnemyData/" + std::to_string(boss));
    ASSERT_NE(record, nullptr) << boss;
    EXPECT_EQ(record->enemyID, boss);
    EXPECT_EQ(record->enemyType, game::EEnemyType::Boss) << boss;
    EXPECT_NE(engine::Templates::Find(game::BossTemplates::BossPath(boss)), nullptr) << boss;
  }
}

TEST_F(BossSlotMachineTest, AColumnOfFiveBossesHoldsTenPortraitsSpacedAndNearTheMiddle) {
  Build();
  for (const SlotColumnController* column : columns) {
    const std::vector<int32_t>& strip = column->StripBossIDs();
    // Five bosses repeated twice make ten slots.
    ASSERT_EQ(strip.size(), 10u);
    ASSERT_EQ(column->SlotImages().size(), 10u);
    for (size_t i = 0; i < strip.size(); ++i) {
      // Looking only forward is enough: each pair within two slots is met once, from its lower
      // index.
      for (size_t k = 1; k <= 2 && i + k < strip.size(); ++k) EXPECT_NE(strip[i], strip[i + k]) << i;
      // The name carries both boss and index, which ties each image to its strip entry;
      // CentredBoss relies on that order.
      EXPECT_EQ(column->SlotImages()[i]->gameObject()->name(), engine::Format("BossSlot_{0}_{1}", strip[i], i));
    }
    for (int32_t boss : kSlotBosses) {
      bool near = false;
      for (size_t i = 0; i < strip.size(); ++i) near = near || (strip[i] == boss && std::abs(static_cast<int>(i) - 5) <= 5);
      EXPECT_TRUE(near) << boss;
    }
  }
}

TEST_F(BossSlotMachineTest, TheNearCentreGuaranteeMovesAMissingBossIntoTheWindow) {
  SlotColumnController& column = *columns[0];
  // Tells the column which bosses have to appear in the window; no strip is built, as the list is
  // passed in by hand and changed in place.
  column.SetBossIDs({1, 2, 3});
  // Centre 7 of 15: the window is 2..12; boss 3 stands only at 14 and must come in.
  std::vector<int32_t> list{1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 3};
  column.EnsureBossesNearCenter(list, 7);
  bool inWindow = false;
  for (int32_t p = 2; p <= 12; ++p) inWindow = inWindow || list[static_cast<size_t>(p)] == 3;
  EXPECT_TRUE(inWindow);
  EXPECT_EQ(std::count(list.begin(), list.end(), 3), 1) << "a swap, not a copy";
}

TEST_F(BossSlotMachineTest, RequestsOutsideThePlayableRangeOrBeforeBuildingChangeNothing) {
  machine->RequestSpin(12301);
  EXPECT_FALSE(machine->IsPlaying()) << "not built yet";
  Build();
  for (int32_t id : {0, -5}) {
    machine->RequestSpin(id);
    EXPECT_FALSE(machine->IsPlaying()) << id;
    // Still -1, so neither these IDs nor the request made before building left anything behind.
    EXPECT_EQ(machine->RequestedBossID(), -1);
  }
  for (const SlotColumnController* c : columns) EXPECT_FALSE(c->IsSpinning());
}

TEST_F(BossSlotMachineTest, ARequestSpinsAllColumnsAndStopsEachOnTheNamedBoss) {
  Build();
  machine->RequestSpin(13301);
  RunFrames(2);
  for (const SlotColumnController* c : columns) EXPECT_TRUE(c->IsSpinning());
  machine->RequestSpin(13301);  // the same boss again: ignored
  RunSeconds(0.55f);
  EXPECT_FALSE(columns[0]->IsSpinning()) << "the left column stops after the spin time";
  // The columns stop one after another, so the right one is still moving when the left one has
  // come to rest.
  EXPECT_TRUE(columns[2]->IsSpinning());
  RunSeconds(1.5f);
  EXPECT_TRUE(AllStoppedOn(13301));
}

TEST_F(BossSlotMachineTest, ANewBossWhileSpinningRestartsTheSpinTime) {
  Build();
  machine->RequestSpin(11301);
  RunSeconds(0.4f);
  machine->RequestSpin(15301);
  RunSeconds(0.3f);  // 0.7 s: the first spin would have stopped its left column by now
  // Only 0.3 s have passed since the second request, less than a full spin time, so the left
  // column must still be turning.
  EXPECT_TRUE(columns[0]->IsSpinning());
  EXPECT_EQ(machine->CurrentTargetBossID(), 15301);
  RunSeconds(2.0f);
  EXPECT_TRUE(AllStoppedOn(15301));
}

TEST_F(BossSlotMachineTest, ANewBossWhileStoppingSpinsEveryColumnAgain) {
  Build();
  machine->RequestSpin(11301);
  RunSeconds(0.9f);  // the left column has stopped on 11301
  ASSERT_FALSE(columns[0]->IsSpinning());
  ASSERT_EQ(CentredBoss(*columns[0]), 11301);
  machine->RequestSpin(14301);
  // Long enough for all columns to be moving again, yet short of the time at which the left one
  // stops.
  RunSeconds(0.45f);
  for (const SlotColumnController* c : columns) EXPECT_TRUE(c->IsSpinning()) << "all three spin again";
  RunSeconds(2.5f);
  EXPECT_TRUE(AllStoppedOn(14301));
}

TEST_F(BossSlotMachineTest, ABossWithoutAPortraitLeavesEveryColumnUnaligned) {
  Build();
  // The ID is positive, so the request is accepted, but no strip contains it. The columns must
  // still come to rest and the machine must finish, with the failed search reported as an error.
  machine->RequestSpin(99999);
  RunSeconds(2.5f);
  EXPECT_FALSE(machine->IsPlaying());
  for (const SlotColumnController* c : columns) EXPECT_FALSE(c->IsSpinning());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[SlotColumnController] 목표 보스 99999를 찾을 수 없습니다!"));
}

}  // namespace
