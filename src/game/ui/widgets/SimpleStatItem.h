#pragma once
// One name and value line of a stat list (the attack overview).

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"

namespace game {

class SimpleStatItem : public engine::Component {
 public:
  engine::Ref<engine::Text> _statNameText;
  engine::Ref<engine::Text> _statValueText;

  // Sets each text that is present.
  void Initialize(const std::string& statName, const std::string& statValue) {
    if (engine::Text* name = _statNameText.Get()) name->SetText(statName);
    if (engine::Text* value = _statValueText.Get()) value->SetText(statValue);
  }
};

}  // namespace game
