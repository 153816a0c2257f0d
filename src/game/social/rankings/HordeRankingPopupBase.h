#pragma once
// What the two horde ranking popups (the tier ranking HordeRankingInfoPopup and the older
// HordeLegacyRankingPopup) share: the popup layer, the close button, the Ranking and Reward tabs
// (the indicator flips horizontally in 0.2 s, out-quad, unscaled), the status lines of the list
// and of the player's own row, the three top-rank panels, the own row with its daily-scores
// button, the previous-season data of an opening, and the closing.
//
// A reply belongs to its opening: every opening and every closing starts a new generation, and a
// flow that resumes after an await goes on only while its generation is current
// (IsCurrentOpening), so a late reply never fills a closed or reopened popup. Every failure shown
// in a status line is made visible, on every opening. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/server/records/HordeRecords.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Transform;
}

namespace game {

class BaseTopRankSlot;
class HordeRankingDisplaySlot;

class HordeRankingPopupBase : public UIBase {
 public:
  enum class TabType { Ranking = 0, Reward = 1 };

  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _rankingTabButton;
  engine::Ref<engine::Button> _rewardTabButton;
  engine::Ref<engine::Image> _tabIndicatorImage;
  engine::Ref<engine::GameObject> _rankingTabContent;
  engine::Ref<engine::GameObject> _rewardTabContent;
  engine::Ref<engine::Text> _rankingStatusText;
  std::vector<engine::Ref<BaseTopRankSlot>> topRankPanel;  // index 0 for rank 1
  std::shared_ptr<const engine::GameObjectTemplate> _myHordeRankDisplaySlotPrefab;
  engine::Ref<engine::Transform> _myRankingTransform;
  engine::Ref<engine::Text> _myRankingStatusText;
  engine::Ref<engine::Button> _dailyScoreDetailButton;

  virtual void SwitchTab(TabType tab);
  void ClosePopup();
  void ShowDailyScoreTooltip(const std::vector<HordeDailyScore>& scores);

  TabType CurrentTab() const { return _currentTab; }
  bool UsesPreviousSeason() const { return _useOverrideRankingData; }
  // The player's own row on show, or none.
  HordeRankingDisplaySlot* OwnRow() const;
  size_t OwnRowCount() const;
  // The popup flow of the running opening (a finished task before any).
  engine::Task<> PendingFlow() const { return _flow; }

 protected:
  // The class name in square brackets, the first word of the screen's own log lines.
  virtual const char* LogTag() const = 0;
  // The log lines of the shared steps, which the two screens word differently. An empty line is
  // not logged.
  struct SharedLogTexts {
    std::string topRankPanelMissing;
    std::string rankingTabButtonMissing;
    std::string rewardTabButtonMissing;
    std::string panelArrayMissing;
    std::string panelMissing[3];  // the panel of rank 1, 2, 3 missing or past the array's end
    std::string panelError;        // followed by "(Rank: {0}): {1}"
    std::string conversionError;   // a showcase entry that could not be converted, followed by the message
    std::string conversionFailed;  // then: the showcase panel is left as it is
    std::string previousEntryError;  // one previous-season entry failed, followed by "(Rank: {0}): {1}"
    std::string ownRowTemplateMissingLive;
    std::string ownRowTemplateMissingPrevious;
    std::string ownRowParentMissing;
    std::string ownRowComponentMissing;
    std::string tooltipNoUiManager;
    std::string tooltipError;
    std::string closeNoUiManager;
    std::string closeError;
    std::string cleanupError;
  };
  virtual const SharedLogTexts& SharedTexts() const = 0;

  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;
  // The derived screen's own handlers and clean-up, run by the opening and the closing.
  virtual void RegisterOwnEvents() {}
  virtual void UnregisterOwnEvents() {}
  virtual void CleanupOwnUI() {}
  // The steps of an opening's flow: what comes first, the previous season shown, the live load,
  // and the reward tab, filled when the opening is still current.
  virtual void BeforeFlow() {}
  virtual void ApplyPreviousSeason() = 0;
  virtual engine::Task<> LoadLiveAsync(int32_t generation) = 0;
  virtual void FillRewardTab() = 0;
  // Starts the flow of the running opening.
  void StartFlow();

  // Stores the tab and shows its content with the indicator's flip; false when it was shown.
  bool ApplyTab(TabType tab);
  // Sets a status line's text and shows it.
  static void ShowStatus(engine::Text* text, const std::string& message);
  static void HideStatus(engine::Text* text);
  std::string Log(const std::string& message) const { return std::string(LogTag()) + message; }

  // The generation of the running opening, and whether a flow of that generation may go on.
  int32_t OpeningGeneration() const { return _openingGeneration; }
  bool IsCurrentOpening(int32_t generation) const;

  // Fills the top-rank panel of the entry's rank (1 or below: the first, 2, 3; others nothing).
  void SetTopRankerPanel(const HordeRankingItem& entry);
  // The player's own record with a rank, a score and a pass type.
  static HordeRankingItem MakeOwnRecord(int32_t rank, int32_t score, int32_t appliedPassType);
  // Creates and fills the own row under _myRankingTransform (the status line hidden); none,
  // logged, when the template has no row widget. The caller checked the template and parent.
  HordeRankingDisplaySlot* CreateOwnRow(const HordeRankingItem& record);
  // Whether the own-row template and parent are set; logs and shows the failure when not.
  bool CanCreateOwnRow(bool previousSeason);
  void BindDailyScores(const std::vector<HordeDailyScore>& scores);
  // Creates the own row (with the day scores on its button when there are any); a failure is
  // logged with failureLog and the failure text shown in the own status line.
  // False when the template or parent checks stopped it.
  bool ShowOwnRow(int32_t rank, int32_t score, int32_t appliedPassType, const std::vector<HordeDailyScore>& dailyScores,
                  const std::string& failureLog, bool previousSeason);
  static void LogIfSet(const std::string& line);
  // The previous season's list made ready: both status lines and the daily-scores button hidden,
  // a rank below 1 replaced by the entry's position + 1, ranks 1 to 3 in the showcase; none when
  // the opening brought no list. `perEntry` runs for every entry inside the same guard (a failed
  // entry is logged and the walk goes on).
  std::vector<HordeRankingItem>* PreparePreviousSeasonList(
      const std::function<void(const HordeRankingItem&)>& perEntry = nullptr);

  TabType _currentTab = TabType::Ranking;
  bool _useOverrideRankingData = false;
  std::optional<std::vector<HordeRankingItem>> _overrideRankingResult;
  std::optional<HordeMyRankInfo> _overrideMyRankInfo;

 private:
  void RegisterEvents();
  void UnregisterEvents();
  void Cleanup();
  engine::Task<> RunFlowAsync(int32_t generation);

  engine::Task<> _flow;
  int32_t _openingGeneration = 0;
  bool _isOpen = false;
  std::vector<engine::Ref<engine::GameObject>> _ownRows;
};

}  // namespace game
