// Minions placed in a battle: the equipped ones next to the centre hero (or idle at the slot
// offsets without one), the guild rental row and its refused replies, the icon and template
// cache, and the minion hero buff's effect on the Marine.

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "game/battle/stage/MinionIconProvider.h"
#include "game/data/stage/StageDataSO.h"
#include "game/modes/ark/ArkManager.h"
#include "game/battle/minions/MinionBattleFixture.h"

namespace game::enemytest {
namespace {

// Puts minions into a battle through the minion manager and the unit spawn manager, with a fake
// rental module answering in place of the server. The fixture binds the fake; a rental test sets
// its reply and a stage, runs TrySpawnRentalMinionsAsync and reads the selection and the placed
// objects' names. ConfirmAsync counts the call first, then waits at the gate if one is set, and
// returns the reply held at the moment it resumes. The icon and buff tests leave the fake unused.
class FakeRental final : public IGuildRentalModule {
 public:
  bool HasSelectedLender() const override { return selected; }
  std::string SelectedLenderGamerId() const override { return "lender-1"; }
  engine::Task<std::optional<ServerResponse<GuildRentalConfirmResponse>>> ConfirmAsync(std::string) override {
    ++calls;
    if (gate) co_await gate->GetTask();
    co_return reply;
  }
  void ClearSelection() override { selected = false; }

  bool selected = true;
  int32_t calls = 0;
  std::optional<ServerResponse<GuildRentalConfirmResponse>> reply;
  std::optional<engine::TaskCompletionSource<bool>> gate;  // holds the reply while set
};

class MinionDeploymentTest : public MinionBattleTest {
 protected:
  void SetUp() override {
    MinionBattleTest::SetUp();
    IGuildRentalModule::Bind(&rental);
    // The icon cache is static, so it is cleared before and after each test to keep one test's
    // icons out of another's load counts.
    MinionIconProvider::ResetStatics();
  }
  void TearDown() override {
    // Unbinds while the member is still alive, so the static binding does not outlast the fake it
    // points to.
    IGuildRentalModule::Bind(nullptr);
    MinionIconProvider::ResetStatics();
    MinionBattleTest::TearDown();
  }
  void Stage(int32_t stageID) {
    if (stage == nullptr) stage = AddManager<StageManager>("StageManager");
    auto data = std::make_shared<StageDataSO>();
    data->stageID = stageID;
    stage->CurrentStageData = data;
  }
  // The code and error fields keep their defaults, so a test makes a refusal by changing one part
  // of this reply.
  static ServerResponse<GuildRentalConfirmResponse> Accepted(std::vector<int32_t> ids) {
    ServerResponse<GuildRentalConfirmResponse> reply;
    reply.data.emplace();
    for (int32_t id : ids) reply.data->lender_minions.push_back({id, 3, 1, 2, 1234});
    return reply;
  }
  // Searching backwards from position 0 can match only at the start, so "Minion_" does not count
  // names that begin with "RentalMinion_".
  int32_t CountNamed(const std::string& prefix) {
    int32_t count = 0;
    for (auto* controller : engine::Object::FindObjectsOfType<BaseMinionController>(true))
      if (controller->gameObject()->name().rfind(prefix, 0) == 0) ++count;
    return count;
  }

