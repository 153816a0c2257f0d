#pragma once
// One day of a newbie package's calendar: the day's reward icons (currency icons, chip cells that
// open the chip description), the claimable marker, and a claimed overlay over each icon. The day
// is claimable, claimed, or locked (not bought, or not due yet).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/packages/NewbiePackageRecords.h"

namespace game {

class NewbiePackageManager;

class NewbiePackageDayReward : public engine::Component {
 public:
  static constexpr const char* CLAIMED_OVERLAY = "ClaimedOverlay";

  engine::Ref<engine::Transform> _rewardContainer;
  engine::Ref<engine::GameObject> _claimableIndicator;
  std::shared_ptr<const engine::GameObjectTemplate> _currencyIconTemplate;
  std::shared_ptr<const engine::GameObjectTemplate> _chipCellTemplate;

  void Initialize(const std::string& productId, int32_t day, std::vector<NewbiePackageRewardData> rewards,
                  NewbiePackageManager* manager);
  void UpdateUI();
  void UpdateRewardDisplay();
  void OnClaimButtonClicked();
  // The detail popup of a tapped currency reward: the skin box detail for a skin box, the skin's
  // own detail for a hero, weapon or unit skin currency, the item detail otherwise.
  static void ShowCurrencyRewardDetail(ECurrencyType type, int32_t amount);
  bool IsClaimedState() const { return _isClaimed; }
  size_t RewardObjectCount() const { return _rewardObjects.size(); }

 protected:
  void OnDestroy() override;

 private:
  void ClearRewardObjects();
  void AddClaimedOverlay(engine::GameObject& icon);

  std::string _productId;
  int32_t _day = 0;
  std::vector<NewbiePackageRewardData> _rewards;
  engine::Ref<NewbiePackageManager> _packageManager;
  bool _isClaimed = false;
  std::vector<engine::Ref<engine::GameObject>> _rewardObjects;
};

}  // namespace game
