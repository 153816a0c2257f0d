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
  // Registers the template once.
  static void Register();
};

}  // namespace game
