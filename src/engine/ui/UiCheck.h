#pragma once
// The UI check: looks at what the active canvases draw right now, as a player would see it, and
// names every fault it finds, one finding a fault:
//   TextFit        a text whose content does not fit its rectangle (taller or wider than it, or
//                  a word broken in the middle by the wrap), after the text's own best fit;
//   TextScript     a text in a script the current language does not use (Hangul in English);
//   TextKey        a text that is a key of the localisation tables, or a composite placeholder
//                  ("{0}") left unformatted;
//   WhiteImage     an image larger than 24x24 screen pixels drawn in plain white with no sprite;
//   Unmasked       content of a scroll view (or an element marked UiViewport) drawn outside its
//                  viewport with no RectMask2D to cut it;
//   OffCanvas      an element cut by the edge of its canvas (partly outside the screen);
//   CoveredButton  a button whose centre another raycast target of the same screen covers (a
//                  backdrop button of half the screen or more, under its panel, is none);
//   BadgeOverText  a badge (a red dot) drawn over the letters of a text it does not belong to;
//   StackedDims    a second full-screen dim drawn over another one (the screen below turns black);
//   CloseButtons   more than one close button in sight at once (one under the top dim or under
//                  an opaque panel drawn after it is out of sight; a page's own beside the one of
//                  the screen that hosts the page, as hostOfCloseButton names it, counts as one);
//   IdentifierText a label that reads as a name in the code: joined words in camel case
//                  ("RaceTower"), an underscore, or a lone symbol as a button's only text (marks
//                  with no letter or figure of any script: "!", "+", ">", "☰", "×"; a
//                  button showing an icon and no text is none);
//   TextOverlap    the letters of two texts drawn over each other;
//   SmallText      a text whose capitals stand under 9 px tall on the phone's screen (540x1140),
//                  at the size the headless metrics (TextLayout.h) fit it to, so a layout passes or
//                  fails it alike whatever font a build draws with;
//   NoWayOut       a popup in sight with nothing a player sees to leave it by: no button of its
//                  own other than a backdrop, and no text that says how to leave (UiWayOut);
//   SeeThrough     a full-screen panel, not a dim, that lets the screen drawn under it show;
//   PlainImage     an image with no sprite larger than 24x24 screen pixels that is not a panel,
//                  background, dim, bar or frame (by its name, or as a veil, a fill or a page
//                  over the whole screen): a picture left as a coloured box;
//   EnglishText    (only when UiCheckOptions::isOwnLatinWord is given) a text holding a Latin word
//                  of two letters or more that the language's own texts do not use: English
//                  left in a Korean screen. Callers report these apart from the faults above.
// Rules a caller turns on (UiCheckOptions), off by default:
//   EmptyBand      (emptyBands) a framed panel with a band across it, over a third of its height,
//                  where nothing is drawn. A panel is an image that draws a face (alpha 0.5 or
//                  more) in a 9-sliced frame, at least 240x240 px on the phone's screen, not a veil
//                  and not a page over the whole screen. What it holds is what is drawn after it of
//                  its own elements (at alpha 0.1 or more) and of its siblings' that lie wholly on
//                  it: a text by its letters as the headless metrics (TextLayout.h) lay them out,
//                  not by its rectangle; a picture, a plate or an inner panel by its face. The band
//                  runs between what it holds, or from the last of it to the panel's edge: a panel
//                  sized to what it holds, or whose space carries art, passes. With emptyBandPairs,
//                  also a panel whose two widest such bands together take over emptyBandsShare of
//                  its height (what it holds floats in it, a band above and one below);
//   CountOffTile   (countsOnTiles) a count ("x100", "1,200", "85.1K") on an item tile whose letters
//                  lie partly inside the tile and partly past its edge. The tile is the nearest
//                  element up to three levels above the count that is about square (sides within
//                  1.6 of each other, under half the screen's width) and holds a picture of its own;
//                  a count wholly outside its tile (a caption under it), or on a tile that draws no
//                  face (no edge in sight), is none;
//   NoDim          (popupDims) a dialog drawn straight over another screen: a top popup in sight
//                  (under no other popup) with a button of its own in sight, where something the
//                  screens below drew after the last veil before it (a UiDim, which may leave a
//                  bar of the screen out, or a dark plain image over the whole screen), or
//                  anything when there is no veil, is left in sight by its opaque faces. A popup
//                  with an opaque page of its own as wide as the screen over 70% of its height
//                  stands in for a screen and needs none; a hint or a toast (no button) needs
//                  none; two veils are StackedDims;
//   LightDim       (minDimAlpha above 0) a dialog NoDim looks at whose veil, the last one drawn
//                  before it, is fainter than minDimAlpha: the page behind reads as not dimmed,
//                  where the other dialogs dim theirs (a popup fading its veil in is looked at
//                  once it stands);
//   LoneFigure     (loneFigures) a label of figures only (digits with , . / + - % and a K, M or
//                  B after them: "85", "1,1", "30/30", "-10%", "85.1K"; not a timer with ':', not a
//                  multiplier "x2") that has no caption. Its panel is the nearest image above it
//                  with room of twice its height around it (a plate under the figure alone is
//                  none, nor the track of a slider it reads on), else its screen; a caption is a text of the screen holding a letter, in
//                  a panel of a quarter of the screen or less anywhere in it, in a larger one on
//                  its line, within twice its height, or heading its column (above it, over it,
//                  no other such text between); or a list's column header just above the list,
//                  over the figure; or a picture (a sprite, not a sliced frame) of the panel
//                  within twice its height. Figures on a badge or a floating layer are none.
//                  It measures every text as the headless metrics (TextLayout.h) lay it out, so
//                  a layout passes or fails it alike whatever font a build draws with;
//   LabelOnFrame   (labelsInFrames) a label whose drawn letters cross the frame of the button,
//                  tile or plate that holds it, or come within frameRoom (4 px) of it on the
//                  phone's screen; an edge where a viewport cuts the frame (a row half scrolled
//                  out of its list) is none.
//                  The frame is the nearest element up to three levels above the label whose face
//                  its letters reach into: a button drawing a face of its own (not a backdrop of
//                  half the screen), an item tile (as for CountOffTile) drawing a face, or the
//                  plate it stands on (its parent's face under a quarter of the screen: a tag, a
//                  badge, a bar, a row). A label wholly outside a frame is a caption beside it,
//                  which the frame above may hold;
//   LabelCrossed   (labelsCrossed) a label whose letters a bar of its own screen drawn after it
//                  crosses (a rule, an underline, a gauge: nearly opaque, no thicker than a line
//                  of the letters and three times as long as thick; not a veil, nor an element
//                  the label holds);
//   SmallIcon      (minIconSide above 0) an icon set beside a text, drawn with its shorter side
//                  under minIconSide px on the phone's screen: a picture (an image with a sprite
//                  of its own, not a sliced frame or a bar's fill) on a line of a seen text of its
//                  screen (over half the shorter of the two heights shared), at most two lines'
//                  height from its letters and not over them; or a sprite set inside a text
//                  (<sprite name=X>), drawn a square of the text's size. A badge is none, nor a
//                  symbol on a small button's own framed face that holds no words ("+");
//   CrowdedLines   (minLineGap above 0) two texts of one screen, one over the other on a common
//                  stretch of their width, whose letters stand under minLineGap px apart on the
//                  phone's screen: the foot of the upper one's lowest line (a descender's, else the
//                  baseline) and the capitals' top of the lower one's highest line, both as the
//                  headless metrics (TextLayout.h) lay them out, so a layout passes or fails it alike
//                  whatever font a build draws with. Letters over each other are TextOverlap; a text
//                  on a badge is none;
//   MissingGlyph   (missingGlyphs) a label whose text holds a character the font it is drawn with
//                  has no glyph for, in the weight it is drawn in: the font draws an empty box
//                  there. Spaces, line breaks, other invisible marks and inline sprites are none;
//   ButtonOnFrame  (buttonsOnFrames) a button whose rectangle crosses, or comes within
//                  buttonRoom px (on the phone's screen) of, an edge of a frame, band, capsule or
//                  plate of its screen: a face drawn in a 9-sliced frame or a plain colour (alpha
//                  0.3 or more, wholly in sight, not a picture), under the button or over it, that
//                  the button overlaps and does not cover (its own face and what it holds are
//                  none), not a strip across the whole screen's width (a page), a slider's track
//                  (its markers stand on it) or a window (a RectMask2D, a UiViewport). A button
//                  wholly off a frame stands beside it. A close button (isCloseButton) also may not
//                  stand on a band, however far inside its ends: a strip under 1.8 times its height
//                  and over twice its width that holds most of it;
//   TileInRow      (tilesInRows) an item tile (as for CountOffTile, drawing a face and holding a
//                  count, not cut by a viewport; with the square plate it stands on or the halo
//                  drawn round it, if any) that comes within 2 px of the frame of the row it
//                  stands in, or crosses it, on the phone's screen. The row is the nearest band (a face at least twice as wide as
//                  tall, under a quarter of the screen's height) drawn before the tile, by an
//                  element up to three levels above it or by a child of one, that holds the tile's
//                  middle;
//   BarCount       (barCounts) a count drawn on a bar or beside it ("A / B", "A/B" or "N%") that
//                  says another share than the bar's fill shows, by more than barTolerance of the
//                  bar: "64 / 20" over a bar a fifth full. A bar is a slider with a fill or a
//                  filled image (across or up), at least three times as long as thick, of the
//                  count's screen; the count's is the one of its own row or card (sharing the
//                  deepest holder with it), then the nearest, within twice its letters' height
//                  (as the headless metrics lay them out) and in the same list (a scroll view's
//                  content) or out of every list. A count past its need reads as a full bar
//                  ("500/50" on a full bar passes); a text of two shares, a signed share ("+5%",
//                  "-10%"), a threshold ("50%+") or a count marked UiOwnShare is none;
//   BadgeOverPicture (badgePictures) a badge (a red dot) whose round face lies a third or more
//                  over a picture (a sprite, not a sliced frame) drawn before it: an icon (its
//                  host's or a neighbour's), a lock, a portrait. The face of its host (the element
//                  the dot stands on) is the corner it stands in, and whatever holds its host (a
//                  card's art, a background) what it stands on: neither is covered;
//   UnmetButton    (unmetButtons) a live button (active, interactable, drawing a face of its own)
//                  whose own face shows a requirement it does not meet: a figure "A / B" on it
//                  with A under B, A drawn in the short colour (red). A cost beside a button, as
//                  a currency slot's, is none: the button may lead to what is short;
//   TwoSizes       (oneSizeControls) one kind of control drawn in two sizes on one screen, by
//                  more than 2 px (on the phone's screen) and a tenth of its side: its close
//                  buttons, its badges, or the tabs (UiTab) of one bar (siblings). A tab or a
//                  badge its own scale changes (the chosen tab popping out, a dot popping in) is
//                  measured before its scale;
//   LitTab         (only from a rule of the caller's own, UiCheckOptions::extraRule) a lit tab
//                  of a tab bar that is not the tab of the screen in front.
// Elements entirely outside the screen or clipped away are not looked at (a player does not see
// them). The check lays the canvases out first, as the frame would before drawing them, and
// changes nothing else; main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/ui/UiDim.h"

