// The cost slot and the currency bar: both number forms, the price colours, binding, the change
// subscription, slot rebinding and the slot's tap.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiWalletBar.h"
#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/text/TextUtility.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/widgets/items/CostUIComponent.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/UITestScreens.h"
#include "support/ScopedLocale.h"

namespace {

using game::CostUIComponent;
using game::ECurrencyType;
using game::TopCurrencyBoxComponent;

// The UI root with a wallet and, when asked, the Ark manager, found through a service locator.
class CurrencyWidgetsTest : public test_ui::ManagersTest {
 protected:
  // The order matters: the base first builds the UI root whose managers go into the test's
  // locator, then that locator takes the place of the root's, and the wallet joins last. The
  // locator is given raw pointers, while the fixture's shared pointers keep the wallet and the Ark
  // manager alive.
  void SetUp() override {
    ManagersTest::SetUp();
    locator.Put<game::UIManager>(&ui());
    locator.Put<game::ResourceManager>(game::FindRootManager<game::ResourceManager>());
    locator.Put<game::ToastManager>(game::FindRootManager<game::ToastManager>());
    // The root's own locator stands aside for the test's, which also holds the root's managers.
    rootLocator = pellum::MainInstaller::TryResolve<game::IServiceLocator>();
    // The root's binding was read before this removal because TearDown has to put the same pointer
    // back; a null one is skipped there.
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    wallet = std::make_shared<game::CurrencyManager>();
    std::vector<std::shared_ptr<const game::CurrencyDataSO>> rows;
    for (ECurrencyType type : {ECurrencyType::Gold, ECurrencyType::Gem, ECurrencyType::Stamina, ECurrencyType::ArkGem,
                               ECurrencyType::ArkGold, ECurrencyType::RandomKit, ECurrencyType::MarineKit}) {
      // Only the type is filled in, so these rows carry no name. Types left out of the list, such
      // as VordanRare, have no row at all, and the test of a type the table lacks depends on that.
      auto row = std::make_shared<game::CurrencyDataSO>();
      row->currencyType = type;
      rows.push_back(row);
    }
    wallet->SetCurrencyData(rows);
    locator.Put<game::CurrencyManager>(wallet.get());
  }
  // The root's own locator is bound again before the base tears the root down. The wallet and the
  // Ark manager are released last, so they still exist while the base runs.
  void TearDown() override {
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    if (rootLocator) pellum::MainInstaller::Bind<game::IServiceLocator>(rootLocator);
    ManagersTest::TearDown();
    ark.reset();
    wallet.reset();
  }
  // Called from inside a test, so whatever the test did before the call ran without an Ark
  // manager. The reference holds until TearDown or a second call, which replaces the manager.
  game::ArkManager& GiveArk() {
    ark = std::make_shared<game::ArkManager>();
    ark->UseSaveData(nullptr);  // a fresh Ark record, as a first start makes
    locator.Put<game::ArkManager>(ark.get());
    return *ark;
  }
  pellum::IMessageBrokerService& Broker() { return *pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>(); }
  // The count is read from the concrete class, so the cast holds only while a MessageBrokerService
  // is what is bound. It covers every subscriber to the currency message, not just the bar under
  // test, and the tests compare it with absolute numbers.
  size_t Subscriptions() {
    return static_cast<pellum::MessageBrokerService&>(Broker()).SubscriberCount<game::CurrencyChangedEventData>();
  }
  // Announces a change without making one. Tests set the balance and publish in separate steps,
  // since setting it alone leaves a bound slot's text as it was.
  void Publish(ECurrencyType type) {
    game::CurrencyChangedEventData message;
    message.CurrencyType = type;
    message.NewAmount = 1;  // not read: the bar asks the wallet
    Broker().PublishSafe(message);
  }
  // The raw pointer stays good only because the wallet's table still holds the row, so don't keep
  // it across another SetCurrencyData.
  const game::CurrencyDataSO* Row(ECurrencyType type) { return wallet->GetCurrencyData(type).get(); }

