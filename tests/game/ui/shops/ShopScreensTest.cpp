// The shop screens on their built-in layouts, driven through the event system: the shop main
// screen's tabs, the gold rows (free overlays, sold out, discount badge, the gem shop on a failed
// purchase, the ad row), the material grid and the quantity popup with its gem fallback.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/core/automation/DriveRunner.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/packages/FreeRewardManager.h"
#include "game/meta/shops/DailyShopManager.h"
#include "game/meta/shops/GemShopPopup.h"
#include "game/meta/shops/ui/DailyShopUI.h"
#include "game/meta/shops/ui/DailyShopItemComponent.h"
#include "game/meta/shops/ui/StrikeThroughLine.h"
#include "game/ui/core/UITemplates.h"
#include "game/meta/shops/GemShopManager.h"
#include "game/meta/shops/SpecialPriceShopManager.h"
#include "game/meta/shops/TimeLimitedShopManager.h"
#include "game/meta/shops/ui/SpecialPriceShopPopup.h"
#include "game/meta/skins/SkinSelectionPopup.h"
#include "engine/platform/Prefs.h"
#include "game/core/localization/LocalizationManager.h"
#include "support/ShippedCurrencyRows.h"
#include "support/ScopedLocale.h"
#include "game/services/ads/IRewardedAdManager.h"
#include "game/meta/shops/GoldShopManager.h"
#include "game/meta/shops/MaterialShopManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/shops/ShopCommon.h"
#include "game/meta/shops/ShopManager.h"
#include "game/meta/shops/ui/GoldShopItemUI.h"
#include "game/meta/shops/ui/MaterialShopPurchasePopupUI.h"
#include "game/meta/shops/ui/MaterialShopUI.h"
#include "game/meta/shops/ui/ShopMainUI.h"
#include "game/meta/shops/ui/ShopScreenTemplates.h"
#include "game/meta/shops/ui/TimeLimitedShopUI.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/UITestScreens.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/ToastUI.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/animation/PulseAndFlipbook.h"
#include "game/ui/widgets/buttons/FreeRewardClaimButton.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/items/CostUIComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "engine/util/Enum.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "support/LoneFigures.h"
#include "support/LayoutBoxes.h"

namespace {

using game::ECurrencyType;

// Builds an active gold-shop row that pays 100 gold and is priced in gems. A limit of -1 makes a
// row unlimited, and a discount of 0 leaves it without a badge. The row is handed out as
// pointer-to-const; a test that needs another field casts that away, which is legal because the
// object itself was created non-const.
std::shared_ptr<const game::GoldShopDataSO> ScreenGoldRow(int32_t id, int32_t cost, int32_t discount, int32_t limit,
                                                          bool free = false, bool ad = false) {
  auto row = std::make_shared<game::GoldShopDataSO>();
  row->itemID = id;
  row->itemName = "gold_shop_item_" + std::to_string(id);
  row->rewardType = ECurrencyType::Gold;
  row->rewardAmount = 100;
  row->costType = ECurrencyType::Gem;
  row->costAmount = cost;
  row->discountRate = discount;
  row->dailyLimit = limit;
  row->isActive = true;
  row->isFree = free;
  row->isAd = ad;
  return row;
}

// Puts its own service locator in place of the root one and fills it with fresh managers, so a
// test starts with no purchases and an empty wallet. Tests drive the screens by element path
// through Find and Tap and read the result from labels, the wallet and the managers. The later
// fixtures build on it and add their own shops.
class ShopScreensTest : public test_ui::ManagersTest {
 protected:
  void SetUp() override {
    game::AudioUtils::ResetForTests();
    ManagersTest::SetUp();
    game::WidgetTemplates::RegisterAll();
    game::ShopScreenTemplates::RegisterAll();
    // Time stands still at noon UTC on 10 March 2026, so no frame run by a test can cross a day or
    // week border. Tests that need timestamps compute them from this same moment.
    game::ShopClock::SetSourceForTests([] { return engine::DateTime(2026, 3, 10, 12, 0, 0, 0, engine::DateTimeKind::Utc); });
    // The root locator has to be remembered before the Clean below takes its binding away, because
    // TearDown binds it again. It may be null, and then TearDown binds nothing.
    _rootLocator = pellum::MainInstaller::TryResolve<game::IServiceLocator>();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    // The UI and toast managers are the running ones, passed on to the test locator; the wallet
    // and the shop managers that follow are made anew for the test.
    locator.Put<game::UIManager>(&ui());
    locator.Put<game::ToastManager>(game::FindRootManager<game::ToastManager>());
    // The locator is given bare pointers, so the shared pointers of the fixture are what keep the
    // wallet and the shop manager alive while screens use them.
    wallet = std::make_shared<game::CurrencyManager>();
    support::GiveShippedCurrencyRows(*wallet);
    locator.Put<game::CurrencyManager>(wallet.get());
    shopManager = std::make_shared<game::ShopManager>();
    locator.Put<game::ShopManager>(shopManager.get());
    gold = engine::GameObject::Create("GoldShopManager")->AddComponent<game::GoldShopManager>();
    // Four rows for four behaviours: 1 is free once a day, 2 is paid by an ad up to three times, 3
    // costs 20 gems without a limit, and 4 costs 90 gems with 10 percent off.
    gold->SetItemsForTests({ScreenGoldRow(1, 0, 0, 1, true), ScreenGoldRow(2, 0, 0, 3, false, true),
                            ScreenGoldRow(3, 20, 0, -1), ScreenGoldRow(4, 90, 10, -1)});
    // Applied with no saved record, so the rows start with nothing bought. It follows the setting
    // of the rows here and wherever a test replaces them.
    gold->ApplySavedRecord(nullptr);
    locator.Put<game::GoldShopManager>(gold);
    material = engine::GameObject::Create("MaterialShopManager")->AddComponent<game::MaterialShopManager>();
    // One material row: 5 turret kits for 30 gold, at most 4 purchases a day. The quantity test
    // depends on these numbers, since 4 units cost 120 gold and 3 cost 90.
    auto row = std::make_shared<game::MaterialShopDataSO>();
    row->itemID = 1;
    row->itemName = "material_shop_item_1";
    row->rewardType = ECurrencyType::TurretKit;
    row->rewardAmount = 5;
    row->costType = ECurrencyType::Gold;
    row->costAmount = 30;
    row->dailyLimit = 4;
    row->isActive = true;
    material->SetItemsForTests({row});
    material->ApplySavedRecord(nullptr);
    locator.Put<game::MaterialShopManager>(material);
  }
  // The order matters: popups are hidden and given three frames while the test locator is still
  // bound, so whatever runs as they close can still reach the test's managers. Then the root
  // locator returns, and after that the managers are released.
  void TearDown() override {
    ui().HideAllPopups().Forget();
    RunFrames(3);
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    if (_rootLocator != nullptr) pellum::MainInstaller::Bind<game::IServiceLocator>(_rootLocator);
    // An empty source replaces the fixed noon, so the frozen clock is not carried into later
    // tests.
    game::ShopClock::SetSourceForTests({});
    shopManager.reset();
    wallet.reset();
    ManagersTest::TearDown();
    game::AudioUtils::ResetForTests();
  }

  // Opens the shop and runs 30 frames so that the opening has settled before a test taps or
  // measures anything. The result is whatever Show gave back, which is why callers check it for
  // null first.
  game::ShopMainUI* OpenShop() {
    auto* screen = ui().Show<game::ShopMainUI>();
    RunFrames(30);
    return screen;
  }
  // Elements as the drive scripts reach them ("Row/Button" below any object named "Row").
  static engine::GameObject* Find(const std::string& path) {
    // An element under a hidden parent counts as absent. A test that expects nullptr from here
    // therefore states that the element is not showing, not that it was never created.
    engine::GameObject* go = game::DriveRunner::FindActive(path);
    return go != nullptr && go->activeInHierarchy() ? go : nullptr;
  }
  // Sends the tap to the screen position of the element's centre instead of calling its handler,
  // so anything lying on top can take it. True means that the event system returned some object;
  // it is not compared with the element named in the path. Two frames follow for the reaction.
  bool Tap(const std::string& path) {
    engine::GameObject* go = Find(path);
    if (go == nullptr) return false;
    const bool taken = engine::EventSystem::Current().Tap(engine::EventSystem::ElementCenter(go)) != nullptr;
    RunFrames(2);
    return taken;
  }
  // Gives the same empty string for a missing element, a hidden one, one without a text component
  // and one whose text is empty. Where the difference matters, pair it with a check through Find.
  std::string TextOf(const std::string& path) {
    engine::GameObject* go = Find(path);
    auto* text = go != nullptr ? go->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text() : "";
  }
  // False also when the element is missing, hidden or not a button, so an expectation of false
  // holds for a button that is not showing as well as for a disabled one.
  bool Interactable(const std::string& path) {
    engine::GameObject* go = Find(path);
    auto* button = go != nullptr ? go->GetComponent<engine::Button>() : nullptr;
    return button != nullptr && button->interactable();
  }
  // Reads the toast on display at this moment, so it has to be called within a few frames of the
  // action. With no toast or no label it gives an empty string.
  std::string LastToast() {
    auto* toasts = game::FindRootManager<game::ToastManager>();
    game::ToastUI* view = toasts != nullptr ? toasts->CurrentToast() : nullptr;
    return view != nullptr && view->messageText ? view->messageText->text() : "";
  }

