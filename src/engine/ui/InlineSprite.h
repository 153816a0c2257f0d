#pragma once
// Inline sprites of rich text: <sprite name=X> (or <sprite name="X">) stands for one character,
// INLINE_SPRITE_CHAR, in the parsed text, drawn by a window backend as the sprite named X in a
// square of the font size. Headless, the markup stays in the Text's text and the parsed text holds
// the placeholder character. The game tells the engine how a name becomes a sprite; without a
// resolver, or for a name it does not know, the place stays empty.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Sprite;

inline constexpr char32_t INLINE_SPRITE_CHAR = U'\uFFFC';

// The sprite name of the inside of a tag ("sprite name=Gem" → "Gem"), or none.
std::optional<std::string> ParseInlineSpriteTag(std::u32string_view inner);
// The names of the sprite tags of a markup text, in order: the k-th INLINE_SPRITE_CHAR of its
// parsed form is the k-th name.
std::vector<std::string> InlineSpriteNames(std::string_view markup);

using InlineSpriteResolver = std::function<std::shared_ptr<const Sprite>(std::string_view name)>;
void SetInlineSpriteResolver(InlineSpriteResolver resolver);
std::shared_ptr<const Sprite> ResolveInlineSprite(std::string_view name);

}  // namespace engine