  // A slot laid out with its text, icon, button and plus icon.
  struct Slot {
    // Borrowed pointers into the slot's object tree. They are kept apart from the component's own
    // references, so a test can clear one on the component and still look at the object.
    CostUIComponent* cost;
    engine::Text* text;
    engine::Image* icon;
    engine::Button* button;
    engine::GameObject* plus;
  };
  // The slot stays inactive until the component has its four references, so that it wakes up fully
  // wired. Without a parent it stands on its own, as the price tests use it.
  Slot MakeSlot(engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::CreateUIObject("Slot", parent);
    go->SetActive(false);
    Slot s{};
    s.text = engine::CreateUIObject("Amount", go->transform())->AddComponent<engine::Text>();
    s.icon = engine::CreateUIObject("Icon", go->transform())->AddComponent<engine::Image>();
    s.button = engine::CreateUIObject("Button", go->transform())->AddComponent<engine::Button>();
    s.plus = engine::CreateUIObject("Plus", go->transform());
    s.cost = go->AddComponent<CostUIComponent>();
    s.cost->_amountText = s.text;
    s.cost->_iconImage = s.icon;
    s.cost->_currencyButton = s.button;
    s.cost->_plusIcon = s.plus;
    go->SetActive(true);
    return s;
  }
  // A bar of four slots, inactive until the test enables it.
  struct Bar {
    TopCurrencyBoxComponent* box;
    std::vector<Slot> slots;
  };
  // The slots become children of the bar, so switching the bar off switches them off with it. No
  // currency is bound yet: that takes Initialize or SetSlotCurrencyType.
  Bar MakeBar() {
    Bar b{};
    engine::GameObject* go = engine::CreateUIObject("Bar");
    for (int i = 0; i < 4; ++i) b.slots.push_back(MakeSlot(go->transform()));
    b.box = go->AddComponent<TopCurrencyBoxComponent>();
    // Same order on both sides: slots[i] in the test and _slots[i] in the component are the same
    // slot, which the index checks rely on.
    for (int i = 0; i < 4; ++i) b.box->_slots[i] = b.slots[i].cost;
    return b;
  }

