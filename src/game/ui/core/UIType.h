#pragma once
// The identity of a screen type at run time: its class, compared exactly, with the class name
// (without namespaces) that names its template ("UI/" + name) and its screen-view event.

#include <string>
#include <typeinfo>

#include "engine/core/TypeName.h"

namespace game {

class UIType {
 public:
  UIType(const std::type_info& info) : _info(&info) {}  // NOLINT(google-explicit-constructor)

  const std::type_info& Info() const { return *_info; }
  std::string Name() const { return engine::ShortTypeName(*_info); }

  friend bool operator==(const UIType& a, const UIType& b) { return *a._info == *b._info; }

 private:
  const std::type_info* _info;
};

}  // namespace game