  test_meta::TestLocator locator;
  // Holds the locator that was bound before SetUp, for TearDown to bind again; this fixture does
  // not own it.
  game::IServiceLocator* _rootLocator = nullptr;
  std::shared_ptr<game::CurrencyManager> wallet;
  std::shared_ptr<game::ShopManager> shopManager;
  // The gold and material managers are components on game objects created in SetUp, so the fixture
  // keeps plain pointers to them and does not delete them.
  game::GoldShopManager* gold = nullptr;
  game::MaterialShopManager* material = nullptr;
};

TEST_F(ShopScreensTest, TheFreeRowSwapsItsOverlaysOnceClaimed) {
  ASSERT_NE(OpenShop(), nullptr);
  ASSERT_NE(Find("GoldShopItem_1"), nullptr);
  EXPECT_NE(Find("GoldShopItem_1/FreeButton"), nullptr);
  EXPECT_EQ(Find("GoldShopItem_1/PurchaseButton"), nullptr);
  EXPECT_EQ(Find("GoldShopItem_1/AdButton"), nullptr);
  EXPECT_NE(Find("GoldShopItem_1/FreeButton/ClaimableOverlay"), nullptr);
  EXPECT_EQ(Find("GoldShopItem_1/DisabledOverlay"), nullptr);
  // The gold shop counts what is left: "1/1" before the claim becomes "0/1" after it. The daily
  // shop's label further down counts the other way, from the purchases made.
  EXPECT_EQ(TextOf("GoldShopItem_1/LimitText"), "Today 1/1");

  ASSERT_TRUE(Tap("GoldShopItem_1/FreeButton"));
  RunFrames(5);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 100);
  ASSERT_NE(ui().IsOpened<game::RewardClaimPopupUI>(), nullptr);
  // The reward popup lies over the shop, so it is closed first; otherwise the later tap at the
  // row's position could land on the popup.
  ASSERT_TRUE(Tap("RewardClaimPopupUI/Panel/TapToCloseText"));
  RunFrames(5);
  EXPECT_EQ(TextOf("GoldShopItem_1/LimitText"), "Today 0/1");
  EXPECT_NE(Find("GoldShopItem_1/DisabledOverlay"), nullptr);
  // The claimed row says so where its "Free" stood.
  EXPECT_EQ(TextOf("GoldShopItem_1/DisabledOverlay/SoldOutPlate/Text"), "Sold out");
  EXPECT_EQ(Find("GoldShopItem_1/FreeButton/ClaimableOverlay"), nullptr);
  EXPECT_FALSE(Interactable("GoldShopItem_1/FreeButton"));
  // The result of this tap is ignored on purpose, because it does not matter what takes it. What
  // counts is that the wallet still holds 100 gold afterwards, so the row paid once.
  Tap("GoldShopItem_1/FreeButton");
  RunFrames(3);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 100);
}

TEST_F(ShopScreensTest, DiscountBadgeUnlimitedRowsAndAFailedPurchaseOpeningTheGemShop) {
  ASSERT_NE(OpenShop(), nullptr);
  EXPECT_EQ(TextOf("GoldShopItem_4/DiscountGroup/DiscountRateText"), "-10%");
  EXPECT_EQ(TextOf("GoldShopItem_4/DiscountGroup/OriginalCostText"), "90");
  // The price after the sale: 90 gems less 10 percent is 81, while the struck label above keeps
  // the 90.
  EXPECT_EQ(TextOf("GoldShopItem_4/PurchaseButton/CostAmountText"), "81");
  // The price before the sale is struck through: a line across its words, no wider than they are
  // by more than its overhang, in the words' colour.
  {
    engine::GameObject* line = Find("GoldShopItem_4/DiscountGroup/OriginalCostText/StrikeLine");
    ASSERT_NE(line, nullptr);
    const auto* words = Find("GoldShopItem_4/DiscountGroup/OriginalCostText")->GetComponent<engine::Text>();
    // Both widths are in the label's own units, so they compare directly. The line may pass the
    // words by one overhang at either end, hence twice OVERHANG, and the extra 0.01 allows for
    // rounding. The lower bound of nine tenths rules out a line that covers just part of the
    // price.
    const float width = line->GetComponent<engine::RectTransform>()->sizeDelta().x;
    EXPECT_GT(width, words->PreferredWidth() * 0.9f);
    EXPECT_LE(width, words->PreferredWidth() + 2.0f * game::StrikeThroughLine::OVERHANG + 0.01f);
    EXPECT_EQ(line->GetComponent<engine::Image>()->color(), words->color());
  }
  // The tag stands in the cell between the name and the coin, touching neither: its foot is above
  // the coin's square, its top under the name's box, and it leaves the cell's edges alone.
  const auto corners = [&](const char* path) { return Find(path)->GetComponent<engine::RectTransform>()->GetWorldCorners(); };
  // In these corner arrays index 0 is the lower left and index 2 the upper right, with y growing
  // upwards. So tag[0].y is the tag's foot and coin[2].y the coin's top.
  const auto tag = corners("GoldShopItem_4/DiscountGroup");
  const auto coin = corners("GoldShopItem_4/RewardIcon");
  const auto cell = corners("GoldShopItem_4");
  const auto name = corners("GoldShopItem_4/ItemNameText");
  EXPECT_GT(tag[0].y, coin[2].y) << "the tag touches the coin";
  EXPECT_LT(tag[2].y, name[0].y) << "the tag touches the name";
  EXPECT_GE(tag[0].x, cell[0].x);
  EXPECT_LE(tag[2].x, cell[2].x);
  // The struck price reads with the card's name and price, not as a figure of the red plate's own.
  EXPECT_EQ(support::LoneFigures("GoldShopItem_4"), "");
  // Row 3 has a discount of 0 and a limit of -1, so neither the badge nor the limit label may
  // show.
  EXPECT_EQ(Find("GoldShopItem_3/DiscountGroup"), nullptr);
  EXPECT_EQ(Find("GoldShopItem_3/LimitText"), nullptr);
  EXPECT_TRUE(Interactable("GoldShopItem_3/PurchaseButton"));  // affordability changes no button

  // The wallet holds no gems and the row costs 20, so the purchase fails. The button answers all
  // the same: the gem shop opens and no gold is granted.
  ASSERT_TRUE(Tap("GoldShopItem_3/PurchaseButton"));
  RunFrames(5);
  EXPECT_NE(ui().IsOpened<game::GemShopPopup>(), nullptr);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 0);
}

// A paid row's price wears the icon laid out for it, whatever currency the row names.
TEST_F(ShopScreensTest, APaidRowsCostIconIsTheLayoutsOwn) {
  // The row is changed before the shop opens, because the screen builds its rows from what the
  // manager holds. It is priced in gold here, yet the icon checked below is the gem, the one that
  // the layout carries.
  auto row = std::const_pointer_cast<game::GoldShopDataSO>(ScreenGoldRow(3, 20, 0, -1));
  row->costType = ECurrencyType::Gold;
  gold->SetItemsForTests({row});
  gold->ApplySavedRecord(nullptr);
  ASSERT_NE(OpenShop(), nullptr);
  engine::GameObject* icon = Find("GoldShopItem_3/PurchaseButton/CostIcon");
  ASSERT_NE(icon, nullptr);
  const auto gem = game::ResourceUtility::GetCurrencyIcon(ECurrencyType::Gem);
  // Without this check two missing sprites would compare equal and the last expectation would pass
  // with no icon at all.
  ASSERT_NE(gem, nullptr);
  EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite(), gem);
}

// This fixture binds no ad service, unlike the daily and paid fixtures below. The tap then grants
// the 100 gold directly and still uses up one of the row's three daily purchases.
TEST_F(ShopScreensTest, AnAdRowWithoutAnAdManagerIsGrantedAtOnce) {
  ASSERT_NE(OpenShop(), nullptr);
  ASSERT_NE(Find("GoldShopItem_2/AdButton"), nullptr);
  ASSERT_TRUE(Tap("GoldShopItem_2/AdButton"));
  RunFrames(5);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 100);
  EXPECT_EQ(gold->GetTodayPurchaseCount(2), 1);
  EXPECT_NE(ui().IsOpened<game::RewardClaimPopupUI>(), nullptr);
}

