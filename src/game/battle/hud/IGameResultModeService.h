#pragma once
// What the result screen hands to the game mode of the battle: one service per mode kind, created
// once with the screen and given each result (SetResultData) before the screen fills its title,
// score line and buttons. GameResultModeContext carries the screen's elements and actions the
// services use, and lookups that return the current manager (or nothing) each time they are
// called. Everything runs on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Color.h"
#include "game/battle/hud/GameResultData.h"
#include "game/meta/currency/ECurrencyType.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class GameStatisticsManager;
class HordeDungeonManager;
class PunchKingDungeonManager;
class RaceTowerManager;
class SceneManager;
class UIManager;

struct GameResultModeContext {
  engine::Ref<engine::Text> ResultTitleText;
  engine::Ref<engine::Text> StageNameText;
  engine::Ref<engine::Text> BaseHealthText;
  engine::Ref<engine::Button> ContinueButton;
  engine::Ref<engine::Button> DoubleRewardButton;
  engine::Ref<engine::Button> RetryButton;
  engine::Ref<engine::Text> RetryButtonText;
  engine::Ref<engine::GameObject> VIPBanner;
  engine::Ref<engine::GameObject> SuccessOverlay;
  engine::Ref<engine::GameObject> FailureOverlay;
  engine::Ref<engine::Text> CongratulationsText;
  engine::Ref<engine::GameObject> NewDailyBestBadge;
  engine::Ref<engine::GameObject> NewWeeklyBestBadge;
  engine::Ref<engine::Button> NextStageButton;

  // Hides the result screen.
  std::function<void()> CloseResultUI;
  std::function<void(ECurrencyType, int32_t)> CreateItemDisplayComponent;
  // The screen's continue and next-floor exits (its cleanup step, then the service's navigation),
  // for exits the service takes on its own, such as the race tower's countdown.
  std::function<void()> ContinueThroughScreen;
  std::function<void()> NextStageThroughScreen;

  std::function<UIManager*()> GetUIManager;
  std::function<SceneManager*()> GetSceneManager;
  std::function<PunchKingDungeonManager*()> GetPunchKingManager;
  std::function<GameStatisticsManager*()> GetGameStatisticsManager;
  std::function<HordeDungeonManager*()> GetHordeDungeonManager;
  std::function<RaceTowerManager*()> GetRaceTowerManager;

  std::shared_ptr<const GameResultData> ResultData;
  bool IsNewRecordForStandardMode = false;
};

class IGameResultModeService {
 public:
  virtual ~IGameResultModeService() = default;
  virtual void SetResultData(std::shared_ptr<const GameResultData> resultData) = 0;
  virtual std::string GetResultTitleText() = 0;
  virtual std::string GetStageNameText() = 0;
  virtual std::string GetScoreText() = 0;
  virtual engine::Color GetScoreTextColor() = 0;
  virtual bool ShouldShowScoreText() = 0;
  virtual bool ShouldShowDoubleRewardButton() = 0;
  virtual void OnContinueButtonClicked() = 0;
  virtual engine::Task<> OnRetryButtonClickedAsync() = 0;
  virtual void SetupCustomUI() = 0;
};

}  // namespace game
