// The gem package popup on the manual clock (its countdown to the end of the sale window, the
// popup closing at zero and when nothing is on sale, the row rebuilt when the package changes,
// the picture by index) and the first-purchase benefit popups before any purchase (the reward of
// the definition or the fallback, the claim unavailable, the single popup's shop button and
// the newbie packages queued behind it).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/data/meta/PackageTableRecords.h"
#include "game/meta/equipment/ui/EquipmentScreenTemplates.h"
#include "game/meta/packages/FreeRewardManager.h"
#include "game/meta/packages/GemPackageManager.h"
#include "game/meta/packages/ui/ClearPackagePopup.h"
#include "game/meta/packages/ui/ClearPackageItem.h"
#include "game/meta/packages/ui/ClearPackageTemplates.h"
#include "game/meta/packages/ui/ClearPackageUI.h"
#include "game/meta/packages/ui/PackageRewardCells.h"
#include "engine/ui/Layout.h"
#include "game/meta/packages/ui/FirstPurchaseBenefitPopup.h"
#include "game/meta/packages/ui/GemPackageItem.h"
#include "game/meta/packages/ui/GemPackagePopup.h"
#include "game/meta/packages/ui/NewbiePackageUI.h"
#include "game/meta/packages/ui/PurchaseOfferTemplates.h"
#include "game/meta/packages/ui/SingleFirstPurchaseBenefitPopup.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/WidgetTestFixture.h"
#include "support/ColorContrast.h"
#include "support/FramedPanel.h"

namespace {

using game::ECurrencyType;

const engine::DateTime SALE_START{2026, 3, 1, 10, 0, 0, 0, engine::DateTimeKind::Utc};

std::shared_ptr<const game::GemPackageSO> GemRow(int32_t index, const char* productId, int32_t limit) {
  auto row = std::make_shared<game::GemPackageSO>();
  row->index = index;
  row->productId = productId;
  row->productName = "gempackage_1_name";
  row->productDesc = "gempackage_1_desc";
  row->currencyType = ECurrencyType::Gem;
  row->amount = 300;
  row->activeHours = 6;
  row->purchaseLimit = limit;
  return row;
}

class PurchaseOfferPopupsTest : public test_ui::WidgetTest {
 protected:
  void SetUp() override {
    extraRows = {{"FreeRewardManager", 299, "Lobby", false, false, false},
                 {"PlayerDataManager", 301, "Lobby", false, false, false},
                 {"GemPackageManager", 325, "Lobby", false, false}};
    WidgetTest::SetUp();
    // The sale window runs on the manual clock (the device clock of the gem-package service).
    engine::DateTime::SetUtcNowSource([] { return SALE_START.AddSeconds(engine::Time::unscaledTimeAsDouble()).Ticks(); });
    game::PurchaseOfferTemplates::RegisterAll();
    RegisterScreen<game::NewbiePackageUI>();
    packages = game::FindRootManager<game::GemPackageManager>();
    ASSERT_NE(packages, nullptr);
    packages->SetPackageRows({GemRow(1, "tq_gempackage_1", 0), GemRow(5, "tq_gempackage_2", 1)});
  }
  void TearDown() override {
    ui().ClearPopupQueue();
    ui().HideAllPopups().Forget();
    RunFrames(3);
    WidgetTest::TearDown();
  }
  // A sale window from now on that lasts `seconds`.
  void OpenSaleWindow(double seconds) {
    game::GemPackageSaveData record;
    record.hasActivated = true;
    const engine::DateTime now = SALE_START.AddSeconds(engine::Time::unscaledTimeAsDouble());
    record.SetWindow(now, now.AddSeconds(seconds));
    packages->LoadRecord(record);
  }
  game::GemPackagePopup* OpenGemPopup() {
    ui().Show<game::GemPackagePopup>();
    RunFrames(2);
    return dynamic_cast<game::GemPackagePopup*>(ui().IsOpened<game::GemPackagePopup>());
  }
  template <class T>
  T* OpenBenefit() {
    ui().Show<T>();
    RunFrames(2);
    return dynamic_cast<T*>(ui().IsOpened<T>());
  }

  game::GemPackageManager* packages = nullptr;
};

TEST_F(PurchaseOfferPopupsTest, TheCountdownShowsTheWholeHoursAndClosesThePopupAtTheEndOfTheSale) {
  EXPECT_EQ(game::GemPackagePopup::FormatRemainingTime(engine::TimeSpan(26, 5, 9)), "26:05:09");
  EXPECT_EQ(game::GemPackagePopup::FormatRemainingTime(engine::TimeSpan(-5, 0, 0)), "00:00:00");

  OpenSaleWindow(3.4);
  game::GemPackagePopup* popup = OpenGemPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->_remainingTimeText->text(), "00:00:03");
  game::GemPackageItem* item = popup->CurrentItem();
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(popup->_emptyState->activeSelf());
  EXPECT_EQ(item->_titleText->text(), game::LocalizationManager::GetLocalizedText("gempackage_1_name"));
  EXPECT_TRUE(item->_packageImage->gameObject()->activeSelf()) << "index 1 is the first picture";
  // The value tag stands in the picture's top corner: in the picture's upper third the package's
  // art (pouch or chest) spans the middle three fifths of its width, and the tag stays beyond it.
  const auto picture = item->_packageImage->GetComponent<engine::RectTransform>()->GetWorldCorners();
  const auto tag = item->_labelText->transform()->parent()->GetComponent<engine::RectTransform>()->GetWorldCorners();
  const float width = picture[2].x - picture[0].x;
  EXPECT_GE(tag[0].x, picture[0].x + width * 0.8f) << "the value tag lies over the package's art";
  EXPECT_GE(tag[0].y, picture[2].y - (picture[2].y - picture[0].y) / 3.0f);
  EXPECT_EQ(item->_priceText->text(), "") << "no store: no price";
  EXPECT_TRUE(item->_purchaseButton->interactable());
  auto* tile = item->_itemContainer->GetChild(0)->gameObject()->GetComponent<game::ItemDisplayComponent>();
  ASSERT_NE(tile, nullptr);

