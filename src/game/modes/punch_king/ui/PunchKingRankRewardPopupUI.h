#pragma once
// The previous punch-king season's result (popup layer, destroyed on hide): the player's final
// rank, nickname, picture and frame, best damage, the season's dates, the reward of the rank and
// the top three of that season. Filled by ShowRankRewardPopup with the "/punchKing/enter" reply.
//
// The claim cannot lose the reward: it is granted and saved together with the dungeon's "claim
// sent" mark for that season before "/punchKing/resetLastSeasonData" goes out, so closing the
// popup during the call, or a reply lost after the server closed the season, keeps it; a later
// claim of the same season repeats only the server call. A refused call keeps the popup open with
// the claim button usable again.
//
// PunchKingRankRewardSlot is one rank band row of the ranking popup's reward list.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/modes/SideModeTableRecords.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/server/records/PunchKingRecords.h"
#include "game/server/records/RankingRecords.h"
#include "game/ui/core/UIBase.h"

namespace game {

class BaseTopRankSlot;

class PunchKingRankRewardPopupUI : public UIBase {
 public:
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _claimRewardButton;
  engine::Ref<engine::Button> _rankingButton;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _rankingText;
  engine::Ref<engine::Text> _playerNicknameText;
  engine::Ref<engine::Text> _totalDamageText;
  engine::Ref<engine::Text> _seasonPeriodText;
  engine::Ref<engine::Transform> _rewardItemsContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _rewardItemPrefab;
  engine::Ref<engine::Image> _profileImage;
  engine::Ref<engine::Image> _profileFrameImage;
  std::vector<engine::Ref<BaseTopRankSlot>> _topRankPanel;

  void ShowRankRewardPopup(const PunchKingEnterResponse& reply, std::function<void()> onRewardClaimed);
  void OnCloseButtonClicked() { CloseUI(); }
  void OnClaimRewardButtonClicked();
  void OnRankingButtonClicked();
  void CloseUI();
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void Start() override;
  void OnDestroy() override;

  const std::map<ECurrencyType, int32_t>& RewardData() const { return _rewardData; }
  // The previous season's row as a ranking item of the shared ranking widgets.
  static RankingItem ToRankingItem(const PunchKingRankingResult& row);
  // "MM/dd - MM/dd" of two server date texts; none when one does not read as a date.
  static std::optional<std::string> SeasonPeriodText(const std::string& start, const std::string& end);

 protected:
  void OnCreate() override;

 private:
  engine::Task<> ClaimAsync();
  static void GiveRewardsToPlayer(const std::map<ECurrencyType, int32_t>& rewards);
  static void ShowClaimedRewards(const std::map<ECurrencyType, int32_t>& rewards, const std::function<void()>& onClaimed);
  void Fill();
  void DestroyRewardItems();

  std::optional<PunchKingEnterResponse> _enterResponse;
  std::map<ECurrencyType, int32_t> _rewardData;
  std::function<void()> _onRewardClaimed;
  std::vector<engine::Ref<engine::GameObject>> _rewardItemInstances;
  bool _bound = false;
};

class PunchKingRankRewardSlot : public engine::Component {
 public:
  engine::Ref<engine::Text> _rankRangeText;
  engine::Ref<engine::Transform> _rewardItemsContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _itemDisplayPrefab;

  void Init(const PunchKingRankingData* rewardData, int32_t nextCutline);
  size_t CreatedItemCount() const { return _createdItems.size(); }
  void OnDestroy() override;

 private:
  void DestroyItems();
  std::vector<engine::Ref<engine::GameObject>> _createdItems;
};

}  // namespace game