  // Bound by address in SetUp, so it has to be unbound in TearDown before the fixture is
  // destroyed.
  test_meta::TestLocator locator;
  game::IServiceLocator* rootLocator = nullptr;
  std::shared_ptr<game::CurrencyManager> wallet;
  std::shared_ptr<game::ArkManager> ark;
};

TEST_F(CurrencyWidgetsTest, TheBarsFormStartsThousandsAtTenThousandThePricesAtOneThousand) {
  // The unit is chosen before rounding. 9999 is 9.999 thousands and rounds to 10.0K in the price
  // form, while the bar's form still writes it out. 999999 becomes 1000.0K and not 1.0M, because
  // it is below a million when the unit is picked.
  const struct {
    int32_t value;
    const char* slot;
    const char* currency;
  } cases[] = {
      {-5, "-5", "-5"},           {0, "0", "0"},
      {999, "999", "999"},        {1000, "1000", "1.0K"},
      {5432, "5432", "5.4K"},     {9999, "9999", "10.0K"},
      {10000, "10.0K", "10.0K"},  {12345, "12.3K", "12.3K"},
      {999999, "1000.0K", "1000.0K"}, {1000000, "1.0M", "1.0M"},
      {2147483647, "2147.5M", "2147.5M"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CostUIComponent::Format(c.value), c.slot) << c.value;
    EXPECT_EQ(game::TextUtility::FormatCurrency(c.value), c.currency) << c.value;
  }
  // Larger than 32 bits can hold, so the bar's form must take a wide integer. Millions are its
  // largest unit here: five thousand of them are written as 5000.0M.
  EXPECT_EQ(CostUIComponent::Format(5000000000LL), "5000.0M");
}

TEST_F(CurrencyWidgetsTest, PriceSlotsColourTheOwnedPartAndTheOtherTextsKeepTheirForms) {
  Slot s = MakeSlot();
  // Owning exactly the price is enough: 100 of 100 is green, 99 is red. Only the owned part is
  // shortened, so 12345 against 20000 reads 12.3K / 20000, with the price in full.
  const struct {
    int32_t cost, owned;
    const char* text;
  } cases[] = {
      {100, 100, "<color=#00FF00>100</color> / 100"},
      {100, 99, "<color=#FF0000>99</color> / 100"},
      {20000, 12345, "<color=#FF0000>12.3K</color> / 20000"},
      {1500, 5432, "<color=#00FF00>5.4K</color> / 1500"},
  };
  for (const auto& c : cases) {
    s.cost->UpdateCost(c.cost, c.owned);
    EXPECT_EQ(s.text->text(), c.text);
  }

  // The price comes before the owned amount in the call but after it in the text: 5 and 3 give "3
  // / 5", red because 3 is short of 5.
  s.cost->InitializeCost(Row(ECurrencyType::Stamina), 5, 3);
  EXPECT_EQ(s.cost->GetCurrencyType(), ECurrencyType::Stamina);
  EXPECT_EQ(s.text->text(), "<color=#FF0000>3</color> / 5");
  EXPECT_TRUE(s.plus->activeSelf());
  // A slot set up on its own uses the price form, so 5432 reads 5.4K; the same balance bound
  // through the bar reads 5432.
  s.cost->InitializeCurrency(Row(ECurrencyType::Gold), 5432);
  EXPECT_EQ(s.text->text(), "5.4K");
  EXPECT_FALSE(s.plus->activeSelf()) << "the plus icon only for gems and stamina";
  s.cost->InitializeCost(nullptr, 1, 1);
  EXPECT_EQ(s.text->text(), "5.4K") << "no row, no change";

  s.cost->UpdateCurrencyWithString("", 30);
  EXPECT_EQ(s.text->text(), "30");
  // The string goes in front of the number with one space between them.
  s.cost->UpdateCurrencyWithString("x", 30);
  EXPECT_EQ(s.text->text(), "x 30");
  // The selected count is green although 2 is less than 9, as it is a choice and not a price. The
  // label is looked up for the expected text too, so the check holds in whichever language is
  // active.
  s.cost->UpdateDismantleItem(2, 9);
  EXPECT_EQ(s.text->text(), game::LocalizationManager::GetLocalizedText("ui_selected") +
                                ": <color=#00FF00> 2 </color> / 9 ");

  // Called without a currency, Initialize hides the icon object.
  s.cost->Initialize();
  EXPECT_FALSE(s.icon->gameObject()->activeSelf());
  // Without an icon reference UpdateCost leaves before writing, so the dismantle text from above
  // must still stand.
  s.cost->_iconImage = nullptr;
  s.cost->UpdateCost(1, 0);
  EXPECT_EQ(s.text->text(), game::LocalizationManager::GetLocalizedText("ui_selected") +
                                ": <color=#00FF00> 2 </color> / 9 ")
      << "a price needs its icon";
}

TEST_F(CurrencyWidgetsTest, BindingKeepsFourDistinctTypesInFirstSeenOrderWithOneSubscription) {
  // 5432 is the telling balance: the bar's form writes it out, the price form would shorten it to
  // 5.4K.
  wallet->SetCurrency(ECurrencyType::Gold, 5432);
  wallet->SetCurrency(ECurrencyType::Gem, 12345);
  wallet->SetCurrency(ECurrencyType::Stamina, 30);
  Bar bar = MakeBar();
  // Five entries hold three distinct types; the second Gem and the second Gold are dropped, and
  // the rest keep their order. With a null wallet the bar has to find the manager through the
  // locator.
  bar.box->Initialize({ECurrencyType::Gold, ECurrencyType::Gem, ECurrencyType::Gem, ECurrencyType::Stamina,
                       ECurrencyType::Gold},
                      nullptr, false);
  EXPECT_EQ(bar.box->GetActiveTypes(),
            (std::vector<ECurrencyType>{ECurrencyType::Gold, ECurrencyType::Gem, ECurrencyType::Stamina}));
  EXPECT_EQ(bar.slots[0].text->text(), "5432") << "the bar's own form";
  EXPECT_EQ(bar.slots[1].text->text(), "12.3K");
  EXPECT_EQ(bar.slots[2].text->text(), "30");
  EXPECT_TRUE(bar.slots[1].plus->activeSelf());
  EXPECT_FALSE(bar.slots[3].cost->gameObject()->activeSelf()) << "the fourth slot is hidden";
  EXPECT_EQ(Subscriptions(), 1u);

  // Six distinct types for four slots: the first four are kept, RandomKit and MarineKit fall away.
  // The fourth slot, hidden by the first binding, has to come back.
  bar.box->Initialize({ECurrencyType::Gold, ECurrencyType::Gem, ECurrencyType::Stamina, ECurrencyType::ArkGem,
                       ECurrencyType::RandomKit, ECurrencyType::MarineKit},
                      wallet.get(), false);
  EXPECT_EQ(bar.box->GetActiveTypes().size(), 4u);
  EXPECT_EQ(bar.box->GetActiveTypes()[3], ECurrencyType::ArkGem);
  EXPECT_TRUE(bar.slots[3].cost->gameObject()->activeSelf());
  EXPECT_EQ(Subscriptions(), 1u) << "a second binding keeps one subscription";
  // However a screen builds its bar, the draw list counts it among the bars of which only the top one shows.
  EXPECT_NE(bar.box->GetComponent<engine::UiWalletBar>(), nullptr);
}

// The shipped bar has four slots: three bound currencies spread at full size, four share the same
// width side by side, none over another, all inside the bar.
TEST_F(CurrencyWidgetsTest, TheShippedBarShowsFourCurrenciesSideBySide) {
  engine::GameObject* screen = engine::CreateUIObject("Screen");
  TopCurrencyBoxComponent* bar = game::WidgetTemplates::CurrencyBar(*screen, {});
  // Stops the test here when the slot is missing, since the rectangles below are read through it.
  ASSERT_NE(bar->_slots[3].Get(), nullptr) << "a fourth slot";
  // Looks the slot up and measures it on each call, so the rectangles belong to the latest binding
  // and not to the previous count.
  const auto rectOf = [&](size_t i) { return bar->_slots[i].Get()->GetComponent<engine::RectTransform>()->WorldRect(); };
  // Both counts run on the same bar, three first, so the fourth slot has to be hidden and then
  // shown again with the others making room.
  for (const size_t count : {size_t{3}, size_t{4}}) {
    std::vector<ECurrencyType> types{ECurrencyType::Gold, ECurrencyType::Gem, ECurrencyType::Stamina, ECurrencyType::MarineKit};
    types.resize(count);
    bar->Initialize(types, wallet.get(), false);
    ASSERT_EQ(bar->GetActiveTypes().size(), count);
    const engine::Rect box = bar->GetComponent<engine::RectTransform>()->WorldRect();
    for (size_t i = 0; i < count; ++i) {
      EXPECT_TRUE(bar->_slots[i].Get()->gameObject()->activeSelf()) << count << " slot " << i;
      EXPECT_GE(rectOf(i).xMin(), box.xMin() - 0.5f) << count << " slot " << i;
      EXPECT_LE(rectOf(i).xMax(), box.xMax() + 0.5f) << count << " slot " << i;
      if (i > 0) {
        // Neighbours may touch but not overlap. Unlike the checks against the bar's edges, this
        // one allows no half unit of slack.
        EXPECT_GE(rectOf(i).xMin(), rectOf(i - 1).xMax()) << count << " slots " << i - 1 << " and " << i << " overlap";
      }
    }
    if (count == 3) {
      EXPECT_FALSE(bar->_slots[3].Get()->gameObject()->activeSelf());
    }
  }
  // Destroyed inside the test, while the wallet the bar was bound to still exists.
  engine::Object::DestroyImmediate(screen);
}

// The shipped currency bar: each slot carries the "+" art at its right end, shown on the gem and
// stamina slots only, and moved with the slot's currency when a slot is bound again.
TEST_F(CurrencyWidgetsTest, TheShippedBarsPlusStandsOnTheGemAndStaminaSlotsOnly) {
  engine::GameObject* screen = engine::CreateUIObject("Screen");
  TopCurrencyBoxComponent* bar = game::WidgetTemplates::CurrencyBar(*screen, {});
  bar->Initialize({ECurrencyType::Gold, ECurrencyType::Gem, ECurrencyType::Stamina}, wallet.get(), false);
  const struct {
    int slot;
    bool plus;
  } cases[] = {{0, false}, {1, true}, {2, true}};
  for (const auto& c : cases) {
    CostUIComponent* slot = bar->_slots[static_cast<size_t>(c.slot)].Get();
    ASSERT_NE(slot, nullptr);
    engine::GameObject* plus = slot->_plusIcon.Get();
    ASSERT_NE(plus, nullptr) << "the shipped slot lays the plus out";
    // The plus's own active flag is read. A hidden plus still has a rectangle, so its place is
    // checked on the gold slot as well.
    EXPECT_EQ(plus->activeSelf(), c.plus) << c.slot;
    const engine::Rect slotRect = slot->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Rect plusRect = plus->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_GT(plusRect.xMin(), slotRect.CenterX()) << "at the slot's right end";
    EXPECT_LE(plusRect.xMax(), slotRect.xMax() + 0.5f);
  }
  // The plus is drawn as a button, the button frame with the plus on it, not as a bare disc that
  // reads as one more currency.
  engine::GameObject* plus = bar->_slots[1].Get()->_plusIcon.Get();
  // The plus is two images: the button frame on the object itself and the mark on its child
  // "Icon". Each is recognised by a part of its sprite's path.
  auto* face = plus->GetComponent<engine::Image>();
  ASSERT_NE(face, nullptr) << "the plus stands on no button";
  ASSERT_NE(face->sprite(), nullptr);
  EXPECT_NE(face->sprite()->path().find("button_light"), std::string::npos) << face->sprite()->path();
  engine::Transform* mark = plus->transform()->Find("Icon");
  ASSERT_NE(mark, nullptr);
  ASSERT_NE(mark->GetComponent<engine::Image>()->sprite(), nullptr);
  EXPECT_NE(mark->GetComponent<engine::Image>()->sprite()->path().find("icon_plus"), std::string::npos);
  // Inactive children are included, so no image under the plus can catch a tap meant for the slot.
  for (const engine::Image* art : plus->GetComponentsInChildren<engine::Image>(true))
    EXPECT_FALSE(art->raycastTarget()) << "a tap on the plus is the slot's tap";
  // Slot 1 showed Gem with its plus; bound to Gold it has to lose it, so the plus follows the
  // currency and not the position.
  bar->SetSlotCurrencyType(1, ECurrencyType::Gold, true);
  EXPECT_FALSE(bar->_slots[1].Get()->_plusIcon.Get()->activeSelf());
  engine::Object::DestroyImmediate(screen);
}

// The shipped bar names each slot's currency under its amount, in the player's language: the
// table's full name where it holds on one line beside the icon and short of the plus, else its
// short name; a rebound slot takes its new currency's name, a currency without a named row takes
// the text of its code name, and one no text names shows no code name.
TEST_F(CurrencyWidgetsTest, TheShippedBarNamesEachCurrencyUnderItsAmount) {
  std::vector<std::shared_ptr<const game::CurrencyDataSO>> rows;
  for (ECurrencyType type : {ECurrencyType::Gold, ECurrencyType::Gem, ECurrencyType::LuckyCapsuleCurrency,
                             ECurrencyType::Stamina}) {
    // A name is a text key and not the text itself: Gold's row gets "currency_name_Gold".
    auto row = std::make_shared<game::CurrencyDataSO>();
    row->currencyType = type;
    // Stamina's row carries no name.
    if (type != ECurrencyType::Stamina) row->currencyName = "currency_name_" + engine::EnumToString(type);
    rows.push_back(row);
  }
  // Replaces the whole table from SetUp, whose rows have no names.
  wallet->SetCurrencyData(rows);
  // The lookup answers in the language active at the time of the call, so the expected names are
  // fetched inside the loop, after the locale is set.
  const auto text = [](const std::string& key) { return game::LocalizationManager::GetLocalizedText(key); };
  for (const char* locale : {"en", "ko"}) {
    SCOPED_TRACE(locale);
    // Set before the bar is built, because the names are written when the slots are bound. Each
    // pass therefore has its own screen.
    support::ScopedLocale language(locale);
    ASSERT_TRUE(language.Selected());
    engine::GameObject* screen = engine::CreateUIObject("Screen");
    TopCurrencyBoxComponent* bar = game::WidgetTemplates::CurrencyBar(*screen, {});
    bar->Initialize({ECurrencyType::Gold, ECurrencyType::Gem, ECurrencyType::LuckyCapsuleCurrency}, wallet.get(), false);
    const std::string lucky = text("currency_name_LuckyCapsuleCurrency");
    const std::string luckyShort = text("currency_name_LuckyCapsuleCurrency_short");
    // The third entry is only a placeholder: the capsule currency may show either its full or its
    // short name, and is checked separately below.
    const std::string expected[] = {text("currency_name_Gold"), text("currency_name_Gem"), ""};
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      CostUIComponent* slot = bar->_slots[i].Get();
      engine::Text* name = bar->_slotNames[i].Get();
      ASSERT_NE(name, nullptr) << "the shipped slot has no name label";
      if (i < 2) {
        EXPECT_EQ(name->text(), expected[i]);
      } else {
        // Which form is used depends on the width of the text in that language, so either is
        // accepted, except in English, where the full name is known not to fit.
        EXPECT_TRUE(name->text() == lucky || name->text() == luckyShort) << name->text();
        if (std::string(locale) == "en") {
          EXPECT_EQ(name->text(), luckyShort) << "the full name cannot hold in the slot";
        }
      }
      const engine::Rect box = name->rectTransform()->WorldRect();
      const engine::Rect own = slot->GetComponent<engine::RectTransform>()->WorldRect();
      const engine::Rect icon = slot->_iconImage.Get()->rectTransform()->WorldRect();
      const engine::Rect amount = slot->_amountText.Get()->rectTransform()->WorldRect();
      // The name's letters, left-aligned in its label (the bar stands unscaled).
      const float inkEnd = box.xMin() + name->PreferredWidth();
      // The end of the letters is measured and not the label's edge, since a label's box says
      // nothing about how far its text runs.
      EXPECT_LE(inkEnd, own.xMax() + 0.5f) << name->text() << " runs out of its slot";
      EXPECT_GE(box.xMin(), icon.xMax()) << "the name stands beside the icon";
      // World y grows upwards, so the name is below the amount when its top edge is no higher than
      // the amount's bottom edge.
      EXPECT_LE(box.yMax(), amount.yMin() + 0.5f) << "the name stands under the amount";
      EXPECT_GE(box.yMin(), own.yMin() - 0.5f) << "the name stands inside its slot";
      // Only a visible plus limits the name; on the other slots it may run on to the slot's end.
      if (slot->_plusIcon.Get()->activeSelf()) {
        EXPECT_LE(inkEnd, slot->_plusIcon.Get()->GetComponent<engine::RectTransform>()->WorldRect().xMin() + 0.5f)
            << name->text() << " runs under the plus";
      }
    }
    bar->SetSlotCurrencyType(2, ECurrencyType::Gem, true);
    EXPECT_EQ(bar->_slotNames[2].Get()->text(), expected[1]) << "a rebound slot keeps the old currency's name";
    // A currency the table does not name is named by its own text, where there is one.
    const struct {
      // Three ways to lack a name in the table: Stamina has a row without one,
      // LuckyDungeonEntrance has no row at all, and the cast value is no named member. The first
      // two fall back to a text built from the code name.
      ECurrencyType type;
      std::string name;
    } unnamed[] = {{ECurrencyType::Stamina, text("currency_name_Stamina")},
                   {ECurrencyType::LuckyDungeonEntrance, text("currency_name_LuckyDungeonEntrance_short")},
                   {static_cast<ECurrencyType>(157), ""}};  // a code no member holds
    for (const auto& c : unnamed) {
      bar->SetSlotCurrencyType(1, c.type, true);
      EXPECT_EQ(bar->_slotNames[1].Get()->text(), c.name) << engine::EnumToString(c.type);
      // A slot left without a name hides its label object and does not show the raw code name.
      EXPECT_EQ(bar->_slotNames[1].Get()->gameObject()->activeSelf(), !c.name.empty());
    }
    // A screen that writes a slot's figure in a text of its own (the patrol's stamina against its
    // cap) gets no name under it: the name stands with the bar's own amount only.
    CostUIComponent* own = bar->_slots[0].Get();
    // The reference is cleared and the slot then bound again, because the name label is brought up
    // to date on binding.
    own->_amountText.Reset();
    bar->SetSlotCurrencyType(0, ECurrencyType::Gold, false);
    EXPECT_FALSE(bar->_slotNames[0].Get()->gameObject()->activeSelf());
    engine::Object::DestroyImmediate(screen);
  }
}

