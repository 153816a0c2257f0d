// The lucky events' screens on the engine fixture's manual clock with seeded random sources: the
// lucky-roll wheel's geometry and simulation, the spin sequence over a scripted device (skips at
// every step, no device, a device that ignores a spin or never comes back, the press checks),
// the minion board's steps and rounded waits, the capsule dispenser's variant and return, the
// ticket shop's slot order and buttons, the winners notice with a list it cannot show, and the
// pass popup's header, premium button, countdown text and scroll target.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/util/Random.h"
#include "engine/util/TimeSpan.h"
#include "game/core/messages/AudioMessages.h"
#include "game/data/events/EventScheduleSO.h"
#include "pellum/services/Installer.h"
#include "pellum/services/IMessageBrokerService.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/data/events/EventTableRecords.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/kit/EventKindTable.h"
#include "game/events/kit/ui/LuckyEventPanel.h"
#include "game/events/kit/ui/LuckyPassPopup.h"
#include "game/events/kit/ui/LuckyQuestPopup.h"
#include "game/events/kit/ui/LuckyRewardInfoListPopup.h"
#include "game/events/kit/ui/LuckyRollProgressRewardItemUI.h"
#include "game/events/kit/ui/LuckyTemplates.h"
#include "game/events/kit/ui/SpinSequence.h"
#include "game/events/kit/LuckyEventPolicy.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/events/lucky_capsule/LuckyCapsuleManager.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/ToastUI.h"
#include "game/events/lucky_capsule/ui/LuckyCapsuleDispenser.h"
#include "game/events/lucky_capsule/ui/LuckyCapsuleRoulettePanel.h"
#include "game/events/lucky_capsule/ui/LuckyCapsuleScreens.h"
#include "game/events/lucky_minion/LuckyMinionManager.h"
#include "game/events/lucky_minion/ui/LuckyMinionBoardPanel.h"
#include "game/battle/minions/ui/MinionPreview.h"
#include "game/data/meta/MinionAssetRecords.h"
#include "game/events/lucky_minion/ui/LuckyMinionScreens.h"
#include "game/events/lucky_roll/LuckyRollManager.h"
#include "game/events/lucky_roll/ui/LuckyRollRoulettePanel.h"
#include "game/events/lucky_roll/ui/LuckyRollScreens.h"
#include "game/events/lucky_roll/ui/RouletteController.h"
#include "game/events/lucky_roll/ui/NeedleWobble.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/ui/UITestScreens.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/BadgeScreensFixture.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "engine/object/Template.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "engine/platform/Prefs.h"
#include "game/data/meta/ShopDataSO.h"
#include "game/meta/shops/ShopManager.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/ui/core/ManagerLookup.h"
#include "support/EngineFixture.h"
#include "support/FramedPanel.h"

namespace lucky_screens_test {

using game::ECurrencyType;
using game::LuckySpinResult;
using game::RouletteController;

// ---------------------------------------------------------------- the wheel

class RouletteWheelTest : public test_ui::ManagersTest {
 protected:
  // The base fixture is set up first because the widget registration and the object creation that
  // follow run on its engine. The controller receives the address of the fixture's own random
  // source, so a test can reseed it in place between spins, as the seed loop further down does
  // with InitState.
  void SetUp() override {
    ManagersTest::SetUp();
    game::WidgetTemplates::RegisterAll();
    engine::GameObject* board = engine::GameObject::Create("Board");
    view = board->AddComponent<game::RouletteBoardView>();
    view->wheel = engine::GameObject::Create("Wheel", board->transform())->transform();
    view->pointerRoot = engine::GameObject::Create("PointerRoot", board->transform())->transform();
    controller = board->AddComponent<RouletteController>();
    controller->SetRandom(&random);
  }
  // Eight entries; the weights of the ones listed, 1000 for the others.
  void UseWeights(std::vector<std::pair<int32_t, int32_t>> weights = {}) {
    // Builds slots 0 to 7 and overrides the listed weights. The inner scan compares slot numbers,
    // so an index outside 0 to 7 changes nothing, and if an index is listed twice the later pair
    // wins. For instance {{5, 300}} gives slot 5 a weight of 300 and leaves the other seven at
    // 1000.
    std::vector<game::LuckySlot> rows;
    for (int32_t i = 0; i < 8; ++i) {
      game::LuckySlot row;
      row.slotIndex = i;
      row.weight = 1000;
      for (const auto& [index, weight] : weights)
        if (index == i) row.weight = weight;
      rows.push_back(row);
    }
    // The rows go through the same asset type the controller takes, so slot angles and the weight
    // threshold are worked out from this table. Initialize must come after the table is filled,
    // and a test has to call UseWeights before it asks the controller for angles or spins.
    auto data = std::make_shared<game::RouletteProbabilityDataSO>();
    data->PopulateFromLuckyRollData(rows);
    controller->Initialize(view, data);
  }
  // Spins to `index` on the frame loop; true when the completion callback ran once.
  bool SpinThrough(int32_t index) {
    // The counter tells a callback that came once from one that came twice. The limit of 60 * 60
    // frames is a minute at the fixture's 60 frames a second; running into it makes `done` false
    // and the helper reports failure.
    int32_t calls = 0;
    controller->SpinToIndex(index, [&calls](int32_t) { ++calls; });
    const bool done = RunUntil([&] { return calls > 0; }, 60 * 60);
    // Two further frames run after the first callback, so a completion that is wrongly raised
    // again shows up as calls == 2 and fails the result.
    RunFrames(2);
    return done && calls == 1;
  }
  // The unsigned distance in degrees between where the wheel stands and the centre of slot
  // `index`. Delta takes the short way round, so a wheel at 350 with a target of 10 is 20 off, not
  // 340.
  float OffTarget(int32_t index) const {
    return std::fabs(RouletteController::Delta(controller->CurrentRotation(), controller->TargetRotationOf(index)));
  }

  // The fixed seed makes the spins of the tests repeatable. The address of this member is handed
  // to the controller in SetUp.
  engine::Random random{7};
  game::RouletteBoardView* view = nullptr;
  RouletteController* controller = nullptr;
};

// Checks the wheel's plain geometry first and the aiming built on it second. Eight slots share 360
// degrees, so a slot spans 45; the pins stand on the borders at 22.5, 67.5 and so on, while the
// slot centres are at multiples of 45, which puts slot 3 at 135.
TEST_F(RouletteWheelTest, EightSlotsPlacePinsHalfASlotApartAndAimWithTheTurns) {
  UseWeights();
  EXPECT_FLOAT_EQ(controller->SlotAngle(), 45.0f);
  const std::vector<float> pins = controller->PinAngles();
  ASSERT_EQ(pins.size(), 8u);
  for (size_t i = 0; i < pins.size(); ++i) EXPECT_FLOAT_EQ(pins[i], 22.5f + 45.0f * static_cast<float>(i));
  EXPECT_FLOAT_EQ(controller->TargetRotationOf(3), 135.0f);
  // Delta gives the signed shortest turn, and the rows pin its edges: exactly half a turn stays
  // +180, one degree more flips to -179, and whole turns in the input drop out, so 720 to 45 is
  // simply 45.
  const struct {
    float from, to, delta;
  } deltas[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, 181, -179}, {720, 45, 45}};
  for (const auto& d : deltas) EXPECT_FLOAT_EQ(RouletteController::Delta(d.from, d.to), d.delta) << d.from << "->" << d.to;
  EXPECT_FLOAT_EQ(RouletteController::Wrap(-10.0f), 350.0f);

  // From 350 to entry 2 (90) with exactly three extra turns: 100 + 1080 and an offset of ±4.5.
  controller->minSpins = 3;
  // The upper bound of the turns is exclusive: with 3 and 4 the draw can give nothing but 3, which
  // is what makes the expected distance a single number.
  controller->maxSpins = 4;
  view->wheel->SetLocalRotation(350.0f);
  controller->SpinToIndex(2, nullptr);
  // Slot 2 has the default weight of 1000, far above the near-miss threshold, so the spin runs in
  // mode 0 and AimDistance is the plain way to the slot. The tolerance is the random offset inside
  // the slot, 4.5 degrees or a tenth of its width, plus a little for float rounding.
  EXPECT_EQ(controller->CurrentSpinMode(), 0);
  EXPECT_NEAR(controller->AimDistance(), 1180.0f, 4.5f + 1e-3f);
  // The launch found carries the simulated wheel at least that far.
  const float velocity = controller->FindLaunchVelocity(350.0f, controller->AimDistance(), 0.0f);
  // The check is one-sided on purpose: a launch that falls short would stop the wheel before its
  // slot, so the velocity found has to cover the aimed distance when the same start is simulated.
  EXPECT_GE(controller->SimulateLaunch(350.0f, velocity, controller->AimDistance()).distance, controller->AimDistance());
}

// Weights of 300 and 301 sit on both sides of the threshold. A slot at the threshold gets mode 1
// or mode 2 depending on barelyChance, while one just above it stays in mode 0 whatever the
// chance.
TEST_F(RouletteWheelTest, OnlySlotsUpToTheThresholdGetANearMissAndAFrameCountsAtMostATenth) {
  UseWeights({{1, 300}, {2, 301}});
  const struct {
    // The chance is a percentage, and the ends 0 and 100 leave the random draw no say: for slot 1
    // a chance of 0 gives mode 2 and 100 gives mode 1. For slot 2 both ends give mode 0.
    int32_t index, chance, mode;
  } cases[] = {{1, 0, 2}, {1, 100, 1}, {2, 0, 0}, {2, 100, 0}};
  for (const auto& c : cases) {
    controller->barelyChance = c.chance;
    controller->SpinToIndex(c.index, nullptr);
    EXPECT_EQ(controller->CurrentSpinMode(), c.mode) << "entry " << c.index << " chance " << c.chance;
    // SkipToResult ends the spin at once and puts the wheel exactly on the slot's centre, without
    // the offset a played spin may have, so the comparison needs no tolerance beyond float
    // equality. It also leaves the controller free for the next case.
    controller->SkipToResult();
    EXPECT_FLOAT_EQ(controller->CurrentRotation(), controller->TargetRotationOf(c.index));
  }
  controller->SpinToIndex(4, nullptr);
  // Half a second handed over in one frame moves the spin timer by 0.1 only. The cap keeps one
  // long frame from throwing the wheel through a large part of its spin.
  controller->Advance(0.5f);
  EXPECT_NEAR(controller->SpinTimer(), 0.1f, 1e-4f);
}

// A weight of 300 together with a chance of 0 forces mode 2. The test steps the controller by hand
// to catch the moment the wheel turns back, and then lets the frame loop finish the spin.
TEST_F(RouletteWheelTest, ModeTwoBouncesOffThePinBehindTheSlotAndSettlesInIt) {
  UseWeights({{5, 300}});
  controller->barelyChance = 0;
  bool done = false;
  controller->SpinToIndex(5, [&done](int32_t) { done = true; });
  ASSERT_EQ(controller->CurrentSpinMode(), 2);
  std::optional<float> bounce;
  // The controller is advanced by exactly its own fixed step, so each pass runs one simulation
  // step and the change into the rollback phase cannot be hidden inside a larger one. The step
  // count is bounded so that a wheel that fails to stop ends the loop and not the test run.
  for (int32_t step = 0; step < 100000 && controller->IsSpinning(); ++step) {
    const bool before = controller->IsRollbackPhase();
    controller->Advance(RouletteController::fixedTimeStep);
    // The velocity is read on the first step that is in the rollback phase when the one before was
    // not. That is the speed just after the bounce, before friction has changed it; it is negative
    // because the wheel now turns backwards.
    if (!before && controller->IsRollbackPhase() && !bounce) bounce = controller->CurrentVelocity();
  }
  ASSERT_TRUE(bounce.has_value());
  EXPECT_FLOAT_EQ(*bounce, -24.0f);
  // The loop above ends as soon as the controller stops spinning, but the completion callback may
  // still be due on the frame loop, so frames run until it has arrived.
  RunUntil([&] { return done; });
  EXPECT_TRUE(done);
  // Half a slot is 22.5 degrees, so a smaller distance means that the pointer still reads slot 5
  // after the bounce.
  EXPECT_LT(OffTarget(5), 22.5f);
}

// Three slots have weights at or below 300 and five are ordinary, so over the 24 seeds the targets
// can fall on both kinds. Whatever way the wheel takes, it has to rest less than half a slot from
// the centre of its target.
TEST_F(RouletteWheelTest, WhateverTheSeedTheWheelEndsOnItsTarget) {
  UseWeights({{0, 120}, {3, 300}, {6, 250}});
  for (int32_t seed = 1; seed <= 24; ++seed) {
    // Reseeding before the target is drawn makes one seed decide both the target and the spin that
    // follows, so a failing seed can be replayed alone. The upper bound of Range is exclusive,
    // which gives slots 0 to 7.
    random.InitState(seed);
    const int32_t target = random.Range(0, 8);
    ASSERT_TRUE(SpinThrough(target)) << "seed " << seed;
    EXPECT_LT(OffTarget(target), 22.5f) << "seed " << seed << " target " << target;
    EXPECT_FALSE(controller->IsSpinning());
  }
}

// ---------------------------------------------------------------- the spin sequence

// A device whose behaviour the test picks; it counts its animations.
class ScriptedDevice final : public game::ISpinDevice {
 public:
  // Plays runs up to 30 frames or until a skip, Ignores answers false straight away, and
  // NeverReturns waits on something nobody completes, so that only its cancellation token can end
  // it.
  enum class Mode { Plays, Ignores, NeverReturns };
  Mode mode = Mode::Plays;
  int32_t plays = 0;
  int32_t winnersShown = 0;
  std::function<void(int32_t)> onPlay;

  // The count and the onPlay callback come before the mode is looked at, so an ignored spin is
  // counted too. onPlay gets the running number of the play and may request a skip there; the
  // frame loop then sees skip() before its first frame and returns without waiting.
  engine::Task<bool> PlayAsync(const LuckySpinResult&, std::function<bool()> skip, engine::CancellationToken token) override {
    ++plays;
    if (onPlay) onPlay(plays);
    if (mode == Mode::Ignores) co_return false;
    if (mode == Mode::NeverReturns) {
      // This source is local and nothing sets a result on it, so the condition stays false for
      // good. Passing the token to the wait is what lets a disposed sequence get out of it.
      engine::TaskCompletionSource<bool> never;
      auto stopped = [never] { return never.IsCompleted(); };
      co_await engine::WaitUntil(stopped, token);
      co_return true;
    }
    for (int32_t frame = 0; frame < 30 && !skip(); ++frame) co_await engine::NextFrame(token);
    co_return true;
  }
  void ShowWinner(const LuckySpinResult&) override { ++winnersShown; }
};

