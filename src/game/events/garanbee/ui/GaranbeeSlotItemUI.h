#pragma once
// One slot of the garanbee board: the row's reward as an item tile (a tap opens its detail
// popup), the stepping highlight, the win effect and the dim overlay of a claimed slot. Every
// element may be absent.

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/data/meta/JackpotTableRecords.h"

namespace game {

class ItemDisplayComponent;

class GaranbeeSlotItemUI : public engine::Component {
 public:
  engine::Ref<ItemDisplayComponent> _itemDisplay;
  engine::Ref<engine::GameObject> _highlightVFX;
  engine::Ref<engine::GameObject> _winVFX;
  engine::Ref<engine::GameObject> _dimOverlay;

  void Setup(const JackpotTableData& row, bool isClaimed);
  void SetHighlight(bool on);
  void SetWinEffect(bool on);
  void SetClaimed(bool claimed);
  // The jackpot-table index of the row shown; -1 before any.
  int32_t DataIndex() const { return _dataIndex; }
  bool IsHighlighted() const { return _highlightVFX && _highlightVFX->activeSelf(); }
  bool IsWinEffectOn() const { return _winVFX && _winVFX->activeSelf(); }
  bool IsClaimedShown() const { return _dimOverlay && _dimOverlay->activeSelf(); }

 private:
  int32_t _dataIndex = -1;
};

}  // namespace game
