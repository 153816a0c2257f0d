#pragma once
// Readable class names for log lines and error texts: the unqualified class name, as the
// game's own messages print it ("ResourceManager", not "game::ResourceManager").

#include <string>
#include <typeindex>
#include <typeinfo>

namespace pellum {

// The demangled name of a mangled type name, without namespace qualifiers on the outer name.
std::string TypeNameFromMangled(const char* mangled);

inline std::string TypeName(const std::type_info& type) { return TypeNameFromMangled(type.name()); }
inline std::string TypeName(const std::type_index& type) { return TypeNameFromMangled(type.name()); }

template <class T>
std::string TypeName() {
  return TypeName(typeid(T));
}

// The dynamic class name of a (polymorphic) object.
template <class T>
std::string TypeNameOf(const T& object) {
  return TypeName(typeid(object));
}

}  // namespace pellum
