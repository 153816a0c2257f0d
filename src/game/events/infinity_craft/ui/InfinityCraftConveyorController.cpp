/*
 * Runs a ring of reward boxes along a track: in at a hidden start on the top row, rightwards,
 * down, and leftwards along the bottom row past the action place. _slotToPos holds the place of
 * each box and _slotSheetIndices the table row it shows, so a box is looked up by place, not by
 * its index in _slots. Initialize must succeed before the other calls have an effect, since it
 * measures the track and sets _bound. AdvanceAsync then moves every box one place on and reuses
 * the one that left the view.
 */
#include "game/events/infinity_craft/ui/InfinityCraftConveyorController.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Format.h"
#include "game/core/util/RLog.h"

namespace game {

// EConveyorSeqPos counts from the bottom up and places count from the hidden start down, so the
// two mirror each other: BottomAction (1) is place 5 and TopMaskOut (6) is place 0. None gives -1.
int32_t InfinityCraftConveyorController::PlaceOf(EConveyorSeqPos seqPos) {
  const int32_t value = static_cast<int32_t>(seqPos);
  return value >= 0 && value <= 6 ? 6 - value : -1;
}

bool InfinityCraftConveyorController::CheckSlots() const {
  if (static_cast<int32_t>(_slots.size()) == SLOT_COUNT) return true;
  RLog::LogError(engine::Format("[InfinityCraftConveyor] _slots 배열 길이가 {0} 아닙니다 (현재 {1})", SLOT_COUNT,
                                static_cast<int32_t>(_slots.size())));
  return false;
}

// Takes the track from where the boxes stand in the layout, so they must be at rest when it runs.
// The boxes may be listed in _slots in any order.
bool InfinityCraftConveyorController::BuildTrack() {
  std::vector<int32_t> present;
  float high = 0.0f;
  float low = 0.0f;
  for (int32_t i = 0; i < SLOT_COUNT; ++i) {
    InfinityCraftSlotItemUI* slot = _slots[static_cast<size_t>(i)].Get();
    if (slot == nullptr || slot->Rect() == nullptr) continue;
    const float y = slot->Rect()->anchoredPosition().y;
    if (present.empty()) high = low = y;
    high = std::max(high, y);
    low = std::min(low, y);
    present.push_back(i);
  }
  // Halfway between the highest and lowest box splits the two rows: with boxes at y 100 and -100
  // the middle is 0, and a box exactly on it counts as top.
  const float middle = (high + low) / 2.0f;
  std::vector<int32_t> top;
  std::vector<int32_t> bottom;
  for (int32_t i : present) (_slots[static_cast<size_t>(i)]->Rect()->anchoredPosition().y >= middle ? top : bottom).push_back(i);
  if (static_cast<int32_t>(top.size()) != TOP_SLOT_COUNT || static_cast<int32_t>(bottom.size()) != BOTTOM_SLOT_COUNT) {
    RLog::LogError(engine::Format("[InfinityCraftConveyor] 슬롯 분포 오류: top={0}, bottom={1} ({2}/{3} 기대)",
                                  static_cast<int32_t>(top.size()), static_cast<int32_t>(bottom.size()), TOP_SLOT_COUNT,
                                  BOTTOM_SLOT_COUNT));
    return false;
  }
  const auto x = [this](int32_t i) { return _slots[static_cast<size_t>(i)]->Rect()->anchoredPosition().x; };
  // Top boxes are numbered left to right and bottom boxes right to left, so that rising place
  // numbers follow the direction of travel around the corner.
  std::stable_sort(top.begin(), top.end(), [&x](int32_t a, int32_t b) { return x(a) < x(b); });
  std::stable_sort(bottom.begin(), bottom.end(), [&x](int32_t a, int32_t b) { return x(a) > x(b); });
  int32_t place = 0;
  for (const auto* row : {&top, &bottom}) {
    for (int32_t i : *row) {
      _slotToPos[static_cast<size_t>(i)] = place;
      _posCoords[static_cast<size_t>(place)] = _slots[static_cast<size_t>(i)]->Rect()->anchoredPosition();
      ++place;
    }
  }
  const engine::Vector2 p5 = _posCoords[POS_BOTTOM_ACTION];
  const engine::Vector2 p6 = _posCoords[POS_BOTTOM_DUMMY];
  // The exit has no box of its own to measure, so it is put one bottom step beyond the dummy
  // place: with p5.x = 100 and p6.x = -50 the exit lies at -200.
  _posCoords[POS_BOTTOM_MASK_OUT] = {p6.x - (p5.x - p6.x), p6.y};
  return true;
}

int32_t InfinityCraftConveyorController::NextOf(int32_t sheetIdx) const {
  if (sheetIdx < 0 || !_nextSheetIndexProvider) return -1;
  return _nextSheetIndexProvider(sheetIdx);
}

int32_t InfinityCraftConveyorController::SlotAtPlace(int32_t place) const {
  if (!_bound) return -1;
  for (int32_t i = 0; i < SLOT_COUNT; ++i)
    if (_slotToPos[static_cast<size_t>(i)] == place) return i;
  return -1;
}

int32_t InfinityCraftConveyorController::SheetIdxAtPlace(int32_t place) const {
  const int32_t slot = SlotAtPlace(place);
  return slot >= 0 ? _slotSheetIndices[static_cast<size_t>(slot)] : -1;
}

void InfinityCraftConveyorController::BindSlot(int32_t slot, int32_t sheetIdx, bool isClaimed) {
  if (slot < 0) return;
  // Recorded even when the box itself is gone, because the next row of the line is worked out from
  // this index.
  _slotSheetIndices[static_cast<size_t>(slot)] = sheetIdx;
  InfinityCraftSlotItemUI* item = _slots[static_cast<size_t>(slot)].Get();
  if (item == nullptr) return;
  // -1 is also what NextOf gives at the end of the line, so places beyond the last reward become
  // dummies. An index that is not -1 but has no row hides the box instead.
  if (sheetIdx == -1) {
    item->BindDummy(true);
    return;
  }
  Row row = sheetIdx >= 0 && _dataProvider ? _dataProvider(sheetIdx) : nullptr;
  if (row != nullptr) {
    item->gameObject()->SetActive(true);
    item->Bind(std::move(row), isClaimed);
  } else {
    item->gameObject()->SetActive(false);
  }
}

void InfinityCraftConveyorController::Initialize(DataProvider dataProvider, NextSheetIndexProvider nextSheetIndexProvider,
                                                 int32_t startSheetIdx) {
  _dataProvider = std::move(dataProvider);
  _nextSheetIndexProvider = std::move(nextSheetIndexProvider);
  // Dropped before the checks, so a failed set-up leaves SlotAtPlace answering -1 and the moves
  // doing nothing.
  _bound = false;
  if (!CheckSlots() || !BuildTrack()) return;
  _bound = true;
  std::array<int32_t, TRACK_POS_COUNT> sheetAt{};
  sheetAt.fill(-1);
  sheetAt[POS_BOTTOM_ACTION] = startSheetIdx;
  int32_t current = startSheetIdx;
  // Fills backwards from the action place to the hidden start, as boxes further back are claimed
  // later. Starting at row 10 in a plain run, places 5 to 0 get 10, 11, 12, 13, 14, 15, and the
  // dummy place keeps -1.
  for (int32_t place = POS_CORNER_BOTTOM; place >= POS_TOP_MASK_OUT; --place) {
    current = NextOf(current);
    sheetAt[static_cast<size_t>(place)] = current;
  }
  for (int32_t i = 0; i < SLOT_COUNT; ++i) {
    const int32_t place = _slotToPos[static_cast<size_t>(i)];
    BindSlot(i, sheetAt[static_cast<size_t>(place)], place == POS_BOTTOM_DUMMY);
  }
  OrderSiblings();
  MarkActionSlot();
  HideItemDisplaysAtStart();
}

void InfinityCraftConveyorController::OrderSiblings() {
  // Each call moves a box to the end of the sibling list, so the order here becomes the sibling
  // order: place 0 ends up first and place 6 last.
  for (int32_t place : {0, 7, 1, 2, 3, 4, 5, 6}) {
    const int32_t slot = SlotAtPlace(place);
    if (slot >= 0 && _slots[static_cast<size_t>(slot)]) _slots[static_cast<size_t>(slot)]->transform()->SetAsLastSibling();
  }
}

void InfinityCraftConveyorController::MarkActionSlot() {
  // Visits every box, not just the action one, so the mark is also taken off the box that has
  // moved on.
  for (int32_t i = 0; i < SLOT_COUNT; ++i)
    if (InfinityCraftSlotItemUI* item = _slots[static_cast<size_t>(i)].Get())
      item->SetActionSlot(_slotToPos[static_cast<size_t>(i)] == POS_BOTTOM_ACTION);
}

void InfinityCraftConveyorController::HideItemDisplaysAtStart() {
  const int32_t slot = SlotAtPlace(POS_TOP_MASK_OUT);
  if (slot >= 0 && _slots[static_cast<size_t>(slot)]) _slots[static_cast<size_t>(slot)]->SetItemDisplaysActive(false);
}

// Undoes HideItemDisplaysAtStart just before the hidden box slides into view; dummies and claimed
// boxes are left alone.
void InfinityCraftConveyorController::ShowItemDisplaysAtStart() {
  const int32_t slot = SlotAtPlace(POS_TOP_MASK_OUT);
  InfinityCraftSlotItemUI* item = slot >= 0 ? _slots[static_cast<size_t>(slot)].Get() : nullptr;
  if (item != nullptr && item->Data() != nullptr && !item->IsClaimed()) item->RefreshItemDisplays();
}

void InfinityCraftConveyorController::StopSlides() {
  for (const auto& slide : _slides)
    if (slide) slide->Kill();
  _slides.clear();
}

void InfinityCraftConveyorController::OnDisable() { StopSlides(); }

engine::Task<> InfinityCraftConveyorController::AdvanceAsync(bool skipAnimation, engine::CancellationToken token) {
  auto pin = PinForCoroutine();
  if (!_dataProvider || !CheckSlots() || !_bound) co_return;
  // A zero duration sets the positions directly and creates no tween, so the wait below is skipped
  // and the recycling follows at once.
  const float duration = skipAnimation ? 0.0f : _slideDuration;
  ShowItemDisplaysAtStart();
  StopSlides();
  engine::TweenPtr last;
  for (int32_t i = 0; i < SLOT_COUNT; ++i) {
    const int32_t place = _slotToPos[static_cast<size_t>(i)];
    if (place + 1 > POS_BOTTOM_MASK_OUT) continue;
    // The place changes before the slide starts, so lookups made while the boxes are still moving
    // already give the new arrangement.
    _slotToPos[static_cast<size_t>(i)] = place + 1;
    InfinityCraftSlotItemUI* item = _slots[static_cast<size_t>(i)].Get();
    engine::RectTransform* rect = item != nullptr ? item->Rect() : nullptr;
    if (rect == nullptr) continue;
    const engine::Vector2 target = _posCoords[static_cast<size_t>(place + 1)];
    if (duration <= 0.0f) {
      rect->SetAnchoredPosition(target);
      continue;
    }
    // All slides start together with the same duration, so waiting for the last one covers the
    // others.
    last = engine::Tweens::AnchorPos(rect, target, duration);
    _slides.push_back(last);
  }
  if (last) {
    engine::TweenPtr waited = last;
    // Named first: a capturing lambda temporary inside a co_await is destroyed twice by GCC 12.
    auto finished = [waited] { return waited->IsFinished(); };
    try {
      co_await engine::WaitUntil(finished, token);
    } catch (const engine::OperationCanceled&) {
      StopSlides();
      throw;
    }
  }
  _slides.clear();
  // The object can be destroyed during the wait, so this is checked before the boxes are touched
  // again.
  if (IsDestroyed()) co_return;
  // The box that left the view comes back at the hidden start with the next slot of the line.
  const int32_t recycled = SlotAtPlace(POS_BOTTOM_MASK_OUT);
  if (recycled >= 0) {
    // The box that was at the hidden start now stands at the top left and carries the newest row
    // of the line, so its successor comes in next. If it shows row 15, the recycled box gets 16.
    const int32_t next = NextOf(SheetIdxAtPlace(POS_TOP_LEFT));
    _slotToPos[static_cast<size_t>(recycled)] = POS_TOP_MASK_OUT;
    if (InfinityCraftSlotItemUI* item = _slots[static_cast<size_t>(recycled)].Get()) {
      if (engine::RectTransform* rect = item->Rect()) rect->SetAnchoredPosition(_posCoords[POS_TOP_MASK_OUT]);
    }
    BindSlot(recycled, next, false);
    HideItemDisplaysAtStart();
  }
  OrderSiblings();
  MarkActionSlot();
}

// The index only acts as a guard; the box is chosen by place. It therefore has to run before
// AdvanceAsync, which brings the next reward to the action place.
void InfinityCraftConveyorController::MarkClaimedAt(int32_t sheetIdx) {
  if (sheetIdx < 0) return;
  const int32_t slot = SlotAtPlace(POS_BOTTOM_ACTION);
  if (slot >= 0 && _slots[static_cast<size_t>(slot)]) _slots[static_cast<size_t>(slot)]->SetClaimed(true);
}

engine::Task<> InfinityCraftConveyorController::PlayClaimAnimationAtAsync(int32_t sheetIdx, bool skipAnimation,
                                                                          engine::CancellationToken token) {
  auto pin = PinForCoroutine();
  if (sheetIdx < 0) co_return;
  const int32_t slot = SlotAtPlace(POS_BOTTOM_ACTION);
  if (slot < 0 || !_slots[static_cast<size_t>(slot)]) co_return;
  // A local Ref keeps hold of this box across the wait, whatever place it has by then.
  engine::Ref<InfinityCraftSlotItemUI> item = _slots[static_cast<size_t>(slot)];
  co_await item->PlayClaimAnimationAsync(skipAnimation, token);
}

// Gives the row now at the action place: the current slot before an advance, the following one as
// soon as the advance has begun.
int32_t InfinityCraftConveyorController::GetNextActionSheetIdx() const { return SheetIdxAtPlace(POS_BOTTOM_ACTION); }

int32_t InfinityCraftConveyorController::GetSheetIdxAtPos(EConveyorSeqPos seqPos) const {
  if (!CheckSlots()) return -1;
  const int32_t place = PlaceOf(seqPos);
  return place >= 0 ? SheetIdxAtPlace(place) : -1;
}

void InfinityCraftConveyorController::RebindOffscreenContainers(int32_t newFirstSheetIdx) {
  if (!CheckSlots() || !_bound) return;
  // Only the box at the hidden start is replaced, so the change of row is not seen on the visible
  // part of the track.
  BindSlot(SlotAtPlace(POS_TOP_MASK_OUT), newFirstSheetIdx, false);
  MarkActionSlot();
  HideItemDisplaysAtStart();
}

// Rebinds the boxes from startPos back to the hidden start and leaves those nearer the action
// place with their old rows. From TopMid (4) with first row 20 in a plain run, places 2, 1 and 0
// get 20, 21 and 22. The next-index provider must already follow the new sequence, as the later
// rows come from it.
void InfinityCraftConveyorController::OverrideNewSequenceFromPos(EConveyorSeqPos startPos, int32_t newFirstSheetIdx) {
  const int32_t start = static_cast<int32_t>(startPos);
  if (start < 0 || start > 6 || !CheckSlots() || !_bound) return;
  int32_t current = newFirstSheetIdx;
  for (int32_t value = start; value <= 6; ++value) {
    BindSlot(SlotAtPlace(6 - value), current, false);
    current = NextOf(current);
  }
  MarkActionSlot();
  HideItemDisplaysAtStart();
}

}  // namespace game
