#pragma once
// The animated hero figure of the menus: plays a hero skin's preview state, turns off the skin
// effect objects below the figure (names holding one of the tokens) and sets the weapon picture
// beside it. A screen either hands it a clip (ApplyHeroSkin), a fixed skin by its currency type
// (SetTargetSkin), or a pool of skins (SetSkinPool) that the figure cycles through at random while
// _useRandomCycle is set: shrink to nothing, show the next skin, grow back, pause, on game time.
// The fixed skin, else the cycle, is taken up again whenever the figure becomes visible; hiding
// or destroying the figure stops the cycle and puts its resting scale back at once.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/meta/skins/SkinDataSO.h"

namespace engine {
class GameObject;
class Image;
class Random;
class Sprite;
}  // namespace engine

namespace game {

class SkinManager;

class UIHeroSkinDisplay : public engine::Component {
 public:
  static constexpr float SKIN_TRANSITION_DURATION = 0.2f;
  static constexpr float MIN_CYCLE_INTERVAL = 0.5f;

  engine::Ref<engine::Animator> _animator;
  std::string _fallbackClipName = "UI_Marine_Idle";
  std::vector<std::string> _skinVfxNameTokens{"VFX_UI_Marine_Skin"};
  ECurrencyType _targetSkinType = static_cast<ECurrencyType>(-1);
  bool _useRandomCycle = false;
  float _cycleInterval = 3.0f;
  std::vector<ECurrencyType> _skinPool;

  void ApplyHeroSkin(const std::optional<engine::AnimationClip>& clip);
  void ResetSkinVfx();
  // Deactivates every object of root's tree (root and inactive ones included) whose name holds
  // one of the non-empty tokens.
  static void TurnOffSkinVfx(engine::GameObject& root, const std::vector<std::string>& tokens);
  static void ApplyWeaponSprite(engine::Image* image, std::shared_ptr<const engine::Sprite> sprite,
                                std::shared_ptr<const engine::Sprite> fallback);
  // Stops the cycle; shows the skin of the type unless it is -1.
  void SetTargetSkin(ECurrencyType type);
  // Stops the cycle and keeps a copy of the pool (-1 entries are skipped when it is resolved);
  // with _useRandomCycle set and a non-empty pool, the cycle starts over the resolved pool.
  void SetSkinPool(const std::vector<ECurrencyType>& pool);
  // Cycles through the skins from the first (an empty list starts nothing). Not awaited: the loop
  // runs on the main loop until the cycle is stopped.
  void StartRandomCycle(std::vector<SkinRow> skins);
  // The first skin of each pool type's group that is a hero skin, in pool order, shuffled.
  std::vector<SkinRow> ResolveSkinPool();
  bool IsCycling() const { return _cycleCts.has_value(); }
  const engine::Vector2& OriginalScale() const { return _originalScale; }
  // The source the pool is shuffled with (the shared one unless set); kept by reference.
  void SetRandomSource(engine::Random& random) { _random = &random; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Animator* FindAnimator();
  SkinManager* Skins();
  void ApplyTargetSkin();
  void RebindAnimator(engine::Animator& animator);
  void StopRandomCycle();
  engine::Task<> RunRandomCycleAsync(std::vector<SkinRow> skins, float interval, engine::CancellationToken token);

  SkinManager* _skinManager = nullptr;
  std::optional<engine::CancellationTokenSource> _cycleCts;
  engine::Vector2 _originalScale = engine::Vector2::one();
  engine::Random* _random = nullptr;
};

}  // namespace game
