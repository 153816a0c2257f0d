#pragma once
// Keeps a child effect turned with its owner after all updates, and (unless switched off) pins
// it at the world position it had when first captured, so the owner's walk does not drag it. The
// effect is the first descendant, inactive ones included, named `_effectName`; the web effect
// "VFX_Fire_Common4_Web" only turns (its position lock is switched off).

#include <string>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class RotationOnlyEffectFollower : public engine::Component {
 public:
  static constexpr const char* WEB_EFFECT_NAME = "VFX_Fire_Common4_Web";

  // Remembers where the effect stands now as its pinned position.
  void RefreshFixedPosition();
  bool IsPositionLocked() const { return _lockPosition; }

  engine::Ref<engine::Transform> _effectTransform;  // else found by name
  engine::Ref<engine::Transform> _rotationSource;   // else this object
  std::string _effectName = WEB_EFFECT_NAME;
  bool _lockPosition = true;

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  engine::Vector2 _fixedWorldPosition;
  bool _isInitialized = false;
  bool _pendingCapture = false;
};

}  // namespace game
