// Stage-clear packages over the shipped table: unlocks by the highest cleared normal stage, the
// forced high-tier popup, and the purchase: granted all or nothing with its record, refused (the
// receipt left for a refund) for an unknown id or a package already bought.

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/core/messages/BattleMessages.h"
#include "game/meta/GearFixture.h"
#include "game/meta/chips/ui/ChipInventoryItem.h"
#include "game/meta/equipment/ui/EquipmentScreenTemplates.h"
#include "game/meta/packages/ClearPackageManager.h"
#include "game/meta/packages/ClearPackageOffers.h"
#include "game/meta/packages/ui/ClearPackageItem.h"
#include "game/meta/packages/ui/ClearPackagePopup.h"
#include "game/meta/packages/ui/ClearPackageTemplates.h"
#include "game/meta/packages/ui/ClearPackageUI.h"
#include "game/meta/shops/IAPManager.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"
#include "support/ColorContrast.h"
#include "support/RootManagers.h"

namespace {

using game::ECurrencyType;

class StagedClearPackages final : public game::ClearPackageManager {
 public:
  int32_t highest = 0;

 protected:
  int32_t HighestClearedNormalStage() const override { return highest; }
};

class ClearPackageTest : public test_meta::GearTest {
 protected:
  void SetUp() override {
    GearTest::SetUp();
    StartChips();
    clear = engine::GameObject::Create("ClearPackageManager")->AddComponent<StagedClearPackages>();
    locator.Put<game::ClearPackageManager>(clear);
    ASSERT_TRUE(Start(*clear));
  }
  void TearDown() override {
    locator.Remove<game::ClearPackageManager>();
    engine::Object::DestroyImmediate(clear->gameObject());
    GearTest::TearDown();
  }
  StagedClearPackages* clear = nullptr;
};

TEST_F(ClearPackageTest, PackagesUnlockByTheHighestClearedNormalStage) {
  ASSERT_EQ(clear->GetAllProductIds(),
            (std::vector<std::string>{"tq_clearpackage_1", "tq_clearpackage_2", "tq_clearpackage_3"}));
  EXPECT_EQ(clear->GetProductData("tq_clearpackage_2")->rewards.size(), 3u);
  struct Case {
    int32_t highest;
    std::vector<std::string> purchasable;
  };
  const Case cases[] = {
      {0, {}},
      {2000, {}},
      {2001, {}},
      {2004, {"tq_clearpackage_1"}},
      {2005, {"tq_clearpackage_1", "tq_clearpackage_2"}},
  };
  for (const Case& c : cases) {
    clear->highest = c.highest;
    EXPECT_EQ(clear->GetPurchasablePackages(), c.purchasable) << c.highest;
    EXPECT_EQ(clear->HasNewlyUnlockedPackage(), !c.purchasable.empty()) << c.highest;
    EXPECT_FALSE(clear->HasNextHighTierForcedPackage()) << c.highest;
  }
  // Marking the newly unlocked ones shown keeps them purchasable; a later unlock is new again.
  clear->MarkAllNewlyUnlockedPopupsShown();
  EXPECT_FALSE(clear->HasNewlyUnlockedPackage());
  EXPECT_EQ(clear->GetPurchasablePackages().size(), 2u);
  clear->highest = 2010;
  EXPECT_TRUE(clear->HasNewlyUnlockedPackage());
  EXPECT_FALSE(clear->IsAllPackagesPurchased());
}

TEST_F(ClearPackageTest, AHighTierPackageIsForcedTenStagesPastItsStageOnceLowestFirst) {
  clear->LoadPackageData(R"({"datas":[
    {"productId":"p2080","requiredStageId":2080,"currencyType":"Gem","amount":1},
    {"productId":"p2059","requiredStageId":2059,"currencyType":"Gem","amount":1},
    {"productId":"p2060","requiredStageId":2060,"currencyType":"Gem","amount":1}]})");
  clear->highest = 2069;
  EXPECT_FALSE(clear->GetNextHighTierForcedProductId());
  clear->highest = 2070;
  EXPECT_EQ(clear->GetNextHighTierForcedProductId(), "p2060");
  clear->highest = 2200;
  EXPECT_EQ(clear->GetNextHighTierForcedProductId(), "p2060");
  clear->MarkHighTierForcedPopupShown("p2060");
  EXPECT_EQ(clear->GetNextHighTierForcedProductId(), "p2080");
  clear->MarkHighTierForcedPopupShown("");
  ASSERT_TRUE(clear->PurchasePackage("p2080", false));
  EXPECT_FALSE(clear->GetNextHighTierForcedProductId());  // bought ones and stage 2059 never

  // A table that does not read leaves no packages.
  clear->LoadPackageData("{not json");
  EXPECT_TRUE(clear->GetAllProductIds().empty());
  EXPECT_TRUE(clear->IsAllPackagesPurchased());
  EXPECT_FALSE(clear->HasNewlyUnlockedPackage());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[ClearPackageManager] JSON 파싱 실패"));
}

