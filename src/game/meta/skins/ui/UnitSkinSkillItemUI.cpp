/*
 * Draws one skill entry from its row and from the manager's list of equipped skills, and passes
 * taps on to its owner. Initialize must run first, since it supplies the row, the callback and the
 * manager; later redraws reuse them. The entry changes no equipment itself: the owner acts on the
 * tap and then calls for a redraw.
 */
#include "game/meta/skins/ui/UnitSkinSkillItemUI.h"

#include <string>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/data/skins/SkinTableRecords.h"
#include "game/meta/skins/UnitSkinManager.h"

namespace game {

void UnitSkinSkillItemUI::Initialize(Row skinData, std::function<void(const Row&)> onClick) {
  _skinData = std::move(skinData);
  _onClickCallback = std::move(onClick);
  _unitSkinManager = FindManagerQuietly<UnitSkinManager>();
  for (engine::Button* button : {_equipButton.Get(), _unequipButton.Get()}) {
    if (button == nullptr) continue;
    // Cleared so that initializing again does not stack handlers and report one tap twice.
    button->onClick.Clear();
    button->onClick.Add(this, [this] {
      if (_onClickCallback && _skinData) _onClickCallback(_skinData);
    });
  }
  UpdateDisplay();
}

void UnitSkinSkillItemUI::OnDestroy() {
  for (engine::Button* button : {_equipButton.Get(), _unequipButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
}

void UnitSkinSkillItemUI::UpdateDisplay() {
  if (!_skinData) return;
  UpdateSkillLevel(_skinData->skinRank);
  if (engine::Text* value = _skillValueText.Get())
    value->SetText(_unitSkinManager != nullptr ? _unitSkinManager->GetEffectDescription(*_skinData) : std::string());
  if (engine::Image* icon = _unitIcon.Get())
    icon->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetUnitIconPath(_skinData->targetUnit)));
  // Without the manager the equipped state is unknown, so the mark and both buttons stay as they
  // are.
  if (_unitSkinManager == nullptr) return;
  bool equipped = false;
  for (const EquippedUnitSkinSkill& entry : _unitSkinManager->GetEquippedSkills())
    if (entry.skinId == _skinData->id) {
      equipped = true;
      break;
    }
  // One flag drives all three, so exactly one of the two buttons is active at a time.
  if (engine::GameObject* mark = _equippedMark.Get()) mark->SetActive(equipped);
  if (engine::Button* unequip = _unequipButton.Get()) unequip->gameObject()->SetActive(equipped);
  if (engine::Button* equip = _equipButton.Get()) equip->gameObject()->SetActive(!equipped);
}

void UnitSkinSkillItemUI::UpdateSkillLevel(int32_t level) {
  if (engine::Text* text = _skillLevelText.Get()) text->SetText("Lv. " + std::to_string(level));
}

// Without a row the id reads 0 and the unit type below reads None.
int32_t UnitSkinSkillItemUI::GetSkinId() const { return _skinData ? _skinData->id : 0; }

EUnitType UnitSkinSkillItemUI::GetTargetUnitType() const { return _skinData ? _skinData->targetUnit : EUnitType::None; }

}  // namespace game
