/*
 * Flips the flag before raising the event, so repeated calls raise nothing and listeners read the
 * new state.
 */
#include "engine/ui/UIDocument.h"

namespace engine {

void VisualElement::AttachToPanel() {
  if (_attached) return;
  _attached = true;
  onAttachToPanel.Invoke(this);
}

void VisualElement::DetachFromPanel() {
  if (!_attached) return;
  _attached = false;
  onDetachFromPanel.Invoke(this);
}

}  // namespace engine