TEST_F(ClearPackageTest, APurchaseGrantsEveryRowWithItsRecordOrNothing) {
  clear->highest = 2005;
  int32_t purchasedEvents = 0;
  clear->OnPackagePurchased.Add([&](std::string) { ++purchasedEvents; });
  ASSERT_TRUE(clear->PurchasePackage("tq_clearpackage_2", false));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 600);
  EXPECT_EQ(chips->ChipInventory().size(), 1u);
  EXPECT_TRUE(clear->IsPurchased("tq_clearpackage_2"));
  ASSERT_EQ(clear->GetSaveData()->purchaseDataList.size(), 1u);
  EXPECT_NE(clear->GetSaveData()->purchaseDataList[0].purchaseUnixTime, 0);

  // Bought already, or not in the table: refused, so the store can refund it.
  EXPECT_FALSE(clear->PurchasePackage("tq_clearpackage_2", false));
  EXPECT_FALSE(clear->PurchasePackage("tq_clearpackage_9", false));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 600);
  EXPECT_EQ(purchasedEvents, 1);
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "[ClearPackageManager] 이미 구매한")) << "a repeat is ignored quietly";

  // A row that cannot be granted (a chip the chip manager does not know) grants no row at all.
  clear->LoadPackageData(R"({"datas":[
    {"productId":"broken","requiredStageId":2001,"currencyType":"Gem","amount":50},
    {"productId":"broken","requiredStageId":2001,"chipId":99999}]})");
  EXPECT_FALSE(clear->PurchasePackage("broken", false));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 600);
  EXPECT_FALSE(clear->IsPurchased("broken"));

  // A loaded record replaces the live one with a copy of every entry as stored; an entry that
  // does not read is left out of the record, not the record itself.
  std::optional<game::ClearPackageSaveData> record = engine::json::FromJsonText<game::ClearPackageSaveData>(
      R"({"purchaseDataList":[{"productId":"broken","purchaseUnixTime":1},{"productId":"broken","purchaseUnixTime":2},
          {"productId":"","purchaseUnixTime":3},"junk"]})");
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->purchaseDataList.size(), 3u);
  clear->LoadFromSaveData(&*record);
  const auto& loaded = clear->GetSaveData()->purchaseDataList;
  ASSERT_EQ(loaded.size(), 3u);
  for (size_t i = 0; i < loaded.size(); ++i) {
    EXPECT_EQ(loaded[i].productId, record->purchaseDataList[i].productId);
    EXPECT_EQ(loaded[i].purchaseUnixTime, static_cast<int64_t>(i + 1));
  }
  EXPECT_NE(&loaded[0], &record->purchaseDataList[0]);
  EXPECT_FALSE(clear->IsPurchased("tq_clearpackage_2"));
}

TEST_F(ClearPackageTest, TheGrantByTypeRoutesPackagesAndRefusesABoughtOneBeforeTheStore) {
  auto* iap = engine::GameObject::Create("IAPManager")->AddComponent<game::IAPManager>();
  locator.Put<game::IAPManager>(iap);
  iap->BuildProductCatalog();
  EXPECT_EQ(iap->productTypeMap().at("tq_clearpackage_1"), game::IAPProductType::ClearPackage);
  clear->highest = 2002;
  auto grant = [&](const std::string& id) { return Await(iap->ProcessPurchaseByType(id, "tx")); };
  EXPECT_TRUE(grant("tq_clearpackage_1"));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 5000);
  EXPECT_FALSE(grant("tq_clearpackage_1"));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 5000);
  locator.Remove<game::IAPManager>();
  engine::Object::DestroyImmediate(iap->gameObject());
}

