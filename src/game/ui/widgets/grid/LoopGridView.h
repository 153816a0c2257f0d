#pragma once
// A recycling grid in a scroll view: only the rows (or columns) near the viewport exist as item
// objects. For each cell that comes into range the grid asks the screen's callback with (grid,
// item index, row, column); the callback takes an item from the grid's pool by template name
// (NewListViewItem), fills it and hands it back, or hands back none to leave a hole (asked
// again by the next refresh). Items that leave the range go back to their pool and are reused:
// a frame's recycled items are handed out first and put away (inactive) at the end of the grid's
// update, so scrolling never makes an object per row.
//
// Rows may have their own heights: with mUseItemCurrentSize each row takes the height of the item
// placed in it (column-fixed grids), recorded until InvalidateRowHeightCache.
//
// Positions: the container (the scroll view's content) is anchored at the arrangement's start
// corner; (dx, dy) is its distance from there. The shown range reaches mItemRecycleDistance
// beyond the viewport on each side. Main thread only; items are held by weak handles.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/util/Enum.h"
#include "game/ui/widgets/grid/LoopGridViewItem.h"

namespace engine {
class RectTransform;
class Scrollbar;
}  // namespace engine

namespace game {

#define GRID_ITEM_ARRANGE_TYPE_MEMBERS(X) \
  X(TopLeftToBottomRight, 0)             \
  X(BottomLeftToTopRight, 1)             \
  X(TopRightToBottomLeft, 2)             \
  X(BottomRightToTopLeft, 3)             \
  X(ZigzagArrangement, 4)                \
  X(BottomCenterToTopCenter, 5)
VORDAN_ENUM(GridItemArrangeType, int32_t, GRID_ITEM_ARRANGE_TYPE_MEMBERS)

#define GRID_FIXED_TYPE_MEMBERS(X) \
  X(ColumnCountFixed, 0)           \
  X(RowCountFixed, 1)
VORDAN_ENUM(GridFixedType, int32_t, GRID_FIXED_TYPE_MEMBERS)

class LoopGridView;

struct GridPadding {
  int32_t left = 0;
  int32_t right = 0;
  int32_t top = 0;
  int32_t bottom = 0;
};

struct GridViewItemPrefabConfData {
  std::shared_ptr<const engine::GameObjectTemplate> mItemPrefab;
  int32_t mInitCreateCount = 0;
};

struct LoopGridViewSettingParam {
  std::optional<engine::Vector2> mItemSize;
  std::optional<GridPadding> mPadding;
  std::optional<engine::Vector2> mItemPadding;
  std::optional<GridFixedType> mGridFixedType;
  std::optional<int32_t> mFixedRowOrColumnCount;
};

struct LoopGridViewInitParam {
  float mSmoothDumpRate = 0.3f;
  float mSnapFinishThreshold = 0.1f;
  float mSnapVecThreshold = 145.0f;
};

// One shown row (column-fixed) or column (row-fixed): its items in order, linked through their
// mPrevItem / mNextItem.
class GridItemGroup {
 public:
  int32_t mGroupIndex = -1;
  int32_t mCount = 0;

  LoopGridViewItem* First() const { return _items.empty() ? nullptr : _items.front().Get(); }
  LoopGridViewItem* Last() const { return _items.empty() ? nullptr : _items.back().Get(); }
  const std::vector<engine::Ref<LoopGridViewItem>>& Items() const { return _items; }
  void AddFirst(LoopGridViewItem* item);
  void AddLast(LoopGridViewItem* item);
  LoopGridViewItem* RemoveFirst();
  LoopGridViewItem* RemoveLast();
  void Clear();

 private:
  void Relink();
  std::vector<engine::Ref<LoopGridViewItem>> _items;
};

// The items of one template: handed out, recycled during the frame, and kept inactive.
class GridItemPool {
 public:
  std::shared_ptr<const engine::GameObjectTemplate> mPrefabObj;
  std::string mPrefabName;
  int32_t mInitCreateCount = 0;
  int32_t mCurItemIdCount = 0;
  engine::Ref<engine::RectTransform> mItemParent;

  // Creates the first items; false (logged) when the template makes no layout rectangle.
  bool Init(LoopGridView& grid);
  LoopGridViewItem* GetItem();
  void RecycleItem(LoopGridViewItem* item);
  // Puts the items recycled this frame away (inactive).
  void ClearTmpRecycledItem();
  // The template's layout size (an item is made when none exists yet; it is pooled).
  engine::Vector2 PrefabSize();
  int32_t CreatedCount() const { return _created; }
  size_t PooledCount() const { return mPooledItemList.size(); }

