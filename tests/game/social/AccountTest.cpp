// The account popup against the peer: Google links send the platform's identity token (a bare id
// is refused), a platform account that already holds data asks which account to keep, the Apple
// sign-in goes through the peer's page and the deep link bound to its state, and a switch whose
// login fails puts the previous credentials back and unblocks saving. Also the comparison
// popup's number and date texts and the deletion popup's exact word.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/GoogleSignIn.h"
#include "engine/platform/VendorServices.h"
#include "game/services/analytics/FirebaseRemoteConfigManager.h"
#include "game/server/services/AuthTokenHelper.h"
#include "game/services/notifications/DeepLinkManager.h"
#include "game/social/account/AccountDataComparisonPopupUI.h"
#include "game/social/account/AccountDeleteInputPopupUI.h"
#include "game/social/account/AccountManagementPopupUI.h"
#include "game/ui/core/ConfirmPopupUI.h"
#include "SocialPeerFixture.h"
#include "support/LogCapture.h"

namespace {

using game::AccountManagementPopupUI;
using game::AuthTokenHelper;
using Json = engine::json::Json;

class AccountPopupTest : public test_social::SocialPeerTest {
 protected:
  void SetUp() override {
    SocialPeerTest::SetUp();
    engine::GoogleSignInServices::SetService(nullptr);
    engine::GoogleSignInServices::Recorder().Clear();
  }
  void TearDown() override {
    engine::GoogleSignInServices::Recorder().Clear();
    if (links) engine::Object::DestroyImmediate(links->gameObject());
    SocialPeerTest::TearDown();
  }
  // The peer's Google stand-in signs the named user in; the platform stand-in answers with it.
  engine::GoogleSignInResult GoogleUser(const std::string& user) {
    auto reply = peer->Post("/devIdentity/googleSignIn", {{"user", user}});
    const Json& data = (*reply.envelope)["data"];
    engine::GoogleSignInResult result;
    result.ok = true;
    result.userId = data["userId"];
    result.email = data["email"];
    result.idToken = data["idToken"];
    return result;
  }
  AccountManagementPopupUI* Open() {
    auto* popup = ui().Show<AccountManagementPopupUI>();
    EXPECT_NE(popup, nullptr);
    EXPECT_TRUE(Pump([&] { return popup->PendingLoad().IsCompleted(); }));
    RunFrames(2);
    return popup;
  }
  void Finish(engine::Ref<AccountManagementPopupUI> popup, const engine::Task<>& flow) {
    ASSERT_TRUE(Pump([&] { return flow.IsCompleted(); }));
    (void)popup;
  }
  // Answers the open confirmation popup.
  void Answer(bool confirm) {
    ASSERT_TRUE(Pump([&] { return ui().IsOpened<game::ConfirmPopupUI>() != nullptr; }, 50));
    auto* popup = static_cast<game::ConfirmPopupUI*>(ui().IsOpened<game::ConfirmPopupUI>());
    engine::Button* button = confirm ? popup->_confirmButton.Get() : popup->_cancelButton.Get();
    ASSERT_NE(button, nullptr);
    button->Click();
    RunFrames(2);
  }
  std::vector<game::LinkAccountData> PeerLinks(const std::string& token) {
    auto reply = peer->Post("/account/sessionCheck", Json::object(), token);
    std::vector<game::LinkAccountData> result;
    for (const Json& link : (*reply.envelope)["data"]["linkAccountData"]) {
      game::LinkAccountData data;
      data.platform_type = link["platform_type"];
      data.platform_user_id = link["platform_user_id"];
      data.platform_user_email = link["platform_user_email"];
      data.active = link["active"];
      result.push_back(data);
    }
    return result;
  }
  void StartDeepLinks() {
    links = engine::GameObject::Create("DeepLinks")->AddComponent<game::DeepLinkManager>();
    locator.Put<game::DeepLinkManager>(links);
  }
  // Taps the unlinked Apple row: the sign-in page it opened, and the flow waiting for its link.
  std::pair<std::string, engine::Task<>> TapAppleRow(AccountManagementPopupUI* popup) {
    const size_t opened = engine::Application::OpenedURLs().size();
    popup->OnAppleAccountClicked();
    engine::Task<> flow = popup->PendingFlow();
    RunFrames(2);
    EXPECT_EQ(engine::Application::OpenedURLs().size(), opened + 1);
    return {engine::Application::OpenedURLs().size() > opened ? engine::Application::OpenedURLs().back() : std::string(),
            flow};
  }
  static bool HasLink(const std::vector<game::LinkAccountData>& list, const std::string& type, const std::string& id) {
    for (const auto& link : list)
      if (link.platform_type == type && link.platform_user_id == id) return true;
    return false;
  }

