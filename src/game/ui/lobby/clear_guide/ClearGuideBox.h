#pragma once
// One box of the clear guide: an icon, a text and a button that runs the box's action. A box
// whose template lacks its button, icon or text stays inert.

#include <functional>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

class ClearGuideBox : public engine::Component {
 public:
  engine::Ref<engine::Button> guideBtn;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> descriptionTxt;

  void Init(std::function<void()> action, std::shared_ptr<const engine::Sprite> sprite, const std::string& text);
  void OnClick();
  bool HasAction() const { return static_cast<bool>(onClick); }

 private:
  std::function<void()> onClick;
};

}  // namespace game
