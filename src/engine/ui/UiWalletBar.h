#pragma once
// Marks the bar of the player's balances a screen shows at its top. However many screens stand
// open one over another, the player sees one such bar: the draw list keeps the top-most bar in
// sight and leaves out the ones under it on its level, and a tap goes through the ones left out
// as if they were not there, so no unseen bar takes a tap. A bar behind a veil (a dim) under the
// top-most bar stays drawn with the screen that veil dims, so that screen reads whole.

#include "engine/object/Component.h"

namespace engine {

class GameObject;

class UiWalletBar : public Component {
 public:
  // The bar go belongs to: its nearest marked ancestor (go itself included), or none.
  static const GameObject* BarOf(const GameObject* go);
};

}  // namespace engine
