/*
 * Inflates and compresses whole in-memory buffers through zlib. Inflation grows its output chunk
 * by chunk and sorts the outcome into a status, so bad input is reported without a throw;
 * compression makes a single deflate call and throws on failure.
 */
#include "engine/crypto/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace engine::crypto {
namespace {
constexpr int GZIP_WINDOW_BITS = 15 + 16;  // 15-bit window, gzip wrapper only
constexpr size_t CHUNK = 64 * 1024;
}  // namespace

bool HasGzipMagic(ByteView data) { return data.size() >= 2 && data[0] == 0x1F && data[1] == 0x8B; }

InflateResult GzipInflate(ByteView data, size_t maxInflatedBytes) {
  InflateResult result;
  if (!HasGzipMagic(data)) return result;

  z_stream stream{};
  if (inflateInit2(&stream, GZIP_WINDOW_BITS) != Z_OK) {
    result.status = InflateStatus::Broken;
    return result;
  }
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());

  Bytes out;
  int rc = Z_OK;
  while (rc == Z_OK) {
    if (out.size() > maxInflatedBytes) break;
    size_t before = out.size();
    // The output may grow one byte past the cap, which tells "exactly full" from "too large". With
    // a cap of 100 the room is 101: a 100-byte text ends normally, while a longer one reaches 101
    // and is refused.
    size_t room = std::min(CHUNK, maxInflatedBytes + 1 - before);
    out.resize(before + room);
    stream.next_out = out.data() + before;
    stream.avail_out = static_cast<uInt>(room);
    rc = inflate(&stream, Z_NO_FLUSH);
    out.resize(before + (room - stream.avail_out));
    if (rc == Z_BUF_ERROR && stream.avail_in == 0) break;  // truncated stream
  }
  inflateEnd(&stream);

  // Size is tested before the end marker, because a stream of exactly cap + 1 bytes can also
  // finish with Z_STREAM_END.
  if (out.size() > maxInflatedBytes) {
    result.status = InflateStatus::TooLarge;
  } else if (rc == Z_STREAM_END) {
    result.status = InflateStatus::Inflated;
    result.bytes = std::move(out);
  } else {
    result.status = InflateStatus::Broken;
  }
  return result;
}

Bytes GzipCompress(ByteView data) {
  z_stream stream{};
  // The fastest level: what it compresses crosses the loopback, where a third more bytes cost
  // nothing and the default level's time (a dozen milliseconds for the table download) is felt.
  if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, GZIP_WINDOW_BITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  // The buffer is sized from deflateBound so that one Z_FINISH call can complete the stream; any
  // result other than Z_STREAM_END counts as failure.
  Bytes out(deflateBound(&stream, static_cast<uLong>(data.size())) + 32);
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&stream, Z_FINISH);
  deflateEnd(&stream);
  if (rc != Z_STREAM_END) throw std::runtime_error("deflate failed");
  out.resize(stream.total_out);
  return out;
}

}  // namespace engine::crypto
