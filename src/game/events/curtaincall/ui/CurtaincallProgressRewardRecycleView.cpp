/*
 * Shows a long reward grid with only the slots near the viewport alive, moving slots between a map
 * keyed by zero-based position and a pool of inactive ones. Init has to run before SetData,
 * because nothing is laid out until the service is set. Scrolling recycles slots that leave the
 * range and fills positions that enter it, while a refresh sets up every position in range again.
 */
#include "game/events/curtaincall/ui/CurtaincallProgressRewardRecycleView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "game/core/util/RLog.h"
#include "game/events/curtaincall/CurtainCallProgressService.h"
#include "game/events/curtaincall/ui/CurtaincallProgressRewardSlot.h"

namespace game {

void CurtaincallProgressRewardRecycleView::Init(CurtainCallProgressService* progressService,
                                                std::function<void(int32_t)> onSlotClicked) {
  _progressService = progressService;
  _onSlotClicked = std::move(onSlotClicked);
  if (_scrollRect) {
    _scrollRect->onValueChanged.RemoveAll(this);
    _scrollRect->onValueChanged.Add(this, &CurtaincallProgressRewardRecycleView::OnScroll);
  }
  _initialized = true;
}

void CurtaincallProgressRewardRecycleView::OnDestroy() {
  if (_scrollRect) _scrollRect->onValueChanged.RemoveAll(this);
}

float CurtaincallProgressRewardRecycleView::ContentHeightFor(int32_t count) const {
  const int32_t columns = std::max(1, _columnCount);
  // Rounds up to whole rows: 10 items in 4 columns give (10 + 3) / 4 = 3 rows, with two gaps
  // between them.
  const int32_t rows = (std::max(0, count) + columns - 1) / columns;
  return _paddingTop + _cellSize.y * static_cast<float>(rows) + _spacing.y * static_cast<float>(rows - 1);
}

void CurtaincallProgressRewardRecycleView::SetData(int32_t totalItemCount) {
  _totalItemCount = totalItemCount;
  if (_content) _content->SetSizeDelta({_content->sizeDelta().x, ContentHeightFor(totalItemCount)});
  Refresh();
}

// Emptying the map first sends each visible position through SetupSlot again, which is how changed
// claim states appear. Plain scrolling leaves slots already in range as they are.
void CurtaincallProgressRewardRecycleView::Refresh() {
  for (auto& [position, slot] : _activeSlots) ReturnToPool(slot.Get());
  _activeSlots.clear();
  UpdateVisibleItems();
}

// Slots are only deactivated and pooled, not destroyed, so a later refresh can reuse them.
void CurtaincallProgressRewardRecycleView::CleanUp() {
  for (auto& [position, slot] : _activeSlots) ReturnToPool(slot.Get());
  _activeSlots.clear();
}

void CurtaincallProgressRewardRecycleView::OnScroll(engine::Vector2 /*position*/) {
  if (_initialized) UpdateVisibleItems();
}

// Returns inclusive positions in whole rows, with a spare row below. With 4 columns, a step of
// 110, no padding, a view of 300 and scrollY 230, first is 4 * 2 = 8 and last is 4 * (5 + 1) - 1 =
// 23, capped at the final item.
std::pair<int32_t, int32_t> CurtaincallProgressRewardRecycleView::VisibleRange(float scrollY, float viewHeight) const {
  const int32_t columns = std::max(1, _columnCount);
  const float step = _cellSize.y + _spacing.y;
  const int32_t first = columns * std::max(0, static_cast<int32_t>(std::floor((scrollY - _paddingTop) / step)));
  const int32_t last = std::min(_totalItemCount - 1,
                                columns * (static_cast<int32_t>(std::ceil((viewHeight + scrollY - _paddingTop) / step)) + 1) - 1);
  return {first, last};
}

void CurtaincallProgressRewardRecycleView::UpdateVisibleItems() {
  if (!_initialized || _totalItemCount <= 0 || _progressService == nullptr) return;
  const float y = _content ? _content->anchoredPosition().y : 0.0f;
  const float h = _viewport ? _viewport->rect().height : 0.0f;
  const auto [first, last] = VisibleRange(y, h);
  // Recycling comes before filling, so slots that scroll out serve the positions scrolling in.
  // Entries whose slot was destroyed are dropped too and filled again below.
  for (auto it = _activeSlots.begin(); it != _activeSlots.end();) {
    if (it->first < first || it->first > last || !it->second) {
      ReturnToPool(it->second.Get());
      it = _activeSlots.erase(it);
    } else {
      ++it;
    }
  }
  const int32_t columns = std::max(1, _columnCount);
  for (int32_t p = first; p <= last; ++p) {
    if (_activeSlots.count(p) != 0) continue;
    CurtaincallProgressRewardSlot* slot = GetFromPool();
    // One failure ends the pass, so a missing template is not logged for each position.
    if (slot == nullptr) return;
    if (auto* rect = slot->gameObject()->GetComponent<engine::RectTransform>()) {
      rect->SetParent(_content ? static_cast<engine::Transform*>(_content.Get()) : transform(), false);
      // Anchoring and pivoting at the top left makes x grow to the right and y go negative
      // downwards. Position 9 in 4 columns lands in column 1, row 2.
      rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
      rect->SetPivot({0.0f, 1.0f});
      rect->SetAnchoredPosition({_paddingLeft + (_cellSize.x + _spacing.x) * static_cast<float>(p % columns),
                                 -(_paddingTop + (_cellSize.y + _spacing.y) * static_cast<float>(p / columns))});
      rect->SetSizeDelta(_cellSize);
    }
    SetupSlot(*slot, p);
    _activeSlots.emplace(p, slot);
  }
}

// Pooled slots that were destroyed in the meantime are discarded; a new one is instantiated only
// when no live one is left.
CurtaincallProgressRewardSlot* CurtaincallProgressRewardRecycleView::GetFromPool() {
  while (!_slotPool.empty()) {
    engine::Ref<CurtaincallProgressRewardSlot> slot = _slotPool.front();
    _slotPool.pop_front();
    if (!slot) continue;
    slot->gameObject()->SetActive(true);
    return slot.Get();
  }
  const auto slotTemplate = _slotPrefab.empty() ? nullptr : engine::Templates::Find(_slotPrefab);
  if (slotTemplate == nullptr) {
    RLog::LogError("[CurtaincallProgressRewardRecycleView] 셀 템플릿이 없습니다: " + _slotPrefab);
    return nullptr;
  }
  engine::GameObject* go =
      engine::Object::Instantiate(*slotTemplate, _content ? static_cast<engine::Transform*>(_content.Get()) : transform());
  auto* slot = go != nullptr ? go->GetComponent<CurtaincallProgressRewardSlot>() : nullptr;
  if (slot == nullptr && go != nullptr) engine::Object::DestroyImmediate(go);
  return slot;
}

void CurtaincallProgressRewardRecycleView::ReturnToPool(CurtaincallProgressRewardSlot* slot) {
  if (slot == nullptr) return;
  slot->gameObject()->SetActive(false);
  _slotPool.emplace_back(slot);
}

void CurtaincallProgressRewardRecycleView::SetupSlot(CurtaincallProgressRewardSlot& slot, int32_t position) {
  // Positions start at 0 but the service counts rewards from 1, so position 0 asks for reward 1.
  const int32_t index = position + 1;
  const int64_t reqStage = _progressService->GetAccumulatedReqStage(index);
  const auto row = _progressService->GetRewardDataForIndex(index);
  // A slot without data is hidden but still recorded as active by the caller, so scrolling does
  // not retry it while it stays in range.
  if (!row) {
    slot.gameObject()->SetActive(false);
    return;
  }
  slot.gameObject()->SetActive(true);
  slot.Setup(index, reqStage, row->currencyType, row->amount, _progressService->CanClaimRewardByIndex(index),
             _progressService->HasRewardedByIndex(index), index == _progressService->RepeatableRewardIndex(), _onSlotClicked);
}

}  // namespace game
