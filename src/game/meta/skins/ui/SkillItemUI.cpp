/*
 * Shows one skill and turns its button clicks into calls of the callback given to Initialize.
 * Changes to the skill or level pass through UpdateUI, which ends by working out the equipped
 * state again from SkinManager. That state, kept in _isEquipped, decides which button is visible
 * and how a click is handled.
 */
#include "game/meta/skins/ui/SkillItemUI.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/text/TextUtility.h"
#include "game/meta/skins/SkinManager.h"

namespace game {

void SkillItemUI::Awake() {
  if (engine::Button* equip = equipButton.Get()) equip->onClick.Add(this, [this] { OnEquipButtonClicked(); });
  if (engine::Button* unequip = unequipButton.Get()) unequip->onClick.Add(this, [this] { OnUnequipButtonClicked(); });
}

// Initialize may have run before this, so the button state is worked out again if there is already
// a skill.
void SkillItemUI::Start() {
  _skinManager = FindManagerQuietly<SkinManager>();
  if (_skillData) UpdateEquipButtonState();
}

void SkillItemUI::OnDestroy() {
  for (engine::Button* button : {equipButton.Get(), unequipButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
}

SkinManager* SkillItemUI::Manager() {
  if (_skinManager == nullptr) _skinManager = FindManagerQuietly<SkinManager>();
  return _skinManager;
}

// The tooltip callback is accepted but not kept. A null unitIcon makes UpdateUI fall back to the
// skill's own icon.
void SkillItemUI::Initialize(std::shared_ptr<SkinSkillDataSO> skill, int32_t level, std::shared_ptr<const engine::Sprite> unitIcon,
                             std::function<void()>, std::function<void()> onEquip) {
  _skillData = std::move(skill);
  _skillLevel = level;
  _unitIcon = std::move(unitIcon);
  _onEquipCallback = std::move(onEquip);
  UpdateUI();
}

void SkillItemUI::UpdateSkillLevel(int32_t level) {
  _skillLevel = level;
  UpdateUI();
}

void SkillItemUI::UpdateUI() {
  if (!_skillData) return;
  if (engine::Image* icon = skillIcon.Get()) icon->SetSprite(_unitIcon ? _unitIcon : _skillData->skillIcon);
  if (engine::Text* level = skillLevelText.Get()) level->SetText(engine::Format("Lv. {0}", _skillLevel));
  // The localized text gets the unit's name as its first argument and the effect value as its
  // second.
  if (engine::Text* description = skillDescriptionText.Get())
    description->SetText(LocalizationManager::GetLocalizedTextFormat(
        LocalizationManager::Table("LocalizationTables"), _skillData->skillDescription,
        TextUtility::GetUnitName(_skillData->targetUnitType), _skillData->effectValue));
  UpdateEquipButtonState();
}

// Without a manager or a skill the item counts as not equipped and offers the equip button.
void SkillItemUI::UpdateEquipButtonState() {
  _isEquipped = false;
  if (SkinManager* skins = Manager(); skins != nullptr && _skillData)
    for (const EquippedSkillData& entry : skins->EquippedSkills())
      if (entry.skillID == _skillData->skillID) _isEquipped = true;
  if (engine::GameObject* overlay = equippedOverlay.Get()) overlay->SetActive(_isEquipped);
  if (engine::Button* equip = equipButton.Get()) equip->gameObject()->SetActive(!_isEquipped);
  if (engine::Button* unequip = unequipButton.Get()) unequip->gameObject()->SetActive(_isEquipped);
}

// An item without a skill answers -1, or None for its unit, so callers need no null check.
int32_t SkillItemUI::GetSkillID() const { return _skillData ? _skillData->skillID : -1; }
EUnitType SkillItemUI::GetTargetUnitType() const { return _skillData ? _skillData->targetUnitType : EUnitType::None; }

void SkillItemUI::OnEquipButtonClicked() {
  if (_isEquipped) {
    OnUnequipButtonClicked();
    return;
  }
  if (_onEquipCallback) _onEquipCallback();
}

// Asks the manager again instead of relying on _isEquipped alone: the callback toggles, so calling
// it for a skill that has already left its slot would equip it.
void SkillItemUI::OnUnequipButtonClicked() {
  SkinManager* skins = Manager();
  if (skins == nullptr || !_isEquipped || !_skillData) return;
  for (const EquippedSkillData& entry : skins->EquippedSkills())
    if (entry.skillID == _skillData->skillID) {
      // The loop ends right after the callback, which can change the equipped skills being walked.
      if (_onEquipCallback) _onEquipCallback();
      return;
    }
}

}  // namespace game
