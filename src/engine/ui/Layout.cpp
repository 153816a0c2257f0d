/*
 * Connects the layout components to the plain arithmetic of LayoutMath. A group collects its
 * participating children, has their rectangles computed in its own rectangle's space and writes
 * them back as anchors, size and position. Linear groups describe each child through
 * LayoutUtility::ItemFor, which asks a nested group for its preferred size and so recurses down
 * the tree; the grid needs just the number of children. RunFitsAndGroups fixes the order of a
 * pass: fitters first, because groups may read the sizes they set, then groups.
 */
#include "engine/ui/Layout.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasLayoutState.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Counts the transform itself, so a root has depth 1 and null has 0.
int32_t DepthOf(const Transform* t) {
  int32_t d = 0;
  for (; t; t = t->parent()) ++d;
  return d;
}

void PlaceChild(RectTransform* child, const Rect& parentRect, const Rect& target) {
  AnchoredPlacement p = child->placement();
  // The anchors must be set before PlaceAt, which solves size and position for them. Both at the
  // top-left corner make sizeDelta the plain size: in a parent {0, 0, 200, 100}, target {10, 60,
  // 50, 30} with a centred pivot gives sizeDelta (50, 30) and position (35, -25).
  p.anchorMin = p.anchorMax = {0.0f, 1.0f};
  p.PlaceAt(parentRect, target);
  child->SetAnchors(p.anchorMin, p.anchorMax);
  child->SetSizeDelta(p.sizeDelta);
  child->SetAnchoredPosition(p.anchoredPosition);
}

}  // namespace

RectTransform* LayoutGroup::rectTransform() const { return RequireRectTransform(gameObject()); }

void LayoutGroup::Awake() {
  RequireRectTransform(gameObject());
  detail::NoteLayoutChange(transform(), true);
}

