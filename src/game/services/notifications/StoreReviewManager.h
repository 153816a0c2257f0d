#pragma once
// When the game asks the player for a store review (a lobby manager). Good moments of play arm the
// prompt (ReadyToOpenPopup: a clear record of stage 2005, no answer stored, no prompt within seven
// days of server time); the lobby shows it later (OpenReviewPopup, queued behind the popups in
// front and awaited until the popup closes). Five stars lead to the store's in-app review (the
// store page as fallback), fewer to the support mail. "StoreReview" (1 once answered) and
// "LastReviewPopupDate" (the packed 64-bit server time, in decimal) live in the local key-value
// store, saved as soon as they are written.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"

namespace game {

class PlayerDataManager;

class StoreReviewManager : public BaseService {
 public:
  static constexpr const char* STORE_REVIEW_KEY = "StoreReview";
  static constexpr const char* LAST_REVIEW_POPUP_DATE_KEY = "LastReviewPopupDate";
  static constexpr int32_t CLEAR_CONDITION_STAGE_ID = 2005;
  static constexpr double SEVEN_DAYS = 7.0;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  bool IsAlreadyReview();
  void SetIsAlreadyReview(bool value);
  bool IsPopupOpenWithInSevenDays();
  void SetIsPopupOpenWithInSevenDays(bool value);
  bool ReadyToOpen() const { return _readyToOpen; }
  void SetReadyToOpen(bool value) { _readyToOpen = value; }
  bool IsJackpot() const { return _isJackpot; }
  void SetIsJackpot(bool value) { _isJackpot = value; }

  void ReadyToOpenPopup();
  bool CheckClearCondition();
  engine::Task<> OpenReviewPopup();
  void SetAlreadyReview();
  void OpenReview() { RequestGooglePlayStoreReviewAsync().Forget(); }
  void RequestGooglePlayStoreReview() { RequestGooglePlayStoreReviewAsync().Forget(); }
  void OpenInquiryEmail();
  void OpenGooglePlayStorePage();
  static std::string GetStoreUrl();
  void RequestAppStoreReview() {}
  void TestReview() {}

  // Form encoding: letters, digits and "-_.*" stay, a space becomes "+", the rest "%XX".
  static std::string FormEncode(const std::string& text);

 private:
  engine::Task<> RequestGooglePlayStoreReviewAsync();
  PlayerDataManager* FindPlayerData();

  PlayerDataManager* _playerDataManager = nullptr;
  std::optional<bool> _isAlreadyReview;
  std::optional<bool> _isPopupOpenWithinSevenDays;
  bool _readyToOpen = false;
  bool _isJackpot = false;
};

}  // namespace game
