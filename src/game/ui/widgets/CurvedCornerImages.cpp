/*
 * Holds weak references to a row's rounded images and redraws them a frame later through a
 * detached task. Collect fills the list that RefreshNextFrame hands over, so it has to run first;
 * with an empty list no task is started.
 */
#include "game/ui/widgets/CurvedCornerImages.h"

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/Slider.h"

namespace game {

namespace {

engine::Task<> RefreshAfterFrameAsync(engine::Ref<engine::Component> row,
                                      std::vector<engine::Ref<engine::RoundedImage>> images) {
  // References are resolved only after this wait, since the row or an image may be destroyed or
  // hidden during it.
  co_await engine::NextFrame();
  const engine::Component* owner = row.Get();
  if (owner == nullptr || !owner->gameObject()->activeInHierarchy()) co_return;
  for (const auto& ref : images) {
    engine::RoundedImage* image = ref.Get();
    if (image != nullptr && image->enabled() && image->gameObject()->activeInHierarchy()) image->Refresh();
  }
}

}  // namespace

void CurvedCornerImages::Collect(const engine::GameObject* root) {
  _images.clear();
  if (root == nullptr) return;
  for (engine::RoundedImage* image : root->GetComponentsInChildren<engine::RoundedImage>(true)) _images.emplace_back(image);
}

void CurvedCornerImages::RefreshNextFrame(engine::Component* row) const {
  if (row == nullptr || _images.empty()) return;
  // The list is passed by value, so the waiting task has its own copy and a later Collect cannot
  // change it underway.
  RefreshAfterFrameAsync(engine::Ref<engine::Component>(row), _images).Forget();
}

engine::RoundedImage* CurvedCornerImages::AddSliderFill(engine::Slider& slider, engine::Color color, float cornerRadius) {
  engine::GameObject* fill = engine::CreateUIObject("Fill", slider.transform());
  engine::RectTransform* rect = engine::RequireRectTransform(fill);
  rect->Stretch();
  auto* image = fill->AddComponent<engine::RoundedImage>();
  image->SetColor(color);
  image->SetRaycastTarget(false);
  image->SetCornerRadius(cornerRadius);
  slider.SetFillRect(rect);
  return image;
}

}  // namespace game
