#include "game/meta/vordan/ui/VordanSkinSkillItemUI.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/vordan/VordanSkinManager.h"

namespace game {

void VordanSkinSkillItemUI::Initialize(Row skinData, std::function<void(const Row&)> onClick) {
  _skinData = std::move(skinData);
  _onClickCallback = std::move(onClick);
  _vordanSkinManager = FindManagerQuietly<VordanSkinManager>();
  for (engine::Button* button : {_equipButton.Get(), _unequipButton.Get()}) {
    if (button == nullptr) continue;
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] {
      if (_onClickCallback) _onClickCallback(_skinData);
    });
  }
  UpdateDisplay();
}

void VordanSkinSkillItemUI::OnDestroy() {
  for (engine::Button* button : {_equipButton.Get(), _unequipButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
}

void VordanSkinSkillItemUI::UpdateDisplay() {
  if (!_skinData) return;
  UpdateSkillLevel(_skinData->rank);
  if (engine::Image* icon = _skinIcon.Get()) icon->SetSprite(ResourceUtility::GetVordanSkinSkillIcon(_skinData->skinId));
  if (_vordanSkinManager == nullptr) return;
  if (engine::Text* value = _skillValueText.Get()) value->SetText(_vordanSkinManager->GetEffectDescription(_skinData.get()));
  const auto skills = _vordanSkinManager->GetEquippedSkills();
  const bool equipped = std::any_of(skills.begin(), skills.end(), [&](const auto& s) { return s.skinId == _skinData->id; });
  if (engine::GameObject* mark = _equippedMark.Get()) mark->SetActive(equipped);
  if (engine::Button* unequip = _unequipButton.Get()) unequip->gameObject()->SetActive(equipped);
  if (engine::Button* equip = _equipButton.Get()) equip->gameObject()->SetActive(!equipped);
}

void VordanSkinSkillItemUI::UpdateSkillLevel(int32_t level) {
  if (engine::Text* text = _skillLevelText.Get()) text->SetText(engine::Format("Lv. {0}", level));
}

int32_t VordanSkinSkillItemUI::GetSkinId() const { return _skinData ? _skinData->id : 0; }

}  // namespace game
