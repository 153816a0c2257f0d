// Equipment packages over the shipped table on the manual clock: the first window, the rhythm of
// 36 hours on sale and 12 off anchored at the first activation, the chain and the limit of one,
// the popup rule after a failure (the seeded source), hours of 0 taking the defaults, and the
// grant by product type.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/time/Clock.h"
#include "engine/util/Format.h"
#include "game/meta/GearFixture.h"
#include "game/meta/equipment/ui/EquipmentScreenTemplates.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/equipment/ui/EquipmentInventoryItem.h"
#include "game/ui/core/UITemplates.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/meta/packages/ClockedEquipmentPackages.h"
#include "game/meta/packages/EquipmentPackageManager.h"
#include "game/meta/packages/ui/EquipmentPackageItem.h"
#include "game/meta/packages/ui/EquipmentPackagePopup.h"
#include "game/meta/packages/ui/OfferPackageTemplates.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/meta/shops/IAPManager.h"

namespace {

using game::ECurrencyType;
using test_meta::ClockedEquipmentPackages;

class EquipmentPackageTest : public test_meta::GearTest {
 protected:
  void SetUp() override {
    GearTest::SetUp();
    equipment = &StartEquipment();
    StartChips();
    packages = engine::GameObject::Create("EquipmentPackageManager")->AddComponent<ClockedEquipmentPackages>();
    locator.Put<game::EquipmentPackageManager>(packages);
    ASSERT_TRUE(Start(*packages));
    packages->UseRandom(&random);
  }
  void TearDown() override {
    locator.Remove<game::EquipmentPackageManager>();
    engine::Object::DestroyImmediate(packages->gameObject());
    GearTest::TearDown();
  }
  game::EquipmentManager* equipment = nullptr;
  ClockedEquipmentPackages* packages = nullptr;
};

TEST_F(EquipmentPackageTest, WindowsOpenAtTheFirstActivationAndFollowThirtySixOnTwelveOff) {
  ASSERT_EQ(packages->GetAllProductIds().size(), 2u);
  packages->ActivateIfEligible();
  EXPECT_FALSE(packages->Record().hasActivated) << "stage 2008 neither cleared nor attempted";
  EXPECT_FALSE(packages->IsIconActive());
  packages->reached = true;
  packages->ActivateIfEligible();
  ASSERT_TRUE(packages->Record().hasActivated);
  RunFrames(60, 1.0f / 60.0f);  // a second on the manual clock
  EXPECT_TRUE(packages->IsIconActive());
  EXPECT_NEAR(packages->GetRemainingTime().TotalHours(), 36.0, 0.01);
  struct Case {
    double hours;
    bool onSale;
  };
  const Case cases[] = {{35.9, true}, {36.5, false}, {47.9, false}, {48.1, true}, {83.9, true},
                        {84.5, false}, {192.1, true}, {230.0, false}};
  for (const Case& c : cases) {
    packages->hoursAway = c.hours;
    EXPECT_EQ(packages->IsIconActive(), c.onSale) << c.hours;
  }
  // A second activation changes nothing, nor does the development window once one was opened.
  const int64_t windowStart = packages->Record().startTimeBinary;
  packages->ActivateIfEligible();
  packages->EnsureDevWindow();
  EXPECT_EQ(packages->Record().startTimeBinary, windowStart);
}

// The development window opens the first window at once, stage or no stage.
TEST_F(EquipmentPackageTest, TheDevelopmentWindowOpensTheFirstWindowWithoutTheStage) {
  packages->EnsureDevWindow();
  ASSERT_TRUE(packages->Record().hasActivated);
  EXPECT_NEAR(packages->GetRemainingTime().TotalHours(), 36.0, 0.01);
  EXPECT_TRUE(packages->IsIconActive());
}

TEST_F(EquipmentPackageTest, TheChainOpensAfterItsPredecessorAndALimitOfOneWithdrawsIt) {
  packages->reached = true;
  packages->ActivateIfEligible();
  ASSERT_NE(packages->GetCurrentPackage(), nullptr);
  EXPECT_EQ(packages->GetCurrentPackage()->productId, "tq_equipmentpackage_1");
  const game::EquipmentPackageData* second = packages->GetPackage("tq_equipmentpackage_2");
  EXPECT_FALSE(packages->CanPurchase(second)) << "its predecessor is not bought";

  const size_t inventory = equipment->Inventory().size();
  ASSERT_TRUE(packages->HandlePurchaseComplete("tq_equipmentpackage_1"));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 300);
  ASSERT_EQ(equipment->Inventory().size(), inventory + 1);
  EXPECT_EQ(equipment->Inventory().back()->rarity, game::EquipmentRarity::Epic);
  EXPECT_TRUE(packages->IsPurchaseLimitReached("tq_equipmentpackage_1"));
  EXPECT_FALSE(packages->CanPurchase(packages->GetPackage("tq_equipmentpackage_1")));
  EXPECT_EQ(packages->GetCurrentPackage()->productId, "tq_equipmentpackage_2");
  ASSERT_TRUE(packages->HandlePurchaseComplete("tq_equipmentpackage_2"));
  EXPECT_EQ(equipment->Inventory().back()->rarity, game::EquipmentRarity::Legendary);
  EXPECT_EQ(packages->GetCurrentPackage(), nullptr);
  EXPECT_FALSE(packages->IsIconActive());
  EXPECT_FALSE(packages->HandlePurchaseComplete("tq_unknown"));
}

