#pragma once
// A standard button used as a menu tab: its screen recolours its images and texts as selected or
// normal (the whole colour, alpha included).

#include <vector>

#include "engine/object/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

class ToggleMenuButton : public engine::Button {
 public:
  std::vector<engine::Ref<engine::Image>> _imageList;
  std::vector<engine::Ref<engine::Text>> _textList;
  engine::Color _selectedButtonColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _normalButtonColor{0.4f, 0.4f, 0.4f, 1.0f};

  void SetSelect(bool isSelect) {
    const engine::Color color = isSelect ? _selectedButtonColor : _normalButtonColor;
    for (const auto& image : _imageList) {
      if (engine::Image* i = image.Get()) i->SetColor(color);
    }
    for (const auto& text : _textList) {
      if (engine::Text* t = text.Get()) t->SetColor(color);
    }
  }
};

}  // namespace game
