#pragma once
// The infinity-craft conveyor: seven slot boxes riding a closed track of eight places. The top
// row runs left to right (place 0 hidden behind a mask, then 1 to 3), the bottom row right to
// left (4, the slot up for claim at 5, the slot claimed last at 6, and 7 hidden, empty at rest).
// Each advance slides every box one place on; the box that left the view jumps back to place 0
// with the successor of the box at place 1. The controller knows nothing of the rules: the screen
// gives it a row provider and a successor provider. A slot array that is not exactly seven boxes,
// or a layout that does not split into four top and three bottom boxes, is logged and leaves the
// belt unbound.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "game/events/infinity_craft/InfinityCraftManager.h"
#include "game/events/infinity_craft/ui/InfinityCraftSlotItemUI.h"

namespace game {

class InfinityCraftConveyorController : public engine::Component {
 public:
  static constexpr int32_t POS_TOP_MASK_OUT = 0;
  static constexpr int32_t POS_TOP_LEFT = 1;
  static constexpr int32_t POS_TOP_MID = 2;
  static constexpr int32_t POS_CORNER_TOP = 3;
  static constexpr int32_t POS_CORNER_BOTTOM = 4;
  static constexpr int32_t POS_BOTTOM_ACTION = 5;
  static constexpr int32_t POS_BOTTOM_DUMMY = 6;
  static constexpr int32_t POS_BOTTOM_MASK_OUT = 7;
  static constexpr int32_t SLOT_COUNT = 7;
  static constexpr int32_t TRACK_POS_COUNT = 8;
  static constexpr int32_t TOP_SLOT_COUNT = 4;
  static constexpr int32_t BOTTOM_SLOT_COUNT = 3;

  using Row = InfinityCraftSlotItemUI::Row;
  using DataProvider = std::function<Row(int32_t)>;
  using NextSheetIndexProvider = std::function<int32_t(int32_t)>;

  std::vector<engine::Ref<InfinityCraftSlotItemUI>> _slots;
  float _slideDuration = 1.0f;

  // The place an EConveyorSeqPos names (6 minus its value), or -1.
  static int32_t PlaceOf(EConveyorSeqPos seqPos);

  void Initialize(DataProvider dataProvider, NextSheetIndexProvider nextSheetIndexProvider, int32_t startSheetIdx);
  // A cancelled `token` stops the slides where they stand and ends with OperationCanceled.
  engine::Task<> AdvanceAsync(bool skipAnimation, engine::CancellationToken token = {});
  void MarkClaimedAt(int32_t sheetIdx);
  engine::Task<> PlayClaimAnimationAtAsync(int32_t sheetIdx, bool skipAnimation, engine::CancellationToken token = {});
  int32_t GetNextActionSheetIdx() const;
  int32_t GetSheetIdxAtPos(EConveyorSeqPos seqPos) const;
  void RebindOffscreenContainers(int32_t newFirstSheetIdx);
  void OverrideNewSequenceFromPos(EConveyorSeqPos startPos, int32_t newFirstSheetIdx);

  // ---- state (tests)
  int32_t SlotAtPlace(int32_t place) const;
  int32_t SheetIdxAtPlace(int32_t place) const;
  engine::Vector2 PlaceCoords(int32_t place) const { return _posCoords[static_cast<size_t>(place)]; }
  bool IsBound() const { return _bound; }

 protected:
  void OnDisable() override;

 private:
  bool CheckSlots() const;
  bool BuildTrack();
  int32_t NextOf(int32_t sheetIdx) const;
  void BindSlot(int32_t slot, int32_t sheetIdx, bool isClaimed);
  void OrderSiblings();
  void MarkActionSlot();
  void HideItemDisplaysAtStart();
  void ShowItemDisplaysAtStart();
  void StopSlides();

  DataProvider _dataProvider;
  NextSheetIndexProvider _nextSheetIndexProvider;
  std::array<int32_t, SLOT_COUNT> _slotSheetIndices{};
  std::array<int32_t, SLOT_COUNT> _slotToPos{};
  std::array<engine::Vector2, TRACK_POS_COUNT> _posCoords{};
  std::vector<engine::TweenPtr> _slides;
  bool _bound = false;
};

}  // namespace game
