#pragma once
// The templates of the UI core: the nine layer canvases ("UI/@UI" … "UI/@ServerLoading") and
// the common screens built here ("UI/ToastUI", "UI/ConfirmPopupUI",
// "UI/ServerLoadingPopupUI"). Templates live in the
// engine runtime's registry, so each runtime registers them; a template already registered at a
// path (a test's or a later layout's) is left alone.

#include <algorithm>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/object/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/UiStyle.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class LoopGridView;
class RedDotComponent;

struct UITemplates {
  static void RegisterCanvases();
  static void RegisterScreens();
  static void RegisterAll() {
    RegisterCanvases();
    RegisterScreens();
  }
  // The canvas sort order of a layer: later layers draw (and take pointers) above earlier ones.
  static constexpr int CanvasSortingOrder(int layer) { return layer * 100; }

  // The template path of a screen or widget class ("UI/" + its name).
  template <class T>
  static std::string ScreenPath() {
    return "UI/" + UIManager::TypeName(typeid(T));
  }
  // Registers the builder unless a template is registered at the path already.
  static void RegisterOnce(const std::string& path, engine::TemplateBuilder builder) {
    engine::Templates::RegisterOnce(path, std::move(builder));
  }
  // The same for a screen others open by its class name (routes, doors): the screen type is
  // registered with the template.
  template <class T>
  static void RegisterScreenOnce(engine::TemplateBuilder builder) {
    ScreenTypeRegistry::Register<T>();
    RegisterOnce(ScreenPath<T>(), std::move(builder));
  }

