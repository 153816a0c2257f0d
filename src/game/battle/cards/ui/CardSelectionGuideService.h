#pragma once
// The guide line of the card selection screens: the normal or bonus guide of the normal screen and
// the lucky guide of the lucky screen, localised and shown. Without a text element nothing happens.

#include "engine/object/Ref.h"

namespace engine {
class Text;
}

namespace game {

class CardSelectionGuideService {
 public:
  static constexpr const char* GUIDE_BONUS = "card_selection_guide_bonus";
  static constexpr const char* GUIDE_NORMAL = "card_acquisition_guide";
  static constexpr const char* GUIDE_LUCKY = "card_selection_guide_lucky";

  explicit CardSelectionGuideService(engine::Ref<engine::Text> guideText) : _guideText(guideText) {}

  void UpdateGuide(bool isEliteSelection);
  void UpdateGuideForLucky();

 private:
  void Show(const char* key);
  engine::Ref<engine::Text> _guideText;
};

}  // namespace game
