// The newbie training screen over the shipped tables: the day tabs on day 1 (later days shown but
// not selectable), the day's quest rows with the claimable one first and moved last once claimed,
// the milestone track listed from the highest step down, and the premium price before the store
// is ready. Closing publishes the closed notice.

#include <gtest/gtest.h>

#include "engine/ui/Slider.h"

#include <cmath>
#include <span>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/messages/AudioMessages.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/meta/passes/ui/BattlePassTemplates.h"
#include "game/progress/ProgressScreenTemplates.h"
#include "game/progress/quests/NewbieTrainingManager.h"
#include "game/progress/quests/ui/NewbieTrainingQuestItemUI.h"
#include "game/progress/quests/ui/NewbieTrainingRewardComponent.h"
#include "game/progress/quests/ui/NewbieTrainingUI.h"
#include "game/ui/UITestScreens.h"
#include "game/ui/widgets/items/RewardItemComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace {

using game::NewbieTrainingUI;

class NewbieTrainingScreenTest : public test_ui::ManagersTest {
 protected:
  static constexpr game::ManagerFactory::ManagerDefinition SCREEN_ROWS[] = {
      {"ResourceManager", 100, "System", true, true},
      {"UIManager", 120, "System", true, true},
      {"ToastManager", 180, "System", true, true},
      {"NewbieTrainingManager", 325, "Lobby", true, true},
  };
  std::span<const game::ManagerFactory::ManagerDefinition> Rows() const override { return SCREEN_ROWS; }
  void SetUp() override {
    ManagersTest::SetUp();
    game::WidgetTemplates::RegisterAll();
    game::BattlePassTemplates::RegisterAll();
    game::ProgressScreenTemplates::RegisterAll();
  }
  NewbieTrainingUI* Open() {
    ui().Show<NewbieTrainingUI>();
    RunFrames(3);
    return dynamic_cast<NewbieTrainingUI*>(ui().IsOpened<NewbieTrainingUI>());
  }
  game::NewbieTrainingManager& Training() { return *game::FindRootManager<game::NewbieTrainingManager>(); }
};

