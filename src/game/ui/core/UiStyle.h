#pragma once
// The game's style sheet: the figures every screen template takes its look from, so two dialogs
// of one kind read alike. Sizes are in the canvas's reference units (1440 x 3040; a unit is
// 0.375 px on a 540 x 1140 phone). A template that needs a figure of this kind takes it from here
// rather than writing a number of its own; a screen whose layout is fixed elsewhere keeps it.
//
// What it holds: the spacing unit, the room a frame leaves round its label, the dialog widths and
// their title band, the title, caption and value type sizes, the icon sizes (an icon beside a text
// is never drawn under ICON_MIN), and the colours of the banners and buttons that recur across
// screens.

#include "engine/core/Vector2.h"
#include "engine/ui/Color.h"

namespace game::UiStyle {

// A length of the reference canvas in pixels of the 540 x 1140 phone.
constexpr float REFERENCE_WIDTH = 1440.0f;
constexpr float PHONE_WIDTH = 540.0f;
constexpr float OnPhone(float units) { return units * PHONE_WIDTH / REFERENCE_WIDTH; }

// ---- spacing ----
// The unit every gap is a whole number of: two elements side by side stand at least one unit
// apart (7.5 px on the phone), lines of text at least one unit between their boxes.
constexpr float SPACING = 20.0f;
constexpr float Space(int units) { return SPACING * static_cast<float>(units); }
// The room a panel leaves between its frame and what it holds.
constexpr float PANEL_PADDING = Space(2);
// The least room between the boxes of two lines of text, or a line and the element under it.
constexpr float LINE_GAP = SPACING / 2.0f;
// The least room between the letters of two lines of text one over the other (3 px on the phone):
// the foot of the upper line's letters and the capitals' top of the lower one.
constexpr float LINE_INK_GAP = 8.0f;

// The room a row (a list's row, an offer's, a pass's) leaves round a reward tile it holds, and the
// halo or plate the tile stands on, at each edge: 4.5 px on the phone.
constexpr float TILE_ROW_MARGIN = 12.0f;
// The room an item tile's amount keeps over the inner edge of the tile frame's rim, as drawn
// (3.75 px on the phone whatever the tile's scale), so the figures never sit on the frame.
constexpr float TILE_FOOT_ROOM = LINE_GAP;

// Lays elements down a column from `top` (a y from the parent's centre), each `gap` under the one
// above it: Next(height) is the centre of the next element of that height.
struct Column {
  float top;
  float gap = LINE_GAP;
  constexpr float Next(float height) {
    const float centre = top - height / 2.0f;
    top -= height + gap;
    return centre;
  }
  // More room before the next element.
  constexpr void Skip(float room) { top -= room; }
};

// ---- labels in frames ----
// The least room a frame (a button's, a tab's, a tag's, a tile's) leaves between its edge and the
// letters it holds: 4 px on the phone, what a player reads as clear of the edge rather than on it.
constexpr float LABEL_ROOM_ON_PHONE = 4.0f;
constexpr float LABEL_ROOM = LABEL_ROOM_ON_PHONE * REFERENCE_WIDTH / PHONE_WIDTH;

// ---- dialogs ----
// A popup is either a standard dialog (a message, an offer, an upgrade, a small list) or a wide
// one (a ranking, a list of rows with several columns); nothing in between. The standard one fits
// between the main lobby's button columns on the narrowest phone (20:9), so a popup over the
// lobby leaves them whole.
constexpr float DIALOG_WIDTH = 980.0f;
constexpr float DIALOG_WIDTH_WIDE = 1240.0f;
// The band a dialog's title stands on, across the dialog's head, and the title on it.
constexpr float TITLE_BAND_HEIGHT = 120.0f;
constexpr float TitleBandWidth(float dialogWidth) { return dialogWidth - 2.0f * SPACING; }
constexpr engine::Vector2 TitleBandSize(float dialogWidth) { return {TitleBandWidth(dialogWidth), TITLE_BAND_HEIGHT}; }
// How far in from its edge a popup frame's rim reaches (its face starts there).
constexpr float POPUP_FRAME_RIM = 16.0f;
// A dialog's close button of side `side` stands in its top-right corner one unit inside the
// frame's rim, clear of the frame on both sides: its x and y from the dialog's centre.
constexpr float CLOSE_BUTTON_INSET = POPUP_FRAME_RIM + SPACING;
constexpr float CloseButtonX(float dialogWidth, float side) { return dialogWidth / 2.0f - CLOSE_BUTTON_INSET - side / 2.0f; }
constexpr float CloseButtonY(float dialogHeight, float side) { return dialogHeight / 2.0f - CLOSE_BUTTON_INSET - side / 2.0f; }
// The side of a close button on a page's title band (TitleBandCloseButton): one inset from the
// band's right end and centred on its height, as a dialog's stands in its frame's corner.
constexpr float CLOSE_BUTTON_SIDE = 80.0f;
// A title band on a dialog with a close button ends one unit short of the button, so the button
// stands beside the band rather than on its end: the band's width, centred on the dialog.
constexpr float TitleBandWidthBesideClose(float dialogWidth, float side) {
  return 2.0f * (CloseButtonX(dialogWidth, side) - side / 2.0f - SPACING);
}
// The centre of the title band from the dialog's centre, `dialogHeight` tall: one unit under the top.
constexpr float TitleBandY(float dialogHeight) { return dialogHeight / 2.0f - SPACING - TITLE_BAND_HEIGHT / 2.0f; }

// ---- type ----
// A dialog's or a screen's title, a heading inside it, a value (an amount, a level, a count) and
// the caption that says what a value is. The smallest, CAPTION_FONT_SIZE, is at the readable
// minimum (UITemplates::MIN_FONT_SIZE).
constexpr float TITLE_FONT_SIZE = 52.0f;
constexpr float HEADING_FONT_SIZE = 44.0f;
constexpr float VALUE_FONT_SIZE = 40.0f;
constexpr float CAPTION_FONT_SIZE = 36.0f;

// ---- icons ----
// An icon set in a line of text (a currency beside its amount, a mark beside a caption), the
// icon of an item in a tile, and a picture that is the tile's subject. ICON_MIN is the least any
// icon beside a text is drawn at: 15 px on the phone, a head above the capitals of the smallest
// text, so the mark reads as a picture and not a speck (a sprite set inside a text is drawn a
// square of the text's size: such a text is never set under ICON_MIN).
constexpr float ICON_MIN = 48.0f;
constexpr float ICON_INLINE = 56.0f;
constexpr float ICON_ITEM = 100.0f;
constexpr float ICON_TILE = 140.0f;
constexpr engine::Vector2 INLINE_ICON_SIZE{ICON_INLINE, ICON_INLINE};
constexpr engine::Vector2 ICON_MIN_SIZE{ICON_MIN, ICON_MIN};
// The least size of a text that sets a sprite inside itself ("<sprite name=Gem> 100"): the sprite
// is drawn a square of the text's size.
constexpr float INLINE_SPRITE_FONT_SIZE = ICON_MIN;
// An inline icon no smaller than ICON_MIN however small the row it sits in.
constexpr float InlineIcon(float asked) { return asked < ICON_MIN ? ICON_MIN : asked; }

// ---- colours ----
// The banner across a result's head (a standard dialog's band, deeper for its large words): gold
// for a clear, deep red for a failure.
constexpr engine::Vector2 RESULT_BANNER_SIZE{TitleBandWidth(DIALOG_WIDTH), 160.0f};
constexpr engine::Color SUCCESS_BANNER_COLOR{0.95f, 0.75f, 0.2f, 1.0f};
constexpr engine::Color FAILURE_BANNER_COLOR{0.55f, 0.15f, 0.15f, 1.0f};
// The buttons: the main action blue, the one action a screen leads to (start, buy) orange, a
// button that leaves its dialog a quiet navy under the close icon.
constexpr engine::Color PRIMARY_BUTTON_COLOR{0.2f, 0.45f, 0.8f, 1.0f};
constexpr engine::Color ACCENT_BUTTON_COLOR{0.9f, 0.55f, 0.15f, 1.0f};
constexpr engine::Color CLOSE_BUTTON_COLOR{0.15f, 0.18f, 0.26f, 1.0f};
// A button's words on a bright coloured face (gold, yellow), where white letters fade into it:
// dark ink. A white face is left out, since it carries its own art under the words.
constexpr engine::Color DARK_LABEL_COLOR{0.18f, 0.11f, 0.03f, 1.0f};
constexpr bool IsBrightColouredFace(engine::Color face) {
  const float light = 0.2126f * face.r * face.r + 0.7152f * face.g * face.g + 0.0722f * face.b * face.b;
  const float high = face.r > face.g ? (face.r > face.b ? face.r : face.b) : (face.g > face.b ? face.g : face.b);
  const float low = face.r < face.g ? (face.r < face.b ? face.r : face.b) : (face.g < face.b ? face.g : face.b);
  return light > 0.45f && high - low > 0.3f;
}

}  // namespace game::UiStyle
