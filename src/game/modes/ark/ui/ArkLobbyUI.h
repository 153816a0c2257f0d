#pragma once
// The Ark mode's entry screen (popup layer). It holds three panels and shows one: the intro, the
// previous-season result and the lobby panel. Each opening checks the remote close switch, enters
// the season on the server once per screen object (an entry result handed in as the first
// parameter, or kept from an earlier opening, is reused), sends the refusals 6001 and 6000 to the
// notice of the ranking tally and of the maintenance, and picks the panel:
//
//   season running | new season | cleared ≥ 1 or entered | previous result | panel
//   no             | any        | any                    | yes             | result
//   no             | any        | any                    | no              | intro, back form
//   yes            | no         | yes                    | any             | lobby, no animation
//   yes            | otherwise                           | yes             | result
//   yes            | otherwise                           | no              | intro, enter form
//
// The intro's enter plays the "Intro" animation, whose events sound the rocket and, at its end,
// open the lobby panel; the skip button opens it at once. Main thread only; the flows resume on
// the main loop and check that the screen still exists after every wait.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Selectable.h"
#include "game/server/records/ArkRecords.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class AudioSource;
}

namespace game {

class ArkIntroPanel;
class ArkLobbyPanel;

class ArkLobbyUI : public UIBase, public engine::AnimationEventReceiver {
 public:
  static constexpr int32_t ERROR_RANKING_AGGREGATING = 6001;
  static constexpr int32_t ERROR_MAINTENANCE = 6000;

  // ---- layout ----
  engine::Ref<ArkIntroPanel> _arkIntroPanel;
  engine::Ref<engine::GameObject> _arkResultPanel;
  engine::Ref<ArkLobbyPanel> _arkLobbyPanel;
  engine::Ref<engine::GameObject> _loadingPanel;
  engine::Ref<engine::Button> _introEnterButton;
  engine::Ref<engine::Button> _introBackButton;
  engine::Ref<engine::Button> _lobbyBackButton;
  engine::Ref<engine::Button> _skipButton;
  engine::Ref<engine::Animator> _introAnim;

  engine::Task<> OpenedAsync(UIParams param) override;
  void Closed(const UIParams& param) override;
  engine::Task<> SetupAsync();

  void OpenIntroPanel(const std::vector<std::string>& bannedUnits, const std::vector<int32_t>& bannedModuleIds,
                      bool canEnter);
  void OpenResultPanel();
  void OpenLobbyPanel(bool skipAnimation);
  engine::Task<> OpenLobbyPanelAsync(bool skipAnimation);
  engine::Task<> OpenLobbyPanelAndWaitAsync(bool skipAnimation);
  void CloseUI();
  void RefreshAfterSkipPackage();
  void ShowLoading();
  void HideLoading();

  // ---- buttons and intro events ----
  void PlayIntro();
  void OnLobbyBackButtonClicked();
  void OnSkipButtonClicked();
  void PlayRocketLaunchSound();
  void PlayRocketLoopSound();
  void StopRocketLoopSound();
  void OnIntroAnimationComplete();
  void ShowSkipButton();
  void OnPreviousSeasonRewardClaimed();

  // The panel a successful entry leads to (the table above).
  enum class EntryPanel { Result, IntroBack, Lobby, IntroEnter };
  static EntryPanel ChoosePanel(bool seasonRunning, bool newSeason, bool progressed, bool previousResult);

  const std::optional<ArkEnterResult>& LastEnterResult() const { return _lastEnterResult; }
  bool IsIntroCanEnter() const { return _introCanEnter; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void UpdateIntroButtonState(bool canEnter);
  void BindButton(const engine::Ref<engine::Button>& button, void (ArkLobbyUI::*handler)());
  engine::Task<> OpenLobbyPanelInternalAsync(bool skipAnimation);
  engine::Task<> WaitTwoFramesAndHideLoading();
  std::vector<std::string> BannedUnits() const;
  std::vector<int32_t> BannedModuleIds() const;

  std::optional<ArkEnterResult> _lastEnterResult;
  engine::Ref<engine::AudioSource> _rocketLoopSource;
  int32_t _rocketLoopGeneration = 0;
  bool _introCanEnter = false;
};

}  // namespace game
