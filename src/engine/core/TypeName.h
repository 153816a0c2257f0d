#pragma once
// Readable class names (without namespaces) for logs, template paths and diagnostics.

#include <string>
#include <typeinfo>

namespace engine {

// "game::ui::LobbyUI" -> "LobbyUI" (template arguments are kept).
std::string ShortTypeName(const std::type_info& type);
// The full demangled name ("game::ui::LobbyUI").
std::string FullTypeName(const std::type_info& type);

template <class T>
std::string TypeNameOf() { return ShortTypeName(typeid(T)); }

}  // namespace engine