TEST_F(EquipmentPackageTest, ThePopupShowsOnceThenAfterAFailureByTheSeededChance) {
  EXPECT_FALSE(packages->ShouldShowPopup(true)) << "no window yet";
  packages->reached = true;
  packages->ActivateIfEligible();
  EXPECT_TRUE(packages->ShouldShowPopup(false));
  packages->MarkPopupShown();
  EXPECT_FALSE(packages->ShouldShowPopup(false));
  int32_t shown = 0;
  for (int32_t i = 0; i < 1000; ++i)
    if (packages->ShouldShowPopup(true)) ++shown;
  EXPECT_GT(shown, 350);
  EXPECT_LT(shown, 450);
}

// A row's hours stand as written (a cooldown of 0 runs the windows back to back); only a pair whose
// sum is no length, which would roll over for ever, takes the defaults.
TEST_F(EquipmentPackageTest, WindowHoursStandAsWrittenUnlessTheirSumIsNoLength) {
  struct Case {
    int32_t active, cooldown, keptActive, keptCooldown;
    bool onSaleAt100;
  };
  for (const Case& c : {Case{0, -3, 36, 12, true},    // windows at 0, 48 and 96 hours
                        Case{6, 0, 6, 0, true},       // back to back: 96 to 102
                        Case{0, 12, 0, 12, false},    // a window of no length every 12 hours
                        Case{-5, 5, 36, 12, true}}) {
    packages->LoadRecord(game::EquipmentPackageSaveData{});
    packages->hoursAway = 0.0;
    packages->LoadPackageData(engine::Format(R"({{"datas":[{{"index":1,"productId":"p0","equipmentTypes":["Weapon"],
      "equipmentRaritys":["Rare"],"equipmentTiers":["Tier1"],"activeHours":{0},"cooldownHours":{1}}}]}})",
                                             c.active, c.cooldown));
    EXPECT_EQ(packages->GetActiveHours(), c.keptActive) << c.active << "/" << c.cooldown;
    EXPECT_EQ(packages->GetCooldownHours(), c.keptCooldown) << c.active << "/" << c.cooldown;
    packages->reached = true;
    packages->ActivateIfEligible();
    packages->hoursAway = 100.0;
    EXPECT_EQ(packages->IsIconActive(), c.onSaleAt100) << c.active << "/" << c.cooldown;
  }
  // A null row is reported as such and the rows beside it stay.
  packages->LoadPackageData(R"({"datas":[null,{"index":1,"productId":"p0","equipmentTypes":["Weapon"],
    "equipmentRaritys":["Rare"],"equipmentTiers":["Tier1"],"activeHours":36,"cooldownHours":12}]})");
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[EquipmentPackageManager] null 패키지 데이터를 발견했습니다."));
  EXPECT_EQ(packages->GetAllProductIds(), std::vector<std::string>{"p0"});
  // Rows whose piece lists do not match are dropped with a logged line.
  packages->LoadPackageData(R"({"datas":[{"index":1,"productId":"bad","equipmentTypes":["Weapon","Boots"],
    "equipmentRaritys":["Rare"],"equipmentTiers":["Tier1","Nope"]}]})");
  EXPECT_TRUE(packages->GetAllProductIds().empty());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "equipmentTier 파싱 실패: Nope (productId=bad)"));
}

