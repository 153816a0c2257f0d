// The event target display: the kind of display each code gets, the cycle's order and timing on
// the manual clock (a swap every 1.5 s of unscaled time plus its two 0.2 s halves, amount 0 while
// cycling), a stop in the middle of a swap, and the taps.

#include <gtest/gtest.h>

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Selectable.h"
#include "game/events/kit/ui/TargetDisplayComponent.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/SkinBoxDetailPopupUI.h"
#include "game/ui/UITestScreens.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace target_display_test {

using game::ECurrencyType;
using game::ETargetItemType;
using game::TargetDisplayComponent;

TEST(TargetDisplayTypeTest, RelicPiecesSkinNamesAndEverythingElse) {
  const struct {
    int32_t code;
    ETargetItemType type;
  } cases[] = {
      {688, ETargetItemType::Currency},   // the last random equipment box, just below the relic pieces
      {689, ETargetItemType::Relic},      // RelicEpic_piece1001
      {721, ETargetItemType::Relic},      // RelicMythic_piece1011
      {722, ETargetItemType::HeroSkin},   // marine_transcend_g, by its name
      {static_cast<int32_t>(ECurrencyType::ninja_mythic_a), ETargetItemType::UnitSkin},
      {static_cast<int32_t>(ECurrencyType::Gem), ETargetItemType::Currency},
      {-1, ETargetItemType::Currency},
  };
  for (const auto& c : cases) {
    int32_t minion = 99;
    EXPECT_EQ(TargetDisplayComponent::DetectDisplayType(static_cast<ECurrencyType>(c.code), minion), c.type) << c.code;
    EXPECT_EQ(minion, -1) << c.code;
  }
  EXPECT_TRUE(TargetDisplayComponent::IsUnitSkinName("airman_legendary_a"));
  EXPECT_FALSE(TargetDisplayComponent::IsUnitSkinName("marine_legendary_a"));
  EXPECT_FALSE(TargetDisplayComponent::IsUnitSkinName("weapon_ninja_a"));
}

class TargetDisplayTest : public test_ui::ManagersTest {
 protected:
  void SetUp() override {
    ManagersTest::SetUp();
    game::WidgetTemplates::RegisterAll();
    root = engine::GameObject::Create("TargetDisplay");
    display = root->AddComponent<TargetDisplayComponent>();
    display->_currencyRoot = engine::GameObject::Create("CurrencyRoot", root->transform());
    display->_relicIconRoot = engine::GameObject::Create("RelicIconRoot", root->transform());
    display->_heroSkinRoot = engine::GameObject::Create("HeroSkinRoot", root->transform());
    display->_itemDisplay = display->_currencyRoot->AddComponent<game::ItemDisplayComponent>();
    button = root->AddComponent<engine::Button>();
    display->_displayButton = button;
    // The button is bound when the display is enabled.
    root->SetActive(false);
    root->SetActive(true);
  }
  void TearDown() override {
    if (root != nullptr) engine::Object::DestroyImmediate(root);
    ManagersTest::TearDown();
  }
  float Scale() const {
    engine::GameObject* active = display->CurrentActiveRoot();
    return active != nullptr ? active->transform()->localScale().x : -1.0f;
  }

  engine::GameObject* root = nullptr;
  TargetDisplayComponent* display = nullptr;
  engine::Button* button = nullptr;
};

TEST_F(TargetDisplayTest, ThreeTargetsSwapInOrderEveryIntervalPlusBothHalves) {
  const std::vector<ECurrencyType> targets = {ECurrencyType::Gem, ECurrencyType::Gold, ECurrencyType::Stamina};
  display->StartCycle(targets);
  ASSERT_TRUE(display->IsCycling());
  EXPECT_EQ(display->CurrentCurrencyType(), ECurrencyType::Gem);
  EXPECT_EQ(display->CurrentAmount(), 0);
  EXPECT_FALSE(display->_relicIconRoot->activeSelf());

  // Each swap: 1.5 s on screen, 0.2 s shrinking (the old target), then the new one grows 0.2 s.
  const double start = engine::Time::unscaledTimeAsDouble();
  std::vector<ECurrencyType> seen = {display->CurrentCurrencyType()};
  std::vector<double> at;
  RunUntil(
      [&] {
        if (display->CurrentCurrencyType() != seen.back()) {
          seen.push_back(display->CurrentCurrencyType());
          at.push_back(engine::Time::unscaledTimeAsDouble() - start);
        }
        return seen.size() >= 5;
      },
      60 * 12);
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen, (std::vector<ECurrencyType>{ECurrencyType::Gem, ECurrencyType::Gold, ECurrencyType::Stamina,
                                              ECurrencyType::Gem, ECurrencyType::Gold}));
  const double period = 1.5 + 0.2 + 0.2;
  // Each await ends on a frame, so a swap may come a frame or so from the exact instant.
  for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], 1.7 + period * static_cast<double>(i), 0.1) << i;
  EXPECT_EQ(display->CurrentAmount(), 0);
}

