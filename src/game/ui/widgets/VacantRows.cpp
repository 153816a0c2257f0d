/*
 * Fills the unused places of a list with placeholder rows and toggles an empty-list line. Under
 * builds the column and derives its capacity; the caller may then set the status line, first
 * number and empty-list choice. LateUpdate compares State with the value kept at the last Refresh,
 * and a difference destroys and rebuilds every placeholder. Placeholders stand under the column,
 * not the list, so they never enter the count they depend on.
 */
#include "game/ui/widgets/VacantRows.h"

#include <string>
#include <utility>

#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/core/UITemplates.h"

namespace game {

namespace {
constexpr engine::Color VACANT_ROW_TINT{0.9f, 0.92f, 1.0f, 0.35f};
constexpr engine::Color VACANT_TEXT_COLOR{1.0f, 1.0f, 1.0f, 0.55f};
}  // namespace

// The list must already carry a RectTransform, whose size and position the column copies once,
// here.
VacantRows* VacantRows::Under(engine::GameObject& parent, engine::GameObject& list, float rowHeight, float spacing,
                              std::function<void(engine::GameObject& row, int32_t number)> build) {
  auto* area = list.GetComponent<engine::RectTransform>();
  engine::GameObject* column = UITemplates::Element(parent, list.name() + "VacantPlaces", area->sizeDelta(), area->anchoredPosition());
  auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = spacing;
  layout->childAlignment = engine::Alignment::Top;
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  auto* vacant = column->AddComponent<VacantRows>();
  vacant->list = list.transform();
  vacant->pitch = rowHeight + spacing;
  // The last row needs no gap under it, so one spacing is added before dividing. A height of 580
  // with rows of 100 and gaps of 20 gives 600 / 120 = 5; without the addition it would be 4.
  vacant->capacity = static_cast<int32_t>((area->sizeDelta().y + spacing) / (rowHeight + spacing));
  vacant->build = std::move(build);
  return vacant;
}

std::function<void(engine::GameObject& row, int32_t number)> VacantRows::FaintRow(engine::Vector2 size, bool numbered, float numberX,
                                                                                float captionX, std::string caption) {
  // Captures by value, so the builder keeps its own size and caption after this call returns.
  return [=](engine::GameObject& row, int32_t number) {
    row.AddComponent<engine::RectTransform>()->SetSizeDelta(size);
    UITemplates::PopupFrame(UITemplates::Fill(row, engine::Color::White()))->SetColor(VACANT_ROW_TINT);
    if (numbered) {
      engine::Text* place = UITemplates::Label(row, "RankingText", {120.0f, size.y - 30.0f}, {numberX, 0.0f}, 44.0f);
      place->SetText(std::to_string(number));
      place->SetColor(VACANT_TEXT_COLOR);
    }
    engine::Text* words = UITemplates::Label(row, "VacantText", {560.0f, size.y - 30.0f}, {captionX, 0.0f}, 40.0f);
    words->SetText(caption);
    words->SetColor(VACANT_TEXT_COLOR);
  };
}

// A null list counts as zero rows, and a destroyed row still among the children is left out.
int32_t ShownListRows(const engine::Transform* list) {
  int32_t shown = 0;
  if (list == nullptr) return shown;
  for (engine::Transform* child : list->children()) {
    const engine::GameObject* row = child->gameObject();
    if (!row->activeSelf() || row->IsDestroyed()) continue;
    const auto* element = row->GetComponent<engine::LayoutElement>();
    if (element == nullptr || !element->ignoreLayout) ++shown;
  }
  return shown;
}

int32_t VacantRows::ShownRows() const { return ShownListRows(list.Get()); }

void EmptyListLine::LateUpdate() {
  engine::GameObject* shown = line.Get();
  if (shown == nullptr) return;
  const bool empty = ShownListRows(list.Get()) == 0;
  if (shown->activeSelf() != empty) shown->SetActive(empty);
}

// Counts are never negative, so -2 for a speaking status line differs from all of them and from
// the initial -1, which makes the first LateUpdate refresh.
int32_t VacantRows::State() const {
  const engine::Text* status = statusLine.Get();
  const bool speaks = status != nullptr && status->gameObject()->activeInHierarchy() && !status->text().empty();
  return speaks ? -2 : ShownRows();
}

void VacantRows::LateUpdate() {
  if (State() != _state) Refresh();
}

void VacantRows::Clear() {
  for (const engine::Ref<engine::GameObject>& vacant : _rows)
    if (engine::GameObject* row = vacant.Get()) engine::Object::Destroy(row);
  _rows.clear();
}

// The state is stored before any early return, so LateUpdate does not refresh again until it
// changes. Changing capacity, build or firstNumber alone goes unnoticed; call this afterwards.
void VacantRows::Refresh() {
  _state = State();
  Clear();
  const int32_t shown = _state;
  if (!build || shown < 0 || (shown == 0 && !whenEmpty)) return;
  // Three shown rows at a pitch of 120 give a padding of 360, the top of the fourth place.
  if (auto* column = GetComponent<engine::VerticalLayoutGroup>()) column->padding.top = pitch * static_cast<float>(shown);
  // With three shown, a capacity of 5 and firstNumber 1, places 3 and 4 are built as numbers 4 and
  // 5; a full list gets none.
  for (int32_t place = shown; place < capacity; ++place) {
    engine::GameObject* row = engine::GameObject::Create("VacantRow_" + std::to_string(place), transform());
    build(*row, firstNumber + place);
    _rows.emplace_back(row);
  }
}

}  // namespace game
