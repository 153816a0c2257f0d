/*
 * Shows which platform accounts are linked and runs the flows behind the Apple and Google rows. A
 * click on a linked row switches the game to that platform's account, a click on an unlinked one
 * links it. Both flows begin with the same platform sign-in behind a loading popup and work with
 * the identity token it yields. Rows are painted from _currentLinkAccounts, which comes from the
 * server manager's cache or a token login. Switching blocks saving, replaces the stored
 * credentials and ends in quitting the application. Flows that touch the popup after a wait hold a
 * Ref to it and stop once it is gone.
 */
#include "game/social/account/AccountManagementPopupUI.h"

#include <exception>
#include <map>

#include "engine/net/PlatformIdentity.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/GoogleSignIn.h"
#include "engine/tasks/Awaitables.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/services/AuthTokenHelper.h"
#include "game/server/services/BaseServerService.h"
#include "game/server/ServerManager.h"
#include "game/services/analytics/FirebaseRemoteConfigManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/services/notifications/DeepLinkManager.h"
#include "game/social/SocialUi.h"
#include "game/social/account/AccountDataComparisonPopupUI.h"
#include "game/social/account/AccountDeleteInputPopupUI.h"
#include "game/ui/core/ConfirmPopupUI.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {
namespace {

using social_ui::SetShown;
using social_ui::TableText;

constexpr const char* ACCOUNT_LOG_TAG = "[AccountManagementPopupUI] ";

void AccountToast(const std::string& text) { ToastManager::ShowToast(text, 0.1f); }
void AccountToastKey(const char* key) { AccountToast(TableText(key)); }

// The stored credentials, kept while a switch replaces them.
struct StoredCredentials {
  std::string accessToken;
  std::string gamerId;
  static StoredCredentials Read() { return {AuthTokenHelper::GetAccessToken(), AuthTokenHelper::GetGamerID()}; }
  // Clears first, so nothing written by the failed login stays mixed in with the old values. A
  // value that was empty when read stays cleared instead of being stored as an empty string.
  void Restore() const {
    AuthTokenHelper::ClearAuthData();
    if (!accessToken.empty()) AuthTokenHelper::SaveAccessToken(accessToken);
    if (!gamerId.empty()) AuthTokenHelper::SaveGamerID(gamerId);
  }
};

// Undoes the block set by FlushPendingSavesAndBlockAsync when a switch is rolled back and the old
// account goes on playing.
void UnblockSavingAfterSwitch() {
  if (SaveDataManager* saves = FindManagerQuietly<SaveDataManager>()) saves->UnblockSaving();
}

}  // namespace

// ---- screen ----

void AccountManagementPopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* b = _closeButton.Get()) b->onClick.Add(this, [this] { OnCloseClicked(); });
  if (engine::Button* b = _backgroundButton.Get()) b->onClick.Add(this, [this] { OnCloseClicked(); });
  if (engine::Button* b = _appleAccountButton.Get()) b->onClick.Add(this, [this] { OnAppleAccountClicked(); });
  if (engine::Button* b = _googleAccountButton.Get()) b->onClick.Add(this, [this] { OnGoogleAccountClicked(); });
  if (engine::Button* b = _deleteAccountButton.Get()) b->onClick.Add(this, [this] { OnDeleteAccountClicked(); });
  // The broker is optional: without it _subscribed stays false and Unsubscribe has nothing to
  // undo.
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Subscribe<AppleLoginEventData>(this, &AccountManagementPopupUI::OnAppleLoginDeepLink);
    _subscribed = true;
  }
}

// Called from both Closed and OnDestroy; the flag is dropped first, so the second call does
// nothing.
void AccountManagementPopupUI::Unsubscribe() {
  if (!_subscribed) return;
  _subscribed = false;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->Unsubscribe<AppleLoginEventData>(this);
}

void AccountManagementPopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  _serverManager = FindManagerQuietly<ServerManager>();
  _uiManager = FindManagerQuietly<UIManager>();
  // The load is kept in a member, not awaited. The rows are painted right away from the links
  // known so far and painted again when the load brings a list.
  _pendingLoad = LoadAccountLinkData();
  UpdateAppleAccountUI();
  UpdateGoogleAccountUI();
}

void AccountManagementPopupUI::Closed(const UIParams& param) {
  UIBase::Closed(param);
  Unsubscribe();
  _androidAppleUserId.clear();
  _appleIdentityToken.clear();
  // Dropping the flag also ends a running wait in GetAppleUserIdAsync, which then returns an empty
  // sign-in.
  _isWaitingForDeepLink = false;
}

