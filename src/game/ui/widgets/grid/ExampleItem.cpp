/*
 * Shows one record in a reusable cell: SetItemData stores its Id, and a tap passes the Id held at
 * that moment to Init's callback, so a reused cell reports its current record.
 */
#include "game/ui/widgets/grid/ExampleItem.h"

#include "engine/object/GameObject.h"

namespace game {

void ExampleItem::Init(std::function<void(int32_t)> onClick) {
  _onClick = std::move(onClick);
  if (engine::Button* button = _button.Get()) {
    // Calling Init again must not leave two listeners.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, &ExampleItem::OnClicked);
  }
}

void ExampleItem::OnClicked() {
  if (_onClick) _onClick(_dataId);
}

void ExampleItem::SetItemData(const ExampleItemData& data) {
  _dataId = data.Id;
  if (engine::Text* text = _nameText.Get()) text->SetText(data.Name);
}

void ExampleItem::SetItemSelected(bool selected) {
  if (engine::Image* image = _selectionImage.Get()) image->gameObject()->SetActive(selected);
}

void ExampleItem::OnDestroy() {
  if (engine::Button* button = _button.Get()) button->onClick.RemoveAll(this);
}

}  // namespace game
