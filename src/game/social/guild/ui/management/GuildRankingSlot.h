#pragma once
// One guild of the guild ranking: rank (a medal for 1-3, else the number), flag, name (plain
// text) and combat power; a tap reports the guild number when it is above 0.

#include <functional>
#include <memory>
#include <optional>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/social/guild/core/Guild.h"

namespace engine {
class Sprite;
}

namespace game {

class GuildIcon;

class GuildRankingSlot : public engine::Component {
 public:
  engine::Ref<engine::Text> _rankText;
  engine::Ref<engine::Image> _rankIconImage;
  std::shared_ptr<const engine::Sprite> _rank1Sprite;
  std::shared_ptr<const engine::Sprite> _rank2Sprite;
  std::shared_ptr<const engine::Sprite> _rank3Sprite;
  engine::Ref<GuildIcon> _flagIcon;
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Text> _combatPowerText;
  engine::Ref<engine::Button> _button;

  void Bind(const std::optional<GuildListEntry>& entry, std::function<void(int32_t)> onClick);
  int32_t GuildIdx() const { return _guildIdx; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnClicked();

  std::function<void(int32_t)> _onClick;
  int32_t _guildIdx = 0;
};

}  // namespace game
