#pragma once
// The tooltip of one horde buff: its name with level and its description in a small box beside
// the tapped point (the buff icons of the battle HUD open it). Opened with [HordeDailyBuff, tap's
// screen position]; the opener then calls SetContentAndScreenPosition, which also re-fills and
// re-places an open tooltip without a new fade. It stands at the tap + _offset (default
// (0, 100)) inside its parent rectangle; on each axis the lowest bound wins when it exceeds the
// highest, so a box larger than its parent is pinned to the parent's minimum edge. The fades and
// the dismissal on the next touch are the shared point tooltip's. Main thread only.

#include <optional>

#include "game/modes/horde/HordeDailyBuff.h"
#include "game/ui/core/PointTooltipUI.h"

namespace game {

class HordeBuffTooltipUI : public PointTooltipUI {
 public:
  // Not used by the placement; kept for the layout.
  float _screenMargin = 20.0f;

  void SetContentAndScreenPosition(const HordeDailyBuff& buff, engine::Vector2 screenPoint);
  const std::optional<HordeDailyBuff>& BuffData() const { return _buffData; }

 protected:
  bool TakeContent(const std::any& value) override;
  void UpdateContent() override;
  float ClampAxis(float value, float low, float high) const override;

 private:
  std::optional<HordeDailyBuff> _buffData;
};

}  // namespace game