// The fixture stands in for the server, the wallet and the screen: the hooks answer from plain
// members that the tests set, and count what the sequence asks for. The sequence itself is the
// real one.
class SpinSequenceTest : public test_ui::ManagersTest {
 protected:
  void SetUp() override {
    ManagersTest::SetUp();
    game::WidgetTemplates::RegisterAll();
    owner = engine::GameObject::Create("Owner")->transform();
    rules.owner = "TestPanel";
    rules.ticket = ECurrencyType::LuckyRollCurrency;
    // The sequence is created with the rules as they are here. A test that changes `rules`
    // afterwards has to pass them on with SetRules or create a sequence of its own; editing the
    // member alone is not how the tests do it.
    sequence = game::SpinSequence::Create(owner, rules);
    Bind(&device);
  }
  // Can be called again in the middle of a test with another device, or with none, because the
  // hooks work on the fixture's counters and those carry on. Hooks not set here, such as refresh
  // and spinningChanged, are left empty.
  void Bind(game::ISpinDevice* spinDevice) {
    game::SpinSequenceHooks hooks;
    // The running number of a result is the sum of the single and the multi spins so far, so
    // results have consecutive numbers whichever hook drew them. FromResult returns a finished
    // task, so the server's answer costs no frames.
    hooks.spin = [this](int32_t, const game::SpinSequenceHooks::SkinChoices&) {
      ++singleCalls;
      return engine::FromResult(Result(singleCalls + multiSpins));
    };
    // Notes the size asked for as well as making the results, because the tests care about how
    // many calls were made and for how many spins. A run skipped at its third spin should leave
    // exactly one entry here, 7.
    hooks.multiSpin = [this](int32_t count, const game::SpinSequenceHooks::SkinChoices&) {
      multiCalls.push_back(count);
      std::vector<LuckySpinResult> results;
      for (int32_t i = 0; i < count; ++i) results.push_back(Result(singleCalls + (++multiSpins)));
      return engine::FromResult(results);
    };
    // An empty optional stands for a missing wallet, which is a different answer from a wallet
    // with 0 tickets: the first refuses the press silently, the second asks for the ticket shop.
    hooks.heldTickets = [this]() -> std::optional<int32_t> {
      if (noWallet) return std::nullopt;
      return tickets;
    };
    hooks.canClaimGuaranteed = [this] { return claimable; };
    // The flag is cleared before the reward is returned, so a second claim finds nothing and
    // returns empty. `claims` therefore counts rewards that were really paid.
    hooks.claimGuaranteed = [this]() -> std::optional<game::RewardMap> {
      if (!claimable) return std::nullopt;
      claimable = false;
      ++claims;
      return game::RewardMap{{ECurrencyType::Gem, 50}};
    };
    hooks.allSkinBoxesChosen = [this] { return skinsChosen; };
    hooks.highlightUnchosenSkinBoxes = [this] { ++unchosenHighlights; };
    hooks.requestPackagePopup = [this] { ++packageRequests; };
    hooks.requestHighlightGuaranteed = [this] { ++guaranteedHighlights; };
    hooks.completed = [this](const LuckySpinResult&) { ++completions; };
    sequence->Bind(spinDevice, std::move(hooks));
  }
  // Each result is a success worth 10 gold in slot n modulo 8. The equal amounts make the sum in a
  // popup tell how many results went into it: 100 gold means ten.
  static LuckySpinResult Result(int32_t n) {
    LuckySpinResult result;
    result.Success = true;
    result.SlotIndex = n % 8;
    result.RewardType = ECurrencyType::Gold;
    result.RewardAmount = 10;
    return result;
  }
  // Reads the first gold entry of the last popup's rewards, or 0 if there is none. A run's results
  // have to be merged by kind for this to be 100; ten separate entries of 10 would give 10.
  int32_t PopupGold() const {
    for (const auto& [type, amount] : sequence->LastPopupRewards())
      if (type == ECurrencyType::Gold) return amount;
    return 0;
  }
  // True when the sequence has come to rest within a minute of frames. Tests assert on it first,
  // since the counts are meaningless while a run is still going.
  bool Finished() { return RunUntil([this] { return !sequence->IsSpinning(); }, 60 * 60); }

  engine::Transform* owner = nullptr;
  game::SpinSequenceRules rules;
  std::shared_ptr<game::SpinSequence> sequence;
  ScriptedDevice device;
  int32_t singleCalls = 0, multiSpins = 0, tickets = 100, claims = 0, completions = 0;
  int32_t unchosenHighlights = 0, packageRequests = 0, guaranteedHighlights = 0;
  bool claimable = false, skinsChosen = true, noWallet = false;
  std::vector<int32_t> multiCalls;
};

// A ten-spin run draws one spin at a time while it is animated. After a skip at spin 3, three
// single calls have been made, one multi call fetches the other 7, and the popup holds all ten
// results.
TEST_F(SpinSequenceTest, ASkipAtAnySpinOfARunDrawsTheRestInOneCallAndShowsOnePopup) {
  // The values cover the first spin, two in the middle and the last. A skip at the last spin
  // leaves nothing to draw, so no multi call may be made, not even one for 0 spins.
  for (int32_t skipAt : {1, 3, 7, 10}) {
    singleCalls = multiSpins = completions = 0;
    multiCalls.clear();
    // The sequence lives across the rounds and its popup count keeps growing, so each round
    // compares with the count it started from.
    const int32_t popupsBefore = sequence->PopupCount();
    // The callback runs inside the device's PlayAsync, after that spin's result has been drawn.
    // This is why the skipped spin still counts as a single call and why 10 - skipAt are left. The
    // play counter is reset below so that the numbers start at 1 again.
    device.onPlay = [this, skipAt](int32_t play) {
      if (play == skipAt) sequence->RequestSkip();
    };
    device.plays = 0;
    sequence->MultiSpinAsync(10).Forget();
    ASSERT_TRUE(Finished());
    EXPECT_EQ(singleCalls, skipAt) << "skip at " << skipAt;
    EXPECT_EQ(device.plays, skipAt);
    if (skipAt < 10) {
      EXPECT_EQ(multiCalls, std::vector<int32_t>{10 - skipAt});
    }
    else EXPECT_TRUE(multiCalls.empty());
    EXPECT_EQ(sequence->PopupCount(), popupsBefore + 1);
    EXPECT_EQ(PopupGold(), 100);
    EXPECT_EQ(completions, 1);
    // The request belongs to the run it was made in. If it stayed set, the next run would be
    // skipped without a tap.
    EXPECT_FALSE(sequence->SkipRequested());
  }
}

// Four single spins go through one sequence, so the popup count is expected to rise 1, 2, 3, 4.
// ShowWinner is reached only on the third, the one whose animation plays to its end with a device
// bound.
TEST_F(SpinSequenceTest, ASingleRunShowsItsResultWhateverTheSkipAndTheDevice) {
  // Skip setting on: no animation, one popup.
  sequence->SetSkipAnimation(true);
  sequence->SpinAsync(1).Forget();
  ASSERT_TRUE(Finished());
  EXPECT_EQ(device.plays, 0);
  EXPECT_EQ(sequence->PopupCount(), 1);
  // A skip during the animation: the popup at once, no highlight.
  sequence->SetSkipAnimation(false);
  device.onPlay = [this](int32_t) { sequence->RequestSkip(); };
  sequence->SpinAsync(1).Forget();
  ASSERT_TRUE(Finished());
  EXPECT_EQ(device.winnersShown, 0);
  EXPECT_EQ(sequence->PopupCount(), 2);
  // An animation played through: the won slot is shown, then the popup.
  device.onPlay = nullptr;
  sequence->SpinAsync(1).Forget();
  ASSERT_TRUE(Finished());
  EXPECT_EQ(device.winnersShown, 1);
  // The winner count and the popup count are both checked here because a full animation owes both
  // steps, while the two skipped spins before it owed the popup alone.
  EXPECT_EQ(sequence->PopupCount(), 3);
  // Without a device the result is shown too.
  Bind(nullptr);
  sequence->SpinAsync(1).Forget();
  ASSERT_TRUE(Finished());
  EXPECT_EQ(sequence->PopupCount(), 4);
  // The completed hook fires once per run in all four ways of ending it, including the one without
  // a device, so whoever waits for the end of a spin does not depend on an animation.
  EXPECT_EQ(completions, 4);
}

// PlayAsync returning false means that the device did not take the spin. The result has already
// been drawn by then, so the sequence must still show it and finish; otherwise the player would
// lose sight of a reward and the buttons would stay blocked.
TEST_F(SpinSequenceTest, ADeviceThatIgnoresASpinEndsTheSequenceAsFinished) {
  device.mode = ScriptedDevice::Mode::Ignores;
  const int32_t popups = sequence->PopupCount();
  sequence->SpinAsync(1).Forget();
  ASSERT_TRUE(Finished()) << "a single run stays spinning";
  EXPECT_EQ(sequence->PopupCount(), popups + 1);
  // A run shows the rest without asking the device again.
  device.plays = 0;
  singleCalls = multiSpins = 0;
  multiCalls.clear();
  sequence->MultiSpinAsync(10).Forget();
  ASSERT_TRUE(Finished()) << "a multi run stays spinning";
  // The first spin is drawn singly and offered to the device, which refuses it. The other 9 then
  // come from one multi call, and the popup adds up to 10 + 90 = 100 gold.
  EXPECT_EQ(device.plays, 1);
  EXPECT_EQ(multiCalls, std::vector<int32_t>{9});
  EXPECT_EQ(PopupGold(), 100);
}

// The animation's end is the device's: however long it plays, the result waits for it, with no
// time limit and nothing logged.
TEST_F(SpinSequenceTest, TheSequenceWaitsForTheDevicesAnimationHoweverLongItPlays) {
  device.mode = ScriptedDevice::Mode::NeverReturns;
  const int32_t popups = sequence->PopupCount();
  sequence->SpinAsync(1).Forget();
  EXPECT_FALSE(Finished()) << "still spinning after a minute of frames";
  EXPECT_EQ(sequence->PopupCount(), popups);
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);
  // The run is still waiting inside the device at this point. The sequence is disposed and given
  // two frames to unwind while the device, a member of the fixture, still exists.
  sequence->Dispose();
  RunFrames(2);
}

// The hooks answer as a server that gave nothing: an unsuccessful single result and an empty list.
// Such a run must open no popup and report no completion; whether the screen is redrawn is up to
// refreshAfterEmptyRun.
TEST_F(SpinSequenceTest, ARunThatGivesNothingRedrawsTheScreenOnlyWhereTheRulesSaySo) {
  for (const bool redraw : {true, false}) {
    SCOPED_TRACE(redraw);
    rules.animateEachSpinOfARun = false;
    rules.refreshAfterEmptyRun = redraw;
    // A sequence of its own per round, created after the two rules have been changed. The
    // fixture's sequence is not used here.
    auto run = game::SpinSequence::Create(owner, rules);
    int32_t refreshes = 0, spinning = 0;
    game::SpinSequenceHooks hooks;
    hooks.spin = [](int32_t, const game::SpinSequenceHooks::SkinChoices&) { return engine::FromResult(LuckySpinResult{}); };
    hooks.multiSpin = [](int32_t, const game::SpinSequenceHooks::SkinChoices&) {
      return engine::FromResult(std::vector<LuckySpinResult>{});
    };
    hooks.refresh = [&refreshes] { ++refreshes; };
    // Counts the calls and not their values: one when the run starts and one when it ends make 2.
    // With fewer the buttons would be left dimmed after an empty run.
    hooks.spinningChanged = [&spinning](bool) { ++spinning; };
    hooks.completed = [this](const LuckySpinResult&) { ++completions; };
    run->Bind(&device, std::move(hooks));
    run->MultiSpinAsync(10).Forget();
    ASSERT_TRUE(RunUntil([&run] { return !run->IsSpinning(); }));
    EXPECT_EQ(refreshes, redraw ? 1 : 0);
    EXPECT_EQ(spinning, 2) << "the buttons go dim and come back either way";
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(run->PopupCount(), 0);
  }
}

// Walks through the reasons a press can be turned down, one at a time, with every other condition
// met. Each refusal has its own reaction: a highlight on the reward, a highlight on the skin
// boxes, or the ticket shop.
TEST_F(SpinSequenceTest, ThePressChecksRefuseOrPayFirstAsTheRulesSay) {
  // The second lucky roll: a due guaranteed reward is claimed by the player first.
  rules.claimFirstToast = "luckyroll_claim_guaranteed_first";
  rules.chooseSkinFirstToast = "luckyroll_select_skin_first";
  sequence->SetRules(rules);
  claimable = true;
  // With a claim-first toast set, a due reward blocks the spin. The sequence points at the reward
  // and leaves it unpaid, so `claims` stays at 0.
  EXPECT_FALSE(sequence->TryHandleSpinConditions(1));
  EXPECT_EQ(guaranteedHighlights, 1);
  EXPECT_EQ(claims, 0);
  claimable = false;
  skinsChosen = false;
  EXPECT_FALSE(sequence->TryHandleSpinConditions(1));
  EXPECT_EQ(unchosenHighlights, 1);
  skinsChosen = true;
  // Nine tickets test the edge: ten spins are one ticket short and ask for the shop, while nine
  // spins use up exactly what is held and are allowed.
  tickets = 9;
  EXPECT_FALSE(sequence->TryHandleSpinConditions(10));
  EXPECT_EQ(packageRequests, 1);
  EXPECT_TRUE(sequence->TryHandleSpinConditions(9));
  noWallet = true;
  EXPECT_FALSE(sequence->TryHandleSpinConditions(1));
  EXPECT_EQ(packageRequests, 1) << "without a wallet no spin and no shop";
  noWallet = false;
  // The first lucky roll pays a due reward itself and goes on to the spin.
  rules.autoClaimGuaranteed = true;
  rules.claimFirstToast.clear();
  sequence->SetRules(rules);
  // The same due reward as at the start of the test, now under the auto-claim rule: the press pays
  // it, opens its popup, and still returns true so that the spin can follow.
  claimable = true;
  int32_t victorySounds = 0;
  auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  ASSERT_NE(broker, nullptr);
  // The subscription is keyed by the fixture, and its callback writes to a local variable. It is
  // taken off again right after the press, before that local goes out of scope.
  broker->Subscribe<game::PlaySFXUnscaledMessage>(this, [&victorySounds](const game::PlaySFXUnscaledMessage& message) {
    if (message.AudioPath == "VictoryResult") ++victorySounds;
  });
  EXPECT_TRUE(sequence->TryHandleSpinConditions(1));
  broker->UnsubscribeAll(this);
  EXPECT_EQ(claims, 1);
  EXPECT_EQ(sequence->PopupCount(), 1);
  EXPECT_EQ(victorySounds, 1) << "the paid reward's popup sounds once";
  EXPECT_EQ(packageRequests, 1);
}

// The two taps are told apart by what they log: the skin-box request leaves an error naming
// SkinBoxDetailPopupUI, and the gem's request must not leave one.
TEST_F(SpinSequenceTest, ATappedSlotAsksForTheDetailOfItsKindOfReward) {
  // A skin box won as a plain reward asks for the skin-box detail, which this fixture has no
  // template for, so the request is logged; a currency asks for the item detail.
  const struct {
    ECurrencyType type;
    bool asksSkinBoxDetail;
  } cases[] = {{ECurrencyType::skinbox_unit_1, true}, {ECurrencyType::Gem, false}};
  for (const auto& c : cases) {
    engine::GameObject* go = engine::GameObject::Create("Slot", owner);
    go->SetActive(false);  // the tap is wired when the slot wakes, as a template's copy does
    auto* slot = go->AddComponent<game::LuckySlotItemUI>();
    slot->_itemButton = go->AddComponent<engine::Button>();
    go->SetActive(true);
    slot->Setup(0, c.type, 1, false, 0, "");
    // Setting up the slot may log something of its own, and the previous case has logged its
    // request, so the log is emptied right before the tap.
    ClearLogs();
    slot->_itemButton->onClick.Invoke();
    EXPECT_EQ(HasLog(engine::LogLevel::Error, "SkinBoxDetailPopupUI"), c.asksSkinBoxDetail) << static_cast<int32_t>(c.type);
    engine::Object::DestroyImmediate(go);
  }
}

