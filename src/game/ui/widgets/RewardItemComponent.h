#pragma once
// One reward slot of a pass track (the second and third tracks of a pass row): its icon and
// amount, and the marks of its state from the pass's record: unavailable while the level is not
// reached, locked while its track is, claimable, claimed. A tap claims a claimable reward through
// the pass manager (saved at once), raises OnRewardClaimed and shows the reward popup; any other
// tap raises OnRewardItemClicked and shows the item's details (nothing for a module slot until
// the Ark module popup exists). Element names: "Icon", "AmountText", "ClaimableMark",
// "ClaimedMark", "LockedMark", "UnavailableMark".

#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/passes/BattlePassRewards.h"

namespace game {

struct ArkModuleDataSO;
struct BattlePassProgressSaveData;

class RewardItemComponent : public engine::Component {
 public:
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _amountText;
  engine::Ref<engine::GameObject> _claimableMark;
  engine::Ref<engine::GameObject> _claimedMark;
  engine::Ref<engine::GameObject> _lockedMark;
  engine::Ref<engine::GameObject> _unavailableMark;
  engine::Ref<engine::Button> _button;

  engine::Event<ECurrencyType, int32_t> OnRewardItemClicked;
  // pass id, level, track, reward index, what was granted
  engine::Event<const std::string&, int32_t, int32_t, int32_t, const BattlePassRewardClaimResult&> OnRewardClaimed;

  void SetupRewardItem(const std::string& passTypeId, int32_t level, int32_t track, int32_t rewardIndex,
                       ECurrencyType type, int32_t amount);
  void SetupRewardItem(const std::string& passTypeId, int32_t level, int32_t track, int32_t rewardIndex,
                       std::shared_ptr<const ArkModuleDataSO> module, int32_t count);
  void UpdateRewardStatus(const BattlePassProgressSaveData& progress);
  void OnClicked();

  int32_t Level() const { return _level; }
  int32_t Track() const { return _track; }
  bool IsClaimableShown() const;
  bool IsClaimedShown() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Draw();

  std::string _passTypeId;
  int32_t _level = 0;
  int32_t _track = 0;
  int32_t _rewardIndex = 0;
  ECurrencyType _type = ECurrencyType::None;
  int32_t _amount = 0;
  std::shared_ptr<const ArkModuleDataSO> _module;
  bool _wired = false;
};

}  // namespace game
