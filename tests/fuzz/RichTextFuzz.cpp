// libFuzzer target for the text path that outside input reaches (server-delivered and table
// texts shown in Text elements) and for the asset path guard: rich-text parsing and layout must
// never crash, keep one style per character and links inside the text; a path the guard
// accepts must resolve under the root.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/assets/AssetPath.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto rich = engine::RichText::Parse(input);
  if (rich.styles.size() != rich.chars.size()) std::abort();
  for (const auto& link : rich.links) {
    if (link.firstChar < 0 || link.endChar < link.firstChar || link.endChar > static_cast<int32_t>(rich.chars.size())) {
      std::abort();
    }
  }
  const auto layout = engine::TextLayout::Compute(rich, engine::Rect{0, 0, 300, 200}, 24.0f,
                                                  engine::TextAlignment::Center, true);
  (void)layout.FindLinkAt(rich, 150, 100);
  if (engine::IsSafeAssetPath(input)) {
    const auto resolved = engine::ResolveAssetPath("/tmp/vordan_fuzz_root", input);
    if (resolved && resolved->string().rfind("/tmp/vordan_fuzz_root", 0) != 0) std::abort();
  }
  return 0;
}
