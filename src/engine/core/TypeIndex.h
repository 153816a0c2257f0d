#pragma once
// A small integer for each C++ type, handed out on first use and kept for the life of the
// process (0 is never handed out). Tables keyed by type index a plain array with it instead of
// hashing and comparing type names, which is what std::type_index and dynamic_cast pay for.
// Every library of the process gets the same number for the same type (ids are assigned by the
// type's name). Thread-safe.

#include <cstdint>
#include <typeinfo>

namespace engine {

// The id of the type `type` names.
uint32_t TypeIdOf(const std::type_info& type);

template <class T>
uint32_t TypeIdOf() {
  static const uint32_t id = TypeIdOf(typeid(T));
  return id;
}

}  // namespace engine
