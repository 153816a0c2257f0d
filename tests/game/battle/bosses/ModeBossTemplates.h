#pragma once
// The template of the mode boss the tests bring (the modes ship their own with their tables): the
// punch-king training boss 90001 with its placeholder sprite (assets/Sprites/placeholders.json).
// Registered once per runtime.

#include <cstdint>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/render/Renderer.h"
#include "game/battle/bosses/BossTemplates.h"
#include "game/battle/bosses/PunchKingBossController.h"
#include "game/battle/enemies/DebuffController.h"

namespace game::testing {

inline constexpr int32_t TRAINING_BOSS_ID = 90001;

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

inline void RegisterModeBossTemplates() {
  engine::Templates::RegisterOnce(BossTemplates::BossPath(TRAINING_BOSS_ID), BuildTrainingBoss);
}

}  // namespace game::testing