TEST_F(ClearPackageTest, ThePagerShowsItsModesAndEachCardItsState) {
  game::WidgetTemplates::RegisterAll();
  game::EquipmentScreenTemplates::RegisterAll();
  game::ClearPackageTemplates::RegisterAll();
  engine::GameObject* popup = engine::Object::Instantiate("UI/ClearPackagePopup");
  ASSERT_NE(popup, nullptr);
  auto* pager = popup->GetComponentInChildren<game::ClearPackageUI>(true);
  ASSERT_NE(pager, nullptr);
  using Ids = std::vector<std::string>;
  // Opened without a product the popup offers the best package buyable now; with one, that one.
  auto* screen = popup->GetComponent<game::ClearPackagePopup>();
  ASSERT_NE(screen, nullptr);
  screen->EnsureCreated();
  clear->highest = 2005;
  screen->Opened({});
  EXPECT_EQ(pager->GetDisplayProductIds(), Ids{"tq_clearpackage_2"});
  screen->Opened({std::any(std::string("tq_clearpackage_1"))});
  EXPECT_EQ(pager->GetDisplayProductIds(), Ids{"tq_clearpackage_1"});
  clear->highest = 2001;
  // By default: the cleared packages and, of the locked ones, only the next to unlock.
  pager->SetPopupOnlyHighestPurchasable(false);
  EXPECT_EQ(pager->GetDisplayProductIds(), Ids{"tq_clearpackage_1"});
  clear->highest = 2002;
  EXPECT_EQ(pager->GetDisplayProductIds(), (Ids{"tq_clearpackage_1", "tq_clearpackage_2"}));
  clear->highest = 2005;
  EXPECT_EQ(pager->GetDisplayProductIds(), (Ids{"tq_clearpackage_1", "tq_clearpackage_2", "tq_clearpackage_3"}));
  pager->SetPopupOnlyHighestPurchasable(true);
  EXPECT_EQ(pager->GetDisplayProductIds(), Ids{"tq_clearpackage_2"});
  pager->SetForcedSingleProduct("tq_unknown");
  EXPECT_TRUE(pager->Items().empty());
  pager->SetForcedSingleProduct("tq_clearpackage_3");
  ASSERT_EQ(pager->Items().size(), 1u);

  // A bought package leaves the pager; the others show a purchasable and a locked card.
  ASSERT_TRUE(clear->PurchasePackage("tq_clearpackage_1", false));
  pager->SetPopupOnlyHighestPurchasable(false);
  EXPECT_EQ(pager->GetDisplayProductIds(), (Ids{"tq_clearpackage_2", "tq_clearpackage_3"}));
  pager->SetForcedSingleProduct("tq_clearpackage_1");
  EXPECT_TRUE(pager->Items().empty()) << "a forced package already bought";
  EXPECT_FALSE(pager->_viewportMask->gameObject()->activeSelf());
  pager->SetPopupOnlyHighestPurchasable(false);
  ASSERT_EQ(pager->Items().size(), 2u);
  auto overlay = [](game::ClearPackageItem* item, const char* name) {
    for (engine::Transform* t = item->transform(); t != nullptr;) {
      for (int32_t i = 0; i < t->childCount(); ++i)
        if (t->GetChild(i)->gameObject()->name() == name) return t->GetChild(i)->gameObject()->activeSelf();
      break;
    }
    return false;
  };
  engine::GameObject* boughtCard = engine::Object::Instantiate(game::ClearPackageUI::ITEM_TEMPLATE_PATH);
  ASSERT_NE(boughtCard, nullptr);
  game::ClearPackageItem* bought = boughtCard->GetComponent<game::ClearPackageItem>();
  bought->Initialize("tq_clearpackage_1", *clear->GetProductData("tq_clearpackage_1"));
  game::ClearPackageItem* open = pager->Items()[0].Get();
  game::ClearPackageItem* locked = pager->Items()[1].Get();
  EXPECT_TRUE(overlay(bought, "PurchasedOverlay"));
  EXPECT_FALSE(overlay(open, "PurchasedOverlay"));
  EXPECT_FALSE(overlay(open, "LockedOverlay"));
  EXPECT_TRUE(overlay(locked, "LockedOverlay"));
  EXPECT_FALSE(bought->_purchaseButton->IsInteractable());
  EXPECT_EQ(locked->_purchaseButtonText->text(), game::ClearPackageItem::StageRequiredText(2010));
  EXPECT_NE(locked->_purchaseButtonText->text().find("10"), std::string::npos);
  // Mend: the green price stood on a gold face and barely read. A buyable card's price and a
  // locked card's stage requirement both read on their button's face.
  for (game::ClearPackageItem* card : {open, locked})
    EXPECT_GE(support::Contrast(card->_purchaseButtonText->color(), card->_purchaseButtonImage->color()), 4.5)
        << card->_purchaseButtonText->text();
  // Rewards: a currency icon per currency row, a chip cell (not owned) per chip row.
  EXPECT_EQ(bought->RewardIconCount(), 2u) << "300 gems and 5000 gold";
  EXPECT_EQ(open->RewardIconCount(), 3u) << "gems, marine kits and the chip";
  EXPECT_EQ(open->_rewardsContainer->gameObject()->GetComponentsInChildren<game::ItemDisplayComponent>(true).size(), 2u);
  ASSERT_EQ(open->_rewardsContainer->gameObject()->GetComponentsInChildren<game::ChipInventoryItem>(true).size(), 1u);
  game::ChipInventoryItem* chipCell = open->_rewardsContainer->gameObject()->GetComponentsInChildren<game::ChipInventoryItem>(true)[0];
  EXPECT_NE(chipCell->GetChip(), nullptr);
  // The chip looks like the currency tiles beside it: its rarity frame over the whole cell, no bare
  // fill showing round it, its icon as large as a currency's.
  {
    const auto sizeOf = [](engine::Component* part) { return part->GetComponent<engine::RectTransform>()->size(); };
    game::ItemDisplayComponent* gem = open->_rewardsContainer->gameObject()->GetComponentsInChildren<game::ItemDisplayComponent>(true)[0];
    EXPECT_EQ(sizeOf(chipCell->_rarityBackground.Get()), sizeOf(chipCell));
    EXPECT_EQ(chipCell->GetComponent<engine::Image>()->color().a, 0.0f);
    // Named alike, their icons are alike; a chip named where the gem is not (the gem's name in
    // two lines or none) keeps the icon share a named tile keeps.
    engine::Transform* chipName = chipCell->transform()->Find("Name");
    const bool chipNamed = chipName != nullptr && chipName->gameObject()->activeSelf();
    if (chipNamed == gem->IsNameShown()) {
      EXPECT_EQ(sizeOf(chipCell->_chipIcon.Get()), sizeOf(gem->_itemIcon.Get()));
    } else {
      EXPECT_GE(sizeOf(chipCell->_chipIcon.Get()).y, 0.3f * sizeOf(chipCell).y - 0.5f);
    }
  }
  engine::Object::DestroyImmediate(boughtCard);
  // Both page buttons follow the page: only forward on the first of two.
  EXPECT_FALSE(pager->_prevButton->gameObject()->activeSelf());
  EXPECT_TRUE(pager->_nextButton->gameObject()->activeSelf());
  // A change of the packages' state (a stage cleared) builds the cards anew at the first page,
  // even when the same packages stay on show.
  RunFrames(2);  // the pager's own build a frame after its creation
  pager->OnNextClicked();
  RunFrames(60);
  ASSERT_EQ(pager->CurrentIndex(), 1);
  const engine::Ref<game::ClearPackageItem> firstCard(pager->Items()[0].Get());
  clear->HandleStageCompleted(game::StageCompletedMessage{});
  ASSERT_EQ(pager->Items().size(), 2u);
  EXPECT_EQ(pager->CurrentIndex(), 0);
  EXPECT_FLOAT_EQ(pager->_itemsContainer->anchoredPosition().x, 0.0f);
  EXPECT_FALSE(pager->_prevButton->gameObject()->activeSelf());
  EXPECT_EQ(firstCard.Get(), nullptr) << "the old card was destroyed";
  // A wider viewport is measured again when the pager's rectangle changes size, not before: the
  // cards are laid out again at the current page (on a canvas, as the screens stand).
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  popup->transform()->SetParent(canvas->transform(), false);
  RunFrames(2);
  pager->OnNextClicked();
  RunFrames(60);
  ASSERT_EQ(pager->CurrentIndex(), 1);
  const float before = pager->_viewportMask->rect().width;
  pager->_viewportMask->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, before + 200.0f);
  RunFrames(1);
  EXPECT_FLOAT_EQ(pager->Items()[1]->GetComponent<engine::RectTransform>()->size().x, before);
  engine::RectTransform* pagerRect = pager->GetComponent<engine::RectTransform>();
  pagerRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, pagerRect->size().x + 200.0f);
  RunFrames(1);
  const float width = before + 200.0f;
  EXPECT_FLOAT_EQ(pager->Items()[1]->GetComponent<engine::RectTransform>()->size().x, width);
  EXPECT_FLOAT_EQ(pager->_itemsContainer->anchoredPosition().x, -(width + width * pager->_itemSpacingPercent));
  popup->transform()->SetParent(nullptr, false);
  engine::Object::DestroyImmediate(canvas);
  // A table of titles: the localised name, a blank and the trailing digits.
  EXPECT_EQ(game::ClearPackageItem::GetPackageTitle("tq_clearpackage_12").substr(
                game::ClearPackageItem::GetPackageTitle("tq_clearpackage_12").size() - 3),
            " 12");
  EXPECT_EQ(game::ClearPackageItem::GetPackageTitle("plain").back(), ' ');

  // A row with a chip and a currency shows both on its card; its grant gives the chip only.
  clear->LoadPackageData(R"({"datas":[
    {"productId":"tq_clearpackage_7","requiredStageId":2001,"currencyType":"Gem","amount":50,"chipId":52001}]})");
  pager->SetPopupOnlyHighestPurchasable(false);
  ASSERT_EQ(pager->Items().size(), 1u);
  EXPECT_EQ(pager->Items()[0].Get()->RewardIconCount(), 2u);
  const int32_t gems = wallet->GetCurrency(ECurrencyType::Gem);
  const size_t owned = chips->ChipInventory().size();
  ASSERT_TRUE(clear->PurchasePackage("tq_clearpackage_7", false));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gems);
  EXPECT_EQ(chips->ChipInventory().size(), owned + 1);
  engine::Object::DestroyImmediate(popup);
}