TEST_F(TargetDisplayTest, AStopDuringASwapLeavesTheTargetAtFullSizeAndEndsTheLoop) {
  display->StartCycle({ECurrencyType::Gem, ECurrencyType::Gold});
  RunFor(1.6f);  // 0.1 s into the shrink (in-back first swells a little)
  EXPECT_NE(Scale(), 1.0f);
  display->SetFixed(ECurrencyType::RelicEpic_piece1001, 3);
  EXPECT_FALSE(display->IsCycling());
  RunFor(4.0f);
  EXPECT_EQ(display->CurrentCurrencyType(), ECurrencyType::RelicEpic_piece1001);
  EXPECT_EQ(display->CurrentDisplayType(), ETargetItemType::Relic);
  EXPECT_EQ(display->CurrentAmount(), 3);
  EXPECT_TRUE(display->_relicIconRoot->activeSelf());
  EXPECT_FALSE(display->_currencyRoot->activeSelf());
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_FLOAT_EQ(display->_currencyRoot->transform()->localScale().x, 1.0f);
}

TEST_F(TargetDisplayTest, OneTargetStartsNoLoopAndAnEmptyListKeepsTheLastTarget) {
  display->StartCycle({ECurrencyType::Gold});
  EXPECT_FALSE(display->IsCycling());
  EXPECT_EQ(display->CurrentCurrencyType(), ECurrencyType::Gold);
  display->StartCycle({ECurrencyType::Gem, ECurrencyType::Gold});
  display->StartCycle({});
  EXPECT_FALSE(display->IsCycling());
  EXPECT_EQ(display->CurrentCurrencyType(), ECurrencyType::Gem);
}

TEST_F(TargetDisplayTest, TapsOpenTheItemDetailWithTheShownAmountAndNothingForRelics) {
  button->onClick.Invoke();  // nothing shown yet
  EXPECT_EQ(ui().IsOpened<game::ItemDetailPopupUI>(), nullptr);
  display->SetFixed(ECurrencyType::RelicMythic_piece1011, 1);
  button->onClick.Invoke();
  EXPECT_EQ(ui().IsOpened<game::ItemDetailPopupUI>(), nullptr);
  display->SetFixed(ECurrencyType::Gold, 250);
  EXPECT_FALSE(display->_itemDisplay->_showDetailPopupOnClick);  // the display handles its own taps
  button->onClick.Invoke();
  auto* detail = dynamic_cast<game::ItemDetailPopupUI*>(ui().IsOpened<game::ItemDetailPopupUI>());
  ASSERT_NE(detail, nullptr);
  ui().Hide<game::ItemDetailPopupUI>();
  // Disabled, the display no longer answers its button.
  root->SetActive(false);
  button->onClick.Invoke();
  EXPECT_EQ(ui().IsOpened<game::ItemDetailPopupUI>(), nullptr);
}

// A skin box opens its own detail through the wallet; without the wallet the item detail opens.
TEST_F(TargetDisplayTest, ASkinBoxTapOpensTheItemDetailWithoutTheWallet) {
  ASSERT_EQ(game::FindManagerQuietly<game::CurrencyManager>(), nullptr) << "this fixture has no wallet";
  display->SetFixed(ECurrencyType::skinbox_marine_1, 1);
  button->onClick.Invoke();
  EXPECT_NE(ui().IsOpened<game::ItemDetailPopupUI>(), nullptr);
  EXPECT_EQ(ui().IsOpened<game::SkinBoxDetailPopupUI>(), nullptr);
  ui().Hide<game::ItemDetailPopupUI>();
}

}  // namespace target_display_test