  RunFor(1.1f);
  EXPECT_EQ(popup->_remainingTimeText->text(), "00:00:02");
  // The closing may let the popup go: the text is read through a handle.
  const engine::Ref<engine::Text> timer = popup->_remainingTimeText;
  RunFor(3.0f);
  EXPECT_EQ(ui().IsOpened<game::GemPackagePopup>(), nullptr);
  if (timer.Get() != nullptr) {
    EXPECT_EQ(timer.Get()->text(), "00:00:00");
  }
}

TEST_F(PurchaseOfferPopupsTest, ThePopupFollowsThePackageOnSaleAndClosesWithoutOne) {
  OpenSaleWindow(3600.0);
  game::GemPackagePopup* popup = OpenGemPopup();
  ASSERT_NE(popup, nullptr);
  game::GemPackageItem* first = popup->CurrentItem();
  ASSERT_NE(first, nullptr);

  // Another package on sale: a new row, whose picture index 5 has no picture.
  packages->SetPackageRows({GemRow(5, "tq_gempackage_2", 1)});
  packages->OnPackageChanged.Invoke(packages->GetCurrentPackage());
  RunFrames(2);
  game::GemPackageItem* second = popup->CurrentItem();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_FALSE(second->_packageImage->gameObject()->activeSelf());
  EXPECT_EQ(popup->_itemContainer->childCount(), 1);

  packages->OnPackageChanged.Invoke(nullptr);
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<game::GemPackagePopup>(), nullptr);

  // Nothing on sale: the popup closes as it opens.
  packages->SetPackageRows({});
  EXPECT_EQ(OpenGemPopup(), nullptr);
}

TEST_F(PurchaseOfferPopupsTest, BeforeAnyPurchaseTheBenefitShowsItsFirstGrantAndCannotBeClaimed) {
  auto* rewards = game::FindRootManager<game::FreeRewardManager>();
  ASSERT_NE(rewards, nullptr);
  auto* popup = OpenBenefit<game::FirstPurchaseBenefitPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->RewardType(), ECurrencyType::EpicGachaKey) << "no definition: the fallback";
  EXPECT_EQ(popup->_rewardCountText->text(), "10");
  // The amount is written inside the reward's tile, in its count row, never under it.
  EXPECT_TRUE(popup->_rewardCountText->transform()->IsChildOf(popup->_rewardItem->transform()));
  EXPECT_TRUE(popup->_rewardCountText->gameObject()->activeInHierarchy());
  EXPECT_FALSE(popup->_claimButton->interactable());
  EXPECT_EQ(popup->_claimButtonText->color(), popup->_dimmedColor);
  // A tap on the reward shows its detail with the amount.
  popup->_rewardItem->OnItemClicked.Invoke(popup->RewardType(), popup->RewardAmount());
  RunFrames(2);
  auto* detail = dynamic_cast<game::ItemDetailPopupUI*>(ui().IsOpened<game::ItemDetailPopupUI>());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->DisplayQuantity(), 10);
  ui().Hide<game::ItemDetailPopupUI>();
  // A claim without a purchase does nothing.
  engine::Task<> claim = popup->OnClaimClickedAsync();
  EXPECT_TRUE(claim.IsCompleted());
  EXPECT_NE(ui().IsOpened<game::FirstPurchaseBenefitPopup>(), nullptr);
  popup->_closeButton->onClick.Invoke();
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<game::FirstPurchaseBenefitPopup>(), nullptr);
  EXPECT_EQ(ui().QueuedPopupCount(), 0u) << "the plain popup queues nothing";

  auto catalogue = std::make_shared<game::FreeRewardSO>();
  game::FreeRewardDefinition first;
  first.rewardId = game::EFreeRewardId::FirstPurchaseBenefit;
  first.grants = {{ECurrencyType::Gem, 150}, {ECurrencyType::Gold, 500}};
  catalogue->rewards = {first};
  rewards->SetCatalogue(catalogue);
  auto* single = OpenBenefit<game::SingleFirstPurchaseBenefitPopup>();
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->RewardType(), ECurrencyType::Gem);
  EXPECT_EQ(single->_rewardCountText->text(), "150");
  EXPECT_FALSE(single->_claimButton->gameObject()->activeSelf());
  EXPECT_TRUE(single->_moveToShopButton->gameObject()->activeSelf());
}

