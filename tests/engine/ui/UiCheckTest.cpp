// The UI check on small hand-made canvases: one per kind of fault, each found, and its clean twin
// (the same canvas with the fault mended) passed.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiCheck.h"
#include "support/EngineFixture.h"
#include "UiTestHelpers.h"

namespace engine {
namespace {

using namespace testui;

// Opaque and not white, so a box painted with it has a face in sight without being the plain white
// box that one of the cases builds on purpose.
constexpr Color kBlue{0.2f, 0.3f, 0.6f, 1.0f};

// An image that shows a picture (the check looks at whether there is one, not at its pixels).
Image* Pictured(Image* image) {
  image->SetSprite(std::make_shared<Sprite>(9301, 64, 64));
  return image;
}

// An image in a 9-sliced frame, as a popup's panel is drawn.
Image* Framed(Image* image) {
  auto frame = std::make_shared<Sprite>(9302, 96, 96);
  // A border of 32 on each side leaves 96 - 64 = 32 in the middle to stretch, so the corners keep
  // their shape whatever size the panel is given.
  frame->SetBorder({32, 32, 32, 32});
  image->SetSprite(frame);
  image->SetType(Image::Type::Sliced);
  return image;
}

// Each element just under the test's own "Screen" a screen of its own.
const GameObject* ScreenUnderTheTestScreen(const GameObject* go) {
  // Climbs until the parent is the element named "Screen" and answers the child it came through:
  // for Screen/Popup/Panel that is Popup. With no such ancestor, as for "Screen" itself, it ends
  // at the root of the tree, so the parent has to be tested for null before its name is read.
  const Transform* t = go->transform();
  while (t->parent() != nullptr && t->parent()->gameObject()->name() != "Screen") t = t->parent();
  return t->gameObject();
}

// A popup over the screen: its veil, which takes the taps around its panel, and the panel.
Transform* Popup(Transform* parent, const char* name) {
  // The veil is made before the panel, so the panel is drawn over it. The veil is a button with no
  // face or words of its own, which makes a popup from this helper one that a player is not told
  // how to leave: the NoWayOut cases use it bare, and cases about something else add a close
  // button or a hint.
  GameObject* root = MakeElement(name, parent, {0, 0}, {1440, 3040});
  Image* veil = MakeGraphic("Background", root->transform(), {0, 0}, {1440, 3040});
  veil->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
  veil->gameObject()->AddComponent<UiDim>();
  veil->gameObject()->AddComponent<Button>();
  MakeGraphic("Panel", root->transform(), {0, 0}, {900, 700})->SetColor(kBlue);
  return root->transform();
}

// An item tile of 200x200: a plain frame and its picture.
Transform* ItemTile(Transform* parent) {
  // The icon, raised by 20, spans y -50 to 90 in a tile that spans -100 to 100, which leaves the
  // foot free for a count. The frame's transform is returned, so a label placed on the tile is
  // measured from the tile's centre.
  Image* frame = MakeGraphic("RewardTile", parent, {0, 0}, {200, 200});
  frame->SetColor(kBlue);
  Pictured(MakeGraphic("Icon", frame->transform(), {0, 20}, {140, 140}))->SetRaycastTarget(false);
  return frame->transform();
}

// A panel of 1000x300 a figure lies on.
Transform* StatPanel(Transform* parent, Vector2 at = {0, 0}) {
  Image* panel = MakeGraphic("StatPanel", parent, at, {1000, 300});
  panel->SetColor(kBlue);
  return panel->transform();
}

// A screen showing a picture of `size` and, over it, the root of a popup ("Popup") the check
// looks at for its dim.
Transform* PopupOverAScreen(Transform* s, UiCheckOptions& o, Vector2 size) {
  // Switches the dim rule on and tells it what a screen and a popup are. The lobby is made first,
  // so the popup is drawn over it. The size matters to the caller: a picture 1200 wide sticks out
  // 150 on either side of a panel of 900, so some of the screen below stays in sight beside the
  // dialog.
  o.popupDims = true;
  o.screenOf = ScreenUnderTheTestScreen;
  o.isPopup = [](const GameObject* screen) { return screen->name() == "Popup"; };
  GameObject* below = MakeElement("Lobby", s, {0, 0}, {1440, 3040});
  Pictured(MakeGraphic("Picture", below->transform(), {0, 0}, size));
  return MakeElement("Popup", s, {0, 0}, {1440, 3040})->transform();
}

// A row of the table below. One function builds both the faulty canvas and its twin, so the two
// differ just where `faulty` is read. It also sets the options, because a number of rules answer
// only when asked for: a case that forgets its switch finds nothing. It is called once per canvas
// and must keep no state between calls.
struct Case {
  const char* name;
  UiFindingKind kind;
  // Builds the canvas under `screen`, with the fault or mended.
  std::function<void(Transform* screen, bool faulty, UiCheckOptions& options)> build;
};

// The size of 36 is one over the least readable 35 on the test's canvas, so a label passes the
// SmallText rule unless its case changes the size, the scale or the room for best fit. The label
// starts in the middle of its parent; Placed moves it.
Text* Label(Transform* parent, const std::string& text, Vector2 size, bool wrap) {
  auto* label = MakeGraphic<Text>("Label", parent, {0, 0}, size);
  label->SetText(text);
  label->SetFontSize(36.0f);
  label->SetWordWrapping(wrap);
  return label;
}

// The label centred on a point of its parent.
void Placed(Text* label, Vector2 at) {
  // The alignment matters as much as the position: the rules look at where the letters are, and
  // these stand in the middle of the rectangle only once the text is centred. The distances in the
  // cases count on that.
  label->SetAlignment(TextAlignment::Center);
  label->rectTransform()->SetAnchoredPosition(at);
}

// The faulty build must give exactly one finding of the named kind and the mended one none,
// whatever other rules are on. So a new case has to keep its props out of the other rules: a
// sprite or a colour on images, a readable size on labels, a way out on popups. Elements made
// later under one parent are drawn over earlier ones, and many cases depend on that order.
const Case kCases[] = {
    {"text wider than its rectangle", UiFindingKind::TextFit,
     [](Transform* s, bool faulty, UiCheckOptions&) { Label(s, "Daily Rewards", {faulty ? 100.0f : 300.0f, 50}, false); }},
    {"word broken by the wrap, mended by best fit", UiFindingKind::TextFit,
     [](Transform* s, bool faulty, UiCheckOptions&) {
       // The headless metrics draw a letter half an em wide, so at size 44 the seven letters need
       // 7 * 22 = 154 in a width of 150 and the word has to break. Best fit may go down to 10, and
       // at 42 the word takes 147 and stays whole.
       Text* label = Label(s, "Ranking", {150, 150}, true);
       label->SetFontSize(44.0f);
       if (!faulty) label->SetBestFit(true, 10.0f);
     }},
    {"paragraph taller than its rectangle", UiFindingKind::TextFit,
     [](Transform* s, bool faulty, UiCheckOptions&) {
       // At 18 units a character a line of 300 holds 16 characters, so the words wrap as "Clear
       // stage five", "to open the" and "dungeon". Three lines of 36 need 108: too much for a
       // height of 100, well within 200.
       Label(s, "Clear stage five to open the dungeon", {300, faulty ? 100.0f : 200.0f}, true);
     }},
    {"Hangul in the English game", UiFindingKind::TextScript,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       Label(s, "\xED\x99\x95\xEC\x9D\xB8", {300, 50}, false);  // "확인"
       // The mended tag carries a region, so the language has to be recognised from its first part
       // and not by comparing the whole tag with "ko".
       o.language = faulty ? "en" : "ko-KR";
     }},
    {"a language's own name outside the language picker", UiFindingKind::TextScript,
     [](Transform* s, bool faulty, UiCheckOptions&) {
       Text* name = Label(s, "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4", {300, 50}, false);  // "한국어"
       // The language is left as the options have it, and the Hangul text stays the same in both
       // builds. The marker component alone makes it pass.
       if (!faulty) name->gameObject()->AddComponent<UiOwnScriptText>();
     }},
    {"English left in the Korean game", UiFindingKind::EnglishText,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.language = "ko";
       // The answer is asked for word by word, without the digits and points beside a word: "Lv.3"
       // has to arrive here as "Lv" to be let through. In "VIP Claim" the first word passes and
       // the second gives the one finding.
       o.isOwnLatinWord = [](std::string_view word) { return word == "VIP" || word == "Lv"; };
       // "VIP 혜택 Lv.3" passes: its Latin words are the Korean texts' own; "Claim" is not.
       Label(s, faulty ? "VIP Claim" : "VIP \xED\x98\x9C\xED\x83\x9D Lv.3", {600, 50}, false);
     }},
    {"a player's name in Latin letters in the Korean game, unless marked as the server's data",
     UiFindingKind::EnglishText,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.language = "ko";
       // With no Latin word accepted, the name would be found in both builds, so the marker is
       // what decides.
       o.isOwnLatinWord = [](std::string_view) { return false; };
       Text* name = Label(s, "Touring", {300, 50}, false);
       if (!faulty) name->gameObject()->AddComponent<UiDataText>();
     }},
    {"a debug build's test button captioned in English, unless marked as a developer's aid above its caption",
     UiFindingKind::EnglishText,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.language = "ko";
       o.isOwnLatinWord = [](std::string_view) { return false; };
       GameObject* button = MakeElement("TestAddKitButton", s, {0, 0}, {300, 80});
       Label(button->transform(), "+Kit", {300, 50}, false);
       // The marker sits on the button while the text is its child, so the check has to look for
       // it on the text's ancestors as well as on the text.
       if (!faulty) button->AddComponent<UiDeveloperAid>();
     }},
    {"a key of the tables on screen", UiFindingKind::TextKey,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       // This knows the bare key, while the label shows it followed by " (1/5)". The check has to
       // take the text apart and ask about its pieces; asking about the whole text would find
       // nothing.
       o.isLocalizationKey = [](std::string_view text) { return text == "select_card"; };
       Label(s, faulty ? "select_card (1/5)" : "Retry", {600, 50}, false);
     }},
    {"a placeholder left unformatted", UiFindingKind::TextKey,
     [](Transform* s, bool faulty, UiCheckOptions&) { Label(s, faulty ? "Gold {0:N0}" : "Gold {bonus} 100", {600, 50}, false); }},
    {"a plain white box", UiFindingKind::WhiteImage,
     [](Transform* s, bool faulty, UiCheckOptions&) {
       // Neither a sprite nor a colour is set, so the image is drawn plain white in both builds.
       // At 24 units, 9 px on the phone, it is small enough to pass.
       const float side = faulty ? 100.0f : 24.0f;
       MakeGraphic("Icon", s, {0, 0}, {side, side})->SetRaycastTarget(false);
     }},
    {"scroll content outside its viewport", UiFindingKind::Unmasked,
     [](Transform* s, bool faulty, UiCheckOptions&) {
       // The row's centre is 300 up and its height 100, so it spans y 250 to 350 while the
       // viewport ends at 200: it lies wholly outside. The scroll view has to be told its viewport
       // and content, since the rule compares the one with the other. The mask mends it by hiding
       // the row, which stays where it is.
       auto* scroll = MakeElement("List", s, {0, 0}, {400, 400})->AddComponent<ScrollRect>();
       GameObject* viewport = MakeElement("Viewport", scroll->transform(), {0, 0}, {400, 400});
       GameObject* content = MakeElement("Content", viewport->transform(), {0, 0}, {400, 400});
       scroll->SetViewport(RequireRectTransform(viewport));
       scroll->SetContent(RequireRectTransform(content));
       Pictured(MakeGraphic("Row", content->transform(), {0, 300}, {380, 100}))->SetColor(kBlue);
       if (!faulty) viewport->AddComponent<RectMask2D>();
     }},
    {"a reel window without a mask", UiFindingKind::Unmasked,
     [](Transform* s, bool faulty, UiCheckOptions&) {
       // The marker says that this element is a window its contents must stay within. Neither
       // build has a mask: the cell raised by 150 spans y 60 to 240 and passes the window's top at
       // 100, while the cell at 0 spans -90 to 90 and has no need of one.
       GameObject* window = MakeElement("Reel", s, {0, 0}, {200, 200});
       window->AddComponent<UiViewport>();
       Pictured(MakeGraphic("Cell", window->transform(), {0, faulty ? 150.0f : 0.0f}, {180, 180}))->SetColor(kBlue);
     }},
    {"an element past the screen's edge", UiFindingKind::OffCanvas,
     [](Transform* s, bool faulty, UiCheckOptions&) {
       // The canvas reaches x 720 to either side of its centre. A banner 200 wide at 700 ends at
       // 800, 80 past the edge; at 500 it ends at 600.
       Pictured(MakeGraphic("Banner", s, {faulty ? 700.0f : 500.0f, 0}, {200, 200}))->SetColor(kBlue);
     }},
    {"a button under another target", UiFindingKind::CoveredButton,
     [](Transform* s, bool faulty, UiCheckOptions&) {
       // The button comes first, so the larger shade is drawn over it in both builds. What counts
       // is whether the shade takes the taps: with its raycast target off, a tap goes through to
       // the button although the shade still darkens it.
       Image* face = Pictured(MakeGraphic("OkButton", s, {0, 0}, {200, 100}));
       face->SetColor(kBlue);
       face->gameObject()->AddComponent<Button>();
       Image* shade = Pictured(MakeGraphic("Shade", s, {0, 0}, {300, 300}));
       shade->SetColor(Color{0.0f, 0.0f, 0.0f, 0.5f});
       shade->SetRaycastTarget(faulty);
     }},
    {"a red dot over its tab's label", UiFindingKind::BadgeOverText,
     [](Transform* s, bool faulty, UiCheckOptions&) {
       // Centred, the four letters take 4 * 18 = 72 units, x -36 to 36. The dot at the middle
       // covers them; the one at {110, 40} spans x 90 to 130 and is clear of them, though it still
       // touches the label's rectangle, which ends at 100. So letters are compared, not
       // rectangles.
       Label(s, "Shop", {200, 60}, false)->SetAlignment(TextAlignment::Center);
       // The dot in the label's middle, or in its host's corner clear of the letters.
       Pictured(MakeGraphic("RedDot", s, faulty ? Vector2{0, 0} : Vector2{110, 40}, {40, 40}))->SetColor({0.9f, 0.1f, 0.1f, 1.0f});
     }},
    {"two dims stacked, mended by marking them veils", UiFindingKind::StackedDims,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.isPopup = [](const GameObject*) { return false; };
       for (const char* name : {"LowerDim", "UpperDim"}) {
         Image* dim = MakeGraphic(name, s, {0, 0}, {1440, 3040});
         // Two layers of 0.6 let through 0.4 * 0.4 = 0.16 of what lies below, where one is meant
         // to let through 0.4.
         dim->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
         // Marked veils: the draw list keeps the top one only.
         if (!faulty) dim->gameObject()->AddComponent<UiDim>();
       }
     }},
    {"two close buttons in sight, mended by a popup's veil over the lower one", UiFindingKind::CloseButtons,
     [](Transform* s, bool faulty, UiCheckOptions&) {
       const auto closer = [&](const char* name, float x) {
         Image* face = Pictured(MakeGraphic(name, s, {x, 0}, {100, 100}));
         face->SetColor(kBlue);
         face->gameObject()->AddComponent<Button>();
       };
       // The order of these calls is the case: the veil is made after the first button and before
       // the second, so it lies over the lower one and under the upper one. A button under a veil
       // no longer counts as in sight. Made last, the veil would cover both.
       closer("CloseButton", -300.0f);
       if (!faulty) {
         Image* veil = MakeGraphic("Dim", s, {0, 0}, {1440, 3040});
         veil->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
         veil->SetRaycastTarget(false);
         veil->gameObject()->AddComponent<UiDim>();
       }
       closer("PopupCloseButton", 300.0f);
     }},
    {"a page's close button beside its host's, mended by naming the page's host", UiFindingKind::CloseButtons,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       const auto closer = [&](const char* name, Transform* parent, float x) {
         Image* face = Pictured(MakeGraphic(name, parent, {x, 600}, {100, 100}));
         face->SetColor(kBlue);
         face->gameObject()->AddComponent<Button>();
         return face->gameObject();
       };
       // Both buttons have the same name and stand side by side, at x 300 and 100 on one line. So
       // the option below has to tell them apart by their objects, and a null answer says that a
       // button has no host.
       closer("CloseButton", s, 300.0f);
       GameObject* page = MakeElement("Page", s, {0, 0}, {1000, 1500});
       const GameObject* own = closer("CloseButton", page->transform(), 100.0f);
       // The function captures the button and the screen by value because the check calls it after
       // this builder has returned, when a reference to a local would dangle.
       if (!faulty)
         o.hostOfCloseButton = [own, s](const GameObject* button) { return button == own ? s->gameObject() : nullptr; };
     }},
    {"a label that reads as a name in the code", UiFindingKind::IdentifierText,
     [](Transform* s, bool faulty, UiCheckOptions&) { Label(s, faulty ? "PunchKing" : "Punch King", {400, 60}, false); }},
    {"a symbol as a button's only caption, mended by an icon", UiFindingKind::IdentifierText,
     [](Transform* s, bool faulty, UiCheckOptions&) {
       // Both builds have the same button with one thing on it. The symbol is a text, so it is
       // read as the button's caption; the picture in its place leaves the button without a text
       // to judge. The picture takes no taps, so it does not cover the button.
       Image* face = Pictured(MakeGraphic("MenuButton", s, {0, 0}, {120, 120}));
       face->gameObject()->AddComponent<Button>();
       if (faulty) {
         Label(face->transform(), "\xE2\x98\xB0", {100, 100}, false);  // "☰"
       } else {
         Pictured(MakeGraphic("Icon", face->transform(), {0, 0}, {80, 80}))->SetRaycastTarget(false);
       }
     }},
    {"a symbol beside the button's word is no caption of its own", UiFindingKind::IdentifierText,
     [](Transform* s, bool faulty, UiCheckOptions&) {
       Image* face = Pictured(MakeGraphic("AddButton", s, {0, 0}, {300, 100}));
       face->gameObject()->AddComponent<Button>();
       // The plus is there in both builds, so it must be judged together with the other texts of
       // its button. The two are kept apart, the plus ending at x -70 and the word's rectangle
       // starting at -25, or the overlap rule would add a finding.
       MakeGraphic<Text>("PlusText", face->transform(), {-100, 0}, {60, 60})->SetText("+");
       if (!faulty) MakeGraphic<Text>("BuyText", face->transform(), {50, 0}, {150, 60})->SetText("Buy");
     }},
    {"two labels drawn over each other", UiFindingKind::TextOverlap,
     [](Transform* s, bool faulty, UiCheckOptions&) {
       // The label is renamed so that a finding can tell the two texts apart. With the rectangles
       // 60 high, centres 10 apart lay the letters over each other, while at -80 the second ends
       // at -50, under the first one's foot at -30.
       Label(s, "Stage 12", {300, 60}, false)->gameObject()->SetName("StageText");
       MakeGraphic<Text>("TimeText", s, {0, faulty ? 10.0f : -80.0f}, {300, 60})->SetText("Time 5m");
     }},
    {"a dialog's text over a label, mended by the dialog's opaque box that hides the label", UiFindingKind::TextOverlap,
     [](Transform* s, bool faulty, UiCheckOptions&) {
       // The caption lies wholly behind the box in both builds and just the box's opacity changes.
       // At 0.5 the caption shows through and crosses the description; at 1 it is out of sight,
       // and a text nobody can see crosses nothing.
       Label(s, "Immune to", {300, 60}, false)->gameObject()->SetName("Caption");
       Image* box = Pictured(MakeGraphic("Box", s, {0, 0}, {800, 400}));
       box->SetColor(faulty ? engine::Color{0.1f, 0.1f, 0.1f, 0.5f} : engine::Color{0.1f, 0.1f, 0.1f, 1.0f});
       box->SetRaycastTarget(false);
       MakeGraphic<Text>("DescriptionText", box->transform(), {0, 10}, {600, 60})->SetText("Buy one more challenge?");
     }},
    {"one line written twice over itself in two sizes, not a drop shadow", UiFindingKind::TextOverlap,
     [](Transform* s, bool faulty, UiCheckOptions&) {
       // A second copy of the same words, moved by 3 and drawn in the same size, is taken for a
       // drop shadow and passes. At 36 against 40 the letters drift apart along the line, so the
       // copies read as two texts.
       Label(s, "30 days left", {500, 70}, false)->SetFontSize(40.0f);
       Text* copy = MakeGraphic<Text>("RemainingDaysText", s, {3, -3}, {500, 70});
       copy->SetText("30 days left");
       copy->SetFontSize(faulty ? 36.0f : 40.0f);
     }},
    // 1440x3040 is the phone's 540x1140 at 8/3: capitals of 0.7 em need a font size of 35 or more.
    {"a label too small to read on the phone", UiFindingKind::SmallText,
     [](Transform* s, bool faulty, UiCheckOptions&) {
       // Size 24 gives capitals of 24 * 0.7 = 16.8 units, 6.3 px on the phone; size 36 gives 25.2
       // units, about 9.5 px. The limit of 35 lies between.
       Label(s, "Available", {400, 60}, false)->SetFontSize(faulty ? 24.0f : 36.0f);
     }},
    {"a label best fit shrinks under the readable size", UiFindingKind::SmallText,
     [](Transform* s, bool faulty, UiCheckOptions&) {
       // The size set on the label is 36 in both builds, so the rule has to use the size best fit
       // arrives at. The 13 characters need 6.5 em: in 180 that allows about 27, under the limit,
       // while in 240 the full 36 fits with 6.5 * 36 = 234.
       Text* label = Label(s, "Limited Offer", {faulty ? 180.0f : 240.0f, 60}, false);
       label->SetBestFit(true, 10.0f);
     }},
    {"a label drawn at half scale", UiFindingKind::SmallText,
     [](Transform* s, bool faulty, UiCheckOptions&) {
       // The scale is set on the screen and not on the label, so the size that counts is the font
       // size times the scale of the ancestors: 36 is drawn as 18, 72 as 36.
       Label(s, "500", {200, 80}, false)->SetFontSize(faulty ? 36.0f : 72.0f);
       s->SetLocalScale({0.5f, 0.5f});
     }},
    {"a popup left only by an unseen tap on its background, mended by saying so", UiFindingKind::NoWayOut,
     [](Transform* s, bool faulty, UiCheckOptions&) {
       // The popup's veil can be tapped, but nothing on the popup says so. The hint is marked as
       // the way out and stands at y -600, clear of the panel, whose foot is at -350.
       Transform* popup = Popup(s, "BuffPopup");
       if (faulty) return;
       Text* hint = MakeGraphic<Text>("TapToCloseText", popup, {0, -600}, {900, 70});
       hint->SetText("Tap anywhere to close");
       hint->gameObject()->AddComponent<UiWayOut>();
     }},
    {"of two popups the top one needs the way out, mended by a close button", UiFindingKind::NoWayOut,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       // The lower popup waits under the upper one's veil.
       o.screenOf = ScreenUnderTheTestScreen;
       // Neither popup shows a way out, yet one finding is expected and one close button mends the
       // case: just the popup on top is asked for its way out. This needs the two told apart as
       // screens, or they would be judged as one.
       Popup(s, "LowerPopup");
       Transform* upper = Popup(s, "UpperPopup");
       if (faulty) return;
       // The button spans x 355 to 445 and y 255 to 345, just inside the panel's corner at 450 and
       // 350.
       Image* close = Pictured(MakeGraphic("CloseButton", upper, {400, 300}, {90, 90}));
       close->gameObject()->AddComponent<Button>();
     }},
    {"a plain box where a picture belongs", UiFindingKind::PlainImage,
     [](Transform* s, bool faulty, UiCheckOptions&) {
       // "BossImage" has no word in its name that marks a surface, such as a panel or a bar, so an
       // image of this size with no sprite is found. Giving it one is the whole mend; the colour
       // stays.
       Image* boss = MakeGraphic("BossImage", s, {0, 200}, {300, 300});
       boss->SetColor(kBlue);
       if (!faulty) Pictured(boss);
     }},
    {"a plain box, mended by being what it is: a panel with things on it, a tile's shade, a bar", UiFindingKind::PlainImage,
     [](Transform* s, bool faulty, UiCheckOptions&) {
       // The same blue box holding nothing; then holding a picture, then a shade, then a bar's track.
       Image* card = MakeGraphic("Card", s, {0, 0}, {400, 300});
       card->SetColor(kBlue);
       // The faulty build stops with one bare box. The mended one goes on to add several images
       // without a sprite, and these have to pass for different reasons, so one wrong answer about
       // them fails the twin.
       if (faulty) return;
       Pictured(MakeGraphic("Icon", card->transform(), {0, 0}, {120, 120}));
       MakeGraphic("LockOverlay", s, {0, -400}, {200, 200})->SetColor({0.0f, 0.0f, 0.0f, 0.5f});
       MakeGraphic("HpBarFill", s, {0, -700}, {500, 40})->SetColor(kBlue);
       // Of a size a player reads as a dot, not a picture.
       MakeGraphic("Pip", s, {300, -700}, {24, 24})->SetColor(kBlue);
     }},
    {"a translucent full-screen page over another screen", UiFindingKind::SeeThrough,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       // Lobby and shop have to be known as two screens, since the rule is about one showing
       // through another. At 0.8 a fifth of the lobby's button still comes through the shop's
       // background; at 1 nothing does.
       o.screenOf = ScreenUnderTheTestScreen;
       GameObject* lobby = MakeElement("Lobby", s, {0, 0}, {1440, 3040});
       Pictured(MakeGraphic("StartButton", lobby->transform(), {0, -1000}, {400, 150}));
       GameObject* shop = MakeElement("Shop", s, {0, 0}, {1440, 3040});
       MakeGraphic("Background", shop->transform(), {0, 0}, {1440, 3040})
           ->SetColor({0.1f, 0.2f, 0.4f, faulty ? 0.8f : 1.0f});
     }},
    // An item tile: its frame, its picture, its count in the corner.
    {"a count printed over its tile's edge", UiFindingKind::CountOffTile,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.countsOnTiles = true;
       Transform* tile = ItemTile(s);
       // "x100" takes 4 * 18 = 72 units. Centred at x 110 it spans 74 to 146 and crosses the
       // tile's edge at 100; at 30 it ends at 66, inside the tile.
       Placed(Label(tile, "x100", {120, 50}, false), {faulty ? 110.0f : 30.0f, -70.0f});
     }},
    {"a count under its tile, wholly clear of it, is its caption", UiFindingKind::CountOffTile,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.countsOnTiles = true;
       Transform* tile = ItemTile(s);
       // The tile's foot is at y -100, so the first count is centred right on it. At -140 the
       // label's whole rectangle, 50 high, ends at -115, under the tile: it is read as a caption
       // and not as a count that slipped off.
       Placed(Label(tile, "1,200", {200, 50}, false), {0.0f, faulty ? -100.0f : -140.0f});
     }},
    {"a count over a tile's top edge, not over the clear holder of a framed picture", UiFindingKind::CountOffTile,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       // A track's stop: the tickets it needs stand over its frame, in a holder that draws a face
       // (an edge in sight, which the count crosses) or draws none.
       o.countsOnTiles = true;
       // The holder is 256 high, so its top edge is at y 128, and the count centred at 120 crosses
       // it. The icon reaches up to 52 and stays clear of the count. In the mended build the
       // geometry is the same but the holder's alpha is 0: an edge that is not drawn cannot be
       // crossed.
       Image* stop = MakeGraphic("StopFrame", s, {0, 0}, {180, 256});
       stop->SetColor(faulty ? kBlue : Color{0.0f, 0.0f, 0.0f, 0.0f});
       Pictured(MakeGraphic("RewardIcon", stop->transform(), {0, -38}, {180, 180}))->SetRaycastTarget(false);
       Placed(Label(stop->transform(), "150", {180, 50}, false), {0.0f, 120.0f});
     }},
    // A button's face of 300x100 and its label.
    {"a label on its button's bottom edge", UiFindingKind::LabelOnFrame,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.labelsInFrames = true;
       Image* button = Pictured(MakeGraphic("GoalsButton", s, {0, 0}, {300, 100}));
       button->gameObject()->AddComponent<Button>();
       // The button's foot is at y -50. Centred at -36, the label is 14 units over it, less than
       // half a line of 36; at 0 it has the full 50 on either side.
       Placed(Label(button->transform(), "Goals", {300, 50}, false), {0.0f, faulty ? -36.0f : 0.0f});
     }},
    {"a label wider than its button, mended by a wider face", UiFindingKind::LabelOnFrame,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.labelsInFrames = true;
       // "Available" takes 9 * 18 = 162 units, more than the face of 120, so it crosses both
       // sides. A face of 320 leaves 79 on each. The label's rectangle of 300 is wider than the
       // small face in any case, so the drawn letters decide.
       Image* button = Pictured(MakeGraphic("LobbyButton", s, {0, 0}, {faulty ? 120.0f : 320.0f, 100}));
       button->gameObject()->AddComponent<Button>();
       Placed(Label(button->transform(), "Available", {300, 50}, false), {0, 0});
     }},
    {"a level on its tile's lowest edge, not a caption wholly under it", UiFindingKind::LabelOnFrame,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.labelsInFrames = true;
       Transform* tile = ItemTile(s);
       // The level is centred 10 above the tile's foot at -100, so the edge runs through its line;
       // at -140 it is wholly below the tile, which makes it a caption.
       Placed(Label(tile, "Lv.1", {200, 50}, false), {0.0f, faulty ? -90.0f : -140.0f});
     }},
    {"a count on its tile's foot, not one near where a list's viewport cuts the tile", UiFindingKind::LabelOnFrame,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       // The viewport's cut is the list's edge, not the tile's: the count keeps clear of the
       // tile's own foot, 50 under the cut.
       o.labelsInFrames = true;
       GameObject* view = MakeElement("RewardScroll", s, {0, 0}, {600, 400});
       view->AddComponent<RectMask2D>();
       Transform* tile = ItemTile(view->transform());
       // At -150 the tile spans y -250 to -50 and the viewport, ending at -200, cuts off its
       // lowest 50. The count at -28 in the tile is then at -178, 22 from the cut but 72 from the
       // tile's own foot. Measuring from the part in sight would find it; measuring from the whole
       // tile passes it.
       tile->GetComponent<RectTransform>()->SetAnchoredPosition({0.0f, faulty ? 0.0f : -150.0f});
       Placed(Label(tile, "1000", {200, 50}, false), {0.0f, faulty ? -90.0f : -28.0f});
     }},
    {"a word across a tile's drawn edge, not across a group that draws none", UiFindingKind::LabelOnFrame,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.labelsInFrames = true;
       // The word sits at y 130, right on the top edge of an element 260 high, in both builds.
       // With an image that edge is drawn and the word crosses it; the bare element draws nothing,
       // so there is no edge to cross.
       Transform* tile = faulty ? MakeGraphic("DailyGemOffer", s, {0, 0}, {300, 260})->transform()
                                : MakeElement("DailyGemOffer", s, {0, 0}, {300, 260})->transform();
       if (faulty) tile->gameObject()->GetComponent<Image>()->SetColor(kBlue);
       Pictured(MakeGraphic("Icon", tile, {0, 20}, {140, 140}))->SetRaycastTarget(false);
       Placed(Label(tile, "Daily gems", {300, 50}, false), {0.0f, 130.0f});
     }},
    {"a word on a tag's foot, mended by a tag a margin taller", UiFindingKind::LabelOnFrame,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.labelsInFrames = true;
       // A tag of 46 leaves a line of 36 just 5 units above and below, about 2 px on the phone,
       // although nothing sticks out; 80 leaves 22, about 8 px. So the rule wants a margin and not
       // merely no crossing.
       Image* tag = MakeGraphic("MyRankTag", s, {0, 0}, {400, faulty ? 46.0f : 80.0f});
       tag->SetColor(kBlue);
       Placed(Label(tag->transform(), "My rank", {380, 50}, false), {0.0f, 0.0f});
     }},
    {"a caption under a tile's picture on the foot of the tile holding both", UiFindingKind::LabelOnFrame,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       // The caption lies wholly under the picture (a caption beside it), inside the framed tile
       // that holds the picture and the caption.
       o.labelsInFrames = true;
       Image* tile = MakeGraphic("FrameRewardTile", s, {0, 0}, {260, 300});
       tile->SetColor(kBlue);
       // The frame shown round a portrait: a tile of its own the caption lies under.
       Image* picture = Pictured(MakeGraphic("ProfileFrame", tile->transform(), {0, 60}, {140, 140}));
       Pictured(MakeGraphic("Portrait", picture->transform(), {0, 0}, {110, 110}));
       // The caption is a child of the picture, whose centre is 60 above the tile's, so -218 here
       // is -158 in the tile: 8 under the tile's foot at -150. At -110 it is at -50, under the
       // picture, which ends at -10, and 100 above the tile's foot. The tile further up has to be
       // checked too, not just the direct parent.
       Placed(Label(picture->transform(), "Frame", {240, 50}, false), {0.0f, faulty ? -218.0f : -110.0f});
     }},
    // A dialog's framed panel of 900x700 with its framed title band, and its close button of 90.
    {"a close button on its title band's end, mended by standing in the frame's corner beside the band",
     UiFindingKind::ButtonOnFrame,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.buttonsOnFrames = true;
       Image* panel = Framed(MakeGraphic("DialogPanel", s, {0, 0}, {900, 700}));
       // The wide band spans x -430 to 430 and the button at 390 spans 345 to 435, so the band's
       // end runs through the button. The mended band ends at 290, and the button, now 325 to 415,
       // stands 35 beside it and 35 in from the panel's side at 450.
       Framed(MakeGraphic("TitleBand", panel->transform(), {faulty ? 0.0f : -60.0f, 270}, {faulty ? 860.0f : 700.0f, 120}));
       Image* close = Pictured(MakeGraphic("CloseButton", panel->transform(), {faulty ? 390.0f : 370.0f, 270}, {90, 90}));
       close->gameObject()->AddComponent<Button>();
     }},
    {"a close button inside its title band's end, mended by the band ending beside it", UiFindingKind::ButtonOnFrame,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.buttonsOnFrames = true;
       Image* panel = Framed(MakeGraphic("DialogPanel", s, {0, 0}, {900, 700}));
       // Here the button spans x 315 to 405 in both builds. The faulty band reaches 430, so the
       // button lies wholly on it with no edge crossing it, and still has to be found. The mended
       // band spans -360 to 240 and ends 75 before the button.
       Framed(MakeGraphic("TitleBand", panel->transform(), {faulty ? 0.0f : -60.0f, 270}, {faulty ? 860.0f : 600.0f, 120}));
       Image* close = Pictured(MakeGraphic("CloseButton", panel->transform(), {360.0f, 270}, {90, 90}));
       close->gameObject()->AddComponent<Button>();
     }},
    {"a close button on its dialog's corner, not a button wholly beside a frame", UiFindingKind::ButtonOnFrame,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.buttonsOnFrames = true;
       Image* panel = Framed(MakeGraphic("DialogPanel", s, {0, 0}, {900, 700}));
       // 5 units in from the corner (2 px on the phone) or one unit and more; a framed capsule
       // with a button wholly off it to its left.
       const float inset = faulty ? 5.0f : 40.0f;
       // With half the button's side taken off, 450 - 45 = 405 and 350 - 45 = 305 put its outer
       // corner exactly on the panel's corner, and the inset moves it inwards from there. At 40
       // the gap is 15 px on the phone.
       Image* close = Pictured(MakeGraphic("CloseButton", panel->transform(), {405.0f - inset, 305.0f - inset}, {90, 90}));
       close->gameObject()->AddComponent<Button>();
       Framed(MakeGraphic("GoldCapsule", panel->transform(), {0, 0}, {300, 90}));
       // The capsule starts at x -150 and this button ends at -160, so they are 10 units apart.
       // The pair is in both builds and has to pass in both, which keeps the rule from finding a
       // button that merely stands near a frame.
       Pictured(MakeGraphic("PlusButton", panel->transform(), {-200, 0}, {80, 80}))->gameObject()->AddComponent<Button>();
     }},
    // "Claim" (86 wide as the headless metrics draw it) in a button 16 wider: 3 px each side on
    // the phone, on its frame to a player's eye; 27 wider leaves 5 px, clear of it.
    {"a label 3 px off its button's sides, mended by a button 5 px wider each side", UiFindingKind::LabelOnFrame,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.labelsInFrames = true;
       Image* button = Pictured(MakeGraphic("ClaimButton", s, {0, 0}, {faulty ? 102.4f : 113.4f, 100}));
       button->gameObject()->AddComponent<Button>();
       Placed(Label(button->transform(), "Claim", {120, 50}, false), {0, 0});
     }},
    // A list's row with its name near the row's top: the viewport cutting the row through its name
    // leaves the name at the cut, which is no edge of the row's frame.
    {"a name on its row's top edge, not at the edge its list's viewport cuts the row at", UiFindingKind::LabelOnFrame,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.labelsInFrames = true;
       GameObject* viewport = MakeElement("Viewport", s, {0, 0}, {1000, 400});
       viewport->AddComponent<RectMask2D>();
       // Whole under the viewport's top (y 200) with the name on its own top edge, or cut at it
       // through the name.
       Image* row = MakeGraphic("QuestRow", viewport->transform(), {0, faulty ? 100.0f : 170.0f}, {900, 170});
       row->SetColor(kBlue);
       Placed(Label(row->transform(), "Clear floor 10", {600, 50}, false), {0.0f, faulty ? 70.0f : 15.0f});
     }},
    // A reward row 900 wide and the 200x200 reward tile at its right end.
    {"a reward tile filling its row to the frame, mended by a margin round it", UiFindingKind::TileInRow,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.tilesInRows = true;
       // The tile is 200 high, so a row of 206 leaves 3 units above and below it, about 1 px on
       // the phone; 240 leaves 20. At x 300 the tile ends at 400, 50 from the row's end in both
       // builds, so it is the height that decides.
       Image* row = MakeGraphic("QuestRow", s, {0, 0}, {900, faulty ? 206.0f : 240.0f});
       row->SetColor(kBlue);
       Transform* tile = ItemTile(row->transform());
       tile->GetComponent<RectTransform>()->SetAnchoredPosition({300, 0});
       Placed(Label(tile, "500", {160, 50}, false), {0.0f, -60.0f});
     }},
    {"a reward tile on its plate at a row's end, not a square tile standing alone", UiFindingKind::TileInRow,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       // The plate it stands on is the tile's edge as seen; a square panel is no row.
       o.tilesInRows = true;
       // The tile itself has 20 units above and below it in both builds, enough to pass. The plate
       // under it is 236 high and leaves the row just 2, and the plate is what a player sees as
       // the tile's edge. The mended build keeps the same 2 units, but a box of 240x240 is not
       // taken for a row.
       Image* row = MakeGraphic("OfferRow", s, {0, 0}, {faulty ? 900.0f : 240.0f, 240});
       row->SetColor(kBlue);
       Image* plate = MakeGraphic("ClaimPlate", row->transform(), {faulty ? 300.0f : 0.0f, 0}, {236, 236});
       plate->SetColor({0.8f, 0.7f, 0.2f, 1.0f});
       Transform* tile = ItemTile(plate->transform());
       Placed(Label(tile, "x20", {160, 50}, false), {0.0f, -60.0f});
     }},
    {"a tab's underline drawn through its name's foot, mended by the name standing over it", UiFindingKind::LabelCrossed,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.labelsCrossed = true;
       Image* tab = MakeGraphic("LobbyTab", s, {0, 0}, {300, 160});
       tab->SetColor(kBlue);
       // The rule below spans y -75 to -65. A name centred at -55 has it running through the foot
       // of its line, while at -30 there are 35 units from the name's centre to the rule.
       Placed(Label(tab->transform(), "Lobby", {280, 50}, false), {0.0f, faulty ? -55.0f : -30.0f});
       // The rule along the tab's foot, drawn after the name; a square picture beside the name is
       // no bar.
       MakeGraphic("Underline", tab->transform(), {0, -70}, {260, 10})->SetColor({0.5f, 0.8f, 1.0f, 1.0f});
       // "Lobby" spans x -45 to 45 and this picture ends at -70, so it touches no letters; it is
       // in both builds and must not be found.
       Pictured(MakeGraphic("Icon", tab->transform(), {-100, 40}, {60, 60}));
      }},
    // A framed panel of 900 wide (340 px on the phone) holding a title and three rows at its top.
    {"a framed panel whose lower half holds nothing, mended by sizing it to its rows", UiFindingKind::EmptyBand,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.emptyBands = true;
       // The contents hang from the top at fixed distances, so the panel's height sets how much is
       // bare below. The last row's centre is 640 under the top and its foot 720 under it: of 1600
       // that leaves 880, more than half, and of 900 it leaves 180, a fifth.
       Image* panel = Framed(MakeGraphic("RankingPanel", s, {0, 0}, {900, faulty ? 1600.0f : 900.0f}));
       const float top = faulty ? 800.0f : 450.0f;
       Placed(Label(panel->transform(), "Ranking", {600, 60}, false), {0.0f, top - 80.0f});
       for (int row = 0; row < 3; ++row)
         MakeGraphic("RowPanel", panel->transform(), {0.0f, top - 240.0f - 200.0f * static_cast<float>(row)}, {800, 160})->SetColor(kBlue);
     }},
    {"an empty band between a framed panel's words and its button, unless art stands in it", UiFindingKind::EmptyBand,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.emptyBands = true;
       Image* panel = Framed(MakeGraphic("OfferPanel", s, {0, 0}, {900, 1400}));
       // The text's rectangle fills the panel; its one line at the top is what a player sees.
       Text* words = Label(panel->transform(), "Clear the stage to open it", {860, 1300}, true);
       words->SetAlignment(TextAlignment::Top);
       MakeGraphic("BuyButtonFrame", panel->transform(), {0, -600}, {400, 120})->SetColor(kBlue);
       // A picture laid on the panel as its sibling counts as the panel's own.
       if (!faulty) Pictured(MakeGraphic("Banner", s, {0, 50}, {800, 900}));
     }},
    {"a framed panel's empty foot over a third of it, not under a third, nor a plain box of any emptiness", UiFindingKind::EmptyBand,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.emptyBands = true;
       Image* panel = Framed(MakeGraphic("NoticePanel", s, {0, 0}, {900, 900}));
       Placed(Label(panel->transform(), "Notice", {600, 60}, false), {0.0f, 400.0f});
       // The body from y 300 down to -120 leaves 330 of 900 under it, down to -180 270.
       MakeGraphic("BodyPanel", panel->transform(), {0.0f, faulty ? 90.0f : 60.0f}, {800, faulty ? 420.0f : 480.0f})->SetColor(kBlue);
       MakeGraphic("EmptyPanel", s, {0, -1000}, {900, 900})->SetColor(kBlue);
      }},
    // A title, a picture and its caption in the middle of a framed panel of 1300: no band alone
    // over a third, the one above and the one below together well over two fifths; mended by
    // sizing the panel to them. Off unless the caller asks for pairs of bands.
    {"what a framed panel holds floating in its middle, a band above and one below", UiFindingKind::EmptyBand,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.emptyBands = true;
       o.emptyBandPairs = true;
       // The envelope spans y -200 to 200 and the last line is centred at -240. With the panel at
       // 1300 there are roughly 380 bare units under the title and 390 at the foot: each under a
       // third, 433, but together about 60 per cent. At 760 the two bands come to about 230, less
       // than a third of the panel even together.
       const float height = faulty ? 1300.0f : 760.0f;
       Image* panel = Framed(MakeGraphic("MailPanel", s, {0, 0}, {900, height}));
       Placed(Label(panel->transform(), "Mail", {600, 60}, false), {0.0f, height / 2.0f - 50.0f});
       Pictured(MakeGraphic("Envelope", panel->transform(), {0, 0}, {400, 400}));
       Placed(Label(panel->transform(), "No mail.", {600, 60}, false), {0.0f, -240.0f});
     }},
    // The least icon side 18 px on the phone: 48 units of the test's canvas.
    {"a coin drawn under the least icon size beside its amount; a badge, a far pip and a button's own symbol are no icons",
     UiFindingKind::SmallIcon,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.minIconSide = 18.0f;
       // On the phone 32 units are 12 px and 56 are 21 px, on either side of the least 18. The
       // other pictures are smaller than 48 units in both builds and must pass for what they are:
       // the dot as a badge, the pip as a thing with no amount beside it, the symbol as part of
       // its button.
       const float side = faulty ? 32.0f : 56.0f;
       Pictured(MakeGraphic("CostIcon", s, {-100.0f, 0.0f}, {side, side}));
       Placed(Label(s, "1,200", {150, 60}, false), {0, 0});
       Pictured(MakeGraphic("RedDot", s, {90, 20}, {30, 30}));
       Pictured(MakeGraphic("Pip", s, {0, -400}, {24, 24}));
       Image* plus = Pictured(MakeGraphic("PlusButton", s, {80, 0}, {50, 50}));
       plus->SetType(Image::Type::Sliced);
       Pictured(MakeGraphic("Icon", plus->transform(), {0, 0}, {36, 36}));
     }},
    // The least line gap 3 px on the phone: 8 units of the test's canvas.
    {"a line under another, its letters 2 px under the upper's; a spacing unit apart, or in the next column, it is none",
     UiFindingKind::CrowdedLines,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       // Capitals of 0.7 em are about 25 units high at size 36, so centres 32 apart leave about 7
       // units between the letters, under the least 8; centres 56 apart leave about 31.
       o.minLineGap = 3.0f;
       Placed(Label(s, "Total", {300, 60}, false), {0, 0});
       Placed(Label(s, "Score", {300, 60}, false), {0, faulty ? -32.0f : -56.0f});
       Placed(Label(s, "Wins", {200, 60}, false), {-500, 600});
       // This line is also 32 lower than the one before it, but 300 to the right, where the
       // letters of the two share no column. It must pass in both builds.
       Placed(Label(s, "Rank", {200, 60}, false), {-200, 568});
     }},
    {"a sprite set inside a text smaller than the least icon size", UiFindingKind::SmallIcon,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.minIconSide = 18.0f;
       // The text has no image of its own, so the sprite's side has to come from the font size.
       // The least side of 18 px is 48 units, which lies between 36 and 52.
       Label(s, "<sprite name=Gem> 100", {400, 80}, false)->SetFontSize(faulty ? 36.0f : 52.0f);
     }},
    // A font of the printable ASCII letters only: its spaces, line breaks and an inline sprite's
    // place are no faults, nor a symbol on a label no player sees.
    {"a star the font has no glyph for, beside spaces, a line break and a sprite", UiFindingKind::MissingGlyph,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.missingGlyphs = true;
       // The space is 0x20 and the line break lies below it, so this answers false for both. The
       // check must leave them out before it asks, or the mended text would be found too.
       o.hasGlyph = [](char32_t c, bool) { return c > 0x20 && c < 0x7F; };
       // The star is there twice but must give one finding, so a text is reported once and not
       // once per character.
       Label(s, faulty ? "Stage 3\n\u2605\u2605 <sprite name=Gem>" : "Stage 3\nCleared <sprite name=Gem>", {600, 200}, true);
       Text* hidden = Label(s, "\u2605", {60, 60}, false);
       hidden->rectTransform()->SetAnchoredPosition({0, -400});
       hidden->gameObject()->SetActive(false);
     }},
    {"a letter the bold face lacks drawn in bold", UiFindingKind::MissingGlyph,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.missingGlyphs = true;
       // The second argument says whether the character is drawn in bold, and here it alone
       // decides about this letter. In the mended text the letter is regular and the bold tags
       // hold just the 5, so the weight has to be taken per character and not per text.
       o.hasGlyph = [](char32_t c, bool bold) { return c != U'\u00D8' || !bold; };
       Label(s, faulty ? "<b>\u00D8</b> 5" : "\u00D8 <b>5</b>", {300, 80}, false);
     }},
    {"a popup drawn straight over the screen below, mended by its dim", UiFindingKind::NoDim,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       Transform* popup = PopupOverAScreen(s, o, {1200, 500});
       if (!faulty) {
         // The veil has to be made before the panel, or it would lie over the panel and its button
         // instead of between them and the lobby.
         Image* veil = MakeGraphic("Dim", popup, {0, 0}, {1440, 3040});
         veil->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
         veil->gameObject()->AddComponent<UiDim>();
       }
       Image* panel = MakeGraphic("Panel", popup, {0, 0}, {900, 700});
       panel->SetColor(kBlue);
       Pictured(MakeGraphic("CloseButton", panel->transform(), {400, 300}, {90, 90}))->gameObject()->AddComponent<Button>();
     }},
    {"a hint strip with no button of its own needs no dim, a dialog with one does", UiFindingKind::NoDim,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       // The picture fills the whole canvas, so the strip has something undimmed around it in both
       // builds. The hint is marked as the way out, which keeps the rule about leaving a popup
       // silent, and the button alone turns the strip into a dialog that needs a dim.
       Transform* guide = PopupOverAScreen(s, o, {1440, 3040});
       Image* strip = MakeGraphic("Panel", guide, {0, -1200}, {1200, 200});
       strip->SetColor(kBlue);
       Text* hint = MakeGraphic<Text>("GuideText", strip->transform(), {0, 0}, {1100, 100});
       hint->SetText("Drag the Marine");
       hint->SetFontSize(48.0f);
       hint->gameObject()->AddComponent<UiWayOut>();
       if (faulty) Pictured(MakeGraphic("OkButton", strip->transform(), {500, 0}, {90, 90}))->gameObject()->AddComponent<Button>();
     }},
    {"a popup over another whose dim lies under the lower one, mended by a dim of its own", UiFindingKind::NoDim,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.popupDims = true;
       o.screenOf = ScreenUnderTheTestScreen;
       // Both names contain "Popup", so both screens count as popups, unlike in the helper's own
       // test of the whole name.
       o.isPopup = [](const GameObject* screen) { return screen->name().find("Popup") != std::string::npos; };
       Popup(s, "LowerPopup");
       Transform* upper = nullptr;
       if (faulty) {
         // The upper popup is built by hand here because the helper would bring a veil. The lower
         // one's veil is on the canvas but lies under the lower panel of 900x700, which stays
         // bright around this panel of 600x400: a dim somewhere below is not enough.
         upper = MakeElement("UpperPopup", s, {0, 0}, {1440, 3040})->transform();
         MakeGraphic("Panel", upper, {0, 0}, {600, 400})->SetColor(kBlue);
       } else {
         upper = Popup(s, "UpperPopup");
       }
       Pictured(MakeGraphic("CloseButton", upper, {250, 150}, {90, 90}))->gameObject()->AddComponent<Button>();
     }},
    {"a dialog over a veil too faint to dim the page behind, mended by a deeper one", UiFindingKind::LightDim,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       Transform* popup = PopupOverAScreen(s, o, {1200, 500});
       // Set after the helper, which fills in the other options. A veil of 0.6 is there, so the
       // rule for no dim has to stay silent and the one for a faint dim has to answer; 0.9 is over
       // the limit and satisfies both.
       o.minDimAlpha = 0.75f;
       Image* veil = MakeGraphic("Dim", popup, {0, 0}, {1440, 3040});
       veil->SetColor({0.0f, 0.0f, 0.0f, faulty ? 0.6f : 0.9f});
       veil->gameObject()->AddComponent<UiDim>();
       Image* panel = MakeGraphic("Panel", popup, {0, 0}, {900, 700});
       panel->SetColor(kBlue);
       Pictured(MakeGraphic("CloseButton", panel->transform(), {400, 300}, {90, 90}))->gameObject()->AddComponent<Button>();
     }},
    {"a figure alone in its panel, mended by a caption on its line", UiFindingKind::LoneFigure,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.loneFigures = true;
       Transform* panel = StatPanel(s);
       Placed(Label(panel, "85", {120, 60}, false), {300, 0});
       // The word is 600 units from the figure but on the same line and in the same panel, and
       // that is enough in a panel of this size.
       if (!faulty) Placed(Label(panel, "Power", {200, 60}, false), {-300, 0});
     }},
    {"in a panel of most of the screen a word far off is no caption, one on the figure's line is", UiFindingKind::LoneFigure,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.loneFigures = true;
       Image* page = MakeGraphic("PagePanel", s, {0, 0}, {1400, 2000});
       // The page takes 1400 * 2000 of 1440 * 3040, about 64 per cent, so being in the same panel
       // says little about belonging together. The word has to share the figure's line; 600 above
       // it, it does not count.
       page->SetColor(kBlue);
       Placed(Label(page->transform(), "85", {120, 60}, false), {300, 0});
       Placed(Label(page->transform(), "Power", {200, 60}, false), {-300, faulty ? 600.0f : 0.0f});
     }},
    {"a table's figures take their caption from the header over their column, not from one over another",
     UiFindingKind::LoneFigure,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.loneFigures = true;
       Image* table = MakeGraphic("ResultPanel", s, {0, 0}, {1000, 1400});
       table->SetColor(kBlue);
       // The header is 600 above the figure, far more than a line, and still counts because it
       // stands over the same column. At x -300 it ends near -246, while the figure starts at 155,
       // so they share no column.
       Placed(Label(table->transform(), "Damage", {200, 60}, false), {faulty ? -300.0f : 200.0f, 600});
       Placed(Label(table->transform(), "24.1K", {200, 60}, false), {200, 0});
       // A row of figures over it heads nothing: the header over both captions both.
       if (!faulty) Placed(Label(table->transform(), "56.4K", {200, 60}, false), {200, 300});
     }},
    {"a list's rows take their caption from the header over their column", UiFindingKind::LoneFigure,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.loneFigures = true;
       auto* scroll = MakeElement("PassList", s, {0, 0}, {1000, 600})->AddComponent<ScrollRect>();
       GameObject* viewport = MakeElement("Viewport", scroll->transform(), {0, 0}, {1000, 600});
       viewport->AddComponent<RectMask2D>();
       GameObject* content = MakeElement("Content", viewport->transform(), {0, 0}, {1000, 600});
       scroll->SetViewport(RequireRectTransform(viewport));
       scroll->SetContent(RequireRectTransform(content));
       Image* row = MakeGraphic("RowBg", content->transform(), {0, 200}, {1000, 150});
       row->SetColor(kBlue);
       Placed(Label(row->transform(), "100", {120, 60}, false), {-400, 0});
       // The header is a child of the screen, at y 340 and so above the viewport's top at 300: it
       // belongs neither to the row nor to the list. It has to be found by its column, x -400,
       // across those parents.
       Placed(Label(s, "XP", {120, 60}, false), {faulty ? 300.0f : -400.0f, 340});
     }},
    {"a figure beside its icon has its caption, one far from it has none", UiFindingKind::LoneFigure,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.loneFigures = true;
       Transform* panel = StatPanel(s);
       Placed(Label(panel, "30/30", {200, 60}, false), {200, 100});
       // Near, the icon spans x 25 to 95 and the figure starts at 155, a gap of 60 on the same
       // line. Far, it is 300 units lower and no longer on the panel, which ends at y -150.
       Pictured(MakeGraphic("StaminaIcon", panel, {faulty ? -350.0f : 60.0f, faulty ? -200.0f : 100.0f}, {70, 70}));
     }},
    {"a figure on a gauge takes its caption from over the gauge, the gauge's track being no panel of its own",
     UiFindingKind::LoneFigure,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.loneFigures = true;
       Image* page = MakeGraphic("PagePanel", s, {0, 0}, {1400, 2000});
       page->SetColor(kBlue);
       Image* track = MakeGraphic("PitySlider", page->transform(), {0, 0}, {700, 40});
       track->SetColor(kBlue);
       // The slider marks the track as a gauge. Without that, the blue track would look like a
       // small panel holding nothing but the figure, and the word over it would be in another
       // panel.
       track->gameObject()->AddComponent<Slider>();
       Label(track->transform(), "1/50", {300, 40}, false)->SetAlignment(TextAlignment::Center);
       // Over the bar, or far off in the page.
       Placed(Label(page->transform(), "Pity", {200, 50}, false), faulty ? Vector2{-600, 800} : Vector2{0, 60});
     }},
    {"a word in the next panel is no caption of the figure", UiFindingKind::LoneFigure,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.loneFigures = true;
       Transform* panel = StatPanel(s);
       Placed(Label(panel, "1,250", {200, 60}, false), {0, -110});
       // The next panel starts 10 units under the first. Its word ends up at y -310 + 130 = -180,
       // just 70 under the figure, and is still not taken, because the border between the panels
       // lies between them. The mended word is farther away but in the figure's own panel.
       Transform* next = faulty ? StatPanel(s, {0, -310}) : panel;
       Placed(Label(next, "Gold", {200, 60}, false), faulty ? Vector2{0, 130} : Vector2{-300, -110});
     }},
    {"a kill count over its gauge, the gauge drawn a fifth full, mended by a full one (the count is past its need)",
     UiFindingKind::BarCount,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.barCounts = true;
       Image* track = MakeGraphic("ExpBar", s, {0, 0}, {700, 40});
       track->SetColor(kBlue);
       auto* slider = track->gameObject()->AddComponent<Slider>();
       GameObject* fill = MakeElement("Fill", track->transform(), {0, 0}, {0, 0});
       fill->AddComponent<Image>()->SetColor({0.3f, 0.8f, 0.3f, 1.0f});
       RequireRectTransform(fill)->Stretch();
       slider->SetFillRect(RequireRectTransform(fill));
       // The range is set before the value, which is a count on that range: 4 of 20 fills a fifth,
       // 20 of 20 the whole.
       slider->SetMaxValue(20.0f);
       slider->SetValue(faulty ? 4.0f : 20.0f);
       // 64 of 20 is more than the whole, so it has to be read as a full bar: comparing the bare
       // ratio 3.2 with the fill of 1 would find the mended build too.
       Placed(Label(s, "64 / 20", {300, 60}, false), {0, 60});
     }},
    {"a quest row's count read against its own row's bar, not the next row's nearer one", UiFindingKind::BarCount,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.barCounts = true;
       const auto bar = [](Transform* row, Vector2 at, Vector2 size, float fill) {
         Image* image = MakeGraphic("ProgressBar", row, at, size);
         image->SetColor(kBlue);
         image->SetType(Image::Type::Filled);
         image->SetFillAmount(fill);
       };
       // The count is centred at x 145, beside its own bar, which ends at 50. The next row's bar
       // spans x -500 to 500 at y 10 to 30 and passes right under the count, so it is nearer. It
       // is full in both builds: reading it would find 3 / 10 wrong even where the count's own bar
       // shows 0.3.
       Transform* first = MakeElement("QuestRow", s, {0, 60}, {1000, 80})->transform();
       bar(first, {-200, 0}, {500, 30}, faulty ? 0.8f : 0.3f);
       Placed(Label(first, "3 / 10", {200, 60}, false), {145, 0});
       bar(MakeElement("QuestRow", s, {0, 20}, {1000, 40})->transform(), {0, 0}, {1000, 20}, 1.0f);
     }},
    {"a share of a percentage beside a filled bar reads the percentage", UiFindingKind::BarCount,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.barCounts = true;
       Image* bar = MakeGraphic("DiscoveredBar", s, {-250, 0}, {500, 30});
       bar->SetColor(kBlue);
       bar->SetType(Image::Type::Filled);
       // The text reads as 10 of 100, a fill of 0.1. Read as 8 of 10 it would agree with 0.8, and
       // the two builds would change places.
       bar->SetFillAmount(faulty ? 0.8f : 0.1f);
       // "8 / 10%": eight of the ten per cent is no share of eight in ten.
       Placed(Label(s, "Found 8 / 10%", {300, 60}, false), {150, 0});
       // A bonus beside another bar is no share it reads.
       Image* other = MakeGraphic("PowerBar", s, {-200, -400}, {500, 30});
       other->SetColor(kBlue);
       other->SetType(Image::Type::Filled);
       other->SetFillAmount(0.3f);
       // A bonus of five per cent next to a bar filled to 0.3 would be a second finding if the
       // sign in front were ignored.
       Placed(Label(s, "+5%", {150, 60}, false), {150, -400});
     }},
    {"a red dot over its button's icon, mended by an icon clear of the corner (the button's face and the art it stands on "
     "being no picture it covers)",
     UiFindingKind::BadgeOverPicture,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.badgePictures = true;
       Pictured(MakeGraphic("Banner", s, {0, 0}, {600, 600}));
       Image* shop = Pictured(MakeGraphic("ShopButton", s, {0, 0}, {120, 120}));
       // The dot spans 20 to 60 both ways. An icon of 100 reaches 50, so they share a corner of
       // 30x30. The smaller icon ends at x 35 and, being lowered by 15, at y 20, exactly where the
       // dot begins: touching is not covering.
       Pictured(MakeGraphic("Icon", shop->transform(), {0, faulty ? 0.0f : -15.0f}, faulty ? Vector2{100, 100} : Vector2{70, 70}));
       Pictured(MakeGraphic("RedDot", shop->transform(), {40, 40}, {40, 40}));
     }},
    {"a red dot pushed off its button over the next one's icon", UiFindingKind::BadgeOverPicture,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.badgePictures = true;
       // The next icon drawn first, under the dot.
       Pictured(MakeGraphic("GiftIcon", s, {130, 0}, {100, 100}));
       Image* shop = Framed(MakeGraphic("ShopButton", s, {0, 0}, {120, 120}));
       // Pushed out, the dot spans x 80 to 120 and y 10 to 50, wholly on the gift icon, which
       // starts at x 80 although the button's own face ends at 60. So pictures outside the dot's
       // button have to be looked at too.
       Pictured(MakeGraphic("RedDot", shop->transform(), faulty ? Vector2{100, 30} : Vector2{40, 40}, {40, 40}));
     }},
    {"a live Start button showing its ticket short in red, mended by a button that cannot be tapped",
     UiFindingKind::UnmetButton,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.unmetButtons = true;
       Image* face = MakeGraphic("StartButton", s, {0, 0}, {300, 120});
       face->SetColor(kBlue);
       // The flag goes in as it is: the fault is the button that can be tapped. The red price is
       // the same in both builds, since showing it is right once the button is dead.
       face->gameObject()->AddComponent<Button>()->SetInteractable(faulty);
       Placed(Label(face->transform(), "Start", {280, 50}, false), {0, 25});
       Placed(Label(face->transform(), "<color=#FF0000>0</color> / 1", {280, 50}, false), {0, -30});
       // A currency slot's clear tap area over its short price draws no face: a tap there leads to
       // more of the currency.
       GameObject* slot = MakeElement("CostSlot", s, {0, -300}, {300, 60});
       Image* area = MakeGraphic("CurrencyButton", slot->transform(), {0, 0}, {300, 60});
       // With alpha 0 this button draws no face, so the red price over it must pass although the
       // button is live. The price takes no taps, or it would cover the button and bring in
       // another finding.
       area->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
       area->gameObject()->AddComponent<Button>();
       Text* price = Label(slot->transform(), "<color=#FF0000>10</color> / 300", {280, 50}, false);
       price->SetRaycastTarget(false);
       Placed(price, {0, 0});
     }},
    {"two red dots of one screen in two sizes, one popping in at half its size being none", UiFindingKind::TwoSizes,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.oneSizeControls = true;
       // Just the second dot's size depends on the flag: 40 against 60 is the fault, 40 against 40
       // the mend. The hosts are alike, so nothing else differs in size.
       for (const auto& [name, x, side] : {std::tuple{"ShopIcon", -300.0f, 40.0f}, std::tuple{"QuestIcon", 300.0f, faulty ? 60.0f : 40.0f}}) {
         Image* host = Pictured(MakeGraphic(name, s, {x, 0}, {120, 120}));
         Pictured(MakeGraphic("RedDot", host->transform(), {40, 40}, {side, side}));
       }
       Image* popping = Pictured(MakeGraphic("MailIcon", s, {0, -300}, {120, 120}));
       // This dot is 40 by its rectangle but drawn at 20 because of its own scale, as in the
       // middle of an animation. The sizes compared have to leave that scale out.
       Pictured(MakeGraphic("RedDot", popping->transform(), {40, 40}, {40, 40}))->transform()->SetLocalScale({0.5f, 0.5f});
     }},
    {"a page's close button under its own dialog's veil and the dialog's in another size", UiFindingKind::TwoSizes,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.oneSizeControls = true;
       const auto closer = [&](Transform* parent, Vector2 at, float side) {
         Image* face = Pictured(MakeGraphic("CloseButton", parent, at, {side, side}));
         face->gameObject()->AddComponent<Button>();
       };
       // The page's button is made before the veil and lies under it. That hides it from the rule
       // about two close buttons in sight, but it still has to be compared in size: 60 against its
       // 90 is the fault.
       closer(s, {600, 1400}, 90.0f);
       Image* veil = MakeGraphic("Dim", s, {0, 0}, {1440, 3040});
       veil->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
       veil->SetRaycastTarget(false);
       veil->gameObject()->AddComponent<UiDim>();
       Image* panel = Framed(MakeGraphic("DialogPanel", s, {0, 0}, {900, 700}));
       closer(panel->transform(), {390, 290}, faulty ? 60.0f : 90.0f);
     }},
    {"a tab of one bar wider than the others, the chosen one enlarged by its own scale being none", UiFindingKind::TwoSizes,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.oneSizeControls = true;
       GameObject* bar = MakeElement("Tabs", s, {0, 600}, {1200, 120});
       for (int i = 0; i < 3; ++i) {
         // The tabs stand 400 apart, so even the one of 340 stays clear of its neighbour. The
         // first is drawn 260 * 1.1 = 286 wide in both builds and must pass, as the enlargement
         // comes from its own scale; the third is wider by its rectangle, which is what the rule
         // compares.
         Image* tab = Framed(MakeGraphic("Tab" + std::to_string(i), bar->transform(),
                                         {-400.0f + 400.0f * static_cast<float>(i), 0}, {faulty && i == 2 ? 340.0f : 260.0f, 90}));
         tab->gameObject()->AddComponent<Button>();
         tab->gameObject()->AddComponent<UiTab>();
         if (i == 0) tab->transform()->SetLocalScale({1.1f, 1.1f});
       }
     }},
    {"timers and a red dot's count are no figures wanting a caption", UiFindingKind::LoneFigure,
     [](Transform* s, bool faulty, UiCheckOptions& o) {
       o.loneFigures = true;
       Transform* panel = StatPanel(s);
       // The same digits with a colon read as a time, which needs no caption. The dot's "3" is in
       // both builds, so a count on a red dot must not be taken for a figure either.
       Placed(Label(panel, faulty ? "1234" : "12:34", {200, 60}, false), {0, 0});
       Image* dot = Pictured(MakeGraphic("RedDot", panel, {400, 150}, {60, 60}));
       Placed(Label(dot->transform(), "3", {60, 60}, false), {0, 0});
     }},
};

