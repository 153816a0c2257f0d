#pragma once
// The places of a list nobody holds yet, shown under the rows its screen fills: a board that
// holds few entries reads as a board still open rather than as a gap under its last row. The
// component stands on an element laid over the list's room (a column with a VerticalLayoutGroup
// from the top, as wide as the list). After each frame it counts the shown rows of `list` (active,
// taking part in the layout) and, when the count changed, fills the rest of the room, down to
// `capacity` rows, with vacant rows `build` makes, each told the number of its place (the row's
// rank: `firstNumber` for the list's first row); the column's top padding keeps them under the
// shown rows, `pitch` (a row's height and the gap under it) apart. An empty list shows them only
// with `whenEmpty` (a list that says it is empty in its room shows its line alone), and none
// stand while `statusLine` (a line that stands in the list's room: loading, a failure) says
// something.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Graphic.h"

namespace game {

class VacantRows : public engine::Component {
 public:
  engine::Ref<engine::Transform> list;
  float pitch = 0.0f;
  int32_t capacity = 0;
  int32_t firstNumber = 1;
  bool whenEmpty = false;
  engine::Ref<engine::Text> statusLine;
  std::function<void(engine::GameObject& row, int32_t number)> build;

  // Lays such a column over `list`'s room (an element of `parent` with a centred rect whose rows
  // stand `spacing` apart, each `rowHeight` high) and returns its component, `capacity` the rows
  // the room holds.
  static VacantRows* Under(engine::GameObject& parent, engine::GameObject& list, float rowHeight, float spacing,
                           std::function<void(engine::GameObject& row, int32_t number)> build);

  // A builder of the plainest vacant row: the list's row frame (9-sliced) drawn faint across
  // `size`, the place's number at `numberX` from the row's middle (none when `numbered` is false)
  // and `caption` (that nobody holds the place yet) at `captionX`, in faint letters.
  static std::function<void(engine::GameObject& row, int32_t number)> FaintRow(engine::Vector2 size, bool numbered, float numberX,
                                                                             float captionX, std::string caption);

  // The list's rows shown now.
  int32_t ShownRows() const;
  // Brings the vacant rows up to date with the list now.
  void Refresh();

 protected:
  void LateUpdate() override;
  void OnDestroy() override { Clear(); }

 private:
  void Clear();

  // The shown rows and whether the status line stood, when the vacant rows were last made.
  int32_t State() const;

  int32_t _state = -1;
  std::vector<engine::Ref<engine::GameObject>> _rows;
};

// A list's "nothing here yet" line, in sight only while the list shows no row: the component
// stands on an element that stays active (the list's viewport) and shows or hides `line` after
// each frame.
class EmptyListLine : public engine::Component {
 public:
  engine::Ref<engine::Transform> list;
  engine::Ref<engine::GameObject> line;

 protected:
  void LateUpdate() override;
};

// The rows of a list shown now: its active children that take part in its layout.
int32_t ShownListRows(const engine::Transform* list);

}  // namespace game
