/*
 * Reads sprite names out of rich text markup and turns a name into a sprite through one resolver
 * shared by the whole process. InlineSpriteNames finds the tags and leaves the reading of each to
 * ParseInlineSpriteTag; ResolveInlineSprite works separately and returns null while no resolver is
 * set.
 */
#include "engine/ui/InlineSprite.h"

#include "engine/ui/RichText.h"
#include "engine/util/String.h"

namespace engine {

namespace {

InlineSpriteResolver& InlineSpriteResolverSlot() {
  static InlineSpriteResolver resolver;
  return resolver;
}

}  // namespace

std::optional<std::string> ParseInlineSpriteTag(std::u32string_view inner) {
  constexpr std::u32string_view head = U"sprite";
  // The size test comes first because it guards the index. The space is required, so "sprites
  // name=Gem" is no sprite tag.
  if (inner.size() <= head.size() || inner.substr(0, head.size()) != head || inner[head.size()] != U' ') return std::nullopt;
  std::u32string_view rest = inner.substr(head.size());
  while (!rest.empty() && rest.front() == U' ') rest.remove_prefix(1);
  constexpr std::u32string_view key = U"name=";
  if (rest.substr(0, key.size()) != key) return std::nullopt;
  rest.remove_prefix(key.size());
  while (!rest.empty() && rest.back() == U' ') rest.remove_suffix(1);
  // The length test keeps a lone quote from counting as both opening and closing one.
  if (rest.size() >= 2 && (rest.front() == U'"' || rest.front() == U'\'') && rest.back() == rest.front())
    rest = rest.substr(1, rest.size() - 2);
  if (rest.empty()) return std::nullopt;
  std::string name;
  for (char32_t c : rest) str::AppendUtf8(name, c);
  return name;
}

std::vector<std::string> InlineSpriteNames(std::string_view markup) {
  std::vector<std::string> names;
  const std::vector<char32_t> cps = DecodeUtf8(markup);
  bool noparse = false;
  for (size_t i = 0; i < cps.size(); ++i) {
    if (cps[i] != U'<') continue;
    size_t close = i + 1;
    while (close < cps.size() && cps[close] != U'>' && cps[close] != U'<') ++close;
    // A "<" met before any ">" makes the first one plain text. Since i has not moved, the scan
    // tries the second: "<<sprite name=Gem>" still yields Gem.
    if (close >= cps.size() || cps[close] != U'>') continue;
    const std::u32string_view inner(cps.data() + i + 1, close - i - 1);
    if (inner == U"noparse") noparse = true;
    else if (inner == U"/noparse") noparse = false;
    else if (!noparse) {
      // Tags inside noparse are skipped, and so is a tag without a usable name.
      if (std::optional<std::string> name = ParseInlineSpriteTag(inner)) names.push_back(std::move(*name));
    }
    i = close;
  }
  return names;
}

void SetInlineSpriteResolver(InlineSpriteResolver resolver) { InlineSpriteResolverSlot() = std::move(resolver); }

std::shared_ptr<const Sprite> ResolveInlineSprite(std::string_view name) {
  const InlineSpriteResolver& resolver = InlineSpriteResolverSlot();
  return resolver ? resolver(name) : nullptr;
}

}  // namespace engine
