/*
 * Stores the unit type and redraws at once, with each lookup checked before the button's picture
 * is first touched.
 */
#include "game/ui/widgets/units/UnitIconComponent.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Enum.h"
#include "game/ui/widgets/WidgetSprites.h"

namespace game {

void UnitIconComponent::Initialize(EUnitType unitType) {
  _unitType = unitType;
  UpdateUI();
}

void UnitIconComponent::UpdateUI() {
  engine::Button* button = _unitButton.Get();
  if (button == nullptr) return;
  if (_unitType == EUnitType::None || !engine::EnumIsDefined(_unitType)) return;
  auto sprite = LoadSpriteDirect(ICON_FOLDER + engine::EnumToString(_unitType));
  if (sprite == nullptr) return;
  // The target graphic may be unset or something other than an Image; the Image on the button's
  // own object is then tried.
  auto* picture = dynamic_cast<engine::Image*>(button->targetGraphic());
  if (picture == nullptr) picture = button->GetComponent<engine::Image>();
  if (picture == nullptr) return;
  picture->SetSprite(std::move(sprite));
  picture->SetColor(engine::Color::White());
}

}  // namespace game
