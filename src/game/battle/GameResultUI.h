#pragma once
// The result screen of a battle, so far as far as the scene flow needs it: it opens with the
// battle's GameResultData and its continue action ("ContinueButton") returns to the lobby
// through SceneManager.LoadLobbySceneAsync.

#include <optional>

#include "game/battle/GameStatisticsManager.h"
#include "game/ui/UIBase.h"

namespace game {

class GameResultUI : public UIBase {
 public:
  static constexpr const char* CONTINUE_BUTTON = "ContinueButton";

  // The record the screen was opened with.
  std::optional<GameResultData> Result;

  void Opened(const UIParams& param) override;
  void OnContinueButtonClicked();

 protected:
  void OnCreate() override;
};

}  // namespace game
