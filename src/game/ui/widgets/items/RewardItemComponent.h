#pragma once
// One reward cell of a pass track: the reward of one level on one of a pass's three tracks (0 is
// always open). It shows the reward's icon, rarity frame and amount ("999", "1.5K", "2.5M") and
// four covers from the pass record: claimable (reached, open, not claimed), claimed, locked (the
// track is) and unavailable (not reached, not claimed); covers may show together. A tap claims a
// claimable reward through the pass manager (saved at once), raises OnRewardClaimed, plays the
// claim pulse and shows the reward popup; a claim that grants nothing does none of that. Any
// other tap shows the reward's detail (the Ark module popup, or OnRewardItemClicked and the item
// or skin-box detail). The owner calls UpdateRewardStatus whenever the pass changes; an owner
// may rebind the cell's button to its own handler. Animations run on unscaled time.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/passes/BattlePassRewards.h"

namespace game {

struct ArkModuleDataSO;
struct BattlePassProgressSaveData;
class BattlePassManager;
struct CurrencyDataSO;
class CurrencyManager;
class ResourceManager;

class RewardItemComponent : public engine::Component {
 public:
  static constexpr const char* MODULE_SPRITE_FORMAT = "Sprites/ArkModules/ArkModule_{0}";
  static constexpr ECurrencyType MODULE_REWARD_TYPE = static_cast<ECurrencyType>(-1);

  engine::Ref<engine::Image> _rewardIcon;
  engine::Ref<engine::Text> _rewardAmountText;
  engine::Ref<engine::Button> _rewardButton;
  engine::Ref<engine::Image> _itemRarityBackground;
  engine::Ref<engine::GameObject> _claimableOverlay;
  engine::Ref<engine::GameObject> _claimedOverlay;
  engine::Ref<engine::GameObject> _lockedOverlay;
  engine::Ref<engine::GameObject> _unavailableOverlay;
  engine::Ref<engine::CanvasGroup> _canvasGroup;

  engine::Event<ECurrencyType, int32_t> OnRewardItemClicked;
  // pass id, level, track, reward index, what was granted
  engine::Event<const std::string&, int32_t, int32_t, int32_t, const BattlePassRewardClaimResult&> OnRewardClaimed;

  void SetupRewardItem(const std::string& battlePassTypeID, int32_t level, int32_t trackIndex, int32_t rewardIndex,
                       ECurrencyType rewardType, int32_t rewardValue);
  void SetupRewardItem(const std::string& battlePassTypeID, int32_t level, int32_t trackIndex, int32_t rewardIndex,
                       std::shared_ptr<const ArkModuleDataSO> moduleData, int32_t rewardValue);
  void UpdateRewardStatus(const BattlePassProgressSaveData& progress);
  bool CanClaimReward() const;
  std::shared_ptr<const CurrencyDataSO> GetCurrencyData(ECurrencyType type) const;
  void PlayShowAnimation(float delay);
  void PlayClaimAnimation();
  void OnClicked();

  int32_t Level() const { return _level; }
  int32_t Track() const { return _trackIndex; }
  bool IsClaimableShown() const;
  bool IsClaimedShown() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Draw();
  void DrawIcon();
  void ShowRewardDetail();
  std::shared_ptr<const engine::Sprite> LoadSprite(const std::string& path) const;

  std::string _battlePassTypeID;
  int32_t _level = 0;
  int32_t _trackIndex = 0;
  int32_t _rewardIndex = 0;
  ECurrencyType _rewardType = ECurrencyType::None;
  int32_t _rewardValue = 0;
  std::shared_ptr<const ArkModuleDataSO> _moduleData;
  BattlePassManager* _battlePassManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  ResourceManager* _resourceManager = nullptr;
  engine::SequencePtr _animation;
  bool _wired = false;
};

}  // namespace game
