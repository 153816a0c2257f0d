#pragma once
// The account popup (Popup layer, destroyed on hide): for Apple ("IOS") and Google ("AOS") it
// shows whether the current game account has an active link and which identity is linked;
// tapping an unlinked row links the platform account to this one (a search first: when the
// platform account already has a game account with data the player chooses which to keep),
// tapping a linked row switches the game to the platform's account; the delete button opens the
// deletion popup. A switch sends what is pending, blocks saving and replaces the stored
// credentials; the old ones are kept until the new login succeeds and are put back (saving
// unblocked) when it fails. Platform logins send the platform's signed identity token, never a
// bare user id. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/messages/AppMessages.h"
#include "game/server/records/AccountRecords.h"
#include "game/server/records/RewardItem.h"
#include "game/ui/core/UIBase.h"

namespace game {

class ServerManager;
class UIManager;

// The platform identity a sign-in yields: the user id, the e-mail (Google only) and the signed
// identity token the game server verifies. Empty user id: the sign-in failed.
struct PlatformSignIn {
  std::string userId;
  std::string email;
  std::string identityToken;
  bool Ok() const { return !userId.empty() && !identityToken.empty(); }
};

class AccountManagementPopupUI : public UIBase {
 public:
  static constexpr const char* APPLE_PLATFORM = "IOS";
  static constexpr const char* GOOGLE_PLATFORM = "AOS";
  static constexpr int32_t POLL_MS = 100;
  static constexpr int32_t FOREGROUND_GRACE_WAITS = 100;

  // ---- layout ----
  engine::Ref<engine::GameObject> _appleAccountPanel;
  engine::Ref<engine::Button> _appleAccountButton;
  engine::Ref<engine::Text> _appleAccountText;
  engine::Ref<engine::Text> _appleAccountEmailText;
  engine::Ref<engine::Text> _appleAccountUnlinkText;
  engine::Ref<engine::GameObject> _appleAccountCheckBox;
  engine::Ref<engine::Button> _googleAccountButton;
  engine::Ref<engine::Text> _googleAccountText;
  engine::Ref<engine::Text> _googleAccountEmailText;
  engine::Ref<engine::Text> _googleAccountUnlinkText;
  engine::Ref<engine::GameObject> _googleAccountCheckBox;
  engine::Ref<engine::Button> _deleteAccountButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundButton;

  // ---- rows and buttons ----
  std::optional<LinkAccountData> GetLinkedAccount(const std::string& platformType) const;
  void UpdateAppleAccountUI();
  void UpdateGoogleAccountUI();
  engine::Task<> LoadAccountLinkData();
  void OnCloseClicked();
  void OnAppleAccountClicked();
  void OnGoogleAccountClicked();
  void OnDeleteAccountClicked();
  engine::Task<> HandleAppleAccountAsync();
  engine::Task<> HandleGoogleAccountAsync();
  void HandleDeleteAccountAsync();

  static std::string GetLocalizedTextOrDefault(const std::string& localizationKey, const std::string& fallbackText);
  bool TryShowServerLoadingPopup(const std::string& localizationKey, const std::string& fallbackText);
  static void HideServerLoadingPopup(bool shouldHide);

  // ---- switch ----
  engine::Task<> SwitchToAppleAccountAsync();
  engine::Task<> SwitchToGoogleAccountAsync();
  engine::Task<> SwitchAccount(std::string platformType, std::string identityToken);
  engine::Task<> SwitchAccountByTokenAsync(std::string accessToken);
  static engine::Task<> FlushPendingSavesAndBlockAsync();
  static engine::Task<bool> ShowAccountSwitchConfirmPopupAsync();
  static engine::Task<> ShowRestartRequiredPopupAsync();

  // ---- platform sign-in ----
  // The Apple page opens in the browser with the gamer id and the one-time state of the
  // deep-link handler; the returning link carries the id and its signed token.
  engine::Task<PlatformSignIn> GetAppleUserIdAsync();
  void OnAppleLoginDeepLink(const AppleLoginEventData& message);
  engine::Task<PlatformSignIn> GetGoogleUserDataAsync();
  // The switch's sign-in: the identity without the e-mail.
  engine::Task<PlatformSignIn> GetGoogleUserIdAsync();
  static std::string AppleSignInPageUrl(const std::string& baseUrl, const std::string& gamerId, const std::string& state);

  // ---- linking ----
  engine::Task<> LinkAppleAccountAsync();
  engine::Task<> LinkGoogleAccountAsync();
  static void ShowLinkAccountRewards(const std::vector<RewardItem>& rewards);

  const std::optional<std::vector<LinkAccountData>>& CurrentLinkAccounts() const { return _currentLinkAccounts; }
  const engine::Task<>& PendingFlow() const { return _pendingFlow; }
  const engine::Task<>& PendingLoad() const { return _pendingLoad; }

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  struct PlatformTexts {
    const char* platform;
    const char* loadingFallback;
    const char* failedKey;
    const char* failedFallback;
  };
  engine::Task<PlatformSignIn> SignInAsync(const std::string& platformType, bool withEmail);
  engine::Task<PlatformSignIn> SignInBehindLoadingAsync(std::string platformType, std::string loadingFallback,
                                                        bool withEmail);
  engine::Task<> SwitchToPlatformAccountAsync(std::string platformType, PlatformTexts texts);
  engine::Task<> LinkPlatformAccountAsync(std::string platformType);
  void UpdateRow(const char* platformType, engine::Text* action, engine::Text* identity, engine::Text* unlinked,
                 engine::GameObject* check, const char* switchKey, const char* linkKey);
  void Unsubscribe();

  ServerManager* _serverManager = nullptr;
  UIManager* _uiManager = nullptr;
  std::optional<std::vector<LinkAccountData>> _currentLinkAccounts;
  bool _isGoogleInitialized = false;
  std::string _androidAppleUserId;
  std::string _appleIdentityToken;
  bool _isWaitingForDeepLink = false;
  bool _hasReturnedToForeground = false;
  bool _subscribed = false;
  engine::Task<> _pendingFlow;
  engine::Task<> _pendingLoad;
};

}  // namespace game