// A row's hours are taken as written, however long: a window of 2147483647 hours ends at the last
// date a clock can name instead of throwing out of the date arithmetic; hours that stop the rhythm
// at the ends of the calendar leave the window where it is; and a server clock at the last date a
// window can name holds its end there.
TEST_F(EquipmentPackageTest, HugeWindowHoursStandAsWrittenAndNoClockMakesTheWindowThrowOrSpin) {
  packages->LoadPackageData(R"({"datas":[{"index":1,"productId":"p0","equipmentTypes":["Weapon"],
    "equipmentRaritys":["Rare"],"equipmentTiers":["Tier1"],"activeHours":2147483647,"cooldownHours":2147483647}]})");
  ASSERT_EQ(packages->GetAllProductIds().size(), 1u);
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "[EquipmentPackageManager]"));
  EXPECT_EQ(packages->GetActiveHours(), 2147483647);
  EXPECT_EQ(packages->GetCooldownHours(), 2147483647);
  packages->reached = true;
  ASSERT_NO_THROW(packages->ActivateIfEligible());
  EXPECT_TRUE(packages->IsIconActive());
  EXPECT_EQ(engine::DateTime::FromBinary(packages->Record().endTimeBinary).Ticks(), engine::DateTime::MaxTicks);
  packages->hoursAway = 100.0;
  EXPECT_NO_THROW(EXPECT_TRUE(packages->IsIconActive()));
  EXPECT_NE(packages->GetCurrentPackage(), nullptr);

  // A negative window after a long cooldown: the first rollover runs into the last date and stops.
  packages->LoadPackageData(R"({"datas":[{"index":1,"productId":"p1","equipmentTypes":["Weapon"],
    "equipmentRaritys":["Rare"],"equipmentTiers":["Tier1"],"activeHours":-2000000000,"cooldownHours":2147483647}]})");
  packages->LoadRecord(game::EquipmentPackageSaveData{});
  packages->hoursAway = 0.0;
  ASSERT_NO_THROW(packages->ActivateIfEligible());
  packages->hoursAway = 10.0;
  EXPECT_NO_THROW(packages->IsIconActive());

  // A clock an hour before the last date: the first window ends at that date.
  packages->LoadPackageData(R"({"datas":[{"index":1,"productId":"p2","equipmentTypes":["Weapon"],
    "equipmentRaritys":["Rare"],"equipmentTiers":["Tier1"],"activeHours":36,"cooldownHours":12}]})");
  packages->LoadRecord(game::EquipmentPackageSaveData{});
  packages->start = engine::DateTime::SpecifyKind(engine::DateTime::MaxValue(), engine::DateTimeKind::Utc).AddHours(-1);
  packages->hoursAway = 0.0;
  ASSERT_NO_THROW(packages->ActivateIfEligible());
  EXPECT_EQ(engine::DateTime::FromBinary(packages->Record().endTimeBinary).Ticks(), engine::DateTime::MaxTicks);
}

TEST_F(EquipmentPackageTest, TheGrantByTypeRoutesEquipmentPackages) {
  auto* iap = engine::GameObject::Create("IAPManager")->AddComponent<game::IAPManager>();
  locator.Put<game::IAPManager>(iap);
  iap->BuildProductCatalog();
  EXPECT_EQ(iap->productTypeMap().at("tq_equipmentpackage_2"), game::IAPProductType::EquipmentPackage);
  EXPECT_TRUE(Await(iap->ProcessPurchaseByType("tq_equipmentpackage_1", "tx")));
  EXPECT_EQ(packages->GetPurchaseCount("tq_equipmentpackage_1"), 1);
  locator.Remove<game::IAPManager>();
  engine::Object::DestroyImmediate(iap->gameObject());
}

