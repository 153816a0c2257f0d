#pragma once
// Base64 with the standard alphabet and "=" padding.

#include <functional>
#include <optional>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

std::string Base64Encode(ByteView data);

// Strict decoding: white space (space, tab, CR, LF) is skipped; the remaining characters must be
// of the alphabet, a multiple of four long, with at most two "=" at the very end. Anything else
// gives no value.
std::optional<Bytes> Base64Decode(std::string_view text);

// The size Base64Decode gives for a text without white space: whole groups of four, less the "="
// at the end; no value for a text of another length. Only the length and the end are looked at.
std::optional<size_t> Base64DecodedSize(std::string_view text);

// True where the text holds white space that Base64Decode skips.
bool Base64HasSpace(std::string_view text);

// Base64Decode for a text without white space, a run at a time: each run's bytes are handed to
// `take` while they are still in the cache. False where Base64Decode of the text gives no value,
// or where the text holds white space (such a text may still decode with Base64Decode); some runs
// may have been handed over by then.
bool Base64DecodeRuns(std::string_view text, const std::function<void(ByteView)>& take);

}  // namespace engine::crypto
