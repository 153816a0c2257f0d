/*
 * Decides when the player is asked for a store review, runs the store's review flow and opens the
 * support mail. ReadyToOpenPopup arms a flag that outside code reads; OpenReviewPopup clears it,
 * stores the time of the prompt and waits until the popup is gone. The review answer and the
 * seven-day test are read from the local preferences on first use and kept in optionals, where
 * empty means not read yet. The store flow has two steps, request and launch, and a failure in
 * either one opens the store page instead.
 */
#include "game/services/notifications/StoreReviewManager.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <memory>

#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/VendorServices.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Cancellation.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/save/PlayerDataManager.h"
#include "game/server/ServerManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/core/ConfirmPopupUI.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/InduceReviewPopup.h"

namespace game {

REGISTER_MANAGER(StoreReviewManager);

engine::Task<> StoreReviewManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  co_await BaseService::InitializeAsync();
  _playerDataManager = GetManager<PlayerDataManager>();
}

void StoreReviewManager::Cleanup() {
  _playerDataManager = nullptr;
  // Emptied rather than set to false, so that the next question reads the preferences again.
  _isAlreadyReview.reset();
  _isPopupOpenWithinSevenDays.reset();
  BaseService::Cleanup();
}

PlayerDataManager* StoreReviewManager::FindPlayerData() {
  if (_playerDataManager == nullptr) _playerDataManager = GetManager<PlayerDataManager>();
  return _playerDataManager;
}

bool StoreReviewManager::IsAlreadyReview() {
  // Read once and then served from memory. A stored value other than 1 counts as not reviewed.
  if (!_isAlreadyReview) _isAlreadyReview = engine::Prefs::Default().GetInt(STORE_REVIEW_KEY, 0) == 1;
  return *_isAlreadyReview;
}

void StoreReviewManager::SetIsAlreadyReview(bool value) {
  // An empty optional equals neither true nor false, so the first call gets past this test and is
  // written even when nothing was read before.
  if (_isAlreadyReview == value) return;
  _isAlreadyReview = value;
  // Written to the store, which the application saves on pause and quit.
  engine::Prefs::Default().SetInt(STORE_REVIEW_KEY, value ? 1 : 0);
}

bool StoreReviewManager::IsPopupOpenWithInSevenDays() {
  if (_isPopupOpenWithinSevenDays) return *_isPopupOpenWithinSevenDays;
  bool within = false;
  const std::string text = engine::Prefs::Default().GetString(LAST_REVIEW_POPUP_DATE_KEY, "");
  int64_t packed = 0;
  // The whole text must be one decimal number: "123abc" stops early, fails the end test below and
  // counts as no recent prompt, as does an empty text.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), packed);
  auto* time = GetManager<ServerTimeManager>();
  if (!text.empty() && error == std::errc() && end == text.data() + text.size() && time != nullptr) {
    if (auto shown = engine::DateTime::TryFromBinary(packed)) {
      // A prompt 6.5 days ago is within the span, one exactly 7.0 days ago is not. A stored time
      // later than now gives a negative span and also counts as within.
      within = (time->NowUnscaled() - *shown).TotalDays() < SEVEN_DAYS;
    }
  }
  // Kept until the setter or Cleanup runs, so later questions neither parse the date nor ask for
  // the clock again.
  _isPopupOpenWithinSevenDays = within;
  return within;
}

void StoreReviewManager::SetIsPopupOpenWithInSevenDays(bool value) {
  _isPopupOpenWithinSevenDays = value;
  // False changes the remembered answer alone. The stored date stays, and decides again after
  // Cleanup.
  if (!value) return;
  auto* time = GetManager<ServerTimeManager>();
  if (time == nullptr) return;
  engine::Prefs::Default().SetString(LAST_REVIEW_POPUP_DATE_KEY, std::to_string(time->NowUnscaled().ToBinary()));
}

bool StoreReviewManager::CheckClearCondition() {
  PlayerDataManager* player = FindPlayerData();
  return player != nullptr && player->HasStageClearRecord(CLEAR_CONDITION_STAGE_ID);
}

void StoreReviewManager::ReadyToOpenPopup() {
  // The tests run from left to right and stop at the first failure, so the preferences are not
  // read before the stage is cleared.
  if (CheckClearCondition() && !IsAlreadyReview() && !IsPopupOpenWithInSevenDays()) {
    _readyToOpen = true;
    // Arming drops an earlier jackpot mark, so a caller that wants it must set it after this call.
    // A failed arming leaves the mark as it was.
    _isJackpot = false;
  } else {
    _readyToOpen = false;
  }
}

