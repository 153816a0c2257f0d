/*
 * Turns a mangled type name into a readable one with the C++ ABI demangler and strips the outer
 * qualifiers; a name that fails to demangle is stripped as it stands.
 */
#include "pellum/services/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace pellum {

std::string TypeNameFromMangled(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                        &std::free);
  std::string full = (status == 0 && demangled) ? std::string(demangled.get()) : std::string(mangled);
  // Drop the qualifiers of the outer name: the last "::" outside template brackets.
  int depth = 0;
  // For a::B<c::D> this ends at 3, giving B<c::D>.
  size_t cut = 0;
  for (size_t i = 0; i < full.size(); ++i) {
    const char c = full[i];
    if (c == '<') ++depth;
    else if (c == '>') --depth;
    else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') cut = i + 2;
  }
  return full.substr(cut);
}

}  // namespace pellum