namespace engine {

class Canvas;
class GameObject;

// Marks an element whose children are seen through it as through a window (a slot machine's
// reel, a hand-made list): the check expects it to cut them with a RectMask2D, as a scroll
// view's viewport does.
class UiViewport : public Component {};

// Marks a layer of texts that fly over the scene (damage numbers, status words): they cross one
// another by design, so the check does not hold their letters against other texts.
class UiFloatingLayer : public Component {};

// Marks a text meant to be read in its own script whatever the language (a language's own name in
// a language picker, a label a screen writes in one fixed language): the check does not look at
// its script.
class UiOwnScriptText : public Component {};

// Marks a text that shows what the server sent (a player's, guild's or leader's name): it is the
// data's own, in whatever letters its owner typed, so the check does not hold its script or its
// words against the language.
class UiDataText : public Component {};

// Marks an element only a developer's build makes (the test buttons that grant a kit or wipe the
// data): no player sees it, so the check does not hold its words, or those of the texts under
// it, against the language.
class UiDeveloperAid : public Component {};

// Marks a tab of a tab bar (the button, or the element that holds it; the bar: its siblings that
// carry the mark): the check holds the tabs of one bar to one size.
class UiTab : public Component {};

// Marks a count that reads a share of its own, not the fill of the bar beside it (a whole kill
// count over the kills a level takes, beside the gauge of the level in progress): the check does
// not hold it against the bar.
class UiOwnShare : public Component {};

// Marks a text that tells the player how to leave a popup that has no button for it ("Tap
// anywhere to close", "Drag the Marine"): the popup's way out, as a button would be.
class UiWayOut : public Component {};

enum class UiFindingKind {
  TextFit, TextScript, TextKey, WhiteImage, Unmasked, OffCanvas, CoveredButton,
  BadgeOverText, StackedDims, CloseButtons, IdentifierText, TextOverlap, NoWayOut, SeeThrough,
  SmallText, PlainImage, EnglishText, CountOffTile, NoDim, LoneFigure, LitTab, LabelOnFrame, LabelCrossed, EmptyBand,
  SmallIcon, LightDim, CrowdedLines, MissingGlyph, ButtonOnFrame, TileInRow, BarCount, BadgeOverPicture,
  UnmetButton, TwoSizes,
};

std::string_view UiFindingKindName(UiFindingKind kind);

struct UiFinding {
  UiFindingKind kind = UiFindingKind::TextFit;
  std::string path;    // the element, "Canvas/Screen/Panel/Label"
  std::string detail;  // what is wrong, with the numbers that show it