void StoreReviewManager::SetAlreadyReview() {
  if (!IsAlreadyReview()) SetIsAlreadyReview(true);
}

engine::Task<> StoreReviewManager::OpenReviewPopup() {
  auto pin = PinForCoroutine();
  if (!CheckClearCondition()) co_return;
  UIManager* ui = GetManager<UIManager>();
  if (ui == nullptr) co_return;
  // Recorded before the popup is shown, so a ReadyToOpenPopup that runs while it is open finds a
  // recent prompt and does not arm another.
  SetIsPopupOpenWithInSevenDays(true);
  _readyToOpen = false;
  co_await ui->ShowAsync<InduceReviewPopup>();
  while (true) {
    // The manager is looked up afresh for each frame, because it can go away during the wait. Its
    // absence ends the loop like a closed popup does.
    UIManager* live = GetManager<UIManager>();
    if (live == nullptr || live->IsOpened<InduceReviewPopup>() == nullptr) break;
    co_await engine::NextFrame();
  }
}

engine::Task<> StoreReviewManager::RequestGooglePlayStoreReviewAsync() {
  auto pin = PinForCoroutine();
  struct Outcome {
    bool done = false;
    engine::StoreReviewError error = engine::StoreReviewError::NoError;
  };
  // Shared between this coroutine and the callback, so an answer that arrives after the coroutine
  // has ended still writes into live memory.
  auto request = std::make_shared<Outcome>();
  engine::StoreReviewServices::Review().RequestReviewFlow([request](engine::StoreReviewError error) {
    request->done = true;
    request->error = error;
  });
  // The wait is named before it is awaited: a temporary holding a shared pointer inside the
  // co_await expression is released twice by the compiler.
  auto requestAnswered = engine::WaitUntil([request] { return request->done; });
  co_await requestAnswered;
  if (request->error != engine::StoreReviewError::NoError) {
    RLog::LogError("리뷰 요청 실패: " + engine::StoreReviewErrorName(request->error));
    OpenGooglePlayStorePage();
    co_return;
  }
  // The launch gets its own outcome. The first one already has done set, and waiting on it would
  // end at once, before the review window had answered.
  auto launch = std::make_shared<Outcome>();
  engine::StoreReviewServices::Review().LaunchReviewFlow([launch](engine::StoreReviewError error) {
    launch->done = true;
    launch->error = error;
  });
  auto launchAnswered = engine::WaitUntil([launch] { return launch->done; });
  co_await launchAnswered;
  if (launch->error != engine::StoreReviewError::NoError) {
    RLog::LogError("리뷰 창 실행 실패: " + engine::StoreReviewErrorName(launch->error));
    OpenGooglePlayStorePage();
  }
}

std::string StoreReviewManager::GetStoreUrl() { return ConfirmPopupUI::GetStoreUrl(); }

void StoreReviewManager::OpenGooglePlayStorePage() { engine::Application::OpenURL(GetStoreUrl()); }

std::string StoreReviewManager::FormEncode(const std::string& text) {
  std::string out;
  // "a b&c" becomes "a+b%26c". The text is taken byte by byte, so a UTF-8 letter of two bytes
  // gives two escapes. The byte must be unsigned: a negative char would widen to eight hex digits
  // and no longer fit the buffer of four, which holds the percent sign, two digits and the end
  // mark.
  for (unsigned char c : text) {
    const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_' || c == '.' || c == '*';
    if (kept) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    }
  }
  return out;
}

void StoreReviewManager::OpenInquiryEmail() {
  try {
    const std::string subject = LocalizationManager::GetLocalizedText("inquiry_mail_subject");
    std::string gamerId;
    // Without a server manager, or before it has an id, the mail carries "Unknown" in place of the
    // player's id.
    if (auto* server = GetManager<ServerManager>()) gamerId = server->CurrentGamerId();
    if (gamerId.empty()) gamerId = "Unknown";
    const std::string body = ServerManager::InquiryMailBody(gamerId);
    // Subject and body are encoded one by one before they are joined, so an "&" or "=" inside a
    // text cannot be taken for a separator of the link.
    engine::Application::OpenURL(std::string("mailto:") + ServerManager::SUPPORT_MAIL_ADDRESS +
                                 "?subject=" + FormEncode(subject) + "&body=" + FormEncode(body));
  } catch (...) {
    RLog::LogError("[SettingsUI] 문의하기 메일 열기 실패: " + RLog::MessageOf(std::current_exception()));
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("inquiry_mail_failed"));
  }
}

}  // namespace game
