/*
 * Strips one leading UTF-8 byte-order mark without copying, so the result still points into the
 * caller's buffer.
 */
#include "engine/assets/AssetFile.h"

namespace engine {

std::string_view WithoutBom(std::string_view text) {
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
      static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF) {
    text.remove_prefix(3);
  }
  return text;
}

}  // namespace engine
