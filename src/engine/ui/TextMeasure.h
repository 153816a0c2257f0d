#pragma once
// Texts laid out with metrics other than the current ones: the UI check measures with the
// headless metrics whatever font a build draws with, so its answers are the same in every build.

#include "engine/ui/TextLayout.h"

namespace engine {

class Text;

// TextLayout::Compute with the given metrics in place of the current ones.
TextLayout ComputeTextLayout(const RichText& text, const Rect& area, float fontSize, TextAlignment alignment, bool wrap,
                             float lineSpacing, const TextMetrics& metrics);
// The same into an existing layout, reusing its storage; with the text's own cache only the
// paragraphs that changed since its last layout are measured.
void ComputeTextLayoutInto(TextLayout& out, const RichText& text, const Rect& area, float fontSize,
                           TextAlignment alignment, bool wrap, float lineSpacing, const TextMetrics& metrics,
                           TextLayoutCache* cache = nullptr);

// The layout the text has with the given metrics, best fit included (Text::Layout is this with the
// current metrics, kept); the size it is laid out at goes to `effectiveFontSize` when given.
TextLayout LayoutTextWith(const Text& text, const TextMetrics& metrics, float* effectiveFontSize = nullptr);

}  // namespace engine
