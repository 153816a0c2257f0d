#pragma once
// The result of the last curtain-call season (Popup layer), opened by the manager's popup queue
// or the event tab with that season's CurtainCallRankData: the player's rank, name and score, the
// three best players, the rank reward (its currency amounts, summed per kind, and a profile
// frame) and a claim button. A claim runs behind the invisible touch blocker, which is taken down
// however the claim ends; a failure leaves the popup open with the "server_error_100" toast. A
// ranking button opens the ranking popup on that season's list. Another player is shown by
// nickname only, the localised default nickname standing in for a missing one. Everything is
// rebuilt on each opening; every layout reference is optional.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/events/EventAssetRecords.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/server/records/CurtainCallRecords.h"
#include "game/server/records/RankingRecords.h"
#include "game/ui/core/UIBase.h"

namespace game {

class BaseTopRankSlot;
class CurtainCallManager;
class ItemDisplayComponent;

class CurtainCallPrevSeasonRewardPopup : public UIBase {
 public:
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _claimRewardButton;
  engine::Ref<engine::Button> _rankingButton;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _rankingText;
  engine::Ref<engine::Text> _playerIdText;
  engine::Ref<engine::Text> _totalScoreText;
  engine::Ref<engine::Text> _seasonPeriodText;
  std::vector<engine::Ref<BaseTopRankSlot>> _topRankPanels;
  engine::Ref<engine::GameObject> _rewardItemsContainer;
  std::string _rewardItemPrefab;  // used only when there are no prepared items
  std::vector<engine::Ref<ItemDisplayComponent>> _rewardItemList;
  engine::Ref<engine::GameObject> _rewardFrameRoot;
  engine::Ref<engine::Image> _rewardFrameImage;

  void OnClickClaim();
  void OnClickRanking();
  void OnClickClose();
  using ClaimFunction = std::function<engine::Task<CurtainCallPrevSeasonClaimResult>()>;
  // The claim behind the touch blocker: the manager's claim unless another is given.
  engine::Task<> ClaimAsync(ClaimFunction claim = {});

  // The manager's reward tier covering `rank` (each row from its rank up to the next row's); none
  // for a rank below 1 or without the manager.
  std::shared_ptr<const CurtainCallRankingDataSO> GetRewardDataForRank(int32_t rank) const;
  static std::optional<RankingItem> ConvertToRankingItem(const std::optional<CurtainCallRankEntry>& entry);
  // The reward pairs of a row, summed per kind in first-seen order (types None and counts < 1 left out).
  static std::vector<std::pair<ECurrencyType, int32_t>> RewardPairsOf(const CurtainCallRankingData& row);

  const std::optional<CurtainCallRankData>& PrevRankingInfo() const { return _prevRankingInfo; }
  const std::optional<std::vector<std::pair<ECurrencyType, int32_t>>>& RewardData() const { return _rewardData; }
  int32_t RewardFrameId() const { return _rewardFrameId; }

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

 private:
  void FillPlayerRow();
  void FillTopRanks();
  void BuildRewardData();
  void ShowRewardItems();
  void BuildItemsFromTemplate();
  void DestroyTemplateItems();
  void ShowFrameReward();
  void UpdateClaimButton();
  static void HideBlocker();

  CurtainCallManager* _manager = nullptr;
  std::optional<CurtainCallRankData> _prevRankingInfo;
  std::optional<CurtainCallRankEntry> _myInfo;
  // Insertion-ordered pairs; none when the rank earns nothing.
  std::optional<std::vector<std::pair<ECurrencyType, int32_t>>> _rewardData;
  int32_t _rewardFrameId = 0;
  std::vector<engine::Ref<engine::GameObject>> _rewardItemInstances;
  bool _claiming = false;
};

}  // namespace game
