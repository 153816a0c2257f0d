/*
 * Drives the confirm popup through a live UI manager and checks its texts, its buttons and the
 * effects of pressing them. A test opens the popup with a raw value list or through one of its
 * static helpers, reads the instance on screen through the fixture, clicks a button and compares
 * what was recorded: actions run, addresses opened, quit requests and inquiry ids. Static hooks
 * and the service locator outlive a single test, so each SetUp that replaces one is paired with a
 * TearDown that puts it back. Where one showing must not leak into the next, frames are stepped in
 * between so that the closing can finish.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/UITestScreens.h"
#include "engine/platform/Application.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/ConfirmPopupUI.h"
#include "game/core/managers/IServiceLocator.h"
#include "game/core/resources/ResourceManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/modes/ark/ArkManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "pellum/services/Installer.h"

namespace {

using game::ConfirmPopupUI;
using game::ECurrencyType;
using game::UIAction;
using game::UIParams;

// Replaces the popup's mail opener with a recorder, so an inquiry shows up as an entry in a list
// that the test can compare.
class ConfirmPopupTest : public test_ui::ManagersTest {
 protected:
  void SetUp() override {
    ManagersTest::SetUp();
    // The hook is static while the lambda captures this fixture, so it is valid only until the
    // fixture is destroyed.
    ConfirmPopupUI::InquiryMailOpener = [this](const std::string& id) { inquiries.push_back(id); };
  }
  void TearDown() override {
    // Left in place, the hook would call into a fixture that no longer exists once the next test
    // runs.
    ConfirmPopupUI::InquiryMailOpener = nullptr;
    ManagersTest::TearDown();
  }
  // Looks the popup up again on each call, so a test reads the instance now open and gets null
  // once it is closed. Callers that dereference the result need an open popup.
  ConfirmPopupUI* Popup() { return dynamic_cast<ConfirmPopupUI*>(ui().IsOpened<ConfirmPopupUI>()); }
  bool CancelShown() { return Popup()->_cancelButton->gameObject()->activeSelf(); }
  static std::string L(const std::string& key) { return ConfirmPopupUI::Localized(key); }
  // The two frames let the closing finish, so the next showing starts from a popup of its own.
  void Close() {
    ui().Hide<ConfirmPopupUI>();
    RunFrames(2);
  }

  // One entry per inquiry, in click order. The update popup passes an empty id, the ban popup the
  // id it was shown with.
  std::vector<std::string> inquiries;
};

// The number of values decides what each position means. With five or six they are message,
// confirm label, cancel label, confirm action, cancel action and currency types; with three they
// are message, confirm label and confirm action. One value or none matches neither form, so even
// the string "only" is ignored and the defaults appear. A message of the wrong type falls back
// differently by form: 42 among six values gives confirm_default, 3 among three gives
// server_response_error.
TEST_F(ConfirmPopupTest, TheShowValuesAreReadByTheirCount) {
  int32_t confirms = 0;
  UIAction confirm = [&] { ++confirms; };
  struct Case {
    UIParams values;
    std::string message;
    std::string confirmLabel;
    bool cancelShown;
    bool hasConfirmAction;
  };
  const Case cases[] = {
      {{std::string("m"), std::string("ok"), std::string("no"), confirm, UIAction{}}, "m", "ok", true, true},
      {{42, 7, 9, confirm, UIAction{}, std::vector<ECurrencyType>{}}, L("confirm_default"), L("confirm"), false, true},
      {{std::string("m3"), std::string("ok3"), confirm}, "m3", "ok3", false, true},
      {{3, std::string("ok3"), 5}, L("server_response_error"), "ok3", false, false},
      {{std::string("only")}, L("confirm_default"), L("confirm"), true, false},
      {{}, L("confirm_default"), L("confirm"), true, false},
  };
  for (const Case& c : cases) {
    ui().Show<ConfirmPopupUI>(c.values);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->_messageText->text(), c.message);
    EXPECT_EQ(Popup()->_confirmButtonText->text(), c.confirmLabel);
    // A cancel label that is not a string, such as the 9 in the second case, hides the button,
    // whereas the one-value and empty lists show it.
    EXPECT_EQ(CancelShown(), c.cancelShown) << c.message;
    EXPECT_EQ(static_cast<bool>(Popup()->_onConfirm), c.hasConfirmAction);
    // The popup sits on the Loading layer, and for that reason closing it raises no popup-closed
    // notice.
    EXPECT_EQ(Popup()->uiPosition, game::eUIPosition::Loading);
    Close();
  }
}

// Each button closes the popup, runs only its own action and plays one click sound.
TEST_F(ConfirmPopupTest, ConfirmClosesAndRunsItsActionCancelRunsTheOther) {
  std::vector<std::string> calls;
  std::vector<std::string> sounds;
  auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  // The address of the list serves as the subscriber's key, and the same address has to be passed
  // to remove the subscription.
  broker->Subscribe<game::PlaySFXMessage>(&sounds, [&sounds](const game::PlaySFXMessage& played) {
    sounds.push_back(played.AudioPath);
  });
  ConfirmPopupUI::ShowConfirmPopup("질문", "예", "아니오", [&] { calls.push_back("yes"); }, [&] { calls.push_back("no"); });
  ASSERT_TRUE(Popup()->_cancelButton->Click());
  // The popup counts as closed right after the click, before any frame has run.
  EXPECT_EQ(Popup(), nullptr);
  RunFrames(2);
  ConfirmPopupUI::ShowConfirmPopup("질문", "예", "", [&] { calls.push_back("yes"); });
  EXPECT_FALSE(CancelShown()) << "an empty cancel text shows only the confirm button";
  ASSERT_TRUE(Popup()->_confirmButton->Click());
  EXPECT_EQ(calls, (std::vector<std::string>{"no", "yes"}));
  // The handler writes into a local list by reference, so it is removed before that list goes out
  // of scope.
  broker->Unsubscribe<game::PlaySFXMessage>(&sounds);
  EXPECT_EQ(sounds, (std::vector<std::string>{game::AudioUtils::BUTTON_CLICK, game::AudioUtils::BUTTON_CLICK}));
  EXPECT_EQ(popupClosedNotices, 0) << "the popup is not on the popup layer";
}

// A plain showing does not overwrite one already open: both the message and the confirm action
// stay those of the first call. The system popups behave differently and replace the open showing.
TEST_F(ConfirmPopupTest, ASecondShowWhileOpenLeavesTheFirstInForce) {
  std::vector<std::string> calls;
  ConfirmPopupUI::ShowConfirmPopup("first", "ok", "", [&] { calls.push_back("first"); });
  ConfirmPopupUI::ShowConfirmPopup("second", "ok", "", [&] { calls.push_back("second"); });
  EXPECT_EQ(Popup()->_messageText->text(), "first");
  Popup()->_confirmButton->Click();
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

TEST_F(ConfirmPopupTest, TheRequiredUpdatePopupOpensTheStoreQuitsAndKeepsOpenOnInquiry) {
  ConfirmPopupUI::ShowUpdatePopup(/*isRequired=*/true);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->_messageText->text(), L("update_required"));
  // Clicked twice to show that an inquiry neither closes the popup nor uses up the button: both
  // clicks are recorded.
  Popup()->_cancelButton->Click();
  Popup()->_cancelButton->Click();
  EXPECT_EQ(inquiries, (std::vector<std::string>{"", ""}));
  ASSERT_NE(Popup(), nullptr) << "the inquiry leaves the popup open";
  Popup()->_confirmButton->Click();
  EXPECT_EQ(Popup(), nullptr);
  // A list of exactly one address also proves that the two inquiry clicks did not open the store.
  EXPECT_EQ(engine::Application::OpenedURLs(), std::vector<std::string>{ConfirmPopupUI::GetStoreUrl()});
  EXPECT_TRUE(engine::Application::IsQuitRequested());
}

