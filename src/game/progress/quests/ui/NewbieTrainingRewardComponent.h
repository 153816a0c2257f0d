#pragma once
// One milestone step of the newbie training's track: the step's points, a bar from the previous
// step's points to this step's, a level box (reached, unreached, or the unreached last step) and
// one reward slot per track. A tap on a slot claims its reward when it can be claimed (and shows
// what it granted), otherwise it shows the reward's details. The step's shown row is its free
// row, or its premium row when it has none.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/data/progress/ProgressTableRecords.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

class Chip;
class NewbieTrainingManager;
class RewardItemComponent;

class NewbieTrainingRewardComponent : public engine::Component {
 public:
  using Row = std::shared_ptr<const NewbieTrainingRewardDataSO>;
  static constexpr float BAR_SECONDS = 0.5f;

  engine::Ref<engine::Slider> progressSlider;
  engine::Ref<engine::Text> targetPointText;
  engine::Ref<engine::Transform> _firstRewardContainer;
  engine::Ref<engine::Transform> _secondRewardContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _rewardItemPrefab;
  engine::Ref<engine::GameObject> _levelBoxUnlocked;
  engine::Ref<engine::GameObject> _levelBoxLocked;
  engine::Ref<engine::GameObject> _levelBoxLockedFinal;
  engine::Ref<engine::GameObject> _expImg;

  void Setup(const std::vector<Row>& rows, int32_t prevTargetPoints, NewbieTrainingManager* manager, bool isFinal,
             bool isFirst);
  void RefreshStatus();
  void UpdateLevelBoxVisibility(bool isReached);
  void UpdateProgress(int32_t totalPoints);
  void OnItemClicked(int32_t trackIndex);
  void ShowItemDetail(const NewbieTrainingRewardDataSO& row);
  void ShowRewardPopup(const NewbieTrainingRewardDataSO& row,
                       const std::optional<std::map<ECurrencyType, int32_t>>& rewards, const std::vector<Chip>& chips);
  void SetSliderWidth(float width);
  void SetSliderAnchoredPositionX(float y);

  const Row& ShownRow() const { return _normalRewardData ? _normalRewardData : _premiumRewardData; }
  const Row& NormalRow() const { return _normalRewardData; }
  const Row& PremiumRow() const { return _premiumRewardData; }
  bool IsFinal() const { return _isFinal; }
  const std::vector<engine::Ref<RewardItemComponent>>& FreeSlots() const { return _freeRewardItems; }
  const std::vector<engine::Ref<RewardItemComponent>>& PremiumSlots() const { return _premiumRewardItems; }

 protected:
  void OnDestroy() override;

 private:
  void CreateRewardItems(int32_t trackIndex, engine::Transform* container, std::vector<engine::Ref<RewardItemComponent>>& slots,
                         const Row& row);

  Row _normalRewardData;
  Row _premiumRewardData;
  engine::Ref<NewbieTrainingManager> _manager;
  int32_t _prevTargetPoints = 0;
  bool _isFinal = false;
  std::vector<engine::Ref<RewardItemComponent>> _freeRewardItems;
  std::vector<engine::Ref<RewardItemComponent>> _premiumRewardItems;
  engine::TweenPtr _barTween;
};

}  // namespace game
