#pragma once
// The progress track of the curtain-call tab: a bar from the last reached reward's requirement to
// the next one's, "{0}/{1}" with the point balance over the target, and the icon of the reward
// the player is heading for (a tap opens the reward list). A point change fills the bar over
// `_progressAnimDuration` seconds of unscaled time (at least 0.01 s; the text rounds halves to
// even); a fill that reaches the target claims what can be claimed, shows the reward popup and
// 500 ms later draws the next segment. One fill runs at a time: a second change starts from the
// point the first was heading for. Every layout reference is optional.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/events/curtaincall/CurtainCallProgressService.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

class CurtainCallManager;
class CurtainCallMiniGameService;
class ItemDisplayComponent;

class CurtaincallProgressUI : public engine::Component {
 public:
  static constexpr int32_t DefaultProgressMaxPoint = 1000;
  static constexpr float MIN_ANIM_DURATION = 0.01f;
  static constexpr int32_t NEXT_SEGMENT_DELAY_MS = 500;

  engine::Ref<engine::Slider> _progressBar;
  engine::Ref<engine::Text> _progressText;
  int32_t _progressMaxPoint = DefaultProgressMaxPoint;
  float _progressAnimDuration = 1.0f;
  engine::Ref<ItemDisplayComponent> _firstRewardIcon;

  void RefreshUI();
  void UpdateProgressBar();
  void UpdateFirstClaimableReward();
  void CheckAndClaimPendingRewards();
  void UpdateProgressTexts(int32_t currentPoint, int32_t maxPoint);
  static void ShowRewardPopup(const CurtainCallProgressService::RewardMap& rewards, const std::vector<Chip>& grantedChips,
                              const std::vector<Equipment>& grantedEquipments);
  void AnimateProgress(int32_t fromPoint, int32_t toPoint, int32_t maxPoint);
  engine::Task<> RunProgressAnimationAsync(int32_t fromPoint, int32_t toPoint, int32_t maxPoint, engine::CancellationToken token);
  engine::Task<> HandleProgressComplete(int32_t currentPoint, engine::CancellationToken token);
  void StopProgressAnimation();
  void HandlePointChanged(int32_t newPoint);
  void OnClickItem(ECurrencyType type, int32_t amount);
  void InitializeService();
  void SetupButton(bool onActivation);

  // The integer a bar value shows while filling: the nearest one, halves to the even one.
  static int32_t RoundHalfToEven(float value);

  int32_t LastPoint() const { return _lastPoint; }
  bool IsAnimating() const { return _progressAnimCts != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  CurtainCallManager* _ccManager = nullptr;
  CurtainCallProgressService* _progressService = nullptr;
  CurtainCallMiniGameService* _miniGameService = nullptr;
  std::shared_ptr<engine::CancellationTokenSource> _progressAnimCts;
  int32_t _lastPoint = 0;
};

}  // namespace game