TEST_F(CurrencyWidgetsTest, TheShippedBarsAmountsStartBesideTheirIconsAndStopShortOfThePlus) {
  engine::GameObject* screen = engine::CreateUIObject("Screen");
  TopCurrencyBoxComponent* bar = game::WidgetTemplates::CurrencyBar(*screen, {});
  bar->Initialize({ECurrencyType::Gold, ECurrencyType::Gem}, wallet.get(), false);
  CostUIComponent* slot = bar->_slots[1].Get();
  ASSERT_NE(slot, nullptr);
  // Both edges are taken once, before the texts change; only the letters of the amount are
  // measured again for each text.
  const engine::Rect icon = slot->_iconImage.Get()->GetComponent<engine::RectTransform>()->WorldRect();
  const engine::Rect plus = slot->_plusIcon.Get()->GetComponent<engine::RectTransform>()->WorldRect();
  engine::Text* amount = slot->_amountText.Get();
  // Where the letters of the amount begin and end, in world units.
  const auto inkSpan = [&] {
    // Glyph boxes are in the label's local space, so the label's local left edge is taken off and
    // its world left edge added. With a local edge of -50, a glyph at -46 and a world edge of 300,
    // the text begins at 304. This holds only while the bar is unscaled, and front() and back()
    // need at least one glyph.
    const engine::Rect area = amount->rectTransform()->rect();
    const engine::Rect world = amount->rectTransform()->WorldRect();
    const std::vector<engine::GlyphBox>& glyphs = amount->Layout().glyphs;
    return std::pair{world.xMin() + glyphs.front().box.xMin() - area.xMin(), world.xMin() + glyphs.back().box.xMax() - area.xMin()};
  };
  // "0" reads with its icon, not alone in the middle of the slot: it starts within a third of the
  // icon's side after it; the longest balance the bar writes still ends before the plus.
  for (const char* text : {"0", "1000.0K"}) {
    SCOPED_TRACE(text);
    // Written straight into the label, past the wallet, so the layout is tested with the exact
    // shortest and longest strings.
    amount->SetText(text);
    const auto [from, to] = inkSpan();
    EXPECT_GE(from, icon.xMax());
    // The gap after the icon is limited in proportion: for an icon 60 wide the text must start
    // within 20 of its right edge.
    EXPECT_LE(from, icon.xMax() + icon.width / 3.0f);
    EXPECT_LE(to, plus.xMin());
  }
  engine::Object::DestroyImmediate(screen);
}

