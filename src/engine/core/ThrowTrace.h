#pragma once
// Where a C++ exception was thrown. Every throw of the process records the call stack at its
// throw (the C++ runtime's throw entry is hooked for that); StackTraceOf answers the stack of an
// exception caught by reference, one frame a line, innermost first. The record lives with the
// thread that threw and covers its last few throws, so ask in the handler (or soon after, on the
// same thread): an exception thrown elsewhere, one created without a throw, or one whose record
// was overwritten by later throws gives the empty text. A rethrow keeps the first throw's stack.

#include <exception>
#include <string>

namespace engine {

std::string StackTraceOf(const std::exception& caught);

}  // namespace engine
