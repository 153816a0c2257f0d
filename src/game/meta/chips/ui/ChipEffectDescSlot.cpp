/*
 * Fills one effect line; each initializer also sets whether the probability object is active, so
 * the same line can be switched between the two forms.
 */
#include "game/meta/chips/ui/ChipEffectDescSlot.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"

namespace game {

void ChipEffectDescSlot::Init(const std::string& description, const std::string& probability) {
  if (engine::Text* text = descText.Get()) text->SetText(description);
  if (engine::Text* text = gachaProbabilityText.Get()) {
    // A former InitOnlyDesc may have left this object inactive.
    text->gameObject()->SetActive(true);
    text->SetText(probability);
  }
}

void ChipEffectDescSlot::InitOnlyDesc(const std::string& description) {
  if (engine::Text* text = descText.Get()) text->SetText(description);
  if (engine::Text* text = gachaProbabilityText.Get()) text->gameObject()->SetActive(false);
}

}  // namespace game
