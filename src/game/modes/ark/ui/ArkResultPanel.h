#pragma once
// The Ark lobby screen's previous-season result panel: the final rank with its band reward (the
// Ark ranking reward row whose band holds the rank), the highest stage with the stage rewards up
// to it, the player's name, a timed profile frame and a button to that season's final ranking.
//
// The claim first asks the server to close the season ("/ark/resetLastSeasonData"); only once it
// agrees are the band and stage rewards and the timed frame granted on the device, shown, and the
// lobby's callback run. A refusal or a lost reply grants nothing and gives the button back for
// another try. A season that a record from an older build marks as granted already
// (ArkManager::IsPreviousSeasonClaimSent) is only closed, never granted again. Main thread only;
// the grant does not need the panel, which may go away while the server answers.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/meta/currency/RewardMap.h"
#include "game/server/records/RankingRecords.h"

namespace engine {
class Sprite;
}

namespace game {

class ItemDisplayComponent;

class ArkResultPanel : public engine::Component {
 public:
  static constexpr float GAUGE_WIDTH_PER_REWARD = 54.0f;
  // The gauge's track marks are named this prefix and their place along it (1 onwards).
  static constexpr const char* GAUGE_MARK_PREFIX = "StageMark_";
  // The most marks the template's track carries: a table with more stage rewards shows no more.
  static constexpr int32_t GAUGE_MARKS = 10;

  // ---- layout ----
  engine::Ref<engine::Text> _rankText;
  engine::Ref<engine::Image> _rankImage;
  std::vector<std::shared_ptr<const engine::Sprite>> _topRankSprites;  // medals of ranks 1 to 3
  engine::Ref<engine::Text> _maxClearedStageText;
  engine::Ref<engine::Text> _userNameText;
  engine::Ref<engine::Image> _profileImage;
  engine::Ref<engine::RectTransform> _mainStageGaugeImage;
  // The stage rewards reached over the table's count ("3/5"), at the gauge track's right end.
  engine::Ref<engine::Text> _stageRewardCountText;
  engine::Ref<engine::GameObject> _rankingRewardRoot;
  std::vector<engine::Ref<ItemDisplayComponent>> _rewardItemList;
  engine::Ref<engine::Image> _rewardFrameImage;
  engine::Ref<engine::GameObject> _rewardFrameRoot;
  engine::Ref<engine::Transform> _stageRewardContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _itemDisplayPrefab;
  engine::Ref<engine::Button> _claimButton;
  engine::Ref<engine::Text> _claimButtonText;
  engine::Ref<engine::Button> _rankingButton;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::RectTransform> _contentRectTransform;
  float _fadeInDuration = 0.3f;
  float _scaleInDuration = 0.3f;

  void OpenPanel(int32_t previousRank, int32_t prevMaxClearedStage, std::function<void()> onClaimCallback,
                 std::optional<ArkRankingResponse> prevRankingInfo);
  // The band row that holds rank (rows ascending by rank; the last has no upper limit); null
  // for a rank below the first row or without rows.
  static std::shared_ptr<ArkRankingDataSO> GetRewardDataForRank(
      const std::vector<std::shared_ptr<ArkRankingDataSO>>& rows, int32_t rank);
  std::shared_ptr<ArkRankingDataSO> GetRewardDataForRank(int32_t rank) const;
  static void AddRewardIfValid(RewardMap& rewards, ECurrencyType currencyType, int32_t amount);
  void OnClickClaimButton();
  engine::Task<> ClaimRewardAsync();
  static engine::Task<> ProcessTimedFrameRewardAsync(int32_t frameId, std::string cachedPrevSeasonEndTime);
  void OnClickRankingButton();

  bool IsClaiming() const { return _isClaiming; }
  int32_t PreviousRank() const { return _previousRank; }
  const std::vector<std::shared_ptr<ArkStageRewardDataSO>>& StageRewardDataList() const { return _stageRewardDataList; }

 private:
  void Setup();
  void SetupUserAndStageDisplay();
  void SetupRankDisplay();
  void SetupRewardDisplay();
  void SetupStageRewardDisplay();
  void SetupMainStageGauge();
  static void FitGaugeTrack(engine::RectTransform& gauge, int32_t rewards);
  void SetupFrameReward(int32_t frameId);
  engine::Task<> UpdateProfileIconAsync();
  engine::Task<> PlayOpenAnimation();

  int32_t _previousRank = 0;
  int32_t _prevMaxClearedStage = 0;
  std::function<void()> _onClaimCallback;
  std::optional<ArkRankingResponse> _prevRankingInfo;
  std::shared_ptr<ArkRankingDataSO> _rewardData;
  std::vector<std::shared_ptr<ArkStageRewardDataSO>> _stageRewardDataList;
  bool _isClaiming = false;
};

}  // namespace game
