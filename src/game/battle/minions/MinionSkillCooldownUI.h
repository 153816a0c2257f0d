#pragma once
// The small icon with a radial cooldown overlay above a battle minion that has a special skill.
// The overlay shows only while the progress is above 0.01 (its material's "_FillAmount" is the
// progress clamped to 0..1, "_Color" the cooldown colour, both through one reused property block).
// After each frame's updates it keeps itself on the same world side of the minion and unmirrored
// when the minion turns by a negative x scale. Disabling it clears the initialised state.

#include <memory>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/ui/Color.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class MinionSkillCooldownUI : public engine::Component {
 public:
  static int32_t FillAmountID();
  static int32_t ColorID();

  void Initialize(engine::Transform* followTarget, std::shared_ptr<engine::Sprite> skillIcon);
  void UpdateCooldown(float progress);
  void SetVisible(bool visible);
  void SetSkillIcon(std::shared_ptr<engine::Sprite> icon);
  bool IsInitialized() const { return _isInitialized; }
  engine::MaterialPropertyBlock& PropertyBlock() { return _propertyBlock; }

  engine::Ref<engine::SpriteRenderer> _iconRenderer;
  engine::Ref<engine::SpriteRenderer> _cooldownOverlayRenderer;
  engine::Vector2 _offset{0.5f, 0.8f};
  engine::Color _cooldownColor{0.0f, 0.0f, 0.0f, 0.7f};

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override { _isInitialized = false; }

 private:
  void InitializeOverlayColor();

  engine::MaterialPropertyBlock _propertyBlock;
  bool _isInitialized = false;
  engine::Vector2 _baseLocalScale{1.0f, 1.0f};
};

}  // namespace game
