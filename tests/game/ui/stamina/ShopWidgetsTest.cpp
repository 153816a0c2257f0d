// The shop purchase button and the additional purchase popup on their layouts: the price colour
// against the balance, the icon's destination, and the popup's confirm and failure paths.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/meta/shops/GemShopPopup.h"
#include "game/meta/shops/ui/ShopScreenTemplates.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/UITestScreens.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/ToastUI.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/widgets/animation/PopupAnimationComponent.h"
#include "game/ui/widgets/popups/AdditionalPurchasePopup.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/buttons/ShopButtonComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace {

using game::ECurrencyType;
using game::LocalizationManager;

// Drives the shop price button and the extra purchase popup against a wallet that the widgets
// reach through a service locator owned by the fixture. SetUp swaps that locator in for the root
// one once the managers are running, and TearDown puts the root one back before they stop. Each
// test sets balances, calls the widget's own handlers or click events, and where a screen or toast
// should follow, runs frames before looking for it. The purchase itself is a function handed to
// the popup, so a test decides whether it succeeds, fails or throws.
std::shared_ptr<const game::CurrencyDataSO> WidgetCurrencyRow(ECurrencyType type, const char* name) {
  auto row = std::make_shared<game::CurrencyDataSO>();
  row->currencyType = type;
  row->currencyName = name;
  return row;
}

class ShopWidgetsTest : public test_ui::ManagersTest {
 protected:
  void SetUp() override {
    game::AudioUtils::ResetForTests();
    ManagersTest::SetUp();
    game::WidgetTemplates::RegisterAll();
    game::ShopScreenTemplates::RegisterAll();
    // Kept so that TearDown can bind it again; null when nothing was bound. The old binding is
    // cleaned before the fixture's locator takes its place.
    _rootLocator = pellum::MainInstaller::TryResolve<game::IServiceLocator>();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    // The widgets find only what is put here. Sharing the fixture's UI manager and the root toast
    // manager makes their popups and toasts land where `ui()` and `LastToast` look.
    locator.Put<game::UIManager>(&ui());
    locator.Put<game::ToastManager>(game::FindRootManager<game::ToastManager>());
    wallet = std::make_shared<game::CurrencyManager>();
    locator.Put<game::CurrencyManager>(wallet.get());
    wallet->SetCurrencyData({WidgetCurrencyRow(ECurrencyType::Gold, "currency_gold"),
                             WidgetCurrencyRow(ECurrencyType::Gem, "currency_gem"),
                             WidgetCurrencyRow(ECurrencyType::Stamina, "stamina_name")});
  }
  void TearDown() override {
    // Popups close, with frames to carry the hiding through, while the locator and the wallet
    // still exist.
    ui().HideAllPopups().Forget();
    RunFrames(3);
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    if (_rootLocator != nullptr) pellum::MainInstaller::Bind<game::IServiceLocator>(_rootLocator);
    // Released only after the locator is unbound, because the locator was given the raw pointer.
    wallet.reset();
    ManagersTest::TearDown();
    game::AudioUtils::ResetForTests();
  }
  // Gives an empty string when there is no manager, toast or text, so a missing toast shows up as
  // a failed comparison and not as a null access.
  std::string LastToast() {
    auto* toasts = game::FindRootManager<game::ToastManager>();
    game::ToastUI* view = toasts != nullptr ? toasts->CurrentToast() : nullptr;
    return view != nullptr && view->messageText ? view->messageText->text() : "";
  }
  // `left` is read through its pointer at each call, so a test can change the count behind an open
  // popup, while `price` and `succeed` are fixed when it opens. Returns null if the popup could
  // not be shown.
  game::AdditionalPurchasePopup* OpenExtra(ECurrencyType cost, int32_t price, int32_t* left, bool succeed) {
    auto* popup = ui().Show<game::AdditionalPurchasePopup>();
    if (popup == nullptr) return nullptr;
    popup->Initialize(
        "Extra stamina", ECurrencyType::Stamina, cost, [price] { return price; }, [left] { return *left; },
        [left] { return *left > 0; }, [succeed] { return succeed; }, 10);
    RunFrames(5);
    return popup;
  }

  test_meta::TestLocator locator;
  game::IServiceLocator* _rootLocator = nullptr;
  std::shared_ptr<game::CurrencyManager> wallet;
};