 private:
  LoopGridViewItem* CreateItem();

  std::vector<engine::Ref<LoopGridViewItem>> mTmpPooledItemList;
  std::vector<engine::Ref<LoopGridViewItem>> mPooledItemList;
  LoopGridView* _grid = nullptr;
  int32_t _created = 0;
  std::optional<engine::Vector2> _prefabSize;
};

class LoopGridView : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
 public:
  using OnGetItemByRowColumn = std::function<LoopGridViewItem*(LoopGridView&, int32_t, int32_t, int32_t)>;

  // ---- settings (layout data) ----
  std::vector<GridViewItemPrefabConfData> mItemPrefabDataList;
  GridItemArrangeType mArrangeType = GridItemArrangeType::TopLeftToBottomRight;
  GridFixedType mGridFixedType = GridFixedType::ColumnCountFixed;
  int32_t mFixedRowOrColumnCount = 1;
  GridPadding mPadding;
  engine::Vector2 mItemPadding{};
  engine::Vector2 mItemSize{};
  engine::Vector2 mItemRecycleDistance{50.0f, 50.0f};
  bool mUseItemCurrentSize = false;
  bool mItemSnapEnable = false;
  engine::Vector2 mViewPortSnapPivot{};
  engine::Vector2 mItemSnapPivot{};
  float mSmoothDumpRate = 0.3f;
  float mSnapFinishThreshold = 0.1f;
  float mSnapVecThreshold = 145.0f;

  std::function<void()> mOnBeginDragAction;
  std::function<void()> mOnDragingAction;
  std::function<void()> mOnEndDragAction;

  void InitGridView(int32_t itemTotalCount, OnGetItemByRowColumn onGetItemByRowColumn,
                    const LoopGridViewSettingParam* settingParam = nullptr,
                    const LoopGridViewInitParam* initParam = nullptr);
  void SetListItemCount(int32_t itemCount, bool resetPos = true);
  // Shows `count` items: the first call builds the view with the owner's item callback, reached
  // through a weak reference (no item once the owner is gone); later calls resize and redraw it.
  template <class Owner>
  void ShowItems(Owner& owner, LoopGridViewItem* (Owner::*getItem)(LoopGridView&, int32_t, int32_t, int32_t),
                 int32_t count) {
    if (IsInited()) {
      SetListItemCount(count);
      RefreshAllShownItem();
      return;
    }
    engine::Ref<Owner> self(&owner);
    InitGridView(count, [self, getItem](LoopGridView& g, int32_t index, int32_t row, int32_t column) -> LoopGridViewItem* {
      Owner* o = self.Get();
      return o != nullptr ? (o->*getItem)(g, index, row, column) : nullptr;
    });
  }
  LoopGridViewItem* NewListViewItem(const std::string& itemPrefabName);
  void RefreshAllShownItem();
  void MovePanelToItemByIndex(int32_t itemIndex, float offsetX = 0.0f, float offsetY = 0.0f);
  void MovePanelToItemByRowColumn(int32_t row, int32_t column, float offsetX = 0.0f, float offsetY = 0.0f);
  void ForceToCheckContentPos();
  void InvalidateRowHeightCache() { mRowHeightOverrides.clear(); }
  void SetRowHeight(int32_t row, float height);

  // ---- index, rows and columns ----
  int32_t GetItemIndexByRowColumn(int32_t row, int32_t column) const;
  void GetRowColumnByItemIndex(int32_t itemIndex, int32_t& row, int32_t& column) const;
  // The shown item of an index / a cell, or none.
  LoopGridViewItem* GetShownItemByItemIndex(int32_t itemIndex) const;
  LoopGridViewItem* GetShownItemByRowColumn(int32_t row, int32_t column) const;
  void RefreshItemByItemIndex(int32_t itemIndex);
  void RefreshItemByRowColumn(int32_t row, int32_t column);
  void SetItemSize(engine::Vector2 size);
  void SetItemPadding(engine::Vector2 padding);
  void SetPadding(GridPadding padding);
  void SetGridFixedGroupCount(GridFixedType fixedType, int32_t count);

