#pragma once
// Cryptographic random bytes (IVs, tokens). Callers that need reproducible output in tests take a
// RandomFill and pass their own; everyone else uses FillRandom.

#include <functional>
#include <span>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

using RandomFill = std::function<void(std::span<uint8_t>)>;

// Fills the whole buffer from the operating system's CSPRNG; throws std::runtime_error when it
// cannot.
void FillRandom(std::span<uint8_t> buffer);
Bytes RandomBytes(size_t count);

}  // namespace engine::crypto
