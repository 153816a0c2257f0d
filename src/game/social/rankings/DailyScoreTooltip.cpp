/*
 * Turns a list of daily scores into one rich-text string and shows it in a popup that either of
 * two buttons closes. Opened hooks up the buttons, checks the parameter and passes the list
 * through DisplayDailyScores to BuildDailyScoreText, which colours the lines and takes their
 * wording from FormatDayLabel and FormatScoreLine. The scores 0 and -1 are markers: both the
 * wording and the colour choice test for them, so the two must change together.
 */
#include "game/social/rankings/DailyScoreTooltip.h"

#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/RLog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/UIManager.h"

namespace game {

void DailyScoreTooltip::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void DailyScoreTooltip::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // The listeners go on before the parameter check and are keyed to this object, so Closed can
  // take them off; left on, they would pile up with the next opening.
  if (engine::Button* b = _closeButton.Get()) b->onClick.Add(this, [this] { CloseTooltip(); });
  if (engine::Button* b = _backgroundButton.Get()) b->onClick.Add(this, [this] { CloseTooltip(); });
  if (param.empty()) {
    RLog::LogError("[DailyScoreTooltip] 파라미터가 없습니다.");
    CloseTooltip();
    return;
  }
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the element
  // must be exactly a vector of HordeDailyScore.
  const auto* scores = std::any_cast<std::vector<HordeDailyScore>>(&param[0]);
  if (scores == nullptr) {
    RLog::LogError("[DailyScoreTooltip] 잘못된 파라미터 타입입니다.");
    CloseTooltip();
    return;
  }
  DisplayDailyScores(*scores);
}

void DailyScoreTooltip::Closed(const UIParams& param) {
  if (engine::Button* b = _closeButton.Get()) b->onClick.RemoveAll(this);
  if (engine::Button* b = _backgroundButton.Get()) b->onClick.RemoveAll(this);
  UIBase::Closed(param);
}

void DailyScoreTooltip::CloseTooltip() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

std::string DailyScoreTooltip::FormatDayLabel(int32_t day) {
  return LocalizationManager::GetLocalizedTextFormat("day_label_format", std::to_string(day));
}

std::string DailyScoreTooltip::FormatScoreLine(int32_t score) {
  if (score == 0) return LocalizationManager::GetLocalizedText("score_no_record");
  if (score == -1) return LocalizationManager::GetLocalizedText("score_locked");
  return LocalizationManager::GetLocalizedTextFormat("score_points_format", engine::Format("{0:N0}", score));
}

std::string DailyScoreTooltip::BuildDailyScoreText(const std::vector<HordeDailyScore>& scores) const {
  if (scores.empty()) return LocalizationManager::GetLocalizedText("no_score_data");
  std::string text = engine::Format("<size={0}><color={1}>{2}</color></size>\n", _headerFontSize, _headerColor,
                                    LocalizationManager::GetLocalizedText("daily_score_status"));
  for (const HordeDailyScore& entry : scores) {
    const bool locked = entry.score == -1;
    const std::string& dayColor = locked ? _lockedColor : _dayLabelColor;
    // With the default colours, 12500 gives a white day and a green score, 0 a white day and a
    // grey score, and -1 puts both in the locked colour.
    const std::string& scoreColor = entry.score == 0 ? _noRecordColor : locked ? _lockedColor : _scoreColor;
    text += "<color=" + dayColor + ">" + FormatDayLabel(entry.day) + "</color> <color=" + scoreColor + ">" +
            FormatScoreLine(entry.score) + "</color>\n";
  }
  return text;
}

void DailyScoreTooltip::DisplayDailyScores(const std::vector<HordeDailyScore>& scores) {
  if (engine::Text* text = _dailyScoreText.Get()) text->SetText(BuildDailyScoreText(scores));
}

}  // namespace game
