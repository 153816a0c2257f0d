#pragma once
// One of the Dragoon's penetrating lasers (a pooled scene component): a straight shot from the
// start point to its end (the wall, or the configured distance). Once initialised it is drawn,
// hits every live enemy on its segment once (a capsule of the configured width, damage dealt by
// the hero that fired it), stays at full strength for the blink time, fades out linearly and goes
// back to its pool. A second return request does nothing until the shot is spawned again; the
// lifetime tween ends with the object. Main thread only.

#include <memory>
#include <string>

#include "engine/core/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/core/pools/PooledObject.h"

namespace engine {
class LineRenderer;
class Material;
}  // namespace engine

namespace game {

class DragoonController;
class DragoonPenetratingLaserConfigSO;

class PenetratingLaserController : public PooledObject<PenetratingLaserController> {
 public:
  void Initialize(engine::Vector3 startPoint, engine::Vector3 endPoint,
                  std::shared_ptr<const DragoonPenetratingLaserConfigSO> config, DragoonController* owner);
  void DrawLine(engine::Vector3 start, engine::Vector3 end);
  void SetLineAlpha(float alpha);
  void ApplyDamageOnce();
  void StartFadeOutSequence();
  void ReturnSelfToPool();

  void OnSpawn() override;
  void OnDespawn() override;

  bool IsReturning() const { return _isReturning; }
  engine::Vector3 StartPointValue() const { return _startPoint; }
  engine::Vector3 EndPointValue() const { return _endPoint; }
  bool HasLifetimeSequence() const { return _lifetimeSequence != nullptr; }

  // Set by the template (the line is looked up on the object when not set).
  engine::Ref<engine::LineRenderer> _line;
  std::shared_ptr<engine::Material> _laserMaterial;
  std::string _alphaPropertyName = "_Alpha";

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StopLifetimeSequence();

  std::shared_ptr<const DragoonPenetratingLaserConfigSO> _config;
  engine::Ref<DragoonController> _owner;
  engine::Vector3 _startPoint{};
  engine::Vector3 _endPoint{};
  engine::SequencePtr _lifetimeSequence;
  bool _isReturning = false;
};

}  // namespace game