void AccountManagementPopupUI::OnDestroy() {
  Unsubscribe();
  UIBase::OnDestroy();
}

// Prefers the cached links and sends no request when the cache holds at least one. An empty or
// absent cache leads to a login with the stored token, whose reply carries the list.
engine::Task<> AccountManagementPopupUI::LoadAccountLinkData() {
  try {
    if (_serverManager != nullptr) {
      const auto& cached = _serverManager->GetCachedLinkAccountData();
      if (cached && !cached->empty()) {
        _currentLinkAccounts = *cached;
        UpdateAppleAccountUI();
        UpdateGoogleAccountUI();
        co_return;
      }
    }
    const std::string token = AuthTokenHelper::GetAccessToken();
    // Without a token there is no account to ask about, so the rows stay as painted.
    if (token.empty()) co_return;
    if (_serverManager == nullptr) throw std::runtime_error("ServerManager is missing");
    // The popup can be destroyed while the login is under way; self is tested after the wait,
    // before any member is touched.
    engine::Ref<AccountManagementPopupUI> self = this;
    auto login = _serverManager->LoginAccountByTokenAsync(token);
    auto reply = co_await login;
    if (!self) co_return;
    // The list is replaced only by a reply that really has one. After an error or a reply without
    // links the previous rows remain.
    if (reply && !reply->hasError && reply->data && reply->data->linkAccountData) {
      _currentLinkAccounts = *reply->data->linkAccountData;
      UpdateAppleAccountUI();
      UpdateGoogleAccountUI();
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string(ACCOUNT_LOG_TAG) + "계정 연동 정보 로드 실패: " + e.what());
  }
}

// Returns the first active link of the platform as a copy, so the caller's value survives a later
// replacement of the list. Inactive entries are passed over: a list holding only an inactive
// Google link gives nullopt, and Google counts as not linked.
std::optional<LinkAccountData> AccountManagementPopupUI::GetLinkedAccount(const std::string& platformType) const {
  if (!_currentLinkAccounts) return std::nullopt;
  for (const LinkAccountData& link : *_currentLinkAccounts) {
    if (link.platform_type == platformType && link.active) return link;
  }
  return std::nullopt;
}

// One lookup decides the whole row, so label, identity, "not linked" text and check mark cannot
// disagree. Widgets may be null and are then left out.
void AccountManagementPopupUI::UpdateRow(const char* platformType, engine::Text* action, engine::Text* identity,
                                         engine::Text* unlinked, engine::GameObject* check, const char* switchKey,
                                         const char* linkKey) {
  const std::optional<LinkAccountData> link = GetLinkedAccount(platformType);
  if (action != nullptr) action->SetText(TableText(link ? switchKey : linkKey));
  if (identity != nullptr) {
    // The id stands in for a missing email: a link with email "" and id "u42" shows "u42".
    if (link) identity->SetText(link->platform_user_email.empty() ? link->platform_user_id : link->platform_user_email);
    SetShown(identity, link.has_value());
  }
  if (unlinked != nullptr) {
    if (!link) unlinked->SetText(TableText("not_linked"));
    SetShown(unlinked, !link);
  }
  SetShown(check, link.has_value());
}

void AccountManagementPopupUI::UpdateAppleAccountUI() {
  SetShown(_appleAccountPanel.Get(), true);
  UpdateRow(APPLE_PLATFORM, _appleAccountText.Get(), _appleAccountEmailText.Get(), _appleAccountUnlinkText.Get(),
            _appleAccountCheckBox.Get(), "apple_account_switch", "apple_account_link");
}

void AccountManagementPopupUI::UpdateGoogleAccountUI() {
  if (engine::Button* b = _googleAccountButton.Get()) b->gameObject()->SetActive(true);
  // These are shown before UpdateRow, which then hides the email again for an unlinked account. In
  // the reverse order the email text would stay visible without a link.
  SetShown(_googleAccountText.Get(), true);
  SetShown(_googleAccountEmailText.Get(), true);
  UpdateRow(GOOGLE_PLATFORM, _googleAccountText.Get(), _googleAccountEmailText.Get(), _googleAccountUnlinkText.Get(),
            _googleAccountCheckBox.Get(), "google_account_switch", "google_account_link");
}

void AccountManagementPopupUI::OnCloseClicked() {
  AudioUtils::PlayButtonClick();
  if (_uiManager != nullptr) _uiManager->Hide(this);
}