// ---------------------------------------------------------------- the minion board

class MinionBoardTest : public test_ui::ManagersTest {};

// Checks the board's arithmetic without playing it: the number of highlight steps, the rounding,
// and how a run's time is split over the steps.
TEST_F(MinionBoardTest, StepCountsAndWaitsRoundedHalfToEven) {
  using Board = game::LuckyMinionBoardPanel;
  const struct {
    // The steps are (cycles - 1) * slots + target + 1: for slot 3 in three cycles that is 2 * 12 +
    // 3 + 1 = 28, for slot 11 in four cycles 3 * 12 + 11 + 1 = 48. The last two rows give the same
    // 13 for one cycle and for two, so a run asked for one cycle still makes a full lap.
    int32_t target, slots, cycles, steps;
  } counts[] = {{3, 12, 3, 28}, {11, 12, 4, 48}, {0, 12, 1, 13}, {0, 12, 2, 13}};
  for (const auto& c : counts) EXPECT_EQ(Board::TotalSteps(c.target, c.slots, c.cycles), c.steps);
  // A tie goes to the even neighbour: 2.5 down to 2, 3.5 up to 4 and -0.5 to 0. Rounding half up
  // would turn 2.5 into 3 and make some waits a millisecond longer.
  EXPECT_EQ(Board::RoundHalfEven(2.5), 2);
  EXPECT_EQ(Board::RoundHalfEven(3.5), 4);
  EXPECT_EQ(Board::RoundHalfEven(-0.5), 0);

  engine::GameObject* go = engine::GameObject::Create("Board");
  auto* board = go->AddComponent<Board>();
  // 28 steps over 3 seconds. Each wait is a whole number of milliseconds and at least 1, so that
  // no step is passed without a pause.
  const std::vector<int32_t> waits = board->StepWaitsMs(28, 3.0f);
  ASSERT_EQ(waits.size(), 28u);
  int32_t total = 0;
  for (int32_t w : waits) {
    EXPECT_GE(w, 1);
    total += w;
  }
  // Rounding each wait moves the sum a little away from 3000. The tolerance of 28 allows one
  // millisecond per step.
  EXPECT_NEAR(total, 3000, 28);
  // Slow at the start, fastest near 30 %, slow again at the end.
  const int32_t fastest = static_cast<int32_t>(0.3 * 28);
  EXPECT_GT(waits.front(), waits[static_cast<size_t>(fastest)]);
  EXPECT_GT(waits.back(), waits[static_cast<size_t>(fastest)]);
}

TEST_F(MinionBoardTest, TheFeaturedMinionStandsInTheBoardsPreview) {
  // The template builds an empty object, which is enough because the test looks only at which
  // instance the preview holds. The registry entry below ties minion 2301 to this path.
  engine::Templates::Register("Test/BoardMinion", [](engine::GameObject&) {});
  auto registry = std::make_shared<game::MinionUIPrefabRegistrySO>();
  game::MinionUIPrefabEntry entry;
  entry._minionId = 2301;
  entry._prefab = "Test/BoardMinion";
  registry->_entries.push_back(entry);
  engine::GameObject* go = engine::GameObject::Create("Board");
  auto* board = go->AddComponent<game::LuckyMinionBoardPanel>();
  auto* preview = engine::GameObject::Create("MinionPreview", go->transform())->AddComponent<game::MinionPreview>();
  preview->_prefabRegistry = registry;
  // The preview must be wired before the featured minion is set, since SetFeaturedMinionId passes
  // the id on to it and shows the minion in the same call.
  board->_minionPreview = preview;
  board->SetFeaturedMinionId(2301);
  EXPECT_EQ(board->_featuredMinionId, 2301);
  ASSERT_NE(preview->CurrentPreview(), nullptr);
  EXPECT_EQ(preview->CurrentMinionId(), 2301);
  // The same minion again, or none (0): the preview stays as it is; 0 is still kept.
  board->SetFeaturedMinionId(2301);
  EXPECT_EQ(preview->CurrentMinionId(), 2301);
  // An id of 0 is stored on the board but not passed on as a change of minion: the preview keeps
  // its cached instance active and still reports 2301.
  board->SetFeaturedMinionId(0);
  EXPECT_EQ(board->_featuredMinionId, 0);
  EXPECT_TRUE(preview->CachedInstance(2301)->activeSelf());
  EXPECT_EQ(preview->CurrentMinionId(), 2301);
}

// Plays a whole run over twelve slots that have nothing but a highlight object and their row. The
// board draws the number of laps itself, so the test accepts either count and checks the end
// state.
TEST_F(MinionBoardTest, TheHighlightRunLandsOnTheWonSlot) {
  engine::Random random(11);
  engine::GameObject* go = engine::GameObject::Create("Board");
  auto* board = go->AddComponent<game::LuckyMinionBoardPanel>();
  board->SetRandom(&random);
  for (int32_t i = 0; i < 12; ++i) {
    engine::GameObject* slotGo = engine::GameObject::Create("Slot", go->transform());
    auto* slot = slotGo->AddComponent<game::LuckyMinionBoardSlotUI>();
    slot->_highlightEffect = engine::GameObject::Create("Highlight", slotGo->transform());
    game::LuckySlot row;
    row.slotIndex = i;
    // Each slot is given its row with its own index, and the slots are added in that order, so a
    // slot's place on the board and its slotIndex agree.
    slot->Setup(row);
    board->_boardSlots.emplace_back(slot);
  }
  LuckySpinResult result;
  result.Success = true;
  result.SlotIndex = 7;
  // The skip callback says no throughout and the default token does not cancel, so the run has to
  // reach its end by itself within the ten seconds allowed below.
  engine::Task<bool> run = board->PlayAsync(result, [] { return false; }, {});
  ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }, 60 * 10));
  const int32_t steps = board->LastTotalSteps();
  // For slot 7 the run takes 2 * 12 + 8 = 32 steps in three cycles or 3 * 12 + 8 = 44 in four.
  // Both land on the same slot.
  EXPECT_TRUE(steps == game::LuckyMinionBoardPanel::TotalSteps(7, 12, 3) ||
              steps == game::LuckyMinionBoardPanel::TotalSteps(7, 12, 4));
  // All twelve slots are looked at, since a highlight left behind on a slot passed earlier would
  // be as wrong as a missing one on slot 7.
  for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(board->_boardSlots[static_cast<size_t>(i)]->IsHighlighted(), i == 7) << i;
}

// ---------------------------------------------------------------- the capsule dispenser

class CapsuleDispenserTest : public test_ui::ManagersTest {
 protected:
  // Wires a dispenser to the shipped animator controller. The animator runs on unscaled time, so a
  // changed time scale does not slow the clips down, and the variants are drawn from the fixture's
  // seeded source.
  void SetUp() override {
    ManagersTest::SetUp();
    game::WidgetTemplates::RegisterAll();
    engine::GameObject* go = engine::GameObject::Create("Dispenser");
    animator = go->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(game::LuckyTemplates::DispenserController());
    animator->SetUpdateMode(engine::Animator::UpdateMode::UnscaledTime);
    dispenser = go->AddComponent<game::LuckyCapsuleDispenser>();
    dispenser->_animator = animator;
    dispenser->SetRandom(&random);
  }
  // The state name alone does not prove that the machine is at rest: while it blends from one
  // state to another, a current state can still be reported under its old name. Hence the second
  // check that no transition is running.
  bool AtRest() const { return animator->GetCurrentAnimatorStateInfo(0).IsName("Rest") && !animator->IsInTransition(0); }

  engine::Random random{3};
  engine::Animator* animator = nullptr;
  game::LuckyCapsuleDispenser* dispenser = nullptr;
};

// Four rounds in a row on the same dispenser show that a finished dispense leaves the machine
// ready for the next. The variant must lie in 1 to 4, because 0 is the value the parameter has at
// rest.
TEST_F(CapsuleDispenserTest, ADispensePicksOneOfFourVariantsAndComesBackToRest) {
  for (int32_t round = 0; round < 4; ++round) {
    engine::Task<> run = dispenser->PlayDispenseAnimation([] { return false; });
    bool sawDispense = false;
    // The condition is evaluated on each frame and doubles as an observer: it remembers whether
    // the animator was ever out of Rest. Without that, a run that finished without playing
    // anything would pass the checks below.
    ASSERT_TRUE(RunUntil([&] {
      sawDispense = sawDispense || !animator->GetCurrentAnimatorStateInfo(0).IsName("Rest");
      return run.IsCompleted();
    }));
    EXPECT_GE(dispenser->LastVariant(), 1);
    EXPECT_LE(dispenser->LastVariant(), 4);
    EXPECT_TRUE(sawDispense);
    // The animator's parameter has to be back at 0 when the task completes. Left at a variant, it
    // could send the machine into another dispense as soon as it is at rest.
    EXPECT_EQ(animator->GetInteger(game::LuckyCapsuleDispenser::RandomIntHash()), 0);
    EXPECT_TRUE(AtRest());
  }
  // A skip while it plays sends it back at once.
  bool skip = false;
  engine::Task<> run = dispenser->PlayDispenseAnimation([&skip] { return skip; });
  // Five frames let the animation get under way, so that the skip hits a dispense in progress and
  // not one that has yet to start. The run then has five more frames to finish.
  RunFrames(5);
  skip = true;
  ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }, 5));
  EXPECT_EQ(animator->GetInteger(game::LuckyCapsuleDispenser::RandomIntHash()), 0);
}

// The shipped lucky-roll wheel: a pin that passes the needle's tip enters its trigger area and
// sets it wobbling; the needle turns by its own angle alone while the pin jolt turns its root.
class NeedleTriggerTest : public test_ui::ManagersTest {};

TEST_F(NeedleTriggerTest, APinPassingTheNeedleSetsItWobblingApartFromThePointersJolt) {
  game::LuckyTemplates::RegisterAll();
  // The template is instantiated under the popup canvas, so the wheel, the pins and the needle
  // have the places and sizes the shipped layout gives them. The trigger test depends on those.
  engine::GameObject* tab =
      engine::Object::Instantiate(game::EventKindTable::PanelTemplatePath("LuckyRollEventPanel"), Canvas(game::eUIPosition::Popup));
  auto* view = tab->GetComponentInChildren<game::RouletteBoardView>();
  auto* needle = tab->GetComponentInChildren<game::NeedleWobble>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(needle, nullptr);
  // The frames let the new tab start up. The needle must be still after them, otherwise a wobble
  // seen later would prove nothing.
  RunFrames(2);
  EXPECT_FALSE(needle->IsWobbling());
  // Half a slot (the first pin) by a degree a frame.
  bool wobbled = false;
  // Small steps matter, because the trigger is checked once a frame: a large turn could carry the
  // pin past the needle's area between two frames. With eight slots the first pin stands at 22.5
  // degrees, so 30 degrees are enough to reach it.
  for (int32_t degree = 1; degree <= 30 && !wobbled; ++degree) {
    view->wheel->SetLocalRotation(static_cast<float>(degree));
    RunFrames(1);
    wobbled = needle->IsWobbling();
  }
  EXPECT_TRUE(wobbled) << "the pin entered the needle's trigger area";

  // The jolt turns the pointer root; the needle's own rotation is its wobble.
  view->pointerRoot->SetLocalRotation(12.0f);
  RunFrames(3);
  EXPECT_FLOAT_EQ(view->pointerRoot->localRotation(), 12.0f);
  // Compares the needle's local rotation with its own wobble angle. If the jolt of 12 degrees were
  // written to the needle as well, the two would differ.
  EXPECT_FLOAT_EQ(needle->transform()->localRotation(), needle->CurrentAngle());
  engine::Object::DestroyImmediate(tab);
}

// The shipped capsule tab: each spin turns only its own lever; a ten-spin whose lever the layout
// lacks plays nothing at all, not the single spin's lever.
class CapsuleLeverTest : public test_ui::ManagersTest {};

TEST_F(CapsuleLeverTest, EachSpinTurnsOnlyItsOwnLeverAndAMissingLeverPlaysNothing) {
  game::LuckyTemplates::RegisterAll();
  // The rows are a single spin, a ten-spin, and a ten-spin on a tab whose multi lever has been
  // taken away. The two last flags say which lever has to move.
  const struct {
    bool multi;
    bool dropMultiLever;
    bool singleTurns;
    bool multiTurns;
  } cases[] = {
      {false, false, true, false},
      {true, false, false, true},
      {true, true, false, false},
  };
  for (const auto& c : cases) {
    engine::GameObject* tab = engine::Object::Instantiate(
        game::EventKindTable::PanelTemplatePath("LuckyCapsuleEventPanel"), Canvas(game::eUIPosition::Popup));
    auto* panel = dynamic_cast<game::LuckyCapsuleRoulettePanel*>(tab->GetComponent<game::LuckyEventPanel>()->_spinPanel.Get());
    ASSERT_NE(panel, nullptr);
    // Both levers are fetched before the multi reference is cleared. The lever object stays in the
    // tab, so the third case can watch it and show that it does not turn.
    engine::Transform* single = panel->_singleLeverTransform.Get();
    engine::Transform* multi = panel->_multiLeverTransform.Get();
    ASSERT_TRUE(single != nullptr && multi != nullptr) << "the template lays both levers";
    if (c.dropMultiLever) panel->_multiLeverTransform = {};
    // Without a manager the run itself does nothing; the press still picks its lever.
    if (c.multi) panel->MultiSpinAsync(game::LuckyCapsuleRoulettePanel::MultiSpinCount).Forget();
    else panel->SpinAsync(1).Forget();
    // Both levers get the same known angle after the press and before the animation, so a change
    // seen from here on comes from PlayAsync.
    single->SetLocalRotation(15.0f);
    multi->SetLocalRotation(15.0f);
    engine::Task<bool> play = panel->PlayAsync(LuckySpinResult{}, [] { return false; }, {});
    bool singleMoved = false, multiMoved = false;
    // Movement is remembered over the frames instead of being read at the end, because a lever
    // that has swung and returned would look untouched once the task is complete.
    ASSERT_TRUE(RunUntil([&] {
      singleMoved = singleMoved || single->localRotation() != 15.0f;
      multiMoved = multiMoved || multi->localRotation() != 15.0f;
      return play.IsCompleted();
    }));
    EXPECT_EQ(singleMoved, c.singleTurns) << c.multi << c.dropMultiLever;
    EXPECT_EQ(multiMoved, c.multiTurns) << c.multi << c.dropMultiLever;
    engine::Object::DestroyImmediate(tab);
  }
}

// ---------------------------------------------------------------- ticket shop

class TestShopPopup final : public game::LuckyRollPackagePopup {
 public:
  // The shop the popup works on, set by the test. It serves both overrides, so a popup without a
  // shop also reports that it has no event manager.
  game::LuckyShopService* shop = nullptr;
  game::LuckyShopService* Shop() const override { return shop; }
  bool HasEventManager() const override { return shop != nullptr; }
};

// Builds one shop row. A limit of -1 means no limit, 0 leaves nothing to buy, and a positive
// number is the purchases allowed. The price of 100 gems is set for all kinds, also for those that
// are free or paid for in another way.
game::LuckyShopService::Row Package(int32_t id, game::EPurchaseType type, int32_t limit) {
  auto row = std::make_shared<game::LuckyRollPackageDataSO>();
  row->id = id;
  row->purchaseType = type;
  row->rewardAmount = 1;
  row->purchaseLimit = limit;
  row->costType = ECurrencyType::Gem;
  row->costAmount = 100;
  return row;
}

