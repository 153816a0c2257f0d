#pragma once
// A minion slot: the minion's icon, its name and "Lv.N", and a border in its rarity's colour; or
// the empty look (the empty picture, or a faint grey without one, and the empty mark). A touch on
// a filled slot plays the click sound and hands the minion id to the click callback.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/minions/EMinionRarity.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class MinionSlotButton : public engine::Component, public engine::IPointerClickHandler {
 public:
  // The tint of the icon of an empty slot without an empty picture.
  static constexpr engine::Color EMPTY_ICON_TINT{0.5f, 0.5f, 0.5f, 0.3f};

  engine::Ref<engine::Image> _iconImage;
  engine::Ref<engine::Image> _backgroundImage;
  engine::Ref<engine::Image> _rarityBorder;
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::GameObject> _emptyIndicator;
  engine::Color _uncommonColor{0.3f, 0.8f, 0.3f, 1.0f};
  engine::Color _rareColor{0.3f, 0.5f, 1.0f, 1.0f};
  engine::Color _epicColor{0.6f, 0.3f, 0.9f, 1.0f};
  engine::Color _legendaryColor{1.0f, 0.6f, 0.0f, 1.0f};
  engine::Color _mythicColor{1.0f, 0.2f, 0.2f, 1.0f};

  void SetMinionData(int32_t minionId, std::shared_ptr<const engine::Sprite> icon, const std::string& name, int32_t level,
                     EMinionRarity rarity);
  void SetEmpty(std::shared_ptr<const engine::Sprite> emptySprite);
  void SetOnClickCallback(std::function<void(int32_t)> callback) { _onClick = std::move(callback); }
  engine::Color GetRarityColor(EMinionRarity rarity) const;
  void OnPointerClick(engine::PointerEventData& e) override;

  int32_t MinionId() const { return _minionId; }
  bool IsEmpty() const { return _isEmpty; }

 private:
  int32_t _minionId = 0;
  bool _isEmpty = true;
  std::function<void(int32_t)> _onClick;
};

}  // namespace game