// Check is public because the free function that repeats a case under several fonts calls it on
// the fixture.
class UiCheckTest : public support::EngineTest {
 public:
  // Builds one canvas, checks it and takes it away again. The frame has to run between building
  // and checking, so that what is looked at is what would be drawn. The check is given options but
  // no canvas, so one left standing would add its findings to the next; hence the immediate
  // destruction. Callers read the findings after the canvas is gone.
  std::vector<UiFinding> Check(const Case& c, bool faulty) {
    Canvas* canvas = MakeCanvas(std::string("Canvas_") + (faulty ? "faulty" : "clean"), 0);
    Transform* screen = MakeElement("Screen", canvas->transform(), {0, 0}, {1440, 3040})->transform();
    UiCheckOptions options;
    c.build(screen, faulty, options);
    RunFrame();
    std::vector<UiFinding> findings = UiCheck::Run(options);
    Object::DestroyImmediate(canvas->gameObject());
    return findings;
  }
};

TEST_F(UiCheckTest, EachFaultIsFoundAndItsCleanTwinPasses) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<UiFinding> faulty = Check(c, true);
    std::string lines = faulty.empty() ? "nothing found" : "";
    for (const UiFinding& finding : faulty) lines += "\n" + finding.Line();
    // Fatal on purpose: the next line reads the first finding, which exists only if this holds. It
    // also ends the test at the first case with a wrong count, and the trace then names that case.
    // The collected lines show what was found instead.
    ASSERT_EQ(faulty.size(), 1u) << lines;
    EXPECT_EQ(faulty[0].kind, c.kind) << faulty[0].Line();
    const std::vector<UiFinding> clean = Check(c, false);
    // The first finding is read only when the expectation fails, as the message is not evaluated
    // otherwise, so an empty list is no trouble here.
    EXPECT_TRUE(clean.empty()) << clean.front().Line();
  }
}

