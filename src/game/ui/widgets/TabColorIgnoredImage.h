#pragma once
// An ordinary image that tab recolouring leaves alone: tab buttons that tint the images inside
// them by the tab's state skip every image carrying IIgnoreTabColorChange.

#include "engine/ui/Graphic.h"

namespace game {

class IIgnoreTabColorChange {
 public:
  virtual ~IIgnoreTabColorChange() = default;
};

class TabColorIgnoredImage : public engine::Image, public IIgnoreTabColorChange {};

}  // namespace game
