/*
 * Keeps item objects only for the cells near the viewport of a scrolling grid. Each frame the
 * container's position gives a range of rows and columns; groups outside it are recycled, and
 * missing cells are requested from the callback, which can take objects from the per-prefab pools
 * through NewListViewItem. A group is one row when the column count is fixed, otherwise one
 * column. Recycled objects stay active in a temporary list until the end of the pass, so the same
 * pass can reuse them. InitGridView has to run first; until then Update does nothing.
 */
#include "game/ui/widgets/grid/LoopGridView.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/util/Approximately.h"
#include "game/core/util/RLog.h"

namespace game {

namespace {

using engine::Vector2;

// Tells the grid when a scroll bar is pressed and released (placed on the bar's object).
class GridScrollbarPressWatcher final : public engine::Component,
                                        public engine::IPointerDownHandler,
                                        public engine::IPointerUpHandler {
 public:
  engine::Ref<LoopGridView> grid;
  int32_t axis = 0;
  void OnPointerDown(engine::PointerEventData&) override {
    if (LoopGridView* g = grid.Get()) g->OnScrollbarPressed(axis, true);
  }
  void OnPointerUp(engine::PointerEventData&) override {
    if (LoopGridView* g = grid.Get()) g->OnScrollbarPressed(axis, false);
  }
};

int32_t CeilToInt(float v) { return static_cast<int32_t>(std::ceil(v)); }

}  // namespace

engine::RectTransform* LoopGridViewItem::CachedRectTransform() {
  if (!mCachedRectTransform) mCachedRectTransform.Reset(GetComponent<engine::RectTransform>());
  return mCachedRectTransform.Get();
}

// ---- GridItemGroup ----

void GridItemGroup::Relink() {
  // Rebuilds the count and both neighbour links of the whole group after a change, so adding or
  // removing one item costs a walk over the group.
  mCount = static_cast<int32_t>(_items.size());
  for (size_t i = 0; i < _items.size(); ++i) {
    LoopGridViewItem* item = _items[i].Get();
    if (item == nullptr) continue;
    item->mPrevItem = i > 0 ? _items[i - 1] : engine::Ref<LoopGridViewItem>();
    item->mNextItem = i + 1 < _items.size() ? _items[i + 1] : engine::Ref<LoopGridViewItem>();
  }
}

void GridItemGroup::AddFirst(LoopGridViewItem* item) {
  _items.insert(_items.begin(), engine::Ref<LoopGridViewItem>(item));
  Relink();
}

void GridItemGroup::AddLast(LoopGridViewItem* item) {
  _items.emplace_back(item);
  Relink();
}

// The removed item still carries its old neighbour links; the pool's RecycleItem clears them.
LoopGridViewItem* GridItemGroup::RemoveFirst() {
  if (_items.empty()) return nullptr;
  LoopGridViewItem* item = _items.front().Get();
  _items.erase(_items.begin());
  Relink();
  return item;
}

LoopGridViewItem* GridItemGroup::RemoveLast() {
  if (_items.empty()) return nullptr;
  LoopGridViewItem* item = _items.back().Get();
  _items.pop_back();
  Relink();
  return item;
}

void GridItemGroup::Clear() {
  _items.clear();
  mCount = 0;
}

// ---- GridItemPool ----

bool GridItemPool::Init(LoopGridView& grid) {
  // Set before the first CreateItem, which reads the grid's anchor and copies the prefab name into
  // the item.
  _grid = &grid;
  mPrefabName = mPrefabObj->name();
  // The first copy tells whether the template has a layout rectangle (and its size); it is kept
  // only when the template asks for items in advance.
  LoopGridViewItem* first = CreateItem();
  if (first == nullptr) {
    RLog::LogError("[LoopGridView] A item prefab has no RectTransform: " + mPrefabName);
    return false;
  }
  // The probe copy is destroyed and taken out of the count, but the size it recorded in
  // _prefabSize stays usable.
  if (mInitCreateCount < 1) {
    engine::Object::DestroyImmediate(first->gameObject());
    --_created;
    return true;
  }
  first->gameObject()->SetActive(false);
  mPooledItemList.emplace_back(first);
  // Starts at 1 because the probe copy is already pooled: a count of 3 creates two more here.
  for (int32_t i = 1; i < mInitCreateCount; ++i) {
    if (LoopGridViewItem* item = CreateItem()) {
      item->gameObject()->SetActive(false);
      mPooledItemList.emplace_back(item);
    }
  }
  return true;
}

LoopGridViewItem* GridItemPool::CreateItem() {
  engine::RectTransform* parent = mItemParent.Get();
  engine::GameObject* go = engine::Object::Instantiate(*mPrefabObj, parent);
  if (go == nullptr) return nullptr;
  ++_created;
  auto* rect = go->GetComponent<engine::RectTransform>();
  if (rect == nullptr) {
    engine::Object::DestroyImmediate(go);
    return nullptr;
  }
  const Vector2 anchor = _grid->ItemAnchor();
  // Anchors and pivot share the corner the grid grows from, so the offset from GetItemPos can be
  // used as the anchored position without correction.
  rect->SetAnchors(anchor, anchor);
  rect->SetPivot(anchor);
  rect->SetLocalScale(Vector2::one());
  rect->SetAnchoredPosition({});
  rect->SetLocalRotation(0.0f);
  // Measured on the first copy and then kept; later copies do not change it.
  if (!_prefabSize) _prefabSize = rect->size();
  LoopGridViewItem* item = go->GetComponent<LoopGridViewItem>();
  // The template need not carry the item component; a plain one is added when it is absent.
  if (item == nullptr) item = go->AddComponent<LoopGridViewItem>();
  item->mItemPrefabName = mPrefabName;
  item->mParentGridView.Reset(_grid);
  return item;
}

// Returns the template's size, creating a copy to measure if none has been made yet. That copy
// goes to the pool rather than to waste. When no copy can be created the size is zero.
Vector2 GridItemPool::PrefabSize() {
  if (!_prefabSize) {
    if (LoopGridViewItem* item = CreateItem()) {
      item->gameObject()->SetActive(false);
      mPooledItemList.emplace_back(item);
    }
  }
  return _prefabSize.value_or(Vector2{});
}

LoopGridViewItem* GridItemPool::GetItem() {
  LoopGridViewItem* item = nullptr;
  // Items recycled during the current pass come first, newest first, since they are still active.
  // A reference whose object is gone yields null and the loop goes on to the next one.
  while (item == nullptr && !mTmpPooledItemList.empty()) {
    item = mTmpPooledItemList.back().Get();
    mTmpPooledItemList.pop_back();
  }
  while (item == nullptr && !mPooledItemList.empty()) {
    item = mPooledItemList.back().Get();
    mPooledItemList.pop_back();
  }
  if (item == nullptr) item = CreateItem();
  if (item == nullptr) return nullptr;
  item->gameObject()->SetActive(true);
  // The id belongs to this hand-out, not to the object: a reused object gets a new one.
  item->mItemId = ++mCurItemIdCount;
  return item;
}

void GridItemPool::RecycleItem(LoopGridViewItem* item) {
  if (item == nullptr) return;
  item->mPrevItem.Reset();
  item->mNextItem.Reset();
  // The object is not deactivated yet; GetItem may hand it out again before ClearTmpRecycledItem
  // runs, which saves switching it off and on.
  mTmpPooledItemList.emplace_back(item);
}

// Ends a pass: whatever was recycled and not taken again is switched off and moved to the
// long-term list.
void GridItemPool::ClearTmpRecycledItem() {
  for (const engine::Ref<LoopGridViewItem>& ref : mTmpPooledItemList) {
    LoopGridViewItem* item = ref.Get();
    if (item == nullptr) continue;
    item->gameObject()->SetActive(false);
    mPooledItemList.push_back(ref);
  }
  mTmpPooledItemList.clear();
}

// ---- LoopGridView: initialisation ----

Vector2 LoopGridView::ItemAnchor() const {
  // The anchor is the corner, or bottom centre, where item 0 sits; y is 1 at the top. The zigzag
  // kind falls through to top left.
  switch (mArrangeType) {
    case GridItemArrangeType::TopLeftToBottomRight: return {0.0f, 1.0f};
    case GridItemArrangeType::BottomLeftToTopRight: return {0.0f, 0.0f};
    case GridItemArrangeType::TopRightToBottomLeft: return {1.0f, 1.0f};
    case GridItemArrangeType::BottomRightToTopLeft: return {1.0f, 0.0f};
    case GridItemArrangeType::BottomCenterToTopCenter: return {0.5f, 0.0f};
    case GridItemArrangeType::ZigzagArrangement: break;
  }
  return {0.0f, 1.0f};
}

// Sets the grid up in dependency order: settings, scroll view, anchors, pools, then sizes and
// counts. No items are requested here; the first Update does that. Null parameter blocks leave the
// component's own values in place.
void LoopGridView::InitGridView(int32_t itemTotalCount, OnGetItemByRowColumn onGetItemByRowColumn,
                                const LoopGridViewSettingParam* settingParam, const LoopGridViewInitParam* initParam) {
  if (mListViewInited) {
    RLog::LogError("LoopGridView.InitListView method can be called only once.");
    return;
  }
  // Set before the checks below, so a call that stops at the missing ScrollRect also uses up the
  // one permitted call.
  mListViewInited = true;
  if (itemTotalCount < 0) {
    RLog::LogError("[LoopGridView] itemTotalCount is < 0");
    itemTotalCount = 0;
  }
  if (settingParam != nullptr) {
    // Each setting is optional, and one that is not given keeps the component's value.
    if (settingParam->mItemSize) mItemSize = *settingParam->mItemSize;
    if (settingParam->mItemPadding) mItemPadding = *settingParam->mItemPadding;
    if (settingParam->mPadding) mPadding = *settingParam->mPadding;
    if (settingParam->mGridFixedType) mGridFixedType = *settingParam->mGridFixedType;
    if (settingParam->mFixedRowOrColumnCount) mFixedRowOrColumnCount = *settingParam->mFixedRowOrColumnCount;
  }
  if (initParam != nullptr) {
    mSmoothDumpRate = initParam->mSmoothDumpRate;
    mSnapFinishThreshold = initParam->mSnapFinishThreshold;
    mSnapVecThreshold = initParam->mSnapVecThreshold;
  }
  mScrollRect.Reset(GetComponent<engine::ScrollRect>());
  engine::ScrollRect* scroll = mScrollRect.Get();
  if (scroll == nullptr || scroll->content() == nullptr) {
    RLog::LogError("[LoopGridView] ListView Init Failed! ScrollRect component not found!");
    return;
  }
  mContainerTrans.Reset(scroll->content());
  mViewPortRectTransform.Reset(scroll->viewport());
  using Visibility = engine::ScrollRect::ScrollbarVisibility;
  // An unsupported scroll bar mode is reported, and initialisation goes on.
  if (scroll->horizontalScrollbar() != nullptr && scroll->horizontalScrollbarVisibility == Visibility::AutoHideAndExpandViewport)
    RLog::LogError("[LoopGridView] ScrollRect.horizontalScrollbarVisibility is AutoHideAndExpandViewport, which the grid does not support; use another mode.");
  if (scroll->verticalScrollbar() != nullptr && scroll->verticalScrollbarVisibility == Visibility::AutoHideAndExpandViewport)
    RLog::LogError("[LoopGridView] ScrollRect.verticalScrollbarVisibility is AutoHideAndExpandViewport, which the grid does not support; use another mode.");
  if (scroll->horizontal) HookScrollbar(0, scroll->horizontalScrollbar());
  if (scroll->vertical) HookScrollbar(1, scroll->verticalScrollbar());

  engine::RectTransform* container = mContainerTrans.Get();
  // The container is pinned to the corner the grid grows from, so its anchored position is zero at
  // the start of the list and its absolute value is the distance scrolled. ContainerDistance
  // relies on that. The zigzag kind keeps its authored anchors.
  if (mArrangeType != GridItemArrangeType::ZigzagArrangement) {
    const Vector2 anchor = ItemAnchor();
    if (engine::RectTransform* viewport = mViewPortRectTransform.Get()) {
      viewport->SetPivot(mArrangeType == GridItemArrangeType::BottomCenterToTopCenter ? Vector2{0.5f, 0.5f} : anchor);
    }
    if (mArrangeType == GridItemArrangeType::BottomCenterToTopCenter) {
      // Stretched across the viewport's width. GetItemPos gives x 0 to all cells of this kind, so
      // it suits a single centred column.
      container->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
      container->SetPivot({0.5f, 0.0f});
    } else {
      container->SetAnchors(anchor, anchor);
      container->SetPivot(anchor);
    }
  }
  for (const GridViewItemPrefabConfData& data : mItemPrefabDataList) {
    if (!data.mItemPrefab) {
      RLog::LogError("A item prefab is null ");
      continue;
    }
    const std::string name = data.mItemPrefab->name();
    // NewListViewItem finds a pool by prefab name, so names have to be unique; the first prefab
    // with a name wins and later ones are skipped.
    if (mItemPoolDict.contains(name)) {
      RLog::LogError("A item prefab with name " + name + " has existed!");
      continue;
    }
    auto pool = std::make_unique<GridItemPool>();
    pool->mPrefabObj = data.mItemPrefab;
    pool->mInitCreateCount = data.mInitCreateCount;
    pool->mItemParent = mContainerTrans;
    if (!pool->Init(*this)) continue;
    // The list holds a plain pointer while the dictionary owns the pool; moving the owner in the
    // next statement does not move the pool itself. List order matters too: the first pool
    // supplies the default item size.
    mItemPoolList.push_back(pool.get());
    mItemPoolDict.emplace(name, std::move(pool));
  }
  mOnGetItemByRowColumn = std::move(onGetItemByRowColumn);
  // The next four content passes run even when the container has not moved. After that a pass
  // needs a move or a ForceToCheckContentPos.
  mNeedCheckContentPosLeftCount = 4;
  mItemTotalCount = itemTotalCount;
  // The content size reads the paddings, the item size and the row and column counts, so all three
  // are brought up to date before it.
  UpdateStartEndPadding();
  UpdateItemSize();
  UpdateColumnRowCount();
  UpdateContentSize();
  scroll->SetVerticalNormalizedPosition(1.0f);
  ClampContainerPos();
}

void LoopGridView::HookScrollbar(int32_t axis, engine::Scrollbar* bar) {
  if (bar == nullptr) return;
  auto* watcher = bar->gameObject()->AddComponent<GridScrollbarPressWatcher>();
  watcher->grid.Reset(this);
  watcher->axis = axis;
  // Removes every listener the bar had, so the one added below alone decides when the bar moves
  // the view.
  bar->onValueChanged.Clear();
  engine::Ref<LoopGridView> self(this);
  engine::Ref<engine::ScrollRect> scroll = mScrollRect;
  // The listener is added without an owner and may outlive the grid, hence the references that are
  // checked on each call. It acts only during a press: a value set by code while nobody holds the
  // bar does not push the view.
  bar->onValueChanged.Add([self, scroll, axis](float value) {
    LoopGridView* grid = self.Get();
    engine::ScrollRect* view = scroll.Get();
    if (grid == nullptr || view == nullptr || !grid->mScrollbarPressed[axis]) return;
    axis == 0 ? view->SetHorizontalNormalizedPosition(value) : view->SetVerticalNormalizedPosition(value);
  });
}

void LoopGridView::OnScrollbarPressed(int32_t axis, bool pressed) {
  // The flag array has two entries, 0 for horizontal and 1 for vertical.
  if (axis < 0 || axis > 1) return;
  mScrollbarPressed[axis] = pressed;
  // Holding the bar cancels a snap in progress; letting go allows a new one.
  if (pressed) ClearSnapData();
  else mSnapChecking = true;
}

// Translates the four authored sides into start and end as seen from item 0. With left 10 and
// right 20, a grid growing from the top right gets a start x of 20 and an end x of 10. The
// geometry below then needs no case per side.
void LoopGridView::UpdateStartEndPadding() {
  const auto p = mPadding;
  switch (mArrangeType) {
    case GridItemArrangeType::TopLeftToBottomRight:
      mStartPadding = {float(p.left), float(p.top)};
      mEndPadding = {float(p.right), float(p.bottom)};
      break;
    case GridItemArrangeType::BottomLeftToTopRight:
    case GridItemArrangeType::BottomCenterToTopCenter:
      mStartPadding = {float(p.left), float(p.bottom)};
      mEndPadding = {float(p.right), float(p.top)};
      break;
    case GridItemArrangeType::TopRightToBottomLeft:
      mStartPadding = {float(p.right), float(p.top)};
      mEndPadding = {float(p.left), float(p.bottom)};
      break;
    case GridItemArrangeType::BottomRightToTopLeft:
      mStartPadding = {float(p.right), float(p.bottom)};
      mEndPadding = {float(p.left), float(p.top)};
      break;
    case GridItemArrangeType::ZigzagArrangement:
      break;
  }
}

// Works out the stride from one cell to the next: size 100 by 80 with padding 10 by 10 gives 110
// by 90. If either dimension is not positive, both come from the first pool's prefab, and that
// size is stored, so later calls use it as if it had been set.
void LoopGridView::UpdateItemSize() {
  if (mItemSize.x > 0.0f && mItemSize.y > 0.0f) {
    mItemSizeWithPadding = mItemSize + mItemPadding;
    return;
  }
  if (!mItemPoolList.empty()) mItemSize = mItemPoolList.front()->PrefabSize();
  mItemSizeWithPadding = mItemSize + mItemPadding;
  if (mItemSizeWithPadding.x <= 0.0f || mItemSizeWithPadding.y <= 0.0f) RLog::LogError("Error, ItemSize is invaild.");
}

void LoopGridView::UpdateColumnRowCount() {
  const int32_t count = std::max(1, mFixedRowOrColumnCount);
  const int32_t total = mItemTotalCount;
  // Rounds up so that a part-filled group counts: 10 items with 4 per group give (10 + 3) / 4 = 3
  // groups. With fewer items than one group holds, the inner count shrinks to match: 3 items give
  // one group of 3.
  const int32_t groups = total <= 0 ? 0 : (total + count - 1) / count;
  const int32_t inner = total <= count ? total : count;
  if (ColumnFixed()) {
    mRowCount = groups;
    mColumnCount = inner;
  } else {
    mColumnCount = groups;
    mRowCount = inner;
  }
}

// ---- geometry ----

int32_t LoopGridView::GetItemIndexByRowColumn(int32_t row, int32_t column) const {
  // With 4 fixed columns, row 2 and column 1 give 2 * 4 + 1 = 9. The result is not checked against
  // the item count, so callers must do that: the last group may have cells with no item.
  const int32_t count = std::max(1, mFixedRowOrColumnCount);
  return ColumnFixed() ? row * count + column : column * count + row;
}

// The inverse of GetItemIndexByRowColumn: 9 with 4 columns gives row 2, column 1. Both raise the
// count to at least 1 in the same way, which keeps them inverse and avoids a division by zero.
// Callers pass an index already within range.
void LoopGridView::GetRowColumnByItemIndex(int32_t itemIndex, int32_t& row, int32_t& column) const {
  const int32_t count = std::max(1, mFixedRowOrColumnCount);
  if (ColumnFixed()) {
    row = itemIndex / count;
    column = itemIndex % count;
  } else {
    column = itemIndex / count;
    row = itemIndex % count;
  }
}

float LoopGridView::RowLayoutHeight(int32_t row) const {
  if (mUseItemCurrentSize) {
    // A recorded height counts only when positive; a row not yet measured is assumed to have the
    // default height.
    auto it = mRowHeightOverrides.find(row);
    if (it != mRowHeightOverrides.end() && it->second > 0.0f) return it->second;
  }
  return mItemSize.y;
}

// Distance from the first row's edge to this row's, without the start padding. With variable
// heights it is a sum: rows of 50 and 80 with padding 10 put row 2 at 50 + 10 + 80 + 10 = 150.
// That walk is repeated for each cell positioned.
float LoopGridView::RowStart(int32_t row) const {
  if (!mUseItemCurrentSize) return static_cast<float>(row) * mItemSizeWithPadding.y;
  float y = 0.0f;
  for (int32_t r = 0; r < row; ++r) y += RowLayoutHeight(r) + mItemPadding.y;
  return y;
}

Vector2 LoopGridView::ContentSize() const {
  float height;
  if (mUseItemCurrentSize && mRowCount > 0) {
    height = mStartPadding.y + mEndPadding.y;
    for (int32_t r = 0; r < mRowCount; ++r) height += RowLayoutHeight(r);
    height += mItemPadding.y * static_cast<float>(mRowCount - 1);
  } else {
    // The stride includes a gap after the last row, which is taken off again: 3 rows of stride 90,
    // gap 10 and paddings of 5 give 5 + 270 - 10 + 5 = 270. The width is always worked out this
    // way, as only rows can have their own sizes.
    height = mStartPadding.y + static_cast<float>(mRowCount) * mItemSizeWithPadding.y - mItemPadding.y + mEndPadding.y;
  }
  const float width =
      mStartPadding.x + static_cast<float>(mColumnCount) * mItemSizeWithPadding.x - mItemPadding.x + mEndPadding.x;
  return {width, height};
}

void LoopGridView::UpdateContentSize() {
  engine::RectTransform* container = mContainerTrans.Get();
  if (container == nullptr) return;
  const Vector2 size = ContentSize();
  const Vector2 current = container->size();
  if (!engine::Approximately(current.x, size.x)) container->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
  if (!engine::Approximately(current.y, size.y)) container->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
}

// Offset of a cell from the container's anchor; the signs follow the direction of growth. From the
// top left, with start padding 5 and stride 110 by 90, row 2 and column 1 lie at (115, -185).
Vector2 LoopGridView::GetItemPos(int32_t row, int32_t column) const {
  const float x = mStartPadding.x + static_cast<float>(column) * mItemSizeWithPadding.x;
  const float y = mStartPadding.y + RowStart(row);
  switch (mArrangeType) {
    case GridItemArrangeType::TopLeftToBottomRight: return {x, -y};
    case GridItemArrangeType::BottomLeftToTopRight: return {x, y};
    case GridItemArrangeType::TopRightToBottomLeft: return {-x, -y};
    case GridItemArrangeType::BottomRightToTopLeft: return {-x, y};
    case GridItemArrangeType::BottomCenterToTopCenter: return {0.0f, y};
    case GridItemArrangeType::ZigzagArrangement: break;
  }
  return {};
}

int32_t LoopGridView::GetRowByDistance(float distance) const {
  if (mRowCount <= 0) return 0;
  if (mUseItemCurrentSize) {
    float edge = mStartPadding.y;
    // Picks the first row whose far edge reaches the distance, so a point in the gap after a row
    // belongs to the next row. With rows of 80 and gap 10, distance 85 gives row 1.
    for (int32_t r = 0; r < mRowCount; ++r) {
      edge += RowLayoutHeight(r);
      if (edge >= distance) return r;
      edge += mItemPadding.y;
    }
    return mRowCount - 1;
  }
  if (mItemSizeWithPadding.y <= 0.0f) return 0;
  // Here the gap belongs to the row before it: at stride 90 and no start padding, 85 and 90 give
  // row 0, and 91 gives row 1. Distance 0 comes out as -1, which the clamp turns into 0.
  const int32_t row = CeilToInt((distance - mStartPadding.y) / mItemSizeWithPadding.y) - 1;
  return std::clamp(row, 0, mRowCount - 1);
}

int32_t LoopGridView::GetColumnByDistance(float distance) const {
  if (mColumnCount <= 0 || mItemSizeWithPadding.x <= 0.0f) return 0;
  const int32_t column = CeilToInt((distance - mStartPadding.x) / mItemSizeWithPadding.x) - 1;
  return std::clamp(column, 0, mColumnCount - 1);
}

// How far the view has scrolled from the start, as positive numbers whatever the direction of
// growth. An overshoot past the end is cut: content 1000 in a view of 400 allows at most 600, so a
// position of -650 reads as 600.
Vector2 LoopGridView::ContainerDistance() const {
  engine::RectTransform* container = mContainerTrans.Get();
  engine::RectTransform* viewport = mViewPortRectTransform.Get();
  if (container == nullptr || viewport == nullptr) return {};
  const Vector2 position = container->anchoredPosition();
  const Vector2 content = container->size();
  const Vector2 view = viewport->size();
  const float maxX = std::max(0.0f, content.x - view.x);
  const float maxY = std::max(0.0f, content.y - view.y);
  return {std::clamp(std::fabs(position.x), 0.0f, maxX), std::clamp(std::fabs(position.y), 0.0f, maxY)};
}

void LoopGridView::ClampContainerPos() {
  engine::RectTransform* container = mContainerTrans.Get();
  engine::RectTransform* viewport = mViewPortRectTransform.Get();
  if (container == nullptr || viewport == nullptr) return;
  const Vector2 content = container->size();
  const Vector2 view = viewport->size();
  Vector2 position = container->anchoredPosition();
  const float maxX = std::max(0.0f, content.x - view.x);
  const float maxY = std::max(0.0f, content.y - view.y);
  // Both signs are allowed because the direction of travel depends on the arrangement. When the
  // content fits the view the limit is 0 and the position returns to the origin.
  position.x = std::clamp(position.x, -maxX, maxX);
  position.y = std::clamp(position.y, -maxY, maxY);
  if (position != container->anchoredPosition()) container->SetAnchoredPosition(position);
}

// ---- operations ----

void LoopGridView::SetListItemCount(int32_t itemCount, bool resetPos) {
  // An unchanged count returns at once, without moving the panel even if resetPos is set. To
  // redraw the same number of items use RefreshAllShownItem.
  if (itemCount < 0 || itemCount == mItemTotalCount) return;
  ClearSnapData();
  mItemTotalCount = itemCount;
  // The order matters: the new counts give the content size, which limits the position, and that
  // position decides the cells to show. Cells that stay in range keep their items and are not
  // requested again.
  UpdateColumnRowCount();
  UpdateContentSize();
  ForceToCheckContentPos();
  if (mItemTotalCount == 0) {
    RecycleAllItem();
    ClearAllTmpRecycledItem();
    return;
  }
  ClampContainerPos();
  UpdateGridViewContent();
  ClearAllTmpRecycledItem();
  if (resetPos) MovePanelToItemByRowColumn(0, 0, 0.0f, 0.0f);
}

// Takes an object from the named pool and resets its transform; an unknown name gives null. The
// grid places the item and records its row and column only when the callback returns it.
LoopGridViewItem* LoopGridView::NewListViewItem(const std::string& itemPrefabName) {
  auto it = mItemPoolDict.find(itemPrefabName);
  if (it == mItemPoolDict.end()) return nullptr;
  LoopGridViewItem* item = it->second->GetItem();
  if (item == nullptr) return nullptr;
  engine::RectTransform* rect = item->CachedRectTransform();
  if (rect->parent() != mContainerTrans.Get()) rect->SetParent(mContainerTrans.Get(), false);
  rect->SetLocalScale(Vector2::one());
  rect->SetAnchoredPosition({});
  rect->SetLocalRotation(0.0f);
  item->mParentGridView.Reset(this);
  if (mUseItemCurrentSize) {
    // A reused object can still have the size of the cell it last showed, so it is reset here: its
    // own mItemSize comes first, then the grid's.
    if (item->mItemSize.x > 0.0f && item->mItemSize.y > 0.0f) {
      rect->SetSizeDelta(item->mItemSize);
    } else if (mItemSize.x > 0.0f && mItemSize.y > 0.0f) {
      rect->SetSizeDelta(mItemSize);
    }
  }
  return item;
}

// Requests all shown cells again. The check is forced because an unmoved container would otherwise
// end the pass early, leaving the recycled cells unreplaced. Objects not reused are switched off
// by the next Update.
void LoopGridView::RefreshAllShownItem() {
  if (mItemGroupList.empty()) return;
  ForceToCheckContentPos();
  RecycleAllItem();
  UpdateGridViewContent();
}

void LoopGridView::MovePanelToItemByIndex(int32_t itemIndex, float offsetX, float offsetY) {
  if (mItemTotalCount == 0) return;
  // An index past the end goes to the last item.
  itemIndex = std::clamp(itemIndex, 0, mItemTotalCount - 1);
  int32_t row = 0;
  int32_t column = 0;
  GetRowColumnByItemIndex(itemIndex, row, column);
  MovePanelToItemByRowColumn(row, column, offsetX, offsetY);
}

void LoopGridView::MovePanelToItemByRowColumn(int32_t row, int32_t column, float offsetX, float offsetY) {
  engine::ScrollRect* scroll = mScrollRect.Get();
  engine::RectTransform* container = mContainerTrans.Get();
  engine::RectTransform* viewport = mViewPortRectTransform.Get();
  if (scroll == nullptr || container == nullptr || viewport == nullptr) return;
  // Leftover inertia or a pending snap would carry the panel away from the target.
  scroll->StopMovement();
  ClearSnapData();
  if (mItemTotalCount == 0) return;
  const Vector2 item = GetItemPos(row, column);
  const Vector2 content = container->size();
  const Vector2 view = viewport->size();
  Vector2 position = container->anchoredPosition();
  // The container moves opposite to the item: an item at y -185 with no offset needs +185. The
  // amount is capped at the scrollable length, so an item at -450 with a limit of 300 moves it by
  // 300.
  auto place = [](float offset, float p, float limit) {
    const float d = offset - p;
    return (d > 0.0f ? 1.0f : (d < 0.0f ? -1.0f : 0.0f)) * std::min(std::fabs(d), limit);
  };
  if (scroll->horizontal && content.x - view.x > 0.0f) position.x = place(offsetX, item.x, content.x - view.x);
  if (scroll->vertical && content.y - view.y > 0.0f) position.y = place(offsetY, item.y, content.y - view.y);
  container->SetAnchoredPosition(position);
  ClampContainerPos();
  // The cells for the new position are made by the next content pass, so an item looked up
  // straight after this call may not be shown yet.
  ForceToCheckContentPos();
}

void LoopGridView::ForceToCheckContentPos() {
  // Raises the count to 1 at least and never shortens a longer run still pending from
  // InitGridView.
  if (mNeedCheckContentPosLeftCount <= 0) mNeedCheckContentPosLeftCount = 1;
}

void LoopGridView::SetRowHeight(int32_t row, float height) {
  if (!mUseItemCurrentSize) return;
  // A height of zero or less is stored too, but RowLayoutHeight then falls back to the default.
  mRowHeightOverrides[row] = height;
  UpdateContentSize();
  ForceToCheckContentPos();
}

// A size that is not positive in both dimensions makes UpdateItemSize return to the first prefab's
// size.
void LoopGridView::SetItemSize(Vector2 size) {
  mItemSize = size;
  UpdateItemSize();
  UpdateContentSize();
  ForceToCheckContentPos();
}

void LoopGridView::SetItemPadding(Vector2 padding) {
  mItemPadding = padding;
  UpdateItemSize();
  UpdateContentSize();
  ForceToCheckContentPos();
}

void LoopGridView::SetPadding(GridPadding padding) {
  mPadding = padding;
  UpdateStartEndPadding();
  UpdateContentSize();
  ForceToCheckContentPos();
}

void LoopGridView::SetGridFixedGroupCount(GridFixedType fixedType, int32_t count) {
  // Before the mapping changes: the existing groups and the row and column stored in their items
  // are valid only for the old layout.
  RecycleAllItem();
  mGridFixedType = fixedType;
  mFixedRowOrColumnCount = count;
  UpdateColumnRowCount();
  UpdateContentSize();
  ForceToCheckContentPos();
}

// Searches the cells that currently have an item; null means out of range or not shown, not that
// the item does not exist.
LoopGridViewItem* LoopGridView::GetShownItemByRowColumn(int32_t row, int32_t column) const {
  for (const auto& group : mItemGroupList)
    for (const auto& ref : group->Items())
      if (LoopGridViewItem* item = ref.Get(); item && item->mRow == row && item->mColumn == column) return item;
  return nullptr;
}

LoopGridViewItem* LoopGridView::GetShownItemByItemIndex(int32_t itemIndex) const {
  if (itemIndex < 0 || itemIndex >= mItemTotalCount) return nullptr;
  int32_t row = 0;
  int32_t column = 0;
  GetRowColumnByItemIndex(itemIndex, row, column);
  return GetShownItemByRowColumn(row, column);
}

void LoopGridView::RefreshItemByRowColumn(int32_t row, int32_t column) {
  for (const auto& group : mItemGroupList) {
    auto& items = const_cast<std::vector<engine::Ref<LoopGridViewItem>>&>(group->Items());
    for (auto& ref : items) {
      LoopGridViewItem* item = ref.Get();
      if (item == nullptr || item->mRow != row || item->mColumn != column) continue;
      // The replacement is requested before the old item is recycled, so the pool cannot hand back
      // the object being replaced. If none comes, the old item stays. Swapping inside the same
      // slot keeps the group's order.
      LoopGridViewItem* fresh = GetNewItemByRowColumn(row, column);
      if (fresh == nullptr) return;
      RecycleItem(item);
      ref.Reset(fresh);
      return;
    }
  }
}

void LoopGridView::RefreshItemByItemIndex(int32_t itemIndex) {
  if (itemIndex < 0 || itemIndex >= mItemTotalCount) return;
  int32_t row = 0;
  int32_t column = 0;
  GetRowColumnByItemIndex(itemIndex, row, column);
  RefreshItemByRowColumn(row, column);
}

// Groups and the items in them are kept in ascending order, so the result runs by rising item
// index.
std::vector<LoopGridViewItem*> LoopGridView::ShownItems() const {
  std::vector<LoopGridViewItem*> out;
  for (const auto& group : mItemGroupList)
    for (const auto& ref : group->Items())
      if (LoopGridViewItem* item = ref.Get()) out.push_back(item);
  return out;
}

int32_t LoopGridView::CreatedItemCount() const {
  int32_t count = 0;
  for (const GridItemPool* pool : mItemPoolList) count += pool->CreatedCount();
  return count;
}

// ---- the frame's update ----

void LoopGridView::Update() { UpdateGridView(); }

void LoopGridView::UpdateGridView() {
  if (!mListViewInited) return;
  // Snapping moves the container, so it comes before the pass that reads its position. Switching
  // off leftovers comes last, when the pass has had its chance to reuse them.
  if (mItemSnapEnable) UpdateSnap();
  UpdateGridViewContent();
  ClearAllTmpRecycledItem();
}

void LoopGridView::ClearAllTmpRecycledItem() {
  for (GridItemPool* pool : mItemPoolList) pool->ClearTmpRecycledItem();
}

void LoopGridView::RecycleItem(LoopGridViewItem* item) {
  if (item == nullptr) return;
  // The prefab name written at creation leads back to the right pool.
  auto it = mItemPoolDict.find(item->mItemPrefabName);
  if (it != mItemPoolDict.end()) it->second->RecycleItem(item);
}

void LoopGridView::RecycleGroup(GridItemGroup& group) {
  while (LoopGridViewItem* item = group.RemoveFirst()) RecycleItem(item);
  group.Clear();
}

void LoopGridView::RecycleAllItem() {
  for (auto& group : mItemGroupList) {
    RecycleGroup(*group);
    // Emptied group objects are kept for NewGroup, which saves allocating while scrolling.
    mItemGroupObjPool.push_back(std::move(group));
  }
  mItemGroupList.clear();
}

std::unique_ptr<GridItemGroup> LoopGridView::NewGroup(int32_t index) {
  std::unique_ptr<GridItemGroup> group;
  if (!mItemGroupObjPool.empty()) {
    group = std::move(mItemGroupObjPool.back());
    mItemGroupObjPool.pop_back();
  } else {
    group = std::make_unique<GridItemGroup>();
  }
  group->Clear();
  group->mGroupIndex = index;
  return group;
}

// Requests one cell from the callback, stamps it with its place and positions it. Null means no
// such cell: with 10 items in 4 columns, row 2 and column 3 is index 11 and is refused before the
// callback is asked.
LoopGridViewItem* LoopGridView::GetNewItemByRowColumn(int32_t row, int32_t column) {
  const int32_t index = GetItemIndexByRowColumn(row, column);
  if (index < 0 || index >= mItemTotalCount || !mOnGetItemByRowColumn) return nullptr;
  LoopGridViewItem* item = mOnGetItemByRowColumn(*this, index, row, column);
  if (item == nullptr) return nullptr;
  item->mPrevItem.Reset();
  item->mNextItem.Reset();
  item->mItemIndex = index;
  item->mRow = row;
  item->mColumn = column;
  item->mItemCreatedCheckFrameCount = mListUpdateCheckFrameCount;
  if (mUseItemCurrentSize && ColumnFixed()) {
    // The height is read after the callback, which may have resized the item. A changed value is
    // recorded for the row, so RowStart shifts the rows after it and the content grows or shrinks.
    // If cells of one row differ, the one requested last decides.
    const float height = item->CachedRectTransform()->size().y;
    if (height > 0.0f) {
      auto it = mRowHeightOverrides.find(row);
      if (it == mRowHeightOverrides.end() || !engine::Approximately(it->second, height)) {
        mRowHeightOverrides[row] = height;
        UpdateContentSize();
      }
    }
  }
  item->CachedRectTransform()->SetAnchoredPosition(GetItemPos(row, column));
  return item;
}

// Brings one group to the inner range minInner to maxInner. Its items form one ascending run
// without holes, so trimming and growing at the two ends is enough and the items in between are
// left untouched.
void LoopGridView::FillGroup(GridItemGroup& group, int32_t minInner, int32_t maxInner) {
  const int32_t g = group.mGroupIndex;
  auto cell = [&](int32_t inner, int32_t& row, int32_t& column) {
    row = ColumnFixed() ? g : inner;
    column = ColumnFixed() ? inner : g;
  };
  auto innerOf = [&](const LoopGridViewItem* item) { return ColumnFixed() ? item->mColumn : item->mRow; };
  // Items outside the range, or past the item count, leave from both ends.
  while (LoopGridViewItem* first = group.First()) {
    if (innerOf(first) >= minInner && innerOf(first) <= maxInner && first->mItemIndex < mItemTotalCount) break;
    RecycleItem(group.RemoveFirst());
  }
  while (LoopGridViewItem* last = group.Last()) {
    if (innerOf(last) >= minInner && innerOf(last) <= maxInner && last->mItemIndex < mItemTotalCount) break;
    RecycleItem(group.RemoveLast());
  }
  int32_t row = 0;
  int32_t column = 0;
  if (group.First() == nullptr) {
    // An empty group needs a first item to grow from; cells that yield none are passed over until
    // one does.
    for (int32_t inner = minInner; inner <= maxInner; ++inner) {
      cell(inner, row, column);
      if (LoopGridViewItem* item = GetNewItemByRowColumn(row, column)) {
        group.AddLast(item);
        break;
      }
    }
    // Nothing could be created; the group stays in the list, empty, and is tried again on a later
    // pass.
    if (group.First() == nullptr) return;
  }
  while (innerOf(group.First()) > minInner) {
    cell(innerOf(group.First()) - 1, row, column);
    LoopGridViewItem* item = GetNewItemByRowColumn(row, column);
    if (item == nullptr) break;
    group.AddFirst(item);
  }
  // Stops at the first cell without an item. In a last row of 10 items over 4 columns, columns 0
  // and 1 are filled and index 10 ends the loop.
  while (innerOf(group.Last()) < maxInner) {
    cell(innerOf(group.Last()) + 1, row, column);
    LoopGridViewItem* item = GetNewItemByRowColumn(row, column);
    if (item == nullptr) break;
    group.AddLast(item);
  }
}

void LoopGridView::UpdateGridViewContent() {
  ++mListUpdateCheckFrameCount;
  if (mItemTotalCount == 0) {
    if (!mItemGroupList.empty()) RecycleAllItem();
    return;
  }
  engine::RectTransform* viewport = mViewPortRectTransform.Get();
  if (viewport == nullptr || !mContainerTrans) return;
  const Vector2 distance = ContainerDistance();
  // A pending forced check runs regardless of movement. Otherwise the pass ends when the container
  // is within about 0.00001 units of where the last full pass found it, which makes a resting grid
  // cheap.
  if (mNeedCheckContentPosLeftCount > 0) {
    --mNeedCheckContentPosLeftCount;
  } else {
    const Vector2 d = distance - mCurFrameItemRangeData.mCheckedPosition;
    if (d.x * d.x + d.y * d.y < 1e-10f) return;
  }
  const Vector2 view = viewport->size();
  RangeData range;
  range.mCheckedPosition = distance;
  // The recycle distance widens the range on both sides. At distance 200 with a view of 400 and a
  // recycle distance of 50, the span is 150 to 650; at stride 90 and no start padding that is rows
  // 1 to 7.
  range.mMinRow = GetRowByDistance(std::max(distance.y - mItemRecycleDistance.y, 0.0f));
  range.mMaxRow = GetRowByDistance(distance.y + mItemRecycleDistance.y + view.y);
  range.mMinColumn = GetColumnByDistance(std::max(distance.x - mItemRecycleDistance.x, 0.0f));
  range.mMaxColumn = GetColumnByDistance(distance.x + mItemRecycleDistance.x + view.x);
  mCurFrameItemRangeData = range;

  // From here on rows and columns are only groups and inner positions, so one algorithm serves
  // both fixed types.
  const int32_t minGroup = ColumnFixed() ? range.mMinRow : range.mMinColumn;
  const int32_t maxGroup = ColumnFixed() ? range.mMaxRow : range.mMaxColumn;
  const int32_t minInner = ColumnFixed() ? range.mMinColumn : range.mMinRow;
  const int32_t maxInner = ColumnFixed() ? range.mMaxColumn : range.mMaxRow;

  // Groups leave before new ones are filled, so objects from the trailing edge can serve the
  // leading edge in the same pass. After an erase the index stays, since the next group has moved
  // into that slot.
  for (size_t i = 0; i < mItemGroupList.size();) {
    GridItemGroup& group = *mItemGroupList[i];
    if (group.mGroupIndex >= minGroup && group.mGroupIndex <= maxGroup) {
      ++i;
      continue;
    }
    RecycleGroup(group);
    mItemGroupObjPool.push_back(std::move(mItemGroupList[i]));
    mItemGroupList.erase(mItemGroupList.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // After a long jump no old group may be left; the list then starts again from the first one
  // needed.
  if (mItemGroupList.empty()) mItemGroupList.push_back(NewGroup(minGroup));
  // Extends the list one group at a time so that the indices stay consecutive: 5 to 7 kept with 3
  // to 8 needed adds 4, 3 and then 8.
  while (mItemGroupList.front()->mGroupIndex > minGroup)
    mItemGroupList.insert(mItemGroupList.begin(), NewGroup(mItemGroupList.front()->mGroupIndex - 1));
  while (mItemGroupList.back()->mGroupIndex < maxGroup) mItemGroupList.push_back(NewGroup(mItemGroupList.back()->mGroupIndex + 1));
  // Groups that were kept are filled too, because the inner range may have moved.
  for (auto& group : mItemGroupList) FillGroup(*group, minInner, maxInner);
}

// ---- snapping and drags ----

void LoopGridView::ClearSnapData() { mSnapChecking = false; }

// One step of snapping per frame, begun by the end of a drag or the release of a scroll bar. It
// waits while either is still held.
void LoopGridView::UpdateSnap() {
  engine::ScrollRect* scroll = mScrollRect.Get();
  engine::RectTransform* container = mContainerTrans.Get();
  engine::RectTransform* viewport = mViewPortRectTransform.Get();
  if (!mSnapChecking || mIsDraging || mScrollbarPressed[0] || mScrollbarPressed[1] || scroll == nullptr ||
      container == nullptr || viewport == nullptr || mItemTotalCount == 0) {
    return;
  }
  const Vector2 velocity = scroll->velocity();
  // Inertia is left to run until it is slow enough on both axes.
  if (std::fabs(velocity.x) > mSnapVecThreshold || std::fabs(velocity.y) > mSnapVecThreshold) return;
  // The cell nearest the viewport's snap point, aligned with it by its own snap pivot.
  const Vector2 view = viewport->size();
  const Vector2 distance = ContainerDistance();
  // Distances grow away from the start while a pivot y of 1 means the top, hence the 1 - y: a view
  // of 400 with pivot y 0.5 adds 200, with 1 adds nothing.
  const Vector2 snapPoint{distance.x + view.x * mViewPortSnapPivot.x, distance.y + view.y * (1.0f - mViewPortSnapPivot.y)};
  const int32_t row = GetRowByDistance(snapPoint.y);
  const int32_t column = GetColumnByDistance(snapPoint.x);
  const Vector2 cell = GetItemPos(row, column);
  const float cellX = std::fabs(cell.x) + mItemSize.x * mItemSnapPivot.x;
  const float cellY = std::fabs(cell.y) + RowLayoutHeight(row) * (1.0f - mItemSnapPivot.y);
  Vector2 target = container->anchoredPosition();
  const Vector2 current = target;
  // The container travels against the cells. At position 0 its sign says nothing, so the direction
  // in which column 1 lies decides.
  const float signX = current.x < 0.0f || (current.x == 0.0f && GetItemPos(0, 1).x > 0.0f) ? -1.0f : 1.0f;
  const float signY = GetItemPos(1, 0).y < 0.0f ? 1.0f : -1.0f;
  if (scroll->horizontal) target.x = signX * std::max(0.0f, cellX - view.x * mViewPortSnapPivot.x);
  if (scroll->vertical) target.y = signY * std::max(0.0f, cellY - view.y * (1.0f - mViewPortSnapPivot.y));
  const Vector2 gap = target - current;
  // Close enough on both axes: land exactly on the target and stop checking.
  if (std::fabs(gap.x) < mSnapFinishThreshold && std::fabs(gap.y) < mSnapFinishThreshold) {
    container->SetAnchoredPosition(target);
    ClampContainerPos();
    mSnapChecking = false;
    return;
  }
  // Remaining inertia would work against the steps taken here.
  scroll->StopMovement();
  // The step is a share of the remaining gap: a frame of 0.02 at a rate of 0.1 gives 0.2, so a gap
  // of 50 closes by 10. The share is at least 0.1, and a rate of zero or less jumps the whole way.
  // Unscaled time keeps it going while the game's time is stopped.
  const float rate = mSmoothDumpRate > 0.0f ? std::min(1.0f, engine::Time::unscaledDeltaTime() / mSmoothDumpRate) : 1.0f;
  container->SetAnchoredPosition(current + gap * std::max(rate, 0.1f));
  ClampContainerPos();
}

void LoopGridView::OnBeginDrag(engine::PointerEventData& e) {
  if (e.button != engine::InputButton::Left) return;
  ClearSnapData();
  // Blocks snapping until OnEndDrag clears it.
  mIsDraging = true;
  if (mOnBeginDragAction) mOnBeginDragAction();
}

void LoopGridView::OnDrag(engine::PointerEventData& e) {
  if (e.button != engine::InputButton::Left) return;
  if (mOnDragingAction) mOnDragingAction();
}

void LoopGridView::OnEndDrag(engine::PointerEventData& e) {
  if (e.button != engine::InputButton::Left) return;
  mIsDraging = false;
  mSnapChecking = true;
  // Called after the flags are set, so a handler that moves the panel to an item also cancels the
  // snap just requested.
  if (mOnEndDragAction) mOnEndDragAction();
}

void LoopGridView::OnDestroy() {
  // Only the group records are dropped; the items in them are not sent back to the pools.
  mItemGroupList.clear();
  mItemGroupObjPool.clear();
}

}  // namespace game
