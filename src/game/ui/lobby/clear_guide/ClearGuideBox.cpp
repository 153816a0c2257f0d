/*
 * Init wires a box only when its button, image and label all resolve, and a click then runs the
 * stored action through OnClick.
 */
#include "game/ui/lobby/clear_guide/ClearGuideBox.h"

namespace game {

void ClearGuideBox::Init(std::function<void()> action, std::shared_ptr<const engine::Sprite> sprite,
                         const std::string& text) {
  engine::Button* button = guideBtn.Get();
  engine::Image* image = icon.Get();
  engine::Text* label = descriptionTxt.Get();
  if (button == nullptr || image == nullptr || label == nullptr) return;
  // Dropping this box's earlier listener keeps a second Init from running the action twice per
  // click.
  button->onClick.RemoveAll(this);
  onClick = std::move(action);
  button->onClick.Add(this, [this] { OnClick(); });
  if (sprite) image->SetSprite(std::move(sprite));
  label->SetText(text);
}

void ClearGuideBox::OnClick() {
  if (onClick) onClick();
}

}  // namespace game
