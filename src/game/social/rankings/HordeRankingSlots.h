#pragma once
// The widgets the horde ranking popups are built from:
//  - HordeRankingDisplaySlot: one player row (rank with a medal for the first three, nickname in
//    the player's pass colour, score as plain digits, profile icon and frame); an item of the
//    recycled grid, a row of the legacy list and the player's own row. A tap opens the player's
//    detail popup while the remote switch "is_ranking_user_detail_popup_enabled" is on.
//  - HordeRankingHeaderSlot: the band header of a reward grade ("stage_luck_need_rank" with the
//    first and last rank, "stage_luck_need_rank2" with the first rank of an open band, and
//    "stage_luck_need_point" with the score the grade needs, grouped by thousands).
//  - HordeRankRewardSlot: one reward band of a reward tab: its rank range ("6-20" / "51~" for a
//    tier grade, "4-10" / "3" / "101+" for a legacy band), up to three reward icons (the slot
//    owns and destroys them), for a tier grade the profile icon the tier unlocks and the highlight
//    of the player's own band.
// And the records behind the grid of the ranking popup. Every layout reference is optional.
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/modes/SideModeTableRecords.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/server/records/RankingRecords.h"
#include "game/ui/widgets/grid/LoopGridViewItem.h"

namespace engine {
class Transform;
}

namespace game {

struct HordeRankingHeaderInfo {
  int32_t startRanking = 0;
  int32_t endRanking = 0;  // 0: the band is open-ended
  int32_t minClearPoint = 0;
};

// One entry of the ranking popup's grid: a header or a player row.
struct HordeRankingScrollItem {
  bool isHeader = false;
  HordeRankingItem rankingItem;
  HordeRankingHeaderInfo headerInfo;
};

class HordeRankingDisplaySlot : public LoopGridViewItem, public engine::IPointerClickHandler {
 public:
  static constexpr const char* LOG_TAG = "[HordeRankingDisplaySlot] ";

  engine::Ref<engine::Image> _profileIconImage;
  engine::Ref<engine::Image> _profileFrameImage;
  engine::Ref<engine::Image> _topRankingImage;
  std::vector<std::shared_ptr<const engine::Sprite>> _topRankingSprites;  // rank 1, 2, 3
  engine::Ref<engine::Text> _userName;
  engine::Ref<engine::Text> _maxScore;
  engine::Ref<engine::Text> _rankingText;

  void Init(const HordeRankingItem& item);
  void SetTopRankingImage(int32_t rank);
  engine::Task<> LoadProfileIconAsync(int32_t iconIndex);
  engine::Task<> LoadProfileFrameAsync(int32_t frameIndex);
  void OnPointerClick(engine::PointerEventData& e) override;
  void OpenUserDetailPopup();
  // The row's player as a ranking entry for the detail popup: id, nickname, icon, frame, pass,
  // attack power and rank copied as they are; every other field keeps its default.
  static RankingItem ConvertToRankingItem(const HordeRankingItem& item);

  const std::optional<HordeRankingItem>& CurrentData() const { return _currentData; }

 private:
  std::optional<HordeRankingItem> _currentData;
};

class HordeRankingHeaderSlot : public LoopGridViewItem {
 public:
  engine::Ref<engine::Text> _headerRankingText;
  engine::Ref<engine::Text> _headerMinClearPointText;
  std::string headerRank1 = "stage_luck_need_rank";
  std::string headerRank2 = "stage_luck_need_rank2";
  std::string headerNeedPoint = "stage_luck_need_point";

  void Init(const HordeRankingHeaderInfo& info);
};

class HordeRankRewardSlot : public engine::Component {
 public:
  static constexpr const char* LOG_TAG = "[HordeRankRewardSlot] ";

  engine::Ref<engine::Text> _rankRangeText;
  engine::Ref<engine::Transform> _rewardItemsContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _itemDisplayPrefab;
  engine::Ref<engine::GameObject> _rewardIconBox;
  engine::Ref<engine::Image> _rewardIconImage;
  engine::Ref<engine::Button> _rewardIconButton;
  std::shared_ptr<const engine::Sprite> _profileIconRarityFrameSprite;
  engine::Ref<engine::GameObject> _myRewardBG;
  engine::Ref<engine::GameObject> _myRewardIndicator;

  // A tier grade band: ranks start to end (end below 1: open), the player's own band or not.
  void Init(const std::shared_ptr<const HordeTierRewardData>& rewardData, int32_t startRank, int32_t endRank,
            bool isMyReward);
  // A legacy band up to the next band's cut line (0 for the last band).
  void Init(const std::shared_ptr<const HordeRankRewardData>& rewardData, int32_t nextCutline);
  void SetRankRangeText(int32_t currentCutline, int32_t nextCutline);
  void PopulateRewardItems(ECurrencyType type1, int32_t count1, ECurrencyType type2, int32_t count2,
                           ECurrencyType type3, int32_t count3);
  void CreateRewardItem(ECurrencyType type, int32_t amount);
  void ClearRewardItems();
  engine::Task<> SetupIconRewardAsync(int32_t iconIndex);

  size_t CreatedItemCount() const;
  std::string RangeText() const;

 protected:
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<engine::GameObject>> _createdItems;
};

}  // namespace game