// The shop's fixed captions come from the tables: built in Korean, it reads in Korean.
TEST_F(ShopScreensTest, TheTabsAndSectionTitlesReadInTheGamesLanguage) {
  // The language is chosen before the shop opens, since the captions are read as the screen is
  // built. If Korean cannot be selected, the next line stops the test rather than letting it
  // compare English with English.
  support::ScopedLocale korean("ko");
  ASSERT_TRUE(korean.Selected());
  ASSERT_NE(OpenShop(), nullptr);
  // Two checks per caption. Equality with the table text shows that the right key is used; the
  // difference from the English word shows that the table really held a translation, because the
  // first check would also pass if label and table both gave English.
  for (const auto& [path, key, english] : {std::tuple{"ShopMainUI/GeneralTabButton/Text", "shop_tab_general", "General"},
                                           std::tuple{"ShopMainUI/TimeLimitedTabButton/Text", "shop_tab_limited", "Limited"},
                                           std::tuple{"ShopMainUI/EventTabButton/Text", "shop_tab_event", "Event"},
                                           std::tuple{"GoldShopTitle", "shop_section_gold", "Gold"},
                                           std::tuple{"MaterialShopTitle", "shop_section_materials", "Materials"},
                                           std::tuple{"MaterialShopItem_1/PurchaseButton/Text", "shop_buy", "Buy"},
                                           std::tuple{"MembershipButton/Text", "membership_button", "VIP"}}) {
    EXPECT_EQ(TextOf(path), game::LocalizationManager::GetLocalizedText(key)) << path;
    EXPECT_NE(TextOf(path), english) << path;
  }
}

// The shop's top rows hang from the screen's top edge: the title band heads the page and carries
// the close button inside its ends, no empty band lies between it and the currency bar, and the
// page starts under the tabs.
TEST_F(ShopScreensTest, TheTopRowsStandAtTheScreensTopEdge) {
  ASSERT_NE(OpenShop(), nullptr);
  const auto corners = [&](const char* path) { return Find(path)->GetComponent<engine::RectTransform>()->GetWorldCorners(); };
  const float top = corners("ShopMainUI")[2].y;
  const auto band = corners("ShopMainUI/TitleBand");
  const auto bar = corners("ShopMainUI/TopCurrencyBox");
  const auto close = corners("ShopMainUI/CloseButton");
  const auto tab = corners("ShopMainUI/GeneralTabButton");
  const auto page = corners("ShopMainUI/GeneralShopPanel");
  EXPECT_NEAR(top, band[2].y, 0.5f) << "the band heads the page";
  // World y grows upwards, so the band's foot minus the bar's top is the gap between them. It has
  // to be above 0, so that they do not overlap, and below 80, so that no empty band opens up.
  EXPECT_GT(band[0].y - bar[2].y, 0.0f) << "under the band";
  EXPECT_LT(band[0].y - bar[2].y, 80.0f) << "right under the band";
  EXPECT_GT(close[0].y, band[0].y) << "the close button stands on the band";
  EXPECT_LT(close[2].y, band[2].y);
  EXPECT_LT(close[2].x, band[2].x);
  EXPECT_LT(tab[2].y, bar[0].y);
  // The page's top may meet the foot of the tabs, with 0.01 for rounding, but may not lie 60 units
  // or more below it.
  EXPECT_LE(page[2].y, tab[0].y + 0.01f);
  EXPECT_GT(page[2].y, tab[0].y - 60.0f) << "the page starts just under the tabs";
}

// The shop's currency bar names each of its currencies under its amount, inside its slot, so the
// two chip keys read apart; and the shop's backdrop reaches down to the bottom tab bar, with no
// strip of the lobby between them.
TEST_F(ShopScreensTest, TheCurrencyBarNamesBothChipKeysAndTheBackdropMeetsTheTabBar) {
  support::ScopedLocale english("en");
  // The rows name their currencies by the shipped texts.
  std::vector<std::shared_ptr<const game::CurrencyDataSO>> rows;
  // The name key is the prefix plus the enum's own name, for example "currency_name_RareGachaKey",
  // which the English table turns into "Rare Key". The rows are given to the wallet before the
  // shop opens.
  for (ECurrencyType type : {ECurrencyType::Gem, ECurrencyType::RareGachaKey, ECurrencyType::EpicGachaKey}) {
    auto row = std::make_shared<game::CurrencyDataSO>();
    row->currencyType = type;
    row->currencyName = "currency_name_" + engine::EnumToString(type);
    rows.push_back(row);
  }
  wallet->SetCurrencyData(rows);
  game::ShopMainUI* screen = OpenShop();
  ASSERT_NE(screen, nullptr);
  game::TopCurrencyBoxComponent* bar = screen->_topCurrencyBox.Get();
  ASSERT_NE(bar, nullptr);
  const char* names[] = {"Gem", "Rare Key", "Epic Key"};
  // The three lists run in step: slot i, its name label and names[i] belong to the same currency,
  // in the order gem, rare key, epic key.
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    game::CostUIComponent* slot = bar->_slots[i].Get();
    engine::Text* name = bar->_slotNames[i].Get();
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(name, nullptr) << "the slot has no name label";
    EXPECT_TRUE(name->gameObject()->activeInHierarchy());
    EXPECT_EQ(name->text(), names[i]);
    const engine::Rect box = name->rectTransform()->WorldRect();
    const engine::Rect own = slot->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Rect amount = slot->_amountText.Get()->rectTransform()->WorldRect();
    EXPECT_LE(box.yMax(), amount.yMin() + 0.5f) << "the name stands under the amount";
    // Measures the words and not their box, since text can run past a box that itself fits.
    // PreferredWidth is in local units, so it is scaled by lossyScale.x before it is added to a
    // world position.
    EXPECT_LE(box.xMin() + name->PreferredWidth() * name->rectTransform()->lossyScale().x, own.xMax() + 0.5f)
        << "the name runs out of its slot";
  }
  EXPECT_TRUE(support::EndsOnBar(*screen->gameObject(), game::UITemplates::BOTTOM_TAB_BAR_HEIGHT,
                                 engine::Canvas::DEFAULT_REFERENCE_RESOLUTION.y))
      << "a strip of the lobby shows between the shop and the tab bar";
}

// A popup drawn over the shop leaves the shop's dots as their badges set them: the popup's veil
// draws over them, and the badge hides nothing of its own accord.
TEST_F(ShopScreensTest, APopupOverTheShopLeavesTheShopsRedDotsAsTheirBadgesSetThem) {
  ASSERT_NE(OpenShop(), nullptr);
  game::RedDotComponent* badge = game::RedDotComponent::FitToHost(*Find("ShopMainUI/GeneralTabButton"));
  badge->SetRedDotActive(true);
  RunFrames(30);
  // Fetches the dot anew at every call, so it holds no stale pointer when the popup opens or
  // closes. An active dot drawn with zero alpha counts as not shown, so fading it out would fail
  // the test just as switching it off would.
  const auto shown = [&] {
    engine::GameObject* dot = badge->RedDotInstance();
    auto* image = dot != nullptr ? dot->GetComponent<engine::Image>() : nullptr;
    return image != nullptr && dot->activeInHierarchy() && image->EffectiveAlpha() > 0.0f;
  };
  ASSERT_TRUE(shown()) << "lit on the top screen";
  // The popup gets its rewards as an argument and merely displays them; it is here for its veil,
  // and the wallet plays no part.
  auto* popup = ui().Show<game::RewardClaimPopupUI>({game::RewardMap{{ECurrencyType::Gold, 5}}});
  ASSERT_NE(popup, nullptr);
  RunFrames(30);
  EXPECT_TRUE(shown()) << "under the popup's veil, as the badge left it";
  EXPECT_TRUE(badge->IsActive()) << "the badge's state is the tree's, untouched";
  ui().Hide<game::RewardClaimPopupUI>();
  RunFrames(30);
  EXPECT_TRUE(shown());
}

// The shop's popups take their titles and button faces from the tables too, and a row's detail
// button wears the help icon rather than a bare letter.
TEST_F(ShopScreensTest, ThePopupsCaptionsReadInTheGamesLanguage) {
  support::ScopedLocale korean("ko");
  ASSERT_TRUE(korean.Selected());
  // Each case names a screen template, the path of a label inside it, the text key it should use
  // and the English word it must not show.
  const struct {
    std::string screen;
    const char* path;
    const char* key;
    const char* english;
  } cases[] = {
      {game::UITemplates::ScreenPath<game::GemShopPopup>(), "PopupPanel/TitleText", "gem_shop", "Gems"},
      {game::UITemplates::ScreenPath<game::SpecialPriceShopPopup>(), "PopupPanel/TitleOther", "special_shop_title", "Special Offers"},
      {game::UITemplates::ScreenPath<game::SkinSelectionPopup>(), "PopupPanel/ConfirmButton/Text", "confirm", "OK"},
      {game::UITemplates::ScreenPath<game::SkinSelectionPopup>(), "PopupPanel/CancelButton/Text", "cancel", "Cancel"},
      {game::UITemplates::ScreenPath<game::MaterialShopPurchasePopupUI>(), "PopupPanel/MinButton/Text", "shop_quantity_min", "Min"},
      {game::UITemplates::ScreenPath<game::MaterialShopPurchasePopupUI>(), "PopupPanel/MaxButton/Text", "shop_quantity_max", "Max"},
      {game::UITemplates::ScreenPath<game::MaterialShopPurchasePopupUI>(), "PopupPanel/PurchaseButton/Text", "shop_buy", "Buy"},
  };
  for (const auto& c : cases) {
    // The template is instantiated directly instead of being shown through the UI manager, so the
    // captions can be read without the data a real opening would need. The copy is destroyed at
    // the end of the pass, before the next template is made.
    engine::GameObject* go = engine::Object::Instantiate(c.screen, ui().GetCanvasParent(0));
    ASSERT_NE(go, nullptr) << c.screen;
    engine::Transform* part = go->transform()->Find(c.path);
    ASSERT_NE(part, nullptr) << c.screen << " " << c.path;
    const std::string text = part->GetComponent<engine::Text>()->text();
    EXPECT_EQ(text, game::LocalizationManager::GetLocalizedText(c.key)) << c.path;
    EXPECT_NE(text, c.english) << c.path;
    engine::Object::DestroyImmediate(go);
  }
  engine::GameObject* row = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::DailyShopItemComponent>(), ui().GetCanvasParent(0));
  ASSERT_NE(row, nullptr);
  engine::Transform* detail = row->transform()->Find("ItemDetailButton");
  ASSERT_NE(detail, nullptr);
  EXPECT_NE(detail->Find("Icon"), nullptr) << "the detail button shows the help icon";
  // The button still has its text child, but empty, so no letter is drawn over the icon.
  EXPECT_EQ(detail->Find("Text")->GetComponent<engine::Text>()->text(), "");
  engine::Object::DestroyImmediate(row);
}