  FakeRental rental;
};

TEST_F(MinionDeploymentTest, EquippedMinionsStandBesideTheCentreHeroOrIdleWithoutOne) {
  for (int32_t id : {2501, 2201}) {
    minions->ForceUnlockMinion(id);
    ASSERT_TRUE(minions->EquipMinion(id, -1));
  }
  minions->SpawnEquippedMinions(nullptr);
  auto placed = engine::Object::FindObjectsOfType<BaseMinionController>(true);
  ASSERT_EQ(placed.size(), 2u);
  std::vector<std::string> names;
  for (auto* minion : placed) names.push_back(minion->gameObject()->name());
  EXPECT_NE(std::find(names.begin(), names.end(), "Minion_2501_Slot0"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "Minion_2201_Slot1"), names.end());
  for (auto* minion : placed) {
    EXPECT_NEAR(std::fabs(minion->transform()->position().x), 1.0f, 1e-4f);
    const engine::Vector2 before = minion->transform()->position();
    RunFrames(5);
    EXPECT_EQ(minion->transform()->position(), before);  // no hero: no step
  }
  auto loadout = minions->GetEquippedMinionLoadout();
  ASSERT_EQ(loadout.size(), 2u);
  // 2201 comes first although it was equipped second.
  EXPECT_EQ(loadout[0].minion_id, 2201);  // save order
  EXPECT_GT(loadout[0].attack, 0);
}

// The developers' creator follows the equipped minions' rules: nothing in Ark mode; otherwise a
// "_Test" minion at the position, idle without a centre hero.
TEST_F(MinionDeploymentTest, TheDevelopersCreatorRefusesArkModeLikeTheEquippedMinions) {
  auto ark = AddService<ArkManager>();
  ark->EnterArkMode();
  EXPECT_EQ(minions->SpawnMinionForTest(2501, {0.5f, -2.0f}, 0), nullptr);
  minions->SpawnEquippedMinions(nullptr);
  EXPECT_EQ(CountNamed("Minion_"), 0);
  ark->ExitArkMode();
  engine::GameObject* made = minions->SpawnMinionForTest(2501, {0.5f, -2.0f}, 0);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "Minion_2501_Test");
  EXPECT_EQ(made->transform()->position(), (engine::Vector2{0.5f, -2.0f}));
}

TEST_F(MinionDeploymentTest, ARefusedRentalShowsItsErrorAndUsesTheSelectionUp) {
  StartMarine();
  struct Case {
    int32_t code;
    std::string message;
    bool hasError;
    bool data;
  };
  // The first two cases are refused by code. The last two keep code 0 and are refused for missing
  // data and for the error flag, so a check of the code alone would place a minion.
  for (const Case& c : {Case{7003, "", false, true}, Case{12, "GUILD_NOT_JOINED", false, true},
                        Case{0, "", false, false}, Case{0, "boom", true, true}}) {
    // The round before used the selection up; without setting it again the check below would pass
    // even if nothing was confirmed.
    rental.selected = true;
    auto reply = Accepted({2501});
    reply.code = c.code;
    reply.message = c.message;
    reply.hasError = c.hasError;
    if (!c.data) reply.data.reset();
    rental.reply = reply;
    Stage(2001);
    Await(slots->TrySpawnRentalMinionsAsync());
    EXPECT_FALSE(rental.selected) << c.code << c.message;
    EXPECT_EQ(CountNamed("RentalMinion_"), 0);
  }
}

// The battle is left while the server decides: the reply, accepted or refused, still uses the
// selection up, and nothing is placed into the left battle.
TEST_F(MinionDeploymentTest, AReplyAfterTheBattleWasLeftStillUsesTheSelectionUp) {
  StartMarine();
  Stage(2001);
  for (const bool accepted : {true, false}) {
    rental.selected = true;
    rental.reply = Accepted({2501});
    if (!accepted) rental.reply->code = 7003;
    rental.gate.emplace();
    // A second spawn manager plays the battle that is left, so it can be destroyed while the
    // fixture's own stays.
    auto* left = engine::GameObject::Create("LeftBattle")->AddComponent<UnitSpawnManager>();
    // Not awaited here: the reply is held at the gate until the manager has been destroyed.
    engine::Task<> deployment = left->TrySpawnRentalMinionsAsync();
    engine::Object::DestroyImmediate(left->gameObject());
    rental.gate->TrySetResult(true);
    RunFrames(1);
    ASSERT_TRUE(deployment.IsCompleted());
    EXPECT_FALSE(rental.selected) << accepted;
    EXPECT_EQ(CountNamed("RentalMinion_"), 0) << accepted;
    // Dropped only after the deployment has completed, since ConfirmAsync awaits a task taken from
    // it.
    rental.gate.reset();
  }
}

TEST_F(MinionDeploymentTest, AHordeStageKeepsTheSelectionForTheNextStandardStage) {
  StartMarine();
  // Set before the horde stage, so the absent call there is not down to a missing reply.
  rental.reply = Accepted({2501, 2201, 2102});
  Stage(4200);
  Await(slots->TrySpawnRentalMinionsAsync());
  EXPECT_EQ(rental.calls, 0);
  EXPECT_TRUE(rental.selected);
  Stage(2001);
  Await(slots->TrySpawnRentalMinionsAsync());
  EXPECT_EQ(rental.calls, 1);
  EXPECT_FALSE(rental.selected);
  EXPECT_EQ(CountNamed("RentalMinion_"), 3);
  // Nothing was equipped, so each minion found must be a rental.
  for (auto* minion : engine::Object::FindObjectsOfType<BaseMinionController>(true)) {
    EXPECT_TRUE(minion->IsRental());
    // The offset keeps a rental's key apart from an owned minion's: 2501 becomes 1002501.
    EXPECT_EQ(minion->MinionStatKey(), minion->MinionId() + 1000000);
    const float y = minion->MinionId() == 2201 ? -4.4f : -4.9f;  // the battlecruiser flies 0.5 higher
    EXPECT_NEAR(minion->transform()->position().y, y, 1e-3f);
  }
}

TEST_F(MinionDeploymentTest, TheRentalRowIsCentredOnTheMarine) {
  auto xs = [](int32_t count) {
    std::vector<float> out;
    for (auto p : UnitSpawnManager::RentalMinionPositions({0.0f, -4.9f}, count)) out.push_back(p.x);
    return out;
  };
  const std::vector<float> three = xs(3);
  const std::vector<float> four = xs(4);
  ASSERT_EQ(three.size(), 3u);
  ASSERT_EQ(four.size(), 4u);
  // The spacing is 1.2 and the first x is -1.2 * (count - 1) / 2, which gives -1.2 for three and
  // -1.8 for four; with an even count nobody stands at the Marine's own x.
  const float wantThree[] = {-1.2f, 0.0f, 1.2f};
  const float wantFour[] = {-1.8f, -0.6f, 0.6f, 1.8f};
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(three[i], wantThree[i], 1e-5f);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(four[i], wantFour[i], 1e-5f);
}

TEST_F(MinionDeploymentTest, TheIconCacheKeepsOnlyWhatItFound) {
  engine::AssetDatabase& db = engine::AssetDatabase::Default();
  db.Add("Sprites/UI/Minion/Icon/2501", std::make_shared<engine::Sprite>(2501, 8, 8));
  db.Add("Sprites/UI/Minion/Icon/2201", std::make_shared<engine::Sprite>(2201, 8, 8));
  MinionIconProvider& icons = MinionIconProvider::Instance();
  auto row = RowOf(2501);
  ASSERT_NE(icons.GetIcon(2501, row.get()), nullptr);
  // Counted after the first lookup, so the two repeats must be served from the cache.
  const int32_t loads = icons.LoadCount();
  EXPECT_EQ(icons.GetIcon(2501, row.get()), icons.GetIcon(2501, row.get()));
  EXPECT_EQ(icons.LoadCount(), loads);
  EXPECT_NE(icons.GetIcon(9999, row.get()), nullptr);  // another id: its own entry
  EXPECT_GT(icons.LoadCount(), loads);
  // No icon path: the template's own icon.
  auto bare = RowOf(2201);
  bare->iconPath.clear();
  EXPECT_NE(icons.GetIcon(2201, bare.get()), nullptr);
  auto missing = RowOf(2201);
  // Both paths must lead nowhere, because the template's own icon can stand in when the icon path
  // gives none.
  missing->iconPath = "Sprites/UI/Minion/Icon/none";
  missing->prefabPath = "Prefabs/Minions/none";
  // Each failed lookup makes two load attempts, so two lookups add 4; a remembered miss would add
  // only 2.
  const int32_t before = icons.LoadCount();
  EXPECT_EQ(icons.GetIcon(77, missing.get()), nullptr);
  EXPECT_EQ(icons.GetIcon(77, missing.get()), nullptr);
  EXPECT_EQ(icons.LoadCount(), before + 4);  // looked up again each time
  EXPECT_EQ(icons.GetIcon(1, nullptr), nullptr);
}

TEST_F(MinionDeploymentTest, TheHeroBuffFollowsTheMarineAndIsReplaced) {
  StartMarine();
  ASSERT_NE(slots->CenterMarine(), nullptr);
  damage->ApplyMinionHeroBuff(20.0f, 0.0f, 10.0f, 5.0f);
  RunFrames(3);
  EXPECT_EQ(damage->HeroBuffEffectCount(), 1u);
  // Applied while the first buff still runs, so a count of 1 shows that its effect was replaced
  // and not added to.
  damage->ApplyMinionHeroBuff(20.0f, 0.0f, 10.0f, 5.0f);
  RunFrames(3);
  EXPECT_EQ(damage->HeroBuffEffectCount(), 1u);
  // The 5.1 s run from after the second buff, whose 5 s end later than the first one's, so both
  // are over by now.
  RunFor(5.1f);
  EXPECT_FLOAT_EQ(damage->GetMinionDamageBuffPercent(), 0.0f);  // expired: the effect stops
  EXPECT_EQ(damage->HeroBuffEffectCount(), 0u);
}

}  // namespace
}  // namespace game::enemytest
