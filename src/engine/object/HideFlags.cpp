/*
 * Keeps hide flags in a side list searched linearly, so an unmarked object takes no entry; setting
 * and reading both purge dead entries first.
 */
#include "engine/object/HideFlags.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine {

namespace {

// The few marked objects; entries of destroyed ones are dropped on the next change or read.
std::vector<std::pair<Ref<GameObject>, HideFlags>>& Marked() {
  static std::vector<std::pair<Ref<GameObject>, HideFlags>> marked;
  return marked;
}

void DropDestroyed() {
  std::erase_if(Marked(), [](const auto& entry) { return !entry.first; });
}

}  // namespace

void SetHideFlags(GameObject& object, HideFlags flags) {
  DropDestroyed();
  auto& marked = Marked();
  auto it = std::find_if(marked.begin(), marked.end(), [&](const auto& e) { return e.first.Get() == &object; });
  // None is stored as absence, so clearing an unmarked object changes nothing.
  if (flags == HideFlags::None) {
    if (it != marked.end()) marked.erase(it);
  } else if (it != marked.end()) {
    // Overwriting keeps one entry per object, so a read can stop at its first match.
    it->second = flags;
  } else {
    marked.emplace_back(Ref<GameObject>(&object), flags);
  }
}

HideFlags GetHideFlags(const GameObject& object) {
  // Even a read may erase entries, so this must precede the loop's iterators.
  DropDestroyed();
  for (const auto& [ref, flags] : Marked())
    if (ref.Get() == &object) return flags;
  return HideFlags::None;
}

}  // namespace engine
