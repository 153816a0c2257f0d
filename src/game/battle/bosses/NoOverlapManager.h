#pragma once
// Hands the sprite shaders, once a frame after every update (LateUpdate), the centres, radii and
// group ids of the registered overlap units, so crowded sprites can keep from drawing over each
// other: the first 32 units in registration order take slots 0..31 ("_NoOverlapPositions",
// "_NoOverlapGroupIds", "_NoOverlapCount" as shader globals), every later one gets index 999
// (it takes no part). Slots from the count on keep earlier frames' values. The registry belongs
// to the engine runtime, so it outlives the component (units may register before one exists)
// and each runtime starts empty; destroying the component empties it.

#include <cstdint>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace game {

class NoOverlapUnit;

class NoOverlapManager : public engine::Component {
 public:
  static constexpr int32_t MaxUnits = 32;
  static constexpr int32_t InactiveIndex = 999;
  static constexpr const char* POSITIONS_PROPERTY = "_NoOverlapPositions";
  static constexpr const char* COUNT_PROPERTY = "_NoOverlapCount";
  static constexpr const char* GROUP_IDS_PROPERTY = "_NoOverlapGroupIds";

  static void Register(NoOverlapUnit* unit);
  static void Unregister(NoOverlapUnit* unit);
  // The registered units (this runtime), in registration order.
  static std::vector<NoOverlapUnit*> RegisteredUnits();

 protected:
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace game
