#pragma once
// The title line of a sectioned list (the reward-probability popup's sections).

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"

namespace game {

class SimpleTitleItem : public engine::Component {
 public:
  engine::Ref<engine::Text> _titleText;

  void Initialize(const std::string& title) {
    if (engine::Text* text = _titleText.Get()) text->SetText(title);
  }
};

}  // namespace game
