#pragma once
// The built-in layout of one card view ("UI/CardChoiceUI"): a 300 x 420 card whose own button
// takes the taps, with a separate card visual ("Card") that flips and shakes, the texts, hero
// icon, spawn marker, the four type visuals and three labels with their info buttons, the
// combination block, the card back, the ad button panel, the selection and recommendation marks
// and the promotion effect, each drawn with its art. A pick screen builds its views with
// BuildCardChoice, or places them in its rows with PlaceCardChoice; a template already registered
// at the path is left alone.

#include <cstdint>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/ui/Color.h"
#include "game/ui/widgets/units/UnitWidgetTemplates.h"

namespace engine {
class Button;
class GameObject;
}

namespace game {

class CardChoiceLuckyUI;
class CardChoiceUI;
struct CardPickScreenParts;

struct CardViewTemplates {
  static constexpr const char* CARD_CHOICE_PATH = "UI/CardChoiceUI";
  // A card's face (9-sliced, white where its kind's colour tints it), its back and the badge its
  // rank is written on.
  static constexpr const char* CARD_FACE_SPRITE = "Sprites/UI/Cards/card_face";
  static constexpr const char* CARD_BACK_SPRITE = "Sprites/UI/Cards/card_back";
  static constexpr const char* RANK_BADGE_SPRITE = UnitWidgetTemplates::RANK_BADGE_SPRITE;
  // The pictures behind a pick screen's toast: the bonus-selection pair and the all-cards pair.
  static constexpr const char* TOAST_BONUS_TITLE_SPRITE = "Sprites/UI/Cards/toast_bonus_title";
  static constexpr const char* TOAST_BONUS_CONTENT_SPRITE = "Sprites/UI/Cards/toast_bonus_content";
  static constexpr const char* TOAST_ALL_CARDS_TITLE_SPRITE = "Sprites/UI/Cards/toast_allcards_title";
  static constexpr const char* TOAST_ALL_CARDS_CONTENT_SPRITE = "Sprites/UI/Cards/toast_allcards_content";
  // The rim the frame of a card's text well ("TextWell") draws inside its rectangle; the card's
  // words keep within it.
  static constexpr float TEXT_WELL_RIM = 12.0f;
  // The veil of a pick screen over the frozen battle: dark enough that the field and the HUD under
  // it read as a faint backdrop, never as words or enemies beside the cards, and light enough that
  // a pick of one card does not read as a black screen.
  static constexpr engine::Color PICK_SCREEN_DIM_COLOR{0.0f, 0.0f, 0.0f, 0.85f};
  // Lays a card view out on root (which gets its rect transform, canvas group and button) and
  // returns the view.
  static CardChoiceUI* BuildCardChoice(engine::GameObject& root);
  // The same layout for a lucky card view, with its success and fail effects, main frame and the
  // three type panels.
  static CardChoiceLuckyUI* BuildCardChoiceLucky(engine::GameObject& root);
  // A card of a pick screen's row: the view on "Card<index>", inside a holder
  // ("CardHolder<index>") at `position` under `parent` that draws it at `scale`. The entrance
  // animations grow the view itself to scale 1, so the row's size stays with the holder; the words
  // of a card drawn smaller than laid out grow against the scale, so they stay readable.
  static CardChoiceUI* PlaceCardChoice(engine::GameObject& parent, int32_t index, engine::Vector2 position, float scale);
  static CardChoiceLuckyUI* PlaceCardChoiceLucky(engine::GameObject& parent, int32_t index, engine::Vector2 position,
                                                 float scale);
  // A button of a pick screen (claim, refresh, membership): the labelled buttons' frame in
  // `color`, its words the localised text of `textKey`.
  static engine::Button* PickScreenButton(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                          engine::Vector2 position, engine::Color color, const char* textKey);
  // The membership button of a pick screen ("MembershipButton"), beside its title: the lobby's VIP
  // crown before the membership's name, so it reads as the VIP door the player knows.
  static engine::Button* PickScreenMembershipButton(engine::GameObject& parent, engine::Vector2 position);
  // Gives the pick screen its toast's four background pictures.
  static void SetToastPictures(CardPickScreenParts& screen);
  static void RegisterAll();
};

}  // namespace game
