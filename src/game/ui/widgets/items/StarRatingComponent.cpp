/*
 * Paints a row of star images from a rank and shows or hides the row through its game object.
 */
#include "game/ui/widgets/items/StarRatingComponent.h"

#include "engine/object/GameObject.h"

namespace game {

void StarRatingComponent::SetRank(int rank) {
  _rank = rank;
  for (int i = 0; i < static_cast<int>(_starImages.size()); ++i) {
    engine::Image* star = _starImages[static_cast<std::size_t>(i)].Get();
    if (!star) continue;
    if (rank <= 5) {
      star->SetSprite(i < rank ? _yellowStar : _grayStar);
    } else {
      // Rank 7 gives two red stars, then yellow ones.
      star->SetSprite(i < rank - 5 ? _redStar : _yellowStar);
    }
  }
}

void StarRatingComponent::SetActive(bool active) { gameObject()->SetActive(active); }

}  // namespace game
