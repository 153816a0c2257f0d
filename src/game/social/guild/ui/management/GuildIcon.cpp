/*
 * Shows one flag cell and reports taps on it. Bind stores the index and callback that OnTapped
 * reads later, so a rebind changes what a tap reports without touching the button's listener.
 */
#include "game/social/guild/ui/management/GuildIcon.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "game/social/guild/ui/GuildUtils.h"

namespace game {

void GuildIcon::Awake() { HookButton(); }

void GuildIcon::HookButton() {
  engine::Button* button = _button.Get();
  if (button == nullptr || _hooked) return;
  button->onClick.Remove(this, &GuildIcon::OnTapped);
  button->onClick.Add(this, &GuildIcon::OnTapped);
  _hooked = true;
}

void GuildIcon::OnDestroy() {
  if (engine::Button* button = _button.Get()) button->onClick.Remove(this, &GuildIcon::OnTapped);
  _onClick = nullptr;
}

void GuildIcon::Bind(int32_t iconIndex, bool selected, std::function<void(int32_t)> onClick) {
  // Covers a Bind that comes before Awake; _hooked turns the later call into a no-op, so a tap is
  // not reported twice.
  HookButton();
  _onClick = std::move(onClick);
  _iconIndex = iconIndex;
  GuildUtils::BindFlag(iconIndex, _iconImage.Get());
  SetSelected(selected);
  GuildUtils::SetInteractable(_button.Get(), static_cast<bool>(_onClick));
}

void GuildIcon::SetSelected(bool selected) {
  _selected = selected;
  GuildUtils::SetShown(_selectOverlay.Get(), selected);
}

void GuildIcon::OnTapped() {
  if (_onClick) _onClick(_iconIndex);
}

}  // namespace game