TEST_F(NewbieTrainingScreenTest, DayOneShowsItsQuestsTheTrackAndTheLockedDays) {
  NewbieTrainingUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->SelectedDay(), 1);
  ASSERT_EQ(screen->_dayTabs.size(), 7u);
  EXPECT_TRUE(screen->_dayTabs[0].button->interactable());
  for (size_t i = 1; i < 7; ++i) {
    EXPECT_TRUE(screen->_dayTabs[i].button->gameObject()->activeSelf()) << i;
    EXPECT_FALSE(screen->_dayTabs[i].button->interactable()) << i;
  }

  // Day 1: the login quest is complete and listed first.
  const auto& rows = screen->ActiveMissionItems();
  ASSERT_EQ(rows.size(), Training().GetQuestsByDay(1).size());
  ASSERT_TRUE(rows[0]);
  EXPECT_EQ(rows[0]->QuestData()->condition, game::EDailyQuestCondition::LoginDaily);
  EXPECT_TRUE(rows[0]->_claimButton->gameObject()->activeSelf());
  rows[0]->_claimButton->onClick.Invoke();
  RunFrames(1);
  EXPECT_GT(Training().TotalPassExp(), 0);
  EXPECT_NE(rows[0]->QuestData()->condition, game::EDailyQuestCondition::LoginDaily);  // claimed: moved last
  EXPECT_TRUE(rows.back()->_alreadyClaimedOverlay->activeSelf());

  // The track: one step per distinct point value, the highest first in the container.
  const auto& steps = screen->RewardComponents();
  ASSERT_FALSE(steps.empty());
  for (size_t i = 1; i < steps.size(); ++i)
    EXPECT_LT(steps[i - 1]->ShownRow()->requiredPoints, steps[i]->ShownRow()->requiredPoints);
  EXPECT_EQ(screen->_milestoneContainer->GetChild(0)->gameObject(), steps.back()->gameObject());
  EXPECT_TRUE(steps.back()->IsFinal());
  ASSERT_EQ(steps.front()->FreeSlots().size(), 1u);
  EXPECT_EQ(steps.front()->FreeSlots()[0]->gameObject()->name(), "FreeReward_1");

  // Without a store the price reads "---".
  EXPECT_EQ(screen->_premiumBtnPriceText->text(), NewbieTrainingUI::NO_PRICE);
  // A quest's "+N" reads after the track's points icon, inside its row and clear of the count
  // and the buttons beside it.
  const auto rectOf = [](const engine::Component* part) {
    return part->gameObject()->GetComponent<engine::RectTransform>()->WorldRect();
  };
  const auto apart = [](const engine::Rect& a, const engine::Rect& b) {
    return a.xMax() <= b.xMin() + 0.01f || b.xMax() <= a.xMin() + 0.01f || a.yMax() <= b.yMin() + 0.01f ||
           b.yMax() <= a.yMin() + 0.01f;
  };
  for (const auto& row : rows) {
    engine::Transform* icon = row->transform()->Find("ExpIcon");
    ASSERT_NE(icon, nullptr);
    const engine::Rect points = rectOf(icon);
    const engine::Rect figure = rectOf(row->_expText.Get());
    const engine::Rect frame = rectOf(row.Get());
    EXPECT_TRUE(icon->gameObject()->activeInHierarchy());
    EXPECT_LE(points.xMax(), figure.xMin() + 0.01f) << "the icon stands before the figure";
    EXPECT_TRUE(row->_expText->Layout().FitsIn(row->_expText->rectTransform()->rect())) << row->_expText->text();
    for (const engine::Rect& part : {points, figure}) {
      EXPECT_TRUE(frame.xMin() <= part.xMin() && part.xMax() <= frame.xMax() && frame.yMin() <= part.yMin() && part.yMax() <= frame.yMax());
      EXPECT_TRUE(apart(part, rectOf(row->_progressText.Get())));
      EXPECT_TRUE(apart(part, rectOf(row->_claimButton.Get())));
      EXPECT_TRUE(apart(part, rectOf(row->_shortcutButton.Get())));
    }
  }
  // The premium offer and its price stand side by side on one line inside the button.
  const engine::Rect button = rectOf(screen->_premiumButton.Get());
  const engine::Rect title = rectOf(screen->_premiumBtnTitleText.Get());
  const engine::Rect price = rectOf(screen->_premiumBtnPriceText.Get());
  EXPECT_LE(title.xMax(), price.xMin() + 0.01f);
  EXPECT_LT(std::abs(title.CenterY() - price.CenterY()), 1.0f);
  for (const engine::Text* text : {screen->_premiumBtnTitleText.Get(), screen->_premiumBtnPriceText.Get()}) {
    EXPECT_TRUE(text->Layout().FitsIn(text->rectTransform()->rect())) << text->text();
    EXPECT_EQ(text->Layout().lineCount, 1) << text->text();
  }
  EXPECT_TRUE(button.xMin() <= title.xMin() && price.xMax() <= button.xMax());
  // Mend: the panel stood narrow in the lobby's middle, its edges just clear of the door columns,
  // and its reward pictures were dots. It spans nearly the screen's width, over the columns whole.
  const engine::Rect whole = rectOf(screen);
  const engine::Rect panel = rectOf(screen->transform()->Find("PopupBody")->GetComponent<engine::RectTransform>());
  EXPECT_GE(panel.width, 0.95f * whole.width);
  EXPECT_TRUE(whole.xMin() <= panel.xMin() && panel.xMax() <= whole.xMax());
  EXPECT_TRUE(whole.yMin() <= panel.yMin() && panel.yMax() <= whole.yMax());

  int closed = 0;
  std::vector<game::PlaySFXUnscaledMessage> clicks;
  auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  broker->Subscribe<game::NewbieTrainingUIClosedMessage>(
      this, std::function<void(const game::NewbieTrainingUIClosedMessage&)>([&](const auto&) { ++closed; }));
  broker->Subscribe<game::PlaySFXUnscaledMessage>(
      this, std::function<void(const game::PlaySFXUnscaledMessage&)>([&](const auto& m) { clicks.push_back(m); }));
  screen->OnCloseClicked();
  RunFrames(3);
  EXPECT_EQ(closed, 1);
  // The close tap's click: the plain one, unscaled, at volume 1 and pitch 1.
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].AudioPath, "ButtonClick");
  EXPECT_FLOAT_EQ(clicks[0].Volume, 1.0f);
  EXPECT_FLOAT_EQ(clicks[0].Pitch, 1.0f);
  broker->Unsubscribe<game::NewbieTrainingUIClosedMessage>(this);
  broker->Unsubscribe<game::PlaySFXUnscaledMessage>(this);
}