class PackagePopupTest : public test_ui::ManagersTest {
 protected:
  // The lucky-roll package popup over `shop`, its slots built from the shipped slot template.
  static TestShopPopup* BuildPopup(game::LuckyShopService& shop) {
    // The order matters: the templates have to be registered before the slot template can be
    // looked up, and the shop, the slot root and the template have to be set before BuildSlots
    // reads them. RegisterAll may be called again by a test that has already done so.
    game::LuckyTemplates::RegisterAll();
    engine::GameObject* root = engine::GameObject::Create("Popup");
    auto* popup = root->AddComponent<TestShopPopup>();
    popup->shop = &shop;
    popup->_slotRoot = engine::GameObject::Create("SlotRoot", root->transform())->transform();
    popup->_slotTemplate = engine::Templates::Find(game::LuckyTemplates::ROLL_SLOT_PATH);
    popup->BuildSlots();
    return popup;
  }
};

TEST_F(PackagePopupTest, SoldOutPackagesComeLastAndEachSlotShowsOnlyItsOwnButton) {
  game::LuckyTemplates::RegisterAll();
  // Package 2 has used up its one purchase (the shop has no record to count it in here).
  struct CountedShop final : game::LuckyShopService {
    // This override decides alone what is sold out, so package 3 stays open here although its
    // limit is 0. The base rule for a limit of 0 has a test of its own below.
    bool IsSoldOut(int32_t packageId) override { return packageId == 2; }
    int32_t GetRemainingPurchaseCount(int32_t packageId) override {
      return packageId == 2 ? 0 : game::LuckyShopService::GetRemainingPurchaseCount(packageId);
    }
  } shop;
  // The rows are handed over out of order, 4, 2, 3, 1. The slots are expected as 1, 3, 4 and then
  // 2: the open packages by id, with the sold-out one behind them although its id is lower.
  shop.SetRowsForTests({Package(4, game::EPurchaseType::IAP, -1), Package(2, game::EPurchaseType::Free, 1),
                        Package(3, game::EPurchaseType::Ad, 0), Package(1, game::EPurchaseType::Purchase, -1)});
  TestShopPopup* popup = BuildPopup(shop);
  ASSERT_EQ(popup->_slotInstances.size(), 4u);
  const struct {
    int32_t id;
    const char* button;
    bool interactable;
  } expected[] = {{1, "PurchaseButton", true}, {3, "AdButton", true}, {4, "IapButton", true}, {2, "FreeButton", false}};
  for (size_t i = 0; i < 4; ++i) {
    game::LuckyPackageSlot* slot = popup->_slotInstances[i].Get();
    EXPECT_EQ(slot->PackageId(), expected[i].id) << i;
    EXPECT_EQ(slot->gameObject()->name(), "LuckyRollPackageSlot_" + std::to_string(expected[i].id));
    ASSERT_NE(slot->ShownButton(), nullptr);
    EXPECT_EQ(slot->ShownButton()->gameObject()->name(), expected[i].button);
    EXPECT_EQ(slot->ShownButton()->interactable(), expected[i].interactable) << expected[i].id;
    // Counts the active buttons under the slot. A slot has all four from its template, and exactly
    // one may be visible, which together with the name check above pins down which.
    int32_t shown = 0;
    for (const char* name : {"PurchaseButton", "FreeButton", "AdButton", "IapButton"})
      if (slot->transform()->Find(name)->gameObject()->activeSelf()) ++shown;
    EXPECT_EQ(shown, 1);
  }
  // The second lucky roll's free badge sits under the first roll's shop node, as the first's does.
  engine::GameObject* second = engine::GameObject::Create("Popup2");
  // A popup of the second lucky roll with its shop supplied by the test, in the same way as
  // TestShopPopup does for the first.
  struct SecondPopup final : game::LuckyRoll2PackagePopup {
    game::LuckyShopService* shop = nullptr;
    game::LuckyShopService* Shop() const override { return shop; }
    bool HasEventManager() const override { return shop != nullptr; }
  };
  game::LuckyShopService freeShop;
  freeShop.SetRowsForTests({Package(1, game::EPurchaseType::Free, 1)});
  auto* popup2 = second->AddComponent<SecondPopup>();
  popup2->shop = &freeShop;
  popup2->_slotRoot = engine::GameObject::Create("SlotRoot", second->transform())->transform();
  popup2->_slotTemplate = engine::Templates::Find(game::LuckyTemplates::ROLL_SLOT_PATH);
  popup2->BuildSlots();
  ASSERT_EQ(popup2->_slotInstances.size(), 1u);
  ASSERT_TRUE(popup2->_slotInstances[0]->_freeButtonRedDot);
  EXPECT_EQ(popup2->_slotInstances[0]->_freeButtonRedDot->NodeID(), "Lobby.Event.LuckyRoll.Shop.Free_1");
}

// A package with a limit of 0 is sold out from the start: its slot cannot be pressed and shows
// no limit line, and it lights no free-package badge; a limit of 1 shows its line.
TEST_F(PackagePopupTest, ALimitOfZeroIsSoldOutWithNoLimitLineAndNoFreeBadge) {
  // The plain service with its own sold-out rule. Package 1 has the lower id but a limit of 0, so
  // package 2 is expected in front of it.
  game::LuckyShopService shop;
  shop.SetRowsForTests({Package(1, game::EPurchaseType::Free, 0), Package(2, game::EPurchaseType::Free, 1)});
  TestShopPopup* popup = BuildPopup(shop);
  ASSERT_EQ(popup->_slotInstances.size(), 2u);
  game::LuckyPackageSlot* open = popup->_slotInstances[0].Get();   // sold-out slots come last
  game::LuckyPackageSlot* zero = popup->_slotInstances[1].Get();
  ASSERT_EQ(zero->PackageId(), 1);
  EXPECT_FALSE(zero->ShownButton()->interactable());
  ASSERT_TRUE(zero->_limitText && open->_limitText);
  EXPECT_FALSE(zero->_limitText->gameObject()->activeSelf());
  EXPECT_TRUE(open->_limitText->gameObject()->activeSelf());
  EXPECT_TRUE(open->ShownButton()->interactable());

  // A shop whose one free package has a limit of 0. The shop above serves as the counterpart: it
  // also holds such a package, but its package 2 can still be taken, so it does report a free one.
  game::LuckyShopService onlyZero;
  onlyZero.SetRowsForTests({Package(1, game::EPurchaseType::Free, 0)});
  EXPECT_FALSE(onlyZero.HasFreePackageAvailable());
  EXPECT_TRUE(shop.HasFreePackageAvailable());
  engine::Object::DestroyImmediate(popup->gameObject());
}

// ---------------------------------------------------------------- winners notice

class NoticePanel final : public game::LuckyRollEventPanel {
 public:
  // Hands the panel its manager directly, so that a test can use a local manager in place of one
  // found in the scene.
  void Use(game::LuckyEventManager* manager) { _manager = manager; }
};

class WinnersNoticeTest : public test_ui::ManagersTest {};

TEST_F(WinnersNoticeTest, AListWithNothingToShowWaitsOneHoldPerWalk) {
  game::LuckyRollManager manager;
  std::vector<game::EventRecordListItem> list(2);
  // The name matches no currency, so neither entry can be turned into a line of the notice. The
  // list is still not empty, which is a different case from having no winners.
  for (auto& entry : list) entry.rewardItem = game::RewardItem{"NotACurrency", 1, ""};
  manager.UpdateRewardInfoList(list);
  engine::GameObject* go = engine::GameObject::Create("Panel");
  auto* panel = go->AddComponent<NoticePanel>();
  panel->Use(&manager);
  panel->_rewardNoticeText1 = engine::GameObject::Create("Line1", go->transform())->AddComponent<engine::Text>();
  panel->_rewardNoticeText2 = engine::GameObject::Create("Line2", go->transform())->AddComponent<engine::Text>();
  panel->StartNoticeTextLoop();
  // The first walk over the list happens inside the call, before a frame has passed. If the loop
  // went on without a wait when a walk shows nothing, it would go round endlessly within a single
  // frame.
  EXPECT_EQ(panel->NoticePasses(), 1);
  RunFrames(60 * 10);  // ten seconds: one more walk after one hold
  EXPECT_EQ(panel->NoticePasses(), 2);
  // The loop is stopped here because it reads the manager, a local of this test.
  panel->StopNoticeTextLoop();
}

// Nick names come from players, so tags in them must not be acted on. The second name tries to
// close a noparse block from inside, which shows that wrapping the name in such a block would not
// be enough.
TEST_F(WinnersNoticeTest, ANickNameIsShownExactlyAsWritten) {
  for (const std::string nick : {"<b>boss</b>", "a</noparse><color=red>b", "plain"}) {
    const engine::RichText parsed = engine::RichText::Parse(game::LuckyEventPanel::EscapeRichText(nick));
    std::string visible = parsed.plainText;
    const std::string zwsp = "\u200B";
    // Zero-width spaces are taken out before the comparison, since they cannot be seen on screen.
    // The search starts from the beginning again after each removal until none is left.
    for (size_t at; (at = visible.find(zwsp)) != std::string::npos;) visible.erase(at, zwsp.size());
    EXPECT_EQ(visible, nick);
    // Equal text is not enough: a tag that was honoured would leave a bold or coloured style
    // behind. No style of the parsed name may have either.
    for (const auto& style : parsed.styles) EXPECT_FALSE(style.bold || style.color.has_value()) << nick;
  }
}

TEST_F(WinnersNoticeTest, AKeptPanelReplacesItsHandlersAtEachInitialisation) {
  game::LuckyRollManager manager;
  engine::GameObject* go = engine::GameObject::Create("Panel");
  auto* panel = go->AddComponent<NoticePanel>();
  panel->Use(&manager);
  auto* spin = engine::GameObject::Create("Spin", go->transform())->AddComponent<game::LuckyRollRoulettePanel>();
  panel->_spinPanel = spin;
  auto schedule = std::make_shared<game::EventScheduleSO>();
  schedule->eventType = game::EEventType::LuckyRoll;
  // Three openings of the same panel object. Handlers added without removing the earlier ones
  // would make the counts below 3, and a finished spin would be handled three times.
  for (int32_t opening = 0; opening < 3; ++opening) panel->InitializeAsync(schedule).Forget();
  EXPECT_EQ(manager.OnRewardInfoListUpdated().Count(), 1u);
  EXPECT_EQ(spin->OnSpinCompleted.Count(), 1u);
  EXPECT_EQ(spin->OnRequestShowPackagePopup.Count(), 1u);
  // Initialisation also gives the object its name: it was created as "Panel" and ends up with the
  // name of its event panel.
  EXPECT_EQ(go->name(), "LuckyRollEventPanel");
  // The panel unsubscribes from the manager on destroy: it goes while the manager still lives.
  engine::Object::DestroyImmediate(go);
}

