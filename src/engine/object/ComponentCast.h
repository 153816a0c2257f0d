#pragma once
// ComponentCast<T>(component): the component as a T (a class it derives from, an interface it
// implements), or nullptr; what dynamic_cast<T*> answers, as a table read. The answer depends
// only on the component's concrete class, and within one concrete class a base sits at one
// fixed offset, so the first ask of a (concrete class, T) pair works it out with dynamic_cast
// and every later one reads that offset back. Main thread only, as every engine object.

#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "engine/core/TypeIndex.h"
#include "engine/object/Component.h"

namespace engine {

namespace detail {

inline constexpr intptr_t CAST_UNKNOWN = std::numeric_limits<intptr_t>::min();
inline constexpr intptr_t CAST_NONE = std::numeric_limits<intptr_t>::max();

// Rows by the component's concrete class id, columns by the asked class id: the offset of the
// asked base from the Component part, CAST_NONE when it is not one, CAST_UNKNOWN not yet asked.
extern std::vector<std::vector<intptr_t>> componentCastRows;

// Works the pair out (probe is dynamic_cast to the asked class) and records it.
void* CastComponentSlow(Component* c, uint32_t concrete, uint32_t asked, void* (*probe)(Component*));

template <class T>
void* ProbeCast(Component* c) {
  return const_cast<void*>(static_cast<const void*>(dynamic_cast<T*>(c)));
}

}  // namespace detail

template <class T>
T* ComponentCast(const Component* component) {
  using Plain = std::remove_const_t<T>;
  if (component == nullptr) return nullptr;
  auto* c = const_cast<Component*>(component);
  if constexpr (std::is_base_of_v<Plain, Component>) {
    return c;
  } else {
    const uint32_t concrete = c->ConcreteTypeId();
    const uint32_t asked = TypeIdOf<Plain>();
    if (concrete < detail::componentCastRows.size()) {
      const std::vector<intptr_t>& row = detail::componentCastRows[concrete];
      if (asked < row.size()) {
        const intptr_t offset = row[asked];
        if (offset == detail::CAST_NONE) return nullptr;
        if (offset != detail::CAST_UNKNOWN)
          return static_cast<Plain*>(static_cast<void*>(reinterpret_cast<char*>(c) + offset));
      }
    }
    return static_cast<Plain*>(detail::CastComponentSlow(c, concrete, asked, &detail::ProbeCast<Plain>));
  }
}

}  // namespace engine
