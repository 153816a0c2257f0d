// The ten milestone rewards of a horde stage as the lobby builds them from its item template: the
// state of each item from the stage's progress, its overlay, the marker of whether the next reward
// was reached, the clear reward's label, and what a tap does in each state.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/modes/horde/ui/HordeRewardItemComponent.h"
#include "game/modes/horde/ui/HordeScreenTemplates.h"
#include "game/ui/UITestScreens.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"

namespace {

using game::ECurrencyType;
using game::HordeDungeonManager;
using game::HordeRewardItemComponent;
using State = game::HordeRewardItemComponent::RewardState;

constexpr int32_t STAGE = 4102;

class HordeRewardItemTest : public test_ui::ManagersTest {
 protected:
  void SetUp() override {
    ManagersTest::SetUp();
    game::HordeScreenTemplates::RegisterAll();
    game::WidgetTemplates::RegisterAll();
    _rootLocator = pellum::MainInstaller::TryResolve<game::IServiceLocator>();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    locator.Put<game::UIManager>(&ui());
    horde = std::make_shared<HordeDungeonManager>();
    locator.Put<HordeDungeonManager>(horde.get());
    horde->ServerClock = [this]() -> std::optional<engine::DateTime> { return now; };
    engine::Task<> start = horde->InitializeAsync();
    RunFrames(2);
    ASSERT_TRUE(start.IsCompleted());
    const auto slot = engine::Templates::Find(game::HordeScreenTemplates::REWARD_ITEM_PATH);
    ASSERT_TRUE(slot);
    for (int32_t i = 0; i < 10; ++i) {
      engine::GameObject* made = engine::Object::Instantiate(*slot, Canvas(game::eUIPosition::UI));
      items[static_cast<size_t>(i)] = made->GetComponent<HordeRewardItemComponent>();
      ASSERT_NE(items[static_cast<size_t>(i)], nullptr);
    }
  }
  void TearDown() override {
    ui().HideAllPopups().Forget();
    RunFrames(3);
    for (HordeRewardItemComponent* item : items)
      if (item != nullptr) engine::Object::DestroyImmediate(item->gameObject());
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    if (_rootLocator != nullptr) pellum::MainInstaller::Bind<game::IServiceLocator>(_rootLocator);
    horde->Cleanup();
    horde.reset();
    ManagersTest::TearDown();
  }

  // The stage's best level and claimed rewards, then every item set up as the lobby does.
  void Progress(int32_t level, std::vector<int32_t> claimed = {}) {
    game::HordeDungeonSaveDataType record;
    record.stageMaxReachedLevels.push_back({STAGE, level});
    record.rewardStatus.push_back({STAGE, std::move(claimed)});
    horde->ApplySaveData(record);
    for (int32_t i = 0; i < 10; ++i)
      items[static_cast<size_t>(i)]->SetupRewardItem(STAGE, i, i == 9 ? ECurrencyType::Gem : ECurrencyType::Gold,
                                                    100 + i, HordeDungeonManager::GetRequiredLevelForReward(i));
  }
  HordeRewardItemComponent& Item(int32_t i) { return *items[static_cast<size_t>(i)]; }
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object.Get() && object.Get()->activeSelf(); }
  // "A" the active next marker, "I" the inactive one, "-" none.
  static std::string Marker(HordeRewardItemComponent& item) {
    const bool active = Shown(item._nextRewardActive), inactive = Shown(item._nextRewardInactive);
    if (active && inactive) return "both";
    return active ? "A" : inactive ? "I" : "-";
  }
  static State OverlayState(HordeRewardItemComponent& item) {
    const int shown = Shown(item._unavailableOverlay) + Shown(item._availableOverlay) + Shown(item._claimedOverlay);
    EXPECT_EQ(shown, 1) << "exactly one overlay";
    return Shown(item._claimedOverlay) ? State::Claimed : Shown(item._availableOverlay) ? State::Available : State::Unavailable;
  }

  engine::DateTime now = engine::DateTime(2026, 1, 9, 6, 0, 0, 0, engine::DateTimeKind::Utc);
  test_meta::TestLocator locator;
  game::IServiceLocator* _rootLocator = nullptr;
  std::shared_ptr<HordeDungeonManager> horde;
  std::array<HordeRewardItemComponent*, 10> items{};
};

TEST_F(HordeRewardItemTest, StatesOverlaysAndNextMarksFollowTheStagesProgress) {
  struct Case {
    int32_t level;
    std::vector<int32_t> claimed;
    std::string states;   // per item: U unavailable, A available, C claimed
    std::string markers;  // per item: A active, I inactive, - none
  };
  const Case cases[] = {
      {0, {}, "UUUUUUUUUU", "IIIIIIIII-"},
      {7, {}, "AAAUUUUUUU", "AAIIIIIII-"},    // item 3 needs level 8
      {9, {4}, "AAAACUUUUU", "AAAAIIIII-"},   // claimed 4 before an unreached 5
      {19, {0, 1}, "CCAAAAAAAU", "AAAAAAAAI-"},  // the clear reward waits for the completion
      {20, {9}, "AAAAAAAAAC", "AAAAAAAAA-"},  // a claimed clear reward marks item 8 active
  };
  for (const Case& c : cases) {
    Progress(c.level, c.claimed);
    std::string states, markers;
    for (int32_t i = 0; i < 10; ++i) {
      const State state = Item(i).CurrentState();
      states += state == State::Claimed ? 'C' : state == State::Available ? 'A' : 'U';
      EXPECT_EQ(OverlayState(Item(i)), state) << "level " << c.level << " item " << i;
      markers += Marker(Item(i));
    }
    EXPECT_EQ(states, c.states) << "level " << c.level;
    EXPECT_EQ(markers, c.markers) << "level " << c.level;
  }

  // The required levels come from the fixed table and the clear reward reads as the clear.
  EXPECT_EQ(Item(3)._requiredLevelText->text(), "8");
  EXPECT_EQ(Item(3)._rewardAmountText->text(), "103");
  EXPECT_EQ(Item(9)._requiredLevelText->text(), "클리어");  // in every language

  // A claim made elsewhere shows once the items are asked to update.
  game::HordeDungeonSaveDataType record = *horde->GetSaveData();
  record.rewardStatus = {{STAGE, {0}}};
  horde->ApplySaveData(record);
  Item(0).UpdateRewardState();
  EXPECT_EQ(Item(0).CurrentState(), State::Claimed);
  EXPECT_EQ(OverlayState(Item(0)), State::Claimed);
}

