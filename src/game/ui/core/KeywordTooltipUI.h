#pragma once
// The keyword tooltip: a small popup with a glossary keyword's title and explanation beside the
// tapped point. Opened with [KeywordDataSO record, tap's screen position]; the opener then calls
// SetContentAndScreenPosition on the returned screen (which also serves an open tooltip). It
// stands at the tap + _offset (default (0, -200)); the placement, fades and dismissal are the
// shared point tooltip's. On each axis a point below the lowest bound takes the lowest and any
// other point above the highest takes the highest, so a box larger than its parent ends at the
// highest bound unless the point lies below the lowest. Main thread only.

#include <memory>

#include "game/data/units/KeywordDataSO.h"
#include "game/ui/core/PointTooltipUI.h"

namespace game {

class KeywordTooltipUI : public PointTooltipUI {
 public:
  KeywordTooltipUI() { _offset = {0.0f, -200.0f}; }

  void SetContentAndScreenPosition(std::shared_ptr<const KeywordDataSO> data, engine::Vector2 screenPoint);
  const std::shared_ptr<const KeywordDataSO>& Data() const { return _data; }

 protected:
  bool TakeContent(const std::any& value) override;
  void UpdateContent() override;
  // Opened with nothing, the keyword tooltip stays unshown (its box at alpha 0).
  bool OpensWithoutParameters() const override { return false; }
  float ClampAxis(float value, float low, float high) const override;

 private:
  std::shared_ptr<const KeywordDataSO> _data;
};

}  // namespace game
