#pragma once
// What the frame's layout (UiSystem::RefreshLayout) keeps of each enabled canvas between
// frames. The setters of a rect transform place the element and the subtree they change at
// once, so a canvas tree is placed again only after what they do not place: an element moved
// to another parent, a rect transform that replaced a plain one, a new screen size. The
// fitters and layout groups of the tree are kept in a list (inactive ones too, in hierarchy
// order), found again once an element moved in or out of the tree or a fitter or a group woke
// up; they run every frame, since what they read (their fields, texts, sizes) has no notice.
// Main thread only.

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

class Canvas;
class ContentSizeFitter;
class LayoutGroup;
class Transform;

namespace detail {

struct CanvasLayoutState {
  bool placementDirty = true;
  bool membersStale = true;
  Vector2 placedSize{};
  std::vector<Ref<Component>> fitters;
  std::vector<Ref<Component>> groups;
  std::vector<Ref<Component>> dimensionListeners;
};

// The state of a canvas: made fresh when it is enabled, dropped when it is disabled.
CanvasLayoutState& LayoutStateOf(const Canvas* canvas);
void ForgetLayoutState(const Canvas* canvas);

// Tells the enabled canvases above `element` (itself included) that their tree changed: it is
// placed again at the next layout, and with `membership` its fitters and groups are found again.
void NoteLayoutChange(const Transform* element, bool membership);

// Fitters deepest first, then groups outermost first; each list in hierarchy order. Disabled
// ones are skipped.
void RunFitsAndGroups(std::vector<ContentSizeFitter*> fitters, std::vector<LayoutGroup*> groups);

}  // namespace detail
}  // namespace engine
