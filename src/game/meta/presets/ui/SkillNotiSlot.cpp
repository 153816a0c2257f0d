/*
 * Keeps a skill's texts beside its icon so that a click can be answered from the slot itself.
 * SetSkillData and SetEmpty replace the stored state, pointer down and up track the current press,
 * and a click composes the toast from the stored strings. The rarity border is handled apart from
 * both: its colour and visibility change only through SetRarityColor and HideRarityBorder, so a
 * caller that empties a slot must hide the border itself.
 */
#include "game/meta/presets/ui/SkillNotiSlot.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Graphic.h"
#include "game/meta/presets/ui/MinionSlotButton.h"
#include "game/ui/core/ToastManager.h"

namespace game {

void SkillNotiSlot::SetSkillData(int32_t skillId, std::shared_ptr<const engine::Sprite> icon, const std::string& name,
                                 const std::string& description) {
  _skillId = skillId;
  _skillName = name;
  _skillDescription = description;
  _isEmpty = false;
  if (engine::Image* image = _iconImage.Get()) {
    image->SetSprite(std::move(icon));
    image->SetColor(engine::Color::White());
  }
  if (engine::GameObject* empty = _emptyIndicator.Get()) empty->SetActive(false);
}

void SkillNotiSlot::SetEmpty(std::shared_ptr<const engine::Sprite> emptySprite) {
  _skillId = 0;
  _skillName.clear();
  _skillDescription.clear();
  _isEmpty = true;
  if (engine::Image* image = _iconImage.Get()) {
    // Read before the sprite is moved away, since the moved pointer would always test as null.
    const bool hasPicture = emptySprite != nullptr;
    image->SetSprite(std::move(emptySprite));
    image->SetColor(hasPicture ? engine::Color::White() : MinionSlotButton::EMPTY_ICON_TINT);
  }
  if (engine::GameObject* empty = _emptyIndicator.Get()) empty->SetActive(true);
}

void SkillNotiSlot::SetRarityColor(engine::Color color) {
  if (engine::Image* border = _rarityBorder.Get()) {
    border->SetColor(color);
    border->gameObject()->SetActive(true);
  }
}

void SkillNotiSlot::HideRarityBorder() {
  if (engine::Image* border = _rarityBorder.Get()) border->gameObject()->SetActive(false);
}

// False while no press is down. With the default threshold of 0.5, a press begun at 10.0 counts as
// held from 10.5 on; unscaled time keeps this the same when the game is paused or sped up.
bool SkillNotiSlot::IsHeldPastThreshold() const {
  return _isPointerDown && engine::Time::unscaledTime() - _pointerDownTime >= _longPressThreshold;
}

void SkillNotiSlot::OnPointerDown(engine::PointerEventData&) {
  _isPointerDown = true;
  _pointerDownTime = engine::Time::unscaledTime();
}

void SkillNotiSlot::OnPointerUp(engine::PointerEventData&) {
  _isPointerDown = false;
}

std::string SkillNotiSlot::ComposeText(const std::string& name, const std::string& description) {
  if (name.empty() && description.empty()) return {};
  if (name.empty()) return description;
  // A name without a description still gets the line break after it.
  return "<b>" + name + "</b>\n" + description;
}

std::string SkillNotiSlot::ClickText() const {
  if (_isEmpty) return {};
  if (IsHeldPastThreshold()) return {};
  return ComposeText(_skillName, _skillDescription);
}

void SkillNotiSlot::OnPointerClick(engine::PointerEventData&) {
  const std::string text = ClickText();
  // An empty text means there is nothing to tell, so no blank toast appears.
  if (!text.empty()) ToastManager::ShowToast(text, TOAST_DURATION);
}

}  // namespace game