// The metrics of a font of its own line height and character width (em fractions), as a build
// with a font library measures texts.
class FontMetrics final : public TextMetrics {
 public:
  FontMetrics(float line, float advance) : _line(line), _advance(advance) {}
  // Breaks take no width; other characters have one width, whatever the character or weight, so a
  // text's width is its number of characters times this.
  float Advance(char32_t c, float fontSize, bool) const override {
    return c == U'\n' || c == U'\r' ? 0.0f : fontSize * _advance;
  }
  float LineHeight(float fontSize) const override { return fontSize * _line; }

 private:
  float _line;
  float _advance;
};

// Whether the rule finds the faulty canvas (one finding) and passes its clean twin, and finds the
// same in a build whose font has taller lines and wider letters than the headless metrics, and in
// one whose font has shorter lines and narrower letters.
void ExpectTheSameAnswerWhateverTheFont(UiCheckTest& test, const Case& c) {
  // Turns the findings into their printed lines. Comparing these later means that the kind, the
  // element and also the numbers in the message have to be the same under each font.
  const auto lines = [&](bool faulty) {
    std::vector<std::string> out;
    for (const UiFinding& finding : test.Check(c, faulty)) out.push_back(finding.Line());
    return out;
  };
  // Taken before a font is set, so these are the answers with the headless metrics that the others
  // are held against. The count is then checked fatally, because the first line is read right
  // after it.
  const std::vector<std::string> faultyLines = lines(true), cleanLines = lines(false);
  ASSERT_EQ(faultyLines.size(), 1u);
  EXPECT_NE(faultyLines[0].find(std::string(UiFindingKindName(c.kind))), std::string::npos) << faultyLines[0];
  EXPECT_TRUE(cleanLines.empty()) << cleanLines.front();
  for (const auto& [line, advance] : {std::pair{1.5f, 0.6f}, std::pair{1.0f, 0.4f}}) {
    SCOPED_TRACE("line " + std::to_string(line) + " em, advance " + std::to_string(advance) + " em");
    // The metrics are shared by the whole process, so they have to be put back by the call with
    // null below. The two comparisons in between are not fatal, which makes sure that call is
    // reached even when they fail.
    TextMetrics::SetCurrent(std::make_shared<FontMetrics>(line, advance));
    EXPECT_EQ(lines(true), faultyLines);
    EXPECT_EQ(lines(false), cleanLines);
    TextMetrics::SetCurrent(nullptr);
  }
}