TEST_F(HordeRewardItemTest, AClaimableTapGoesToTheLobbyAndAnyOtherOpensTheRewardsDetailWithItsAmount) {
  Progress(5, {0});  // item 0 claimed, item 1 claimable, items 2 to 9 unreached
  ASSERT_EQ(Item(1).CurrentState(), State::Available);

  Item(1).OnTouchButtonClicked();
  EXPECT_EQ(ui().IsOpened<game::ItemDetailPopupUI>(), nullptr) << "no handler: nothing happens";
  std::vector<HordeRewardItemComponent*> clicked;
  Item(1).OnRewardClicked.Add(this, [&](HordeRewardItemComponent* item) { clicked.push_back(item); });
  Item(1)._touchButton->Click();
  EXPECT_EQ(clicked, std::vector<HordeRewardItemComponent*>{&Item(1)});
  EXPECT_EQ(ui().IsOpened<game::ItemDetailPopupUI>(), nullptr);
  Item(1).OnRewardClicked.RemoveAll(this);

  for (int32_t index : {0, 9}) {  // claimed, then unreached
    Item(index)._touchButton->Click();
    auto* detail = dynamic_cast<game::ItemDetailPopupUI*>(ui().IsOpened<game::ItemDetailPopupUI>());
    ASSERT_NE(detail, nullptr) << "item " << index;
    EXPECT_EQ(detail->DisplayQuantity(), std::optional<int32_t>(100 + index)) << "the reward's amount, not the owned count";
    ui().Hide<game::ItemDetailPopupUI>();
    RunFrames(2);
  }
}

TEST_F(HordeRewardItemTest, TheRewardSitsOnItsRarityFrameAndATapOnItsTileReachesTheCell) {
  game::CurrencyManager wallet;
  auto gem = std::make_shared<game::CurrencyDataSO>();
  gem->currencyType = ECurrencyType::Gem;
  gem->rarity = game::EChipRarityType::Epic;
  gem->currencyName = "currency_name_Gem";
  wallet.SetCurrencyData({gem});
  locator.Put<game::CurrencyManager>(&wallet);
  Progress(5, {0});
  locator.Remove<game::CurrencyManager>();
  // The items lie on one another; the last one made (the unreached clear reward) is on top.
  HordeRewardItemComponent& clear = Item(9);
  ASSERT_TRUE(clear._rewardFrameImage);
  EXPECT_NE(clear._rewardFrameImage->sprite(), nullptr) << "the gem's rarity frame";
  EXPECT_EQ(clear._rewardAmountText->text(), "109");
  EXPECT_EQ(Item(0)._rewardIconImage->sprite(), nullptr) << "a reward without a currency row leaves the icon empty";
  // The tile names its reward over the amount, inside the cell and under the required level.
  ASSERT_TRUE(clear._rewardTile);
  EXPECT_TRUE(clear._rewardTile->IsNameShown());
  EXPECT_EQ(clear._rewardTile->_itemNameText->text(), game::LocalizationManager::GetLocalizedText("currency_name_Gem"));
  const engine::Rect level = clear._requiredLevelText->rectTransform()->WorldRect();
  const engine::Rect tileBox = clear._rewardTile->GetComponent<engine::RectTransform>()->WorldRect();
  EXPECT_LE(tileBox.yMax(), level.yMin() + 0.5f) << "the tile stays under its level";
  // The claimable glow and the claimed tick are pictures, not plain boxes.
  const engine::Image* glow = clear._availableOverlay->GetComponent<engine::Image>();
  ASSERT_NE(glow, nullptr);
  EXPECT_NE(glow->sprite(), nullptr);
  const engine::Transform* tick = clear._claimedOverlay->transform()->Find("ClaimedMark");
  ASSERT_NE(tick, nullptr);
  ASSERT_NE(tick->gameObject()->GetComponent<engine::Image>(), nullptr);
  EXPECT_NE(tick->gameObject()->GetComponent<engine::Image>()->sprite(), nullptr);

  const engine::Vector2 onTile = engine::EventSystem::ElementCenter(clear._rewardIconImage->gameObject());
  EXPECT_EQ(engine::EventSystem::Current().Tap(onTile), clear.gameObject()) << "the tile only draws";
  auto* detail = dynamic_cast<game::ItemDetailPopupUI*>(ui().IsOpened<game::ItemDetailPopupUI>());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->DisplayQuantity(), std::optional<int32_t>(109));
}

}  // namespace
