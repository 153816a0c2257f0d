#pragma once
// A row of star images for a rank from 0 to 10: up to 5 the first `rank` stars are yellow and the
// rest gray; from 6 the first `rank - 5` are red and the rest yellow.

#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"

namespace game {

class StarRatingComponent : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Image>> _starImages;  // left to right
  std::shared_ptr<const engine::Sprite> _yellowStar;
  std::shared_ptr<const engine::Sprite> _grayStar;
  std::shared_ptr<const engine::Sprite> _redStar;

  void SetRank(int rank);
  // The rank last set (0 before any).
  int Rank() const { return _rank; }
  void SetActive(bool active);

 private:
  int _rank = 0;
};

}  // namespace game