void AccountManagementPopupUI::OnAppleAccountClicked() {
  AudioUtils::PlayButtonClick();
  // The handler returns while the flow goes on; the member keeps the task.
  _pendingFlow = HandleAppleAccountAsync();
}

void AccountManagementPopupUI::OnGoogleAccountClicked() {
  AudioUtils::PlayButtonClick();
  _pendingFlow = HandleGoogleAccountAsync();
}

void AccountManagementPopupUI::OnDeleteAccountClicked() {
  AudioUtils::PlayButtonClick();
  HandleDeleteAccountAsync();
}

engine::Task<> AccountManagementPopupUI::HandleAppleAccountAsync() {
  // The choice falls once, at the click, from the links known then; a list that arrives later does
  // not redirect a running flow.
  engine::Task<> flow = GetLinkedAccount(APPLE_PLATFORM) ? SwitchToAppleAccountAsync() : LinkAppleAccountAsync();
  co_await flow;
}

engine::Task<> AccountManagementPopupUI::HandleGoogleAccountAsync() {
  engine::Task<> flow = GetLinkedAccount(GOOGLE_PLATFORM) ? SwitchToGoogleAccountAsync() : LinkGoogleAccountAsync();
  co_await flow;
}

void AccountManagementPopupUI::HandleDeleteAccountAsync() {
  if (_uiManager != nullptr) _uiManager->Show<AccountDeleteInputPopupUI>();
}

// A text equal to its own key counts as missing, just like an empty one. If the key "loading"
// comes back as "loading", the caller's fallback is shown instead.
std::string AccountManagementPopupUI::GetLocalizedTextOrDefault(const std::string& localizationKey,
                                                                const std::string& fallbackText) {
  const std::string text = TableText(localizationKey);
  return text.empty() || text == localizationKey ? fallbackText : text;
}

// Returns true only when this call opened the loading popup. If one is already open, its message
// is replaced and false is returned, so that whoever opened it stays responsible for closing it.
bool AccountManagementPopupUI::TryShowServerLoadingPopup(const std::string& localizationKey,
                                                         const std::string& fallbackText) {
  const std::string message = GetLocalizedTextOrDefault(localizationKey, fallbackText);
  // _uiManager is filled in Opened, so the lookup covers a call made without it.
  UIManager* ui = _uiManager != nullptr ? _uiManager : FindManagerQuietly<UIManager>();
  if (ui != nullptr) {
    if (auto* open = dynamic_cast<ServerLoadingPopupUI*>(ui->IsOpened<ServerLoadingPopupUI>())) {
      open->SetMessage(message);
      return false;
    }
  }
  ServerLoadingPopupUI::Show(message);
  return true;
}

// Takes the result of TryShowServerLoadingPopup. With false the popup belongs to someone else and
// stays up.
void AccountManagementPopupUI::HideServerLoadingPopup(bool shouldHide) {
  if (shouldHide) ServerLoadingPopupUI::Hide();
}

// ---- platform sign-in ----

std::string AccountManagementPopupUI::AppleSignInPageUrl(const std::string& baseUrl, const std::string& gamerId,
                                                         const std::string& state) {
  // Both values are percent-encoded so that they cannot break the query apart: a gamerId of "a&b"
  // becomes "a%26b" and does not start a new parameter.
  return baseUrl + std::string(engine::net::APPLE_SIGN_IN_PAGE_PATH) + "?gamerId=" + engine::net::PercentEncode(gamerId) +
         "&state=" + engine::net::PercentEncode(state);
}