// The packages with the game's own UI manager, which opens the shipped popup.
class ClearPackagePopupTest : public ClearPackageTest {
 protected:
  void SetUp() override {
    ClearPackageTest::SetUp();
    // The root starts its managers with its own broker and locator; the test's come back after.
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
    support::CreateRootManagers(support::RESOURCE_AND_UI_ROWS);
    ASSERT_TRUE(RunUntil(support::RootStarted));
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
    locator.Put<game::UIManager>(&ui());
    game::WidgetTemplates::RegisterAll();
    game::EquipmentScreenTemplates::RegisterAll();
    game::ClearPackageTemplates::RegisterAll();
  }
  void TearDown() override {
    ui().HideAllPopups().Forget();
    RunFrames(3);
    locator.Remove<game::UIManager>();
    game::Managers::SetManagerDefinitions({});
    ClearPackageTest::TearDown();
  }
  game::UIManager& ui() { return *game::FindRootManager<game::UIManager>(); }
};

TEST_F(ClearPackagePopupTest, ACompletedPurchaseOfTheShownPackageClosesThePopup) {
  clear->highest = 2005;
  ui().Show<game::ClearPackagePopup>();
  RunFrames(3);
  auto* popup = dynamic_cast<game::ClearPackagePopup*>(ui().IsOpened<game::ClearPackagePopup>());
  ASSERT_NE(popup, nullptr);
  auto* pager = popup->gameObject()->GetComponentInChildren<game::ClearPackageUI>(true);
  ASSERT_NE(pager, nullptr);
  ASSERT_EQ(pager->GetDisplayProductIds(), std::vector<std::string>{"tq_clearpackage_2"}) << "the best buyable now";
  ASSERT_TRUE(clear->PurchasePackage("tq_clearpackage_2", false));
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<game::ClearPackagePopup>(), nullptr) << "its card left with the purchase";
}

