#include "game/meta/vordan/ui/VordanSkinSkillSlotUI.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/vordan/VordanSkinManager.h"

namespace game {

void VordanSkinSkillSlotUI::Initialize(int32_t slotIndex, std::function<void(int32_t)> onClick) {
  _slotIndex = slotIndex;
  _onClickCallback = std::move(onClick);
  _vordanSkinManager = FindManagerQuietly<VordanSkinManager>();
  if (engine::Button* button = _button.Get()) {
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] {
      if (_onClickCallback) _onClickCallback(_slotIndex);
    });
  }
  UpdateDisplay();
}

void VordanSkinSkillSlotUI::OnDestroy() {
  if (engine::Button* button = _button.Get()) button->onClick.RemoveAll(this);
}

void VordanSkinSkillSlotUI::UpdateDisplay() {
  if (_vordanSkinManager == nullptr) return;
  const auto skill = _vordanSkinManager->GetEquippedSkill(_slotIndex);
  engine::Image* icon = _skinIcon.Get();
  engine::GameObject* empty = _emptyIndicator.Get();
  if (!skill) {
    if (icon != nullptr) icon->gameObject()->SetActive(false);
    if (empty != nullptr) empty->SetActive(true);
    return;
  }
  VordanSkinRow row = _vordanSkinManager->GetSkinData(skill->skinId);
  if (!row) return;
  if (icon != nullptr) {
    icon->gameObject()->SetActive(true);
    icon->SetSprite(ResourceUtility::GetVordanSkinSkillIcon(row->skinId));
  }
  if (empty != nullptr) empty->SetActive(false);
}

}  // namespace game
