#pragma once
// The templates of the mode bosses the tests bring (the modes ship their own with their tables):
// the punch-king training boss 90001 and Stella 50101 with its fist, axe and two hands, each
// with its placeholder sprite (assets/Sprites/placeholders.json). Registered once per runtime.

#include <cstdint>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "game/battle/bosses/BossTemplates.h"
#include "game/battle/bosses/GuildRaidAnimationEventRelay.h"
#include "game/battle/bosses/GuildRaidPatternController.h"
#include "game/battle/bosses/PunchKingBossController.h"
#include "game/battle/bosses/StellaBoss50101Controller.h"
#include "game/battle/enemies/DebuffController.h"

namespace game::testing {

inline constexpr int32_t TRAINING_BOSS_ID = 90001;
inline constexpr int32_t STELLA_ID = 50101;
inline constexpr const char* STELLA_PARTS[] = {"Fist", "Axe", "HandLeft", "HandRight"};

inline engine::SpriteRenderer* PlaceholderSprite(engine::GameObject& object, const std::string& path) {
  auto* sprite = object.AddComponent<engine::SpriteRenderer>();
  sprite->SetSprite(engine::AssetDatabase::Default().Load<engine::Sprite>(path));
  return sprite;
}

inline void BuildTrainingBoss(engine::GameObject& root) {
  PlaceholderSprite(root, "Sprites/Enemy/" + std::to_string(TRAINING_BOSS_ID));
  root.AddComponent<engine::SortingGroup>();
  auto* boss = root.AddComponent<PunchKingBossController>();
  root.AddComponent<DebuffController>();
  engine::GameObject* enrage = engine::GameObject::Create("EnrageEffect");
  enrage->transform()->SetParent(root.transform(), false);
  PlaceholderSprite(*enrage, "Sprites/Enemy/" + std::to_string(TRAINING_BOSS_ID) + "_Enrage");
  enrage->SetActive(false);
  boss->_enrageEffectObject = engine::Ref<engine::GameObject>(enrage);
}

inline GuildRaidPatternController* BuildStellaPart(engine::GameObject& root, const char* name) {
  engine::GameObject* part = engine::GameObject::Create(name);
  part->transform()->SetParent(root.transform(), false);
  PlaceholderSprite(*part, "Sprites/Enemy/" + std::to_string(STELLA_ID) + "_" + name);
  auto* controller = part->AddComponent<GuildRaidPatternController>();
  controller->_patternPhysicsRadius = 1.0f;
  part->SetActive(false);
  return controller;
}

inline void BuildStella(engine::GameObject& root) {
  PlaceholderSprite(root, "Sprites/Enemy/" + std::to_string(STELLA_ID));
  root.AddComponent<engine::SortingGroup>();
  auto* boss = root.AddComponent<StellaBoss50101Controller>();
  root.AddComponent<DebuffController>();
  boss->_fistPattern = engine::Ref<GuildRaidPatternController>(BuildStellaPart(root, STELLA_PARTS[0]));
  boss->_axePattern = engine::Ref<GuildRaidPatternController>(BuildStellaPart(root, STELLA_PARTS[1]));
  boss->_handLeftPattern = engine::Ref<GuildRaidPatternController>(BuildStellaPart(root, STELLA_PARTS[2]));
  boss->_handRightPattern = engine::Ref<GuildRaidPatternController>(BuildStellaPart(root, STELLA_PARTS[3]));
  // The hands' animator sends the laser's fire frame through the relay.
  engine::GameObject* hands = engine::GameObject::Create("Hands");
  hands->transform()->SetParent(root.transform(), false);
  boss->_handAnimator = engine::Ref<engine::Animator>(hands->AddComponent<engine::Animator>());
  boss->_laserEventRelay = engine::Ref<GuildRaidAnimationEventRelay>(hands->AddComponent<GuildRaidAnimationEventRelay>());
  engine::GameObject* firePoint = engine::GameObject::Create("LaserFirePoint");
  firePoint->transform()->SetParent(hands->transform(), false);
  boss->_laserFirePoint = engine::Ref<engine::Transform>(firePoint->transform());
}

inline void RegisterModeBossTemplates() {
  engine::Templates::RegisterOnce(BossTemplates::BossPath(TRAINING_BOSS_ID), BuildTrainingBoss);
  // Stella's stand-in takes the place of the shipped template: it carries the hands' animator and
  // relay that the tests drive.
  engine::Templates::Register(BossTemplates::BossPath(STELLA_ID), BuildStella);
}

}  // namespace game::testing
