/*
 * Shows one slot's first skill and reports taps by slot index. SkillsInSlot filters and orders the
 * source's placements; UpdateDisplay draws from it, and the equip panel uses the same function to
 * find free slots and the skill to take out.
 */
#include "game/meta/skins/ui/SkinSkillSlotUI.h"

#include <algorithm>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/ui/Selectable.h"

namespace game {

std::vector<SkinSkillPlacement> SkinSkillSlotUI::SkillsInSlot(const ISkinSource& skins, int32_t slotIndex) {
  std::vector<SkinSkillPlacement> out;
  for (const SkinSkillPlacement& entry : skins.EquippedSkills())
    if (entry.slotIndex == slotIndex) out.push_back(entry);
  // The order matters because UpdateDisplay draws the front entry: places 2, 0, 1 become 0, 1, 2,
  // and the skill at place 0 gives the picture.
  std::stable_sort(out.begin(), out.end(), [](const SkinSkillPlacement& a, const SkinSkillPlacement& b) { return a.subIndex < b.subIndex; });
  return out;
}

void SkinSkillSlotUI::Initialize(int32_t slotIndex, std::function<void(int32_t)> onClick) {
  _slotIndex = slotIndex;
  _onClickCallback = std::move(onClick);
  _source = Source();
  if (engine::Button* button = _button.Get()) {
    button->onClick.Clear();
    button->onClick.Add(this, [this] {
      if (_onClickCallback) _onClickCallback(_slotIndex);
    });
  }
  UpdateDisplay();
}

void SkinSkillSlotUI::OnDestroy() {
  if (engine::Button* button = _button.Get()) button->onClick.RemoveAll(this);
}

void SkinSkillSlotUI::UpdateDisplay() {
  if (_source == nullptr) return;
  const std::vector<SkinSkillPlacement> skills = SkillsInSlot(*_source, _slotIndex);
  engine::GameObject* empty = _emptyIndicator.Get();
  if (skills.empty()) {
    // An empty row tells the family's drawing that the slot holds no skill.
    DrawSlotIcon({});
    if (empty != nullptr) empty->SetActive(true);
  } else if (const SkinSourceRow row = _source->CurrentRow(skills.front().rowId)) {
    DrawSlotIcon(row);
    if (empty != nullptr) empty->SetActive(false);
  }
  DrawCount(static_cast<int32_t>(skills.size()));
}

}  // namespace game
