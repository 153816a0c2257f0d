#include "engine/object/ComponentCast.h"

#include <typeinfo>

namespace engine {

namespace detail {

std::vector<std::vector<intptr_t>> componentCastRows;

void* CastComponentSlow(Component* c, uint32_t concrete, uint32_t asked, void* (*probe)(Component*)) {
  void* found = probe(c);
  // While a constructor or destructor runs, the object is only its partial class and
  // dynamic_cast answers for that: such an answer is not the concrete class's, so it is not kept.
  if (TypeIdOf(typeid(*c)) != concrete) return found;
  if (componentCastRows.size() <= concrete) componentCastRows.resize(concrete + 1);
  std::vector<intptr_t>& row = componentCastRows[concrete];
  if (row.size() <= asked) row.resize(asked + 1, CAST_UNKNOWN);
  row[asked] = found == nullptr ? CAST_NONE : static_cast<char*>(found) - reinterpret_cast<char*>(c);
  return found;
}

}  // namespace detail

uint32_t Component::AssignConcreteTypeId() const {
  _concreteTypeId = TypeIdOf(typeid(*this));
  return _concreteTypeId;
}

}  // namespace engine
