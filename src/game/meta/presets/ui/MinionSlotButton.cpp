/*
 * Fills and clears one minion slot and passes its clicks on. SetMinionData and SetEmpty are the
 * two opposite states: each sets the id, the empty flag and the parts the other changed, so a slot
 * can be reused in either order. The click handler relies on that flag and id alone, never on what
 * the widgets show.
 */
#include "game/meta/presets/ui/MinionSlotButton.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/services/audio/AudioUtils.h"
#include "engine/util/Format.h"

namespace game {

// A rarity without a case of its own gets white, which leaves the border sprite untinted.
engine::Color MinionSlotButton::GetRarityColor(EMinionRarity rarity) const {
  switch (rarity) {
    case EMinionRarity::Uncommon: return _uncommonColor;
    case EMinionRarity::Rare: return _rareColor;
    case EMinionRarity::Epic: return _epicColor;
    case EMinionRarity::Legendary: return _legendaryColor;
    case EMinionRarity::Mythic: return _mythicColor;
  }
  return engine::Color::White();
}

void MinionSlotButton::SetMinionData(int32_t minionId, std::shared_ptr<const engine::Sprite> icon, const std::string& name,
                                     int32_t level, EMinionRarity rarity) {
  _minionId = minionId;
  _isEmpty = false;
  if (engine::Image* image = _iconImage.Get()) {
    image->SetSprite(std::move(icon));
    image->SetColor(engine::Color::White());
  }
  if (engine::Text* text = _nameText.Get()) {
    text->SetText(name);
    // Switches the text back on, since SetEmpty may have turned its object off.
    text->gameObject()->SetActive(true);
  }
  if (engine::Text* text = _levelText.Get()) {
    text->SetText(engine::Format("Lv.{0}", level));
    text->gameObject()->SetActive(true);
  }
  if (engine::Image* border = _rarityBorder.Get()) {
    border->SetColor(GetRarityColor(rarity));
    border->gameObject()->SetActive(true);
  }
  if (engine::GameObject* empty = _emptyIndicator.Get()) empty->SetActive(false);
}

void MinionSlotButton::SetEmpty(std::shared_ptr<const engine::Sprite> emptySprite) {
  _minionId = 0;
  _isEmpty = true;
  if (engine::Image* image = _iconImage.Get()) {
    // Tested before the move below, because a moved-from shared_ptr is null and the tint would
    // then always be the faint one.
    const bool hasPicture = emptySprite != nullptr;
    image->SetSprite(std::move(emptySprite));
    image->SetColor(hasPicture ? engine::Color::White() : EMPTY_ICON_TINT);
  }
  if (engine::Text* text = _nameText.Get()) text->gameObject()->SetActive(false);
  if (engine::Text* text = _levelText.Get()) text->gameObject()->SetActive(false);
  if (engine::Image* border = _rarityBorder.Get()) border->gameObject()->SetActive(false);
  if (engine::GameObject* empty = _emptyIndicator.Get()) empty->SetActive(true);
}

void MinionSlotButton::OnPointerClick(engine::PointerEventData&) {
  // The flag starts as true, so a slot that was never filled is silent too, and the 0 stored by
  // SetEmpty does not reach the callback.
  if (_isEmpty) return;
  AudioUtils::PlayButtonClick();
  // The callback is optional; calling an empty std::function would throw.
  if (_onClick) _onClick(_minionId);
}

}  // namespace game