// Opens the sign-in page outside the game and polls for the id that OnAppleLoginDeepLink stores.
// The wait has two phases: an open-ended one while the player is away, then a limited number of
// polls after the return to the foreground. Failures end in an empty PlatformSignIn, which callers
// detect with Ok().
engine::Task<PlatformSignIn> AccountManagementPopupUI::GetAppleUserIdAsync() {
  // Leftovers of an earlier attempt must go first, or the first poll would take the old id as this
  // sign-in's answer.
  _androidAppleUserId.clear();
  _appleIdentityToken.clear();
  try {
    const std::string gamerId = AuthTokenHelper::GetGamerID();
    if (gamerId.empty()) {
      RLog::LogError(std::string(ACCOUNT_LOG_TAG) + "GamerID를 찾을 수 없습니다.");
      co_return PlatformSignIn{};
    }
    DeepLinkManager* links = FindManagerQuietly<DeepLinkManager>();
    if (links == nullptr) {
      RLog::LogError(std::string(ACCOUNT_LOG_TAG) + "DeepLinkManager를 찾을 수 없습니다.");
      co_return PlatformSignIn{};
    }
    // The page is the game server's: the address every request of this session goes to.
    const std::string base = BaseServerService::BaseUrlFrom(FindManagerQuietly<FirebaseRemoteConfigManager>());
    const std::string url = AppleSignInPageUrl(base, gamerId, links->BeginPendingSignIn());
    // Both flags are set before the page opens. OnApplicationPause ignores a return to the
    // foreground while nothing is awaited, so setting them later could lose it.
    _isWaitingForDeepLink = true;
    _hasReturnedToForeground = false;
    engine::Ref<AccountManagementPopupUI> self = this;
    engine::Application::OpenURL(url);
    // Yields a result once an id has arrived and ends the wait with it. It reads members through
    // the popup, so it may be called only after self has been tested.
    auto taken = [&]() -> std::optional<PlatformSignIn> {
      if (_androidAppleUserId.empty()) return std::nullopt;
      _isWaitingForDeepLink = false;
      return PlatformSignIn{_androidAppleUserId, {}, _appleIdentityToken};
    };
    // Runs without a time limit, since the player may take long on the page. It ends when the
    // popup is gone, when the handler or Closed drops the waiting flag, or when the game is back
    // in the foreground.
    while (self && _isWaitingForDeepLink && !_hasReturnedToForeground) {
      co_await engine::Delay(POLL_MS, engine::DelayType::Unscaled);
      if (!self) co_return PlatformSignIn{};
      if (auto result = taken()) co_return *result;
    }
    // The link may be delivered a little after the game resumes, so the return alone is not yet a
    // failure. Each round sleeps first and then looks, and the number of rounds bounds the wait.
    for (int32_t waits = 0; self && _isWaitingForDeepLink && waits < FOREGROUND_GRACE_WAITS; ++waits) {
      co_await engine::Delay(POLL_MS, engine::DelayType::Unscaled);
      if (!self) co_return PlatformSignIn{};
      if (auto result = taken()) co_return *result;
    }
    if (!self) co_return PlatformSignIn{};
    // No longer waiting, so a later return to the foreground is not recorded for this attempt.
    _isWaitingForDeepLink = false;
    RLog::LogError(std::string(ACCOUNT_LOG_TAG) +
                   "Apple 로그인 타임아웃 (포그라운드 복귀 후 10초). DeepLink를 받지 못했습니다.");
  } catch (const std::exception& e) {
    RLog::LogError(std::string(ACCOUNT_LOG_TAG) + "Android Apple 로그인 예외: " + e.what() + "\n");
    _isWaitingForDeepLink = false;
  }
  co_return PlatformSignIn{};
}

// Hands the page's answer to the polling coroutine through members. A usable answer stores id and
// token and leaves the waiting flag set, because the poll clears it when it takes them. A failed
// answer or one with an empty id drops the flag, which ends the wait early.
void AccountManagementPopupUI::OnAppleLoginDeepLink(const AppleLoginEventData& message) {
  if (!message.IsSuccess) {
    RLog::LogError(std::string(ACCOUNT_LOG_TAG) + "Apple 로그인 실패: " + message.ErrorMessage);
    _androidAppleUserId.clear();
  } else if (message.AppleUserId.empty()) {
    RLog::LogError(std::string(ACCOUNT_LOG_TAG) + "Apple User ID가 비어있습니다.");
    _androidAppleUserId.clear();
  } else {
    _androidAppleUserId = message.AppleUserId;
    _appleIdentityToken = message.IdentityToken;
    return;  // taken at the next poll
  }
  _isWaitingForDeepLink = false;
}

void AccountManagementPopupUI::OnApplicationPause(bool paused) {
  // Leaving the game for the page arrives as paused = true and is ignored; only the return during
  // a wait starts the limited phase.
  if (!paused && _isWaitingForDeepLink) _hasReturnedToForeground = true;
}

