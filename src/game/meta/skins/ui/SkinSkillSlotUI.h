#pragma once
// One skin-skill slot (0 to 2) of the skill equip panels and the loadout popup: the picture of
// what its first skill belongs to, or the empty mark. It redraws itself from the family's skin
// manager; a tap hands the slot index to the click callback (none: a tap does nothing).

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/meta/skins/ui/ISkinSource.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class SkinSkillSlotUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _emptyIndicator;
  engine::Ref<engine::Button> _button;

  // The skills in one slot, lowest place first.
  static std::vector<SkinSkillPlacement> SkillsInSlot(const ISkinSource& skins, int32_t slotIndex);

  void Initialize(int32_t slotIndex, std::function<void(int32_t)> onClick);
  void UpdateDisplay();
  int32_t SlotIndex() const { return _slotIndex; }

 protected:
  void OnDestroy() override;

  virtual ISkinSource* Source() = 0;
  // The slot's picture for the row of its first skill; an empty row: no skill in the slot.
  virtual void DrawSlotIcon(const SkinSourceRow& row) = 0;
  // The number of skills in the slot, after the picture (nothing by default).
  virtual void DrawCount(int32_t) {}

 private:
  int32_t _slotIndex = 0;
  std::function<void(int32_t)> _onClickCallback;
  ISkinSource* _source = nullptr;
};

}  // namespace game
