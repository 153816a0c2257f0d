#pragma once
// The base of every item of a LoopGridView: where the grid placed it (index, row, column, the
// pool's hand-out id), its template, its own size for per-row heights, free slots for the screen
// and its neighbours in its row or column.

#include <any>
#include <cstdint>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class RectTransform;
}

namespace game {

class LoopGridView;

class LoopGridViewItem : public engine::Component {
 public:
  int32_t mItemIndex = -1;
  int32_t mRow = -1;
  int32_t mColumn = -1;
  int32_t mItemId = -1;
  engine::Ref<LoopGridView> mParentGridView;
  bool mIsInitHandlerCalled = false;
  std::string mItemPrefabName;
  engine::Ref<engine::RectTransform> mCachedRectTransform;
  int32_t mItemCreatedCheckFrameCount = 0;

  std::any mUserObjectData;
  int32_t mUserIntData1 = 0;
  int32_t mUserIntData2 = 0;
  std::string mUserStringData1;
  std::string mUserStringData2;

  // The item's own size (template data; 0 = none).
  engine::Vector2 mItemSize{};

  engine::Ref<LoopGridViewItem> mPrevItem;
  engine::Ref<LoopGridViewItem> mNextItem;

  engine::RectTransform* CachedRectTransform();
};

}  // namespace game
