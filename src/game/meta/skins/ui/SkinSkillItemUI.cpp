/*
 * Draws one skill row and passes taps on its buttons to a single callback. Initialize stores the
 * row and redraws; UpdateDisplay then asks the source whether the row's id is among the equipped
 * skills, so later redraws need only that call.
 */
#include "game/meta/skins/ui/SkinSkillItemUI.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

void SkinSkillItemUI::Initialize(SkinSourceRow skinData, std::function<void(const SkinSourceRow&)> onClick) {
  _skinData = std::move(skinData);
  _onClickCallback = std::move(onClick);
  _source = Source();
  for (engine::Button* button : {_equipButton.Get(), _unequipButton.Get()}) {
    if (button == nullptr) continue;
    // A reused item is initialized again for another row, and a handler left over would fire the
    // callback twice per tap.
    button->onClick.Clear();
    button->onClick.Add(this, [this] {
      if (_onClickCallback && _skinData) _onClickCallback(_skinData);
    });
  }
  UpdateDisplay();
}

void SkinSkillItemUI::OnDestroy() {
  for (engine::Button* button : {_equipButton.Get(), _unequipButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
}

void SkinSkillItemUI::UpdateDisplay() {
  // An empty row has nothing to draw, so the widgets keep what they show.
  if (!_skinData) return;
  UpdateSkillLevel(_skinData.rank);
  if (engine::Text* value = _skillValueText.Get()) value->SetText(_source != nullptr ? _source->EffectText(_skinData) : std::string());
  DrawIcon(_skinData);
  if (_source == nullptr) return;
  const auto skills = _source->EquippedSkills();
  const bool equipped = std::any_of(skills.begin(), skills.end(), [this](const SkinSkillPlacement& s) { return s.rowId == _skinData.id; });
  if (engine::GameObject* mark = _equippedMark.Get()) mark->SetActive(equipped);
  // The two buttons get opposite states from one flag, so exactly one of them is on offer.
  if (engine::Button* unequip = _unequipButton.Get()) unequip->gameObject()->SetActive(equipped);
  if (engine::Button* equip = _equipButton.Get()) equip->gameObject()->SetActive(!equipped);
}

void SkinSkillItemUI::UpdateSkillLevel(int32_t level) {
  if (engine::Text* text = _skillLevelText.Get()) text->SetText("Lv. " + std::to_string(level));
}

}  // namespace game