// Runs three showings in one test: cancel closes without the store, confirm opens the store
// without quitting, and a plain popup afterwards must not inherit the store address.
TEST_F(ConfirmPopupTest, TheOptionalUpdateOpensTheStoreWithoutQuittingAndALaterPlainPopupDoesNot) {
  ConfirmPopupUI::ShowUpdatePopup(/*isRequired=*/false);
  EXPECT_EQ(Popup()->_cancelButtonText->text(), L("continue_button"));
  Popup()->_cancelButton->Click();
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_TRUE(engine::Application::OpenedURLs().empty());
  RunFrames(2);

  ConfirmPopupUI::ShowUpdatePopup(/*isRequired=*/false);
  Popup()->_confirmButton->Click();
  EXPECT_EQ(engine::Application::OpenedURLs().size(), 1u);
  EXPECT_FALSE(engine::Application::IsQuitRequested());
  RunFrames(2);

  ConfirmPopupUI::ShowConfirmPopup("plain", "ok");
  Popup()->_confirmButton->Click();
  // Opened addresses add up over the test, so a count still at 1 means this last confirm added
  // none.
  EXPECT_EQ(engine::Application::OpenedURLs().size(), 1u) << "the store address belonged to one showing";
  EXPECT_TRUE(inquiries.empty());
}

