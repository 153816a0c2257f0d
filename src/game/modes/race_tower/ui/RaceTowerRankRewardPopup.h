#pragma once
// The race tower's rank rewards. RaceTowerRankRewardPopup announces the rank buffs just granted,
// one at a time: opened with [buff ids, ranks] (two lists of int paired by position, a missing
// rank read as 0, an id without a buff row skipped), each tap on the background shows the next
// and the tap after the last closes it. RaceTowerRankRewardPanel is the rank reward tab of the
// ranking popup: the rank bands of one race and the buff each receives, drawn again only for
// another race or after Cleanup. Rows are pooled and reused; main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/data/modes/RaceTowerTableRecords.h"
#include "game/ui/core/UIBase.h"

namespace game {

class RaceTowerBuffIcon;
class RaceTowerBuffInfoComponent;
class RaceTowerManager;

class RaceTowerRankRewardPopup : public UIBase {
 public:
  static constexpr const char* KEY_TITLE = "racetower_onRankReward";

  engine::Ref<engine::Text> _title;
  engine::Ref<engine::Button> _backGroundCloseButton;
  engine::Ref<RaceTowerBuffInfoComponent> _raceTowerBuffInfoComponent;
  engine::Ref<engine::GameObject> _VFX;

  void Opened(const UIParams& param) override;
  void OnDestroy() override;
  void ShowNextBuff();
  void OnBackgroundClicked() { ShowNextBuff(); }
  size_t QueuedCount() const { return _buffQueue.size(); }

 protected:
  void OnCreate() override;

 private:
  std::deque<std::pair<std::shared_ptr<RaceTowerBuffDataSO>, int32_t>> _buffQueue;
};

class RaceTowerRankRewardSlot : public engine::Component {
 public:
  static constexpr int32_t TopRankCount = 3;

  engine::Ref<engine::Text> _rankRangeText;
  engine::Ref<RaceTowerBuffIcon> _buffIconImage;
  engine::Ref<engine::Text> _buffNameText;
  engine::Ref<engine::Text> _buffDescText;
  engine::Ref<engine::Image> _rankBadgeImage;
  std::vector<std::shared_ptr<const engine::Sprite>> _topRankSprites;

  void Setup(const RaceTowerRankRewardDataSO& band, std::shared_ptr<RaceTowerBuffDataSO> buff);
  static std::string FormatRankRange(int32_t start, int32_t end);
};

class RaceTowerRankRewardPanel : public engine::Component {
 public:
  engine::Ref<engine::Transform> _listRoot;
  std::shared_ptr<const engine::GameObjectTemplate> _slotPrefab;
  int32_t _poolSize = 10;
  engine::Ref<engine::GameObject> _loadingOverlay;

  void Initialize(RaceTowerManager* manager);
  void PrewarmPool();
  void Build(EUnitRaceType raceType);
  void HideAll();
  void Cleanup();
  EUnitRaceType BuiltRaceType() const { return _builtRaceType; }
  const std::vector<engine::Ref<RaceTowerRankRewardSlot>>& Pool() const { return _pool; }
  // How many times a list was drawn (a Build that found its race on screen draws nothing).
  int32_t BuildCount() const { return _buildCount; }

 private:
  RaceTowerRankRewardSlot* CreateSlot();

  RaceTowerManager* _manager = nullptr;
  std::vector<engine::Ref<RaceTowerRankRewardSlot>> _pool;
  EUnitRaceType _builtRaceType = EUnitRaceType::None;
  int32_t _buildCount = 0;
};

}  // namespace game