TEST_F(WinnersNoticeTest, AWinsTimeWithoutAZoneIsTheServersUtcTime) {
  using Info = game::LuckyRollRewardInfo;
  const auto utc = Info::ParseCreatedAtUtc("2025-03-01T10:00:00Z");
  ASSERT_TRUE(utc.has_value());
  // Each text is compared with 10:00:00Z. 19:00 at +09:00 and 09:00 at -01:00 are both that same
  // moment, so their offset is 0; 11:00 without a zone is read as UTC and lies 3600 seconds later.
  const struct {
    const char* text;
    int64_t offsetSeconds;
  } cases[] = {{"2025-03-01T10:00:00", 0}, {"2025-03-01T10:00:00.000", 0}, {"2025-03-01T19:00:00+09:00", 0},
               {"2025-03-01T09:00:00-01:00", 0}, {"2025-03-01T11:00:00", 3600}};
  for (const auto& c : cases) {
    const auto parsed = Info::ParseCreatedAtUtc(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(parsed->Kind(), engine::DateTimeKind::Utc) << c.text;
    EXPECT_EQ(parsed->ToUnixTimeSeconds() - utc->ToUnixTimeSeconds(), c.offsetSeconds) << c.text;
  }
  // Text that is no time gives an empty optional, not a default time that would show up as a very
  // old win.
  EXPECT_FALSE(Info::ParseCreatedAtUtc("yesterday").has_value());
  // An entry shows a nick name with markup exactly as written.
  engine::GameObject* go = engine::GameObject::Create("Entry");
  auto* entry = go->AddComponent<Info>();
  entry->_nicknameText = engine::GameObject::Create("Nick", go->transform())->AddComponent<engine::Text>();
  game::EventRecordListItem record;
  record.nick_name = "<color=red>admin</color>";
  entry->SetUp(record);
  EXPECT_EQ(engine::RichText::Parse(entry->_nicknameText->text()).plainText, record.nick_name);
}

// The lucky-roll manager with a record in memory whose counters the test sets.
class RecordRoll final : public game::LuckyRollManager {
 public:
  // The record is created here because no save is loaded in this test. The other two methods open
  // up protected members of the manager so that a test can set counters and create the services.
  RecordRoll() { _saveData = std::make_shared<game::LuckyRollSaveData>(); }
  game::LuckyRecordView Record() { return View(); }
  void MakeServices() { InitializeServicesIfNeeded(); }
};

TEST_F(WinnersNoticeTest, TheServicesSpinResultRewritesTheRemainingSpinsAtOnce) {
  RecordRoll manager;
  // The services have to exist before the panel is initialised, because the panel subscribes to
  // the roulette service at that point.
  manager.MakeServices();
  ASSERT_NE(manager.RouletteService(), nullptr);
  engine::GameObject* go = engine::GameObject::Create("Panel");
  auto* panel = go->AddComponent<NoticePanel>();
  panel->Use(&manager);
  panel->_guaranteedSpinsRemainingText =
      engine::GameObject::Create("Remaining", go->transform())->AddComponent<engine::Text>();
  auto schedule = std::make_shared<game::EventScheduleSO>();
  schedule->eventType = game::EEventType::LuckyRoll;
  for (int32_t opening = 0; opening < 2; ++opening) panel->InitializeAsync(schedule).Forget();
  EXPECT_EQ(manager.RouletteService()->OnSpinCompleted.Count(), 1u) << "a kept panel follows the service once";
  // The text is emptied after the openings, which may already have filled it. What is found there
  // later can only have been written in answer to the event raised below.
  panel->_guaranteedSpinsRemainingText->SetText("");
  const int32_t remaining = manager.GetRemainingSpinsForGuaranteed();
  // An empty result is enough: the panel takes the number from the manager's record and not from
  // the result, and the record does not change between the two lines.
  manager.RouletteService()->OnSpinCompleted.Invoke(game::LuckySpinResult{});
  EXPECT_NE(panel->_guaranteedSpinsRemainingText->text().find(std::to_string(remaining)), std::string::npos)
      << "the text follows the server's answer, before the wheel has stopped";
  engine::Object::DestroyImmediate(go);
  EXPECT_EQ(manager.RouletteService()->OnSpinCompleted.Count(), 0u) << "a destroyed panel leaves the service";
}

TEST_F(WinnersNoticeTest, AMilestoneOpensAtItsTicketCountAndStaysClaimed) {
  RecordRoll manager;
  *manager.Record().seasonTotalSpins = 10;
  using State = game::LuckyRollProgressRewardItemUI::RewardState;
  // With 10 spins a milestone at 10 is open and one at 11 is not. The third stands at 50, far out
  // of reach, but is already claimed, and the claim outranks the count.
  const struct {
    int32_t index, required;
    bool claimed;
    State state;
  } cases[] = {{1, 10, false, State::Available}, {2, 11, false, State::Unavailable}, {3, 50, true, State::Claimed}};
  for (const auto& c : cases) {
    // The claim must be in the record before Setup, which works out the state from it.
    if (c.claimed) manager.Record().claimedProgressRewards->push_back(c.index);
    auto* item = engine::GameObject::Create("Item")->AddComponent<game::LuckyRollProgressRewardItemUI>();
    item->Setup(&manager, {c.index, c.required, ECurrencyType::Gem, 5, false});
    EXPECT_EQ(item->CurrentState(), c.state) << c.index;
    int32_t clicks = 0;
    item->OnRewardClicked.Add([&clicks](game::LuckyRollProgressRewardItemUI*) { ++clicks; });
    item->OnTouchButtonClicked();
    EXPECT_EQ(clicks, c.state == State::Available ? 1 : 0) << "only an open milestone asks for its claim";
  }
  // The line from a milestone towards the next one.
  const struct {
    int32_t spins, own, next;
    float value;
  } lines[] = {{15, 10, 20, 0.5f}, {5, 10, 20, 0.0f}, {25, 10, 20, 1.0f}, {15, 10, 10, 1.0f}, {15, 10, 5, 1.0f}};
  for (const auto& l : lines)
    EXPECT_FLOAT_EQ(game::LuckyRollProgressRewardItemUI::ProgressLineValue(l.spins, l.own, l.next), l.value) << l.spins;
  // (100 - 10) / (2147483647 - 10) is about 0.00000004, so the line after the last milestone looks
  // empty whatever a player could reach.
  EXPECT_LT(game::LuckyRollProgressRewardItemUI::ProgressLineValue(100, 10, INT32_MAX), 1e-6f)
      << "the last milestone measures against the largest int";
}

// Goes through the four shipped tabs as they come from their templates, without a manager or
// initialisation. It checks what the layout itself promises.
TEST_F(WinnersNoticeTest, EachLuckyTabShowsItsCurrencyBarAndTheTracksFill) {
  game::LuckyTemplates::RegisterAll();
  const struct {
    const char* panel;
    game::EEventType kind;
  } tabs[] = {{"LuckyRollEventPanel", game::EEventType::LuckyRoll},
              {"LuckyRoll2EventPanel", game::EEventType::LuckyRoll2},
              {"LuckyMinionEventPanel", game::EEventType::LuckyMinion},
              {"LuckyCapsuleEventPanel", game::EEventType::LuckyCapsule}};
  for (const auto& tab : tabs) {
    SCOPED_TRACE(tab.panel);
    engine::GameObject* root =
        engine::Object::Instantiate(game::EventKindTable::PanelTemplatePath(tab.panel), Canvas(game::eUIPosition::Popup));
    ASSERT_NE(root, nullptr);
    auto* panel = root->GetComponent<game::LuckyEventPanel>();
    ASSERT_NE(panel, nullptr);
    engine::Transform* background = root->transform()->Find("Background");
    ASSERT_NE(background, nullptr);
    const engine::Rect frame = background->gameObject()->GetComponent<engine::RectTransform>()->WorldRect();
    // True when the part's world rectangle lies within the tab's background on all four sides.
    // Both are compared in world space because the parts hang at different depths of the tab.
    const auto inside = [&](const engine::Component& part) {
      const engine::Rect box = part.GetComponent<engine::RectTransform>()->WorldRect();
      return box.xMin() >= frame.xMin() && box.xMax() <= frame.xMax() && box.yMin() >= frame.yMin() && box.yMax() <= frame.yMax();
    };
    // The fill towards the next milestone stands on the tab, read-only.
    ASSERT_TRUE(panel->_progressSlider);
    EXPECT_TRUE(panel->_progressSlider->gameObject()->activeInHierarchy());
    EXPECT_FALSE(panel->_progressSlider->interactable());
    EXPECT_TRUE(inside(*panel->_progressSlider));
    // The currency bar binds gems and the event's own tickets by itself.
    ASSERT_TRUE(panel->_topCurrencyBox);
    EXPECT_TRUE(panel->_topCurrencyBox->gameObject()->activeInHierarchy());
    EXPECT_TRUE(inside(*panel->_topCurrencyBox));
    // With this flag the bar sets itself up when it wakes, from the types listed in the template.
    // The list must therefore already name the right ticket for each kind, which is compared with
    // the kind's policy.
    EXPECT_TRUE(panel->_topCurrencyBox->_initializeOnAwake);
    EXPECT_EQ(panel->_topCurrencyBox->_defaultCurrencyTypes,
              (std::vector<ECurrencyType>{ECurrencyType::Gem, game::LuckyEventPolicy::For(tab.kind).ticket}));
    engine::Object::DestroyImmediate(root);
  }
}

// Builds a real track with enough milestones to overflow, then changes only which ones are
// claimed. With 55 spins and milestones at 10, 20, 30 and so on, the first five are reached.
TEST_F(WinnersNoticeTest, TheTrackCentresTheFirstMilestoneToClaimElseTheFirstNotReached) {
  game::LuckyTemplates::RegisterAll();
  RecordRoll manager;
  *manager.Record().seasonTotalSpins = 55;
  engine::GameObject* root = engine::Object::Instantiate(
      *engine::Templates::Find(game::EventKindTable::PanelTemplatePath("LuckyRollEventPanel")), Canvas(game::eUIPosition::Popup));
  engine::Ref<game::LuckyEventPanel> panel(root->GetComponent<game::LuckyEventPanel>());
  ASSERT_TRUE(panel && panel->_progressScrollRect && panel->_progressRewardContainer && panel->_progressRewardItemPrefab);
  // Twelve milestones ten spins apart (the last one fixed at the track's end): 1 to 5 reached.
  for (int32_t index = 1; index <= 11; ++index) {
    engine::GameObject* made = engine::Object::Instantiate(*panel->_progressRewardItemPrefab, panel->_progressRewardContainer.Get());
    auto* item = made->GetComponent<game::LuckyRollProgressRewardItemUI>();
    ASSERT_TRUE(item->_progressSlider && item->_rarityBackground) << "the item carries its line and its frame";
    item->Setup(&manager, {index, index * 10, ECurrencyType::Gem, 5, false});
    EXPECT_EQ(item->_rewardAmountText->text(), "5");
    panel->_progressRewardItems.emplace_back(item);
  }
  panel->_lastProgressRewardItem->Setup(&manager, {12, 120, ECurrencyType::Gem, 50, false});
  // Widths and positions of the new items are not known until the layout has run, and the scroll
  // position is computed from them.
  RunFrames(2);  // the layout settles
  auto* content = panel->_progressScrollRect->content();
  auto* view = panel->_progressScrollRect->GetComponent<engine::RectTransform>();
  ASSERT_GT(content->rect().width, view->rect().width) << "eleven milestones overflow the track";

  // The scroll position that puts the item in the middle, worked out separately from the panel.
  // With a track of 1000, a view of 400 and an item 100 wide at 500, it is (500 + 50 - 200) / 600,
  // about 0.58. The clamp covers items too near an end to be centred, such as the first one.
  const auto centreOf = [&](game::LuckyRollProgressRewardItemUI* item) {
    auto* rect = item->GetComponent<engine::RectTransform>();
    const float left = content->InverseTransformPoint(rect->TransformPoint({rect->rect().xMin(), 0.0f})).x - content->rect().xMin();
    return std::clamp((left + rect->rect().width / 2.0f - view->rect().width / 2.0f) / (content->rect().width - view->rect().width),
                      0.0f, 1.0f);
  };
  const struct {
    int32_t claimedUpTo;  // milestones claimed before the scroll
    // Nothing claimed leads to milestone 1, three claimed to 4, the next one open. With all five
    // reached ones claimed it is 6, the first not yet reached, and with all twelve claimed there
    // is no target.
    int32_t target;       // index of the created item centred, 0: none
  } cases[] = {{0, 1}, {3, 4}, {5, 6}, {12, 0}};
  for (const auto& c : cases) {
    manager.Record().claimedProgressRewards->clear();
    for (int32_t index = 1; index <= c.claimedUpTo; ++index) manager.Record().claimedProgressRewards->push_back(index);
    // The items keep the state they worked out earlier, so they have to be refreshed after the
    // record has been changed behind their backs.
    panel->RefreshProgressRewardItems();
    game::LuckyRollProgressRewardItemUI* target = panel->ScrollTargetReward();
    if (c.target == 0) {
      EXPECT_EQ(target, nullptr) << "everything claimed: no scroll";
      continue;
    }
    ASSERT_EQ(target, panel->_progressRewardItems[static_cast<size_t>(c.target - 1)].Get()) << c.claimedUpTo;
    // The track is first put at the end away from the target, so that arriving at the right place
    // takes a real scroll and cannot be left over from the case before.
    panel->_progressScrollRect->SetHorizontalNormalizedPosition(c.target > 3 ? 0.0f : 1.0f);
    panel->ScrollToTargetReward();
    // The scroll is animated. The extra tenth of a second lets it finish before the position is
    // read.
    RunFor(game::LuckyEventPanel::ProgressScrollSeconds + 0.1f);
    EXPECT_NEAR(panel->_progressScrollRect->horizontalNormalizedPosition(), centreOf(target), 1e-3f) << c.claimedUpTo;
  }
}

// The lucky-minion manager with a record in memory and, when given, one piece row on its board.
class PieceMinion final : public game::LuckyMinionManager {
 public:
  // Passing None leaves the board without rows, which is the case of a piece that is not known.
  // Any other type becomes a single slot worth 20 of it. The service is filled first and then
  // handed over to the manager, which owns it from there on.
  explicit PieceMinion(ECurrencyType piece) {
    _saveData = std::make_shared<game::LuckyMinionSaveData>();
    auto service = std::make_unique<game::LuckyMinionRouletteService>();
    if (piece != ECurrencyType::None) {
      game::LuckySlot row;
      row.slotIndex = 0;
      row.weight = 5;
      row.rewardType = piece;
      row.rewardAmount = 20;
      service->SetSlotsForTests({row});
    }
    _rouletteService = std::move(service);
  }
  // Brings the guaranteed counter up to its threshold. The pending flag is reached through a
  // pointer that can be null for a record without such a field, so it is set only where it exists.
  void MakeClaimable() {
    *View().guaranteedProgress = GuaranteedRewardThreshold;
    if (View().guaranteedRewardPending != nullptr) *View().guaranteedRewardPending = true;
  }
};

class MinionPanel final : public game::LuckyMinionEventPanel {
 public:
  void Use(game::LuckyEventManager* manager) { _manager = manager; }
};

// The table may hold fewer rows than the board has elements: the extra elements keep what the
// screen laid out. However a spin ends, even refused by the service, no slot stays lit.
TEST_F(MinionBoardTest, ExtraElementsStayAsLaidOutAndASpinEndsWithNoSlotLit) {
  // Two elements are laid out but the manager's table has one row, so the first gets data and the
  // second must be left alone, neither hidden nor filled.
  engine::GameObject* go = engine::GameObject::Create("Board");
  auto* board = go->AddComponent<game::LuckyMinionBoardPanel>();
  for (int32_t i = 0; i < 2; ++i) {
    engine::GameObject* slotGo = engine::GameObject::Create("Slot", go->transform());
    auto* slot = slotGo->AddComponent<game::LuckyMinionBoardSlotUI>();
    slot->_highlightEffect = engine::GameObject::Create("Highlight", slotGo->transform());
    board->_boardSlots.emplace_back(slot);
  }
  PieceMinion minion(ECurrencyType::Gem);  // one row
  board->Initialize(&minion);
  game::LuckyMinionBoardSlotUI& first = *board->_boardSlots[0];
  game::LuckyMinionBoardSlotUI& extra = *board->_boardSlots[1];
  EXPECT_TRUE(first.SlotData().has_value());
  EXPECT_FALSE(extra.SlotData().has_value());
  EXPECT_TRUE(extra.gameObject()->activeSelf()) << "an element without a row is left as laid out";

  // The highlight is switched on by hand as if a run had left it. The spin that follows is
  // refused, so no animation runs that could clear it; the end of the sequence has to.
  first.SetHighlight(true);
  ASSERT_NE(board->Sequence(), nullptr);
  board->Sequence()->SpinAsync(1).Forget();  // no tickets: the service refuses
  RunFrames(3);
  EXPECT_FALSE(board->IsSpinning());
  EXPECT_FALSE(first.IsHighlighted());
  // The board is destroyed while the manager it was initialised with is still in scope.
  engine::Object::DestroyImmediate(go);
}

// The board has a skip switch of its own beside the tab's: it shows the saved setting at each
// initialisation and refresh, stores a change, and keeps one handler however often it is set up;
// the tab's switch and its handler leave the board's switch alone.
TEST_F(MinionBoardTest, TheBoardHasItsOwnSkipToggleAndShowsTheSavedSetting) {
  game::LuckyTemplates::RegisterAll();
  // Uses the shipped tab, because the point is that the template lays two separate switches and
  // wires one to the panel and the other to the board. The search below includes inactive objects,
  // so a hidden third one would be counted.
  engine::GameObject* tab = engine::Object::Instantiate(game::EventKindTable::PanelTemplatePath("LuckyMinionEventPanel"));
  ASSERT_NE(tab, nullptr);
  auto* panel = tab->GetComponent<game::LuckyMinionEventPanel>();
  ASSERT_NE(panel, nullptr);
  auto* board = dynamic_cast<game::LuckyMinionBoardPanel*>(panel->_spinPanel.Get());
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->_skipAnimationToggle);
  ASSERT_TRUE(panel->_skipAnimationToggle);
  EXPECT_NE(board->_skipAnimationToggle.Get(), panel->_skipAnimationToggle.Get());
  EXPECT_EQ(tab->GetComponentsInChildren<engine::Toggle>(true).size(), 2u) << "the tab's switch and the board's";

  PieceMinion minion(ECurrencyType::Gem);
  // The setting is turned on before the first initialisation, so a switch found on has read it and
  // not just kept its default.
  minion.SetSkipAnimationEnabled(true);
  board->Initialize(&minion);
  engine::Toggle& toggle = *board->_skipAnimationToggle;
  EXPECT_TRUE(toggle.isOn()) << "the saved setting is shown";
  // Initialised a second time on purpose: a handler added without removing the first would give a
  // count of 2 and store each change twice.
  board->Initialize(&minion);
  EXPECT_EQ(toggle.onValueChanged.Count(), 1u);
  toggle.SetIsOn(false);
  EXPECT_FALSE(minion.IsSkipAnimationEnabled()) << "a change is stored";
  minion.SetSkipAnimationEnabled(true);
  board->RefreshUI();
  EXPECT_TRUE(toggle.isOn()) << "a refresh redraws it";
  // The tab's handler hands the board nothing (the board reads the saved setting), so the switch
  // turning the setting off really stops skipping.
  panel->OnSkipToggleChanged(true);
  ASSERT_NE(board->Sequence(), nullptr);
  // The panel's handler has just been called with true, yet the sequence's own skip flag is still
  // off. Had it been set, it would force skipping even after the saved setting is turned off on
  // the board.
  EXPECT_FALSE(board->Sequence()->SkipAnimation());
  EXPECT_EQ(toggle.onValueChanged.Count(), 1u) << "the board's switch keeps its own handler";
  minion.SetSkipAnimationEnabled(false);
  engine::Object::DestroyImmediate(tab);
}

