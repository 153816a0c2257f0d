// The road of one reward through the shared widgets, driven through the event system: a reward
// popup filled with two rewards, a tap on a tile that opens the item's detail popup with the
// amount, and the background tap that closes the popup in its order (callback, notice, hide).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/ui/widgets/WidgetTestFixture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiDim.h"
#include "game/ui/widgets/popups/InduceReviewPopup.h"
#include <utility>
#include "game/core/messages/AppMessages.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace {

using game::ECurrencyType;

class WidgetFlowTest : public test_ui::WidgetTest {
 protected:
  // A point on the element, just inside its top-left corner, in screen units.
  static engine::Vector2 NearCorner(engine::GameObject* element) {
    const auto corners = element->GetComponent<engine::RectTransform>()->GetWorldCorners();
    engine::Vector2 low = corners[0], high = corners[0];
    for (const auto& c : corners) {
      low = {std::min(low.x, c.x), std::min(low.y, c.y)};
      high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    return {low.x + 10.0f, high.y - 10.0f};
  }
  bool RewardPopupOpen() { return ui().IsOpened<game::RewardClaimPopupUI>() != nullptr; }
};

TEST_F(WidgetFlowTest, RewardPopupTileOpensDetailAndBackgroundClosesInOrder) {
  std::vector<std::string> steps;
  const int owner = 0;
  auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  broker->Subscribe<game::RewardPopupClosedMessage>(
      &owner, std::function<void(const game::RewardPopupClosedMessage&)>([&](const game::RewardPopupClosedMessage&) {
        steps.push_back(std::string("notice, popup ") + (RewardPopupOpen() ? "open" : "closed"));
      }));

  auto* popup = ui().Show<game::RewardClaimPopupUI>();
  ASSERT_NE(popup, nullptr);
  popup->ShowAlreadyClaimedRewards(game::RewardMap{{ECurrencyType::Gold, 1500}, {ECurrencyType::Gem, 10}}, "Rewards",
                                   {}, [&] { steps.push_back(std::string("callback, popup ") + (RewardPopupOpen() ? "open" : "closed")); });
  RunFor(0.5f);  // the opening animation and the first layout

  const auto& tiles = popup->ItemDisplays();
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(tiles[0]->GetCurrencyType(), ECurrencyType::Gold);
  EXPECT_EQ(tiles[0]->_itemCountText->text(), "1500");
  EXPECT_EQ(tiles[1]->GetCurrencyType(), ECurrencyType::Gem);
  EXPECT_EQ(tiles[1]->_itemCountText->text(), "10");

  engine::GameObject* tapped =
      engine::EventSystem::Current().Tap(engine::EventSystem::ElementCenter(tiles[0]->gameObject()));
  ASSERT_EQ(tapped, tiles[0]->gameObject()) << "the tap reaches the Gold tile";
  auto* detail = OpenScreen<game::ItemDetailPopupUI>();
  ASSERT_NE(detail, nullptr);
  const std::string quantity = detail->_itemQuantityText->text();
  EXPECT_TRUE(quantity.size() >= 6 && quantity.ends_with(": 1500")) << quantity;
  RunFor(0.5f);

  // The detail popup closes on its own background; then the reward popup's background.
  engine::EventSystem::Current().Tap(NearCorner(detail->_backgroundButton->gameObject()));
  RunFrames(3);
  ASSERT_EQ(OpenScreen<game::ItemDetailPopupUI>(), nullptr);
  steps.clear();

  tapped = engine::EventSystem::Current().Tap(NearCorner(popup->_backgroundButton->gameObject()));
  EXPECT_EQ(tapped, popup->_backgroundButton->gameObject());
  EXPECT_EQ(steps, (std::vector<std::string>{"callback, popup open", "notice, popup open", "notice, popup closed"}))
      << "the callback, then the popup's notice, then the hide (whose closing sends the notice again)";
  RunFrames(3);
  EXPECT_FALSE(RewardPopupOpen());
  EXPECT_FALSE(popup->gameObject()->activeSelf()) << "hidden and kept for the next rewards";
  EXPECT_TRUE(popup->ItemDisplays().empty()) << "closing removes the entries";
  broker->Unsubscribe<game::RewardPopupClosedMessage>(&owner);
}

}  // namespace

namespace {

// The drawn opacity of a popup's dim: its veil's own alpha under the groups that fade it.
float DrawnDimAlpha(game::UIBase& popup) {
  const auto* dim = popup.GetComponentInChildren<engine::UiDim>();
  if (dim == nullptr) return 0.0f;
  float alpha = dim->GetComponent<engine::Image>()->color().a;
  for (const engine::Transform* t = dim->transform(); t != nullptr; t = t->parent())
    if (const auto* group = t->GetComponent<engine::CanvasGroup>()) alpha *= group->alpha();
  return alpha;
}

// Every shared popup stands on one dim that shows once it has opened, the popups whose panel and
// dim fade in together included.
TEST_F(WidgetFlowTest, SharedPopupsStandOnAVisibleDimOnceOpen) {
  const std::vector<std::pair<const char*, std::function<game::UIBase*()>>> popups = {
      {"review prompt", [&] { return ui().Show<game::InduceReviewPopup>(); }},
      {"reward popup", [&] { return ui().Show<game::RewardClaimPopupUI>(); }},
  };
  for (const auto& [name, show] : popups) {
    game::UIBase* popup = show();
    ASSERT_NE(popup, nullptr) << name;
    RunFor(1.0f);
    EXPECT_EQ(popup->GetComponentsInChildren<engine::UiDim>(true).size(), 1u) << name;
    EXPECT_GT(DrawnDimAlpha(*popup), 0.5f) << name;
  }
}

}  // namespace