void RectDimensionsListener::Awake() {
  RequireRectTransform(gameObject());
  detail::NoteLayoutChange(transform(), true);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* t : transform()->children()) {
    auto* rt = dynamic_cast<RectTransform*>(t);
    if (!rt || !rt->gameObject()->activeInHierarchy()) continue;
    // An ignored child keeps its own placement and also adds nothing to the group's preferred
    // size, since both paths use this list. A disabled element does not exclude its child.
    if (auto* le = rt->gameObject()->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

LinearLayoutSettings HorizontalOrVerticalLayoutGroup::Settings() const {
  LinearLayoutSettings s;
  s.padding = padding;
  s.spacing = spacing;
  s.childAlignment = childAlignment;
  s.controlWidth = childControlWidth;
  s.controlHeight = childControlHeight;
  s.forceExpandWidth = childForceExpandWidth;
  s.forceExpandHeight = childForceExpandHeight;
  s.reverse = reverseArrangement;
  return s;
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
  const auto children = LayoutChildren();
  std::vector<LayoutItem> items;
  items.reserve(children.size());
  for (auto* c : children) items.push_back(LayoutUtility::ItemFor(c));
  const Rect area = rectTransform()->rect();
  const auto rects = LayoutLinear(_vertical, area, Settings(), items);
  // LayoutLinear returns rectangles in item order even when reversed, so the same index pairs
  // child and rectangle.
  for (size_t i = 0; i < children.size(); ++i) PlaceChild(children[i], area, rects[i]);
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int32_t axis, bool minimum) const {
  std::vector<LayoutItem> items;
  for (auto* c : LayoutChildren()) items.push_back(LayoutUtility::ItemFor(c));
  return LinearPreferredSize(_vertical, axis, Settings(), items, minimum);
}

GridLayoutSettings GridLayoutGroup::Settings() const {
  GridLayoutSettings s;
  s.padding = padding;
  s.cellSize = cellSize;
  s.spacing = spacing;
  s.startCorner = startCorner;
  s.startAxis = startAxis;
  s.childAlignment = childAlignment;
  s.constraint = constraint;
  s.constraintCount = constraintCount;
  return s;
}

void GridLayoutGroup::ApplyLayout() {
  const auto children = LayoutChildren();
  const Rect area = rectTransform()->rect();
  const auto rects = LayoutGrid(area, Settings(), static_cast<int32_t>(children.size()));
  for (size_t i = 0; i < children.size(); ++i) PlaceChild(children[i], area, rects[i]);
}

float GridLayoutGroup::PreferredSize(int32_t axis, bool) const {
  // A grid reports the same size as minimum and preferred. The group's present width matters just
  // for a flexible grid that fills row by row, where it decides the number of columns.
  const Vector2 size = GridPreferredSize(Settings(), static_cast<int32_t>(LayoutChildren().size()),
                                         rectTransform()->rect().width);
  return axis == 0 ? size.x : size.y;
}

void ContentSizeFitter::Awake() {
  RequireRectTransform(gameObject());
  detail::NoteLayoutChange(transform(), true);
}

void ContentSizeFitter::ApplyFit() {
  RectTransform* rt = RequireRectTransform(gameObject());
  const LayoutItem item = LayoutUtility::ItemFor(rt);
  auto fit = [&](FitMode mode, RectTransform::Axis axis, float min, float pref) {
    if (mode == FitMode::Unconstrained) return;
    rt->SetSizeWithCurrentAnchors(axis, mode == FitMode::MinSize ? min : pref);
  };
  // The preferred size is raised to the minimum, which also covers an unset one: minimum 80 and
  // preferred -1 fit to 80.
  fit(horizontalFit, RectTransform::Axis::Horizontal, item.minWidth, std::max(item.minWidth, item.preferredWidth));
  fit(verticalFit, RectTransform::Axis::Vertical, item.minHeight, std::max(item.minHeight, item.preferredHeight));
}

LayoutItem LayoutUtility::ItemFor(const RectTransform* rt) {
  LayoutItem item;
  if (!rt) return item;
  item.currentSize = rt->size();
  GameObject* go = rt->gameObject();
  // An enabled group hides the graphic on the same object; a disabled group lets the graphic
  // report instead. With neither, the preferred size stays at -1, meaning unset.
  if (auto* group = go->GetComponent<LayoutGroup>(); group && group->enabled()) {
    item.minWidth = group->PreferredSize(0, true);
    item.minHeight = group->PreferredSize(1, true);
    item.preferredWidth = group->PreferredSize(0);
    item.preferredHeight = group->PreferredSize(1);
  } else if (auto* graphic = go->GetComponent<Graphic>(); graphic && graphic->enabled()) {
    item.preferredWidth = graphic->PreferredWidth();
    item.preferredHeight = graphic->PreferredHeight();
  }
  if (auto* le = go->GetComponent<LayoutElement>(); le && le->enabled()) {
    // Zero is a real override and only negative values fall through: a graphic 120 wide with an
    // element preferredWidth of 0 reports 0.
    if (le->minWidth >= 0) item.minWidth = le->minWidth;
    if (le->minHeight >= 0) item.minHeight = le->minHeight;
    if (le->preferredWidth >= 0) item.preferredWidth = le->preferredWidth;
    if (le->preferredHeight >= 0) item.preferredHeight = le->preferredHeight;
    if (le->flexibleWidth >= 0) item.flexibleWidth = le->flexibleWidth;
    if (le->flexibleHeight >= 0) item.flexibleHeight = le->flexibleHeight;
  }
  return item;
}

float LayoutUtility::GetPreferredWidth(const RectTransform* rt) {
  const LayoutItem i = ItemFor(rt);
  return std::max(i.minWidth, i.preferredWidth);
}

float LayoutUtility::GetPreferredHeight(const RectTransform* rt) {
  const LayoutItem i = ItemFor(rt);
  return std::max(i.minHeight, i.preferredHeight);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root) return;
  GameObject* go = root->gameObject();
  detail::RunFitsAndGroups(go->GetComponentsInChildren<ContentSizeFitter>(false),
                           go->GetComponentsInChildren<LayoutGroup>(false));
}

void detail::RunFitsAndGroups(std::vector<ContentSizeFitter*> fitters, std::vector<LayoutGroup*> groups) {
  // Deepest first, so an outer fitter measures children whose own fitters have already run. The
  // stable sort keeps the given order among equal depths.
  std::stable_sort(fitters.begin(), fitters.end(), [](ContentSizeFitter* a, ContentSizeFitter* b) {
    return DepthOf(a->transform()) > DepthOf(b->transform());
  });
  for (auto* f : fitters) {
    if (f->enabled()) f->ApplyFit();
  }
  // Outermost first, because placing children can resize them, and an inner group must arrange its
  // children in its final rectangle.
  std::stable_sort(groups.begin(), groups.end(), [](LayoutGroup* a, LayoutGroup* b) {
    return DepthOf(a->transform()) < DepthOf(b->transform());
  });
  for (auto* g : groups) {
    if (g->enabled()) g->ApplyLayout();
  }
}

}  // namespace engine
