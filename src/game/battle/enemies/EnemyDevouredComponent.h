#pragma once
// Takes an enemy out of play while something has swallowed it: its sprites are off (the
// enemy's visuals-hidden flag set), its collider is off, target detection forgets it and its
// debuffs and walk stand still. It is released when the time is up or on EndDevour: placed at
// once beside the spitter (spitter + offset), or flown there over the flight time on the eased
// fraction 1 - (1 - t)^2 with the sprites on from the start and the collider, detection and the
// devoured flag back only at the landing. A devoured enemy that dies, or whose controller is
// gone, is dropped at once and never flies; one whose spitter is gone is released in place.
// The enemy base adds this component on the first devour.

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "game/battle/enemies/EnemyComponentBase.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class EnemyDevouredComponent : public EnemyComponentBase {
 public:
  void UpdateComponent() override;

  bool IsDevoured() const { return _isDevoured; }
  bool IsSpitFlying() const { return _isSpitFlying; }
  void BeginDevour(float duration, engine::Transform* spitter, engine::Vector2 spitOffset);
  void EndDevour(float flightDuration = 0.0f);

 protected:
  void OnInitialize() override;
  void OnCleanup() override;

 private:
  void SetSpritesVisible(bool visible);
  void SetCollidersEnabled(bool enabled);
  void SetDetectionRegistered(bool registered);
  void SetDevoured(bool devoured);
  void ClearSpitter();
  void Land();
  void RestoreWhole();

  bool _isDevoured = false;
  float _endTime = 0.0f;
  engine::Ref<engine::Transform> _spitterTransform;
  engine::Vector2 _spitOffset;
  bool _isSpitFlying = false;
  engine::Vector2 _flightStartPos;
  engine::Vector2 _flightEndPos;
  float _flightStartTime = 0.0f;
  float _flightDuration = 0.0f;
  std::vector<engine::Ref<engine::SpriteRenderer>> _spriteRenderers;
};

}  // namespace game
