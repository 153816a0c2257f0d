#pragma once
// One sprite of a NoOverlapUnit: it writes the unit's slot index as the float "_UnitIndex" into
// its sprite's property block. Its owner is the one set in the template, else the nearest unit
// among its parents (looked for once; without one it gives up for good).

#include <climits>
#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace game {

class NoOverlapUnit;

class NoOverlapRenderer : public engine::Component {
 public:
  static constexpr const char* UNIT_INDEX_PROPERTY = "_UnitIndex";

  NoOverlapRenderer() { SetReceivesFrameCalls(false); }

  engine::Ref<NoOverlapUnit> _owner;

  void ApplyIndex(int32_t index);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _ownerSearched = false;
  int32_t _appliedIndex = INT_MIN;
};

}  // namespace game
