#pragma once
// One slot of the workshop's enhancement tab: the slot type's picture and enhancement level, a
// selection mark and a scale-up while selected. A tap reports the slot's type.

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/util/Event.h"
#include "game/meta/equipment/EquipmentType.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class EquipmentEnhancementSlot : public engine::Component {
 public:
  engine::Ref<engine::Button> _slotButton;
  engine::Ref<engine::Image> _equipmentIcon;
  engine::Ref<engine::Text> _enhancementLevelText;
  engine::Ref<engine::GameObject> _selectedIndicator;
  engine::Ref<engine::GameObject> _effect;
  float _selectedScale = 1.1f;
  float _animationDuration = 0.3f;
  EquipmentType _equipmentType = EquipmentType::Shield;

  void Initialize(int32_t level) { Initialize(_equipmentType, level); }
  void Initialize(EquipmentType type, int32_t level);
  void UpdateEnhancementLevel(int32_t newLevel, bool playEffect);
  void SetSelected(bool selected);
  EquipmentType GetEquipmentType() const { return _equipmentType; }
  int32_t EnhancementLevel() const { return _enhancementLevel; }
  bool IsSelected() const { return _isSelected; }

  engine::Event<EquipmentType> OnSlotClicked;

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ShowLevel();

  int32_t _enhancementLevel = 0;
  bool _isSelected = false;
  float _originalScale = 1.0f;
  engine::TweenPtr _scaleTween;
};

}  // namespace game
