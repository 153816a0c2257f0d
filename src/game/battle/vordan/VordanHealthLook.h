#pragma once
// The Vordan's look by its health, on the structure's battle object: its look's sprite while its
// health is above two thirds of the maximum, the "<sprite>_Damaged" sprite down to one third, and
// the "<sprite>_Critical" sprite below that while it stands. It follows the damage and heal records
// of its own structure (BaseDamageEventData, BaseHealEventData); a state whose sprite is missing
// keeps the sprite shown. A fallen structure keeps its last look (the fall fades it out).

#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

class BaseController;
struct BaseDamageEventData;
struct BaseHealEventData;

class VordanHealthLook : public engine::Component {
 public:
  enum class EState { Healthy, Damaged, Critical };
  static constexpr float DAMAGED_BELOW = 2.0f / 3.0f;
  static constexpr float CRITICAL_BELOW = 1.0f / 3.0f;
  static constexpr const char* DAMAGED_SUFFIX = "_Damaged";
  static constexpr const char* CRITICAL_SUFFIX = "_Critical";

  // Set where the structure's template is built: the look's sprite path and its renderer.
  std::string _spritePath;
  engine::Ref<engine::SpriteRenderer> _renderer;

  // The state of a health ratio (current over maximum); a structure without maximum is healthy.
  static EState StateFor(float currentHealth, float maxHealth);
  static std::string SpritePathFor(const std::string& spritePath, EState state);
  EState State() const { return _state; }
  void Apply(float currentHealth, float maxHealth);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnBaseDamaged(const BaseDamageEventData& data);
  void OnBaseHealed(const BaseHealEventData& data);
  bool IsOwnStructure(const BaseController* base) const;

  EState _state = EState::Healthy;
  bool _subscribed = false;
};

}  // namespace game
