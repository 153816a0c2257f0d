#pragma once
// One unlocked Vordan skin's skill in the skill equip panel: the skill icon, "Lv. N" (the skin's
// rank), the skill's effect text and the equip or unequip button (the equipped mark while the
// skill sits in a slot; never in the Ark mode). Both buttons hand the row to the click callback.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

struct VordanSkinDataSO;
class VordanSkinManager;

class VordanSkinSkillItemUI : public engine::Component {
 public:
  using Row = std::shared_ptr<const VordanSkinDataSO>;

  engine::Ref<engine::Image> _skinIcon;
  engine::Ref<engine::Text> _skillLevelText;
  engine::Ref<engine::Text> _skillValueText;
  engine::Ref<engine::GameObject> _equippedMark;
  engine::Ref<engine::Button> _equipButton;
  engine::Ref<engine::Button> _unequipButton;

  void Initialize(Row skinData, std::function<void(const Row&)> onClick);
  void UpdateDisplay();
  void UpdateSkillLevel(int32_t level);
  int32_t GetSkinId() const;
  const Row& SkinData() const { return _skinData; }

 protected:
  void OnDestroy() override;

 private:
  Row _skinData;
  std::function<void(const Row&)> _onClickCallback;
  VordanSkinManager* _vordanSkinManager = nullptr;
};

}  // namespace game
