/*
 * Swaps the structure's sprite when its health ratio crosses a threshold. Start subscribes to
 * damage and heal messages, the handlers drop those of other structures, and Apply turns the
 * health into a state and loads a sprite only when that state differs from `_state`. OnDestroy
 * undoes the subscriptions, which are bound to this object.
 */
#include "game/battle/vordan/VordanHealthLook.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/battle/vordan/BaseController.h"
#include "game/core/messages/VordanHealthMessages.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

VordanHealthLook::EState VordanHealthLook::StateFor(float currentHealth, float maxHealth) {
  if (maxHealth <= 0.0f) return EState::Healthy;
  const float ratio = currentHealth / maxHealth;
  // The lower threshold is tested first, because such a ratio is also below the upper one. Of a
  // maximum of 100, 67 is Healthy, 66 and 34 are Damaged and 33 is Critical.
  if (ratio < CRITICAL_BELOW) return EState::Critical;
  if (ratio < DAMAGED_BELOW) return EState::Damaged;
  return EState::Healthy;
}

std::string VordanHealthLook::SpritePathFor(const std::string& spritePath, EState state) {
  switch (state) {
    case EState::Damaged: return spritePath + DAMAGED_SUFFIX;
    case EState::Critical: return spritePath + CRITICAL_SUFFIX;
    default: return spritePath;
  }
}

void VordanHealthLook::Apply(float currentHealth, float maxHealth) {
  if (currentHealth <= 0.0f) return;  // fallen: the fade takes over
  const EState state = StateFor(currentHealth, maxHealth);
  if (state == _state) return;
  engine::SpriteRenderer* renderer = _renderer.Get();
  if (renderer == nullptr || _spritePath.empty()) return;
  std::shared_ptr<engine::Sprite> sprite =
      engine::AssetDatabase::Default().Load<engine::Sprite>(SpritePathFor(_spritePath, state));
  // `_state` is left alone when loading fails, so the next message tries again.
  if (!sprite) return;
  renderer->SetSprite(std::move(sprite));
  _state = state;
}

bool VordanHealthLook::IsOwnStructure(const BaseController* base) const {
  // Messages reach every subscriber, so the owner is recognised by the game object it shares with
  // this component.
  return base != nullptr && base->gameObject() == gameObject();
}

void VordanHealthLook::OnBaseDamaged(const BaseDamageEventData& data) {
  if (IsOwnStructure(data.BaseController.Get())) Apply(data.CurrentHealth, data.MaxHealth);
}

void VordanHealthLook::OnBaseHealed(const BaseHealEventData& data) {
  if (IsOwnStructure(data.BaseController.Get())) Apply(data.CurrentHealth, data.MaxHealth);
}

void VordanHealthLook::Start() {
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (broker == nullptr) return;
  broker->Subscribe<BaseDamageEventData>(this, &VordanHealthLook::OnBaseDamaged);
  broker->Subscribe<BaseHealEventData>(this, &VordanHealthLook::OnBaseHealed);
  _subscribed = true;
}

void VordanHealthLook::OnDestroy() {
  if (!_subscribed) return;
  // The broker is resolved anew, as it may be gone by the time this object is destroyed.
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Unsubscribe<BaseDamageEventData>(this);
    broker->Unsubscribe<BaseHealEventData>(this);
  }
  _subscribed = false;
}

}  // namespace game