  game::DeepLinkManager* links = nullptr;
};

TEST_F(AccountPopupTest, RowsShowTheFirstActiveLinkAndItsEmailOrId) {
  StartPlayer();
  game::LinkAccountData inactive{};
  inactive.platform_type = "IOS";
  inactive.platform_user_id = "apple-old";
  inactive.active = false;
  game::LinkAccountData apple = inactive;
  apple.platform_user_id = "apple-new";
  apple.active = true;
  game::LinkAccountData google{};
  google.platform_type = "AOS";
  google.platform_user_id = "google-x";
  google.platform_user_email = "x@dev.vordan.test";
  google.active = true;
  server->CacheLinkAccountData({inactive, apple, google});
  AccountManagementPopupUI* popup = Open();
  EXPECT_EQ(popup->_appleAccountEmailText->text(), "apple-new") << "no e-mail: the user id";
  EXPECT_TRUE(popup->_appleAccountCheckBox->activeSelf());
  EXPECT_FALSE(popup->_appleAccountUnlinkText->gameObject()->activeSelf());
  EXPECT_EQ(popup->_googleAccountEmailText->text(), "x@dev.vordan.test");
  EXPECT_EQ(popup->_appleAccountText->text(), Text("apple_account_switch"));

  // An empty cache is ignored: the login by token gives the account's own list (the guest only).
  ui().HideAllPopups().Forget();
  RunFrames(3);
  server->CacheLinkAccountData({});
  popup = Open();
  ASSERT_TRUE(popup->CurrentLinkAccounts());
  EXPECT_FALSE(popup->GetLinkedAccount("IOS"));
  EXPECT_FALSE(popup->_appleAccountCheckBox->activeSelf());
  EXPECT_EQ(popup->_googleAccountUnlinkText->text(), Text("not_linked"));
  EXPECT_EQ(popup->_googleAccountText->text(), Text("google_account_link"));
}

TEST_F(AccountPopupTest, AGoogleLinkSendsTheVerifiedTokenAndABareIdIsRefused) {
  StartPlayer();
  const std::string token = AuthTokenHelper::GetAccessToken();
  // A bare user id in place of the token: the peer refuses, nothing is linked.
  engine::GoogleSignInResult bare = GoogleUser("linker");
  bare.idToken = bare.userId;
  engine::GoogleSignInServices::Recorder().nextResults.push_back(bare);
  AccountManagementPopupUI* popup = Open();
  popup->OnGoogleAccountClicked();
  Finish(popup, popup->PendingFlow());
  EXPECT_EQ(LastToast(), Text("google_link_failed"));
  EXPECT_FALSE(HasLink(PeerLinks(token), "AOS", "google-linker"));
  EXPECT_EQ(engine::GoogleSignInServices::Recorder().calls,
            (std::vector<std::string>{"configure:vordan-dev-web-client.apps.googleusercontent.com", "signOut", "signIn"}));

  // The signed token: no game data behind it, so it is linked at once and the popup closes.
  engine::GoogleSignInServices::Recorder().nextResults.push_back(GoogleUser("linker"));
  popup->OnGoogleAccountClicked();
  engine::Task<> flow = popup->PendingFlow();
  Finish(popup, flow);
  EXPECT_EQ(LastToast(), Text("google_link_success"));
  EXPECT_EQ(ui().IsOpened<AccountManagementPopupUI>(), nullptr);
  EXPECT_TRUE(HasLink(PeerLinks(token), "AOS", "google-linker"));
  ASSERT_TRUE(server->GetCachedLinkAccountData());
  EXPECT_TRUE(HasLink(*server->GetCachedLinkAccountData(), "AOS", "google-linker"));
}

// The Google sign-in asks for the e-mail and the ID token only (no game sign-in, no auth code), set
// once per popup; a cancelled chooser is logged once with the status's name, number and message,
// and the link flow's toast says the sign-in failed.
TEST_F(AccountPopupTest, AGoogleSignInAsksForEmailAndTokenAndLogsACancelledChooserWithItsStatus) {
  StartPlayer();
  engine::RecordingGoogleSignIn& google = engine::GoogleSignInServices::Recorder();
  google.nextResults.push_back(engine::GoogleSignInResult::Failed("canceled", 12501, "The user canceled the sign-in"));
  google.nextResults.push_back(engine::GoogleSignInResult::Failed("canceled", 12501, "The user canceled the sign-in"));
  AccountManagementPopupUI* popup = Open();
  support::LogCapture logs;
  popup->OnGoogleAccountClicked();
  Finish(popup, popup->PendingFlow());
  popup->OnGoogleAccountClicked();
  Finish(popup, popup->PendingFlow());
  EXPECT_EQ(google.configuration.webClientId, "vordan-dev-web-client.apps.googleusercontent.com");
  EXPECT_FALSE(google.configuration.useGameSignIn);
  EXPECT_TRUE(google.configuration.requestEmail);
  EXPECT_TRUE(google.configuration.requestIdToken);
  EXPECT_FALSE(google.configuration.requestAuthCode);
  EXPECT_EQ(std::count(google.calls.begin(), google.calls.end(),
                       "configure:vordan-dev-web-client.apps.googleusercontent.com"),
            1);
  const std::string line =
      "[AccountManagementPopupUI] Google Sign-In Failed: Status=canceled Code=12501 Message=The user canceled the sign-in";
  std::vector<std::string> failures;
  for (const std::string& error : logs.errors())
    if (error.find("Google Sign-In Failed") != std::string::npos) failures.push_back(error);
  EXPECT_EQ(failures, (std::vector<std::string>{line, line}));
  EXPECT_EQ(LastToast(), Text("google_login_failed"));
}

TEST_F(AccountPopupTest, APlatformAccountWithDataAsksAndKeepingThisAccountMovesTheLogin) {
  // Another player's account holds the Google login.
  const std::string other = peer->LoginAsGuest("fedcba9876543210fedcba9876543210");
  engine::GoogleSignInResult owner = GoogleUser("shared");
  ASSERT_FALSE((*peer->Post("/account/linkOtherPlatformAccount", {{"platform_type", "AOS"}, {"platform_data", owner.idToken}},
                            other).envelope)["hasError"].get<bool>());
  StartPlayer();
  const std::string token = AuthTokenHelper::GetAccessToken();
  AccountManagementPopupUI* popup = Open();
  engine::Ref<AccountManagementPopupUI> held = popup;

  // Closing the comparison without a choice changes nothing.
  engine::GoogleSignInServices::Recorder().nextResults.push_back(GoogleUser("shared"));
  popup->OnGoogleAccountClicked();
  ASSERT_TRUE(Pump([&] { return ui().IsOpened<game::AccountDataComparisonPopupUI>() != nullptr; }));
  auto* comparison = static_cast<game::AccountDataComparisonPopupUI*>(ui().IsOpened<game::AccountDataComparisonPopupUI>());
  EXPECT_EQ(comparison->_platformLevelText->text(), "Lv.0");
  EXPECT_EQ(comparison->_guestGoldText->text(), "-") << "without the player data this side keeps its texts";
  ui().Hide(comparison);
  Finish(held, popup->PendingFlow());
  EXPECT_FALSE(HasLink(PeerLinks(token), "AOS", "google-shared"));
  EXPECT_EQ(AuthTokenHelper::GetAccessToken(), token);

  // Link and overwrite keeps this account's data: the login moves here.
  engine::GoogleSignInServices::Recorder().nextResults.push_back(GoogleUser("shared"));
  popup->OnGoogleAccountClicked();
  engine::Task<> flow = popup->PendingFlow();
  ASSERT_TRUE(Pump([&] { return ui().IsOpened<game::AccountDataComparisonPopupUI>() != nullptr; }));
  comparison = static_cast<game::AccountDataComparisonPopupUI*>(ui().IsOpened<game::AccountDataComparisonPopupUI>());
  comparison->_linkAndOverwriteButton->Click();
  ASSERT_TRUE(Pump([&] { return flow.IsCompleted(); }));
  EXPECT_TRUE(HasLink(PeerLinks(token), "AOS", "google-shared"));
  EXPECT_FALSE(HasLink(PeerLinks(other), "AOS", "google-shared"));
}

TEST_F(AccountPopupTest, TheAppleSignInIsBoundToItsStateAndEndsInALink) {
  StartPlayer();
  StartDeepLinks();
  const std::string token = AuthTokenHelper::GetAccessToken();
  AccountManagementPopupUI* popup = Open();
  auto tapped = TapAppleRow(popup);
  const std::string url = tapped.first;
  engine::Task<> flow = tapped.second;
  ASSERT_FALSE(url.empty());
  const std::string query = url.substr(url.find('?') + 1);
  EXPECT_EQ(url.rfind(game::BaseServerService::ConfiguredBaseUrl() + "/appleAuth/start?gamerId=", 0), 0u) << url;
  std::map<std::string, std::string> fields = game::DeepLinkManager::ParseQueryString(query);
  ASSERT_EQ(fields["state"].size(), 32u);
  EXPECT_EQ(game::DeepLinkManager::PercentDecode(fields["gamerId"]), AuthTokenHelper::GetGamerID());

  // A link of another sign-in (wrong state) ends the wait with nothing.
  auto page = peer->Post("/appleAuth/start", {{"gamerId", AuthTokenHelper::GetGamerID()}, {"state", fields["state"]}});
  std::string link = (*page.envelope)["data"]["deepLink"];
  std::string forged = link.substr(0, link.size() - 32) + std::string(32, '0');
  links->OnDeepLinkActivated(forged);
  ASSERT_TRUE(Pump([&] { return flow.IsCompleted(); }));
  EXPECT_EQ(LastToast(), Text("apple_login_failed"));
  EXPECT_TRUE(PeerLinks(token).size() == 1u);

  // The page's own link: the id and its signed token come back, and the account is linked.
  tapped = TapAppleRow(popup);
  flow = tapped.second;
  fields = game::DeepLinkManager::ParseQueryString(tapped.first.substr(tapped.first.find('?') + 1));
  page = peer->Post("/appleAuth/start", {{"gamerId", AuthTokenHelper::GetGamerID()}, {"state", fields["state"]}});
  links->OnDeepLinkActivated((*page.envelope)["data"]["deepLink"]);
  ASSERT_TRUE(Pump([&] { return flow.IsCompleted(); }));
  EXPECT_EQ(LastToast(), Text("apple_link_success"));
  EXPECT_TRUE(HasLink(PeerLinks(token), "IOS", "apple-tester"));
}

// The sign-in page is the game server's of this session: the remote configuration's address
// once it is initialised, the configured one before.
TEST_F(AccountPopupTest, TheAppleSignInPageIsOnTheRemoteConfigurationsServer) {
  StartPlayer();
  StartDeepLinks();
  engine::RemoteConfigServices::Local().Reset();
  engine::RemoteConfigServices::Local().values = Json{{"live_server_url", "http://127.0.0.1:9000/v1"}};
  auto* remote = engine::GameObject::Create("RemoteConfig")->AddComponent<game::FirebaseRemoteConfigManager>();
  engine::Task<> init = remote->InitializeAsync();
  ASSERT_TRUE(Pump([&] { return init.IsCompleted(); }));
  ASSERT_TRUE(remote->IsInitialized());
  locator.Put<game::FirebaseRemoteConfigManager>(remote);

  AccountManagementPopupUI* popup = Open();
  const auto tapped = TapAppleRow(popup);
  const std::string& url = tapped.first;
  const engine::Task<>& flow = tapped.second;
  EXPECT_EQ(url.rfind("http://127.0.0.1:9000/v1/appleAuth/start?gamerId=", 0), 0u) << url;

  // Closing the popup ends the wait with nothing.
  ui().Hide(popup);
  ASSERT_TRUE(Pump([&] { return flow.IsCompleted(); }));
  locator.Remove<game::FirebaseRemoteConfigManager>();
  engine::Object::DestroyImmediate(remote->gameObject());
  engine::RemoteConfigServices::Local().Reset();
}

TEST_F(AccountPopupTest, ASwitchWhoseLoginFailsKeepsTheCredentialsAndSaving) {
  StartPlayer();
  const std::string token = AuthTokenHelper::GetAccessToken();
  const std::string gamerId = AuthTokenHelper::GetGamerID();
  engine::GoogleSignInResult google = GoogleUser("switcher");
  ASSERT_FALSE((*peer->Post("/account/linkOtherPlatformAccount", {{"platform_type", "AOS"}, {"platform_data", google.idToken}},
                            token).envelope)["hasError"].get<bool>());
  server->ClearLinkAccountDataCache();  // linked behind the client's back: the popup asks the server
  AccountManagementPopupUI* popup = Open();
  ASSERT_TRUE(popup->GetLinkedAccount("AOS"));

  // Cancelling the confirmation changes nothing.
  engine::GoogleSignInServices::Recorder().nextResults.push_back(google);
  popup->OnGoogleAccountClicked();
  engine::Task<> flow = popup->PendingFlow();
  Answer(false);
  ASSERT_TRUE(Pump([&] { return flow.IsCompleted(); }));
  EXPECT_FALSE(store->IsSavingBlocked());

  // The peer refuses the login: the old credentials come back and saving goes on.
  engine::GoogleSignInServices::Recorder().nextResults.push_back(google);
  peer->Server().AddFault("/account/createAccountOrLogin", devserver::Fault::Refused(500));
  popup->OnGoogleAccountClicked();
  flow = popup->PendingFlow();
  Answer(true);
  ASSERT_TRUE(Pump([&] { return flow.IsCompleted(); }));
  EXPECT_EQ(LastToast(), Text("account_switch_failed"));
  EXPECT_EQ(AuthTokenHelper::GetAccessToken(), token);
  EXPECT_EQ(AuthTokenHelper::GetGamerID(), gamerId);
  EXPECT_FALSE(store->IsSavingBlocked());
  EXPECT_FALSE(engine::Application::IsQuitRequested());

  // A login that succeeds stores the platform account's credentials and quits after the notice.
  peer->Server().ClearFaults();
  engine::GoogleSignInServices::Recorder().nextResults.push_back(google);
  popup->OnGoogleAccountClicked();
  flow = popup->PendingFlow();
  Answer(true);
  Answer(true);  // the restart notice
  ASSERT_TRUE(Pump([&] { return flow.IsCompleted(); }));
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  EXPECT_EQ(AuthTokenHelper::GetGamerID(), gamerId) << "the account the Google login belongs to";
  EXPECT_TRUE(store->IsSavingBlocked());
}

TEST(AccountTextsTest, NumbersAndDatesOfTheComparison) {
  using game::AccountDataComparisonPopupUI;
  const std::pair<int32_t, const char*> numbers[] = {
      {999, "999"}, {1000, "1.0K"}, {12345, "12.3K"}, {999999, "1000.0K"}, {1000000, "1.0M"}, {1500000, "1.5M"}, {-5, "-5"}};
  for (const auto& [n, shown] : numbers) EXPECT_EQ(AccountDataComparisonPopupUI::FormatNumber(n), shown) << n;
  EXPECT_EQ(AccountDataComparisonPopupUI::FormatDateTime(""), "-");
  const std::pair<const char*, const char*> dates[] = {{"2025-03-14T10:20:30", "25.03.14"},
                                                       {"2025-03-14 10:20:30", "25.03.14"},
                                                       {"03/14/2025 10:20:30", "25.03.14"},
                                                       {"3/4/2025 1:20:30 PM", "25.03.04"},
                                                       {"3/14/2025", "25.03.14"},
                                                       {"14/03/2025", "14/03/2025"},
                                                       {"yesterday", "yesterday"}};
  for (const auto& [text, shown] : dates) EXPECT_EQ(AccountDataComparisonPopupUI::FormatDateTime(text), shown) << text;
  EXPECT_EQ(AccountManagementPopupUI::AppleSignInPageUrl("http://h/v1", "a b&c", "ff"),
            "http://h/v1/appleAuth/start?gamerId=a%20b%26c&state=ff");
}

TEST_F(AccountPopupTest, TheDeletionNeedsTheExactWord) {
  StartPlayer();
  auto* popup = ui().Show<game::AccountDeleteInputPopupUI>();
  RunFor(0.5f);
  for (const char* typed : {"delete", " DELETE", "DELETE ", "DELET"}) {
    popup->_deleteInputField->SetText(typed);
    EXPECT_FALSE(popup->_confirmButton->interactable()) << '"' << typed << '"';
  }
  popup->_deleteInputField->SetText("DELETEDELETE");
  EXPECT_EQ(popup->_deleteInputField->text(), "DELETEDELE") << "ten characters at most";
  popup->_deleteInputField->SetText("DELETE");
  EXPECT_TRUE(popup->_confirmButton->interactable());
  popup->OnConfirmClicked();
  RunFrames(2);
  Answer(false);
  EXPECT_FALSE(engine::Application::IsQuitRequested());
  EXPECT_EQ(peer->Post("/account/sessionCheck", Json::object(), AuthTokenHelper::GetAccessToken()).status, 200);
}

}  // namespace