TEST_F(ShopWidgetsTest, TheShopButtonPriceIsRedWhileTheBalanceIsShortAndItsIconLeadsToTheCurrency) {
  engine::GameObject* go = engine::GameObject::Create("ShopButton");
  auto* button = go->AddComponent<game::ShopButtonComponent>();
  engine::GameObject* costGo = engine::GameObject::Create("CostText", go->transform());
  button->_costText = costGo->AddComponent<engine::Text>();
  int32_t clicks = 0;
  // One below the price, the highest balance that must still be red. At exactly 1500 the price
  // turns white, so a balance equal to the cost counts as enough.
  wallet->SetCurrency(ECurrencyType::Gold, 1499);
  button->Initialize("Buy", wallet->GetCurrencyData(ECurrencyType::Gold), 1500, [&] { ++clicks; });
  EXPECT_EQ(button->_costText->text(), "<color=#FF0000>1.5K</color>");
  wallet->SetCurrency(ECurrencyType::Gold, 1500);
  // The redraw is asked for by hand, so this checks the colour choice and not whether a wallet
  // change reaches the button.
  button->UpdateCostDisplay();
  EXPECT_EQ(button->_costText->text(), "<color=#FFFFFF>1.5K</color>");
  // A missing currency row is refused before the new price is stored: the cost stays 1500 and does
  // not become 10.
  button->Initialize("Buy", nullptr, 10, {});
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[ShopButtonComponent] CurrencyDataSO가 null입니다."));
  EXPECT_EQ(button->Cost(), 1500) << "left unchanged";

  // Both buttons are assigned before the first frame runs, because the component attaches its
  // click handlers when it starts.
  engine::GameObject* iconGo = engine::GameObject::Create("CurrencyIcon", go->transform());
  button->_currencyIconButton = iconGo->AddComponent<engine::Button>();
  engine::GameObject* mainGo = engine::GameObject::Create("Main", go->transform());
  button->_button = mainGo->AddComponent<engine::Button>();
  RunFrames(2);  // binds on start
  button->_button->onClick.Invoke();
  EXPECT_EQ(clicks, 1);
  button->_currencyIconButton->onClick.Invoke();
  RunFrames(5);
  EXPECT_NE(ui().IsOpened<game::ItemDetailPopupUI>(), nullptr) << "gold opens its item detail";
  // The button belongs to no popup, so hiding the popups in TearDown would not remove it.
  engine::Object::DestroyImmediate(go);
}

TEST_F(ShopWidgetsTest, TheExtraPurchasePopupShowsItsFunctionsAndConfirmsThroughThem) {
  int32_t left = 2;
  wallet->SetCurrency(ECurrencyType::Gem, 100);
  game::AdditionalPurchasePopup* popup = OpenExtra(ECurrencyType::Gem, 30, &left, true);
  ASSERT_NE(popup, nullptr);
  // The default key, which the gold case of the failure test relies on for its toast.
  EXPECT_EQ(popup->insufficientCurrencyKey, "punchking_max_purchase_reached");
  // The shipped layout's currency bar shows gems when the opener names no currencies.
  ASSERT_NE(popup->_topCurrencyBox.Get(), nullptr);
  EXPECT_EQ(popup->_topCurrencyBox->GetActiveTypes(), std::vector<ECurrencyType>{ECurrencyType::Gem});
  EXPECT_TRUE(popup->_topCurrencyBox->gameObject()->activeInHierarchy());
  EXPECT_EQ(popup->_costPriceText->text(), "30");
  EXPECT_EQ(popup->_remainingPurchasesText->text(), LocalizationManager::GetLocalizedTextFormat("punchking_purchase_remaining", 2));
  EXPECT_TRUE(popup->_confirmButton->interactable());
  // The purchase function only reports success and takes no gems, so the result is judged by the
  // screens: the reward opens and this popup goes.
  popup->OnConfirmClicked();
  RunFrames(5);
  EXPECT_NE(ui().IsOpened<game::RewardClaimPopupUI>(), nullptr);
  EXPECT_EQ(ui().IsOpened<game::AdditionalPurchasePopup>(), nullptr) << "closed after the purchase";
}

