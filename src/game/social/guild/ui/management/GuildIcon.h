#pragma once
// The guild flag widget: the flag of an index from the flag table, an optional selection frame,
// and an optional tap reported with the index (the button is interactable only with a callback).

#include <cstdint>
#include <functional>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

class GuildIcon : public engine::Component {
 public:
  engine::Ref<engine::Image> _iconImage;
  engine::Ref<engine::GameObject> _selectOverlay;
  engine::Ref<engine::Button> _button;

  int32_t IconIndex() const { return _iconIndex; }
  void Bind(int32_t iconIndex) { Bind(iconIndex, false, {}); }
  void Bind(int32_t iconIndex, bool selected, std::function<void(int32_t)> onClick);
  void SetSelected(bool selected);
  bool IsSelected() const { return _selected; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnTapped();
  void HookButton();

  std::function<void(int32_t)> _onClick;
  int32_t _iconIndex = -1;
  bool _selected = false;
  bool _hooked = false;
};

}  // namespace game
