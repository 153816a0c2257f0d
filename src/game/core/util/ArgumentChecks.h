#pragma once
// The argument-missing error of constructors that need every collaborator.

#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

// The argument itself, or std::invalid_argument naming the parameter when it is empty.
template <class P>
P RequireArgument(P argument, std::string_view parameterName) {
  if (argument == nullptr) {
    throw std::invalid_argument("Value cannot be null. (Parameter '" + std::string(parameterName) + "')");
  }
  return argument;
}

}  // namespace game