TEST_F(ShopScreensTest, TabsAnswerTheirAnnouncementAndEveryOpeningLandsOnGeneral) {
  game::ShopMainUI* screen = OpenShop();
  ASSERT_NE(screen, nullptr);
  // The event tab answers with a toast and does not switch: the current tab stays General and its
  // panel stays visible.
  ASSERT_TRUE(Tap("ShopMainUI/EventTabButton"));
  RunFrames(3);
  EXPECT_EQ(LastToast(), "Opens with an event");
  EXPECT_EQ(screen->CurrentActiveTab(), game::EShopTabType::General);
  EXPECT_NE(Find("GeneralShopPanel"), nullptr);

  ASSERT_TRUE(Tap("ShopMainUI/TimeLimitedTabButton"));
  RunFrames(3);
  // The switch has to reach three places together: the tab kept by the shop manager, the visible
  // panel and the indicator under the buttons.
  EXPECT_EQ(shopManager->CurrentShopTab(), game::EShopTabType::TimeLimited);
  EXPECT_EQ(Find("GeneralShopPanel"), nullptr);
  EXPECT_NE(Find("TimeLimitedShopPanel"), nullptr);
  EXPECT_NE(Find("TimeLimitedIndicator"), nullptr);
  EXPECT_EQ(Find("GeneralIndicator"), nullptr);

  ASSERT_TRUE(Tap("ShopMainUI/CloseButton"));
  RunFrames(5);
  EXPECT_EQ(ui().IsOpened<game::ShopMainUI>(), nullptr);
  // The shop was closed on the time-limited tab. Opening it again has to reset both the screen's
  // tab and the manager's, and the gold rows have to be there without a tap on General.
  screen = OpenShop();
  EXPECT_EQ(screen->CurrentActiveTab(), game::EShopTabType::General);
  EXPECT_EQ(shopManager->CurrentShopTab(), game::EShopTabType::General);
  EXPECT_NE(Find("GeneralShopPanel"), nullptr);
  EXPECT_NE(Find("GoldShopItem_1"), nullptr);
}

TEST_F(ShopScreensTest, TheQuantityPopupsButtonsAndItsGemFallback) {
  // Exactly 100 gold, chosen so that 3 units at 30 can be paid for and the daily limit of 4
  // cannot.
  wallet->SetCurrency(ECurrencyType::Gold, 100);
  ASSERT_NE(OpenShop(), nullptr);
  // The material shop lies below the page's first screen: scrolled into view, as a player does.
  ASSERT_NE(Find("GeneralShopPanel"), nullptr);
  // Tap works on a screen position, so the button has to lie within the visible part of the page.
  // The frame that follows lets the scrolled content move before its centre is taken.
  Find("GeneralShopPanel")->GetComponent<engine::ScrollRect>()->SetVerticalNormalizedPosition(0.2f);
  RunFrames(1);
  ASSERT_TRUE(Tap("MaterialShopItem_1/PurchaseButton"));
  RunFrames(30);
  auto* popup = dynamic_cast<game::MaterialShopPurchasePopupUI*>(ui().IsOpened<game::MaterialShopPurchasePopupUI>());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(TextOf("PopupPanel/QuantityText"), "1");
  // The quantity opens at 1, the lowest that can be bought, so both buttons that would lower it
  // are disabled.
  EXPECT_FALSE(Interactable("PopupPanel/MinButton"));
  EXPECT_FALSE(Interactable("PopupPanel/MinusButton"));
  ASSERT_TRUE(Tap("PopupPanel/MaxButton"));
  // The maximum comes from the daily limit and not from the wallet: 4 units cost 120 gold although
  // just 100 are there. The shortage shows up at the purchase.
  EXPECT_EQ(TextOf("PopupPanel/QuantityText"), "4");
  EXPECT_EQ(TextOf("PopupPanel/CostAmountText"), "120");
  EXPECT_FALSE(Interactable("PopupPanel/PlusButton"));
  EXPECT_EQ(popup->_plusText->color().r, 0.7f);
  ASSERT_TRUE(Tap("PopupPanel/MinusButton"));
  EXPECT_EQ(TextOf("PopupPanel/QuantityText"), "3");

  // 100 gold pay for 3 units of 30, not for 4.
  ASSERT_TRUE(Tap("PopupPanel/PlusButton"));
  // Buying 4 needs 120 gold, so nothing is bought: the quantity popup gives way to the gem shop
  // and the 100 gold stay untouched.
  ASSERT_TRUE(Tap("PopupPanel/PurchaseButton"));
  RunFrames(5);
  EXPECT_NE(ui().IsOpened<game::GemShopPopup>(), nullptr);
  EXPECT_EQ(ui().IsOpened<game::MaterialShopPurchasePopupUI>(), nullptr);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 100);
  ui().Hide<game::GemShopPopup>();
  RunFrames(3);

  ASSERT_TRUE(Tap("MaterialShopItem_1/PurchaseButton"));
  RunFrames(30);
  // The newly opened popup starts again at 1 and not at the 4 left from before, so two taps make
  // 3. That costs 90 gold and leaves 10, grants 3 times 5 kits, which is 15, and leaves 1 of the
  // day's 4 purchases.
  ASSERT_TRUE(Tap("PopupPanel/PlusButton"));
  ASSERT_TRUE(Tap("PopupPanel/PlusButton"));
  ASSERT_TRUE(Tap("PopupPanel/PurchaseButton"));
  RunFrames(5);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 10);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::TurretKit), 15);
  EXPECT_EQ(material->GetRemainingPurchaseCount(1), 1);
}

// Covers the popup's other mode, in which the caller supplies a price, a maximum and a callback
// instead of a shop row. A maximum of -2 has to be treated as 0, with nothing to buy.
TEST_F(ShopScreensTest, AGenericRecordWithANegativeMaximumSellsNothing) {
  auto data = std::make_shared<game::MaterialShopPurchasePopupUI::GenericPurchaseData>();
  data->RewardType = ECurrencyType::Gem;
  data->CostType = ECurrencyType::Gold;
  data->CostAmount = 10;
  data->MaxPurchaseCount = -2;
  int32_t bought = 0;
  data->OnPurchase = [&](int32_t q) { bought = q; };
  game::MaterialShopPurchasePopupUI::Show(data);
  RunFrames(30);
  auto* popup = dynamic_cast<game::MaterialShopPurchasePopupUI*>(ui().IsOpened<game::MaterialShopPurchasePopupUI>());
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsGenericMode());
  EXPECT_EQ(popup->MaxPurchasableQuantity(), 0);
  EXPECT_FALSE(Interactable("PopupPanel/PurchaseButton"));
  EXPECT_FALSE(Interactable("PopupPanel/MaxButton"));
  // Calls the handler directly, past the disabled button, to show that the handler itself refuses
  // a quantity of zero. The callback writes to bought, so a value of 0 means it was not run with a
  // positive quantity.
  popup->OnPurchaseClicked();
  EXPECT_EQ(bought, 0);

  ui().Hide<game::MaterialShopPurchasePopupUI>();
  RunFrames(3);
  // Shown without data, the popup must not fall back on the record of the previous showing. It
  // logs the error and closes itself instead.
  ui().Show<game::MaterialShopPurchasePopupUI>();
  RunFrames(3);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[MaterialShopPurchasePopupUI] 상품 데이터가 없습니다."));
  EXPECT_EQ(ui().IsOpened<game::MaterialShopPurchasePopupUI>(), nullptr);
}

