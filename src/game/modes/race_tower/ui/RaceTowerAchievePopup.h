#pragma once
// The race tower's achievement screen: one tab per race (in the towers' order), listing that
// race's achievements and the every-race ones, claimable rows first and claimed rows last. A row
// shows the goal floor, the progress towards it and a claim button once the floor is reached: the
// progress of the achievement's race, and for an every-race achievement that of the lowest tower,
// so its button shows only when every tower reached the floor and the claim can be granted.
// Claim-all grants every open achievement of every race and shows the sums. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/data/modes/RaceTowerTableRecords.h"
#include "game/modes/race_tower/RaceTowerUtility.h"
#include "game/ui/core/UIBase.h"

namespace game {

class ItemDisplayComponent;
class RaceTowerAchieveService;
class RedDotComponent;

class RaceTowerAchieveItemUI : public engine::Component {
 public:
  using ClaimAction = std::function<void(std::shared_ptr<RaceTowerAchieveDataSO>)>;

  engine::Ref<engine::Text> _conditionText;
  engine::Ref<engine::Text> _progressText;
  engine::Ref<engine::Slider> _progressSlider;
  engine::Ref<ItemDisplayComponent> _rewardItem;
  engine::Ref<engine::GameObject> _claimedOverlay;
  engine::Ref<engine::GameObject> _checkMark;
  engine::Ref<engine::Button> _claimButton;

  void Awake() override;
  void OnDestroy() override;
  void Setup(std::shared_ptr<RaceTowerAchieveDataSO> data, int32_t currentStage, bool isClaimed, ClaimAction onClaim);
  void OnClickClaim();
  const std::shared_ptr<RaceTowerAchieveDataSO>& Data() const { return _data; }

 private:
  std::shared_ptr<RaceTowerAchieveDataSO> _data;
  ClaimAction _onClaim;
};

class RaceTowerAchievePopup : public UIBase {
 public:
  static constexpr size_t RACE_COUNT = RaceTowerUtility::AllRaceTypes.size();
  static constexpr const char* KEY_ACHIEVE_TITLE = "race_tower_achieve_title";
  static constexpr const char* KEY_ACHIEVE_REWARD_TITLE = "race_tower_achieve_reward_title";

  engine::Ref<engine::Transform> _contentRoot;
  engine::Ref<engine::ScrollRect> _scrollRect;
  std::shared_ptr<const engine::GameObjectTemplate> _itemPrefab;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _claimAllButton;
  std::vector<engine::Ref<engine::Button>> _raceTabButtons;
  std::vector<engine::Ref<engine::Image>> _raceTabImages;
  std::shared_ptr<const engine::Sprite> _selectedSprite;
  std::shared_ptr<const engine::Sprite> _unselectedSprite;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;
  void OnRaceTabClicked(EUnitRaceType raceType);
  void BuildList();
  void ClearList();
  static int32_t GetSortPriority(const RaceTowerAchieveDataSO& achieve, const RaceTowerAchieveService& service);
  void OnItemClaim(std::shared_ptr<RaceTowerAchieveDataSO> achieve);
  engine::Task<> ClaimAchieveAsync(std::shared_ptr<RaceTowerAchieveDataSO> achieve);
  engine::Task<> OnClickClaimAll();
  void OnClickClose();
  EUnitRaceType CurrentRaceType() const { return _currentRaceType; }
  const std::vector<engine::Ref<RaceTowerAchieveItemUI>>& ItemInstances() const { return _itemInstances; }

 protected:
  void OnCreate() override;

 private:
  void RegisterRaceTabRedDots();
  void RefreshRaceTabVisuals();

  std::array<engine::Ref<RedDotComponent>, RACE_COUNT> _raceTabRedDots;
  EUnitRaceType _currentRaceType = EUnitRaceType::Human;
  std::vector<engine::Ref<RaceTowerAchieveItemUI>> _itemInstances;
};

}  // namespace game
