#include "game/battle/bosses/BossTemplates.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "game/battle/bosses/BossNotificationUI.h"
#include "game/battle/bosses/FirstBoss.h"
#include "game/battle/bosses/SecondBoss.h"
#include "game/battle/bosses/ThirdBoss.h"
#include "game/battle/bosses/VirusBoss19301Controller.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/battle/enemies/EnemyAttackComponent.h"
#include "game/battle/enemies/EnemyKnockbackComponent.h"
#include "game/battle/enemies/EnemyMovementComponent.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/UITemplates.h"

namespace game {

namespace {


struct StateSpec {
  const char* name;
  float length;
  bool loop;
};

// A controller of plain states (no transitions: each controller plays its states by name) and
// the given parameters.
std::shared_ptr<const engine::AnimatorController> Controller(
    const std::vector<StateSpec>& specs, const std::vector<std::pair<const char*, engine::AnimatorParameterType>>& parameters = {}) {
  auto controller = std::make_shared<engine::AnimatorController>();
  for (const auto& [name, type] : parameters) {
    engine::AnimatorParameter parameter;
    parameter.name = name;
    parameter.nameHash = engine::Animator::StringToHash(name);
    parameter.type = type;
    controller->parameters.push_back(parameter);
  }
  for (const StateSpec& spec : specs) {
    engine::AnimationClip clip;
    clip.name = spec.name;
    clip.length = spec.length;
    clip.loop = spec.loop;
    controller->clips.push_back(clip);
    engine::AnimatorState state;
    state.name = spec.name;
    state.nameHash = engine::Animator::StringToHash(spec.name);
    state.clip = static_cast<int32_t>(controller->clips.size()) - 1;
    controller->states.push_back(state);
  }
  return controller;
}

// Sprite, sorting group, animator (when given states), the controller and the debuffs.
template <class Boss>
Boss* BuildBoss(engine::GameObject& root, int32_t bossID, const std::vector<StateSpec>& states) {
  auto* sprite = root.AddComponent<engine::SpriteRenderer>();
  sprite->SetSprite(engine::AssetDatabase::Default().Load<engine::Sprite>("Sprites/Enemy/" + std::to_string(bossID)));
  root.AddComponent<engine::SortingGroup>();
  if (!states.empty()) root.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(Controller(states));
  auto* boss = root.AddComponent<Boss>();
  root.AddComponent<DebuffController>();
  return boss;
}

void BuildFirstBoss(engine::GameObject& root, int32_t bossID) { BuildBoss<FirstBoss>(root, bossID, {}); }

void BuildSecondBoss(engine::GameObject& root, int32_t bossID) {
  BuildBoss<SecondBoss>(root, bossID,
                        {{SecondBoss::ANIM_IDLE, 1.0f, true},
                         {SecondBoss::ANIM_ATTACK, SecondBoss::SPAWN_DELAY, false},
                         {SecondBoss::ANIM_ATTACK_LOOP, 1.0f, true}});
}

void BuildThirdBoss(engine::GameObject& root, int32_t bossID) {
  engine::GameObject* body = engine::GameObject::Create("Body");
  body->transform()->SetParent(root.transform(), false);
  body->AddComponent<engine::SpriteRenderer>();
  auto* boss = BuildBoss<ThirdBoss>(root, bossID,
                                    {{ThirdBoss::ANIM_START, ThirdBoss::ENTRANCE_MS / 1000.0f, false},
                                     {ThirdBoss::ANIM_ATTACK, ThirdBoss::ATTACK_DELAY_BEFORE_DAMAGE, false}});
  boss->_bossBody = engine::Ref<engine::GameObject>(body);
}

// The virus boss walks and strikes as an ordinary enemy does; its animator takes the body state
// and the attack trigger.
void BuildVirusBoss(engine::GameObject& root, int32_t bossID) {
  auto* sprite = root.AddComponent<engine::SpriteRenderer>();
  sprite->SetSprite(engine::AssetDatabase::Default().Load<engine::Sprite>("Sprites/Enemy/" + std::to_string(bossID)));
  root.AddComponent<engine::SortingGroup>();
  auto* animator = root.AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(
      Controller({{"Idle", 1.0f, true}, {"Attack", 0.5f, false}},
                 {{VirusBoss19301Controller::BODY_STATE_PARAMETER, engine::AnimatorParameterType::Int},
                  {"Attack", engine::AnimatorParameterType::Trigger}}));
  auto* boss = root.AddComponent<VirusBoss19301Controller>();
  root.AddComponent<DebuffController>();
  boss->_animator = engine::Ref<engine::Animator>(animator);
  boss->AddEnemyComponent<EnemyMovementComponent>();
  auto* attack = boss->AddEnemyComponent<EnemyAttackComponent>();
  attack->_animator = engine::Ref<engine::Animator>(animator);
  attack->_projectilePrefab = engine::Templates::Find(BossTemplates::ENEMY_PROJECTILE_TEMPLATE);
  boss->AddEnemyComponent<EnemyKnockbackComponent>();
}

void BuildBanner(engine::GameObject& root) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetSizeDelta({1200.0f, 300.0f});
  UITemplates::Label(root, "Title", {1100.0f, 200.0f}, {}, 72.0f)->SetText("WARNING");
  root.AddComponent<BossNotificationUI>()->uiPosition = eUIPosition::UI;
}

}  // namespace

std::string BossTemplates::BossPath(int32_t bossID) { return "Prefabs/Enemies/" + std::to_string(bossID); }

void BossTemplates::RegisterAll() {
  engine::Templates::RegisterOnce("UI/" + UIManager::TypeName(typeid(BossNotificationUI)), BuildBanner);
  engine::Templates::RegisterOnce(BossPath(FIRST_BOSS_ID), [](engine::GameObject& root) { BuildFirstBoss(root, FIRST_BOSS_ID); });
  engine::Templates::RegisterOnce(BossPath(SECOND_BOSS_ID), [](engine::GameObject& root) { BuildSecondBoss(root, SECOND_BOSS_ID); });
  engine::Templates::RegisterOnce(BossPath(THIRD_BOSS_ID), [](engine::GameObject& root) { BuildThirdBoss(root, THIRD_BOSS_ID); });
  engine::Templates::RegisterOnce(BossPath(THIRD_BOSS_LATE_ID),
               [](engine::GameObject& root) { BuildThirdBoss(root, THIRD_BOSS_LATE_ID); });
  engine::Templates::RegisterOnce(BossPath(VIRUS_BOSS_ID), [](engine::GameObject& root) { BuildVirusBoss(root, VIRUS_BOSS_ID); });
}

}  // namespace game
