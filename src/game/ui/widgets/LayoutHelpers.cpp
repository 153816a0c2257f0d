/*
 * Sizes and places UI rectangles by direct arithmetic on their anchored positions and size deltas.
 * The panel-fitting components supply a ContentHeight, WantedHeight bounds it, and Apply passes
 * the result to FitPanelAroundArea, which grows the area and its containers up to the panel by one
 * shared amount. The remaining helpers trim, stack or split boxes; their half-amount shifts rely
 * on positions being counted from the parent's middle.
 */
#include "game/ui/widgets/LayoutHelpers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Graphic.h"

namespace game {

void CenteredVerticalLayoutGroup::ApplyLayout() {
  engine::VerticalLayoutGroup::ApplyLayout();
  engine::RectTransform* own = rectTransform();
  if (own == nullptr) return;
  const std::vector<engine::RectTransform*> children = LayoutChildren();
  float total = 0.0f;
  for (engine::RectTransform* child : children) total += engine::LayoutUtility::GetPreferredHeight(child) + spacing;
  float y = total * 0.5f + own->size().y * 0.5f;
  for (engine::RectTransform* child : children) {
    const float h = engine::LayoutUtility::GetPreferredHeight(child);
    y -= h;
    // The distance from the group's top edge down to the child's top edge.
    const float top = y - 0.5f * h;
    // Anchoring to the parent's top edge makes the y below a distance from that edge, and it must
    // precede the sizing, which works from the current anchors. With top 30, height 20 and pivot
    // 0.5 the position becomes -30 - 10 = -40.
    child->SetAnchors({child->anchorMin().x, 1.0f}, {child->anchorMax().x, 1.0f});
    child->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h);
    const engine::Vector2 position = child->anchoredPosition();
    child->SetAnchoredPosition({position.x, -top - (1.0f - child->pivot().y) * h});
    y -= spacing;
  }
}

namespace {

// Moves the siblings of `grown` around it as it grows by `change`: above it up by half, under it
// down by half; one on its own middle moves with the lower ones unless `keepLayers`.
void MoveSiblingsAround(engine::Transform& parent, const engine::RectTransform& grown, float change, bool keepLayers) {
  const float grownY = grown.anchoredPosition().y;
  for (engine::Transform* child : parent.children()) {
    auto* rect = dynamic_cast<engine::RectTransform*>(child);
    if (rect == nullptr || rect == &grown) continue;
    const engine::Vector2 at = rect->anchoredPosition();
    if (keepLayers && at.y == grownY) continue;
    rect->SetAnchoredPosition({at.x, at.y + (at.y > grownY ? change : -change) / 2.0f});
  }
}

}  // namespace

// Going from an area of 200 to a height of 260 gives a change of 60: at each level the siblings
// above move up 30 and those below move down 30, and each container and the panel grow by 60.
void FitPanelAroundArea(engine::RectTransform& panel, engine::RectTransform& area, float height) {
  // The elements from the area up to the panel's child; an area outside the panel is left as it is.
  std::vector<engine::RectTransform*> chain;
  for (engine::Transform* at = &area; at != &panel; at = at->parent()) {
    auto* rect = dynamic_cast<engine::RectTransform*>(at);
    // Climbing past the root gives a null pointer, so an area outside the panel ends here, before
    // anything has been changed.
    if (rect == nullptr) return;
    chain.push_back(rect);
  }
  const float change = height - area.sizeDelta().y;
  for (engine::RectTransform* grown : chain) {
    // Beside the area itself, a sibling at the same y moves down; beside its containers, such a
    // sibling stays, as with a backdrop layered at the same middle.
    MoveSiblingsAround(*grown->parent(), *grown, change, grown != &area);
    grown->SetSizeDelta({grown->sizeDelta().x, grown->sizeDelta().y + change});
  }
  panel.SetSizeDelta({panel.sizeDelta().x, panel.sizeDelta().y + change});
}

float FitPanelToContent::WantedHeight() const {
  // The upper bound is raised to minHeight because std::clamp needs ordered bounds. With a minimum
  // of 100 and a full height of 400, content of 520 gives 400 and content of 60 gives 100.
  return std::clamp(ContentHeight(), minHeight, std::max(minHeight, _fullHeight));
}