TEST_F(CurrencyWidgetsTest, ATypeTheTableLacksStillBindsItsSlot) {
  // The wallet keeps a balance for a type without a row. The slot must then still learn its type,
  // which it could not take from the missing row.
  wallet->SetCurrency(ECurrencyType::VordanRare, 7);
  Bar bar = MakeBar();
  bar.box->Initialize({ECurrencyType::Gold, ECurrencyType::VordanRare}, wallet.get(), false);
  EXPECT_EQ(bar.slots[1].cost->GetCurrencyType(), ECurrencyType::VordanRare);
  EXPECT_EQ(bar.slots[1].text->text(), "7");
  // Slot 2 lies past the two active types, so binding it must also make it visible.
  bar.box->SetSlotCurrencyType(2, ECurrencyType::LuckyDungeonEntrance, true);
  EXPECT_EQ(bar.slots[2].cost->GetCurrencyType(), ECurrencyType::LuckyDungeonEntrance);
  EXPECT_TRUE(bar.slots[2].cost->gameObject()->activeSelf());
}

TEST_F(CurrencyWidgetsTest, ChangesReachTheBoundSlotOnlyWhileEnabledAndEnablingRefreshes) {
  wallet->SetCurrency(ECurrencyType::Gold, 100);
  wallet->SetCurrency(ECurrencyType::Gem, 7);
  Bar bar = MakeBar();
  bar.box->Initialize({ECurrencyType::Gold, ECurrencyType::Gem}, nullptr, false);

  // Both balances change but nothing is announced yet. From here the wallet and the texts differ,
  // and each later check shows which event brings them together.
  wallet->SetCurrency(ECurrencyType::Gold, 25000);
  wallet->SetCurrency(ECurrencyType::Gem, 8);
  Publish(ECurrencyType::Stamina);
  EXPECT_EQ(bar.slots[0].text->text(), "100") << "a currency outside the bar changes nothing";
  // Only Gold is announced, so the Gem slot still reads 7 although the wallet already holds 8: a
  // message refreshes its own slot and not the whole bar.
  Publish(ECurrencyType::Gold);
  EXPECT_EQ(bar.slots[0].text->text(), "25.0K") << "the balance is read again";
  EXPECT_EQ(bar.slots[1].text->text(), "7");

  // Switching the bar off drops the subscription, so the next message passes it by.
  bar.box->gameObject()->SetActive(false);
  EXPECT_EQ(Subscriptions(), 0u);
  wallet->SetCurrency(ECurrencyType::Gold, 1);
  Publish(ECurrencyType::Gold);
  EXPECT_EQ(bar.slots[0].text->text(), "25.0K") << "not seen while disabled";
  // Enabling reads every bound balance again: Gold's 1, announced while the bar was off, and Gem's
  // 8, which was never announced.
  bar.box->gameObject()->SetActive(true);
  EXPECT_EQ(bar.slots[0].text->text(), "1");
  EXPECT_EQ(bar.slots[1].text->text(), "8");
  EXPECT_EQ(Subscriptions(), 1u);

  // A bar never bound never listens.
  Bar idle = MakeBar();
  // Switching an unbound bar off and on would subscribe it if enabling alone were enough; the
  // count of one belongs to the first bar.
  idle.box->gameObject()->SetActive(false);
  idle.box->gameObject()->SetActive(true);
  EXPECT_EQ(Subscriptions(), 1u);
}