TEST_F(WinnersNoticeTest, TheMinionCentreButtonClaimsOnlyAKnownPieceElseShowsItsDetails) {
  game::LuckyTemplates::RegisterAll();
  engine::GameObject* go = engine::GameObject::Create("Panel", Canvas(game::eUIPosition::Popup));
  auto* panel = go->AddComponent<MinionPanel>();
  // The name label is the one widget this panel is given. The rest of the panel's references stay
  // empty, and the methods used here have to cope with that.
  panel->_guaranteedMinionNameText = engine::GameObject::Create("Name", go->transform())->AddComponent<engine::Text>();

  // A claimable reward with no piece on the board: the claim says so and pays nothing.
  PieceMinion empty(ECurrencyType::None);
  // The reward is due, so the button takes the claiming way. With no piece on the board there is
  // nothing to pay, and the claim must leave the counter as it is.
  empty.MakeClaimable();
  panel->Use(&empty);
  panel->RefreshGuaranteedMinionPieceDisplay();
  EXPECT_EQ(panel->_guaranteedMinionNameText->text(), "");
  panel->OnGuaranteedCenterButtonClicked();
  RunFrames(2);
  EXPECT_TRUE(empty.CanClaimGuaranteedReward()) << "nothing was claimed";
  // The check on the record and the check on the popup belong together: a reward popup without a
  // payment, or a payment without a popup, would both be wrong.
  EXPECT_EQ(ui().IsOpened<game::RewardClaimPopupUI>(), nullptr);

  // Not yet claimable: the button shows the pieces the player is saving for.
  PieceMinion saving(ECurrencyType::Gem);
  // The panel moves on to a second manager, with a piece on its board but no progress. The display
  // is refreshed again because the name belongs to the manager's piece.
  panel->Use(&saving);
  panel->RefreshGuaranteedMinionPieceDisplay();
  EXPECT_FALSE(panel->_guaranteedMinionNameText->text().empty());
  panel->OnGuaranteedCenterButtonClicked();
  RunFrames(2);
  auto* detail = dynamic_cast<game::ItemDetailPopupUI*>(ui().IsOpened<game::ItemDetailPopupUI>());
  ASSERT_NE(detail, nullptr);
  // The panel outlives this test body while the two managers do not, so the pointer is taken away
  // before they go out of scope.
  panel->Use(nullptr);
}

// The lucky-capsule manager with a record in memory.
class RecordCapsule final : public game::LuckyCapsuleManager {
 public:
  // Members are constructed before the constructor's body runs, so the wallet already exists when
  // its address is stored. DropWallet takes only the pointer away, which puts the manager in the
  // state of a lobby without a currency manager.
  RecordCapsule() {
    _saveData = std::make_shared<game::LuckyCapsuleSaveData>();
    _currencyManager = &wallet;
  }
  game::LuckyCapsuleSaveData& Record() { return *_saveData; }
  void DropWallet() { _currencyManager = nullptr; }
  game::CurrencyManager wallet;
};

class CapsulePanel final : public game::LuckyCapsuleEventPanel {
 public:
  void Use(game::LuckyEventManager* manager) { _manager = manager; }
  game::LuckyEventManager* Manager() const { return _manager; }
};

// The second lucky roll with a record in memory.
class Roll2 final : public game::LuckyRollManager {
 public:
  // The policy is switched to that of the second lucky roll, since both rolls share one manager
  // class and differ by their policy. As with the capsule, the wallet is a member and is complete
  // by the time its address is taken.
  Roll2() {
    _saveData = std::make_shared<game::LuckyRollSaveData>();
    _policy = &game::LuckyEventPolicy::For(game::EEventType::LuckyRoll2);
    _currencyManager = &wallet;
  }
  game::LuckyRecordView Record() { return View(); }
  void DropWallet() { _currencyManager = nullptr; }
  game::CurrencyManager wallet;
};

class Roll2Panel final : public game::LuckyRoll2EventPanel {
 public:
  void Use(game::LuckyEventManager* manager) { _manager = manager; }
};

TEST_F(WinnersNoticeTest, ARefusedGuaranteedClaimIsToastedByTheLuckyRollButNotByTheCapsule) {
  // Text of the toast on screen, or an empty string when there is no toast manager, no toast or no
  // text part. The capsule's check relies on that empty string.
  const auto lastToast = [] {
    auto* toasts = game::FindRootManager<game::ToastManager>();
    game::ToastUI* view = toasts != nullptr ? toasts->CurrentToast() : nullptr;
    return view != nullptr && view->messageText ? view->messageText->text() : std::string();
  };
  // A skin chosen, but no wallet to pay it into: the manager refuses the claim.
  RecordCapsule capsule;
  capsule.DropWallet();
  capsule.Record().lcGuaranteedProgress = 200;
  capsule.SetGuaranteedSkinSelection(static_cast<int32_t>(ECurrencyType::Gem));
  auto* capsulePanel = engine::GameObject::Create("Capsule", Canvas(game::eUIPosition::Popup))->AddComponent<CapsulePanel>();
  capsulePanel->Use(&capsule);
  capsulePanel->OnGuaranteedCenterButtonClicked();
  // The claim runs as a task and a toast takes its turn on the frame loop, so a few frames pass
  // before the absence of a toast means anything.
  RunFrames(4);
  EXPECT_EQ(lastToast(), "") << "the capsule shows nothing for a refused claim";
  // The progress is still the full 200, so the refused claim has cost the player nothing and can
  // be tried again.
  EXPECT_EQ(capsule.Record().lcGuaranteedProgress, 200);
  capsule.SetGuaranteedSkinSelection(-1);
  // The panel stays in the scene until the fixture ends, so its pointer to the local manager is
  // cleared first. The roll's panel is treated the same way below.
  capsulePanel->Use(nullptr);

  Roll2 roll;
  roll.DropWallet();
  *roll.Record().guaranteedProgress = 150;
  *roll.Record().guaranteedRewardPending = true;
  *roll.Record().guaranteedChoice = static_cast<int32_t>(ECurrencyType::Gem);
  auto* rollPanel = engine::GameObject::Create("Roll", Canvas(game::eUIPosition::Popup))->AddComponent<Roll2Panel>();
  rollPanel->Use(&roll);
  rollPanel->OnGuaranteedCenterButtonClicked();
  RunFrames(4);
  EXPECT_EQ(lastToast(), game::LocalizationManager::GetLocalizedText("claim_failed"));
  rollPanel->Use(nullptr);
}

// The capsule's tab: no quest or pass doors; each initialisation finds its manager again; the
// progress changes nothing without the roulette; an error of the guaranteed claim passes on, the
// loading popup hidden and nothing logged.
TEST_F(WinnersNoticeTest, TheCapsuleTabsDoorsProgressAndGuaranteedClaimFollowItsOwnRules) {
  game::LuckyTemplates::RegisterAll();
  // The shipped tab is used for what its template does and does not contain. The panel under test
  // is built separately further down and borrows the tab's progress label, which is why the tab
  // has to stay alive until that panel is gone.
  engine::GameObject* tab =
      engine::Object::Instantiate(game::EventKindTable::PanelTemplatePath("LuckyCapsuleEventPanel"), Canvas(game::eUIPosition::Popup));
  auto* shipped = tab->GetComponent<game::LuckyEventPanel>();
  EXPECT_FALSE(shipped->_questButton);
  EXPECT_FALSE(shipped->_passButton);
  EXPECT_EQ(tab->transform()->Find("QuestButton"), nullptr);
  EXPECT_EQ(tab->transform()->Find("PassButton"), nullptr);
  ASSERT_TRUE(shipped->_progressText);
  RecordCapsule capsule;
  capsule.Record().lcSeasonTotalSpins = 7;
  auto* panel = engine::GameObject::Create("Capsule", Canvas(game::eUIPosition::Popup))->AddComponent<CapsulePanel>();
  panel->_progressText = shipped->_progressText;
  // A marker no refresh would write. Finding it unchanged shows that RefreshProgress returned
  // before touching the label, although the record has 7 spins to show.
  panel->_progressText->SetText("-");
  panel->Use(&capsule);
  ASSERT_EQ(capsule.RouletteService(), nullptr);
  panel->RefreshProgress();
  EXPECT_EQ(panel->_progressText->text(), "-") << "no roulette: nothing changes";

  capsule.Record().lcGuaranteedProgress = 200;
  capsule.SetGuaranteedSkinSelection(static_cast<int32_t>(ECurrencyType::Gem));
  // Its address serves as the key of the subscription; the value is not used.
  static int thrower = 0;
  auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  // Paying the reward changes the wallet, and the wallet's message reaches this listener, which
  // throws. That puts an error in the middle of the claim, after the loading popup has been
  // opened.
  broker->Subscribe<game::CurrencyChangedEventData>(
      &thrower, std::function<void(const game::CurrencyChangedEventData&)>([](const game::CurrencyChangedEventData&) {
        throw std::runtime_error("a wallet listener failed");
      }));
  // The task is kept instead of being forgotten, because the error is read from it afterwards. The
  // listener is removed before anything else can change a currency.
  engine::Task<> claim = panel->ClaimGuaranteedRewardAsync();
  RunFrames(2);
  broker->Unsubscribe<game::CurrencyChangedEventData>(&thrower);
  EXPECT_TRUE(claim.IsFaulted()) << "the error passes on";
  EXPECT_EQ(ui().IsOpened<game::ServerLoadingPopupUI>(), nullptr) << "the loading popup is hidden";
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "확정 보상 수령 실패"));
  capsule.SetGuaranteedSkinSelection(-1);

  panel->InitializeAsync(nullptr).Forget();
  RunFrames(1);
  // The panel still had the test's manager from Use. Initialisation replaces it with what the
  // lookup finds, and that is nothing here, so a kept panel cannot hold on to an old manager.
  EXPECT_EQ(panel->Manager(), nullptr) << "found again: no capsule manager in the lobby";
  // The panel goes before the tab, since it refers to the tab's label.
  engine::Object::DestroyImmediate(panel->gameObject());
  engine::Object::DestroyImmediate(tab);
}

TEST_F(WinnersNoticeTest, WithoutAWalletTheCapsuleMachineCountsNoTicketsAndOffersItsShop) {
  game::LuckyTemplates::RegisterAll();
  // A precondition of the test: with a currency manager in the scene, the machine could find a
  // wallet there although the capsule's own pointer is cleared.
  ASSERT_EQ(game::FindRootManager<game::CurrencyManager>(), nullptr);
  RecordCapsule capsule;
  capsule.DropWallet();
  engine::GameObject* tab =
      engine::Object::Instantiate(game::EventKindTable::PanelTemplatePath("LuckyCapsuleEventPanel"), Canvas(game::eUIPosition::Popup));
  auto* machine = dynamic_cast<game::LuckyCapsuleRoulettePanel*>(tab->GetComponent<game::LuckyEventPanel>()->_spinPanel.Get());
  ASSERT_NE(machine, nullptr);
  machine->Initialize(&capsule);
  int32_t shops = 0;
  machine->OnRequestShowPackagePopup.Add(this, [&shops] { ++shops; });
  // The buttons are pressed through their click events, so the wiring made in Initialize is tested
  // as well. One single and one ten-spin press are expected to give one request each.
  machine->_spinButton->onClick.Invoke();
  machine->_multiSpinButton->onClick.Invoke();
  EXPECT_EQ(shops, 2) << "each press with no tickets held asks for the ticket shop";
  EXPECT_FALSE(machine->IsSpinning());
  // The handler counts into a local, so it is removed before the test ends. It was added under the
  // fixture's address, which is the key used here.
  machine->OnRequestShowPackagePopup.RemoveAll(this);
  engine::Object::DestroyImmediate(tab);
}

// The capsule's tab has no claim highlight: neither a claimable reward nor its machine's request
// lights one, while the lucky roll's tab has its own.
TEST_F(WinnersNoticeTest, TheCapsuleTabLightsNoClaimHighlight) {
  game::LuckyTemplates::RegisterAll();
  engine::GameObject* roll =
      engine::Object::Instantiate(game::EventKindTable::PanelTemplatePath("LuckyRoll2EventPanel"), Canvas(game::eUIPosition::Popup));
  EXPECT_TRUE(roll->GetComponent<game::LuckyEventPanel>()->_guaranteedClaimVFX);
  engine::Object::DestroyImmediate(roll);

  engine::GameObject* tab =
      engine::Object::Instantiate(game::EventKindTable::PanelTemplatePath("LuckyCapsuleEventPanel"), Canvas(game::eUIPosition::Popup));
  auto* panel = tab->GetComponent<game::LuckyEventPanel>();
  panel->InitializeAsync(nullptr).Forget();
  RunFrames(1);
  // Raises the machine's request directly. The panel must take it without a highlight object to
  // show, and must not create one either.
  panel->_spinPanel->OnRequestHighlightGuaranteedReward.Invoke();
  EXPECT_FALSE(panel->_guaranteedClaimVFX);
  EXPECT_EQ(tab->transform()->Find("GuaranteedClaimVFX"), nullptr);
  engine::Object::DestroyImmediate(tab);
}

// The spin tabs with the red-dot manager of the lobby, so their badges light as in the game.
class SpinBadgeTest : public test_ui::BadgeScreensTest {};

