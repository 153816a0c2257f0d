#pragma once
// The built-in layout of one card view ("UI/CardChoiceUI"): a 300 x 420 card whose own button
// takes the taps, with a separate card visual ("Card") that flips and shakes, the texts, hero
// icon, spawn marker, the four type visuals and three labels with their info buttons, the
// combination block, the card back, the ad button panel, the selection and recommendation marks
// and the promotion effect, all in placeholder colours. A pick screen builds its views with
// BuildCardChoice; a template already registered at the path is left alone.

#include <string>

namespace engine {
class GameObject;
}

namespace game {

class CardChoiceLuckyUI;
class CardChoiceUI;

struct CardViewTemplates {
  static constexpr const char* CARD_CHOICE_PATH = "UI/CardChoiceUI";
  // A card's face (9-sliced, white where its kind's colour tints it), its back and the badge its
  // rank is written on.
  static constexpr const char* CARD_FACE_SPRITE = "Sprites/UI/Cards/card_face";
  static constexpr const char* CARD_BACK_SPRITE = "Sprites/UI/Cards/card_back";
  static constexpr const char* RANK_BADGE_SPRITE = "Sprites/UI/Cards/rank_badge";
  // Lays a card view out on root (which gets its rect transform, canvas group and button) and
  // returns the view.
  static CardChoiceUI* BuildCardChoice(engine::GameObject& root);
  // The same layout for a lucky card view, with its success and fail effects, main frame and the
  // three type panels.
  static CardChoiceLuckyUI* BuildCardChoiceLucky(engine::GameObject& root);
  static void RegisterAll();
};

}  // namespace game
