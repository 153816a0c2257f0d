#pragma once
// The built-in layout of the card pick screen ("UI/CardSelectionUI"): the panel with its canvas
// group (the touch block), the title, twelve card views (three normal, five smaller elite, four
// horde), the elite toast, the guide lines, the claim, membership and refresh buttons with the
// refresh counter, and the strip of five hero slots — placeholder colours, no sprites. A template
// already registered at the path is left alone.

namespace game {

struct CardSelectionUITemplate {
  static void Register();
};

}  // namespace game
