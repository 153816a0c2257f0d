/*
 * Shows a race's buff in two places: a tappable icon and a popup with a detail card. A tap on the
 * icon hands the UI manager a two-part parameter list, the buff row first and a show-the-time flag
 * second, and the popup's Opened reads them back in that order. Opened fills the card, writes the
 * remaining time if the race's rank buff is active, and lets the flag decide last whether that
 * text is visible. Managers are looked up at each use and may be null, in which case the step that
 * needs them is skipped.
 */
#include "game/modes/race_tower/ui/RaceTowerBuffPopup.h"

#include <any>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/util/DateTime.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/modes/race_tower/RaceTowerClock.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/modes/race_tower/RaceTowerUtility.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {

// The race's buff picture, drawn as it is (the plate the layout gave the icon until then gives
// way); a race without one leaves the icon as it was.
void ShowBuffIcon(engine::Image* icon, EUnitRaceType race) {
  if (icon == nullptr) return;
  if (auto sprite = RaceTowerUtility::GetBuffIcon(race)) {
    icon->SetSprite(std::move(sprite));
    icon->SetColor(engine::Color::White());
  }
}

}  // namespace

// ---------------------------------------------------------------- icon

void RaceTowerBuffIcon::Awake() {
  if (!_btn.Get()) _btn = gameObject()->GetComponent<engine::Button>();
  if (engine::Button* b = _btn.Get()) {
    // Removing this object's handlers before adding one keeps a single click per tap even if Awake
    // runs more than once.
    b->onClick.RemoveAll(this);
    b->onClick.Add(this, [this] { OnClick(); });
  }
}

void RaceTowerBuffIcon::OnDestroy() {
  if (engine::Button* b = _btn.Get()) b->onClick.RemoveAll(this);
  _buffData.reset();
}

void RaceTowerBuffIcon::Setup(std::shared_ptr<RaceTowerBuffDataSO> buffData, bool fromLobby) {
  _buffData = std::move(buffData);
  popupWithText = fromLobby;
  // A null row still replaces the stored one, so the icon keeps its old picture but a tap on it
  // does nothing.
  if (!_buffData) return;
  ShowBuffIcon(buffIcon.Get(), _buffData->targetUnitRace);
}

void RaceTowerBuffIcon::OnClick() {
  if (!_buffData) return;
  AudioUtils::PlayButtonClick();
  if (UIManager* ui = FindManagerQuietly<UIManager>())
    ScreenTypeRegistry::Show(*ui, ScreenNames::RACE_TOWER_BUFF_POPUP, {_buffData, popupWithText});
}

// ---------------------------------------------------------------- info block

std::string RaceTowerBuffInfoComponent::FormatDescription(std::string text, int32_t value) {
  static constexpr std::string_view placeholder = "{value}";
  const std::string number = std::to_string(value);
  // The search resumes behind the inserted number, so replaced text is not scanned again. With
  // "+{value}%" and 15 the match is at 1, the text becomes "+15%" and the next search starts at 3.
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + number.size()))
    text.replace(at, placeholder.size(), number);
  return text;
}

void RaceTowerBuffInfoComponent::SetBuffInfo(const RaceTowerBuffDataSO& buffData) {
  if (engine::Text* t = _buffName.Get()) t->SetText(LocalizationManager::GetLocalizedText(buffData.buffName));
  if (engine::Text* t = _buffDesc.Get())
    t->SetText(FormatDescription(LocalizationManager::GetLocalizedText(buffData.buffDescription), buffData.value));
  ShowBuffIcon(_buffIcon.Get(), buffData.targetUnitRace);
}

// ---------------------------------------------------------------- popup

void RaceTowerBuffPopup::OnCreate() {
  UIBase::OnCreate();
  if (engine::Button* b = _backGroundCloseButton.Get()) {
    b->onClick.RemoveAll(this);
    b->onClick.Add(this, [this] { Hide(); });
  }
}

void RaceTowerBuffPopup::OnDestroy() {
  if (engine::Button* b = _backGroundCloseButton.Get()) b->onClick.RemoveAll(this);
  _buffData.reset();
}

void RaceTowerBuffPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Cleared first, so an opening without a usable row does not leave the previous opening's buff
  // in ShownBuff.
  _buffData.reset();
  if (param.empty()) return;
  // The pointer form of any_cast gives null on another type instead of throwing. The match is
  // exact, so callers must pass a shared_ptr to the non-const row type.
  if (const auto* row = std::any_cast<std::shared_ptr<RaceTowerBuffDataSO>>(&param[0]); row != nullptr && *row) {
    _buffData = *row;
    RaceTowerManager* tower = FindManagerQuietly<RaceTowerManager>();
    if (tower == nullptr) return;
    if (RaceTowerBuffInfoComponent* card = _buffCard.Get()) card->SetBuffInfo(*_buffData);
    if (tower->BuffService && tower->BuffService->IsRankBuffActive(_buffData->targetUnitRace)) {
      SetBuffRemainText(tower->BuffService->GetRankBuff(_buffData->targetUnitRace).buffExpireTime);
      if (engine::Text* t = _disappearCount.Get()) t->gameObject()->SetActive(true);
    }
  }
  // The flag is applied after the rank buff check and so overrides it: with false the time may
  // have been written but stays hidden. With only one parameter the label keeps the visibility it
  // has at this point.
  if (param.size() >= 2) {
    if (const auto* withText = std::any_cast<bool>(&param[1])) {
      if (engine::Text* t = _disappearCount.Get()) t->gameObject()->SetActive(*withText);
    }
  }
}

void RaceTowerBuffPopup::SetBuffRemainText(int64_t packedExpireTime) {
  const RaceTowerManager* tower = FindManagerQuietly<RaceTowerManager>();
  // Without a server clock there is no time to compare with, and the label keeps its present text.
  if (tower == nullptr || !tower->HasServerClock()) return;
  const engine::DateTime expiry = RaceTowerClock::Unpack(packedExpireTime);
  int64_t left = expiry.Ticks() - tower->ServerNow().Ticks();
  // An expiry already passed counts as zero, so the text never shows negative parts.
  if (left < 0) left = 0;
  const int64_t days = left / engine::TimeSpan::TicksPerDay;
  // Each part is the total in its unit with the larger units taken out. For 26 hours 30 minutes
  // left: 1 day, 26 % 24 = 2 hours, 1590 % 60 = 30 minutes. Seconds are dropped, so the last
  // minute reads 0, 0, 0.
  const int64_t hours = (left / engine::TimeSpan::TicksPerHour) % 24;
  const int64_t minutes = (left / engine::TimeSpan::TicksPerMinute) % 60;
  if (engine::Text* t = _disappearCount.Get())
    t->SetText(LocalizationManager::GetLocalizedTextFormat(KEY_REMAIN, static_cast<int32_t>(days), static_cast<int32_t>(hours),
                                                           static_cast<int32_t>(minutes)));
}

void RaceTowerBuffPopup::Hide() {
  _buffData.reset();
  if (UIManager* ui = FindManagerQuietly<UIManager>()) {
    AudioUtils::PlayButtonClick();
    ui->Hide(this);
  }
}

}  // namespace game