TEST_F(PurchaseOfferPopupsTest, EitherButtonOfTheSingleBenefitPopupBringsUpTheNewbiePackagesNext) {
  for (const bool viaShop : {false, true}) {
    auto* single = OpenBenefit<game::SingleFirstPurchaseBenefitPopup>();
    ASSERT_NE(single, nullptr);
    ClearLogs();
    (viaShop ? single->_moveToShopButton : single->_closeButton)->onClick.Invoke();
    RunFrames(8);
    EXPECT_EQ(ui().IsOpened<game::SingleFirstPurchaseBenefitPopup>(), nullptr) << viaShop;
    // The newbie package screen opened next (and, without its service here, closed itself).
    EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[NewbiePackageUI]")) << viaShop;
  }
}

// Mend: the stage-clear package popup was a flat box with no frame. Laid out on a phone-sized
// screen it stands in the game's popup frame, its title row and the package pager inside the rim.
TEST_F(PurchaseOfferPopupsTest, TheClearPackagePopupStandsInTheFrameWithEveryPartInsideItsRim) {
  game::EquipmentScreenTemplates::RegisterAll();
  game::ClearPackageTemplates::RegisterAll();
  engine::GameObject* screen = engine::GameObject::Create("Screen");
  screen->SetActive(false);
  screen->AddComponent<engine::RectTransform>()->SetSizeDelta({1440.0f, 3040.0f});
  engine::GameObject* popup =
      engine::Object::Instantiate(game::UITemplates::ScreenPath<game::ClearPackagePopup>(), screen->transform());
  ASSERT_NE(popup, nullptr);
  engine::Transform* body = popup->transform()->Find("PopupPanel");
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(support::WearsPopupFrame(*body));
  EXPECT_EQ(support::PartsOverFrameRim(*body), std::vector<std::string>{});
  engine::Object::DestroyImmediate(screen);
}

// A stage-clear package card is a framed well, not a flat box on the panel, and a package of three
// rewards lays them out in one row inside it, each tile wide enough to name what it holds.
TEST_F(PurchaseOfferPopupsTest, TheClearPackageCardIsAFramedWellWithItsThreeRewardsInOneRow) {
  game::EquipmentScreenTemplates::RegisterAll();
  game::ClearPackageTemplates::RegisterAll();
  engine::GameObject* screen = engine::GameObject::Create("Screen");
  screen->AddComponent<engine::RectTransform>()->SetSizeDelta({1440.0f, 3040.0f});
  engine::GameObject* object = engine::Object::Instantiate(game::ClearPackageUI::ITEM_TEMPLATE_PATH, screen->transform());
  ASSERT_NE(object, nullptr);
  auto* card = object->GetComponent<game::ClearPackageItem>();
  ASSERT_NE(card, nullptr);
  const engine::Image* face = card->GetComponent<engine::Image>();
  ASSERT_NE(face, nullptr);
  EXPECT_NE(face->sprite(), nullptr) << "the card wears a frame";
  EXPECT_EQ(face->type(), engine::Image::Type::Sliced);
  // Mend: the buy button was a near-black slab that read as a disabled one. Its face is a colour
  // of its own, on which the green price still reads.
  const engine::Image* buyFace = card->_purchaseButtonImage.Get();
  ASSERT_NE(buyFace, nullptr);
  const engine::Color faceColor = buyFace->color();
  EXPECT_GT(faceColor.g, std::max(faceColor.r, faceColor.b) + 0.05f) << "a green face, not a black slab";
  EXPECT_GE(support::Contrast(buyFace->color(), card->_purchasableColor), 4.5) << "the price reads on it";
  engine::Transform* row = card->_rewardsContainer.Get();
  ASSERT_NE(row, nullptr);
  game::PackageRewardCells cells;
  for (const ECurrencyType type : {ECurrencyType::Gem, ECurrencyType::Gold, ECurrencyType::MarineKit})
    cells.AddCurrencyIcon(*row, card->_rewardIconTemplate, type, 50);
  RunFrames(2);
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(row->gameObject()->GetComponent<engine::RectTransform>());
  ASSERT_EQ(row->childCount(), 3);
  const engine::Rect cardRect = card->GetComponent<engine::RectTransform>()->WorldRect();
  const auto rectOf = [](engine::Transform* part) { return part->gameObject()->GetComponent<engine::RectTransform>()->WorldRect(); };
  const engine::Rect first = rectOf(row->GetChild(0));
  for (int32_t i = 0; i < 3; ++i) {
    const engine::Rect tile = rectOf(row->GetChild(i));
    EXPECT_NEAR(tile.CenterY(), first.CenterY(), 0.5f) << "one row, tile " << i;
    EXPECT_GE(tile.width, 200.0f) << "tile " << i;
    EXPECT_TRUE(tile.xMin() >= cardRect.xMin() && tile.xMax() <= cardRect.xMax()) << "inside the card, tile " << i;
  }
  engine::Object::DestroyImmediate(screen);
}

}  // namespace
