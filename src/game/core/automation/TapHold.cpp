/*
 * Keeps one process-wide list of the elements whose taps are on hold; Set edits it and IsHeld
 * scans it.
 */
#include "game/core/automation/TapHold.h"

#include <algorithm>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

namespace {

std::vector<engine::Ref<engine::GameObject>>& Held() {
  static std::vector<engine::Ref<engine::GameObject>> held;
  return held;
}

}  // namespace

void TapHold::Set(const engine::GameObject* element, bool held) {
  auto& list = Held();
  // Dropping the element before adding it keeps it listed at most once, so one release ends a
  // repeated hold; references to vanished objects go too.
  std::erase_if(list, [element](const engine::Ref<engine::GameObject>& ref) { return !ref || ref.Get() == element; });
  if (element != nullptr && held) list.emplace_back(const_cast<engine::GameObject*>(element));
}

bool TapHold::IsHeld(const engine::GameObject& element) {
  const auto& list = Held();
  return std::any_of(list.begin(), list.end(),
                     [&element](const engine::Ref<engine::GameObject>& ref) { return ref.Get() == &element; });
}

}  // namespace game