// Signs out before asking, so the request does not build on an earlier session. A failed status
// and an exception during the sign-in are both logged and become an empty result.
engine::Task<PlatformSignIn> AccountManagementPopupUI::GetGoogleUserDataAsync() {
  engine::IGoogleSignIn& google = engine::GoogleSignInServices::Service();
  // The service is configured once; later sign-ins reuse that configuration.
  if (!_isGoogleInitialized) {
    engine::GoogleSignInConfiguration configuration;
    configuration.webClientId = std::string(engine::net::GOOGLE_WEB_CLIENT_ID);
    configuration.useGameSignIn = false;
    configuration.requestEmail = true;
    // The id token is what the server calls of both flows are given, so it has to be requested; no
    // auth code is used.
    configuration.requestIdToken = true;
    configuration.requestAuthCode = false;
    google.Configure(configuration);
    _isGoogleInitialized = true;
  }
  // This stands outside the try: an exception here travels up to SignInBehindLoadingAsync, which
  // hides the loading popup and passes it on.
  google.SignOut();
  co_await engine::Delay(POLL_MS, engine::DelayType::Unscaled);
  try {
    engine::Task<engine::GoogleSignInResult> signIn = google.SignInAsync();
    engine::GoogleSignInResult result = co_await signIn;
    if (!result.ok) {
      RLog::LogError(std::string(ACCOUNT_LOG_TAG) + "Google Sign-In Failed: Status=" + result.status +
                     " Code=" + std::to_string(result.statusCode) + " Message=" + result.message);
      co_return PlatformSignIn{};
    }
    co_return PlatformSignIn{result.userId, result.email, result.idToken};
  } catch (const std::exception& e) {
    RLog::LogError(std::string(ACCOUNT_LOG_TAG) + "Google Sign-In Failed: " + e.what());
  }
  co_return PlatformSignIn{};
}

// The same sign-in with the email removed, for the switch flow, which needs just the identity
// token.
engine::Task<PlatformSignIn> AccountManagementPopupUI::GetGoogleUserIdAsync() {
  engine::Task<PlatformSignIn> signing = GetGoogleUserDataAsync();
  PlatformSignIn signIn = co_await signing;
  signIn.email.clear();
  co_return signIn;
}

engine::Task<PlatformSignIn> AccountManagementPopupUI::SignInAsync(const std::string& platformType, bool withEmail) {
  // Any type other than APPLE_PLATFORM is treated as Google. withEmail has no effect for Apple,
  // whose sign-in returns no email.
  engine::Task<PlatformSignIn> signIn = platformType == APPLE_PLATFORM ? GetAppleUserIdAsync()
                                        : withEmail                    ? GetGoogleUserDataAsync()
                                                                       : GetGoogleUserIdAsync();
  PlatformSignIn result = co_await signIn;
  co_return result;
}

// The loading toast and popup (hidden again also when the sign-in throws) around the sign-in.
engine::Task<PlatformSignIn> AccountManagementPopupUI::SignInBehindLoadingAsync(std::string platformType,
                                                                                std::string loadingFallback,
                                                                                bool withEmail) {
  AccountToast(GetLocalizedTextOrDefault("loading", loadingFallback));
  // Remembers whether this call opened the popup, so both exits below hide just what it opened.
  const bool opened = TryShowServerLoadingPopup("loading", loadingFallback);
  PlatformSignIn signIn;
  try {
    engine::Task<PlatformSignIn> signing = SignInAsync(platformType, withEmail);
    signIn = co_await signing;
  } catch (...) {
    HideServerLoadingPopup(opened);
    throw;
  }
  HideServerLoadingPopup(opened);
  co_return signIn;
}

// ---- switch ----

engine::Task<> AccountManagementPopupUI::SwitchToAppleAccountAsync() {
  // No coroutine itself: it passes on the inner task. The literals are copied into by-value
  // parameters, which the inner coroutine keeps across its waits.
  return SwitchToPlatformAccountAsync(APPLE_PLATFORM, {"Apple", "Apple 계정 정보를 확인 중입니다...",
                                                       "apple_login_failed_text", "Apple 계정 확인에 실패했습니다."});
}

engine::Task<> AccountManagementPopupUI::SwitchToGoogleAccountAsync() {
  return SwitchToPlatformAccountAsync(GOOGLE_PLATFORM, {"Google", "Google 계정 정보를 확인 중입니다...",
                                                        "google_login_failed_text", "Google 계정 확인에 실패했습니다."});
}

