/*
 * Drives one filter button that serves either a rarity or a slot type. The Initialize overload
 * called last sets _isRarity, which decides the callback and value a tap uses. Both overloads
 * share Setup, which leaves the button unselected.
 */
#include "game/meta/equipment/ui/EquipmentFilterLiteButton.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

void EquipmentFilterLiteButton::Setup(std::shared_ptr<const engine::Sprite> icon, const std::string& label) {
  // A null icon keeps the image's present sprite.
  if (engine::Image* image = _iconImage.Get(); image != nullptr && icon) image->SetSprite(std::move(icon));
  if (engine::Text* text = _label.Get()) {
    text->SetText(label);
    text->gameObject()->SetActive(!label.empty());
  }
  if (engine::Button* button = _button.Get()) {
    // Removing first keeps a button that is initialized again from reporting each tap twice.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, &EquipmentFilterLiteButton::OnClicked);
  }
  SetSelected(false);
}

void EquipmentFilterLiteButton::Initialize(EquipmentRarity rarity, std::shared_ptr<const engine::Sprite> icon,
                                           const std::string& label, std::function<void(EquipmentRarity)> onClick) {
  _isRarity = true;
  _rarity = rarity;
  _onRarityClickCallback = std::move(onClick);
  Setup(std::move(icon), label);
}

void EquipmentFilterLiteButton::Initialize(game::EquipmentType type, std::shared_ptr<const engine::Sprite> icon,
                                           const std::string& label, std::function<void(game::EquipmentType)> onClick) {
  _isRarity = false;
  _equipmentType = type;
  _onEquipmentTypeClickCallback = std::move(onClick);
  Setup(std::move(icon), label);
}

// Changes only the state and overlay; no callback runs.
void EquipmentFilterLiteButton::SetSelected(bool selected) {
  _isSelected = selected;
  if (engine::GameObject* overlay = _selectedOverlay.Get()) overlay->SetActive(selected);
}

// A tap doesn't alter the selection here, so whoever receives the callback must call SetSelected.
// An empty callback is skipped.
void EquipmentFilterLiteButton::OnClicked() {
  if (_isRarity) {
    if (_onRarityClickCallback) _onRarityClickCallback(_rarity);
  } else if (_onEquipmentTypeClickCallback) {
    _onEquipmentTypeClickCallback(_equipmentType);
  }
}

void EquipmentFilterLiteButton::OnDestroy() {
  if (engine::Button* button = _button.Get()) button->onClick.RemoveAll(this);
}

}  // namespace game
