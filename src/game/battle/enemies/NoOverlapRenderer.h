#pragma once
// One sprite of a NoOverlapUnit: it writes the unit's slot index as the float "_UnitIndex" into
// its sprite's property block. Its owner is the one set in the template (`_ownerOverride`), else
// the nearest unit among its parents, inactive ones included, found when it is created; one
// enabled without an owner looks once more, and a lookup that failed is never tried again. Each
// enabling forgets the index it wrote, so the owner's next index is written again.

#include <climits>
#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class NoOverlapUnit;

class NoOverlapRenderer : public engine::Component {
 public:
  static constexpr const char* UNIT_INDEX_PROPERTY = "_UnitIndex";
  static int32_t UnitIndexID();

  NoOverlapRenderer() { SetReceivesFrameCalls(false); }

  // stays empty: every template puts its renderers on or below their unit, where the lookup finds it.
  engine::Ref<NoOverlapUnit> _ownerOverride;             // stays empty; else the nearest unit among the parents
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;  // else the one on this object

  void ApplyIndex(int32_t index);
  NoOverlapUnit* Owner() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FindOwner();

  engine::MaterialPropertyBlock _mpb;
  engine::Ref<NoOverlapUnit> _owner;
  bool _ownerLookupFailed = false;
  int32_t _lastIndex = INT_MIN;
};

}  // namespace game