TEST_F(UiCheckTest, APanelsEmptyBandIsFoundOrNotAlikeWhateverFontTheBuildMeasuresWith) {
  // A framed panel of 900x900 with a paragraph at its top: six lines leave over a third of the
  // panel bare above its foot, eight under a third, as the headless metrics lay them out.
  ExpectTheSameAnswerWhateverTheFont(*this, {"a paragraph over an empty foot", UiFindingKind::EmptyBand,
                                             [](Transform* s, bool faulty, UiCheckOptions& o) {
                                               o.emptyBands = true;
                                               Image* panel = Framed(MakeGraphic("NoticePanel", s, {0, 0}, {900, 900}));
                                               Text* words = Label(panel->transform(), "", {860, 860}, false);
                                               words->SetFontSize(72.0f);
                                               // The first line is "Rules" and the loop adds five
                                               // or seven, for six or eight in all. Measured with
                                               // lines of 1.5 em, six would take 6 * 108 = 648 and
                                               // end at 430 - 648 = -218, leaving 232 of 900 under
                                               // them, less than a third: the faulty panel would
                                               // pass in that build if its own font decided.
                                               std::string lines = "Rules";
                                               for (int i = faulty ? 5 : 7; i > 0; --i) lines += "\nRule";
                                               words->SetText(lines);
                                               words->SetAlignment(TextAlignment::Top);
                                             }});
}

