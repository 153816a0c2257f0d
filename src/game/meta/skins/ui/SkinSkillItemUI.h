#pragma once
// One unlocked skin's skill in a skill equip panel: the family's picture, "Lv. N", the skill's
// effect text and the equip or unequip button (the equipped mark while the skill sits in a slot).
// Both buttons hand the row to the one click callback.

#include <cstdint>
#include <functional>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/meta/skins/ui/ISkinSource.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class SkinSkillItemUI : public engine::Component {
 public:
  engine::Ref<engine::Text> _skillLevelText;
  engine::Ref<engine::Text> _skillValueText;
  engine::Ref<engine::GameObject> _equippedMark;
  engine::Ref<engine::Button> _equipButton;
  engine::Ref<engine::Button> _unequipButton;

  void Initialize(SkinSourceRow skinData, std::function<void(const SkinSourceRow&)> onClick);
  void UpdateDisplay();
  void RefreshUI() { UpdateDisplay(); }
  void UpdateSkillLevel(int32_t level);
  int32_t GetSkinId() const { return _skinData ? _skinData.id : 0; }
  const SkinSourceRow& Row() const { return _skinData; }

 protected:
  void OnDestroy() override;

  virtual ISkinSource* Source() = 0;
  virtual void DrawIcon(const SkinSourceRow& row) = 0;

 private:
  SkinSourceRow _skinData;
  std::function<void(const SkinSourceRow&)> _onClickCallback;
  ISkinSource* _source = nullptr;
};

}  // namespace game
