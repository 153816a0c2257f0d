#pragma once
// The scrolling grid of the curtain-call reward list: `_columnCount` cells a row, item p showing
// reward index p + 1. Only the rows in view plus one row below exist as cells; cells that leave
// the window go back to a first-in first-out pool and are set up anew when taken again. Nothing
// is laid out before Init.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

class CurtainCallProgressService;
class CurtaincallProgressRewardSlot;

class CurtaincallProgressRewardRecycleView : public engine::Component {
 public:
  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<engine::RectTransform> _content;
  engine::Ref<engine::RectTransform> _viewport;
  float _paddingLeft = 63.0f;
  float _paddingRight = 63.0f;
  float _paddingTop = 8.0f;
  engine::Vector2 _cellSize{241.0f, 306.0f};
  engine::Vector2 _spacing{53.0f, 62.0f};
  int32_t _columnCount = 4;
  std::string _slotPrefab;

  void Init(CurtainCallProgressService* progressService, std::function<void(int32_t)> onSlotClicked);
  void SetData(int32_t totalItemCount);
  void Refresh();
  void CleanUp();
  void OnScroll(engine::Vector2 position);
  void UpdateVisibleItems();

  // The content height for `count` items with this geometry.
  float ContentHeightFor(int32_t count) const;
  // The first and last positions laid out for a scroll offset and a viewport height.
  std::pair<int32_t, int32_t> VisibleRange(float scrollY, float viewHeight) const;

  const std::map<int32_t, engine::Ref<CurtaincallProgressRewardSlot>>& ActiveSlots() const { return _activeSlots; }
  size_t PooledSlotCount() const { return _slotPool.size(); }

 protected:
  void OnDestroy() override;

 private:
  CurtaincallProgressRewardSlot* GetFromPool();
  void ReturnToPool(CurtaincallProgressRewardSlot* slot);
  void SetupSlot(CurtaincallProgressRewardSlot& slot, int32_t position);

  int32_t _totalItemCount = 0;
  std::function<void(int32_t)> _onSlotClicked;
  CurtainCallProgressService* _progressService = nullptr;
  std::deque<engine::Ref<CurtaincallProgressRewardSlot>> _slotPool;
  std::map<int32_t, engine::Ref<CurtaincallProgressRewardSlot>> _activeSlots;
  bool _initialized = false;
};

}  // namespace game