  // ---- geometry ----
  // The cell's position in the container (the arrangement's signs applied).
  engine::Vector2 GetItemPos(int32_t row, int32_t column) const;
  // Distance from the start to row r.
  float RowStart(int32_t row) const;
  float RowLayoutHeight(int32_t row) const;
  int32_t GetRowByDistance(float distance) const;
  int32_t GetColumnByDistance(float distance) const;
  engine::Vector2 ContentSize() const;

  // ---- state ----
  int32_t ItemTotalCount() const { return mItemTotalCount; }
  int32_t RowCount() const { return mRowCount; }
  int32_t ColumnCount() const { return mColumnCount; }
  engine::Vector2 ItemSizeWithPadding() const { return mItemSizeWithPadding; }
  engine::Vector2 StartPadding() const { return mStartPadding; }
  engine::Vector2 EndPadding() const { return mEndPadding; }
  bool IsDraging() const { return mIsDraging; }
  bool IsInited() const { return mListViewInited; }
  const std::vector<std::unique_ptr<GridItemGroup>>& ShownGroups() const { return mItemGroupList; }
  // Every shown item, group by group.
  std::vector<LoopGridViewItem*> ShownItems() const;
  // Item objects made by the pools since initialisation.
  int32_t CreatedItemCount() const;
  engine::RectTransform* Container() const { return mContainerTrans.Get(); }
  engine::RectTransform* ViewPort() const { return mViewPortRectTransform.Get(); }
  engine::ScrollRect* ScrollRect() const { return mScrollRect.Get(); }
  const std::map<int32_t, float>& RowHeightOverrides() const { return mRowHeightOverrides; }
  // The item anchor (and pivot) of the arrangement.
  engine::Vector2 ItemAnchor() const;

  // The update a frame runs (the snap step, the content, putting recycled items away).
  void UpdateGridView();

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  // A scroll bar of an axis (0 horizontal, 1 vertical) pressed or released.
  void OnScrollbarPressed(int32_t axis, bool pressed);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  struct RangeData {
    int32_t mMinRow = 0, mMaxRow = -1, mMinColumn = 0, mMaxColumn = -1;
    engine::Vector2 mCheckedPosition{-1.0f, -1.0f};
  };

  bool ColumnFixed() const { return mGridFixedType == GridFixedType::ColumnCountFixed; }
  void UpdateStartEndPadding();
  void UpdateItemSize();
  void UpdateColumnRowCount();
  void UpdateContentSize();
  void ClampContainerPos();
  engine::Vector2 ContainerDistance() const;
  void UpdateGridViewContent();
  void RecycleAllItem();
  void RecycleGroup(GridItemGroup& group);
  void RecycleItem(LoopGridViewItem* item);
  LoopGridViewItem* GetNewItemByRowColumn(int32_t row, int32_t column);
  void FillGroup(GridItemGroup& group, int32_t minInner, int32_t maxInner);
  std::unique_ptr<GridItemGroup> NewGroup(int32_t index);
  void ClearSnapData();
  void UpdateSnap();
  void HookScrollbar(int32_t axis, engine::Scrollbar* bar);
  void ClearAllTmpRecycledItem();

  int32_t mItemTotalCount = 0;
  int32_t mRowCount = 0;
  int32_t mColumnCount = 0;
  engine::Vector2 mItemSizeWithPadding{};
  engine::Vector2 mStartPadding{};
  engine::Vector2 mEndPadding{};
  std::map<int32_t, float> mRowHeightOverrides;
  OnGetItemByRowColumn mOnGetItemByRowColumn;
  std::map<std::string, std::unique_ptr<GridItemPool>> mItemPoolDict;
  std::vector<GridItemPool*> mItemPoolList;
  std::vector<std::unique_ptr<GridItemGroup>> mItemGroupList;
  std::vector<std::unique_ptr<GridItemGroup>> mItemGroupObjPool;
  RangeData mCurFrameItemRangeData;
  bool mListViewInited = false;
  int32_t mListUpdateCheckFrameCount = 0;
  int32_t mNeedCheckContentPosLeftCount = 1;
  bool mIsDraging = false;
  bool mScrollbarPressed[2] = {false, false};
  bool mSnapChecking = false;
  engine::Ref<engine::ScrollRect> mScrollRect;
  engine::Ref<engine::RectTransform> mContainerTrans;
  engine::Ref<engine::RectTransform> mViewPortRectTransform;
};

}  // namespace game
