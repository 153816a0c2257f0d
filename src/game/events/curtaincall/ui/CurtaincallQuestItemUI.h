#pragma once
// One row of the curtain-call quest popup: the quest's localised name, its progress "{0}/{1}"
// (current over required, required at least 1, current as the service reports it) with a slider,
// the reward in event tickets, a claim button shown only while the quest can be claimed and a
// badge once it was. A claim goes through the quest service; the reward popup then shows what the
// service granted.

#include <cstdint>
#include <optional>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/events/curtaincall/CurtainCallQuestService.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

class ItemDisplayComponent;

class CurtaincallQuestItemUI : public engine::Component {
 public:
  using Quest = CurtainCallQuestService::Quest;

  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _descText;
  engine::Ref<engine::Text> _progressText;
  engine::Ref<engine::Slider> _progressSlider;
  engine::Ref<ItemDisplayComponent> _rewardItemDisplay;
  engine::Ref<engine::Text> _rewardAmountText;
  engine::Ref<engine::Button> _claimButton;
  engine::Ref<engine::GameObject> _claimedBadge;

  void Setup(CurtainCallQuestService* service, const Quest& quest, const std::optional<CurtainCallQuestProgress>& progress);
  void RefreshProgress(const std::optional<CurtainCallQuestProgress>& progress);
  void OnClickClaim();
  void ShowRewardPopup();

  int32_t QuestId() const { return _questId; }
  int32_t RewardAmount() const { return _rewardAmount; }

 protected:
  void OnDestroy() override;

 private:
  static void ShowRewardPopupOf(ECurrencyType currency, int32_t amount);
  void DrawProgress(int32_t current, int32_t required, const std::optional<CurtainCallQuestProgress>& progress);

  int32_t _questId = 0;
  CurtainCallQuestService* _questService = nullptr;
  int32_t _rewardAmount = 0;
  ECurrencyType _rewardCurrency = ECurrencyType::CurtainCallCurrency;
};

}  // namespace game
