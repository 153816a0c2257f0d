#pragma once
// The built-in layout of the result screen ("UI/GameResultUI"): the dimmed background, the panel
// with the two banners, the three texts, the reward list, the damage table and the four buttons,
// and the membership banner. Elements are named as the screen's fields without the underscore
// ("ContinueButton", "ResultTitleText", ...), so a driven run can find and tap them.

namespace engine {
class GameObject;
}

namespace game {

class GameResultTemplate {
 public:
  static void Build(engine::GameObject& root);
  // The result screens' background, "Background" under root: the field's own picture, darkened
  // and opaque, over the whole screen. The frozen battle under it (the HUD, the level bar, the
  // damage numbers still in the air, a unit half past the screen's edge) never shows through
  // around the panel, and it takes the taps that would reach the battle.
  static engine::GameObject* Backdrop(engine::GameObject& root);
  // Registers the template once.
  static void Register();
};

}  // namespace game
