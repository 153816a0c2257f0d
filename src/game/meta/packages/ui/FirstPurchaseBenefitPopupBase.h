#pragma once
// What the two first-purchase benefit popups share: the reward of the benefit (the first grant
// of its definition, EpicGachaKey x 10 without one), its count text, the claim condition (at
// least one store purchase and the free-reward service letting it be claimed, tested at every
// refresh and again at the claim) and the claim itself, which on success hides the popup and
// drops the popups queued behind it. The first display (buttons, reward, count) runs once per
// popup instance; the close button's behaviour and the refresh's look differ per popup.

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class FreeRewardManager;
class ItemDisplayComponent;

class FirstPurchaseBenefitPopupBase : public UIBase {
 public:
  static constexpr ECurrencyType FALLBACK_REWARD_TYPE = ECurrencyType::EpicGachaKey;
  static constexpr int32_t FALLBACK_REWARD_AMOUNT = 10;

  engine::Ref<engine::Button> _closeButton;
  engine::Ref<ItemDisplayComponent> _rewardItem;
  engine::Ref<engine::Text> _rewardCountText;
  engine::Ref<engine::Button> _claimButton;
  engine::Ref<engine::Text> _claimButtonText;
  engine::Color _dimmedColor{0.7f, 0.7f, 0.7f, 1.0f};

  void Opened(const UIParams& param) override;
  engine::Task<> OnClaimClickedAsync();
  // At least one store purchase and a claimable benefit; false without either service.
  bool CanClaimBenefit() const;
  virtual void Refresh() = 0;

  ECurrencyType RewardType() const { return _rewardType; }
  int32_t RewardAmount() const { return _rewardAmount; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  // The first display's own extras (more buttons, subscriptions); runs after the common part.
  virtual void OnFirstDisplay() {}
  virtual void OnCloseClicked() = 0;
  // Both services are there: the refresh and the claim do nothing without them.
  bool HasServices() const;
  void SetClaimTextColor(bool claimable);
  void OnRewardItemClicked(ECurrencyType type, int32_t amount);

  FreeRewardManager* _freeRewardManager = nullptr;

 private:
  void FirstDisplay();

  bool _firstDisplayDone = false;
  ECurrencyType _rewardType = FALLBACK_REWARD_TYPE;
  int32_t _rewardAmount = FALLBACK_REWARD_AMOUNT;
};

}  // namespace game
