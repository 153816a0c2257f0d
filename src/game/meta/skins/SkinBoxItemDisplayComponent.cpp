/*
 * Writes a drop chance into a tile's text and switches that text's object on or off; both methods
 * do nothing when the text reference resolves to null.
 */
#include "game/meta/skins/SkinBoxItemDisplayComponent.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/util/Format.h"

namespace game {

void SkinBoxItemDisplayComponent::SetProbability(float percent) {
  engine::Text* text = _probabilityText.Get();
  if (!text) return;
  text->SetText(engine::Format("{0:F2}%", percent));
  text->gameObject()->SetActive(true);
}

void SkinBoxItemDisplayComponent::HideProbability() {
  if (engine::Text* text = _probabilityText.Get()) text->gameObject()->SetActive(false);
}

}  // namespace game