TEST_F(EquipmentPackageTest, ThePopupShowsTheCurrentPackageWithItsWindowAndMovesOnAfterThePurchase) {
  game::WidgetTemplates::RegisterAll();
  game::EquipmentScreenTemplates::RegisterAll();
  game::OfferPackageTemplates::RegisterAll();
  packages->reached = true;
  engine::GameObject* object = engine::Object::Instantiate("UI/EquipmentPackagePopup");
  ASSERT_NE(object, nullptr);
  auto* popup = object->GetComponent<game::EquipmentPackagePopup>();
  popup->EnsureCreated();
  popup->Opened({});
  ASSERT_TRUE(packages->Record().hasActivated) << "opening activates the first window";
  game::EquipmentPackageItem* card = popup->CurrentItem();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->ProductId(), "tq_equipmentpackage_1");
  EXPECT_EQ(card->_equipmentContainer->childCount(), 1);
  EXPECT_EQ(card->_currencyContainer->childCount(), 1);
  EXPECT_EQ(card->_descriptionText->color().r, card->_epicDescColor.r);
  // The layout dresses the background and its title frame by rarity.
  ASSERT_EQ(card->_rarityImages.size(), 2u);
  ASSERT_EQ(card->_epicSprites.size(), 2u);
  ASSERT_EQ(card->_legendarySprites.size(), 2u);
  EXPECT_TRUE(card->_purchaseButton->IsInteractable());
  EXPECT_EQ(popup->_timerText->text(), "36:00:00");
  // The bare countdown reads after its caption, so a player knows it is the time the offer has left.
  const engine::Text* caption = game::UITemplates::CaptionOf(popup->_timerText.Get());
  ASSERT_NE(caption, nullptr) << "the window's countdown has a caption";
  EXPECT_EQ(caption->text(), game::LocalizationManager::GetLocalizedText("timer_ends_in_caption"));
  EXPECT_LT(caption->GetComponent<engine::RectTransform>()->WorldRect().xMax(),
            popup->_timerText->GetComponent<engine::RectTransform>()->WorldRect().xMin() + 0.5f);
  RunFrames(120, 1.0f / 60.0f);
  EXPECT_EQ(popup->_timerText->text().rfind("35:59:5", 0), 0u) << popup->_timerText->text();
  // A refresh keeps one currency icon.
  card->Refresh();
  EXPECT_EQ(card->_currencyContainer->childCount(), 1);
  // The purchase moves the card on to the next package of the chain.
  ASSERT_TRUE(packages->HandlePurchaseComplete("tq_equipmentpackage_1"));
  card = popup->CurrentItem();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->ProductId(), "tq_equipmentpackage_2");
  EXPECT_EQ(card->_descriptionText->color().r, card->_legendaryDescColor.r);
  game::EquipmentPackageData mixed;
  mixed.equipmentRaritys = {game::EquipmentRarity::Rare, game::EquipmentRarity::Legendary};
  EXPECT_EQ(game::EquipmentPackageItem::GetHighestRarity(&mixed), game::EquipmentRarity::Legendary);
  EXPECT_EQ(game::EquipmentPackageItem::GetHighestRarity(nullptr), game::EquipmentRarity::Epic);
  engine::Object::DestroyImmediate(object);
}

