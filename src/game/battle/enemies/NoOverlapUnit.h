#pragma once
// One enemy taking part in the overlap feed of NoOverlapManager: a centre (its own position), a
// radius and a group id, and the sprites (NoOverlapRenderer) that learn the unit's slot index. It
// joins the feed while enabled (forgetting the index it had, so the next one reaches its sprites);
// an index that did not change touches no sprite.

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace game {

class NoOverlapRenderer;

class NoOverlapUnit : public engine::Component {
 public:
  NoOverlapUnit() { SetReceivesFrameCalls(false); }

  float _radius = 1.0f;
  int32_t _groupId = 1;

  float Radius() const { return _radius; }
  int32_t GroupId() const { return _groupId; }
  engine::Vector2 WorldCenter() const;
  void SetIndex(int32_t index);
  int32_t LastAppliedIndex() const { return _lastAppliedIndex; }
  // A sprite that learns this unit's index from now on (once, however often it registers).
  void RegisterRenderer(NoOverlapRenderer* renderer);
  void UnregisterRenderer(NoOverlapRenderer* renderer);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<NoOverlapRenderer>> _renderers;
  int32_t _lastAppliedIndex = INT_MIN;
};

}  // namespace game