// Switches only to a platform that is linked; the test is repeated here although the click handler
// made it too. After a good sign-in SwitchAccount does the rest with the identity token. The
// strings are taken by value because the caller's temporaries are gone by the first resume.
engine::Task<> AccountManagementPopupUI::SwitchToPlatformAccountAsync(std::string platformType, PlatformTexts texts) {
  if (!GetLinkedAccount(platformType)) co_return;
  engine::Task<PlatformSignIn> signing = SignInBehindLoadingAsync(platformType, texts.loadingFallback, false);
  const PlatformSignIn signIn = co_await signing;
  if (!signIn.Ok()) {
    AccountToast(GetLocalizedTextOrDefault(texts.failedKey, texts.failedFallback));
    co_return;
  }
  engine::Task<> switching = SwitchAccount(platformType, signIn.identityToken);
  co_await switching;
}

// Asks the player, stops saving, replaces the credentials and logs in under the platform identity.
// Until the login succeeds, a failure puts the old credentials back and allows saving again.
engine::Task<> AccountManagementPopupUI::SwitchAccount(std::string platformType, std::string identityToken) {
  // Holds a value only between clearing the credentials and a successful login. The catch block
  // reads it as the sign that there is something to roll back.
  std::optional<StoredCredentials> previous;
  try {
    engine::Task<bool> asking = ShowAccountSwitchConfirmPopupAsync();
    const bool confirmed = co_await asking;
    // Declining costs nothing: neither saving nor the credentials have been touched yet.
    if (!confirmed) co_return;
    AccountToastKey("account_switching");
    // The last save has to run while the old account's credentials are still stored, hence before
    // the clearing below.
    engine::Task<> flushing = FlushPendingSavesAndBlockAsync();
    co_await flushing;
    previous = StoredCredentials::Read();
    AuthTokenHelper::ClearAuthData();
    // The cached links describe the account being left; keeping them would let LoadAccountLinkData
    // show them for the next one.
    if (_serverManager != nullptr) _serverManager->ClearLinkAccountDataCache();
    ServerManager* server = FindManagerQuietly<ServerManager>();
    if (server == nullptr) {
      previous->Restore();
      UnblockSavingAfterSwitch();
      co_return;
    }
    auto login = server->CreateAccountOrLoginAsync(platformType, identityToken);
    auto reply = co_await login;
    // No reply and a reply with an error are treated alike: the old account is put back and the
    // player stays in it.
    if (!reply || reply->hasError) {
      previous->Restore();
      UnblockSavingAfterSwitch();
      AccountToastKey("account_switch_failed");
      co_return;
    }
    // The new account is in effect from here. Without the reset, an exception in the restart popup
    // would put the old credentials back over it. Saving stays blocked until the quit, so the old
    // account's data in memory is not written under the new one.
    previous.reset();
    engine::Task<> restarting = ShowRestartRequiredPopupAsync();
    co_await restarting;
  } catch (const std::exception& e) {
    // An exception from the question itself leaves this empty, and then there is nothing to undo.
    if (previous) {
      previous->Restore();
      UnblockSavingAfterSwitch();
    }
    RLog::LogError(std::string(ACCOUNT_LOG_TAG) + "계정 전환 실패: " + e.what());
    AccountToastKey("account_switch_error");
  }
}

// Used when the player keeps the platform account's data during linking. The search reply already
// carries that account's token, so no login is needed here, and no further question either,
// because the comparison popup has asked it.
engine::Task<> AccountManagementPopupUI::SwitchAccountByTokenAsync(std::string accessToken) {
  try {
    // Tested before anything is changed: an empty token leaves saving, cache and current
    // credentials as they are.
    if (accessToken.empty()) {
      RLog::LogError(std::string(ACCOUNT_LOG_TAG) + "플랫폼 데이터에 accessToken이 없습니다.");
      AccountToastKey("account_switch_failed");
      co_return;
    }
    AccountToastKey("account_switching");
    engine::Task<> flushing = FlushPendingSavesAndBlockAsync();
    co_await flushing;
    AuthTokenHelper::ClearAuthData();
    if (_serverManager != nullptr) _serverManager->ClearLinkAccountDataCache();
    // Stored after ClearAuthData; the other way round the clearing would wipe the new token.
    AuthTokenHelper::SaveAccessToken(accessToken);
    engine::Task<> restarting = ShowRestartRequiredPopupAsync();
    co_await restarting;
  } catch (const std::exception& e) {
    RLog::LogError(std::string(ACCOUNT_LOG_TAG) + "토큰 기반 계정 전환 실패: " + e.what());
    AccountToastKey("account_switch_error");
  }
}