void FitPanelToContent::Apply() {
  auto* area = GetComponent<engine::RectTransform>();
  engine::RectTransform* owner = panel.Get();
  if (area == nullptr || owner == nullptr) return;
  // A negative value means not measured yet. The height found on the first Apply stays the upper
  // limit; reading it again later would take an already shrunken area as full.
  if (_fullHeight < 0.0f) _fullHeight = area->sizeDelta().y;
  const float height = WantedHeight();
  // Differences of up to half a unit are ignored, so rounding noise does not shift the panel.
  if (std::abs(height - area->sizeDelta().y) > 0.5f) FitPanelAroundArea(*owner, *area, height);
}

float FitPanelToShownRows::ContentHeight() const {
  std::vector<const engine::RectTransform*> shown;
  if (engine::Transform* list = rows.Get()) {
    for (engine::Transform* child : list->children()) {
      auto* row = dynamic_cast<const engine::RectTransform*>(child);
      if (row == nullptr || !row->gameObject()->activeSelf() || row->gameObject()->IsDestroyed()) continue;
      const auto* element = row->gameObject()->GetComponent<engine::LayoutElement>();
      if (element == nullptr || !element->ignoreLayout) shown.push_back(row);
    }
  }
  // No rows means no padding either; WantedHeight then raises the 0 to the minimum. Past this
  // point there is at least one row, so lines - 1 below cannot wrap around.
  if (shown.empty()) return 0.0f;
  float tallest = 0.0f;
  for (const engine::RectTransform* row : shown) tallest = std::max(tallest, row->sizeDelta().y);
  float rowsHeight = sideBySide ? tallest : StackedRowsHeight(shown, spacing);
  if (columns > 1) {
    // Rounds up to whole lines: 7 rows in 3 columns give (7 + 3 - 1) / 3 = 3 lines. With a tallest
    // row of 80 and spacing 10 that makes 3 * 80 + 2 * 10 = 260, replacing the height chosen
    // above.
    const size_t lines = (shown.size() + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns);
    rowsHeight = static_cast<float>(lines) * tallest + static_cast<float>(lines - 1) * spacing;
  }
  return rowsHeight + padding;
}

float FitPanelToText::ContentHeight() const {
  const auto* text = GetComponent<engine::Text>();
  return text != nullptr ? text->PreferredHeight() + padding : 0.0f;
}

void FitToParent::Apply() {
  auto* own = GetComponent<engine::RectTransform>();
  const auto* parent = own != nullptr ? dynamic_cast<const engine::RectTransform*>(own->parent()) : nullptr;
  if (parent != nullptr) Fit(*own, *parent);
}

// Takes the whole amount off the bottom of a panel with a middle pivot. Trimming 40 from a height
// of 400 lowers the top edge from 200 to 180, and a child at 150 moves to 130, still 50 below that
// edge.
void TrimPanelFoot(engine::RectTransform& panel, float amount) {
  for (engine::Transform* child : panel.children())
    if (auto* rect = dynamic_cast<engine::RectTransform*>(child))
      rect->SetAnchoredPosition({rect->anchoredPosition().x, rect->anchoredPosition().y - amount / 2.0f});
  panel.SetSizeDelta({panel.sizeDelta().x, panel.sizeDelta().y - amount});
}

namespace {

void CutToWidth(engine::Transform& parent, float room) {
  for (engine::Transform* child : parent.children()) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(child); rect != nullptr && rect->sizeDelta().x > room)
      rect->SetSizeDelta({room, rect->sizeDelta().y});
    // Descends through children that are not rectangles too, so wide elements nested below them
    // are also cut.
    CutToWidth(*child, room);
  }
}

}  // namespace

// Keeps off-centre children at their distance from the nearer side. Trimming 100 from a width of
// 600 moves a child at 200 to 150, still 100 from the edge; with a rim of 20, nothing below may be
// wider than 460.
void TrimPanelSides(engine::RectTransform& panel, float amount, float rim) {
  const float width = panel.sizeDelta().x - amount;
  panel.SetSizeDelta({width, panel.sizeDelta().y});
  for (engine::Transform* child : panel.children())
    if (auto* rect = dynamic_cast<engine::RectTransform*>(child); rect != nullptr && rect->anchoredPosition().x != 0.0f) {
      const float x = rect->anchoredPosition().x;
      rect->SetAnchoredPosition({x > 0.0f ? x - amount / 2.0f : x + amount / 2.0f, rect->anchoredPosition().y});
    }
  CutToWidth(panel, width - 2.0f * rim);
}

