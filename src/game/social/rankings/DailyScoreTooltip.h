#pragma once
// The horde popups' tooltip of the player's score per day: one rich text, a header and one line
// per day in the order given (0: no record, -1: the day is still locked, else the score with
// group separators), each in its own colours. Opened with an array of HordeDailyScore; any other
// parameter (or none) closes it at once.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/server/records/RankingRecords.h"
#include "game/ui/core/UIBase.h"

namespace game {

class DailyScoreTooltip : public UIBase {
 public:
  engine::Ref<engine::Text> _dailyScoreText;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundButton;
  std::string _headerColor = "#C9FFFC";
  std::string _dayLabelColor = "#FFFFFF";
  std::string _lockedColor = "#666666";
  std::string _noRecordColor = "#888888";
  std::string _scoreColor = "#00FF00";
  int32_t _headerFontSize = 30;

  void CloseTooltip();
  // The whole text for the scores (what DisplayDailyScores writes).
  std::string BuildDailyScoreText(const std::vector<HordeDailyScore>& scores) const;

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

 private:
  void DisplayDailyScores(const std::vector<HordeDailyScore>& scores);
  static std::string FormatDayLabel(int32_t day);
  static std::string FormatScoreLine(int32_t score);
};

}  // namespace game
