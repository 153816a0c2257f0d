#pragma once
// The result screen's standard mode service (standard, endless and elite battles, and every mode
// without a service of its own) and the base of the other five: the title by outcome and record,
// the localised stage name, the remaining-health line (green at full health, yellow above 50 %,
// red at 50 % or less; shown for a clear only), the double-reward button, continue to the lobby
// and no retry.

#include <memory>
#include <string>

#include "game/battle/hud/IGameResultModeService.h"

namespace game {

class StandardGameResultService : public IGameResultModeService {
 public:
  static constexpr engine::Color SCORE_GREEN{0.0f, 1.0f, 0.0f, 1.0f};
  static constexpr engine::Color SCORE_YELLOW{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  static constexpr engine::Color SCORE_RED{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr engine::Color SCORE_CYAN{0.0f, 1.0f, 1.0f, 1.0f};

  virtual void Initialize(GameResultModeContext* context) { _context = context; }
  void SetResultData(std::shared_ptr<const GameResultData> resultData) override { _resultData = std::move(resultData); }
  std::string GetResultTitleText() override;
  std::string GetStageNameText() override;
  std::string GetScoreText() override;
  engine::Color GetScoreTextColor() override;
  bool ShouldShowScoreText() override;
  virtual bool IsNewRecord();
  bool ShouldShowDoubleRewardButton() override { return true; }
  virtual bool ShouldShowRetryButton() { return false; }
  virtual std::string GetRetryButtonText() { return {}; }
  void OnContinueButtonClicked() override;
  engine::Task<> OnRetryButtonClickedAsync() override { co_return; }
  void SetupCustomUI() override;

 protected:
  bool IsCleared() const { return _resultData && _resultData->IsCleared; }
  // The title of a result: "new_record" for a cleared record, else by outcome.
  std::string TitleFor(bool isRecord) const;
  // Shows or hides an element of the context (nothing when it is gone).
  static void SetShown(const engine::Ref<engine::GameObject>& element, bool shown);

  GameResultModeContext* _context = nullptr;
  std::shared_ptr<const GameResultData> _resultData;
};

}  // namespace game