// Turns the wanted area height into one that gives the panel the short height, the tall height, or
// more than the tall one when the content needs it. The fixed part around the area is subtracted
// again, since callers get an area height.
float LobbyPopupAreaHeight(const engine::RectTransform& panel, const engine::RectTransform& area, float wanted) {
  const float chrome = panel.sizeDelta().y - area.sizeDelta().y;
  const float total = chrome + wanted;
  if (total <= LOBBY_POPUP_SHORT_HEIGHT) return LOBBY_POPUP_SHORT_HEIGHT - chrome;
  if (total < LOBBY_POPUP_TALL_HEIGHT) return LOBBY_POPUP_TALL_HEIGHT - chrome;
  return wanted;
}

float StackedRowsHeight(const std::vector<const engine::RectTransform*>& rows, float spacing) {
  float total = 0.0f;
  bool first = true;
  for (const engine::RectTransform* row : rows) {
    // A null row adds neither height nor a gap: 40, null, 60 with spacing 10 gives 110.
    if (row == nullptr) continue;
    total += (first ? 0.0f : spacing) + row->sizeDelta().y;
    first = false;
  }
  return total;
}

// Measures first, then places from the top down around the area's middle. Rows of 40 and 60 with
// gap 10 total 110, so the first spans 55 to 15 and the second 5 to -55. Inactive rows and empty
// texts take no space.
void StackShownRows(engine::RectTransform& area, float gap) {
  std::vector<engine::RectTransform*> rows;
  float total = 0.0f;
  for (engine::Transform* child : area.children()) {
    auto* rect = dynamic_cast<engine::RectTransform*>(child);
    if (rect == nullptr || !rect->gameObject()->activeSelf()) continue;
    if (const auto* text = rect->GetComponent<engine::Text>(); text != nullptr && text->text().empty()) continue;
    total += (rows.empty() ? 0.0f : gap) + rect->sizeDelta().y;
    rows.push_back(rect);
  }
  float top = total / 2.0f;
  for (engine::RectTransform* rect : rows) {
    const float height = rect->sizeDelta().y;
    rect->SetAnchoredPosition({rect->anchoredPosition().x, top - height * (1.0f - rect->pivot().y)});
    top -= height + gap;
  }
}

void TopBottomLayout::Apply() {
  engine::RectTransform* top = topBox.Get();
  engine::RectTransform* bottom = bottomBox.Get();
  auto* own = GetComponent<engine::RectTransform>();
  if (top == nullptr || bottom == nullptr || own == nullptr) return;
  const auto corners = top->GetWorldCorners();  // bottom-left, top-left, ...
  // Measured in this element's local space, so that the top box's own scale is included and the
  // result can be subtracted from the size below.
  const float topHeight = own->InverseTransformPoint(corners[1]).y - own->InverseTransformPoint(corners[0]).y;
  bottom->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  bottom->SetPivot({0.5f, 0.0f});
  // Both vertical anchors lie on the bottom edge, so y is the height itself, while x of 0 means
  // the full parent width. A size of 800 with a top box of 300 leaves 500.
  bottom->SetSizeDelta({0.0f, own->size().y - topHeight});
  bottom->SetAnchoredPosition({0.0f, 0.0f});
  _lastSize = own->size();
}

void TopBottomLayout::LateUpdate() {
  auto* own = GetComponent<engine::RectTransform>();
  // Apply records the size only when it completes, so a layout that stopped for a missing box is
  // tried again while the size still differs.
  if (own != nullptr && own->size() != _lastSize) Apply();
}

// The flag is the state given to the covered elements, not to this one; empty references are
// skipped.
void StandsInPlaceOf::Show(bool shown) {
  for (const engine::Ref<engine::GameObject>& element : covered)
    if (engine::GameObject* go = element.Get()) go->SetActive(shown);
}

}  // namespace game
