#pragma once
// One owned hero-skin skill in the skill equip popup: its icon, "Lv. N", its description and the
// equip or unequip button (the equipped overlay while SkinManager holds it in a slot). Both buttons
// call the one equip callback, which equips or, for an equipped skill, unequips.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/battle/heroes/kit/EUnitType.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class SkinManager;
class SkinSkillDataSO;

class SkillItemUI : public engine::Component {
 public:
  engine::Ref<engine::Image> skillIcon;
  engine::Ref<engine::Text> skillLevelText;
  engine::Ref<engine::Text> skillDescriptionText;
  engine::Ref<engine::Button> equipButton;
  engine::Ref<engine::Button> unequipButton;
  engine::Ref<engine::GameObject> equippedOverlay;

  void Initialize(std::shared_ptr<SkinSkillDataSO> skill, int32_t level, std::shared_ptr<const engine::Sprite> unitIcon,
                  std::function<void()> onTooltip, std::function<void()> onEquip);
  void UpdateUI();
  void RefreshUI() { UpdateUI(); }
  void UpdateSkillLevel(int32_t level);
  void UpdateEquipButtonState();
  int32_t GetSkillID() const;
  EUnitType GetTargetUnitType() const;
  int32_t SkillLevel() const { return _skillLevel; }
  bool IsEquipped() const { return _isEquipped; }
  void OnEquipButtonClicked();
  void OnUnequipButtonClicked();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  SkinManager* Manager();

  std::shared_ptr<SkinSkillDataSO> _skillData;
  int32_t _skillLevel = 1;
  std::shared_ptr<const engine::Sprite> _unitIcon;
  std::function<void()> _onEquipCallback;
  SkinManager* _skinManager = nullptr;
  bool _isEquipped = false;
};

}  // namespace game