// Leaves saving blocked when it returns, whether or not the last save succeeded. SwitchAccount
// lifts the block when it rolls back. Without a SaveDataManager there is nothing to block and the
// switch goes on.
engine::Task<> AccountManagementPopupUI::FlushPendingSavesAndBlockAsync() {
  SaveDataManager* saves = FindManagerQuietly<SaveDataManager>();
  if (saves == nullptr) co_return;
  try {
    saves->BlockSaving();
    engine::Task<> saving = saves->SaveImmediateAsync();
    co_await saving;
  } catch (...) {
    // A failed last save does not stop the switch.
  }
}

// Turns the two callbacks of the confirmation popup into a value to await, by looking at the
// answer once per frame.
engine::Task<bool> AccountManagementPopupUI::ShowAccountSwitchConfirmPopupAsync() {
  auto message = GetLocalizedTextOrDefault("account_switch_confirm_message",
                                           "계정을 전환하면 게임이 재시작됩니다.\n계속하시겠습니까?");
  // Shared by the coroutine and both callbacks, so it lives as long as the last of them. Confirm
  // writes {true, true} and cancel {false, true}; the second value ends the wait, the first is
  // returned.
  auto answer = std::make_shared<std::pair<bool, bool>>(false, false);  // confirmed, answered
  ConfirmPopupUI::ShowConfirmPopup(message, GetLocalizedTextOrDefault("confirm", "확인"),
                                   GetLocalizedTextOrDefault("cancel", "취소"),
                                   [answer] { *answer = {true, true}; }, [answer] { *answer = {false, true}; });
  while (!answer->second) co_await engine::NextFrame();
  co_return answer->first;
}

// Offers a single button with an empty cancel text. The coroutine waits for it and then quits the
// application; nothing here starts it again.
engine::Task<> AccountManagementPopupUI::ShowRestartRequiredPopupAsync() {
  auto message = GetLocalizedTextOrDefault("account_switch_restart_message",
                                           "계정 전환이 완료되었습니다.\n게임을 재시작합니다.");
  auto answered = std::make_shared<bool>(false);
  ConfirmPopupUI::ShowConfirmPopup(message, GetLocalizedTextOrDefault("confirm", "확인"), {},
                                   [answered] { *answered = true; });
  while (!*answered) co_await engine::NextFrame();
  engine::Application::Quit();
}

// ---- linking ----

engine::Task<> AccountManagementPopupUI::LinkAppleAccountAsync() { return LinkPlatformAccountAsync(APPLE_PLATFORM); }

engine::Task<> AccountManagementPopupUI::LinkGoogleAccountAsync() { return LinkPlatformAccountAsync(GOOGLE_PLATFORM); }

