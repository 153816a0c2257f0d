#pragma once
// The strip of one stage's three treasure boxes (first clear, 50 % health, perfect) with a
// progress bar that shows the stage's best Vordan health (the clear record's percentage / 100),
// and, where the strip has one, the line under the bar that says so ("Best HP 72%").
// It keeps a display copy of the stage's boxes: a tap on a box is handed to
// TreasureBoxManager.OnTreasureBoxClicked (the lobby screen answers the resulting click message
// with the claim); a state change of the shown stage updates the copy and asks the manager for a
// fresh one. Widgets beyond the stage's box count are hidden. Main thread only.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Graphic.h"
#include "game/core/messages/TreasureBoxMessages.h"

namespace game {

class TreasureBoxDisplayComponent;
class TreasureBoxManager;

class StageTreasureBoxSystemComponent : public engine::Component {
 public:
  static constexpr size_t BOX_COUNT = 3;

  std::array<engine::Ref<TreasureBoxDisplayComponent>, BOX_COUNT> _treasureBoxComponents;
  engine::Ref<engine::Slider> _progressSlider;
  // The bar's caption and value, written as the bar takes its target; may be absent.
  engine::Ref<engine::Text> _progressText;
  float _progressAnimationDuration = 0.5f;

  void SetTreasureBoxManager(TreasureBoxManager* manager);
  void UpdateStageInfo(const StageTreasureBoxInfo& info);
  void UpdateTreasureBoxState(int32_t stageID, ETreasureBoxType type, ETreasureBoxState state);
  void ResetSystem();
  engine::RectTransform* GetFirstTreasureButtonTransform() const;
  const std::optional<StageTreasureBoxInfo>& CurrentStageInfo() const { return _currentStageInfo; }
  // The bar's target for the shown stage: its clear record's health percentage as 0..1.
  float CalculateProgress() const;
  // That percentage, 0 to 100; none without a shown stage, a box, player data or a clear record.
  std::optional<float> ClearHealthPercentage() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void LayoutBoxes();
  void UpdateProgress();
  void OnBoxClicked(int32_t stageID, ETreasureBoxType type);
  void OnTreasureBoxStateChanged(const TreasureBoxStateChangedEventData& message);
  // The position of the first box of that type in the shown info, or BOX_COUNT.
  size_t PositionOf(ETreasureBoxType type) const;

  std::optional<StageTreasureBoxInfo> _currentStageInfo;
  engine::Ref<TreasureBoxManager> _treasureBoxManager;
  engine::TweenPtr _progressSequence;
  bool _subscribed = false;
};

}  // namespace game