// Needs no fixture, because the link is worked out from the setting's text alone. Without a
// setting the built-in page is returned, and that value is the yardstick for the refused cases.
TEST(ConfirmPopupStoreLink, OnlyAnHttpsLinkFromTheSettingIsOpenedElseTheBuiltInStorePage) {
  const std::string builtIn = ConfirmPopupUI::StoreUrlFrom(std::nullopt);
  // Searching backwards from position 0 can only match at the very start, so a result of 0 means
  // the address begins with https.
  ASSERT_EQ(builtIn.rfind("https://", 0), 0u);
  EXPECT_EQ(ConfirmPopupUI::StoreUrlFrom(R"x({"androidStoreUrl":"https://store.example/app?id=1"})x"),
            "https://store.example/app?id=1");
  // Covers other schemes, an address with nothing after the scheme, a space or line break inside
  // it, a value that is not a string, and text that is not JSON. In the raw literal the \n stays
  // two characters and becomes a line break only when the JSON is decoded.
  const char* refused[] = {
      R"x({"androidStoreUrl":"http://store.example/app"})x",
      R"x({"androidStoreUrl":"javascript:alert(1)"})x",
      R"x({"androidStoreUrl":"intent://store.example#Intent;end"})x",
      R"x({"androidStoreUrl":"file:///etc/passwd"})x",
      R"x({"androidStoreUrl":"https://"})x",
      R"x({"androidStoreUrl":"https://store.example/a b"})x",
      R"x({"androidStoreUrl":"https://store.example/\napp"})x",
      R"x({"androidStoreUrl":7})x",
      "not json",
  };
  for (const char* text : refused) EXPECT_EQ(ConfirmPopupUI::StoreUrlFrom(std::string(text)), builtIn) << text;
}

TEST_F(ConfirmPopupTest, TheBannedAndSessionPopupsQuitOnConfirm) {
  ConfirmPopupUI::ShowBannedUserPopup("server_error_101", "gamer-7");
  Popup()->_cancelButton->Click();
  EXPECT_EQ(inquiries, std::vector<std::string>{"gamer-7"});
  ASSERT_NE(Popup(), nullptr);
  Popup()->_confirmButton->Click();
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  RunFrames(2);

  ConfirmPopupUI::ShowSessionExpiredPopup("server_error_9997");
  EXPECT_FALSE(CancelShown());
  EXPECT_EQ(Popup()->_confirmButtonText->text(), L("quit_game"));
  // The flag is read instead of clicking, because the ban popup above has already requested a quit
  // and a second request could not be told apart.
  EXPECT_TRUE(Popup()->_quitOnConfirm);
}

// The end time decides whether anything is shown. With both times there are two lines, with only
// an end the scheduled line, and without an end nothing, even when a start is given. A time that
// cannot be read as a date is shown as it came: "soon" stays "soon".
TEST_F(ConfirmPopupTest, MaintenanceTimesBecomeBoldLinesBelowTheMessage) {
  // The first line of either form opens with two breaks, leaving a blank line below the message;
  // the end line has one because it follows the start line directly.
  const std::string start = "\n\n<b>" + L("maintenance_start_time") + ":</b> ";
  const std::string end = "\n<b>" + L("maintenance_end_time") + ":</b> ";
  const std::string scheduled = "\n\n<b>" + L("maintenance_end_scheduled") + ":</b> ";
  struct Case {
    std::string start, end, expected;
  };
  const Case cases[] = {
      {"2025-03-01T02:00:00Z", "2025-03-01T06:30:00Z", start + "2025-03-01 02:00 UTC" + end + "2025-03-01 06:30 UTC"},
      {"", "2025-03-01T06:30:00Z", scheduled + "2025-03-01 06:30 UTC"},
      {"2025-03-01T02:00:00Z", "", ""},
      {"", "", ""},
      {"soon", "later", start + "soon" + end + "later"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConfirmPopupUI::FormatMaintenanceTime(c.start, c.end), c.expected);

  // With an empty first argument the text falls back to maintenance_message, and the empty start
  // selects the scheduled form.
  ConfirmPopupUI::ShowMaintenancePopup("", "", "2025-03-01T06:30:00Z");
  EXPECT_EQ(Popup()->_messageText->text(), L("maintenance_message") + scheduled + "2025-03-01 06:30 UTC");
  EXPECT_FALSE(CancelShown());
}

// The sixth value may be a list or a single type. The value 1000 switches the Ark flag on, while 1
// leaves it off.
TEST_F(ConfirmPopupTest, TheCurrencyTypesComeFromTheLastValue) {
  ConfirmPopupUI::ShowConfirmPopup("m", "ok", "no", {}, {}, {static_cast<ECurrencyType>(1000)});
  ASSERT_TRUE(Popup()->_currencyTypes);
  EXPECT_TRUE(Popup()->_useArkCurrency);
  Close();
  // A bare type instead of a list must arrive as a list with one entry.
  ui().Show<ConfirmPopupUI>(UIParams{std::string("m"), std::string("ok"), std::string(), UIAction{}, UIAction{},
                                     static_cast<ECurrencyType>(1)});
  ASSERT_TRUE(Popup()->_currencyTypes);
  EXPECT_EQ(Popup()->_currencyTypes->size(), 1u);
  EXPECT_FALSE(Popup()->_useArkCurrency);
  Close();
  ConfirmPopupUI::ShowConfirmPopup("m", "ok");
  EXPECT_FALSE(Popup()->_currencyTypes) << "an empty list means no currency bar";
}

// The wallet and the Ark record the currency bar reads, in a locator of the test's own.
class ConfirmPopupWithWallet : public ConfirmPopupTest {
 protected:
  // The base comes first because the UI manager and root managers it sets up are then put into the
  // test's locator. The root locator is remembered before it is unbound, so that TearDown can bind
  // it again.
  void SetUp() override {
    ConfirmPopupTest::SetUp();
    locator.Put<game::UIManager>(&ui());
    locator.Put<game::ResourceManager>(game::FindRootManager<game::ResourceManager>());
    locator.Put<game::ToastManager>(game::FindRootManager<game::ToastManager>());
    _rootLocator = pellum::MainInstaller::TryResolve<game::IServiceLocator>();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    _wallet = std::make_shared<game::CurrencyManager>();
    locator.Put<game::CurrencyManager>(_wallet.get());
    _ark = std::make_shared<game::ArkManager>();
    _ark->UseSaveData(nullptr);
    locator.Put<game::ArkManager>(_ark.get());
  }
  // Order matters: popups are closed while the wallet and the Ark record still exist, the root
  // locator is back before the base tears down, and the two managers are released last.
  void TearDown() override {
    ui().HideAllPopups().Forget();
    RunFrames(2);
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    if (_rootLocator != nullptr) pellum::MainInstaller::Bind<game::IServiceLocator>(_rootLocator);
    ConfirmPopupTest::TearDown();
    _ark.reset();
    _wallet.reset();
  }
  // Holds raw pointers to the wallet and the Ark record, which the shared pointers below own.
  test_meta::TestLocator locator;
  // Null when no locator was bound before the test, in which case TearDown binds none.
  game::IServiceLocator* _rootLocator = nullptr;
  std::shared_ptr<game::CurrencyManager> _wallet;
  std::shared_ptr<game::ArkManager> _ark;
};

// ArkGem turns the Ark flag on, Gem with Gold leaves it off, and the bar keeps the types in the
// order given. Without types the bar still exists in the layout but is inactive.
TEST_F(ConfirmPopupWithWallet, TheCurrencyBarIsInitialisedWithTheTypesAndTheArkFlag) {
  // The popup is built afresh for each showing: every check reads the bar of the one on screen.
  ConfirmPopupUI::ShowConfirmPopup("m", "ok", "no", {}, {}, {ECurrencyType::ArkGem});
  ASSERT_NE(Popup(), nullptr);
  game::TopCurrencyBoxComponent* bar = Popup()->_topCurrencyBox.Get();
  ASSERT_NE(bar, nullptr) << "the layout carries the bar";
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  EXPECT_EQ(bar->GetActiveTypes(), std::vector<ECurrencyType>{ECurrencyType::ArkGem});
  EXPECT_TRUE(bar->_useArkCurrency);
  Close();
  ConfirmPopupUI::ShowConfirmPopup("m", "ok", "no", {}, {}, {ECurrencyType::Gem, ECurrencyType::Gold});
  bar = Popup()->_topCurrencyBox.Get();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetActiveTypes(), (std::vector<ECurrencyType>{ECurrencyType::Gem, ECurrencyType::Gold}));
  EXPECT_FALSE(bar->_useArkCurrency);
  Close();
  ConfirmPopupUI::ShowConfirmPopup("m", "ok");
  bar = Popup()->_topCurrencyBox.Get();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->gameObject()->activeSelf()) << "no types hide the bar";
}

