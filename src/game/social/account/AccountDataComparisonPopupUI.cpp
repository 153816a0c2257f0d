/*
 * Shows the guest's and the platform account's progress side by side and reports which one the
 * player keeps. Opened takes both records and the decision callback from the parameter list, and
 * Fill writes them into the texts. Either button ends in Decide, which calls the callback and then
 * hides the popup. CreateCurrentGuestAccountData builds a record of the local player's progress in
 * the same shape.
 */
#include "game/social/account/AccountDataComparisonPopupUI.h"

#include <any>
#include <cstdio>

#include "engine/util/DateTime.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/social/SocialUi.h"
#include "game/ui/core/UIManager.h"

namespace game {
namespace {

using social_ui::TableText;

void SetComparisonText(engine::Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

// The pointer form of any_cast yields null on a type mismatch instead of throwing, so a missing
// and a mistyped parameter look alike to the caller. The stored type must match exactly: a bare
// lambda in the slot is not found as a std::function.
template <class T>
const T* ComparisonParam(const UIParams& param, size_t index) {
  return index < param.size() ? std::any_cast<T>(&param[index]) : nullptr;
}

}  // namespace

void AccountDataComparisonPopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* b = _linkAndOverwriteButton.Get()) b->onClick.Add(this, [this] { OnLinkAndOverwriteClicked(); });
  if (engine::Button* b = _cancelButton.Get()) b->onClick.Add(this, [this] { OnCancelClicked(); });
}

// At least five parameters are needed: index 2 is the platform record, 3 the guest record and 4
// the callback; 0 and 1 are not read here. The manager is looked up before the count is checked
// because the failure path needs it to hide the popup.
void AccountDataComparisonPopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  _uiManager = FindManagerQuietly<UIManager>();
  if (param.size() < 5) {
    RLog::LogError("[AccountDataComparisonPopupUI] 잘못된 파라미터입니다.");
    if (_uiManager != nullptr) _uiManager->Hide(this);
    return;
  }
  if (const auto* callback = ComparisonParam<std::function<void(EAccountDataChoice)>>(param, 4)) _onDecisionCallback = *callback;
  Fill(ComparisonParam<PlatformAccountData>(param, 2), ComparisonParam<PlatformAccountData>(param, 3));
}

// Dropping the callback releases whatever it captured and keeps a later opening from answering to
// the previous caller.
void AccountDataComparisonPopupUI::Closed(const UIParams& param) {
  UIBase::Closed(param);
  _onDecisionCallback = nullptr;
}

void AccountDataComparisonPopupUI::Fill(const PlatformAccountData* platform, const PlatformAccountData* guest) {
  SetComparisonText(_titleText.Get(), TableText("account_data_comparison_title"));
  SetComparisonText(_descriptionText.Get(), TableText("account_data_comparision_info"));
  SetComparisonText(_descriptionText2.Get(), TableText("account_data_comparision_info_add"));
  auto side = [](const PlatformAccountData* data, engine::Text* level, engine::Text* gold, engine::Text* gem,
                 engine::Text* stage, engine::Text* saved) {
    // A side without data returns early and its five texts stay as they are.
    if (data == nullptr || !data->hasData) return;
    SetComparisonText(level, "Lv." + std::to_string(data->userLevel));
    SetComparisonText(gold, FormatNumber(data->gold));
    SetComparisonText(gem, FormatNumber(data->gem));
    SetComparisonText(stage, std::to_string(data->lastStage));
    SetComparisonText(saved, FormatDateTime(data->lastSavedTime));
  };
  side(guest, _guestLevelText.Get(), _guestGoldText.Get(), _guestGemText.Get(), _guestStageText.Get(),
       _guestLastSaveTimeText.Get());
  side(platform, _platformLevelText.Get(), _platformGoldText.Get(), _platformGemText.Get(), _platformStageText.Get(),
       _platformLastSaveTimeText.Get());
  const std::string link = LocalizationManager::GetLocalizedText("link_and_overwrite");
  // An empty lookup falls back to English, so the button is never left without a label.
  SetComparisonText(_linkAndOverwriteButtonText.Get(), link.empty() ? "Link and Overwrite" : link);
  const std::string cancel = TableText("link_cancel");
  SetComparisonText(_cancelButtonText.Get(), cancel.empty() ? "Cancel" : cancel);
}