  // "ui check: TextFit: \"Canvas/.../Label\": <detail>"
  std::string Line() const;
};

struct UiCheckOptions {
  // The language the texts should be in ("en", "ko", ...): Hangul is only read in Korean, kana
  // only in Japanese, Han characters only in Chinese, Japanese and Korean.
  std::string language = "en";
  // Whether a string is a key of the localisation tables; none: keys are not looked for.
  std::function<bool(std::string_view)> isLocalizationKey;
  // The screen an element belongs to: a button counts as covered only by a target of its own
  // screen (a popup over another screen covers that one by design). None: the element just
  // below its root canvas's own children.
  std::function<const GameObject*(const GameObject*)> screenOf;
  // Only the elements at and under this one (one screen); none: every element.
  const GameObject* root = nullptr;
  // Screen pixels an element may reach past an edge before it counts as outside.
  float tolerance = 2.0f;
  // The largest plain white image side (screen pixels) that is not a finding.
  float whiteImageLimit = 24.0f;
  // Whether plain images that stand for pictures are looked for, and the largest side (screen
  // pixels) such an image may have.
  bool plainImages = true;
  float plainImageLimit = 24.0f;
  // Whether a plain image is a panel, background, dim, bar or frame (none: by its name, see
  // UiCheck::NamesASurface).
  std::function<bool(const GameObject*)> isSurface;
  // Whether a button closes its screen (none: the buttons named "...CloseButton" or "Close").
  std::function<bool(const GameObject*)> isCloseButton;
  // The screen that hosts the page a close button belongs to (a hub showing the page as one of its
  // own), where the page's close button and the host's own are one way out for the player; null
  // for a close button of a screen standing alone (none: every close button stands alone).
  std::function<const GameObject*(const GameObject*)> hostOfCloseButton;
  // Whether an element is a badge laid over its host (none: the elements named "RedDot").
  std::function<bool(const GameObject*)> isBadge;
  // The smallest capital height (pixels) a text may have on a screen of `phoneScreen`; texts
  // are measured on the current screen and scaled to that one.
  float minCapHeight = 9.0f;
  Vector2 phoneScreen{540.0f, 1140.0f};
  // Whether a screen (as `screenOf` names it) is a popup (none: a screen that lays a UiDim).
  std::function<bool(const GameObject*)> isPopup;
  // Whether a Latin word (UiCheck::LatinWords) is one the language's own texts use ("VIP" in
  // Korean); none: Latin words are not looked for (no EnglishText findings).
  std::function<bool(std::string_view)> isOwnLatinWord;
  // The rules off by default (see the list above).
  bool countsOnTiles = false;
  bool popupDims = false;
  // The least opacity of the veil under a dialog (LightDim); 0: veils are not measured.
  float minDimAlpha = 0.0f;
  bool loneFigures = false;
  bool emptyBands = false;
  // The smallest side (pixels on `phoneScreen`) of a panel looked at for an empty band, and the
  // share of its height such a band may take.
  float emptyBandPanelSide = 240.0f;
  float emptyBandShare = 1.0f / 3.0f;
  // Whether a panel's two widest empty bands are held together against `emptyBandsShare` of its
  // height (off by default, see EmptyBand).
  bool emptyBandPairs = false;
  float emptyBandsShare = 0.4f;
  bool labelsInFrames = false;
  bool labelsCrossed = false;
  // The room (pixels on `phoneScreen`) a frame leaves round the letters it holds: what a player
  // reads as clear of the edge rather than on it.
  float frameRoom = 4.0f;
  bool buttonsOnFrames = false;
  // The room (pixels on `phoneScreen`) a frame leaves round a button that sits on it.
  float buttonRoom = 2.0f;
  bool tilesInRows = false;
  // The room (pixels on `phoneScreen`) a row leaves round its tiles.
  float tileRoom = 2.0f;
  // The least side (pixels on `phoneScreen`) of an icon beside a text; 0: icons are not measured.
  float minIconSide = 0.0f;
  // The least room (pixels on `phoneScreen`) between the letters of two texts one over the other;
  // 0: lines are not measured.
  float minLineGap = 0.0f;
  bool missingGlyphs = false;
  bool barCounts = false;
  // The share of a bar a count may read off its fill.
  float barTolerance = 0.05f;
  bool badgePictures = false;
  bool unmetButtons = false;
  bool oneSizeControls = false;
  // Whether the font draws a character in a weight (bold or not); none: the current text
  // metrics' font answers (TextMetrics::HasGlyph).
  std::function<bool(char32_t c, bool bold)> hasGlyph;
  // A rule of the caller's own, run after the others: told whether a player sees an element (it
  // is drawn and no opaque face drawn after it covers it; a dim lets it show), it returns its
  // findings, which join the check's.
  std::function<std::vector<UiFinding>(const std::function<bool(const GameObject*)>& seen)> extraRule;
};

struct UiCheck {
  // Every active canvas, in draw order; the findings in that order.
  static std::vector<UiFinding> Run(const UiCheckOptions& options = {});