// System popups take over an open popup completely: texts, actions, cancel button, store address
// and quit flag all come from the later call.
TEST_F(ConfirmPopupTest, ASystemPopupReplacesAnOpenPopupsWholeShowing) {
  std::vector<std::string> calls;
  ConfirmPopupUI::ShowConfirmPopup("question", "ok", "no", [&] { calls.push_back("confirm"); });
  ConfirmPopupUI::ShowBannedUserPopup("server_error_101", "gamer-9");
  EXPECT_EQ(Popup()->_messageText->text(), L("server_error_101"));
  EXPECT_EQ(Popup()->_confirmButtonText->text(), L("quit_game"));
  EXPECT_EQ(Popup()->_cancelButtonText->text(), L("inquiry"));
  Popup()->_cancelButton->Click();
  EXPECT_EQ(inquiries, std::vector<std::string>{"gamer-9"});
  ASSERT_NE(Popup(), nullptr) << "the ban's inquiry keeps the popup open";

  // An optional update then a session expiry: the second one's confirm quits without the store.
  Close();
  ConfirmPopupUI::ShowUpdatePopup(/*isRequired=*/false);
  ConfirmPopupUI::ShowSessionExpiredPopup("server_error_9997");
  EXPECT_EQ(Popup()->_messageText->text(), L("server_error_9997"));
  EXPECT_FALSE(CancelShown());
  // A leftover address from the update popup would make the session popup's confirm open the store
  // before quitting.
  EXPECT_TRUE(Popup()->_storeUrl.empty());
  Popup()->_confirmButton->Click();
  EXPECT_TRUE(engine::Application::OpenedURLs().empty());
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  EXPECT_TRUE(calls.empty()) << "the question's confirm action was replaced";
}

}  // namespace

namespace {

// A text equal to its key is taken as a missing entry. The other tests cannot notice one, since
// they compare the popup with the same lookup and both sides would then show the key.
TEST_F(ConfirmPopupTest, ThePopupsOwnTextsShipInTheTable) {
  for (const char* key : {"confirm_default", "confirm", "cancel", "server_response_error", "quit_game",
                          "maintenance_message", "maintenance_start_time", "maintenance_end_time",
                          "maintenance_end_scheduled", "update_required", "optional_update", "store_button", "inquiry",
                          "continue_button", "battle_exit_confirm", "battle_exit", "battle_continue"})
    EXPECT_NE(ConfirmPopupUI::Localized(key), key) << key;
}

}  // namespace