// A close keeps the screen: the next opening shows the same screen with the same quest rows and
// milestone steps.
TEST_F(NewbieTrainingScreenTest, AClosedScreenIsReusedWithItsRowsAndSteps) {
  NewbieTrainingUI* first = Open();
  ASSERT_NE(first, nullptr);
  const engine::Ref<NewbieTrainingUI> kept(first);
  const auto rows = first->ActiveMissionItems();
  const auto steps = first->RewardComponents();
  ASSERT_FALSE(rows.empty());
  ASSERT_FALSE(steps.empty());
  first->OnCloseClicked();
  RunFrames(3);
  ASSERT_EQ(ui().IsOpened<NewbieTrainingUI>(), nullptr);
  ASSERT_TRUE(kept) << "the closed screen is kept";
  NewbieTrainingUI* again = Open();
  EXPECT_EQ(again, kept.Get());
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(again->ActiveMissionItems().size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(again->ActiveMissionItems()[i].Get(), rows[i].Get()) << i;
  ASSERT_EQ(again->RewardComponents().size(), steps.size());
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(again->RewardComponents()[i].Get(), steps[i].Get()) << i;
  EXPECT_EQ(again->_milestoneContainer->childCount(), static_cast<int32_t>(steps.size())) << "no second track";
}

TEST_F(NewbieTrainingScreenTest, TheTrackScrollsWithEveryStepAtFullHeightOpeningOnItsLowestStep) {
  NewbieTrainingUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  const auto& steps = screen->RewardComponents();
  ASSERT_GE(steps.size(), 6u) << "more steps than the view holds";
  const auto slotRect = [](const engine::Ref<game::NewbieTrainingRewardComponent>& step) {
    return step->FreeSlots().at(0)->GetComponent<engine::RectTransform>()->WorldRect();
  };
  // Ascending steps stand one above the other, each reward clear of the next one's.
  for (size_t i = 1; i < steps.size(); ++i) {
    const engine::Rect lower = slotRect(steps[i - 1]), upper = slotRect(steps[i]);
    EXPECT_GE(std::fabs(upper.CenterY() - lower.CenterY()), lower.height) << "step " << i;
  }
  const engine::Rect view =
      screen->_milestoneContainer->parent()->gameObject()->GetComponent<engine::RectTransform>()->WorldRect();
  const engine::Rect lowest = slotRect(steps.front()), highest = slotRect(steps.back());
  EXPECT_TRUE(view.Contains(lowest.CenterX(), lowest.CenterY())) << "the first step is in sight";
  EXPECT_FALSE(view.Contains(highest.CenterX(), highest.CenterY())) << "the last one is scrolled to";
  // Each step's track is a thin line rising from its lower end, the first step's (its slider set
  // wider) too: no step draws a block of the track's colour.
  RunFrames(60);
  for (size_t i = 0; i < steps.size(); ++i) {
    engine::Slider* bar = steps[i]->progressSlider.Get();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->fillRect(), nullptr);
    const engine::Rect fill = bar->fillRect()->WorldRect();
    const engine::Rect slider = bar->GetComponent<engine::RectTransform>()->WorldRect();
    const float perUnit = slider.width / bar->GetComponent<engine::RectTransform>()->sizeDelta().x;
    EXPECT_LE(fill.width, 16.0f * perUnit + 0.5f) << "step " << i << ": a line, however wide its slider";
    EXPECT_NEAR(fill.yMin(), slider.yMin(), 0.5f) << "step " << i << ": the fill rises from the bottom";
    EXPECT_NEAR(fill.height, bar->normalizedValue() * slider.height, 0.5f) << "step " << i;
    // A step's stretch runs from the plate of the step below up to its own, so the part filled
    // starts at the points already reached.
    if (i == 0) continue;
    const auto plateY = [](const engine::Ref<game::NewbieTrainingRewardComponent>& step) {
      return step->GetComponent<engine::RectTransform>()->WorldRect().CenterY();
    };
    const float here = plateY(steps[i]), below = plateY(steps[i - 1]);
    EXPECT_NEAR(slider.yMin(), std::min(here, below), 1.0f) << "step " << i;
    EXPECT_NEAR(slider.yMax(), std::max(here, below), 1.0f) << "step " << i;
  }
}

}  // namespace

namespace {

// Every step of the track draws its stretch as a line of the track's width, the lowest step's too
// though its bar's rectangle is wider, and the line fills from its foot up.
TEST_F(NewbieTrainingScreenTest, EveryStepDrawsALineOfTheTracksWidthThatFillsFromItsFoot) {
  NewbieTrainingUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  const auto& steps = screen->RewardComponents();
  ASSERT_GE(steps.size(), 2u);
  std::vector<float> widths;
  for (const auto& step : steps) {
    engine::Slider* bar = step->progressSlider.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->direction(), engine::Slider::Direction::BottomToTop) << "the track fills up from its foot";
    for (const engine::Graphic* drawn : bar->GetComponentsInChildren<engine::Graphic>(true))
      widths.push_back(drawn->rectTransform()->WorldRect().width);
  }
  const float wider = steps.front()->progressSlider->GetComponent<engine::RectTransform>()->WorldRect().width;
  const float usual = steps.back()->progressSlider->GetComponent<engine::RectTransform>()->WorldRect().width;
  ASSERT_GT(wider, usual * 2.0f) << "the lowest step's bar is the wide one";
  ASSERT_FALSE(widths.empty());
  for (float width : widths) EXPECT_NEAR(width, usual, 0.5f);
}

}  // namespace