  // Layout helpers of the built-in templates and scenes: a child with a centred rectangle of the
  // given size at a position from its parent's centre, and such a child with a centred label (a
  // text longer than the box shrinks to fit it, down to half its font size).
  static engine::GameObject* Element(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                     engine::Vector2 position = {});
  static engine::Text* Label(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                             engine::Vector2 position, float fontSize);
  // A bare figure (a countdown, a count, a level) that reads after its caption on one line: the
  // localised `captionKey` right-aligned in the box's left part ("<name>Caption"), the figure
  // left-aligned in the rest ("<name>Text"), a short gap between. `captionShare`: the caption's
  // part of the width. Returns the figure's label, which its screen fills.
  static engine::Text* CaptionedFigure(engine::GameObject& parent, const std::string& name,
                                       const std::string& captionKey, engine::Vector2 size, engine::Vector2 position,
                                       float fontSize, float captionShare = 0.5f);
  // The caption that CaptionedFigure set before `figure` ("<name>Caption" beside "<name>Text"), for
  // a screen whose caption follows its state (starts in / ends in); none for any other label.
  static engine::Text* CaptionOf(engine::Text* figure);
  // A bar (a gauge, a track, a count over its fill) that reads after its caption on one row: the
  // localised `captionKey` right-aligned in the row's left part ("<name>Caption", `captionShare` of
  // the width); hands back the caption and the rest of the row, where the caller stands its bar.
  struct CaptionedRow {
    engine::Text* caption = nullptr;
    engine::Vector2 size;
    engine::Vector2 position;
  };
  static CaptionedRow CaptionBeside(engine::GameObject& parent, const std::string& name, const std::string& captionKey,
                                    engine::Vector2 size, engine::Vector2 position, float fontSize,
                                    float captionShare = 0.3f);
  // A label's font size, never under MIN_FONT_SIZE, with best fit down to half the size asked for
  // for a text its box cannot hold; a box too low for a line of it grows about its centre. MIN_FONT_SIZE:
  // the size, in reference units, whose capitals stand 9 px tall on a 540x1140 phone (the
  // smallest a player reads at arm's length).
  // `drawScale`: the scale the label is drawn at (an element shown smaller than laid out); its
  // letters grow against it.
  static void SetReadableFontSize(engine::Text& text, float fontSize, float drawScale = 1.0f);
  static constexpr float MIN_FONT_SIZE = 35.0f;
  // An image of one colour on the object (taking pointers only when asked).
  static engine::Image* Fill(engine::GameObject& object, engine::Color color, bool raycast = false);
  static constexpr float BOTTOM_TAB_BAR_HEIGHT = 180.0f;
  // A page of the lobby's bottom tabs, and a page opened over one: the screen's whole width from
  // its top down to the tab bar's top edge (BOTTOM_TAB_BAR_HEIGHT above the foot), which stays in
  // sight and in reach under it as the way between the tabs. The root becomes the page: opaque in
  // `color`, taking the taps the lobby under it would, so nothing of the lobby shows or answers
  // beside it. A title band ("TitleBand", TAB_PAGE_TITLE_HEIGHT tall) runs across its top with the
  // page's name ("TitleText", `title` as given); the rest of the page under the band,
  // TAB_PAGE_BODY_HEIGHT tall, holds the screen's rows (TabPageRows). No card floats on the page:
  // its rows stand on the page itself.
  // A page whose screen has a close button of its own carries it on the band's right end
  // (TabPageCloseButton), the same place on every page.
  struct TabPageParts {
    engine::GameObject* page = nullptr;
    engine::GameObject* band = nullptr;
    engine::Text* title = nullptr;
  };
  static TabPageParts TabPage(engine::GameObject& root, const std::string& title, engine::Color color);
  // A block of rows laid out from its own centre, `size` large, hanging from the title band's foot
  // (centred across the page): where a page's rows start.
  static engine::GameObject* TabPageRows(const TabPageParts& page, const std::string& name, engine::Vector2 size);
  // The same block for rows laid out for a smaller panel, drawn larger to fill the page: scaled
  // evenly (never below 1) until it is as tall as the body or as wide as TAB_PAGE_ROWS_MAX_WIDTH.
  static engine::GameObject* ScaledTabPageRows(const TabPageParts& page, const std::string& name, engine::Vector2 size);
  static constexpr float TAB_PAGE_ROWS_MAX_WIDTH = 1340.0f;
  // Puts the page's close button on its title band: UiStyle::CLOSE_BUTTON_SIDE square, one
  // UiStyle::CLOSE_BUTTON_INSET in from the band's right end and centred on its height, as a
  // dialog's button stands in its frame's corner (UiStyle::CloseButtonX/CloseButtonY). The button
  // moves under the band (its name stays, so a path that finds it below the screen still does);
  // it should be built at CLOSE_BUTTON_SIDE, since its icon keeps the size it was made with.
  static void TabPageCloseButton(const TabPageParts& page, engine::Button& button);
  // A dialog's close button in its frame's top-right corner (UiStyle::CloseButtonX/CloseButtonY
  // of a dialog of `dialogSize`, the button a child of the dialog laid out from its centre, at the
  // size it was built with), and the title band beside it: one unit under the frame's top, centred
  // and ending one unit short of the button (UiStyle::TitleBandWidthBesideClose), the band's image
  // taking the title band's frame. The band is returned; its title goes on it.
  static void CornerCloseButton(engine::Button& button, engine::Vector2 dialogSize);
  static engine::GameObject* TitleBandBesideClose(engine::GameObject& dialog, engine::Vector2 dialogSize, float closeSide);
  static constexpr float TAB_PAGE_TITLE_HEIGHT = 150.0f;
  static constexpr float TAB_PAGE_BODY_HEIGHT =
      engine::Canvas::DEFAULT_REFERENCE_RESOLUTION.y - BOTTOM_TAB_BAR_HEIGHT - TAB_PAGE_TITLE_HEIGHT;
  static constexpr float TAB_PAGE_TITLE_FONT_SIZE = 56.0f;
  static constexpr const char* PAGE_TITLE_BAND_SPRITE = "Sprites/UI/Common/page_title_band";
  // A vertical list cut to its rectangle: a clamped scroll view "<name>" over its "Content" child,
  // which a recycling grid lays out; the caller gives the grid its row templates and sizes.
  static LoopGridView* VerticalLoopGrid(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                        engine::Vector2 position);
  // The words a popup left by a tap on its background shows on that background, its way out as a
  // player sees it ("TapToCloseText", marked for the UI check as the popup's way out).
  // The line stands on its plate ("TapToCloseBackdrop", framed as a popup's panel): nothing of the
  // screen behind shows under the words. PlaceTapToCloseHint moves the line and its plate together;
  // the plate takes `plateWidth` (a popup's own width, so it reads as the panel's foot), or without
  // one the words' width and a margin, and `plateHeight`, or without one TAP_TO_CLOSE_PLATE_HEIGHT.
  static engine::Text* TapToCloseHint(engine::GameObject& background, engine::Vector2 position);
  static void PlaceTapToCloseHint(engine::Text& hint, float y, float plateWidth = 0.0f, float plateHeight = 0.0f);
  // The same line inside a popup's own panel, the panel its plate: the foot of the panel,
  // `footRoom` high over its bottom edge, holds it, centred in what of that room the frame's rim
  // (POPUP_FRAME_RIM) leaves, and anchored to that edge, so it keeps to the foot whatever height
  // the panel takes; as wide as the panel less TAP_TO_CLOSE_LINE_INSET each side. The panel
  // leaves that room free of its other content, and takes no tap there, so a tap on the words
  // goes on through the panel to the popup's background.
  static engine::Text* TapToCloseLine(engine::GameObject& panel, float footRoom);
  // How far in from its edge the popup frame's rim reaches (its face starts there).
  static constexpr float POPUP_FRAME_RIM = UiStyle::POPUP_FRAME_RIM;
  static constexpr float TAP_TO_CLOSE_LINE_HEIGHT = 50.0f;
  static constexpr float TAP_TO_CLOSE_LINE_FONT_SIZE = 38.0f;
  static constexpr float TAP_TO_CLOSE_LINE_INSET = 60.0f;
  static constexpr engine::Color TAP_TO_CLOSE_LINE_COLOR{0.78f, 0.84f, 0.95f, 1.0f};
  static constexpr const char* TAP_TO_CLOSE_PLATE = "TapToCloseBackdrop";
  static constexpr float TAP_TO_CLOSE_PLATE_HEIGHT = 100.0f;
  static constexpr float TAP_TO_CLOSE_PLATE_MIN_WIDTH = 300.0f;
  static constexpr float TAP_TO_CLOSE_PLATE_MARGIN = 60.0f;
  // A full-screen dim behind a popup that takes the taps (named "Dim"), wearing the veil.
  static engine::GameObject* Dim(engine::GameObject& root);
  // The one veil every dialog lays over the page it was opened over, so each dims what lies
  // behind it alike: the translucent DIM_VEIL_SPRITE in DIM_COLOR, marked as the popup's dim
  // (engine::UiDim). A screen that fades its dim in fades a group over it, never this colour.
  // Returns the image; null is let through.
  static engine::Image* Veil(engine::Image* image);
  static constexpr engine::Color DIM_COLOR{0.07f, 0.09f, 0.18f, 0.98f};
  // The faintest a dialog's veil is drawn once it stands (the veil under a group that fades to
  // 0.8 of it passes): the UI check holds every dialog to it.
  static constexpr float DIM_MIN_ALPHA = 0.75f;
  // A child button of one colour with a centred label named "Text".
  static engine::Button* LabelledButton(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                        engine::Vector2 position, engine::Color color, const std::string& label,
                                        float fontSize = 36.0f);
  // A button element with its own image of that colour and a centred label "Text" (handed out
  // through `label` when asked).
  static engine::Button* TextButton(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                    engine::Vector2 position, engine::Color color, const std::string& caption,
                                    float fontSize, engine::Text** label = nullptr);
  // A switch drawn as a tick box: the 100-wide box is the button, its tick (hidden until the
  // owner shows it) sits inside, and the caption "Skip" stands to its right, so it reads as a
  // setting rather than as one more action button.
  struct TickBoxParts {
    engine::Button* button = nullptr;
    engine::GameObject* tick = nullptr;
  };
  static TickBoxParts SkipTickBox(engine::GameObject& parent, const std::string& name, const std::string& tickName,
                                  engine::Vector2 position, float labelWidth = 150.0f);
  // The same element without its button, for a button of another kind (the shared button
  // widgets); its image and its label are handed out. The label keeps clear of the button's
  // sides by ButtonLabelInset and of its top and foot by UiStyle::LABEL_ROOM, so a long word or a
  // wrapped name shrinks inside the frame rather than touching it.
  static engine::GameObject* ButtonFace(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                        engine::Vector2 position, engine::Color color, const std::string& caption,
                                        float fontSize, engine::Image** image, engine::Text** label);
  // The room a button's label leaves at each side of it: a tenth of the button's width, at most
  // a quarter of its height (a wide bar keeps its words near its ends), never under the style
  // sheet's label room.
  static float ButtonLabelInset(engine::Vector2 size) {
    return std::max(UiStyle::LABEL_ROOM, std::min(0.1f * size.x, 0.25f * size.y));
  }
  // A caption that is one symbol standing for an icon ("?" help, "!" notice, "=" settings, "%"
  // drop rates, "+" buy more, "<" back or the page before, ">" the page after), or "X" on a button
  // that leaves its screen or panel ("CloseButton", "...CloseButton", "...Close", "CancelButton",
  // "ExitButton..."), which wears the close icon: the
  // button shows the icon's art (an "Icon" child) in place of the bare symbol, whose label is
  // left empty. False, and nothing changes, for any other caption.
  static bool SymbolIcon(engine::GameObject& button, engine::Text& label, const std::string& caption);
  // A tab of a tab row: its image takes the tab frame (TAB_SPRITE, 9-sliced). Screens tint the
  // chosen tab white and the others grey or clear, so the frame's own colours show the choice
  // and the white label stays readable on it. Null is let through.
  static engine::Button* Tab(engine::Button* button);
  // The badge of an element at the size its screen gives every dot it shows: the element's own
  // (added when missing), `size` large whatever the element's height, in the element's top-right
  // corner moved by `offset` (outwards for x and y above zero), so it stands clear of the
  // element's picture.
  static RedDotComponent* SizedBadge(engine::GameObject& element, engine::Vector2 size, engine::Vector2 offset = {});
  static constexpr engine::Color TAB_CHOSEN_TINT{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color TAB_OTHER_TINT{0.5f, 0.5f, 0.5f, 1.0f};
  static constexpr const char* TAB_SPRITE = "Sprites/UI/Common/tab";
  // The frame of a tab that is not the chosen one, for screens that swap frames instead of tints.
  static constexpr const char* TAB_OFF_SPRITE = "Sprites/UI/Common/tab_off";
  // A switch's track and knob, on and off.
  static constexpr const char* SWITCH_ON_SPRITE = "Sprites/UI/Common/switch_on";
  static constexpr const char* SWITCH_OFF_SPRITE = "Sprites/UI/Common/switch_off";
  // The light frame every labelled button wears, tinted by the button's colour (9-sliced).
  static constexpr const char* BUTTON_FRAME_SPRITE = "Sprites/UI/Lobby/button_light";
  // A popup's panel: its frame (9-sliced, the face drawn in the frame's own colours) and the band
  // its title sits on.
  static engine::Image* PopupFrame(engine::Image* image);
  static engine::Image* TitleBand(engine::Image* image);
  static constexpr const char* POPUP_FRAME_SPRITE = "Sprites/UI/Common/popup_frame";
  static constexpr const char* TITLE_BAND_SPRITE = "Sprites/UI/Common/popup_title_band";
  // A toast's face (9-sliced): a capsule apart from the buttons' and the panels' frames.
  static constexpr const char* TOAST_BANNER_SPRITE = "Sprites/UI/Common/toast_banner";
  // The translucent veil behind a popup, tinted by its dim colour.
  static constexpr const char* DIM_VEIL_SPRITE = "Sprites/UI/Common/dim_veil";
  // Marks every area draws, white where their owner's colour tints them: a tick and the box it
  // goes in (also the empty plate a picture will sit on), a like, a padlock, the soft light around a tile that can be taken or chosen, a round
  // lamp, a neon tube, a face-down card, a promotion arrow, a roulette's needle, the leader's
  // crown and experience points.
  static constexpr const char* CHECKMARK_SPRITE = "Sprites/UI/Common/checkmark";
  static constexpr const char* CHECKBOX_SPRITE = "Sprites/UI/Common/checkbox";
  static constexpr const char* HEART_SPRITE = "Sprites/UI/Common/heart";
  static constexpr const char* LOCK_SPRITE = "Sprites/UI/Common/lock";
  static constexpr const char* LOCK_OPEN_SPRITE = "Sprites/UI/Common/lock_open";
  static constexpr const char* GLOW_FRAME_SPRITE = "Sprites/UI/Common/glow_frame";
  // The frame of a text field (9-sliced): a rim around a sunken well.
  static constexpr const char* INPUT_FRAME_SPRITE = "Sprites/UI/Common/input_frame";
  static constexpr const char* DOT_SPRITE = "Sprites/UI/Common/dot";
  static constexpr const char* NEON_SPRITE = "Sprites/UI/Common/neon";
  static constexpr const char* CARD_BACK_SPRITE = "Sprites/UI/Common/card_back";
  static constexpr const char* ARROW_UP_SPRITE = "Sprites/UI/Common/arrow_up";
  static constexpr const char* POINTER_SPRITE = "Sprites/UI/Common/pointer";
  static constexpr const char* CROWN_SPRITE = "Sprites/UI/Common/crown";
  static constexpr const char* EXP_SPRITE = "Sprites/UI/Common/exp";
  // A round soft light, warm at its heart (a box that can be opened, a reveal, a siren).
  static constexpr const char* SOFT_GLOW_SPRITE = "Sprites/UI/Lobby/glow";
  // The element's image shows the sprite at `path`, in its own colour or `tint`; null is let through.
  static engine::Image* WithSprite(engine::Image* image, const char* path);
  static engine::GameObject* WithSprite(engine::GameObject* go, const char* path);
  static engine::GameObject* WithSprite(engine::GameObject* go, const char* path, engine::Color tint);
  // What a player's portrait and its frame show until the row has the player's own.
  static constexpr const char* DEFAULT_PORTRAIT_SPRITE = "Sprites/UI/Profile/Icon/profile_icon_1";
  static constexpr const char* DEFAULT_PORTRAIT_FRAME_SPRITE = "Sprites/UI/Profile/Frame/profile_frame_1";
};

}  // namespace game
