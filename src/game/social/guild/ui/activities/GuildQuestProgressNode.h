#pragma once
// One progress tier on the mission bar: its required experience, a box (the special pair for the
// last tier; opened once claimed) and an effect while it can be claimed. A tap reports the node.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/guild/GuildTableRecords.h"

namespace game {

class RedDotComponent;

class GuildQuestProgressNode : public engine::Component {
 public:
  engine::Ref<engine::Text> _requiredExpText;
  engine::Ref<engine::Button> _clickButton;
  engine::Ref<engine::Image> _boxImage;
  std::shared_ptr<const engine::Sprite> _normalClosedSprite, _normalOpenedSprite, _specialClosedSprite, _specialOpenedSprite;
  engine::Ref<engine::GameObject> _claimableVfx;
  engine::Ref<RedDotComponent> _clickRedDot;

  void Bind(std::shared_ptr<const ClanQuestProgressDataData> tier, int32_t exp, bool claimed, bool special,
            std::function<void(GuildQuestProgressNode*)> onClick);
  void SetState(int32_t exp, bool claimed);
  int32_t TierIndex() const { return _so ? _so->index : 0; }
  const ClanQuestProgressDataData* TierData() const { return _so.get(); }
  bool IsReached() const { return _isReached; }
  bool IsClaimed() const { return _isClaimed; }

 protected:
  void OnDisable() override;

 private:
  std::shared_ptr<const ClanQuestProgressDataData> _so;
  std::function<void(GuildQuestProgressNode*)> _onClick;
  bool _isSpecial = false;
  bool _isReached = false;
  bool _isClaimed = false;
};

}  // namespace game