// The expected heights fit 40 plus 610 for each started row of three. No items give 40; 4 and 6
// items both fill two rows, 2 * 610 + 40 = 1260; a seventh starts a third, 3 * 610 + 40 = 1870.
TEST(MaterialShopGrid, GrowsByRowsOfThree) {
  const struct {
    int32_t items;
    float grid;
  } cases[] = {{0, 40.0f}, {4, 1260.0f}, {6, 1260.0f}, {7, 1870.0f}};
  for (const auto& c : cases) EXPECT_EQ(game::MaterialShopUI::GridHeight(c.items), c.grid) << c.items;
}

}  // namespace

namespace {

// A rewarded-ad service whose ads end as the test says.
class ScriptedAds final : public game::IRewardedAdManager {
 public:
  // Decides how the next ad ends; it is false by default, so an ad fails until a test sets it.
  bool watched = false;
  // Counts the ads requested, including the failed ones, so a test can tell a refused tap from an
  // ad that was not watched to the end.
  int32_t shown = 0;
  // Exactly one of the two callbacks runs, and it runs before this call returns. The shop
  // therefore sees the outcome within the same tap, and the few frames a test runs afterwards are
  // for the screen. The first argument is ignored.
  void ShowRewardedAd(const std::string&, std::function<void()> onAdComplete, std::function<void()> onAdFailed) override {
    ++shown;
    if (watched) {
      onAdComplete();
    } else {
      onAdFailed();
    }
  }
};

// Builds a daily-shop row that grants 5 gems. Here the kind of payment is a word in costType:
// "Free", "Ad" or the name of a currency. As with the gold rows, a limit of -1 means unlimited.
std::shared_ptr<const game::DailyShopDataSO> ScreenDailyRow(int32_t id, const char* costType, int32_t limit, int32_t cost = 0) {
  auto row = std::make_shared<game::DailyShopDataSO>();
  row->itemID = id;
  row->itemName = "daily_" + std::to_string(id);
  row->rewardType = ECurrencyType::Gem;
  row->rewardAmount = 5;
  row->costType = costType;
  row->costAmount = cost;
  row->dailyLimit = limit;
  row->isActive = true;
  return row;
}

// Adds the daily shop and an ad service with scripted endings to the shop fixture. Row 1 is free
// once, row 2 takes an ad up to twice, and row 3 costs 50 gold without a limit.
class DailyShopScreenTest : public ShopScreensTest {
 protected:
  void SetUp() override {
    ShopScreensTest::SetUp();
    daily = std::make_shared<game::DailyShopManager>();
    daily->SetRowsForTests({ScreenDailyRow(1, "Free", 1), ScreenDailyRow(2, "Ad", 2), ScreenDailyRow(3, "Gold", -1, 50)}, {});
    locator.Put<game::DailyShopManager>(daily.get());
    pellum::MainInstaller::Bind<game::IRewardedAdManager>(&ads);
  }
  void TearDown() override {
    // The bound ad service is a member of this fixture, so its binding has to go before the
    // fixture does. The daily manager, in contrast, is released after the base TearDown, because
    // that is where the open popups are closed.
    pellum::MainInstaller::Clean<game::IRewardedAdManager>();
    ShopScreensTest::TearDown();
    daily.reset();
  }
  std::string Label(int32_t id) { return TextOf("DailyShopItem_" + std::to_string(id) + "/PurchaseButton/Text"); }

  std::shared_ptr<game::DailyShopManager> daily;
  ScriptedAds ads;
};

// The rows write their own texts in Korean whatever the language (the English tests run here).
TEST_F(DailyShopScreenTest, RowsShowTheirStateAndAWatchedAdGrantsOnlyOnce) {
  ASSERT_NE(ui().Show<game::DailyShopUI>(), nullptr);
  RunFrames(60);
  EXPECT_EQ(Label(1), "무료");
  EXPECT_EQ(Label(3), "50");  // short of gold: the price stays, in red
  // This label counts purchases made, so it starts at 0/1, where the gold shop's label starts at
  // 1/1.
  EXPECT_EQ(TextOf("DailyShopItem_1/LimitText"), "매일 한정 구매: 0/1");
  EXPECT_EQ(TextOf("DailyShopItem_3/LimitText"), "");
  // With no gold the button is disabled, unlike the paid rows of the gold shop, which stay
  // clickable and lead to the gem shop.
  EXPECT_FALSE(Interactable("DailyShopItem_3/PurchaseButton"));

  ASSERT_TRUE(Tap("DailyShopItem_1/PurchaseButton"));
  RunFrames(5);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 5);
  ASSERT_TRUE(Tap("RewardClaimPopupUI/Panel/TapToCloseText"));
  RunFrames(5);
  EXPECT_EQ(Label(1), "");
  EXPECT_EQ(TextOf("DailyShopItem_1/SoldOutText"), "구매완료");
  EXPECT_NE(Find("DailyShopItem_1/SoldOutOverlay"), nullptr);

  // First the ad fails: it was shown, but no purchase is counted, and the row has to be usable
  // again. Then it is watched: one purchase is counted and the gems rise from 5 to 10.
  ads.watched = false;
  ASSERT_TRUE(Tap("DailyShopItem_2/PurchaseButton"));
  RunFrames(3);
  EXPECT_EQ(ads.shown, 1);
  EXPECT_EQ(daily->GetItemPurchaseCount(2), 0);
  EXPECT_EQ(Label(2), "무료");  // unlocked again
  ads.watched = true;
  ASSERT_TRUE(Tap("DailyShopItem_2/PurchaseButton"));
  RunFrames(3);
  EXPECT_EQ(daily->GetItemPurchaseCount(2), 1);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 10);
  EXPECT_EQ(Label(2), "처리중...");  // locked until the reward popup closes
}

// The day's free gems of the free-reward catalogue have their button on the daily shop: taken once,
// then covered with a refusal toast, and open again once the day has turned and the shop is shown.
TEST_F(DailyShopScreenTest, TheDailyFreeGemsAreClaimedOnceADayFromTheirButton) {
  // The manager lives on the test's stack, so its locator entry is removed at the end, after the
  // popups that use it have been hidden.
  game::FreeRewardManager rewards;
  locator.Put<game::FreeRewardManager>(&rewards);
  auto catalogue = std::make_shared<game::FreeRewardSO>();
  game::FreeRewardDefinition gems;
  gems.rewardId = game::EFreeRewardId::ShopDailyDailyFreeGem;
  gems.rule = game::EFreeRewardRule::DailyReset;
  gems.grants = {{ECurrencyType::Gem, 10}};
  // The catalogue holds this single reward and is set before the shop is shown, so the button
  // finds it claimable on its first showing.
  catalogue->rewards = {gems};
  rewards.SetCatalogue(catalogue);

  ASSERT_NE(ui().Show<game::DailyShopUI>(), nullptr);
  RunFrames(30);
  ASSERT_NE(Find("DailyShopUI/DailyGemButton"), nullptr);
  EXPECT_EQ(Find("DailyGemButton/ClaimedOverlay"), nullptr);
  auto* claim = Find("DailyShopUI/DailyGemButton")->GetComponent<game::FreeRewardClaimButton>();
  ASSERT_NE(claim, nullptr);
  ASSERT_NE(claim->_redDot.Get(), nullptr);
  EXPECT_EQ(claim->_redDot.Get()->NodeID(), "Lobby.Shop.Daily.DailyGem");
  auto* beat = claim->gameObject()->GetComponent<game::PulseAnimationComponent>();
  ASSERT_NE(beat, nullptr);
  EXPECT_FALSE(beat->IsPlaying()) << "one beat as the shop showed, over by now";
  EXPECT_FLOAT_EQ(claim->transform()->localScale().x, 1.0f);

  ASSERT_TRUE(Tap("DailyShopUI/DailyGemButton"));
  RunFrames(5);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 10);
  // The claim is checked on both sides: the manager has recorded it, and the button is covered and
  // disabled.
  EXPECT_TRUE(rewards.IsRewardClaimed(game::EFreeRewardId::ShopDailyDailyFreeGem));
  EXPECT_NE(Find("DailyGemButton/ClaimedOverlay"), nullptr);
  EXPECT_FALSE(Interactable("DailyShopUI/DailyGemButton"));

  // A claim that reaches the manager again is refused and the player is told why.
  claim->OnClickAsync().Forget();
  RunFrames(3);
  EXPECT_EQ(LastToast(), game::LocalizationManager::GetLocalizedText("free_reward_not_claimable"));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 10);

  ui().HideAllPopups().Forget();
  RunFrames(5);
  // The shop clock stays at noon on the 10th, so the new day is announced to the manager by hand.
  // The popup was hidden beforehand because the button is expected to open again with the next
  // showing.
  rewards.HandleDayChanged(engine::DateTime(2026, 3, 11, 0, 0, 0, 0, engine::DateTimeKind::Utc));  // the UTC day turns
  ASSERT_NE(ui().Show<game::DailyShopUI>(), nullptr);
  RunFrames(30);
  EXPECT_EQ(Find("DailyGemButton/ClaimedOverlay"), nullptr) << "a new day and a new showing";
  EXPECT_TRUE(Interactable("DailyShopUI/DailyGemButton"));
  ui().HideAllPopups().Forget();
  RunFrames(5);
  locator.Remove<game::FreeRewardManager>();
}

}  // namespace

