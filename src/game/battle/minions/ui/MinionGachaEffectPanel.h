#pragma once
// The draw presentation of the gacha tab. PlayEffectAsync gets the rewards the draw has already
// granted and plays two phases on the panel's animator: idle, then finish ("IsFinished" true),
// each ending after its duration (scaled time) or at a tap on the tap catcher. The effects are
// coloured by the rarest minion piece among the rewards (no piece: the common / white ones). At
// the end the reward popup lists the rewards (none for empty rewards), the completion callback
// runs and the panel hides; a cancelled presentation (a new one, the panel disabled) opens no
// popup but still calls back and hides. With skip the popup opens at once.
//  - AnimationInvoke relays an animation event ("Invoke") to its subscribers.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/util/Event.h"
#include "game/battle/minions/EMinionRarity.h"
#include "game/meta/currency/ECurrencyType.h"

namespace engine {
class AudioSource;
class Button;
class GameObject;
}  // namespace engine

namespace game {

class CurrencyManager;

class AnimationInvoke : public engine::Component, public engine::AnimationEventReceiver {
 public:
  engine::Event<> onAnimationInvoke;
  void Invoke() { onAnimationInvoke.Invoke(); }

 protected:
  void Awake() override;
};

class MinionGachaEffectPanel : public engine::Component, public engine::AnimationEventReceiver {
 public:
  using Rewards = std::map<ECurrencyType, int32_t>;
  using GO = engine::Ref<engine::GameObject>;

  engine::Ref<engine::Animator> _effectAnimator;
  GO _finishVFXWhite, _finishVFXGreen, _finishVFXBlue, _finishVFXPurple, _finishVFXYellow, _finishVFXRed, _finishVFXRainbow;
  GO _tapVFXCommon, _tapVFXUncommon, _tapVFXRare, _tapVFXEpic, _tapVFXLegendary, _tapVFXMythic, _tapVFXTrascend;
  GO _glowVFXCommon, _glowVFXUncommon, _glowVFXRare, _glowVFXEpic, _glowVFXLegendary, _glowVFXMythic;
  engine::Ref<engine::Button> _tapCatcherButton;
  std::string _boolFinished = "IsFinished";
  float _idleDuration = 2.0f;
  float _finishDuration = 2.0f;
  std::string _workSoundName = "minion_gacha_idle";
  std::string _lightSoundName = "minion_gacha_lightEffect";
  std::string _popSoundName = "minion_gacha_popEffect";

  engine::Task<> PlayEffectAsync(Rewards rewards, bool isSkip, std::function<void()> onComplete);
  void InitializeAnimation();
  void ActivateFinishVFXByRarity();
  void Advance();

  EMinionRarity HighestRarity() const { return _highestRarity; }
  bool HasFragment() const { return hasFragment; }
  bool IsWaiting() const { return _advanceTcs.has_value(); }
  engine::GameObject* ActiveTapEffect() const { return curActiveTapEffect.Get(); }
  engine::GameObject* ActiveGlowEffect() const { return curActiveGlowEffect.Get(); }
  static bool IsFragment(ECurrencyType type);
  EMinionRarity GetRarityFromCurrencyType(ECurrencyType currencyType);

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Task<> RunEffectFlowAsync(engine::CancellationToken ct);
  void ResetAnimation();
  engine::Task<> PlayIdlePhaseAsync(engine::CancellationToken ct);
  engine::Task<> PlayFinishPhaseAsync(engine::CancellationToken ct);
  engine::Task<> WaitAdvanceOrDelayAsync(float duration, engine::CancellationToken ct);
  void ShowRewardPopup();
  void DeactivateAllVFX();
  EMinionRarity GetHighestRarity();
  void StopAllSounds();
  void BindInputs();
  void UnbindInputs();
  void CancelRun();
  const GO& GetTapVFXForRarity(EMinionRarity r) const;
  const GO& GetGlowVFXForRarity(EMinionRarity r) const;
  const GO& GetFinishVFXForRarity(EMinionRarity r) const;
  engine::Task<> KeepSource(engine::Task<engine::AudioSource*> play, bool light);

  int32_t finishAnimationHash = 0;
  std::optional<engine::CancellationTokenSource> _cts;
  std::optional<engine::TaskCompletionSource<bool>> _advanceTcs;
  bool _isSkip = false;
  Rewards _rewards;
  EMinionRarity _highestRarity = EMinionRarity::Uncommon;
  bool hasFragment = false;
  GO curActiveTapEffect, curActiveGlowEffect;
  CurrencyManager* _currencyManager = nullptr;
  engine::Ref<engine::AudioSource> _lightAudioSource, _workAudioSource;
};

}  // namespace game