// Shortens from one thousand up, with one decimal: 999 stays "999", 12345 becomes "12.3K" and
// 2500000 becomes "2.5M". Negative numbers fall under the below-1000 case and are written in full.
std::string AccountDataComparisonPopupUI::FormatNumber(int32_t number) {
  char text[32];
  if (number >= 1000000) {
    std::snprintf(text, sizeof text, "%.1fM", static_cast<double>(static_cast<float>(number) / 1000000.0f));
  } else if (number < 1000) {
    return std::to_string(number);
  } else {
    std::snprintf(text, sizeof text, "%.1fK", static_cast<double>(static_cast<float>(number) / 1000.0f));
  }
  return text;
}

// Gives two-digit year, month and day. Empty input shows "-", and text that no form matches is
// shown unchanged.
std::string AccountDataComparisonPopupUI::FormatDateTime(const std::string& dateTimeString) {
  if (dateTimeString.empty()) return "-";
  // The round-trip form the server writes, or the culture's own month-first forms (with or
  // without the time, 24-hour or with AM/PM).
  std::optional<engine::DateTime> parsed = engine::DateTime::TryParseIso(dateTimeString);
  for (const char* form : {"M/d/yyyy h:mm:ss tt", "M/d/yyyy H:mm:ss", "M/d/yyyy H:mm", "M/d/yyyy"}) {
    if (parsed) break;
    parsed = engine::DateTime::TryParseExact(dateTimeString, form);
  }
  if (!parsed) return dateTimeString;
  return parsed->ToString("yy.MM.dd").value_or(dateTimeString);
}

PlatformAccountData AccountDataComparisonPopupUI::CreateCurrentGuestAccountData() {
  PlatformAccountData data;
  PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  // Both managers are required; if either is missing, the record goes back before hasData is set.
  if (player == nullptr || wallet == nullptr) return data;
  data.hasData = true;
  data.userLevel = player->CurrentLevel();
  data.gold = wallet->GetCurrency(ECurrencyType::Gold);
  data.gem = wallet->GetCurrency(ECurrencyType::Gem);
  const int32_t highest = player->GetHighestClearedNormalStageID();
  // Only ids from 2000 to 2999 count, and the stage is their last three digits: 2015 gives 15,
  // while 3015 gives 0.
  data.lastStage = highest >= 2000 && highest <= 2999 ? highest % 1000 : 0;
  ServerTimeManager* time = FindManagerQuietly<ServerTimeManager>();
  // Server time is preferred; the device's UTC clock stands in when there is no time manager.
  const engine::DateTime now = time != nullptr ? time->NowUnscaled() : engine::DateTime::UtcNow();
  data.lastSavedTime = now.ToString("yyyy-MM-ddTHH:mm:ss").value_or("");
  return data;
}

// The callback runs before Hide because Closed clears it, and hiding first could lose the answer.
void AccountDataComparisonPopupUI::Decide(EAccountDataChoice choice) {
  AudioUtils::PlayButtonClick();
  if (_onDecisionCallback) _onDecisionCallback(choice);
  if (_uiManager != nullptr) _uiManager->Hide(this);
}

void AccountDataComparisonPopupUI::OnLinkAndOverwriteClicked() { Decide(EAccountDataChoice::UseGuest); }

// Cancelling is an answer too: it reports the platform's data as the choice rather than closing
// silently.
void AccountDataComparisonPopupUI::OnCancelClicked() { Decide(EAccountDataChoice::UsePlatform); }

}  // namespace game
