/*
 * Keeps screen cells only for the list items that cross the viewport. SetData stores the items,
 * lays out their tops and refreshes; scrolling runs the same visibility pass over the stored tops.
 * That pass finds the visible index range, returns cells outside it to their pool, then places and
 * binds a cell for each item still lacking one. Positions must match the item list before a pass
 * runs, since both are read by the same index.
 */
#include "game/events/curtaincall/ui/CurtaincallRecycleListView.h"

#include <algorithm>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "game/core/util/RLog.h"

namespace game {

void CurtaincallRecycleListView::Init(std::string slotPrefab, std::string headerPrefab) {
  _slotPrefab = std::move(slotPrefab);
  _headerPrefab = std::move(headerPrefab);
  if (_scrollRect) {
    // Dropping this listener first keeps a repeated Init from handling each scroll twice.
    _scrollRect->onValueChanged.RemoveAll(this);
    _scrollRect->onValueChanged.Add(this, &CurtaincallRecycleListView::OnScroll);
  }
  _initialized = true;
  UpdateVisibleItems();
}

void CurtaincallRecycleListView::OnDestroy() {
  if (_scrollRect) _scrollRect->onValueChanged.RemoveAll(this);
}

void CurtaincallRecycleListView::SetData(ItemList items) {
  _items = std::move(items);
  CalculatePositions();
  Refresh();
}

// The spacing is added after every item and taken off once at the end. A header and two player
// rows with spacing 20 get tops 0, 160 and 360, and the content height is 560 - 20 = 540.
void CurtaincallRecycleListView::CalculatePositions() {
  _itemPositions.clear();
  _itemPositions.reserve(_items.size());
  float top = 0.0f;
  for (size_t i = 0; i < _items.size(); ++i) {
    _itemPositions.push_back(top);
    top += (_items[i] ? _items[i]->ItemHeight() : 0.0f) + _spacing;
  }
  const float height = _items.empty() ? 0.0f : top - _spacing;
  if (_content) _content->SetSizeDelta({_content->sizeDelta().x, height});
}

void CurtaincallRecycleListView::Refresh() {
  // Every shown cell goes back, because after SetData an index may stand for another item and the
  // pass below skips indexes that are already active.
  for (const auto& [index, cell] : _active) ReturnToPool(cell);
  _active.clear();
  UpdateVisibleItems();
}

void CurtaincallRecycleListView::OnScroll(engine::Vector2 /*position*/) {
  if (_initialized) UpdateVisibleItems();
}

void CurtaincallRecycleListView::UpdateVisibleItems() {
  if (_items.empty() || !_content) return;
  const float viewHeight = _viewport ? _viewport->rect().height : 0.0f;
  const float y = _content->anchoredPosition().y;
  int32_t first = -1;
  int32_t last = -1;
  for (size_t i = 0; i < _items.size(); ++i) {
    const float top = _itemPositions[i];
    const float height = _items[i] ? _items[i]->ItemHeight() : 0.0f;
    // Both edges are inclusive. With a view of 500 scrolled to 150, a header at 0..140 is out,
    // while rows at 160, 360 and 560 are in and one at 760 is out.
    const bool visible = top <= y + viewHeight && y <= top + height;
    if (visible) {
      if (first < 0) first = static_cast<int32_t>(i);
      last = static_cast<int32_t>(i);
    } else if (first >= 0) {
      break;
    }
  }
  if (first < 0) return;
  // Cells are returned before new ones are taken, so those that just left the view can serve the
  // items entering it in the same pass.
  for (auto it = _active.begin(); it != _active.end();) {
    if (it->first < first || it->first > last || !it->second.Alive()) {
      if (it->second.Alive()) ReturnToPool(it->second);
      it = _active.erase(it);
    } else {
      ++it;
    }
  }
  const float width = std::max(0.0f, _content->rect().width - _paddingLeft - _paddingRight);
  for (int32_t i = first; i <= last; ++i) {
    // A null item keeps its place in the index order but gets no cell.
    if (_active.count(i) != 0 || !_items[static_cast<size_t>(i)]) continue;
    const ICurtaincallItemData& item = *_items[static_cast<size_t>(i)];
    std::optional<Cell> cell = GetFromPool(item);
    if (!cell) continue;
    engine::RectTransform* rect = cell->view->Rect();
    if (rect != nullptr) {
      rect->SetParent(_content.Get(), false);
      // Anchor and pivot sit at the top left, so a top of 160 becomes y = -160.
      rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
      rect->SetPivot({0.0f, 1.0f});
      rect->SetAnchoredPosition({_paddingLeft, -_itemPositions[static_cast<size_t>(i)]});
      rect->SetSizeDelta({width, item.ItemHeight()});
    }
    cell->view->Bind(&item);
    cell->view->SetActive(true);
    _active.emplace(i, *cell);
  }
}

std::optional<CurtaincallRecycleListView::Cell> CurtaincallRecycleListView::GetFromPool(const ICurtaincallItemData& item) {
  const bool slot = dynamic_cast<const CurtaincallSlotData*>(&item) != nullptr;
  std::deque<Cell>& pool = slot ? _slotPool : _headerPool;
  // Cells whose object is gone are dropped here until a live one turns up.
  while (!pool.empty()) {
    Cell cell = pool.front();
    pool.pop_front();
    if (cell.Alive()) return cell;
  }
  const std::string& path = slot ? _slotPrefab : _headerPrefab;
  const auto cellTemplate = path.empty() ? nullptr : engine::Templates::Find(path);
  if (cellTemplate == nullptr) {
    RLog::LogError("[CurtaincallRecycleListView] 셀 템플릿이 없습니다: " + path);
    return std::nullopt;
  }
  engine::GameObject* go = engine::Object::Instantiate(*cellTemplate, _content ? _content->transform() : transform());
  if (go == nullptr) return std::nullopt;
  for (engine::Component* component : go->GetComponents<engine::Component>()) {
    if (auto* view = dynamic_cast<ICurtaincallCellView*>(component)) {
      ++_createdCells;
      return Cell{engine::Ref<engine::Component>(component), view};
    }
  }
  RLog::LogError("[CurtaincallRecycleListView] 셀 템플릿에 셀 뷰가 없습니다: " + path);
  // Without a cell view the new object could not be bound or pooled, so it is removed at once.
  engine::Object::DestroyImmediate(go);
  return std::nullopt;
}

void CurtaincallRecycleListView::ReturnToPool(const Cell& cell) {
  if (!cell.Alive()) return;
  // The view's own IsSlot picks the pool, while GetFromPool picks by item type; the two must agree
  // for each template, or a cell comes back for the wrong kind.
  cell.view->SetActive(false);
  (cell.view->IsSlot() ? _slotPool : _headerPool).push_back(cell);
}

}  // namespace game