// Each kind's spin buttons carry the badges their template laid, in the kind's own fields, bound
// to its event's Play and MultiPlay nodes (the second lucky roll's under its own prefix): each
// shows in its button's top-right corner while its node is lit and is gone when it goes dark.
TEST_F(SpinBadgeTest, EachKindsSpinBadgesSitOnItsButtonsUnderItsOwnNodes) {
  // For each kind the test compares the badges before and after set-up, then lets the fixture's
  // helper light and darken their nodes. The three managers are declared outside the loop, so they
  // outlive the tabs that point to them.
  game::LuckyTemplates::RegisterAll();
  using Badge = engine::Ref<game::RedDotComponent>;
  // Gives null when the tab or its panel is missing, so that the assertion in the loop can name
  // the kind that failed.
  const auto spinPanelOf = [](engine::GameObject* tab) {
    auto* panel = tab != nullptr ? tab->GetComponent<game::LuckyEventPanel>() : nullptr;
    return panel != nullptr ? panel->_spinPanel.Get() : nullptr;
  };
  Roll2 roll;
  PieceMinion minion(ECurrencyType::Gem);
  RecordCapsule capsule;
  const struct {
    const char* tab;
    game::LuckyEventManager* manager;
    // The badge fields have different names in the three panel classes, so each row brings its own
    // way of reading them. The casts are to references: a tab with the wrong kind of spin panel
    // throws and is not passed over.
    std::function<std::pair<Badge, Badge>(game::LuckySpinPanel&)> badges;
    const char* prefix;
  } kinds[] = {
      {"LuckyRoll2EventPanel", &roll,
       [](game::LuckySpinPanel& p) {
         auto& roll = dynamic_cast<game::LuckyRollRoulettePanel&>(p);
         return std::pair{roll.spinButtonRedDot, roll.multiSpinButtonRedDot};
       },
       "Lobby.Event.LuckyRoll2"},
      {"LuckyMinionEventPanel", &minion,
       [](game::LuckySpinPanel& p) {
         auto& board = dynamic_cast<game::LuckyMinionBoardPanel&>(p);
         return std::pair{board._spinButtonRedDot, board._multiSpinButtonRedDot};
       },
       "Lobby.Event.LuckyMinion"},
      {"LuckyCapsuleEventPanel", &capsule,
       [](game::LuckySpinPanel& p) {
         auto& levers = dynamic_cast<game::LuckyCapsuleRoulettePanel&>(p);
         return std::pair{levers._spinRedDot, levers._multiSpinRedDot};
       },
       "Lobby.Event.LuckyCapsule"},
  };
  for (const auto& kind : kinds) {
    engine::GameObject* tab =
        engine::Object::Instantiate(game::EventKindTable::PanelTemplatePath(kind.tab), Canvas(game::eUIPosition::Popup));
    game::LuckySpinPanel* spin = spinPanelOf(tab);
    ASSERT_NE(spin, nullptr) << kind.tab;
    // Remembered before Initialize so that the comparison below can tell whether set-up kept the
    // template's badge or replaced it with a new one.
    const auto [laidSingle, laidMulti] = kind.badges(*spin);
    ASSERT_TRUE(laidSingle && laidMulti) << kind.tab << ": the template lays both badges";
    spin->Initialize(kind.manager);
    spin->Initialize(kind.manager);  // a second set-up keeps one badge per button
    const auto [single, multi] = kind.badges(*spin);
    ASSERT_TRUE(single && multi) << kind.tab;
    EXPECT_EQ(single.Get(), laidSingle.Get()) << kind.tab;
    EXPECT_EQ(single->NodeID(), std::string(kind.prefix) + ".Play") << kind.tab;
    EXPECT_EQ(multi->NodeID(), std::string(kind.prefix) + ".MultiPlay") << kind.tab;
    // The badge component sits on the button's own object. The count of components there is
    // checked as well, since a second one would show two badges on top of each other.
    EXPECT_EQ(single->gameObject(), spin->_spinButton->gameObject()) << kind.tab;
    EXPECT_EQ(multi->gameObject(), spin->_multiSpinButton->gameObject()) << kind.tab;
    EXPECT_EQ(spin->_spinButton->gameObject()->GetComponents<game::RedDotComponent>().size(), 1u) << kind.tab;
    ExpectLightsWithItsNode(single.Get(), spin->_spinButton.Get(), std::string(kind.prefix) + ".Play", *tab);
    ExpectLightsWithItsNode(multi.Get(), spin->_multiSpinButton.Get(), std::string(kind.prefix) + ".MultiPlay", *tab);
    engine::Object::DestroyImmediate(tab);
  }
}

// ---------------------------------------------------------------- pass popup

// The lucky-roll manager with a record in memory and a five-level pass (10 XP a level).
class PassRoll final : public game::LuckyRollManager {
 public:
  // The wallet knows gems only, which is all this pass pays. Level n needs n * 10 XP and gives n
  // gems free and n * 10 gems as premium, so level 2 stands for 20 XP, 2 gems and 20 gems, and
  // each number in a test points to one field.
  PassRoll() {
    _saveData = std::make_shared<game::LuckyRollSaveData>();
    auto gem = std::make_shared<game::CurrencyDataSO>();
    gem->currencyType = ECurrencyType::Gem;
    wallet.SetCurrencyData({gem});
    _passService = std::make_unique<game::LuckyPassService>();
    _passService->Initialize(this, &wallet);
    std::vector<game::EventPass::Row> rows;
    for (int32_t level = 1; level <= 5; ++level)
      rows.push_back({level, level * 10, {{ECurrencyType::Gem, level}, {ECurrencyType::Gem, level * 10}}});
    _passService->SetRowsForTests(std::move(rows));
  }
  // The pass service was given the wallet's address. The wallet is a member of this class and is
  // destroyed before the base's service, so the service is disposed here, while the wallet still
  // exists.
  ~PassRoll() override { _passService->Dispose(); }
  // Sets the three values as given. The level is not worked out from the XP, so a test has to pass
  // a pair that fits, such as 25 XP with level 2.
  void SetProgress(int32_t xp, int32_t level, bool premium) {
    *View().passCurrentXP = xp;
    *View().passCurrentLevel = level;
    *View().passPremiumUnlocked = premium;
  }
  // Marks the free half of a level as claimed and leaves the premium half open.
  void ClaimFree(int32_t level) { View().passClaimedRewards->push_back({level, true, false}); }
  game::CurrencyManager wallet;
};

class TestPassPopup final : public game::LuckyRollPassPopup {
 public:
  // Read afresh through Manager() on each use, so a test can swap or clear the manager on a living
  // popup.
  game::LuckyEventManager* manager = nullptr;
  game::LuckyEventManager* Manager() const override { return manager; }
  using game::LuckyRollPassPopup::Closed;
};

class PassPopupTest : public test_ui::ManagersTest {
 protected:
  // Creates the popup with its header parts only. The claim-all button, the list and the countdown
  // text are left out, and a test that needs one adds it; the popup has to work without the
  // others.
  TestPassPopup* MakePopup(game::LuckyEventManager* manager) {
    engine::GameObject* go = engine::GameObject::Create("PassPopup");
    auto* popup = go->AddComponent<TestPassPopup>();
    popup->manager = manager;
    auto child = [go](const char* name) { return engine::GameObject::Create(name, go->transform()); };
    popup->_progressText = child("ProgressText")->AddComponent<engine::Text>();
    popup->_currentLevelText = child("CurrentLevelText")->AddComponent<engine::Text>();
    popup->_progressSlider = child("ProgressSlider")->AddComponent<engine::Slider>();
    popup->_premiumUnlockButton = child("PremiumButton")->AddComponent<engine::Button>();
    popup->_premiumUnlockButtonText = child("PremiumText")->AddComponent<engine::Text>();
    return popup;
  }
};

TEST_F(PassPopupTest, TheScrollTargetIsTheFirstClaimableRowElseTheCurrentLevel) {
  PassRoll manager;
  TestPassPopup* popup = MakePopup(&manager);
  // The rows show the order of the choice: a claimable reward, free or premium, comes first, the
  // lowest level before higher ones; then the current level; and level 1 when nothing has been
  // reached.
  const struct {
    int32_t level;
    int32_t freeClaimedUpTo;
    bool premium;
    int32_t target;
  } cases[] = {
      {0, 0, false, 1},  // nothing reached: the first row
      {4, 2, false, 3},  // level 3's free reward waits, though the player is at 4
      {4, 4, false, 4},  // everything free claimed, premium locked: the current level
      {4, 4, true, 1},   // the unlock opens level 1's premium reward
  };
  for (const auto& c : cases) {
    // A new manager for each case, because the claims would otherwise add up from one to the next.
    // It ends with the case, and the popup's pointer is set again at the start of the next and
    // cleared after the loop.
    PassRoll fresh;
    popup->manager = &fresh;
    fresh.SetProgress(c.level * 10, c.level, c.premium);
    for (int32_t level = 1; level <= c.freeClaimedUpTo; ++level) fresh.ClaimFree(level);
    EXPECT_EQ(popup->GetBestScrollTargetLevel(), c.target) << c.level << "/" << c.freeClaimedUpTo << "/" << c.premium;
  }
  popup->manager = nullptr;
  EXPECT_EQ(popup->GetBestScrollTargetLevel(), 0) << "no pass, no scroll";
}

TEST_F(PassPopupTest, TheHeaderFillsInsideTheLevelAndThePremiumButtonSellsUntilUnlocked) {
  PassRoll manager;
  TestPassPopup* popup = MakePopup(&manager);
  // Level 2 starts at 20 XP and level 3 at 30, so 25 XP fill (25 - 20) / (30 - 20) = 0.5 of the
  // bar. The text shows the total XP against the next threshold and not the part within the level.
  manager.SetProgress(25, 2, false);
  popup->RefreshAll();
  EXPECT_FLOAT_EQ(popup->_progressSlider->value(), 0.5f);
  EXPECT_EQ(popup->_progressText->text(), "25/30");
  EXPECT_EQ(popup->_currentLevelText->text(), "2");
  EXPECT_TRUE(popup->_premiumUnlockButton->interactable());
  // No store here to price the product.
  EXPECT_EQ(popup->_premiumUnlockButtonText->text(), game::LocalizationManager::GetLocalizedText("iap_not_available"));
  // At the last level the bar is full against the last threshold; once unlocked the button rests.
  manager.SetProgress(60, 5, true);
  popup->RefreshAll();
  EXPECT_FLOAT_EQ(popup->_progressSlider->value(), 1.0f);
  // There is no level 6 to measure against, so the last threshold of 50 stays in the text. The XP
  // themselves are not cut down to it.
  EXPECT_EQ(popup->_progressText->text(), "60/50");
  EXPECT_FALSE(popup->_premiumUnlockButton->interactable());
  EXPECT_EQ(popup->_premiumUnlockButtonText->text(), game::LocalizationManager::GetLocalizedText("ui_unlocked"));
}

TEST_F(PassPopupTest, ClosingDestroysTheRowsAndStopsTheCountdown) {
  PassRoll manager;
  TestPassPopup* popup = MakePopup(&manager);
  popup->_contentRoot = engine::GameObject::Create("Content", popup->transform())->transform();
  // A template made on the spot, whose rows have the row component and no widgets. Setting up such
  // a row must therefore cope with empty references.
  popup->_itemPrefab = std::make_shared<engine::GameObjectTemplate>(
      "UI/TestPassRow", [](engine::GameObject& root) { root.AddComponent<game::LuckyRollPassItemUI>(); });
  popup->BuildList();
  ASSERT_EQ(popup->_items.size(), 5u);
  popup->StartRemainingTimeCountdown();
  // Calls the closing hook directly, without the UI manager. The list and the countdown belong to
  // one opening of the popup, and both have to be gone before it is opened again.
  popup->Closed({});
  RunFrames(1);
  EXPECT_TRUE(popup->_items.empty());
  EXPECT_EQ(popup->_contentRoot->childCount(), 0);
  EXPECT_FALSE(popup->IsCountdownRunning());
}

TEST_F(PassPopupTest, TheCountdownReadsZeroForAnEndedSeasonAndNothingWithoutOne) {
  // No schedule and an ended one are different answers: an empty text for the first, a zero time
  // for the second.
  EXPECT_EQ(game::LuckyPassPopup::RemainingTimeText(nullptr), "");
  auto ended = std::make_shared<game::EventScheduleSO>();
  ended->eventType = game::EEventType::LuckyRoll;
  // One second after the start of Unix time, so the season is over whatever the clock says. The
  // remaining time would be far below zero and has to be held at zero.
  ended->endTimestamp = 1;
  EXPECT_EQ(game::LuckyPassPopup::RemainingTimeText(ended.get()), game::EventCountdown::Format(engine::TimeSpan::FromSeconds(0.0)));
  EXPECT_EQ(game::LuckyPassPopup::RemainingTimeText(ended.get()),
            game::LocalizationManager::GetLocalizedTextFormat("remaining_time_format_minutes", 0, 0));
  // Without a schedule manager there is no season and the popup's text stays empty.
  PassRoll manager;
  TestPassPopup* popup = MakePopup(&manager);
  popup->_remainingTimeText = engine::GameObject::Create("Time", popup->transform())->AddComponent<engine::Text>();
  popup->StartRemainingTimeCountdown();
  // The countdown runs even though there is no season to count. It can then pick up a season that
  // appears later, and stopping it works in the same way in both cases.
  EXPECT_TRUE(popup->IsCountdownRunning());
  EXPECT_EQ(popup->_remainingTimeText->text(), "");
  popup->StopRemainingTimeCountdown();
  EXPECT_FALSE(popup->IsCountdownRunning());
}

// The gauge is worked out by a static function, so this test needs no fixture. The four flags are
// two pairs: the half towards the previous row, shown and filled, then the half towards the next
// row, shown and filled.
TEST(LuckyPassRowGauge, TheFirstAndLastRowsOpenOnOneSideOnly) {
  using Row = game::LuckyRollPassItemUI;
  // The first half fills once the player has reached the row's level, the second once the player
  // is past it: row 3 at level 3 is {true, true, true, false}. Row 1 has no first half and row 5
  // of 5 no second half.
  const struct {
    int32_t level, current, maxLevel;
    Row::GaugeState expected;
  } cases[] = {
      {1, 1, 5, {false, false, true, false}},
      {1, 2, 5, {false, false, true, true}},
      {5, 4, 5, {true, false, false, false}},
      {5, 5, 5, {true, true, false, false}},
      {3, 3, 5, {true, true, true, false}},
      {3, 4, 5, {true, true, true, true}},
      {3, 2, 5, {true, false, true, false}},
      {5, 5, 0, {true, true, true, false}},  // the last level unknown: an ordinary row
  };
  for (const auto& c : cases)
    EXPECT_EQ(Row::GaugeFor(c.level, c.current, c.maxLevel), c.expected) << c.level << "/" << c.current << "/" << c.maxLevel;
}

// A pass reward's amount stands under its icon inside the frame, in the row's own first reward
// and in the premium cell alike.
TEST_F(PassPopupTest, APassRewardsAmountStandsUnderItsIconInsideItsFrame) {
  game::LuckyTemplates::RegisterAll();
  engine::GameObject* row = engine::Object::Instantiate(*engine::Templates::Find(game::LuckyTemplates::PASS_ROW_PATH));
  auto* item = row->GetComponent<game::LuckyRollPassItemUI>();
  ASSERT_NE(item, nullptr);
  // Lower and upper edge of a part, taking its anchored position as its middle: a part at 10 with
  // a height of 40 spans -10 to 30. The parts are compared directly, so they have to share the
  // same anchor frame.
  const auto span = [](const engine::Component* part) {
    const auto* rect = part->gameObject()->GetComponent<engine::RectTransform>();
    return std::pair{rect->anchoredPosition().y - rect->sizeDelta().y / 2.0f, rect->anchoredPosition().y + rect->sizeDelta().y / 2.0f};
  };
  engine::GameObject* cellGo = engine::Object::Instantiate(*engine::Templates::Find(game::LuckyTemplates::PASS_CELL_PATH));
  auto* cell = cellGo->GetComponent<game::LuckyRollPassRewardItemUI>();
  ASSERT_NE(cell, nullptr);
  const struct {
    const char* name;
    const engine::Component *frame, *icon, *amount;
  } faces[] = {{"first reward", item->_firstRewardRarityBackground.Get(), item->_firstRewardIcon.Get(), item->_firstRewardAmountText.Get()},
               {"premium cell", cell->_itemRarityBackground.Get(), cell->_rewardIcon.Get(), cell->_rewardAmountText.Get()}};
  for (const auto& face : faces) {
    const auto [frameBottom, frameTop] = span(face.frame);
    const auto [iconBottom, iconTop] = span(face.icon);
    const auto [amountBottom, amountTop] = span(face.amount);
    // From top to bottom the order is frame edge, icon, amount, frame edge. The small tolerances
    // take up rounding, with a whole unit allowed where the amount meets the lower edge.
    EXPECT_LE(amountTop, iconBottom + 0.01f) << face.name;
    EXPECT_GE(amountBottom, frameBottom - 1.0f) << face.name;
    EXPECT_LE(iconTop, frameTop + 0.01f) << face.name;
  }
  engine::Object::DestroyImmediate(cellGo);
  engine::Object::DestroyImmediate(row);
}

