#pragma once
// The lobby's small flag of the guild minion rental: the lender picked for the next battle
// (nickname, profile picture and frame from the profile catalogues), or the "available" look when
// none is picked or the rental module is not bound. Refresh draws it; the lobby decides when the
// flag is shown. A picture the catalogues do not know leaves its image unchanged.

#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Sprite;
}

namespace game {

class MinionRentalFlag : public engine::Component {
 public:
  static constexpr const char* AvailableLocKey = "clan_common_available";

  engine::Ref<engine::Image> _profileIcon;
  engine::Ref<engine::Image> _profileBorder;
  engine::Ref<engine::Text> _label;
  std::shared_ptr<const engine::Sprite> _availableIconSprite;
  std::shared_ptr<const engine::Sprite> _availableBorderSprite;

  void Refresh();
};

}  // namespace game
