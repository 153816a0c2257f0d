#pragma once
// Two layout components of screen layouts. CenteredVerticalLayoutGroup is a vertical group whose
// vertical pass stacks the children around the group's middle (the horizontal pass is the
// group's own). TopBottomLayout gives its bottom box whatever height the top box leaves of the
// element, across the full width at the bottom edge, after each layout pass and size change.
// FitPanelAroundArea sizes a popup's panel to what one of its areas holds; TrimPanelFoot takes
// unused room off its foot; StackShownRows centres the rows an area shows now.

#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/core/UiStyle.h"

namespace game {

class CenteredVerticalLayoutGroup : public engine::VerticalLayoutGroup {
 public:
  void ApplyLayout() override;
};

class TopBottomLayout : public engine::Component {
 public:
  // Set by the layout that carries the component (the list popups' title row and list).
  engine::Ref<engine::RectTransform> topBox;
  engine::Ref<engine::RectTransform> bottomBox;

  void Apply();

 protected:
  void OnEnable() override { Apply(); }
  void LateUpdate() override;

 private:
  engine::Vector2 _lastSize{-1.0f, -1.0f};
};

// A layer that fits itself to its parent's size: Fit runs when it wakes and after each frame's
// layout, with its own and its parent's rect (none when it stands under no rect).
class FitToParent : public engine::Component {
 protected:
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }
  virtual void Fit(engine::RectTransform& own, const engine::RectTransform& parent) = 0;

 private:
  void Apply();
};

// Keeps a popup's panel sized to what one of its areas (the element carrying the component, a
// child or a deeper element of `panel`) holds now: after each frame's layout the area takes the
// height of its content, never under `minHeight` nor over the height it was built with, and the
// panel grows or shrinks with it as FitPanelAroundArea fits it.
class FitPanelToContent : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> panel;
  float padding = 0.0f;
  float minHeight = 0.0f;

  // The height the area takes for what it holds now.
  float WantedHeight() const;
  void Apply();

 protected:
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }
  // The content's own height, `padding` included (none for no content).
  virtual float ContentHeight() const = 0;

 private:
  float _fullHeight = -1.0f;
};

// The content is the shown rows of `rows` (its active children stacked `spacing` apart, `padding`
// added); `minHeight` leaves room for an empty list's line. A list's empty line stands in the area
// itself (as its child), so it keeps to the area's middle.
class FitPanelToShownRows : public FitPanelToContent {
 public:
  engine::Ref<engine::Transform> rows;
  float spacing = 0.0f;
  // The rows stand side by side (a row of tiles): the area takes the tallest one's height.
  bool sideBySide = false;
  // The rows are tiles of a grid this many to a line (above 1): the area takes as many lines of
  // the tallest one's height, `spacing` apart, as the shown tiles fill.
  int32_t columns = 1;

 protected:
  float ContentHeight() const override;
};

// The content is the lines of the text the area carries (a text of variable length), `padding`
// under them.
class FitPanelToText : public FitPanelToContent {
 protected:
  float ContentHeight() const override;
};

// Gives `area`, a child of `panel`, the height `height` and grows or shrinks `panel` by the change:
// what stands above the area moves up by half of it, what stands under it down by the other half,
// so the panel stays centred with its title and its foot against the area. Calling it again with
// another height fits afresh. The area may stand deeper in the panel: each element between them
// grows with it and its siblings move around it the same way, except a sibling on that element's
// own middle (a layer over it, such as another tab's page), which keeps its place.
void FitPanelAroundArea(engine::RectTransform& panel, engine::RectTransform& area, float height);

// Takes `amount` off the foot of a centred panel: the panel keeps its middle, its contents keep
// their distance from its top edge, so the room under the lowest of them shrinks by `amount`.
void TrimPanelFoot(engine::RectTransform& panel, float amount);

// Takes `amount` off the width of a centred panel, half from each side: its contents that lean to
// a side move in with that side's edge, and every element in it wider than the room left inside a
// `rim` on either side is cut to that room, so nothing reaches over the panel's frame.
void TrimPanelSides(engine::RectTransform& panel, float amount, float rim);

// Stacks the shown children of `area` (active, and for a text one that says something) top to
// bottom in sibling order, `gap` apart, the stack centred on the area's middle; hidden children
// take no room. Each child keeps its own height and horizontal place.
void StackShownRows(engine::RectTransform& area, float gap);

// A popup opened over the main lobby stands in the middle of the screen, as wide as
// LOBBY_POPUP_WIDTH: wider than the stage panel's arrows and narrower than the gap between the
// lobby's button columns (on the 20:9 canvas too), so it covers the stage panel's rows or leaves
// the columns whole. Its height is LOBBY_POPUP_SHORT_HEIGHT (top edge between the track tabs and
// the stage's name, foot between the stage's rows and its treasure boxes) or at least
// LOBBY_POPUP_TALL_HEIGHT (the whole stage panel under it): no edge runs through a lobby label.
inline constexpr float LOBBY_POPUP_WIDTH = UiStyle::DIALOG_WIDTH;
inline constexpr float LOBBY_POPUP_SHORT_HEIGHT = 1040.0f;
inline constexpr float LOBBY_POPUP_TALL_HEIGHT = 1500.0f;

// The height to give `area` of such a popup's `panel` when the area wants `wanted`: the panel
// around it then takes the short height, or the tall one, or more when the area needs more.
float LobbyPopupAreaHeight(const engine::RectTransform& panel, const engine::RectTransform& area, float wanted);

// An empty state that stands in the place of other elements: while it is shown they are hidden,
// and they come back when it is hidden again (a list's "nothing here yet" over its waiting rows).
class StandsInPlaceOf : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> covered;

 protected:
  void OnEnable() override { Show(false); }
  void OnDisable() override { Show(true); }

 private:
  void Show(bool shown);
};

// The height `rows` take stacked `spacing` apart, as a column lays them (an absent row takes none).
float StackedRowsHeight(const std::vector<const engine::RectTransform*>& rows, float spacing);

}  // namespace game