// The quest, pass and ticket shop popups stand on the game's popup frame, and every part of the
// panel (title, close button, lists, buttons) lies inside the frame's rim.
TEST_F(PassPopupTest, TheQuestPassAndShopPopupsStandInTheFrameWithEveryPartInsideItsRim) {
  game::LuckyTemplates::RegisterAll();
  // Laid out under an inactive phone-sized parent: the templates are built, their screens never start.
  engine::GameObject* screen = engine::GameObject::Create("Screen");
  screen->SetActive(false);
  screen->AddComponent<engine::RectTransform>()->SetSizeDelta({1440.0f, 3040.0f});
  // The paths come from the popup types, so a renamed or missing template fails here at the
  // Instantiate check and not when a player opens it.
  const std::string paths[] = {game::UITemplates::ScreenPath<game::LuckyRollQuestPopup>(),
                               game::UITemplates::ScreenPath<game::LuckyMinionQuestPopup>(),
                               game::UITemplates::ScreenPath<game::LuckyRollPassPopup>(),
                               game::UITemplates::ScreenPath<game::LuckyMinionPassPopup>(),
                               game::UITemplates::ScreenPath<game::LuckyRollPackagePopup>()};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    engine::GameObject* popup = engine::Object::Instantiate(path, screen->transform());
    ASSERT_NE(popup, nullptr);
    engine::Transform* body = popup->transform()->Find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(support::WearsPopupFrame(*body));
    ASSERT_NE(body->Find("CloseButton"), nullptr);
    // Compares with an empty list instead of asking for a count, so a failure prints the parts
    // that stick out.
    EXPECT_EQ(support::PartsOverFrameRim(*body), std::vector<std::string>{});
  }
  engine::Object::DestroyImmediate(screen);
}

// Follows one row through locked, unlocked and claimed, with real taps on its buttons. At level 2
// the free reward is already claimable while the premium half is still locked.
TEST_F(PassPopupTest, ALockedPremiumCellShowsItsDetailsAndBecomesClaimableOnUnlock) {
  game::LuckyTemplates::RegisterAll();
  PassRoll manager;
  manager.SetProgress(20, 2, false);
  engine::GameObject* row = engine::Object::Instantiate(*engine::Templates::Find(game::LuckyTemplates::PASS_ROW_PATH));
  engine::Ref<game::LuckyRollPassItemUI> item(row->GetComponent<game::LuckyRollPassItemUI>());
  item->Setup(&manager, manager.PassService()->GetPassData()[1]);  // level 2: 20 XP, 2 and 20 gems
  EXPECT_EQ(item->_levelText->text(), "20") << "the row's label is its XP";
  EXPECT_EQ(item->_firstRewardAmountText->text(), "2");
  engine::Ref<game::LuckyRollPassRewardItemUI> cell(item->PremiumCell());
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->_rewardAmountText->text(), "20");
  EXPECT_TRUE(cell->_lockedOverlay->activeSelf());
  EXPECT_FALSE(cell->_claimableOverlay->activeSelf());
  EXPECT_TRUE(item->_firstRewardClaimableOverlay->activeSelf());

  // A tap on the locked cell shows the reward instead of claiming it.
  cell->_rewardButton->onClick.Invoke();
  EXPECT_NE(ui().IsOpened<game::ItemDetailPopupUI>(), nullptr);
  // The details are closed again, so that finding them open at the end of the test proves that the
  // last tap opened them.
  ui().Hide<game::ItemDetailPopupUI>();
  bool free = false, premium = false;
  // The two flags come back as claimed or not. The tap on the locked cell must have left the
  // premium one false.
  manager.PassService()->TryGetClaimState(2, free, premium);
  EXPECT_FALSE(premium);

  // Unlocked while the row lives: a refresh makes it claimable and a tap pays it once.
  manager.SetProgress(20, 2, true);
  // Changing the record does not tell the row, so it is refreshed by hand. The same cell object is
  // expected to change its overlays; the test keeps using the reference taken before the unlock.
  item->RefreshState();
  EXPECT_FALSE(cell->_lockedOverlay->activeSelf());
  EXPECT_TRUE(cell->_claimableOverlay->activeSelf());
  cell->_rewardButton->onClick.Invoke();
  manager.PassService()->TryGetClaimState(2, free, premium);
  EXPECT_TRUE(premium);
  item->RefreshState();
  EXPECT_TRUE(cell->_claimedOverlay->activeSelf());
  EXPECT_FALSE(cell->_claimableOverlay->activeSelf());

  // The free reward is claimed on a tap; a second tap (nothing left) shows its details.
  item->_firstRewardButton->onClick.Invoke();
  manager.PassService()->TryGetClaimState(2, free, premium);
  EXPECT_TRUE(free);
  EXPECT_TRUE(item->_firstRewardClaimedOverlay->activeSelf());
  EXPECT_FALSE(item->_firstRewardButton->interactable());
  // The button no longer takes taps after the claim, so the handler is called directly to reach
  // the case of a row with nothing left to claim.
  item->OnClickFreeClaim();
  EXPECT_NE(ui().IsOpened<game::ItemDetailPopupUI>(), nullptr);
}

TEST_F(PassPopupTest, ClaimAllWithNothingToClaimSaysSoAndOpensNoRewardPopup) {
  PassRoll manager;
  TestPassPopup* popup = MakePopup(&manager);
  popup->_claimAllButton = engine::GameObject::Create("ClaimAll", popup->transform())->AddComponent<engine::Button>();
  // With no level reached and the pass locked there is no reward to collect. The button must not
  // be disabled for that reason, and pressing it must not lead to an empty reward popup.
  manager.SetProgress(0, 0, false);
  popup->RefreshAll();
  EXPECT_TRUE(popup->_claimAllButton->interactable()) << "claim all stays tappable; its badge tells";
  popup->OnClickClaimAll();
  EXPECT_EQ(ui().IsOpened<game::RewardClaimPopupUI>(), nullptr);
}

TEST_F(PassPopupTest, ThePassButtonsPlayNoSoundAndNeedOnlyTheManagerToAct) {
  PassRoll manager;  // never initialised, nothing reached
  // The taps below must work on the manager's presence alone. An initialised manager here would
  // hide a check for initialisation in the popup.
  ASSERT_FALSE(manager.IsInitializedManager());
  manager.SetProgress(0, 0, false);
  TestPassPopup* popup = MakePopup(&manager);
  popup->_claimAllButton = engine::GameObject::Create("ClaimAll", popup->transform())->AddComponent<engine::Button>();
  std::vector<std::string> sounds;
  auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  // The sounds are collected under the list's own address as the key, and the subscription is
  // removed before the list is read and goes out of scope.
  broker->Subscribe<game::PlaySFXMessage>(&sounds, [&sounds](const game::PlaySFXMessage& played) { sounds.push_back(played.AudioPath); });
  auto* toasts = game::FindRootManager<game::ToastManager>();
  const auto shown = [toasts] {
    game::ToastUI* view = toasts->CurrentToast();
    return view != nullptr && view->messageText ? view->messageText->text() : std::string();
  };
  const struct {
    const char* tap;
    std::function<void()> press;
    const char* toast;  // with a manager
  } taps[] = {{"premium", [popup] { popup->OnClickUnlockPremium(); }, "iap_error_invalid_product_id"},
              {"claim all", [popup] { popup->OnClickClaimAll(); }, "no_claimable_rewards"}};
  for (const auto& tap : taps) {
    SCOPED_TRACE(tap.tap);
    // Each tap is tried with the manager and then without one. With it a toast is expected;
    // without it the press has to do nothing at all, which shows as an empty text.
    for (game::LuckyEventManager* owner : {static_cast<game::LuckyEventManager*>(&manager), static_cast<game::LuckyEventManager*>(nullptr)}) {
      popup->manager = owner;
      // Toasts from the previous press are cleared first, since a message still on screen would be
      // taken for the answer to this one.
      game::ToastManager::ClearAllToasts();
      tap.press();
      RunFrames(2);
      // The purchase asks the store (none here, so it names the product as unknown).
      EXPECT_EQ(shown(), owner != nullptr ? game::LocalizationManager::GetLocalizedText(tap.toast) : std::string());
    }
  }
  popup->OnClickClose();
  RunFrames(2);
  broker->Unsubscribe<game::PlaySFXMessage>(&sounds);
  // The message after the check is built only when the check fails, so front() is not reached on
  // an empty list.
  EXPECT_TRUE(sounds.empty()) << sounds.front();

  // Without a pass the header reads zero: a full bar, "0/0", level 0.
  popup->manager = nullptr;
  // A value the refresh would not produce, set without raising the slider's event. Reading 1
  // afterwards therefore shows that RefreshAll wrote it.
  popup->_progressSlider->SetValueWithoutNotify(0.25f);
  popup->RefreshAll();
  EXPECT_FLOAT_EQ(popup->_progressSlider->value(), 1.0f);
  EXPECT_EQ(popup->_progressText->text(), "0/0");
  EXPECT_EQ(popup->_currentLevelText->text(), "0");
}

// The wheel's and the capsule machine's slot items over the shipped currency, shop and unit-skin
// rows, with sprites loaded by the root's resources.
class SlotIconTest : public test_ui::ManagersTest {
 protected:
  // The managers the fixture creates for these tests: the resources, UI and toasts of the base
  // screens plus the currency, shop and unit-skin managers that the slot items look up.
  static constexpr game::ManagerFactory::ManagerDefinition SLOT_ROWS[] = {
      {"ResourceManager", 100, "System", true, true},
      {"UIManager", 120, "System", true, true},
      {"ToastManager", 180, "System", true, true},
      {"CurrencyManager", 295, "Lobby", true, true, false},
      {"ShopManager", 329, "Lobby", true, true, false},
      {"UnitSkinManager", 333, "Lobby", true, true},
  };
  // Replaces the base fixture's list. The span refers to a static array, so it stays valid after
  // the call returns.
  std::span<const game::ManagerFactory::ManagerDefinition> Rows() const override { return SLOT_ROWS; }
};

TEST_F(SlotIconTest, AUnitSkinChosenOnASlotIsDrawnWithItsUnitIconExceptOnTheCapsuleMachine) {
  constexpr int32_t BOX = 7;
  const game::ECurrencyType unit = game::ECurrencyType::archon_legendary_a;
  auto* units = game::FindRootManager<game::UnitSkinManager>();
  auto* shops = game::FindRootManager<game::ShopManager>();
  ASSERT_NE(units, nullptr);
  ASSERT_NE(shops, nullptr);
  // The icon is looked up by the id of the first skin in the currency's group. An empty group
  // would leave nothing to compare, hence the assertion before front() is used.
  const auto group = units->GetSkinGroupByCurrencyType(unit);
  ASSERT_TRUE(group && !group->empty());
  const auto unitIcon = game::ResourceUtility::GetUnitSkinIcon(group->front()->unitSkinId);
  const auto currencyIcon = game::ResourceUtility::GetCurrencyIcon(unit);
  // If both lookups returned the same sprite, the wheel's case and the capsule's case could not be
  // told apart and the test would pass whatever the slots draw.
  ASSERT_NE(unitIcon, currencyIcon) << "the two icons must differ for the case to show anything";
  // One unit-skin selection box offering the unit skin.
  auto box = std::make_shared<game::SelectionBoxDataSO>();
  box->boxId = BOX;
  box->groupId = BOX * 10;
  box->boxType = game::ESelectionBoxType::UnitSkin;
  auto entry = std::make_shared<game::SelectionBoxGroupDataSO>();
  entry->index = 1;
  entry->groupId = box->groupId;
  entry->currencyType = unit;
  // The box points to group 70, that is 7 * 10, and the single entry carries the same group id;
  // this is how the shop finds what a box offers. A saved choice has to be among the offers to
  // count.
  shops->SetSelectionRowsForTests({box}, {entry});

  struct Case {
    // Each case has its own slot class, its own key for the saved choice and the icon it has to
    // draw. The skin and the box are the same for both, so the class alone makes the difference.
    const char* name;
    const char* key;
    bool capsule;
    game::ResourceUtility::SpritePtr icon;
  };
  const Case cases[] = {
      {"the wheel's slot", "luckyroll_slot_0", false, unitIcon},
      {"the capsule machine's slot", "luckycapsule_slot_0", true, currencyIcon},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* go = engine::GameObject::Create("Slot");
    game::LuckySlotItemUI* item = c.capsule ? static_cast<game::LuckySlotItemUI*>(go->AddComponent<game::LuckyCapsuleSlotItemUI>())
                                            : go->AddComponent<game::LuckyRollSlotItemUI>();
    item->_itemIcon = engine::GameObject::Create("Icon", go->transform())->AddComponent<engine::Image>();
    // The choice is stored under the slot's key, by the name of the currency, before Setup runs,
    // because Setup is where the slot reads it back.
    engine::Prefs::Default().SetString(c.key, engine::EnumToString(unit));
    item->Setup(0, game::ECurrencyType::None, 0, true, BOX, "");
    EXPECT_TRUE(item->HasSelection());
    EXPECT_EQ(item->_itemIcon->sprite(), c.icon);
    // Prefs::Default is shared, so the key is deleted again; a choice left there would show up in
    // other tests that build the same slot.
    engine::Prefs::Default().DeleteKey(c.key);
    engine::Object::DestroyImmediate(go);
  }
}

// A winners list whose feed answers when the test says so.
class HeldFeedPopup final : public game::LuckyRewardInfoListPopup {
 public:
  game::EEventType Kind() const override { return game::EEventType::LuckyRoll; }
  // Runs the opening step directly, without the UI manager, so the test controls when the fetch
  // starts and when it is answered.
  void Open() { Opened({}); }
  std::shared_ptr<engine::TaskCompletionSource<bool>> fetch = std::make_shared<engine::TaskCompletionSource<bool>>();

 protected:
  bool HasFeed() const override { return true; }
  // The feed stays empty after the fetch as well, which lets the empty-state picture serve as the
  // sign that the list has been drawn.
  std::vector<game::EventRecordListItem> FeedList() const override { return {}; }
  engine::Task<> RefreshFeedAsync() override {
    // The coroutine holds its own share of the source, so the source stays alive while the wait is
    // pending even if the popup is destroyed in the meantime.
    auto pending = fetch;
    co_await pending->GetTask();
  }
};

class WinnersListTest : public test_ui::ManagersTest {};

TEST_F(WinnersListTest, TheOpeningDrawsTheListOnlyOnceTheFetchHasAnswered) {
  engine::GameObject* go = engine::GameObject::Create("HeldFeedPopup");
  auto* popup = go->AddComponent<HeldFeedPopup>();
  engine::GameObject* empty = engine::GameObject::Create("EmptyStateImage", go->transform());
  // Hidden to start with, so that seeing it later means the popup switched it on.
  empty->SetActive(false);
  popup->_emptyStateImage = empty;
  popup->Open();
  RunFrames(2);
  EXPECT_FALSE(empty->activeSelf()) << "nothing is drawn while the fetch runs";
  // Completes the held fetch. The two frames that follow give the opening time to go on from its
  // wait and draw the list.
  popup->fetch->TrySetResult(true);
  RunFrames(2);
  EXPECT_TRUE(empty->activeSelf()) << "the answered, empty list shows its empty state";
  engine::Object::DestroyImmediate(go);
}

}  // namespace lucky_screens_test
