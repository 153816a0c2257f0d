#pragma once
// Marks the veil a popup lays over the screens below it (a full-screen dim). However many popups
// stand open, the player sees one veil: the draw list keeps the top-most marked veil and leaves
// out the ones under it, so a popup opened over another does not turn the screen below black.
// Taps are not changed: each veil still takes the taps its popup expects.

#include "engine/object/Component.h"

namespace engine {

class UiDim : public Component {};

}  // namespace engine
