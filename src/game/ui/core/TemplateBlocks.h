#pragma once
// Small building blocks the screen templates share: a box of one colour, a label that lets taps
// through with its text set, and an element built hidden. Kept apart from UITemplates.h so the
// templates that use them do not rebuild every includer of the UI core.

#include <string>

#include "engine/core/Vector2.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/ui/core/UITemplates.h"

namespace game {

struct TemplateBlocks {
  // The colour a bar fills with where its screen names none.
  static constexpr engine::Color BAR_FILL_COLOR{0.36f, 0.74f, 1.0f, 1.0f};

  // A bar's fill: a child "Fill" stretched over the slider's own element, under its other parts,
  // that the slider grows with its value. A slider without one shows no value at all. The bar is
  // drawn, not flat: the slider's own plain face becomes a sunken track in its colour, the fill a
  // lit tube in the fill's colour, and a rim ("Rim", over the fill, under the bar's figure) frames
  // both, so an empty bar still reads as a bar.
  static constexpr const char* BAR_TRACK_SPRITE = "Sprites/UI/Battle/bar_track";
  static constexpr const char* BAR_TUBE_SPRITE = "Sprites/UI/Battle/bar_fill";
  static constexpr const char* BAR_RIM_SPRITE = "Sprites/UI/Battle/bar_rim";
  static engine::Image* BarFill(engine::Slider& slider, engine::Color color = BAR_FILL_COLOR) {
    engine::GameObject& bar = *slider.gameObject();
    if (auto* track = bar.GetComponent<engine::Image>(); track != nullptr && track->sprite() == nullptr)
      TintedFrame(track, BAR_TRACK_SPRITE);
    engine::GameObject* fill = UITemplates::Element(bar, "Fill", {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* rect = fill->GetComponent<engine::RectTransform>();
    rect->Stretch();
    fill->transform()->SetAsFirstSibling();
    engine::Image* image = TintedFrame(UITemplates::Fill(*fill, color), BAR_TUBE_SPRITE);
    slider.SetFillRect(rect);
    engine::GameObject* rim = UITemplates::Element(bar, "Rim", {0.0f, 0.0f}, {0.0f, 0.0f});
    rim->GetComponent<engine::RectTransform>()->Stretch();
    rim->transform()->SetSiblingIndex(1);
    Framed(UITemplates::Fill(*rim, engine::Color::White()), BAR_RIM_SPRITE);
    return image;
  }

  // A child element filled with one colour (taking pointers only when asked).
  static engine::GameObject* Box(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                 engine::Vector2 position, engine::Color color, bool raycast = false) {
    engine::GameObject* go = UITemplates::Element(parent, name, size, position);
    UITemplates::Fill(*go, color, raycast);
    return go;
  }

  // A centred label that never takes a tap, showing `text`.
  static engine::Text* Caption(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                               engine::Vector2 position, float fontSize, const std::string& text = "") {
    engine::Text* label = UITemplates::Label(parent, name, size, position, fontSize);
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
  }

  // A tag on a tile, a row or a button (a sale's rate, a bonus, the player's own rank): the image
  // drawn as a label tag with a point at its left end, 9-sliced, in its own colour as the tint.
  static constexpr const char* TAG_SPRITE = "Sprites/UI/Common/tag";
  // The red an offer's value tag is tinted.
  static constexpr engine::Color SALE_TAG_COLOR{0.85f, 0.2f, 0.2f, 1.0f};
  static constexpr float TAG_POINT_WIDTH = 16.0f;
  static engine::Image* AsTag(engine::Image* image) { return TintedFrame(image, TAG_SPRITE); }
  // A tag of `size` in `color` with its label (`labelName`, the tag's words clear of its point and
  // of its ends), the label returned: an offer's value, a sale's rate.
  static engine::Text* TagWithLabel(engine::GameObject& parent, const std::string& tagName, const std::string& labelName,
                                    engine::Vector2 size, engine::Vector2 position, engine::Color color, float fontSize) {
    engine::GameObject* tag = UITemplates::Element(parent, tagName, size, position);
    AsTag(UITemplates::Fill(*tag, color));
    engine::Text* label = UITemplates::Label(*tag, labelName, {size.x - 20.0f, size.y - 4.0f}, {}, fontSize);
    label->SetRaycastTarget(false);
    return ClearOfTagPoint(label);
  }
  // A tag's words keep clear of its point and of its square end: the label gives up the point's
  // width at its left and the style sheet's label room at its right.
  static engine::Text* ClearOfTagPoint(engine::Text* label) {
    engine::RectTransform* rect = label != nullptr ? label->rectTransform() : nullptr;
    if (rect == nullptr) return label;
    const engine::Vector2 size = rect->sizeDelta(), at = rect->anchoredPosition();
    rect->SetSizeDelta({size.x - TAG_POINT_WIDTH - UiStyle::LABEL_ROOM, size.y});
    rect->SetAnchoredPosition({at.x + (TAG_POINT_WIDTH - UiStyle::LABEL_ROOM) * 0.5f, at.y});
    return label;
  }

  // Drawn surfaces, each 9-sliced in its own colours: an offer's card, a tray that finds are laid
  // in, a raised plate a notice is lettered on (not the sunken well of a text field); and the rim a
  // row wears for its state, white where the state's colour tints it.
  static constexpr const char* CARD_FRAME_SPRITE = "Sprites/UI/Common/card_frame";
  static constexpr const char* TRAY_SPRITE = "Sprites/UI/Common/tray";
  static constexpr const char* NOTICE_PLATE_SPRITE = "Sprites/UI/Common/notice_plate";
  static constexpr const char* ROW_RIM_SPRITE = "Sprites/UI/Common/row_rim";
  // A list row's plate: the image drawn 9-sliced as a plate with an outline and a lit rim, in its
  // own colour as the tint, in place of a flat box.
  static constexpr const char* ROW_PLATE_SPRITE = "Sprites/UI/Common/row_plate";
  static engine::Image* AsRowPlate(engine::Image* image) { return TintedFrame(image, ROW_PLATE_SPRITE); }
  // The image shows the frame at `path` 9-sliced, tinted by the image's own colour.
  static engine::Image* TintedFrame(engine::Image* image, const char* path) {
    if (image == nullptr) return nullptr;
    UITemplates::WithSprite(image, path);
    image->SetType(engine::Image::Type::Sliced);
    return image;
  }
  // The same in the frame's own colours (the image's alpha kept).
  static engine::Image* Framed(engine::Image* image, const char* path) {
    if (image = TintedFrame(image, path); image != nullptr) image->SetColor({1.0f, 1.0f, 1.0f, image->color().a});
    return image;
  }

  // A place's stand on a top-three board: a dais for the figure or the flag over a gold, silver or
  // bronze block whose dark front carries the name, each place its own (1 to 3; another keeps its look).
  static constexpr const char* PODIUM_SPRITE_PREFIX = "Sprites/UI/Common/podium_";
  static engine::Image* AsPodium(engine::Image* image, int place) {
    if (image == nullptr || place < 1 || place > 3) return image;
    UITemplates::WithSprite(image, (PODIUM_SPRITE_PREFIX + std::to_string(place)).c_str());
    image->SetType(engine::Image::Type::Simple);
    image->SetColor({1.0f, 1.0f, 1.0f, image->color().a});
    return image;
  }

  // The element, switched off: shown later by its screen.
  static engine::GameObject* Hidden(engine::GameObject* go) {
    go->SetActive(false);
    return go;
  }
};

}  // namespace game