namespace {

// Builds a row that costs 100 gems less 20 percent, so 80, and grants 20 of its reward. A
// selection row names no reward of its own: its type is None, and box 101 supplies the choices.
// The cycle decides whether it appears under the daily or the weekly tab.
std::shared_ptr<const game::TimeLimitedShopDataSO> ScreenLimitedRow(int32_t id, game::EShopCycleType cycle, int32_t limit,
                                                                    bool free, bool ad, bool selection = false) {
  auto row = std::make_shared<game::TimeLimitedShopDataSO>();
  row->itemID = id;
  row->itemName = "limited_" + std::to_string(id);
  row->productType = selection ? game::EProductType::SelectionBox : game::EProductType::Currency;
  row->rewardType = selection ? ECurrencyType::None : ECurrencyType::Gem;
  row->rewardAmount = 20;
  row->costType = ECurrencyType::Gem;
  row->costAmount = 100;
  row->discountRate = 20;
  row->shopCycleType = cycle;
  row->dailyLimit = limit;
  row->isActive = true;
  row->isFree = free;
  row->isAd = ad;
  row->rewardBoxId = selection ? 101 : 0;
  return row;
}

// Adds the shops for time-limited rows, gem packs and special offers to the shop fixture, together
// with the scripted ads. The special shop starts without offers; the tests that need them set
// their own.
class PaidShopScreensTest : public ShopScreensTest {
 protected:
  void SetUp() override {
    ShopScreensTest::SetUp();
    limited = std::make_shared<game::TimeLimitedShopManager>();
    // Row 3 has a limit of 0, which means unlimited in this shop, where the gold and daily rows
    // use -1. Row 4 is the selection box and the one weekly row, so it is out of sight until the
    // weekly tab is tapped.
    limited->SetRowsForTests({ScreenLimitedRow(1, game::EShopCycleType::Daily, 1, true, false),
                              ScreenLimitedRow(2, game::EShopCycleType::Daily, 2, false, true),
                              ScreenLimitedRow(3, game::EShopCycleType::Daily, 0, false, false),
                              ScreenLimitedRow(4, game::EShopCycleType::Weekly, 1, true, false, true)});
    locator.Put<game::TimeLimitedShopManager>(limited.get());
    // The choice is found in two steps: the row's box id leads to this box, and the box's group id
    // leads to the entries. There is one entry, the rare key, so the popup has a single choice to
    // offer.
    auto box = std::make_shared<game::SelectionBoxDataSO>();
    box->boxId = 101;
    box->groupId = 101;
    auto entry = std::make_shared<game::SelectionBoxGroupDataSO>();
    entry->groupId = 101;
    entry->currencyType = ECurrencyType::RareGachaKey;
    shopManager->SetSelectionRowsForTests({box}, {entry});
    gems = engine::GameObject::Create("GemShopManager")->AddComponent<game::GemShopManager>();
    auto pack = std::make_shared<game::GemShopDataSO>();
    pack->itemID = 1;
    pack->itemName = "gem_pack_1";
    pack->storeProductID = "tq_gem_1";
    pack->itemType = ECurrencyType::Gem;
    pack->itemAmount = 1500;
    gems->SetRowsForTests({pack});
    locator.Put<game::GemShopManager>(gems);
    special = engine::GameObject::Create("SpecialPriceShopManager")->AddComponent<game::SpecialPriceShopManager>();
    locator.Put<game::SpecialPriceShopManager>(special);
    pellum::MainInstaller::Bind<game::IRewardedAdManager>(&ads);
    ForgetChoice();
  }
  // The choice made for row 4 is kept in the preferences under this key and would outlast the
  // test. It is deleted both before and after, so a remembered choice cannot make the box skip its
  // question.
  static void ForgetChoice() {
    engine::Prefs::Default().DeleteKey("timelimitedshop_4");
    engine::Prefs::Default().Save();
  }
  // Builds the expected label for a row with a limit of 1; the total after the slash is fixed.
  static std::string LimitText(int32_t left) {
    return game::LocalizationManager::GetLocalizedText("shop_limited_purchase") + ": " + std::to_string(left) + "/1";
  }
  void TearDown() override {
    ForgetChoice();
    pellum::MainInstaller::Clean<game::IRewardedAdManager>();
    ShopScreensTest::TearDown();
    limited.reset();
  }

  std::shared_ptr<game::TimeLimitedShopManager> limited;
  game::GemShopManager* gems = nullptr;
  game::SpecialPriceShopManager* special = nullptr;
  ScriptedAds ads;
};

// The shown tab's button keeps its colours opaque, the selected entry among them, the others
// clear; a page whose tabs were never built (its object never shown) says so and builds nothing.
TEST_F(PaidShopScreensTest, TheTimeLimitedTabsColourTheShownOneAndAnUnbuiltPageStops) {
  game::ShopMainUI* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(Tap("TimeLimitedTabButton"));
  RunFrames(5);
  game::TimeLimitedShopUI* page = shop->_timeLimitedShopPanel.Get();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Tap("WeeklyTabButton"));
  // After the tap on the weekly tab its button should be opaque and the daily one clear in four of
  // the colour states. The disabled state is left out of the switching and keeps an alpha of 0.5
  // on both.
  for (const auto& [button, alpha] : {std::pair{page->_weeklyTabButton.Get(), 1.0f}, std::pair{page->_dailyTabButton.Get(), 0.0f}}) {
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(button->normalColor.a, alpha);
    EXPECT_FLOAT_EQ(button->highlightedColor.a, alpha);
    EXPECT_FLOAT_EQ(button->pressedColor.a, alpha);
    EXPECT_FLOAT_EQ(button->selectedColor.a, alpha);
    EXPECT_FLOAT_EQ(button->disabledColor.a, 0.5f) << "the disabled colour stays";
  }

  engine::GameObject* hidden = engine::GameObject::Create("UnbuiltTimeLimitedPage");
  // The object is made inactive before the component is added, so the page is never shown and its
  // tab buttons are not built. Initialize then has to log the error and leave the rows empty.
  hidden->SetActive(false);
  auto* unbuilt = hidden->AddComponent<game::TimeLimitedShopUI>();
  unbuilt->_contentParent = hidden->transform();
  unbuilt->Initialize();
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[TimeLimitedShopUI] 탭 버튼이 초기화되지 않았습니다."));
  EXPECT_TRUE(unbuilt->Rows().empty());
  engine::Object::DestroyImmediate(hidden);
}

TEST_F(PaidShopScreensTest, TheTimeLimitedPageBuysFreeAdAndChosenRows) {
  ASSERT_NE(OpenShop(), nullptr);
  ASSERT_TRUE(Tap("TimeLimitedTabButton"));
  RunFrames(5);
  ASSERT_NE(Find("TimeLimitedShopItem_1"), nullptr);
  EXPECT_EQ(TextOf("TimeLimitedShopItem_1/LimitText"), LimitText(1));
  EXPECT_EQ(Find("TimeLimitedShopItem_3/LimitText"), nullptr);  // unlimited: no count to show
  // 100 gems less 20 percent is 80, with the full price and the rate shown beside it.
  EXPECT_EQ(TextOf("TimeLimitedShopItem_3/CostAmountText"), "80");
  EXPECT_EQ(TextOf("TimeLimitedShopItem_3/OriginalCostText"), "100");
  EXPECT_EQ(TextOf("TimeLimitedShopItem_3/DiscountOverlay/DiscountText"), "-20%");

  ASSERT_TRUE(Tap("TimeLimitedShopItem_1/FreeButton"));
  RunFrames(5);
  ASSERT_NE(ui().IsOpened<game::RewardClaimPopupUI>(), nullptr);
  ASSERT_TRUE(Tap("RewardClaimPopupUI/Panel/TapToCloseText"));
  RunFrames(5);
  EXPECT_EQ(TextOf("TimeLimitedShopItem_1/LimitText"), LimitText(0));
  EXPECT_NE(Find("TimeLimitedShopItem_1/DisabledOverlay"), nullptr);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 20);

  // The ad row: a failed ad grants nothing, a watched one grants once.
  ASSERT_TRUE(Tap("TimeLimitedShopItem_2/AdButton"));
  RunFrames(3);
  EXPECT_EQ(limited->GetItemPurchaseCount(2, game::EShopCycleType::Daily), 0);
  ads.watched = true;
  // The second tap works because the failed ad left the row unlocked with its count at 0. Both ads
  // appear in the service's own count, but just the watched one is a purchase.
  ASSERT_TRUE(Tap("TimeLimitedShopItem_2/AdButton"));
  RunFrames(3);
  EXPECT_EQ(limited->GetItemPurchaseCount(2, game::EShopCycleType::Daily), 1);
  EXPECT_EQ(ads.shown, 2);

  // Unaffordable: the purchase button stays clickable and opens the gem shop.
  ui().HideAllPopups().Forget();
  RunFrames(3);
  // Reopening the shop clears the reward popup out of the way but also lands on the general tab,
  // so the time-limited tab has to be tapped again.
  ASSERT_NE(OpenShop(), nullptr);
  ASSERT_TRUE(Tap("TimeLimitedTabButton"));
  RunFrames(3);
  // The free row and the watched ad have paid 20 gems each. Setting the balance to 0 keeps the
  // shortage against the price of 80 independent of those grants.
  wallet->SetCurrency(ECurrencyType::Gem, 0);
  ASSERT_TRUE(Tap("TimeLimitedShopItem_3/PurchaseButton"));
  RunFrames(5);
  EXPECT_NE(ui().IsOpened<game::GemShopPopup>(), nullptr);
}