// Signs in, asks the server whether the platform account already has game data, lets the player
// choose if it does, and then links. UseGuest goes on to the link call, UsePlatform leaves for a
// switch, and Cancel ends with nothing changed.
engine::Task<> AccountManagementPopupUI::LinkPlatformAccountAsync(std::string platformType) {
  const bool apple = platformType == APPLE_PLATFORM;
  // Also the prefix of the text keys: "google" gives "google_login_failed", "google_link_failed",
  // "google_link_success" and "google_link_error". A further platform would need the same set.
  const std::string name = apple ? "apple" : "google";
  const std::string loadingFallback = apple ? "Apple 로그인 중입니다..." : "Google 로그인 중입니다...";
  engine::Ref<AccountManagementPopupUI> self = this;
  try {
    engine::Task<PlatformSignIn> signing = SignInBehindLoadingAsync(platformType, loadingFallback, true);
    const PlatformSignIn signIn = co_await signing;
    if (!self) co_return;
    if (!signIn.Ok()) {
      AccountToast(GetLocalizedTextOrDefault(name + "_login_failed",
                                      apple ? "Apple 로그인에 실패했습니다." : "Google 로그인에 실패했습니다."));
      co_return;
    }
    if (_serverManager == nullptr) throw std::runtime_error("ServerManager is missing");
    // This has to come before the link call, since its answer decides whether the player must
    // choose first.
    auto searching = _serverManager->SearchPlatformLoginDataAsync(platformType, signIn.identityToken);
    auto search = co_await searching;
    if (!self) co_return;
    if (!search || search->hasError) {
      // Without the answer the link would overwrite without the player's choice.
      AccountToastKey((name + "_link_failed").c_str());
      co_return;
    }
    // A platform account without game data has nothing to lose, so it is linked without a
    // question.
    if (search->data && search->data->hasData) {
      // Starts at Cancel, so closing the comparison popup without a decision counts as cancelling.
      // It is shared because the callback lives in the popup and not in this coroutine.
      auto choice = std::make_shared<EAccountDataChoice>(EAccountDataChoice::Cancel);
      UIBase* comparison = nullptr;
      if (_uiManager != nullptr) {
        // Spelled out as std::function because that is the type the popup expects as its fifth
        // parameter; a bare lambda has a type of its own.
        std::function<void(EAccountDataChoice)> decide = [choice](EAccountDataChoice c) { *choice = c; };
        comparison = _uiManager->Show<AccountDataComparisonPopupUI>(
            UIParams{platformType, signIn.userId, *search->data, AccountDataComparisonPopupUI::CreateCurrentGuestAccountData(),
                     decide});
      }
      // Waits for the popup to close, not for the callback, so every way of closing it ends the
      // loop. If it could not be shown, the loop is skipped, the choice is still Cancel and
      // nothing is linked.
      while (comparison != nullptr && self && _uiManager->IsOpened<AccountDataComparisonPopupUI>() != nullptr)
        co_await engine::NextFrame();
      if (!self) co_return;
      if (*choice == EAccountDataChoice::Cancel) co_return;
      if (*choice == EAccountDataChoice::UsePlatform) {
        // Taking over the platform account replaces the link: the method returns afterwards and
        // sends no link request.
        engine::Task<> switching = SwitchAccountByTokenAsync(search->data->accessToken);
        co_await switching;
        co_return;
      }
    }
    const std::string email = apple ? std::string() : signIn.email;
    auto linking = _serverManager->LinkOtherPlatformAccountAsync(platformType, signIn.identityToken, email);
    auto linked = co_await linking;
    if (!self) co_return;
    if (!linked || linked->hasError) {
      AccountToastKey((name + "_link_failed").c_str());
      co_return;
    }
    // A reply with a new access token changes the stored credentials. This path saves the token,
    // refreshes the cache and closes the popup at once, so the row update, reward display and
    // currency reload below are not reached.
    if (linked->data && !linked->data->access_token.empty()) {
      AuthTokenHelper::SaveAccessToken(linked->data->access_token);
      // An absent or empty list does not overwrite the cache.
      if (linked->data->linkAccountData && !linked->data->linkAccountData->empty())
        _serverManager->CacheLinkAccountData(*linked->data->linkAccountData);
      AccountToastKey((name + "_link_success").c_str());
      if (_uiManager != nullptr) _uiManager->Hide(this);
      co_return;
    }
    AccountToastKey((name + "_link_success").c_str());
    // Without a new token the rows are repainted from the manager's cache, whatever it holds at
    // this point.
    _currentLinkAccounts = _serverManager->GetCachedLinkAccountData();
    UpdateAppleAccountUI();
    UpdateGoogleAccountUI();
    if (linked->data && linked->data->changedItems && !linked->data->changedItems->empty())
      ShowLinkAccountRewards(*linked->data->changedItems);
    // Reads the currency amounts back from the server, so that the wallet matches what the link
    // has granted.
    if (PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>()) {
      engine::Task<bool> reading = player->LoadAndApplyServerCurrencyDataAsync();
      co_await reading;
      // The last wait of the flow: past it _uiManager is a member of a popup that may be gone.
      if (!self) co_return;
    }
    if (_uiManager != nullptr) _uiManager->Hide(this);
  } catch (const std::exception& e) {
    // Uses locals and static calls only, so it also works when the popup was destroyed during a
    // wait.
    RLog::LogError(std::string(ACCOUNT_LOG_TAG) + (apple ? "Apple" : "Google") + " 계정 연동 실패: " + e.what());
    AccountToastKey((name + "_link_error").c_str());
  }
}

// Only displays the rewards; the amounts themselves come through the currency reload in
// LinkPlatformAccountAsync.
void AccountManagementPopupUI::ShowLinkAccountRewards(const std::vector<RewardItem>& rewards) {
  std::map<ECurrencyType, int32_t> shown;
  for (const RewardItem& item : rewards) {
    // Items whose id does not name an ECurrencyType are left out. The map has one entry per
    // currency, so a repeated id keeps its later count.
    if (auto type = engine::EnumTryParse<ECurrencyType>(item.item_id)) shown[*type] = item.item_count;
  }
  // With no currency among the items, no empty reward popup is opened.
  if (shown.empty()) return;
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (RewardClaimPopupUI* popup = ui->Show<RewardClaimPopupUI>())
    popup->ShowAlreadyClaimedRewards(shown, TableText("account_link_reward_title"));
}

}  // namespace game
