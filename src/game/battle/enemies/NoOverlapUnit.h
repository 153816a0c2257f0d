#pragma once
// One enemy taking part in the overlap feed of NoOverlapManager: a centre (its own position), a
// radius and a group id, and the sprites (NoOverlapRenderer) that learn the unit's slot index. It
// joins the feed while enabled; an index that did not change touches no sprite.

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

  engine::Vector2 WorldCenter() const;
  void SetIndex(int32_t index);
  int32_t LastAppliedIndex() const { return _lastAppliedIndex; }
  void AddRenderer(NoOverlapRenderer* renderer);
  void RemoveRenderer(NoOverlapRenderer* renderer);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<NoOverlapRenderer>> _renderers;
  int32_t _lastAppliedIndex = INT_MIN;
};

}  // namespace game
