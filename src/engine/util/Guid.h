#pragma once
// A new random identifier in the 36-character hyphenated lower-case hexadecimal form
// ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", version 4), from the operating system's CSPRNG.

#include <string>

namespace engine {

std::string NewGuid();

}  // namespace engine