TEST(ClearPackageGate, TheFirstDefeatPassesThenAStreakOfTwoPassesByTheSeededChance) {
  using game::ClearPackageOffers;
  ClearPackageOffers::ResetForTests();
  engine::Random random{7};
  ClearPackageOffers::UseRandom(&random);
  bool eligible = false;
  int32_t fails = 1;
  EXPECT_FALSE(ClearPackageOffers::TryPassClearPackagePopupGate(eligible, fails));  // not eligible
  eligible = true;
  EXPECT_TRUE(ClearPackageOffers::TryPassClearPackagePopupGate(eligible, fails));  // the first defeat
  EXPECT_FALSE(eligible);
  eligible = true;
  EXPECT_FALSE(ClearPackageOffers::TryPassClearPackagePopupGate(eligible, fails));  // a streak of one
  int32_t passes = 0;
  for (int32_t pass = 0; pass < 1000; ++pass) {
    eligible = true;
    fails = 2;
    if (ClearPackageOffers::TryPassClearPackagePopupGate(eligible, fails)) {
      ++passes;
      EXPECT_FALSE(eligible);
      EXPECT_EQ(fails, 0);
    } else {
      EXPECT_TRUE(eligible);  // the streak stays for the next pass
      EXPECT_EQ(fails, 2);
    }
  }
  EXPECT_GT(passes, 250);
  EXPECT_LT(passes, 350);
  ClearPackageOffers::ResetForTests();
}

}  // namespace