TEST_F(CurrencyWidgetsTest, RebindingASlotPastTheActiveTypesFillsTheGapAndTakesTheCallback) {
  wallet->SetCurrency(ECurrencyType::Gold, 1);
  wallet->SetCurrency(ECurrencyType::Gem, 45678);
  Bar bar = MakeBar();
  bar.box->Initialize({ECurrencyType::Gold}, nullptr, false);
  // Starts as None, so reading Gem after the tap proves that the callback ran with the slot's
  // type.
  ECurrencyType tapped = ECurrencyType::None;
  // Only slot 0 is active, so binding slot 3 fills places 1 and 2 with None. That keeps the index
  // in the active list equal to the slot's index.
  bar.box->SetSlotCurrencyType(3, ECurrencyType::Gem, false, [&](ECurrencyType t) { tapped = t; });
  EXPECT_EQ(bar.box->GetActiveTypes(), (std::vector<ECurrencyType>{ECurrencyType::Gold, ECurrencyType::None,
                                                                   ECurrencyType::None, ECurrencyType::Gem}));
  EXPECT_EQ(bar.slots[3].text->text(), "45.7K");
  EXPECT_TRUE(bar.slots[3].cost->gameObject()->activeSelf());
  bar.slots[3].button->onClick.Invoke();
  EXPECT_EQ(tapped, ECurrencyType::Gem);

  // 5432 tells the two forms apart, which 45678 could not: that reads 45.7K in both.
  wallet->SetCurrency(ECurrencyType::Gem, 5432);
  bar.box->SetSlotCurrencyType(0, ECurrencyType::Gem, true);
  EXPECT_EQ(bar.slots[0].text->text(), "5432") << "rewritten in the bar's form";
  EXPECT_EQ(bar.box->GetActiveTypes()[0], ECurrencyType::Gem);
  // Valid slots are 0 to 3. An index on either side is ignored and does not lengthen the list of
  // active types.
  bar.box->SetSlotCurrencyType(4, ECurrencyType::Gold, true);
  bar.box->SetSlotCurrencyType(-1, ECurrencyType::Gold, true);
  EXPECT_EQ(bar.box->GetActiveTypes().size(), 4u);
}