// The popup enters as its layout asks: the panel fades in and grows from 0.8 with an overshoot,
// the dim fades in behind it and catches touches from the start.
TEST_F(ShopWidgetsTest, TheExtraPurchasePopupFadesAndGrowsInOverItsDim) {
  // Shown without `Initialize`: the entrance does not depend on purchase data.
  auto* popup = ui().Show<game::AdditionalPurchasePopup>();
  ASSERT_NE(popup, nullptr);
  auto* entry = popup->GetComponent<game::PopupAnimationComponent>();
  ASSERT_NE(entry, nullptr);
  engine::CanvasGroup* panel = entry->_canvasGroup.Get();
  engine::CanvasGroup* dim = entry->_backgroundGroup.Get();
  ASSERT_TRUE(panel != nullptr && dim != nullptr);
  // One short frame catches the entrance midway, with alpha and scale still under 1. The ten
  // frames below bring the total to 0.55 s, when everything must rest exactly at 1.
  RunFrames(1, 0.05f);
  EXPECT_LT(panel->alpha(), 1.0f);
  EXPECT_LT(entry->_contentTransform->localScale().x, 1.0f);
  EXPECT_GE(entry->_contentTransform->localScale().x, game::PopupAnimationComponent::INITIAL_SCALE);
  EXPECT_TRUE(dim->blocksRaycasts());
  RunFrames(10, 0.05f);
  EXPECT_FLOAT_EQ(panel->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(entry->_contentTransform->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(dim->alpha(), 1.0f);
}

TEST_F(ShopWidgetsTest, AFailedExtraPurchaseSaysWhy) {
  int32_t left = 0;
  wallet->SetCurrency(ECurrencyType::Gem, 100);
  game::AdditionalPurchasePopup* popup = OpenExtra(ECurrencyType::Gem, 30, &left, false);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->_confirmButton->interactable());
  // Calls the handler directly, since the button is disabled with no purchases left. The 100 gems
  // cover the price of 30, so the reason given must be the daily limit and not the balance.
  popup->OnConfirmClicked();
  RunFrames(1);
  EXPECT_EQ(LastToast(), LocalizationManager::GetLocalizedText("daily_purchase_limit_reached"));
  EXPECT_TRUE(popup->_confirmButton->interactable()) << "usable again after a failure";

  // Now 10 gems against a price of 30, so the same refusal is treated as a shortage and leads to
  // the shop.
  wallet->SetCurrency(ECurrencyType::Gem, 10);
  popup->OnConfirmClicked();
  RunFrames(5);
  EXPECT_NE(ui().IsOpened<game::GemShopPopup>(), nullptr) << "short gems open the gem shop";
  // Counts the live shop screens, because `IsOpened` alone could not tell a second copy from the
  // first.
  const size_t shops = LiveScreens<game::GemShopPopup>();
  popup->OnConfirmClicked();
  RunFrames(5);
  EXPECT_EQ(LiveScreens<game::GemShopPopup>(), shops) << "not twice";
  ui().HideAllPopups().Forget();
  RunFrames(5);

  // 5 gold against 30 with one purchase left: only the balance stands in the way.
  wallet->SetCurrency(ECurrencyType::Gold, 5);
  left = 1;
  game::AdditionalPurchasePopup* goldPopup = OpenExtra(ECurrencyType::Gold, 30, &left, false);
  ASSERT_NE(goldPopup, nullptr);
  goldPopup->OnConfirmClicked();
  RunFrames(1);
  EXPECT_EQ(LastToast(), LocalizationManager::GetLocalizedText("punchking_max_purchase_reached"))
      << "a short currency other than gems toasts the insufficient-currency key, by default the refusal";
}

// A purchase function that throws leaves the confirm button usable and the failure goes on to the
// caller of the click.
TEST_F(ShopWidgetsTest, AThrowingExtraPurchaseReachesItsCallerWithTheButtonUsable) {
  auto* popup = ui().Show<game::AdditionalPurchasePopup>();
  ASSERT_NE(popup, nullptr);
  popup->Initialize(
      "Extra stamina", ECurrencyType::Stamina, ECurrencyType::Gem, [] { return 1; }, [] { return 1; }, [] { return true; },
      []() -> bool { throw std::runtime_error("store gone"); }, 10);
  RunFrames(5);
  // The handler runs the purchase within the call, so the exception travels straight up to the
  // clicker. The next line needs the button to be restored on that path too, not just after a
  // normal return.
  EXPECT_THROW(popup->OnConfirmClicked(), std::runtime_error);
  EXPECT_TRUE(popup->_confirmButton->interactable());
}

}  // namespace
