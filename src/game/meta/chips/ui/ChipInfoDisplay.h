#pragma once
// The chip info panel of the chip detail and chip description popups: name, slot type, icon and
// rarity label, the effect text, one unit card per unit the chip applies to (no box when it
// applies to every unit), a lock toggle and the host's action buttons (each acting on the shown
// chip). Flipping the lock saves the chips at once. Missing layout references skip their step.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "game/meta/chips/Chip.h"
#include "game/ui/widgets/buttons/ActionButton.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Toggle;
class Transform;
}  // namespace engine

namespace game {

class RarityLabelComponent;

class ChipInfoDisplay : public engine::Component {
 public:
  using HostAction = std::pair<std::string, ActionCallback>;

  engine::Ref<engine::Text> _chipNameText;
  engine::Ref<engine::Text> _chipEquipmentTypeText;
  engine::Ref<engine::Image> _chipIcon;
  engine::Ref<engine::Image> _chipBackground;
  engine::Ref<engine::Text> _chipEffectText;
  engine::Ref<RarityLabelComponent> _chipRarityLabel;
  engine::Ref<engine::GameObject> _unitCardBox;
  engine::Ref<engine::Transform> _unitContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _unitCardPrefab;
  std::vector<ActionButton> _actionButtons;
  engine::Ref<engine::Toggle> _lockToggle;

  void SetChip(std::shared_ptr<Chip> chip, const std::vector<HostAction>& actions = {});
  const std::shared_ptr<Chip>& CurrentChip() const { return _currentChip; }
  engine::RectTransform* GetFirstActionButtonTransform() const;

 protected:
  void OnDestroy() override;

 private:
  void DrawEmpty();
  void DestroyUnitCards();
  void OnLockToggleChanged(bool isOn);

  std::shared_ptr<Chip> _currentChip;
};

}  // namespace game