TEST_F(UiCheckTest, AFigureIsCaptionedOrNotAlikeWhateverFontTheBuildMeasuresWith) {
  // A currency slot's amount centred right of its coin, the coin a little more (far) or a little
  // less than twice the figure's height from it: lone, then captioned, in every build.
  ExpectTheSameAnswerWhateverTheFont(*this, {"a currency amount beside its coin", UiFindingKind::LoneFigure,
                                             [](Transform* s, bool far, UiCheckOptions& o) {
                                               o.loneFigures = true;
                                               Transform* panel = StatPanel(s);
                                               // `far` is the faulty flag. The coin is 64 wide, so
                                               // its right side is 108 or 88 from the figure's
                                               // centre. The limit lies between the two and follows
                                               // the figure's height, which is why a font with
                                               // taller lines could move it.
                                               Pictured(MakeGraphic("Icon", panel, {far ? -140.0f : -120.0f, 0.0f}, {64, 64}));
                                               Text* amount = Label(panel, "0", {216, 64}, false);
                                               amount->SetFontSize(38.4f);
                                               Placed(amount, {0, 0});
                                             }});
}

TEST_F(UiCheckTest, ATextIsTooSmallOrNotAlikeWhateverFontTheBuildMeasuresWith) {
  // A best-fit label a little too narrow for its words at the readable size with the headless
  // metrics: a narrower font would fit it larger, a wider one smaller; every build finds it, and
  // passes it a little wider.
  ExpectTheSameAnswerWhateverTheFont(*this, {"a best-fit label at the edge of the readable size", UiFindingKind::SmallText,
                                             [](Transform* s, bool faulty, UiCheckOptions&) {
                                               // At the readable 35 the 13 characters need 13 *
                                               // 17.5 = 227.5, between the two widths. With letters
                                               // of 0.4 em they would need 182 and fit in 220 too;
                                               // with 0.6 em they would need 273 and not fit in
                                               // 240. Either font would change one of the answers
                                               // if the check measured with it.
                                               Label(s, "Limited Offer", {faulty ? 220.0f : 240.0f, 60}, false)
                                                   ->SetBestFit(true, 10.0f);
                                             }});
}

