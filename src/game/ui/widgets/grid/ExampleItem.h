#pragma once
// The grid's sample list item: a name text, a selection image and a button that calls back
// with its data's Id. Its record takes consecutive Ids from 1 from a class-wide counter.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/widgets/grid/LoopGridViewItem.h"

namespace game {

class InfiniteScrollItemDataBase {
 public:
  InfiniteScrollItemDataBase() : Id(++_nextId) {}
  virtual ~InfiniteScrollItemDataBase() = default;
  int32_t Id;
  // The next record takes Id 1 again.
  static void ResetStaticData() { _nextId = 0; }

 private:
  static inline int32_t _nextId = 0;
};

class ExampleItemData : public InfiniteScrollItemDataBase {
 public:
  int32_t Index = 0;
  int32_t ParentIndex = -1;
  std::string Name;
};

class ExampleItem : public LoopGridViewItem {
 public:
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Image> _selectionImage;
  engine::Ref<engine::Button> _button;

  void Init(std::function<void(int32_t)> onClick);
  void SetItemData(const ExampleItemData& data);
  void SetItemSelected(bool selected);
  int32_t DataId() const { return _dataId; }

 protected:
  void OnDestroy() override;

 private:
  void OnClicked();
  std::function<void(int32_t)> _onClick;
  int32_t _dataId = 0;
};

}  // namespace game