  // Pieces of the text rules, for callers that check a string on its own.
  static bool UsesForeignScript(std::string_view utf8, std::string_view language, char32_t* found = nullptr);
  static bool HasUnformattedPlaceholder(std::string_view text);
  // Why a label reads as a name in the code (empty: it does not); `onButton` when it is a
  // button's only text.
  static std::string IdentifierReason(std::string_view text, bool onButton);
  // The words of Latin letters, two or more, in a text, in order ("Lv.3 Boss x2" -> "Lv", "Boss");
  // figures and single letters are none.
  static std::vector<std::string> LatinWords(std::string_view text);
  // Whether an element's name says it is a surface drawn as a plain colour: a panel, background,
  // dim, bar or frame ("ListPanel", "TitleBg", "HpBarFill", "SlotFrame", "RouletteBoard").
  static bool NamesASurface(std::string_view name);
  // Whether a label is a count (figures with , . and a lone x or K/M/B: "x100", "1,200",
  // "85.1K"), and whether it is figures only (a count, or figures with / + - %: "30/30", "+5%").
  static bool IsCount(std::string_view text);
  static bool IsFigures(std::string_view text);
  // The share a text reads, as a count and what it counts to: "64 / 20" and "Lv.3 - 64/20" (64, 20),
  // "1.2K/5K" (1200, 5000), "10%" (10, 100). None when it reads none or more than one, and for a
  // signed share ("+5%"), a threshold ("50%+") or a chain of figures ("3/5/10").
  static std::optional<std::pair<double, double>> ShownShare(std::string_view text);
  // The element's path as findings name it ("Canvas/Screen/Panel/Label").
  static std::string PathOf(const GameObject* go);

  // The height of a font's capitals over its size, as SmallText takes it whatever font the build
  // draws with (the game's font has 0.73; an approximate measure errs on the small side).
  static constexpr float CAP_HEIGHT_RATIO = 0.7f;
};

}  // namespace engine
