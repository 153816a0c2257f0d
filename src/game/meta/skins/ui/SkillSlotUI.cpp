/*
 * Draws one skill slot by either of two routes. Initialize stores the index and callback, binds
 * the button to OnClick and lets UpdateDisplay read the slot's skills from SkinManager. SetSkill
 * and SetEmpty instead draw what the caller hands over and replace the click listeners, leaving
 * _equippedSkills as the last UpdateDisplay stored it. GetEquippedCount and GetSlotTargetUnit
 * answer from that stored list, so UpdateDisplay has to run again after the slot's skills change.
 */
#include "game/meta/skins/ui/SkillSlotUI.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"

namespace game {

void SkillSlotUI::Initialize(int32_t slotIndex, std::function<void(int32_t)> onClick) {
  _slotIndex = slotIndex;
  _onClickCallback = std::move(onClick);
  _skinManager = FindManagerQuietly<SkinManager>();
  if (engine::Button* button = slotButton.Get()) {
    // Clearing first keeps a repeated Initialize from making one tap call OnClick twice.
    button->onClick.Clear();
    button->onClick.Add(this, [this] { OnClick(); });
  }
  UpdateDisplay();
}

void SkillSlotUI::OnDestroy() {
  if (engine::Button* button = slotButton.Get()) button->onClick.RemoveAll(this);
}

void SkillSlotUI::OnClick() {
  if (_onClickCallback) _onClickCallback(_slotIndex);
}

void SkillSlotUI::UpdateDisplay() {
  // Retries the lookup if Initialize found no manager; while there is none, the slot stays as it
  // was last drawn.
  if (_skinManager == nullptr) _skinManager = FindManagerQuietly<SkinManager>();
  if (_skinManager == nullptr) return;
  _equippedSkills = _skinManager->GetEquippedSkillsInSlot(_slotIndex);
  const int32_t count = GetEquippedCount();
  if (count == 0) {
    if (engine::Image* icon = skillIcon.Get()) icon->SetEnabled(false);
    if (engine::GameObject* empty = _emptyIndicator.Get()) empty->SetActive(true);
  } else if (std::shared_ptr<SkinSkillDataSO> skill = _skinManager->GetSkillData(_equippedSkills.front().skillID)) {
    if (engine::Image* icon = skillIcon.Get()) {
      icon->SetEnabled(true);
      icon->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetUnitIconPath(skill->targetUnitType)));
    }
    if (engine::GameObject* empty = _emptyIndicator.Get()) empty->SetActive(false);
  }
  UpdateIndicators(count);
}

// One skill fills the first mark and leaves the second empty; two or more fill both.
void SkillSlotUI::UpdateIndicators(int32_t count) {
  if (engine::Image* first = _indicator1.Get()) first->SetSprite(count >= 1 ? _filledIndicatorSprite : _emptyIndicatorSprite);
  if (engine::Image* second = _indicator2.Get()) second->SetSprite(count >= 2 ? _filledIndicatorSprite : _emptyIndicatorSprite);
}

void SkillSlotUI::SetSkill(const std::shared_ptr<SkinSkillDataSO>& skill, int32_t, std::shared_ptr<const engine::Sprite> unitIcon,
                           std::function<void()> onClick) {
  if (engine::Image* icon = skillIcon.Get()) {
    icon->SetEnabled(true);
    // The caller's unit icon wins over the skill's own icon; with neither, the sprite is null.
    icon->SetSprite(unitIcon ? unitIcon : (skill ? skill->skillIcon : nullptr));
  }
  if (engine::GameObject* empty = _emptyIndicator.Get()) empty->SetActive(false);
  if (engine::Button* button = slotButton.Get()) {
    button->onClick.Clear();
    if (onClick) button->onClick.Add(this, std::move(onClick));
  }
}

void SkillSlotUI::SetEmpty(std::shared_ptr<const engine::Sprite> emptySprite) {
  if (engine::Image* icon = skillIcon.Get()) {
    icon->SetEnabled(emptySprite != nullptr);
    icon->SetSprite(emptySprite);
  }
  // The opposite test to the icon's above, so either the given sprite or the empty mark shows.
  if (engine::GameObject* empty = _emptyIndicator.Get()) empty->SetActive(emptySprite == nullptr);
  if (engine::Button* button = slotButton.Get()) button->onClick.Clear();
  UpdateIndicators(0);
}

// The first equipped skill alone decides the unit, as it does for the icon in UpdateDisplay.
std::optional<EUnitType> SkillSlotUI::GetSlotTargetUnit() const {
  if (_equippedSkills.empty() || _skinManager == nullptr) return std::nullopt;
  std::shared_ptr<SkinSkillDataSO> skill = _skinManager->GetSkillData(_equippedSkills.front().skillID);
  if (!skill) return std::nullopt;
  return skill->targetUnitType;
}

}  // namespace game
