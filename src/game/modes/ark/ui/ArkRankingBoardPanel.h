#pragma once
// The Ark ranking board: the ranking tab of the Ark ranking popup. It shows the Ark season's
// ranking (loaded through RankingManager, "/ark/getRank") or a ranking handed in (the previous
// season's), as one column divided into rank bands of the Ark ranking group table: each band a
// header row (its range and stage condition), then its players. A row in a gap between two bands
// is listed under the band above it, never hidden. The own row shows the player's live values.
//
// The board keeps its own copy of the rows: closing it empties the copy and leaves RankingManager
// as it was. Rows are created under the content for each load; the load may end after the popup
// closed and then fills the hidden board. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/util/DateTime.h"
#include "engine/util/TimeSpan.h"
#include "game/server/records/RankingRecords.h"
#include "game/social/rankings/RankingDisplaySlot.h"
#include "game/ui/widgets/grid/LoopGridView.h"

namespace game {

struct ArkRankingHeaderInfo {
  int32_t startRanking = 0;
  int32_t endRanking = 0;  // 0: no upper end
  int32_t stageClearCondition = 0;
};

struct ArkRankingScrollItem {
  bool isHeader = false;
  ArkRankingItem rankingItem;
  ArkRankingHeaderInfo headerInfo;
};

// A row of the board over the shared ranking row (rank, medal, nickname, stage, profile icon and
// frame); a tap opens nothing, since an Ark row carries no stage ranking entry.
class ArkRankingDisplaySlot : public RankingDisplaySlot {
 public:
  static constexpr int32_t ARK_STAGE_START_INDEX = 6000;

  engine::Ref<engine::GameObject> _rankingInfo;
  engine::Ref<engine::Text> _arkAttackText;
  engine::Ref<engine::Text> _cardCountText;
  engine::Ref<engine::Text> _lastStageClearTime;
  engine::Ref<engine::GameObject> _headerInfo;
  engine::Ref<engine::Text> _headerRankingText;
  engine::Ref<engine::Text> _headerStageClearCondition;

  void Init(const ArkRankingItem& rankingItem);
  void Init(const ArkMyRankingItem& myRankingItem);
  void Init(const ArkRankingHeaderInfo& headerInfo);
  static int32_t DisplayStage(int32_t stageID) { return stageID % ARK_STAGE_START_INDEX; }
  void LoadStageInfo(int32_t stageID) override;
  void OpenUserDetailPopup() override {}
  void SetRakingInfoActive(bool isActive);
  void SetLastClearTimeFromInfo(const std::string& createTime);
  static std::string FormatCountdown(const engine::TimeSpan& timeSpan);

 private:
  std::optional<engine::DateTime> _createTime;
};

class ArkRankingBoardPanel : public engine::Component {
 public:
  // The grid's template name of a row.
  static constexpr const char* RANKING_SLOT_NAME = "ArkRankingDisplaySlot";

  engine::Ref<LoopGridView> _loopGridView;
  engine::Ref<engine::Text> _rankingStatusText;
  engine::Ref<engine::GameObject> _rankingStatusOverlay;
  engine::Ref<ArkRankingDisplaySlot> _myRankingDisplaySlot;
  engine::Ref<engine::GameObject> _myRankingStatusTransform;
  engine::Ref<engine::Text> _myRankingStatusText;
  std::shared_ptr<const engine::GameObjectTemplate> _rankingSlotPrefab;

  // Set before InitPanel: the ranking to show instead of loading one.
  std::optional<ArkRankingResponse> _overrideRankingResponse;

  void InitPanel();
  void CleanPanel();
  void SetOverrideRankingResponse(std::optional<ArkRankingResponse> response) { _overrideRankingResponse = std::move(response); }
  engine::Task<> CachingData();
  void SetRankingHeaderInfoList();
  // The scroll items of rows in ascending rank under headers in table order; a row belongs to the
  // last band whose start it reaches (the first band for a rank before every start).
  static std::vector<ArkRankingScrollItem> BuildScrollItems(const std::vector<ArkRankingHeaderInfo>& headers,
                                                            const std::vector<ArkRankingItem>& rows);
  const std::vector<ArkRankingItem>& RankingItems() const;
  const std::vector<ArkRankingScrollItem>& ScrollItems() const { return _rankingScrollItems; }
  // The grid's row for a scroll item: a pooled row filled as its header or player, none past the end.
  LoopGridViewItem* OnGetItemByRowColumn(LoopGridView& grid, int32_t itemIndex, int32_t row, int32_t column);

 private:
  void CreateScrollView();
  void ShowStatus();
  void SetMyRankingSlot(const std::optional<ArkMyRankingItem>& item);

  // The ranking manager's own row list, not a copy: closing the board empties it there too.
  std::shared_ptr<std::vector<ArkRankingItem>> _rankingItems;
  std::vector<ArkRankingScrollItem> _rankingScrollItems;
  std::vector<ArkRankingHeaderInfo> _arkRankingHeaderInfo;
  int32_t _loadGeneration = 0;
};

}  // namespace game