TEST_F(UiCheckTest, LinesAreCrowdedOrNotAlikeWhateverFontTheBuildMeasuresWith) {
  // Two lines a little less and a little more than the least gap apart as the headless metrics
  // lay them out: crowded, then clear, in every build.
  ExpectTheSameAnswerWhateverTheFont(*this, {"a line just under another", UiFindingKind::CrowdedLines,
                                             [](Transform* s, bool faulty, UiCheckOptions& o) {
                                               o.minLineGap = 3.0f;
                                               Placed(Label(s, "Total", {300, 60}, false), {0, 0});
                                               // Capitals of about 25 units leave gaps of about 7
                                               // and 11, just either side of the least 8, so a
                                               // small change in the measured line height would be
                                               // enough to flip one of them.
                                               Placed(Label(s, "Score", {300, 60}, false), {0, faulty ? -32.0f : -36.0f});
                                             }});
}

TEST(UiCheckIdentifierTest, NamesInTheCodeAreToldFromWords) {
  struct Row {
    const char* text;
    bool onButton;
    bool identifier;
  };
  // The same text can be a name or not depending on where it stands: "i" and "!" are found on a
  // button and pass elsewhere. Spaces around a symbol do not hide it, and a capital inside a word
  // is not enough by itself, as "PvP" shows against "DrFrost".
  const Row rows[] = {
      {"RaceTower", false, true},    {"DrFrost", false, true},     {"unit_upgrade", false, true},
      {"!", true, true},             {"=", true, true},            {"?", true, true},
      {"Race Tower", false, false},  {"PvP", false, false},        {"Lv.5", false, false},
      {"+", true, true},             {">", true, true},            {"<", true, true},
      {"\xE2\x98\xB0", true, true},   {"\xC3\x97", true, true},       {"\xE2\x9C\x93", true, true},  // ☰ × ✓
      {" >> ", true, true},          {"X", true, false},           {"i", true, true},
      {"\xED\x99\x95", true, false},  {"\xC3\xA9t\xC3\xA9", true, false}, {"!", false, false},  // 확, été
      {"VIP", false, false},         {"Wave 3/10", false, false},  {"x2", true, false},
      {"i", false, false},           {" i ", true, true},          {"ii", true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // The function answers with a reason, and an empty one means that the text reads as words.
    EXPECT_EQ(!UiCheck::IdentifierReason(row.text, row.onButton).empty(), row.identifier);
  }
}

TEST(UiCheckLatinWordsTest, WordsOfTwoLettersOrMoreAreTakenFiguresAndSingleLettersAreNot) {
  // Digits, points and signs end a word, so "x2" and "85.1K" give a single letter each and are
  // dropped. Words keep the order and case they have in the text.
  const std::pair<const char*, std::vector<std::string>> rows[] = {
      {"Lv.3 Boss x2", {"Lv", "Boss"}},
      {"85.1K 30/30 +5%", {}},
      {"\xEC\x8A\xA4\xED\x85\x8C\xEC\x9D\xB4\xEC\xA7\x80 3-10 ARK", {"ARK"}},  // "스테이지 3-10 ARK"
      {"Next>>Go", {"Next", "Go"}},
      {"\xC3\xA9t\xC3\xA9", {}},  // "été": its Latin letters stand alone between accented ones
      {"", {}},
  };
  for (const auto& [text, words] : rows) {
    SCOPED_TRACE(text);
    EXPECT_EQ(UiCheck::LatinWords(text), words);
  }
}

TEST(UiCheckFiguresTest, CountsAndFiguresAreToldFromWordsAndTimers) {
  struct Row {
    const char* text;
    bool count;
    bool figures;
  };
  // In these rows a count is also a set of figures, but not the other way round: shares,
  // percentages and ranges are figures only. The multiplication sign is written as a literal of
  // its own, because a hex escape would swallow the 5 after it.
  const Row rows[] = {
      {"x100", true, true},   {"1,200", true, true},  {"85.1K", true, true},   {"\xC3\x97" "5", true, true},  // ×5
      {"2x", true, true},     {"+50", true, true},    {"30/30", false, true},  {"+5%", false, true},
      {"1 - 3", false, true}, {"12:34", false, false}, {"Lv.5", false, false}, {"x", false, false},
      {"K", false, false},    {"", false, false},     {"Stage 3", false, false}, {"3F", false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(UiCheck::IsCount(row.text), row.count);
    EXPECT_EQ(UiCheck::IsFigures(row.text), row.figures);
  }
}

TEST(UiCheckShareTest, TheShareATextReadsIsToldFromBonusesChainsAndThresholds) {
  using Share = std::optional<std::pair<double, double>>;
  // A thousands comma and a K are resolved to plain numbers. A percentage gives its value out of
  // 100 and goes before a slash in front of it, so "8 / 10%" is 10 of 100. Two shares in one text,
  // or a chain of three numbers, give none, since it would be unclear which to read.
  const std::pair<const char*, Share> rows[] = {
      {"64 / 20", std::pair{64.0, 20.0}},         {"Lv. 3 - 64/20", std::pair{64.0, 20.0}},
      {"1.2K/5K", std::pair{1200.0, 5000.0}},     {"1,200 / 3,000", std::pair{1200.0, 3000.0}},
      {"Best HP 94.1%", std::pair{94.1, 100.0}},  {"Kinds: 80 / Found: 8 / 10%", std::pair{10.0, 100.0}},
      {"+5%", std::nullopt},                      {"-10%", std::nullopt},
      {"HP 50%+", std::nullopt},                  {"Stage 3/5/10", std::nullopt},
      {"1/2 and 3/4", std::nullopt},              {"12:34", std::nullopt},
      {"Lv.5", std::nullopt},                     {"", std::nullopt},
  };
  for (const auto& [text, share] : rows) {
    SCOPED_TRACE(text);
    // The numbers are compared exactly, so "1.2K" has to come out as 1200 with no rounding error
    // left over.
    EXPECT_EQ(UiCheck::ShownShare(text), share);
  }
}

TEST(UiCheckSurfaceTest, SurfacesAreToldByAWordOfTheirName) {
  // Names are split at their capitals and compared by whole words: "Framed" is not "Frame", "Bgm"
  // not "Bg", "Barrier" not "Bar". The word may stand anywhere in the name and may be in lower
  // case, as "bg" is.
  const std::pair<const char*, bool> rows[] = {
      {"ListPanel", true},  {"TitleBg", true},    {"bg", true},           {"HpBarFill", true}, {"SlotFrame", true},
      {"Dim", true},        {"RouletteBoard", true}, {"Barrier", false},  {"Bgm", false},      {"BossImage", false},
      {"Icon", false},      {"Framed", false},
  };
  for (const auto& [name, surface] : rows) {
    SCOPED_TRACE(name);
    EXPECT_EQ(UiCheck::NamesASurface(name), surface);
  }
}

TEST_F(UiCheckTest, FindingLineNamesTheKindTheElementAndTheNumbers) {
  // Depends on the first row of the table being the label that is too wide; a row put in front of
  // it breaks this test. The 13 characters at 18 units give the 234 in the message, and the path
  // starts with the name Check gives its faulty canvas.
  const std::vector<UiFinding> found = Check(kCases[0], true);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Line(),
            "ui check: TextFit: \"Canvas_faulty/Screen/Label\": \"Daily Rewards\" needs 234x36 in 100x50 at font size "
            "36 (no wrap)");
}

TEST_F(UiCheckTest, FloatingNumbersMayCrossOneAnother) {
  Canvas* canvas = MakeCanvas("DamageTextCanvas", 0);
  // The texts below are 10 units apart, as in the overlap case, so they would be found without
  // this marker. It sits on the canvas and has to hold for the texts under it.
  canvas->gameObject()->AddComponent<UiFloatingLayer>();
  MakeGraphic<Text>("Slow", canvas->transform(), {0, 0}, {300, 60})->SetText("Slow");
  MakeGraphic<Text>("Disruption", canvas->transform(), {0, 10}, {300, 60})->SetText("Disruption");
  RunFrame();
  EXPECT_TRUE(UiCheck::Run().empty());
}

TEST_F(UiCheckTest, WhatAPlayerCannotSeeIsNotLookedAt) {
  Canvas* canvas = MakeCanvas("Canvas", 0);
  // A white page parked off the screen and a clipped-away row are no findings.
  MakeGraphic("ParkedPage", canvas->transform(), {3000, 0}, {1440, 3040});
  // The page above starts at x 3000 - 720 = 2280, far beyond the canvas's edge at 720, and would
  // be a plain white image if looked at. The text below is at y 600 in a window that ends at 100,
  // so the mask hides it whole; in sight it would be too wide for its 50 units.
  GameObject* window = MakeElement("Window", canvas->transform(), {0, 0}, {200, 200});
  window->AddComponent<RectMask2D>();
  MakeGraphic<Text>("Hidden", window->transform(), {0, 600}, {50, 50})->SetText("far too long for its box");
  RunFrame();
  EXPECT_TRUE(UiCheck::Run().empty());
}

}  // namespace
}  // namespace engine