// A chip ticket row's popup shows the chips the ticket made, not the ticket.
TEST_F(PaidShopScreensTest, AChipTicketRowShowsTheChipsItMade) {
  engine::GameObject* chipObject = engine::GameObject::Create("ChipManager");
  auto* chips = chipObject->AddComponent<game::ChipManager>();
  locator.Put<game::ChipManager>(chips);
  // The fixed seed makes the draw the same in every run. The manager is given the address of this
  // local, so the chip object is destroyed before the test ends.
  engine::Random random{7};
  // Each rarity from 0 to 6 gets one chip with an id of its own, 50000 to 50006, so the draw finds
  // an entry whichever of them it lands on.
  for (int32_t rarity = 0; rarity <= 6; ++rarity) {
    game::ChipEffectsData effect;
    effect.chipID = 50000 + rarity;
    chips->SetEffectTable(static_cast<game::EChipRarityType>(rarity), {effect});
  }
  chips->UseRandom(&random);
  auto row = std::const_pointer_cast<game::TimeLimitedShopDataSO>(
      ScreenLimitedRow(5, game::EShopCycleType::Daily, 1, true, false));
  row->rewardType = ECurrencyType::RandomRare;
  row->rewardAmount = 2;
  limited->SetRowsForTests({row});

  ASSERT_NE(OpenShop(), nullptr);
  ASSERT_TRUE(Tap("TimeLimitedTabButton"));
  RunFrames(5);
  ASSERT_TRUE(Tap("TimeLimitedShopItem_5/FreeButton"));
  RunFrames(5);
  auto* popup = dynamic_cast<game::RewardClaimPopupUI*>(ui().IsOpened<game::RewardClaimPopupUI>());
  ASSERT_NE(popup, nullptr);
  // The ticket's amount of 2 gives two chips. The popup's ordinary reward list has to stay empty,
  // or the ticket would be listed next to what it made.
  EXPECT_EQ(popup->GeneratedChips().size(), 2u);
  EXPECT_TRUE(popup->Rewards().empty()) << "the chips, not the ticket";
  EXPECT_EQ(limited->GetItemPurchaseCount(5, game::EShopCycleType::Daily), 1);
  ui().HideAllPopups().Forget();
  RunFrames(3);
  // The locator entry goes first and the object after it, so no lookup can return a destroyed
  // manager.
  locator.Remove<game::ChipManager>();
  engine::Object::DestroyImmediate(chipObject);
}

TEST_F(PaidShopScreensTest, ASelectionBoxAsksForItsChoiceFirst) {
  ASSERT_NE(OpenShop(), nullptr);
  ASSERT_TRUE(Tap("TimeLimitedTabButton"));
  RunFrames(3);
  ASSERT_TRUE(Tap("WeeklyTabButton"));
  RunFrames(3);
  EXPECT_EQ(Find("TimeLimitedShopItem_1"), nullptr);
  // Before a choice the box's icon is the "+" that invites one; after it, the chosen reward's.
  const auto rewardIcon = [] {
    // Looks the icon up again at every call, because the row may be rebuilt after the purchase and
    // an image kept from before could be gone.
    engine::GameObject* icon = Find("TimeLimitedShopItem_4/RewardIconButton");
    return icon != nullptr ? icon->GetComponent<engine::Image>() : nullptr;
  };
  const auto plus = game::ResourceUtility::LoadSprite(game::WidgetTemplates::PLUS_ICON_SPRITE);
  ASSERT_NE(plus, nullptr);
  ASSERT_NE(rewardIcon(), nullptr);
  EXPECT_EQ(rewardIcon()->sprite(), plus);
  // The box is free, but the tap must not grant anything yet: it opens the choice popup, and the
  // purchase goes on after the confirmation.
  ASSERT_TRUE(Tap("TimeLimitedShopItem_4/FreeButton"));
  RunFrames(3);
  auto* choice = dynamic_cast<game::SkinSelectionPopup*>(ui().IsOpened<game::SkinSelectionPopup>());
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->Choices(), (std::vector<ECurrencyType>{ECurrencyType::RareGachaKey}));
  ASSERT_TRUE(Tap("Choice_RareGachaKey"));
  RunFrames(2);
  ASSERT_TRUE(Tap("SkinSelectionPopup/PopupPanel/ConfirmButton"));
  RunFrames(5);
  // The choice is stored as the name of the currency and not as its number.
  EXPECT_EQ(engine::Prefs::Default().GetString("timelimitedshop_4"), "RareGachaKey");
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::RareGachaKey), 20);  // the row's amount of the choice
  EXPECT_EQ(limited->GetItemPurchaseCount(4, game::EShopCycleType::Weekly), 1);
  ASSERT_NE(rewardIcon(), nullptr);
  EXPECT_NE(rewardIcon()->sprite(), plus) << "the chosen reward replaces the +";

  // Asked again from the row's icon, the popup starts on the choice this shop remembered.
  if (ui().IsOpened<game::RewardClaimPopupUI>() != nullptr) {
    ASSERT_TRUE(Tap("RewardClaimPopupUI/Panel/TapToCloseText"));
    RunFrames(5);
  }
  ASSERT_TRUE(Tap("TimeLimitedShopItem_4/RewardIconButton"));
  RunFrames(3);
  choice = dynamic_cast<game::SkinSelectionPopup*>(ui().IsOpened<game::SkinSelectionPopup>());
  ASSERT_NE(choice, nullptr);
  ASSERT_TRUE(choice->Selected().has_value()) << "the remembered choice is preselected";
  EXPECT_EQ(*choice->Selected(), ECurrencyType::RareGachaKey);
}

TEST_F(PaidShopScreensTest, GemRowsBeforeTheStoreIsReady) {
  auto* popup = ui().Show<game::GemShopPopup>();
  ASSERT_NE(popup, nullptr);
  RunFrames(5);
  ASSERT_NE(Find("GemShopItem_1"), nullptr);
  // No store has reported a price in this test, so the label says that it is loading and the
  // button stays disabled, while the amount and the bonus come from the row itself.
  EXPECT_EQ(TextOf("GemShopItem_1/PurchaseButton/PriceText"), "Loading...");
  EXPECT_EQ(TextOf("GemShopItem_1/RewardAmountText"), "1,500");
  EXPECT_EQ(TextOf("GemShopItem_1/BonusMark/BonusAmountText"), "+1,500");
  // The bonus stands in a band of its own between the pack's name and its picture, inside the
  // cell: it covers neither.
  {
    const auto rect = [&](const char* path) { return Find(path)->GetComponent<engine::RectTransform>()->WorldRect(); };
    const engine::Rect cell = rect("GemShopItem_1");
    const engine::Rect bonus = rect("GemShopItem_1/BonusMark");
    const engine::Rect picture = rect("GemShopItem_1/RewardIconButton");
    const engine::Rect name = rect("GemShopItem_1/ItemNameText");
    // The checks go down the cell with y growing upwards: name, bonus, picture, amount, price
    // button. Each part's foot has to lie at or above the top of the next, with half a unit of
    // tolerance.
    EXPECT_GE(bonus.yMin(), picture.yMax() - 0.5f) << "the bonus covers the picture";
    EXPECT_LE(bonus.yMax(), name.yMin() + 0.5f) << "the bonus covers the name";
    EXPECT_LE(name.yMax(), cell.yMax() + 0.5f);
    const engine::Rect amount = rect("GemShopItem_1/RewardAmountText");
    const engine::Rect price = rect("GemShopItem_1/PurchaseButton");
    EXPECT_LE(amount.yMax(), picture.yMin() + 0.5f) << "the amount runs into the picture";
    EXPECT_GE(amount.yMin(), price.yMax() - 0.5f) << "the amount runs into the price";
    EXPECT_GE(price.yMin(), cell.yMin() - 0.5f);
    EXPECT_GE(bonus.xMin(), cell.xMin());
    EXPECT_LE(bonus.xMax(), cell.xMax());
  }
  EXPECT_FALSE(Interactable("GemShopItem_1/PurchaseButton"));
  // Large amounts are shortened to millions, 2,500,000 becoming "2.5M", while the pack's 1500
  // above is written out with a separator.
  EXPECT_EQ(game::GemShopItemUI::FormatAmount(2'500'000), "2.5M");
  int32_t closed = 0;
  auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  // The handler captures the local counter by reference and is registered under this fixture, so
  // it is unsubscribed below before the counter goes out of scope. One close has to send exactly
  // one message.
  broker->Subscribe<game::GemShopUIClosedMessage>(
      this, std::function<void(const game::GemShopUIClosedMessage&)>([&](const game::GemShopUIClosedMessage&) { ++closed; }));
  ASSERT_TRUE(Tap("GemShopPopup/PopupPanel/CloseButton"));
  RunFrames(3);
  EXPECT_EQ(closed, 1);
  broker->UnsubscribeAll(this);
  // Hidden, the popup keeps its rows until its cleanup takes them and its subscriptions.
  auto* gemPopup = dynamic_cast<game::GemShopPopup*>(popup);
  ASSERT_NE(gemPopup, nullptr);
  EXPECT_EQ(gemPopup->Rows().size(), 1u);
  gemPopup->Cleanup();
  RunFrames(2);
  EXPECT_TRUE(gemPopup->Rows().empty());
  EXPECT_EQ(Find("GemShopItem_1"), nullptr);
}