TEST_F(CurrencyWidgetsTest, MissingManagersAreLoggedAndLeaveTheBarAsItWas) {
  Bar bar = MakeBar();
  // GiveArk was not called, so the locator has no Ark manager. The binding logs its error and
  // leaves the list of types empty.
  bar.box->Initialize({ECurrencyType::ArkGem}, nullptr, true);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[TopCurrencyBoxComponent] ArkManager가 null 입니다."));
  EXPECT_TRUE(bar.box->GetActiveTypes().empty());
  // Binding a single slot logs a message of its own, worded differently from Initialize's, so each
  // check proves its own path.
  bar.box->SetSlotCurrencyType(0, ECurrencyType::ArkGem, true);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[TopCurrencyBoxComponent] ArkManager가 설정되지 않았습니다."));
  EXPECT_TRUE(bar.box->GetActiveTypes().empty());

  // The wallet itself lives on in the fixture; it only can no longer be found, which is what the
  // bar has to cope with.
  locator.Remove<game::CurrencyManager>();
  Bar other = MakeBar();
  other.box->Initialize({ECurrencyType::Gold}, nullptr, false);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[TopCurrencyBoxComponent] CurrencyManager가 null 입니다."));
  other.box->SetSlotCurrencyType(0, ECurrencyType::Gold, true);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[TopCurrencyBoxComponent] CurrencyManager가 설정되지 않았습니다."));
  // Without a manager the amount is 0, and none of the failed bindings may leave a subscription
  // behind.
  EXPECT_EQ(other.box->GetAmount(ECurrencyType::Gold), 0);
  EXPECT_EQ(Subscriptions(), 0u);
}