// The shipped card lays its rewards out side by side in one row inside the card, apart from each
// other, and each tile names what it is inside its own frame: the piece's grade and kind over its
// tier, the currency's name over its amount; a name too long for one line wraps inside the tile.
TEST_F(EquipmentPackageTest, TheCardLaysItsRewardsSideBySideEachNamedInsideItsTile) {
  game::WidgetTemplates::RegisterAll();
  game::EquipmentScreenTemplates::RegisterAll();
  game::OfferPackageTemplates::RegisterAll();
  packages->reached = true;
  auto gem = std::make_shared<game::CurrencyDataSO>();
  gem->currencyType = ECurrencyType::Gem;
  gem->currencyName = "currency_name_Gem";  // the shipped row's name
  wallet->SetCurrencyData({gem});
  engine::GameObject* object = engine::Object::Instantiate("UI/EquipmentPackagePopup");
  ASSERT_NE(object, nullptr);
  auto* popup = object->GetComponent<game::EquipmentPackagePopup>();
  popup->EnsureCreated();
  popup->Opened({});
  const auto rectOf = [](const engine::Component* part) {
    return part->GetComponent<engine::RectTransform>()->WorldRect();
  };
  const auto inside = [](const engine::Rect& inner, const engine::Rect& outer) {
    return inner.xMin() >= outer.xMin() - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
           inner.yMin() >= outer.yMin() - 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
  };
  struct Expected {
    const char* product;
    const char* pieceName;
    const char* currencyName;
    const char* amount;
  };
  for (const Expected& e : {Expected{"tq_equipmentpackage_1", "Epic Weapon", "Gem", "300"},
                            Expected{"tq_equipmentpackage_2", "Legendary Armor", "Gem", "800"}}) {
    SCOPED_TRACE(e.product);
    game::EquipmentPackageItem* card = popup->CurrentItem();
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->ProductId(), e.product);
    RunFrames(2);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(card->GetComponent<engine::RectTransform>());
    ASSERT_EQ(card->_equipmentContainer->childCount(), 1);
    ASSERT_EQ(card->_currencyContainer->childCount(), 1);
    engine::GameObject* piece = card->_equipmentContainer->GetChild(0)->gameObject();
    engine::GameObject* currency = card->_currencyContainer->GetChild(0)->gameObject();
    const engine::Rect pieceRect = piece->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Rect currencyRect = currency->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Rect cardRect = rectOf(card);
    EXPECT_NEAR(pieceRect.width, card->_itemSize, 0.5f);
    EXPECT_NEAR(currencyRect.width, card->_itemSize, 0.5f);
    EXPECT_LT(pieceRect.xMax(), currencyRect.xMin()) << "the piece stands left of the currency, apart";
    EXPECT_NEAR(pieceRect.CenterY(), currencyRect.CenterY(), 0.5f) << "one row";
    EXPECT_NEAR((pieceRect.xMin() + currencyRect.xMax()) / 2.0f, cardRect.CenterX(), 0.5f) << "centred as a group";
    EXPECT_TRUE(inside(pieceRect, cardRect) && inside(currencyRect, cardRect));
    EXPECT_GT(rectOf(card->_descriptionText.Get()).yMin(), pieceRect.yMax()) << "under the description";
    EXPECT_LT(rectOf(card->_purchaseButton.Get()).yMax(), pieceRect.yMin()) << "over the purchase button";
    // Mend: the card's art was stretched whole (its corners coarse steps) and the name banner ran
    // out past the card's sides. Both frames are 9-sliced, the banner well inside the card.
    ASSERT_EQ(card->_rarityImages.size(), 2u);
    for (const auto& art : card->_rarityImages) EXPECT_EQ(art.Get()->type(), engine::Image::Type::Sliced);
    const engine::Rect banner = rectOf(card->_rarityImages[1].Get());
    EXPECT_GE(banner.xMin() - cardRect.xMin(), 0.05f * cardRect.width);
    EXPECT_GE(cardRect.xMax() - banner.xMax(), 0.05f * cardRect.width);
    EXPECT_TRUE(inside(rectOf(card->_titleText.Get()), banner));

    const auto nameOf = [](engine::GameObject* tile) -> const engine::Text* {
      engine::Transform* name = tile->transform()->Find("NameText");
      return name != nullptr ? name->gameObject()->GetComponent<engine::Text>() : nullptr;
    };
    auto* cell = piece->GetComponent<game::EquipmentInventoryItem>();
    auto* tile = currency->GetComponent<game::ItemDisplayComponent>();
    ASSERT_TRUE(cell != nullptr && tile != nullptr);
    const struct {
      engine::GameObject* tile;
      const engine::Text* name;
      std::string expected;
      const engine::Text* figure;
      std::string figureText;
      const engine::Image* icon;
    } tiles[] = {{piece, nameOf(piece), e.pieceName,
                  cell->_tierText.Get(), "Tier 1", cell->_itemIcon.Get()},
                 {currency, nameOf(currency), e.currencyName, tile->_itemCountText.Get(), e.amount, tile->_itemIcon.Get()}};
    for (const auto& t : tiles) {
      SCOPED_TRACE(t.expected);
      const engine::Rect frame = t.tile->GetComponent<engine::RectTransform>()->WorldRect();
      ASSERT_NE(t.name, nullptr);
      EXPECT_EQ(t.name->text(), t.expected);
      EXPECT_GE(t.name->EffectiveFontSize(), game::UITemplates::MIN_FONT_SIZE) << "wrapped, not shrunk";
      EXPECT_NE(t.figure->text().find(t.figureText), std::string::npos) << t.figure->text();
      for (const engine::Component* part : {static_cast<const engine::Component*>(t.name),
                                            static_cast<const engine::Component*>(t.figure),
                                            static_cast<const engine::Component*>(t.icon)})
        EXPECT_TRUE(inside(rectOf(part), frame)) << part->gameObject()->name();
      EXPECT_GT(rectOf(t.name).yMin(), rectOf(t.icon).yMax() - 0.5f) << "the name over the picture";
      EXPECT_TRUE(t.name->Layout().FitsIn(t.name->rectTransform()->rect())) << "the name fits its box";
      EXPECT_LT(rectOf(t.figure).yMax(), rectOf(t.icon).yMin() + 0.5f) << "the figure under it";
    }
    // Mend: the piece's picture was a small mark under a name that took one of its two lines. A
    // one-line name gives the picture its second line; a two-line one keeps it.
    const float pictureShare = rectOf(cell->_itemIcon.Get()).height / pieceRect.height;
    if (std::string(e.pieceName) == "Epic Weapon") EXPECT_GE(pictureShare, 0.5f);
    else EXPECT_GE(pictureShare, 0.35f);
    if (std::string(e.product) == "tq_equipmentpackage_1") {
      ASSERT_TRUE(packages->HandlePurchaseComplete(e.product));
    }
  }
  engine::Object::DestroyImmediate(object);
}

