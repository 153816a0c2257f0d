// The shared reward-probability popup over the lucky events' roulettes: each event's own section
// title (with its fallback), skin boxes named by their box from two up, and slots without a reward
// the wallet knows left out of the rows and the total.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceManager.h"
#include "game/events/EventScreensFixture.h"
#include "game/events/hub/EventPopupTemplates.h"
#include "game/events/hub/EventRewardProbabilityPopup.h"
#include "game/events/kit/LuckyRouletteService.h"
#include "game/events/lucky_minion/LuckyMinionManager.h"
#include "game/events/lucky_roll/LuckyRollManager.h"
#include "game/ui/widgets/SimpleStatItem.h"
#include "game/ui/widgets/SimpleTitleItem.h"

namespace event_probability_test {

using game::ECurrencyType;
using game::EventRewardProbabilitySource;
using game::LocalizationManager;

// A non-empty box name is what makes the slot a skin box; with the default empty name it is a
// plain currency slot.
game::LuckySlot ProbabilitySlot(int32_t slotIndex, ECurrencyType reward, int32_t amount, int32_t weight,
                                const std::string& box = {}) {
  game::LuckySlot slot = test_events::LuckySlotOf(slotIndex, reward, amount, weight);
  slot.isSkinBox = !box.empty();
  slot.skinBoxName = box;
  return slot;
}

// Runs the popup against real roulette managers. A test fills both roulettes with the same slots,
// opens the popup per source and compares its text as a flat list of strings.
class EventRewardProbabilityPopupTest : public test_events::EventScreensTest {
 protected:
  void SetUp() override {
    EventScreensTest::SetUp();
    game::EventPopupTemplates::RegisterAll();
    locator.Put<game::ResourceManager>(game::FindRootManager<game::ResourceManager>());  // the currency rows
    // The currency data has to be loaded before the lookup below. A fatal failure in SetUp keeps
    // the test body from running, so the body can dereference the Gold entry without checking it.
    Await(wallet->InitializeAsync());
    ASSERT_NE(wallet->GetCurrencyData(ECurrencyType::Gold), nullptr);
  }
  // The section titles and the "name chance" rows of the popup opened for the source.
  std::vector<std::string> Shown(EventRewardProbabilitySource source) {
    // Opens the popup, lets it run two frames, copies its texts and hides it again, so one test
    // can call this for several sources in turn. Titles come first with a "# " prefix, then the
    // rows, wherever they sit on screen.
    auto* popup = dynamic_cast<game::EventRewardProbabilityPopup*>(
        ui().Show<game::EventRewardProbabilityPopup>(game::UIParams{source}));
    RunFrames(2);
    std::vector<std::string> shown;
    // An empty list makes the caller's comparison fail with a readable difference instead of
    // crashing on a null popup.
    if (popup == nullptr) return shown;
    for (auto* title : popup->gameObject()->GetComponentsInChildren<game::SimpleTitleItem>(true))
      shown.push_back("# " + title->_titleText->text());
    for (const auto& item : popup->Items())
      shown.push_back(item->_statNameText->text() + " " + item->_statValueText->text());
    ui().Hide<game::EventRewardProbabilityPopup>();
    RunFrames(3);
    return shown;
  }
  // Treats an empty text, or the key itself coming back, as a missing translation. If
  // "goldenzergling_info" yields "goldenzergling_info", the fallback is expected; any other text
  // is used as it is. The expectations thus hold with or without the entry.
  static std::string TitleOr(const std::string& key, const std::string& fallback) {
    const std::string text = LocalizationManager::GetLocalizedText(key);
    return text.empty() || text == key ? fallback : text;
  }
};

TEST_F(EventRewardProbabilityPopupTest, EachLuckyEventTitlesItsSectionAndLeavesOutSlotsWithoutAReward) {
  // The locator gets a raw pointer, so this shared pointer has to stay alive for as long as the
  // popup may look the manager up.
  auto roll = std::make_shared<game::LuckyRollManager>();
  Await(roll->InitializeAsync());
  Await(roll->PrepareForSeasonAsync(4, game::EEventType::LuckyRoll));
  locator.Put<game::LuckyRollManager>(roll.get());
  auto minion = std::make_shared<game::LuckyMinionManager>();
  Await(minion->InitializeAsync());
  Await(minion->PrepareForSeasonAsync(4));
  locator.Put<game::LuckyMinionManager>(minion.get());
  // Checked after the season is prepared, because the slots are set through these services below.
  ASSERT_NE(roll->RouletteService(), nullptr);
  ASSERT_NE(minion->RouletteService(), nullptr);
  // The weights are 1, 1, 2 and 4, and the last slot's currency of -1 matches no known reward.
  // Without it the total is 4, giving 25%, 25% and 50%; counting it would make the total 8 and the
  // first row 12.5%. On the LuckyRoll board the box with amount 2 reads "box_two x2", while the
  // one with amount 1 is just "box_one". The minion board ignores box names and does write "x1".
  const std::vector<game::LuckySlot> slots = {ProbabilitySlot(0, ECurrencyType::Gold, 5, 1),
                                              ProbabilitySlot(1, ECurrencyType::Gold, 2, 1, "box_two"),
                                              ProbabilitySlot(2, ECurrencyType::Gold, 1, 2, "box_one"),
                                              ProbabilitySlot(3, static_cast<ECurrencyType>(-1), 9, 4)};
  roll->RouletteService()->SetSlotsForTests(slots);
  minion->RouletteService()->SetSlotsForTests(slots);
  const std::string gold =
      LocalizationManager::GetLocalizedText(wallet->GetCurrencyData(ECurrencyType::Gold)->currencyName);

  // The slot without a reward counts in no total: 1 + 1 + 2.
  EXPECT_EQ(Shown(EventRewardProbabilitySource::LuckyRollRoulette),
            (std::vector<std::string>{"# " + TitleOr("goldenzergling_info", "LuckyRoll 룰렛 확률"),
                                      gold + " x5 25.00%", "box_two x2 25.00%", "box_one 50.00%"}));
  // The minion board names every slot by its reward.
  EXPECT_EQ(Shown(EventRewardProbabilitySource::LuckyMinionRoulette),
            (std::vector<std::string>{
                "# " + TitleOr("luckyminion_probability_title", LocalizationManager::GetLocalizedText("goldenzergling_info")),
                gold + " x5 25.00%", gold + " x2 25.00%", gold + " x1 50.00%"}));
  // Both managers are locals destroyed when the body returns, so they are cleaned up, and given
  // two frames to settle, while they still exist.
  roll->Cleanup();
  minion->Cleanup();
  RunFrames(2);
}

}  // namespace event_probability_test
