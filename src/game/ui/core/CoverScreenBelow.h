#pragma once
// Worn by a screen that opens from another one in its place (a chooser opened from a form, a
// page opened from a hub): while it is open, the screens under it down to the base screen are
// hidden (no picture, no taps), so it stands alone over the base screen with one panel, one
// close button and one currency bar in sight. They come back, as they were, when this one
// closes or is hidden itself. Base screens (the UI layer: the lobby, a battle) are never hidden,
// and bars, toasts, chat, tutorials and loading screens are passed over. A screen opened from a
// tab's panel may spare that panel: the walk then stops at the nearest panel of a bottom-bar tab,
// which stays in sight under the screen's dim, so the lit tab names what the player sees behind.

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class UIBase;

// The group covering screens lay on a screen under them; it hides the screen while at least one
// of them covers it.
class CoveredScreenGroup : public engine::CanvasGroup {
 public:
  void AddCover();
  void RemoveCover();
  bool IsCovered() const { return _covers > 0; }

 private:
  int _covers = 0;
};

class CoverScreenBelow : public engine::Component {
 public:
  // The screens hidden now, top first.
  std::vector<UIBase*> Covered() const;
  // Leaves the nearest tab's panel under the screen, and all below it, in sight.
  void SpareTabPanel() { _spareTabPanel = true; }
  bool SparesTabPanel() const { return _spareTabPanel; }
  // Shows the hidden screens again at once (the screen is closing).
  void Release() { UncoverAll(); }

 protected:
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Cover(const std::vector<UIBase*>& below);
  void UncoverAll();

  engine::Ref<UIBase> _screen;
  std::vector<engine::Ref<UIBase>> _covered;
  std::vector<engine::Ref<CoveredScreenGroup>> _groups;
  bool _spareTabPanel = false;
};

}  // namespace game