TEST_F(CurrencyWidgetsTest, AnArkBarReadsTheArkBalances) {
  // Has to come before Initialize, since the bar is given no Ark manager and finds it through the
  // locator.
  game::ArkManager& arkManager = GiveArk();
  arkManager.AddCurrency(ECurrencyType::ArkGem, 15000);
  arkManager.AddCurrency(ECurrencyType::ArkGold, 3);
  Bar bar = MakeBar();
  bar.box->Initialize({ECurrencyType::ArkGem, ECurrencyType::ArkGold}, nullptr, true);
  EXPECT_EQ(bar.slots[0].text->text(), "15.0K");
  EXPECT_EQ(bar.slots[1].text->text(), "3");
  // The added 4 joins the 3 already there. The message carries a new amount of 1, so a text of 7
  // shows that the Ark was asked again.
  arkManager.AddCurrency(ECurrencyType::ArkGold, 4);
  Publish(ECurrencyType::ArkGold);
  EXPECT_EQ(bar.slots[1].text->text(), "7");
}

TEST_F(CurrencyWidgetsTest, ASlotTapRunsItsCallbackOrOpensThePlaceToGetTheCurrency) {
  Slot s = MakeSlot();
  s.button->onClick.Invoke();  // nothing bound: nothing happens
  // Checked before the popup steps below, which log errors on purpose and would spoil the count.
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);

  std::vector<ECurrencyType> tapped;
  // A slot with a callback hands its tap over to it and opens nothing itself.
  s.cost->InitializeCurrency(Row(ECurrencyType::Gold), 1, false, [&](ECurrencyType t) { tapped.push_back(t); });
  s.button->onClick.Invoke();
  EXPECT_EQ(tapped, std::vector<ECurrencyType>{ECurrencyType::Gold});

  // The shop screens do not exist yet: their missing templates show which one was asked for.
  s.cost->InitializeCurrency(Row(ECurrencyType::Stamina), 1);
  s.button->onClick.Invoke();
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "StaminaPurchasePopupUI"));
  s.cost->InitializeCurrency(Row(ECurrencyType::Gem), 1);
  s.button->onClick.Invoke();
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "GemShopPopup"));
  EXPECT_EQ(tapped.size(), 1u);
}

TEST_F(CurrencyWidgetsTest, ASlotTapOpensTheItemDetailWithTheAmountOwnedArkCurrenciesFromTheArk) {
  // The detail popup can open only once its template is registered; the test before this one does
  // without and sees templates reported missing.
  game::WidgetTemplates::RegisterAll();
  Slot s = MakeSlot();
  wallet->SetCurrency(ECurrencyType::RandomKit, 40);
  // The slot is given an amount of 0, so any other number in the popup must have been looked up on
  // the tap. A popup that did not open returns nullopt, which stays distinct from a shown 0.
  auto tapAndRead = [&](ECurrencyType type) -> std::optional<int32_t> {
    s.cost->InitializeCurrency(Row(type), 0);
    s.button->onClick.Invoke();
    RunFrames(2);
    auto* detail = dynamic_cast<game::ItemDetailPopupUI*>(ui().IsOpened<game::ItemDetailPopupUI>());
    if (detail == nullptr) return std::nullopt;
    std::optional<int32_t> shown = detail->DisplayQuantity();
    // Closed and given frames to finish, so the next tap opens its own popup and does not read the
    // old one.
    ui().Hide<game::ItemDetailPopupUI>();
    RunFrames(3);
    return shown;
  };
  EXPECT_EQ(tapAndRead(ECurrencyType::RandomKit), 40);
  EXPECT_EQ(tapAndRead(ECurrencyType::ArkGem), 0) << "no Ark manager: the wallet's 0";

  // Given only now, so the same tap is tried both ways: first falling back to the wallet, then
  // reading the Ark's 12.
  game::ArkManager& arkManager = GiveArk();
  arkManager.AddCurrency(ECurrencyType::ArkGem, 12);
  EXPECT_EQ(tapAndRead(ECurrencyType::ArkGem), 12) << "the Ark's own balance, not the wallet's 0";
  // The slot shows ArkGem at this point, yet the amount asked for is RandomKit's: the answer
  // follows the argument and not the bound currency.
  EXPECT_EQ(s.cost->GetOwnedAmount(ECurrencyType::RandomKit), 40);
}

}  // namespace
