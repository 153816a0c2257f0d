#pragma once
// One unlocked unit skin's skill in the unit-skin skill equip panel: the unit's portrait, "Lv. N",
// the skill's effect text and the equip or unequip button (the equipped mark while UnitSkinManager
// holds the skill in a slot). Both buttons hand the row to the one click callback.

#include <functional>
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/battle/heroes/kit/EUnitType.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

struct UnitSkinDataSO;
class UnitSkinManager;

class UnitSkinSkillItemUI : public engine::Component {
 public:
  using Row = std::shared_ptr<const UnitSkinDataSO>;

  engine::Ref<engine::Image> _unitIcon;
  engine::Ref<engine::Text> _skillLevelText;
  engine::Ref<engine::Text> _skillValueText;
  engine::Ref<engine::GameObject> _equippedMark;
  engine::Ref<engine::Button> _equipButton;
  engine::Ref<engine::Button> _unequipButton;

  void Initialize(Row skinData, std::function<void(const Row&)> onClick);
  void UpdateDisplay();
  void RefreshUI() { UpdateDisplay(); }
  void UpdateSkillLevel(int32_t level);
  int32_t GetSkinId() const;
  EUnitType GetTargetUnitType() const;

 protected:
  void OnDestroy() override;

 private:
  Row _skinData;
  std::function<void(const Row&)> _onClickCallback;
  UnitSkinManager* _unitSkinManager = nullptr;
};

}  // namespace game