// The rarity artwork: a list of sprites dresses the background and then each decorated image at
// its own position, skipping unset images and stopping past the list's end; an empty list and a
// best piece below Epic leave the card as it is.
TEST_F(EquipmentPackageTest, TheCardsArtworkFollowsItsBestPiece) {
  engine::GameObject* object = engine::GameObject::Create("Card");
  auto* card = object->AddComponent<game::EquipmentPackageItem>();
  auto image = [object](const char* name) { return engine::GameObject::Create(name, object->transform())->AddComponent<engine::Image>(); };
  card->_rarityBackground = image("Background");
  engine::Image* first = image("First");
  engine::Image* second = image("Second");
  card->_rarityImages = {first, engine::Ref<engine::Image>(), second};
  int32_t made = 0;
  auto sprite = [&made] { return std::make_shared<engine::Sprite>(++made, 8, 8); };
  card->_epicSprites = {sprite(), sprite()};
  card->_legendarySprites = {sprite(), sprite(), sprite()};

  card->ApplyRaritySprites(card->_epicSprites);
  EXPECT_EQ(card->_rarityBackground->sprite(), card->_epicSprites[0]);
  EXPECT_EQ(first->sprite(), card->_epicSprites[0]);
  EXPECT_EQ(second->sprite(), nullptr) << "past the end of the list";
  card->ApplyRaritySprites({});
  EXPECT_EQ(card->_rarityBackground->sprite(), card->_epicSprites[0]);

  struct Case {
    std::vector<game::EquipmentRarity> rarities;
    const std::vector<std::shared_ptr<const engine::Sprite>>* art;  // none: left as it was
  };
  using R = game::EquipmentRarity;
  const Case cases[] = {{{R::Common, R::Rare}, nullptr}, {{R::Rare, R::Legendary}, &card->_legendarySprites}, {{}, &card->_epicSprites}};
  for (const Case& c : cases) {
    card->_rarityBackground->SetSprite(nullptr);
    second->SetSprite(nullptr);
    game::EquipmentPackageData data;
    data.productId = "p";
    data.equipmentRaritys = c.rarities;
    card->Initialize(&data, packages);
    EXPECT_EQ(card->_rarityBackground->sprite(), c.art != nullptr ? c.art->front() : nullptr) << c.rarities.size();
    EXPECT_EQ(second->sprite(), c.art == &card->_legendarySprites ? card->_legendarySprites[2] : nullptr);
  }
  engine::Object::DestroyImmediate(object);
}

TEST(EquipmentPackageRecord, CountsPurchasesAndKnowsWhetherTheWindowsPopupWasShown) {
  game::EquipmentPackageSaveData record;
  EXPECT_EQ(record.GetPurchaseCount("tq_a"), 0);
  record.IncrementPurchase("tq_a");
  EXPECT_EQ(record.GetPurchaseCount("tq_a"), 1);
  record.IncrementPurchase("tq_a");
  EXPECT_EQ(record.GetPurchaseCount("tq_a"), 2);
  EXPECT_EQ(record.GetPurchaseCount("TQ_A"), 0) << "ids match exactly";
  EXPECT_EQ(record.purchaseDataList.size(), 1u);

  EXPECT_FALSE(record.IsPopupShownForCurrentWindow()) << "no window, though both starts read 0";
  const engine::DateTime start(2026, 3, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc);
  record.SetWindow(start, start.AddHours(36));
  EXPECT_EQ(record.startTimeBinary, start.ToBinary());
  EXPECT_EQ(record.endTimeBinary, start.AddHours(36).ToBinary());
  EXPECT_FALSE(record.IsPopupShownForCurrentWindow());
  record.MarkPopupShown();
  EXPECT_TRUE(record.IsPopupShownForCurrentWindow());
  record.SetWindow(start.AddHours(48), start.AddHours(84));
  EXPECT_FALSE(record.IsPopupShownForCurrentWindow()) << "a new window";
  record.MarkPopupShown();
  EXPECT_TRUE(record.IsPopupShownForCurrentWindow());
}

}  // namespace
