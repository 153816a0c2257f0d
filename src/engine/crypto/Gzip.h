#pragma once
// gzip detection and inflation over zlib, with a cap on the inflated size.

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

inline constexpr size_t DEFAULT_MAX_INFLATED_BYTES = 64u * 1024u * 1024u;

enum class InflateStatus {
  Inflated,  // the input was a gzip stream; the output holds its content
  NotGzip,   // the input does not start with the gzip magic 1F 8B
  Broken,    // the input starts with the magic but is not a readable gzip stream
  TooLarge,  // the stream inflates past the cap; inflation stopped there
};

struct InflateResult {
  InflateStatus status = InflateStatus::NotGzip;
  Bytes bytes;  // only for Inflated
};

bool HasGzipMagic(ByteView data);
InflateResult GzipInflate(ByteView data, size_t maxInflatedBytes = DEFAULT_MAX_INFLATED_BYTES);

// Compresses into one gzip member at the fastest level (used by tests and by the loopback server
// for large replies).
Bytes GzipCompress(ByteView data);

}  // namespace engine::crypto
