#pragma once
// The curtain-call ranking board's recycling list: a vertical list of tier headers and player
// rows where only the items in view exist as screen cells. Positions are computed once per
// SetData (each item's top is the heights before it plus the spacing between them); scrolling
// returns the cells that left the view to their kind's pool and takes cells for the items that
// entered it, making a new cell from the kind's template only when its pool is empty. Cells are
// never destroyed by the list.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/server/records/CurtainCallRecords.h"

namespace game {

// One item of the list.
class ICurtaincallItemData {
 public:
  virtual ~ICurtaincallItemData() = default;
  virtual float ItemHeight() const = 0;
};

// A tier header: its title and the points a player needs to be listed under it.
class CurtaincallHeaderData final : public ICurtaincallItemData {
 public:
  static constexpr float HEADER_HEIGHT = 140.0f;
  std::string Title;
  int32_t RequiredPoint = 0;
  float ItemHeight() const override { return HEADER_HEIGHT; }
};

// A player row; without an entry the row's cell hides itself.
class CurtaincallSlotData final : public ICurtaincallItemData {
 public:
  static constexpr float SLOT_HEIGHT = 180.0f;
  std::optional<CurtainCallRankEntry> Entry;
  float ItemHeight() const override { return SLOT_HEIGHT; }
};

// One screen cell of the list.
class ICurtaincallCellView {
 public:
  virtual ~ICurtaincallCellView() = default;
  virtual engine::RectTransform* Rect() = 0;
  virtual void Bind(const ICurtaincallItemData* item) = 0;
  virtual void SetActive(bool active) = 0;
  virtual bool IsSlot() const = 0;
};

class CurtaincallRecycleListView : public engine::Component {
 public:
  using ItemList = std::vector<std::shared_ptr<const ICurtaincallItemData>>;

  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<engine::RectTransform> _content;
  engine::Ref<engine::RectTransform> _viewport;
  float _spacing = 20.0f;
  float _paddingLeft = 30.0f;
  float _paddingRight = 30.0f;

  void Init(std::string slotPrefab, std::string headerPrefab);
  void SetData(ItemList items);
  void Refresh();
  void CalculatePositions();
  void UpdateVisibleItems();
  void OnScroll(engine::Vector2 position);

  const ItemList& Items() const { return _items; }
  const std::vector<float>& ItemPositions() const { return _itemPositions; }
  // A cell and its component, which reads empty once the cell object is gone.
  struct Cell {
    engine::Ref<engine::Component> component;
    ICurtaincallCellView* view = nullptr;
    bool Alive() const { return view != nullptr && bool(component); }
  };
  // The shown cells by item index.
  const std::map<int32_t, Cell>& ActiveCells() const { return _active; }
  size_t PooledSlotCount() const { return _slotPool.size(); }
  size_t PooledHeaderCount() const { return _headerPool.size(); }
  int32_t CreatedCellCount() const { return _createdCells; }

 protected:
  void OnDestroy() override;

 private:
  std::optional<Cell> GetFromPool(const ICurtaincallItemData& item);
  void ReturnToPool(const Cell& cell);

  std::string _slotPrefab;
  std::string _headerPrefab;
  ItemList _items;
  std::vector<float> _itemPositions;
  std::deque<Cell> _slotPool;
  std::deque<Cell> _headerPool;
  std::map<int32_t, Cell> _active;
  bool _initialized = false;
  int32_t _createdCells = 0;
};

}  // namespace game
