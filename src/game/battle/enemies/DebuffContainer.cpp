#include "game/battle/enemies/DebuffContainer.h"

#include "engine/object/Transform.h"
#include "engine/ui/Color.h"
#include "game/battle/damage/ParticleLook.h"

namespace game {

namespace {

// The glow a debuff kind shows while it lasts, in the kind's own colour.
struct KindLook {
  EDebuffType kind;
  engine::Color color;
};

constexpr KindLook KIND_LOOKS[] = {
    {EDebuffType::Ignite, {1.0f, 0.45f, 0.1f, 1.0f}},
    {EDebuffType::Vulnerable, {0.75f, 0.35f, 1.0f, 1.0f}},
    {EDebuffType::Paralysis, {1.0f, 0.95f, 0.3f, 1.0f}},
    {EDebuffType::Slow, {0.45f, 0.75f, 1.0f, 1.0f}},
    {EDebuffType::Freeze, {0.8f, 0.97f, 1.0f, 1.0f}},
    {EDebuffType::Disruption, {0.4f, 1.0f, 0.55f, 1.0f}},
    {EDebuffType::Wounded, {0.7f, 0.05f, 0.1f, 1.0f}},
    {EDebuffType::WeaknessHuman, {1.0f, 0.5f, 0.7f, 1.0f}},
    {EDebuffType::MaxHealthBurn, {1.0f, 0.2f, 0.45f, 1.0f}},
    {EDebuffType::Confuse, {0.9f, 0.6f, 1.0f, 1.0f}},
};

constexpr engine::Color BIND_COLOR{1.0f, 0.85f, 0.35f, 1.0f};
constexpr float VISUAL_RADIUS = 0.35f;

engine::GameObject* Visual(engine::GameObject& parent, EDebuffType kind) {
  engine::GameObject* visual = engine::GameObject::Create(engine::EnumToString(kind), parent.transform());
  visual->SetActive(false);
  return visual;
}

// The bind: a faint glow that starts the pair, the ring that holds the enemy (its cycle and life
// are set to the bind's time when it starts) and the ring that bursts as it breaks (delayed to
// the end of the hold). None plays on its own; the debuff plays them.
void DressBind(engine::GameObject& bind) {
  ParticleLook glow = ParticleLooks::Glow(BIND_COLOR, VISUAL_RADIUS);
  glow.loop = false;
  glow.playOnAwake = false;
  AddParticles(bind, glow);
  ParticleLook hold{.loop = false, .duration = 1.0f, .lifetime = 1.0f, .speed = 0.0f, .size = 0.12f,
                    .color = BIND_COLOR, .burst = 24, .shape = engine::ParticleSystem::ShapeType::Circle,
                    .radius = 0.5f, .endSize = 1.0f, .playOnAwake = false};
  AddParticles(*engine::GameObject::Create("Ring_01", bind.transform()), hold);
  ParticleLook burst = ParticleLooks::Burst(BIND_COLOR, 0.5f);
  burst.playOnAwake = false;
  AddParticles(*engine::GameObject::Create("Ring_02", bind.transform()), burst);
}

}  // namespace

DebuffContainer* DebuffContainer::Build(engine::GameObject& owner) {
  engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME, owner.transform());
  auto* container = object->AddComponent<DebuffContainer>();
  for (const KindLook& look : KIND_LOOKS) {
    engine::GameObject* visual = Visual(*object, look.kind);
    AddParticles(*visual, ParticleLooks::Glow(look.color, VISUAL_RADIUS));
    container->Set(look.kind, visual);
  }
  engine::GameObject* bind = Visual(*object, EDebuffType::Bind);
  DressBind(*bind);
  container->Set(EDebuffType::Bind, bind);
  return container;
}

}  // namespace game