TEST_F(PaidShopScreensTest, SpecialOffersSinkSoldOutRowsAndClaimTheFreeOne) {
  // The same moment as the fixture's fixed shop clock, so offers built around it are on sale while
  // the test runs.
  const int64_t now = engine::DateTime(2026, 3, 10, 12, 0, 0, 0, engine::DateTimeKind::Utc).ToUnixTimeSeconds();
  game::SpecialPriceShopDataData sold;
  sold.itemID = 1;
  sold.season = 1;
  sold.itemName = "special_offer_paid";
  // In this shop a limit of 0 means that nothing is left to buy, so the offer is shown as sold
  // out. In the time-limited shop the same value means unlimited.
  sold.dailyLimit = 0;
  sold.productID = "tq_special_1";
  sold.label = 30;
  sold.startTimestamp = now - 10;
  // 90061 seconds are one day, one hour, one minute and one second, so the offer started 10
  // seconds ago and has over a day left.
  sold.endTimestamp = now + 90061;
  // The free offer is a copy, so it shares the season and the sale window. Its label of 0 removes
  // the discount tag, and its store product is cleared because it is not bought through the store.
  game::SpecialPriceShopDataData free = sold;
  free.itemID = 2;
  free.isFree = true;
  free.dailyLimit = 1;
  free.label = 0;
  free.productID.clear();
  free.rewardTypes = {ECurrencyType::Gem};
  free.rewardAmounts = {10};
  special->SetOffersForTests({sold, free});
  auto* popup = dynamic_cast<game::SpecialPriceShopPopup*>(ui().Show<game::SpecialPriceShopPopup>());
  ASSERT_NE(popup, nullptr);
  RunFrames(30);
  ASSERT_EQ(popup->Rows().size(), 2u);
  EXPECT_EQ(popup->Rows()[0].Get()->ItemID(), 2);  // the sold-out one last
  EXPECT_EQ(TextOf("SpecialPriceShopItem_1/LabelGroup/LabelText"), "30%");
  EXPECT_EQ(Find("SpecialPriceShopItem_2/LabelGroup"), nullptr);
  EXPECT_EQ(TextOf("SpecialPriceShopItem_1/PurchaseButton/Text"),
            game::LocalizationManager::GetLocalizedText("purchase_completed"));
  EXPECT_FALSE(Interactable("SpecialPriceShopItem_1/PurchaseButton"));
  // Two offers: the panel draws in around them (no empty lower half) and both stay inside it.
  const engine::Rect panel = Find("SpecialPriceShopPopup/PopupPanel")->GetComponent<engine::RectTransform>()->WorldRect();
  const engine::Rect rows[] = {Find("SpecialPriceShopItem_1")->GetComponent<engine::RectTransform>()->WorldRect(),
                               Find("SpecialPriceShopItem_2")->GetComponent<engine::RectTransform>()->WorldRect()};
  // The lowest foot and the highest top are taken over both rows, so the check does not depend on
  // which of them is sorted first.
  const float bottom = std::min(rows[0].yMin(), rows[1].yMin());
  const float top = std::max(rows[0].yMax(), rows[1].yMax());
  EXPECT_GE(bottom, panel.yMin());
  EXPECT_LE(top, panel.yMax());
  EXPECT_LT(bottom - panel.yMin(), 150.0f) << "the panel's foot stands just under the last offer";
  // The reward tile keeps the item tile's shape (not stretched across the container) and stays
  // inside its row.
  engine::GameObject* container = Find("SpecialPriceShopItem_2/RewardContainer");
  ASSERT_NE(container, nullptr);
  ASSERT_EQ(container->transform()->childCount(), 1);
  const engine::Rect tile = container->transform()->GetChild(0)->GetComponent<engine::RectTransform>()->WorldRect();
  EXPECT_LE(tile.width, tile.height);
  EXPECT_GE(tile.yMin(), rows[1].yMin());
  EXPECT_LE(tile.yMax(), rows[1].yMax());
  // Mend: the discount tag crossed the row's left edge; it keeps inside its row.
  const engine::Rect tag = Find("SpecialPriceShopItem_1/LabelGroup")->GetComponent<engine::RectTransform>()->WorldRect();
  EXPECT_GT(tag.xMin(), rows[0].xMin());
  EXPECT_LT(tag.yMax(), rows[0].yMax());
  // With four arguments the time span reads days, hours, minutes and seconds; with three it reads
  // hours, minutes and seconds. From a day upwards the text gives days, hours and minutes; below
  // an hour it gives minutes and seconds.
  EXPECT_EQ(game::SpecialPriceShopPopup::FormatRemaining(engine::TimeSpan(1, 2, 3, 0)),
            game::LocalizationManager::GetLocalizedTextFormat("remaining_time_format_full", 1, 2, 3));
  EXPECT_EQ(game::SpecialPriceShopPopup::FormatRemaining(engine::TimeSpan(0, 59, 59)),
            game::LocalizationManager::GetLocalizedTextFormat("remaining_time_format_minutes", 59, 59));
  // A long season still counts its days, hours and minutes.
  EXPECT_EQ(game::SpecialPriceShopPopup::FormatRemaining(engine::TimeSpan(45, 0, 0, 0)),
            game::LocalizationManager::GetLocalizedTextFormat("remaining_time_format_full", 45, 0, 0));
  ASSERT_TRUE(Tap("SpecialPriceShopItem_2/FreeButton"));
  RunFrames(5);
  // The claim pays the offer's 10 gems and uses up its single purchase, after which the button is
  // disabled.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 10);
  EXPECT_EQ(special->GetRemainingPurchaseCount(2), 0);
  EXPECT_FALSE(Interactable("SpecialPriceShopItem_2/FreeButton"));
}

// Without the shop's manager the popup stays open, with no rows and no countdown: nothing ends
// the sale it cannot see.
TEST_F(PaidShopScreensTest, WithoutTheShopsManagerThePopupStaysOpenAndEmpty) {
  locator.Remove<game::SpecialPriceShopManager>();
  auto* popup = dynamic_cast<game::SpecialPriceShopPopup*>(ui().Show<game::SpecialPriceShopPopup>());
  ASSERT_NE(popup, nullptr);
  // Runs 300 frames, so a countdown that took the missing manager for the end of the sale would
  // have had time to close the popup.
  RunFrames(60 * 5);
  EXPECT_NE(ui().IsOpened<game::SpecialPriceShopPopup>(), nullptr) << "closed as expired";
  EXPECT_TRUE(popup->Rows().empty());
  locator.Put<game::SpecialPriceShopManager>(special);
}

// The claim's reward popup lists what the offer granted in the offer's own order, gems before
// gold here, whatever the currencies' numbers.
TEST_F(PaidShopScreensTest, AClaimedOffersRewardsShowInTheOffersOrder) {
  const int64_t now = engine::DateTime(2026, 3, 10, 12, 0, 0, 0, engine::DateTimeKind::Utc).ToUnixTimeSeconds();
  game::SpecialPriceShopDataData free;
  free.itemID = 2;
  free.season = 1;
  free.itemName = "special_offer_free";
  free.isFree = true;
  free.dailyLimit = 1;
  // Gems are listed twice around the gold. The popup has to join them into one entry at the place
  // of the first: 10 + 5 = 15 gems, then 500 gold.
  free.rewardTypes = {ECurrencyType::Gem, ECurrencyType::Gold, ECurrencyType::Gem};
  free.rewardAmounts = {10, 500, 5};
  free.startTimestamp = now - 10;
  free.endTimestamp = now + 3600;
  special->SetOffersForTests({free});
  ASSERT_NE(ui().Show<game::SpecialPriceShopPopup>(), nullptr);
  RunFrames(30);
  ASSERT_TRUE(Tap("SpecialPriceShopItem_2/FreeButton"));
  RunFrames(5);
  auto* popup = dynamic_cast<game::RewardClaimPopupUI*>(ui().IsOpened<game::RewardClaimPopupUI>());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Rewards(), (game::RewardMap{{ECurrencyType::Gem, 15}, {ECurrencyType::Gold, 500}}));
  ui().HideAllPopups().Forget();
  RunFrames(3);
}

}  // namespace
