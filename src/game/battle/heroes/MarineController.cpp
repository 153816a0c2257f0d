/*
 * Runs the Marine from setup to shot: the player drags it sideways while it fires volleys of
 * pooled bullets at the targets handed to ExecuteAttack. Setup takes the unit data first, then
 * horde buffs, chips, hero upgrades and skins, and leaves the results in fields that are read
 * again for each volley, so a card or skin gained in battle counts from the next shot. Per frame,
 * the drag is handled before the gun is turned. The steampack flag is shared by the attack code
 * and decides damage, muzzle flash, sound volume and the template slot, and the steampack's
 * progress is published through the message broker.
 */
#include "game/battle/heroes/MarineController.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "engine/ui/EventSystem.h"
#include "engine/util/Saturate.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/MarineProjectileController.h"
#include "game/battle/hud/MarineGuideUI.h"
#include "game/core/messages/BattleMessages.h"
#include "game/progress/tutorial/TutorialConstants.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/progress/tutorial/TutorialTextUI.h"
#include "game/ui/core/UIManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/pools/IObjectPoolService.h"
#include "game/core/util/RLog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/skins/SkinManager.h"
#include "game/data/units/HeroUnitDataSO.h"
#include "game/battle/heroes/kit/HeroSetup.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/services/audio/AudioUtils.h"
#include "pellum/services/IMessageBrokerService.h"

namespace game {

namespace {

// Degrees in one radian, 180 divided by pi, for turning atan2 results into rotations.
constexpr float kDegrees = 57.29577951308232f;
// Vectors no longer than this are treated as having no direction.
constexpr float kMarineEpsilon = 1e-5f;
constexpr const char* kIsMoving = "IsMoving";
constexpr const char* kAttackTrigger = "Attack";  // each volley: the fire loop
constexpr const char* kPoolMissing = "ObjectPoolManager를 찾을 수 없습니다!";
constexpr const char* kTemplateFailed = "투사체 프리팹 생성 실패!";
constexpr const char* kLoopMissing = "스팀팩 루프 이펙트 오브젝트가 할당되지 않았습니다!";
// Serves both as the key under which the template is registered and as the name of its root
// object.
constexpr const char* kBareTemplatePath = "MarineProjectileController";
constexpr int32_t kEffectManagerRetryMs = 100;

// Horde buffs the Marine reads at start, and the effect types whose values they carry.
constexpr int32_t kHordeBuffRange = 100000;
constexpr int32_t kHordeBuffCooldown = 100015;
constexpr int32_t kMarineHordeBuffBounce = 100021;
constexpr int32_t kHordeBuffProjectile = 100028;
constexpr int32_t kHordeHumanTypeCooldown = 16;
constexpr int32_t kHordeZeusBounceCount = 22;
constexpr int32_t kHordeCarrierProjectile = 29;

// Spherical interpolation of two directions in the plane (lengths interpolate linearly).
engine::Vector2 Slerp(engine::Vector2 from, engine::Vector2 to, float t) {
  // A long frame can push speed times frame time above 1; the clamp then stops the turn at the
  // target instead of past it.
  t = std::clamp(t, 0.0f, 1.0f);
  const float fromLength = from.magnitude(), toLength = to.magnitude();
  // A vector of no length has no angle, so the blend is a straight line in that case.
  if (fromLength <= kMarineEpsilon || toLength <= kMarineEpsilon) return from + (to - from) * t;
  const float fromAngle = std::atan2(from.y, from.x);
  // The difference is brought into the half turn either way so that the shorter way round is
  // taken. From 170 to -170 degrees it is first -340, and one full turn added makes it 20.
  float delta = std::atan2(to.y, to.x) - fromAngle;
  while (delta > 3.14159265f) delta -= 6.2831853f;
  while (delta < -3.14159265f) delta += 6.2831853f;
  const float angle = fromAngle + delta * t;
  const float length = fromLength + (toLength - fromLength) * t;
  return {std::cos(angle) * length, std::sin(angle) * length};
}

// The one bare bullet template, made the first time a Marine has none.
MarineController::Template BareProjectileTemplate() {
  // Looking it up first lets all Marines share one registered template.
  if (auto found = engine::Templates::Find(kBareTemplatePath)) return found;
  return engine::Templates::Register(kBareTemplatePath, [](engine::GameObject& root) {
    root.SetName(kBareTemplatePath);
    root.AddComponent<MarineProjectileController>();
    // The template stays inactive so that it does not act as a bullet itself.
    root.SetActive(false);
  });
}

}  // namespace

// --- engine hooks ------------------------------------------------------------------------------

void MarineController::Awake() {
  // SubscribeToHeroUpgrades does nothing while this is null, so it has to be set before
  // SetupComponents runs. The pointer is also compared when unsubscribing.
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  UnitController::Awake();
}

void MarineController::Update() {
  UnitController::Update();
  // Before the gun is turned, because a drag begun in this frame sets the Moving state that
  // UpdateGunRotation reads.
  HandleDragInput();
  UpdateGunRotation();
}

void MarineController::OnDestroy() {
  UnitController::OnDestroy();
  UnsubscribeFromHeroUpgrades();
  _skinSubscriptions.clear();
  HideMarineGuide();
  for (auto& [type, object] : _muzzleEffectDictionary) {
    if (engine::GameObject* muzzle = object.Get()) muzzle->SetActive(false);
  }
}

void MarineController::OnApplicationPause(bool paused) {
  // The release of the pointer can go unnoticed while the app is in the background. Ending the
  // drag on return keeps the Marine from being stuck to a pointer that has gone.
  if (!paused && _isDragging) EndDrag();
}

void MarineController::OnApplicationFocus(bool focused) {
  if (focused && _isDragging) EndDrag();
}

EUnitRaceType MarineController::UnitRace() const {
  // Human stands in until the unit data has been set.
  return _marineData != nullptr ? _marineData->unitRaceType : EUnitRaceType::Human;
}

// --- start -------------------------------------------------------------------------------------

engine::Task<> MarineController::InitializeAsync(std::shared_ptr<const HeroUnitDataSO> unitData, int32_t slotIndex) {
  auto marine = std::dynamic_pointer_cast<const MarineDataSO>(unitData);
  if (marine == nullptr) {
    RLog::LogError("MarineDataSO를 찾을 수 없습니다!");
    co_return;
  }
  // Stored before the base initialisation, because InitializeUnitSpecific dereferences _marineData
  // without a test. With data of the wrong type the method has already ended, and CanMove stays
  // false as long as no data is set.
  _marineData = std::move(marine);
  co_await UnitController::InitializeAsync(std::move(unitData), slotIndex);
  if (!engine::IsAlive(this)) co_return;
  // Not awaited: the guide may wait a long time for the tutorial, and the initialisation must not
  // wait with it.
  ShowMarineGuideAfterTutorialAsync().Forget();
}

engine::Task<> MarineController::ShowMarineGuideAfterTutorialAsync() {
  auto pin = PinForCoroutine();
  if (FindBattleService<UIManager>() == nullptr) co_return;
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  TutorialManager* tutorial = FindBattleService<TutorialManager>();
  if (tutorial != nullptr && tutorial->IsBlock1InProgress()) {
    // The first block shows its overlay, then hides it; the guide waits for both, in real time.
    for (bool overlayShown : {true, false}) {
      while (true) {
        // Looked up again on each pass, since the manager may go away during the wait; a missing
        // one ends the wait.
        tutorial = FindBattleService<TutorialManager>();
        if (tutorial == nullptr || tutorial->IsBlock1TutorialOverlayActive() == overlayShown) break;
        // The result is true when the token was cancelled by the Marine's destruction, and the
        // coroutine then ends without an exception.
        if (co_await engine::SuppressCancellationThrow(engine::Delay(GUIDE_POLL_MS, engine::DelayType::Realtime, token)))
          co_return;
      }
    }
  }
  // Then an open tutorial text box is waited for until it has hidden (deactivated, by its fade
  // out or at once), on real time as well. The box shows itself again without the UI manager once
  // it has been opened, so the tutorial's own box is asked as well.
  auto textBoxShown = [] {
    if (UIManager* ui = FindBattleService<UIManager>(); ui != nullptr && ui->IsOpened<TutorialTextUI>() != nullptr)
      return true;
    TutorialManager* owner = FindBattleService<TutorialManager>();
    TutorialTextUI* box = owner != nullptr ? owner->TextUI() : nullptr;
    return box != nullptr && box->gameObject()->activeInHierarchy();
  };
  while (engine::IsAlive(this)) {
    if (!textBoxShown()) break;
    if (co_await engine::SuppressCancellationThrow(engine::Delay(GUIDE_POLL_MS, engine::DelayType::Realtime, token)))
      co_return;
  }
  if (engine::IsAlive(this)) ShowMarineGuideIfFirstTime();
}

void MarineController::ShowMarineGuideIfFirstTime() {
  // Tested only now, after the waits, so a player who has dragged the Marine in the meantime is
  // not shown the guide.
  if (TutorialConstants::IsMarineFirstDragCompleted()) return;
  if (UIManager* ui = FindBattleService<UIManager>()) ui->Show<MarineGuideUI>();
}

engine::Task<> MarineController::InitializeUnitSpecific(std::shared_ptr<const HeroUnitDataSO> /*unitData*/) {
  const MarineDataSO& data = *_marineData;
  _projectileSpeed = data.projectileSpeed;
  _maxProjectileCount = engine::BoundLoopCount(data.maxProjectileCount);
  CalculateBaseDamage(1.0f, 0.0f);
  BaseCooldown = data.attackSpeed;
  float range = data.range;
  // The buffs change the base values in place, so they have to follow the assignments above, which
  // would otherwise overwrite them. The range goes through a local and reaches BaseRange once,
  // already buffed.
  ApplyHordeBuffs(range);
  BaseRange = range;
  ApplyChipEffects();
  SetupComponents();
  co_await InitializeEffectManager();
  if (!engine::IsAlive(this)) co_return;
  // Reported after the buffs, so that detection works with the range the Marine really has.
  if (DetectionManager* detection = GetDetectionManager()) detection->UpdateMaxDetectionRange(BaseRange);
  co_await PrewarmProjectilePools();
  if (!engine::IsAlive(this)) co_return;
  // The Ark mode plays the Marine in its plain look: no skin is applied or followed there.
  SkinManager* skins = IsArkMode() ? nullptr : FindManagerQuietly<SkinManager>();
  if (skins == nullptr) co_return;
  // Taken after the pools are warmed, so a bare template put into an empty slot there counts as
  // part of the default look.
  BackupDefaultSettings();
  // The handlers hold a handle instead of the bare pointer, so an event that arrives after the
  // Marine has gone does nothing.
  const engine::Ref<MarineController> self(this);
  _skinSubscriptions.push_back(skins->OnSkinEquipped.Subscribe([self](int32_t skinId, ESkinType type) {
    if (self) self->OnSkinEquippedHandler(skinId, type);
  }));
  _skinSubscriptions.push_back(skins->OnSkinRankUp.Subscribe([self](int32_t skinId, int32_t newRank) {
    if (self) self->OnSkinRankUpHandler(skinId, newRank);
  }));
  ApplyWeaponSkin(skins->GetEquippedWeaponSkinData());
  ApplyHeroSkin(skins->GetEquippedHeroSkinData());
}

void MarineController::OnSkinEquippedHandler(int32_t, ESkinType type) {
  SkinManager* skins = FindManagerQuietly<SkinManager>();
  if (skins == nullptr) return;
  // The event's id is ignored and the manager's current skin is read. A null result, with nothing
  // equipped, takes the Marine back to its defaults.
  if (type == ESkinType::Weapon) ApplyWeaponSkin(skins->GetEquippedWeaponSkinData());
  if (type == ESkinType::Hero) ApplyHeroSkin(skins->GetEquippedHeroSkinData());
}

void MarineController::OnSkinRankUpHandler(int32_t, int32_t) {}

bool MarineController::HasEquippedSkillForUnit(EUnitType unitType) const {
  const SkinManager* skins = FindManagerQuietly<SkinManager>();
  return skins != nullptr && !skins->GetEquippedSkillsForUnit(unitType).empty();
}

void MarineController::BackupDefaultSettings() {
  // Only the first call stores anything. A later one would save the look of a worn skin as the
  // default, and taking the skin off could not bring the Marine's own look back.
  if (_skinDefaultsKept) return;
  _skinDefaultsKept = true;
  _defaultNormalProjectilePrefab = _normalProjectilePrefab;
  _defaultStimpackProjectilePrefab = _stimpackProjectilePrefab;
  if (_animator) _defaultAnimatorController = _animator->runtimeAnimatorController();
  if (engine::SpriteRenderer* gun = _weaponSpriteRenderer.Get()) _defaultWeaponSprite = gun->sprite();
}

void MarineController::ApplyWeaponSkin(const std::shared_ptr<SkinDataSO>& weapon) {
  BackupDefaultSettings();
  engine::SpriteRenderer* gun = _weaponSpriteRenderer.Get();
  _currentWeaponSkin = weapon;
  if (!weapon) {
    // Back to the Marine's own gun.
    _normalProjectilePrefab = _defaultNormalProjectilePrefab;
    _stimpackProjectilePrefab = _defaultStimpackProjectilePrefab;
    if (gun != nullptr && _defaultWeaponSprite) gun->SetSprite(_defaultWeaponSprite);
    _currentNormalMuzzleType = EMuzzleEffectType::Basic;
    _currentStimpackMuzzleType = EMuzzleEffectType::BasicStimpack;
    _skinHitEffectType = EEffectType::None;
    return;
  }
  // What the skin leaves empty keeps what the gun has now.
  if (weapon->NormalProjectilePrefab()) _normalProjectilePrefab = weapon->NormalProjectilePrefab();
  if (weapon->StimpackProjectilePrefab()) _stimpackProjectilePrefab = weapon->StimpackProjectilePrefab();
  if (weapon->WeaponSprite() && gun != nullptr) gun->SetSprite(std::const_pointer_cast<engine::Sprite>(weapon->SkinIconIngame()));
  if (weapon->normalMuzzleType != EMuzzleEffectType::None) _currentNormalMuzzleType = weapon->normalMuzzleType;
  if (weapon->stimpackMuzzleType != EMuzzleEffectType::None) _currentStimpackMuzzleType = weapon->stimpackMuzzleType;
  // Unlike the fields above, this one is replaced even when the skin has no hit effect, so the
  // previous skin's effect does not linger.
  _skinHitEffectType = IsArkMode() ? EEffectType::None : weapon->HitEffectType();
}

void MarineController::ApplyHeroSkin(const std::shared_ptr<SkinDataSO>& hero) {
  BackupDefaultSettings();
  _currentHeroSkin = hero;
  if (!_animator) return;
  const auto controller = hero ? hero->HeroAnimatorController() : _defaultAnimatorController;
  // A skin without a controller leaves the current one in place, and setting the same controller
  // again is avoided.
  if (controller && controller != _animator->runtimeAnimatorController()) _animator->SetRuntimeAnimatorController(controller);
}

void MarineController::ApplyHordeBuffs(float& range) {
  IHordeDungeonService* horde = HeroSetup::HordeContext();
  if (horde == nullptr) return;
  // This buff shortens the range to three quarters: 8 becomes 6.
  if (horde->IsBuffActive(kHordeBuffRange)) range *= 0.75f;
  // A row holds the buff's id, the effect type that carries its value, the rule and the address of
  // the field to change. The helper therefore writes straight into the Marine's members.
  const HordeBuffRow cooldown[] = {
      {kHordeBuffCooldown, kHordeHumanTypeCooldown, EHordeBuffRule::ScaleCooldown, &BaseCooldown}};
  HeroSetup::ApplyHordeBuffs(*horde, cooldown);
  // Adds to the reflection count, which the main and the auxiliary bullets are both given.
  if (horde->IsBuffActive(kMarineHordeBuffBounce)) _reflectionCount += horde->GetBuffValueByEffectType(kHordeZeusBounceCount);
  const HordeBuffRow projectiles[] = {
      {kHordeBuffProjectile, kHordeCarrierProjectile, EHordeBuffRule::AddWhenPositive, &_maxProjectileCount}};
  HeroSetup::ApplyHordeBuffs(*horde, projectiles);
}

void MarineController::ApplyChipEffects() {
  auto* chips = FindBattleService<ChipEffectManager>();
  if (chips == nullptr) return;
  const std::vector<AppliedChipEffect> own = chips->GetAppliedEffects(EUnitType::Marine);
  const std::vector<AppliedChipEffect>& global = chips->GlobalChipEffects();
  // Applied to both chip lists, the Marine's own and the global one, so bullet counts from the two
  // add up: 1 bullet with chips of 1 and 2 makes 4, if the bound allows it.
  auto readCommon = [this](const AppliedChipEffect& effect) {
    if (effect.effectType == EChipEffectType::HeroProjectileCountAndDamage) {
      // The value is first limited to 32 bits and the sum formed in 64, so a huge chip value
      // cannot overflow before the bound is applied.
      _maxProjectileCount = engine::BoundLoopCount(int64_t{_maxProjectileCount} + engine::SaturateFloatToInt32(effect.effectValue));
    }
    if (effect.effectType == EChipEffectType::HeroDamageTypeNature ||
        effect.effectType == EChipEffectType::HeroDamageTypeNatureWithDamage) {
      _damageTypeIsNature = true;
    }
  };
  for (const AppliedChipEffect& effect : own) {
    readCommon(effect);
    if (effect.effectType == EChipEffectType::HeroPenetrationAndDamage ||
        effect.effectType == EChipEffectType::HeroPenetration ||
        effect.effectType == EChipEffectType::UnitPenetrationBonus) {
      // Kept apart from _penetrationCount, which the cards change. The auxiliary bullets are given
      // only that count, so this bonus does not reach them.
      engine::AddSaturated(_basicPenetrationBonus, engine::SaturateFloatToInt32(effect.effectValue));
    }
  }
  for (const AppliedChipEffect& effect : global) readCommon(effect);
}

void MarineController::SetupComponents() {
  UnitController::SetupComponents();
  // The current bonuses are read once here, because the subscription that follows only tells of
  // later upgrades.
  ReadHeroUpgradeBonuses();
  SubscribeToHeroUpgrades();
  if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  SetupMovementBounds();
  SetupGunPivot();
  SetMovingAnimation(false);
}

void MarineController::SetupMovementBounds() {
  _originalPosition = transform()->position();
  // Limits in world units for the drag; the height is the one the Marine has at setup, and
  // UpdateDrag holds it there.
  _minX = -3.0f;
  _maxX = 3.0f;
  _fixedY = _originalPosition.y;
}

void MarineController::SetupGunPivot() {
  // The muzzle falls back to the pivot, so the pivot's own fallback has to come first.
  if (!_gunPivot) _gunPivot = engine::Ref<engine::Transform>(transform());
  if (!_muzzleTransform) _muzzleTransform = _gunPivot;
  _currentTargetDirection = {0.0f, 1.0f};
  _currentGunDirection = {0.0f, 1.0f};
  _lastYRotation = 0.0f;
  engine::Vector2 scale = transform()->localScale();
  // The sign of the x scale holds which way the Marine faces. It starts unmirrored, to agree with
  // the rotation of 0 set above.
  scale.x = std::abs(scale.x);
  transform()->SetLocalScale(scale);
  _gunPivot->SetLocalRotation(GUN_MIN_ANGLE);
}

engine::Task<> MarineController::InitializeEffectManager() {
  // Tries until the manager exists. InitializeUnitSpecific waits here, so pools and skins come
  // only after that, and each delay is followed by a test that the Marine is still alive.
  while (!_effectManager) {
    _effectManager = engine::Ref<EffectManager>(FindBattleService<EffectManager>());
    if (_effectManager) break;
    co_await engine::Delay(kEffectManagerRetryMs);
    if (!engine::IsAlive(this)) co_return;
  }
  ShowSteampackLoop(false);
  InitializeMuzzleEffectDictionary();
  for (auto& [type, object] : _muzzleEffectDictionary) {
    if (engine::GameObject* muzzle = object.Get()) muzzle->SetActive(false);
  }
}

void MarineController::InitializeMuzzleEffectDictionary() {
  _muzzleEffectDictionary.clear();
  for (const MuzzleEffectData& entry : _muzzleEffectList) {
    // Entries without an object are skipped, and the first entry of a type wins over later ones.
    if (!entry.effectObject || _muzzleEffectDictionary.contains(entry.muzzleType)) continue;
    _muzzleEffectDictionary.emplace(entry.muzzleType, entry.effectObject);
  }
}

engine::Task<> MarineController::PrewarmProjectilePools() {
  auto* pools = pellum::MainInstaller::TryResolve<IObjectPoolService>();
  if (pools == nullptr) {
    RLog::LogError(kPoolMissing);
    co_return;
  }
  Template normal = EnsureProjectileTemplate();
  if (!normal) {
    RLog::LogError(kTemplateFailed);
    co_return;
  }
  Template stimpack = _stimpackProjectilePrefab;
  // Warming up only saves time later. A failure is logged and the setup goes on, since
  // TakeProjectile asks for the pool again at each shot.
  try {
    co_await pools->PrewarmPoolAsync<MarineProjectileController>(normal, PREWARM_COUNT);
    // When both states share one template, a second warm-up would only fill the same pool again.
    if (stimpack && stimpack != normal) {
      co_await pools->PrewarmPoolAsync<MarineProjectileController>(stimpack, PREWARM_COUNT);
    }
  } catch (...) {
    RLog::LogError(std::string("투사체 풀 워밍업 중 오류 발생: ") + RLog::MessageOf(std::current_exception()));
  }
}

// --- hero upgrades -----------------------------------------------------------------------------

void MarineController::ReadHeroUpgradeBonuses() {
  auto* upgrades = HeroNeighbour<IHeroUpgradeSource>();
  if (upgrades == nullptr) return;
  // Totals in percent, assigned and not added, so reading them again after each upgrade does not
  // pile them up.
  _heroDamageBonus = upgrades->GetParameterTotalBonus(EHeroUpgradeParameter::Damage);
  _heroCritRateBonus = upgrades->GetParameterTotalBonus(EHeroUpgradeParameter::CriticalRate);
  _heroCritDamageBonus = upgrades->GetParameterTotalBonus(EHeroUpgradeParameter::CriticalDamage);
  _heroSteampackCritRateBonus = upgrades->GetParameterTotalBonus(EHeroUpgradeParameter::SteampackCritRate);
  _heroSteampackCritDamageBonus = upgrades->GetParameterTotalBonus(EHeroUpgradeParameter::SteampackDamage);
}

void MarineController::OnHeroUpgrade(const HeroUpgradeEventData& /*message*/) { ReadHeroUpgradeBonuses(); }

void MarineController::SubscribeToHeroUpgrades() {
  // The flag keeps a repeated setup from subscribing twice, and tells the unsubscribing side
  // whether there is anything to undo.
  if (_subscribedToHeroUpgrades || _messageBroker == nullptr) return;
  _messageBroker->Subscribe<HeroUpgradeEventData>(this, &MarineController::OnHeroUpgrade);
  _messageBroker->Subscribe<StageCompletedMessage>(this, &MarineController::OnStageCompleted);
  _messageBroker->Subscribe<GameOverEventData>(this, &MarineController::OnGameOver);
  _messageBroker->Subscribe<PunchKingGameOverEventData>(this, &MarineController::OnPunchKingGameOver);
  _subscribedToHeroUpgrades = true;
}

void MarineController::UnsubscribeFromHeroUpgrades() {
  if (!_subscribedToHeroUpgrades) return;
  _subscribedToHeroUpgrades = false;
  // The broker may have gone before the Marine at the end of a battle.
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>(); broker == _messageBroker) {
    _messageBroker->Unsubscribe<HeroUpgradeEventData>(this);
    _messageBroker->Unsubscribe<StageCompletedMessage>(this);
    _messageBroker->Unsubscribe<GameOverEventData>(this);
    _messageBroker->Unsubscribe<PunchKingGameOverEventData>(this);
  }
}

float MarineController::GetHeroEnhancedDamageMultiplier(bool isSteampack) const {
  // The percentages are added before they are applied: 20 from damage and 10 from the steampack
  // give 1.3 while it runs and 1.2 otherwise.
  return 1.0f + (_heroDamageBonus + (isSteampack ? _heroSteampackCritDamageBonus : 0.0f)) / 100.0f;
}

float MarineController::GetHeroEnhancedCriticalRate(bool isSteampack) const {
  float rate = 0.0f;
  if (_marineData != nullptr) {
    rate = _marineData->critPercentage;
    // Rates up to 1 are read as fractions and larger ones as percent: 0.05 becomes 5 and 1 becomes
    // 100, so one percent has to be written as 0.01. The bonuses below are percentage points.
    if (rate <= 1.0f) rate *= 100.0f;
  }
  return rate + _heroCritRateBonus + (isSteampack ? _heroSteampackCritRateBonus : 0.0f);
}

float MarineController::GetHeroEnhancedCriticalDamage(bool /*isSteampack*/) const {
  const float critical = _marineData != nullptr ? _marineData->critDamage : 1.5f;
  // The bonus scales the critical multiplier: 1.5 with 20 percent gives 1.8.
  return critical * (1.0f + _heroCritDamageBonus / 100.0f);
}

EUnitRaceType MarineController::GetCurrentAttackerRace() const {
  // When both flags are set, Nature wins over Machine; with neither, the unit's own race counts.
  if (_damageTypeIsNature) return EUnitRaceType::Nature;
  if (_damageTypeIsMachine) return EUnitRaceType::Machine;
  return UnitRace();
}

// --- card setters ------------------------------------------------------------------------------

void MarineController::ModifyProjectileCount(int32_t amount) {
  // Summed in 64 bits so that the addition cannot overflow, and kept at one bullet or more even
  // after a reduction.
  _maxProjectileCount = std::max(1, engine::BoundLoopCount(int64_t{_maxProjectileCount} + amount));
}

// Changes add up, and the floor keeps a run of decreases from bringing the damage to zero or
// below.
void MarineController::ModifyDamageMultiplier(float change) { _damageMultiplier = std::max(0.1f, _damageMultiplier + change); }

void MarineController::ModifyPenetration(int32_t amount) { _penetrationCount = std::max(0, _penetrationCount + amount); }

void MarineController::ModifyProjectileSpeed(float change) { _projectileSpeed = std::max(1.0f, _projectileSpeed + change); }

void MarineController::EnableKnockback(float force) {
  _knockbackForce = force;
  _hasKnockback = true;
}

void MarineController::ModifyAttackSpeed(float fraction) {
  // Cards compound: two of 0.2 take a cooldown of 1 to 0.8 and then 0.64. During a steampack with
  // 0.5 running and 1 saved, one such card makes these 0.4 and 0.8, as long as the minimum is not
  // reached.
  BaseCooldown = std::max(MIN_COOLDOWN, BaseCooldown * (1.0f - fraction));
  // While the steampack runs, the cooldown it gives back at its end takes the card too.
  if (_steampackActive && _originalBaseCooldown > 0.0f) {
    _originalBaseCooldown = std::max(MIN_COOLDOWN, _originalBaseCooldown * (1.0f - fraction));
  }
}

void MarineController::EnableSteampackEffect() {
  _steampackCardSelected = true;
  // A running steampack is left alone, because starting it again would save the already halved
  // cooldown as the one to return to.
  if (!_steampackActive) ActivateSteampack();
}

void MarineController::DecreaseSteampackTrigger() {
  _steampackCardSelected = true;
  // Integer halving with a floor of one attack: 15 goes to 7, then 3, then 1, and stays there.
  _steampackTriggerCount = std::max(1, _steampackTriggerCount / 2);
  PublishSteampackState();
}

void MarineController::IncreaseSteampackDuration() {
  _steampackCardSelected = true;
  _steampackDuration = FIXED_STEAMPACK_DURATION;
  // A steampack already running is refilled to the full new duration.
  if (_steampackActive) _steampackRemainingAttacks = FIXED_STEAMPACK_DURATION;
  PublishSteampackState();
}

void MarineController::EnableExplosionOnHit(float percent) {
  _explosionOnHitEnabled = true;
  _explosionChance = percent / 100.0f;
}

void MarineController::EnableAuxiliaryOnHit(int32_t count) {
  _auxiliaryOnHitCount = count;
  _auxiliaryOnHitEnabled = true;
}

void MarineController::IncreaseExplosionDamageAndChance(float value) {
  // The card's value raises the damage only; the chance bonus grows by the same fixed step
  // whatever the value.
  _explosionDamageBonus += value;
  _explosionChanceBonus += 10.0f;
}

void MarineController::EnableRuptureOnHit(float percent) {
  _ruptureOnHitEnabled = true;
  _ruptureChance = percent / 100.0f;
}

void MarineController::EnableDisruptOnHit(float percent) {
  _disruptOnHitEnabled = true;
  _disruptChance = percent / 100.0f;
}

// --- steampack ---------------------------------------------------------------------------------

void MarineController::CountAttackForSteampack() {
  // With a duration of 3, the volley that reaches the trigger count is boosted and so are the next
  // two. The third after it brings the remaining count to 0 and is fired without the steampack.
  if (!_steampackCardSelected) return;
  if (_steampackActive) {
    if (--_steampackRemainingAttacks <= 0) DeactivateSteampack();
  } else if (++_attackCount >= _steampackTriggerCount) {
    ActivateSteampack();
  }
  PublishSteampackState();
}

void MarineController::ActivateSteampack() {
  _attackCount = 0;
  _steampackActive = true;
  _steampackRemainingAttacks = _steampackDuration;
  // Saved before the halving, so that DeactivateSteampack can put back the exact value: 1 becomes
  // 0.5 and later 1 again.
  _originalBaseCooldown = BaseCooldown;
  BaseCooldown = BaseCooldown * 0.5f;
  ShowSteampackLoop(true);
  PublishSteampackState();
}

void MarineController::DeactivateSteampack() {
  _steampackActive = false;
  _steampackRemainingAttacks = 0;
  // Zero means that no cooldown is saved, so a call without a running steampack leaves
  // BaseCooldown as it is.
  if (_originalBaseCooldown > 0.0f) {
    BaseCooldown = _originalBaseCooldown;
    _originalBaseCooldown = 0.0f;
  }
  ShowSteampackLoop(false);
  PublishSteampackState();
}

void MarineController::ShowSteampackLoop(bool visible) {
  // A missing loop object is logged, but the steampack itself works without it.
  if (engine::GameObject* loop = _steampackLoopEffectObject.Get()) {
    loop->SetActive(visible);
  } else {
    RLog::LogError(kLoopMissing);
  }
}

void MarineController::AddSteampackCharge(float charge) {
  // Charge is dropped before a steampack card has been chosen and while the steampack runs; it is
  // not kept for later.
  if (!_steampackCardSelected || _steampackActive) return;
  engine::AddSaturated(_attackCount, engine::SaturateFloatToInt32(std::nearbyint(charge)));  // the default rounding: halves to even
  // With 8 counted and a trigger of 10, a charge of 2.5 rounds to 2 and starts the steampack.
  // Charge beyond the trigger is lost, since the start sets the counter to 0.
  if (_attackCount >= _steampackTriggerCount) {
    ActivateSteampack();
  } else {
    PublishSteampackState();
  }
}

void MarineController::PublishSteampackState() {
  if (!_steampackCardSelected) return;
  SteampackUpdateEventData& data = _steampackEventData;
  data.Marine = engine::Ref<MarineController>(this);
  data.IsActive = _steampackActive;
  data.AttackCount = _attackCount;
  data.TriggerCount = _steampackTriggerCount;
  data.RemainingAttacks = _steampackRemainingAttacks;
  data.Duration = _steampackDuration;
  data.CardSelected = _steampackCardSelected;
  // The slider fills while attacks are counted and drains while the steampack runs: 3 of 10
  // attacks give 0.3, and 6 of 10 remaining give 0.6. A count or duration of zero gives 0 instead
  // of a division by zero.
  if (_steampackActive) {
    data.SliderValue = _steampackDuration > 0 ? static_cast<float>(_steampackRemainingAttacks) / static_cast<float>(_steampackDuration) : 0.0f;
  } else {
    data.SliderValue = _steampackTriggerCount > 0 ? static_cast<float>(_attackCount) / static_cast<float>(_steampackTriggerCount) : 0.0f;
  }
  data.UpdateTimestamp();
  if (_messageBroker != nullptr) _messageBroker->PublishSafe(data);
}

// --- attack ------------------------------------------------------------------------------------

void MarineController::ExecuteAttack(BaseEnemyController* target) {
  if (!CanAttack() || !CanAttackNow() || target == nullptr || !target->IsAlive()) return;
  NotifyAttackToHordeDungeon();
  SetLastAttackTime(engine::SceneTime::time());
  SetState(EUnitState::Attacking);
  AttackTarget(target);
}

void MarineController::AttackTarget(BaseEnemyController* target) {
  if (!engine::IsAlive(target)) return;
  // Counted before the volley is fired, so that a steampack started or ended by this attack
  // already decides its damage, flash and template.
  CountAttackForSteampack();
  const engine::Vector2 up{0.0f, 1.0f};
  // During a drag the Marine fires straight up, wherever the target stands. It returns before the
  // switch to Idle, which EndDrag makes later.
  if (_isDragging) {
    _currentTargetDirection = up;
    FireVolley(up, up);
    return;
  }
  SetTargetDirection(target->transform()->position() - transform()->position());
  // The flash points at the target, while the bullets leave along the gun's direction, which
  // trails behind during a turn.
  FireVolley(_currentTargetDirection, _currentGunDirection);
  SetState(EUnitState::Idle);
}

void MarineController::SetTargetDirection(engine::Vector2 direction) { _currentTargetDirection = direction.normalized(); }

void MarineController::FireVolley(engine::Vector2 effectDirection, engine::Vector2 bulletDirection) {
  PlayAttackEffects(effectDirection);
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(kAttackTrigger);
  // One id for the whole volley, shared by its main bullets; the auxiliary ones are not given it.
  const int32_t batchId = ProjectileBatchEffectTracker::GetNextBatchId();
  ++_volleyCount;
  for (int32_t i = 0; i < _maxProjectileCount; ++i) CreateMainProjectile(i, _maxProjectileCount, bulletDirection, batchId);
  if (_hasAuxiliaryProjectiles) CreateAuxiliaryProjectiles(bulletDirection);
}

engine::Vector2 MarineController::MuzzlePosition() const {
  if (const engine::Transform* muzzle = _muzzleTransform.Get()) return muzzle->position();
  return transform()->position();
}

MarineController::Template MarineController::EnsureProjectileTemplate() {
  // When the bare template has to step in, it is stored in the slot of the current state, normal
  // or steampack; the other slot is not touched.
  Template current = CurrentProjectileTemplate();
  if (current) return current;
  // Without a template the bare bullet serves, for this Marine from now on.
  Template bare = BareProjectileTemplate();
  if (!bare) {
    RLog::LogError("MarineProjectileController 컴포넌트 추가 실패!");
    return nullptr;
  }
  (_steampackActive ? _stimpackProjectilePrefab : _normalProjectilePrefab) = bare;
  return bare;
}

// Returns null after logging the reason, and the callers then leave out that bullet. The text
// passed in tells a failed main bullet from a failed auxiliary one in the log.
MarineProjectileController* MarineController::TakeProjectile(const char* poolMissingLog) {
  auto* pools = pellum::MainInstaller::TryResolve<IObjectPoolService>();
  if (pools == nullptr) {
    RLog::LogError(kPoolMissing);
    return nullptr;
  }
  Template prefab = EnsureProjectileTemplate();
  if (!prefab) {
    RLog::LogError(kTemplateFailed);
    return nullptr;
  }
  auto pool = pools->GetPool<MarineProjectileController>(prefab);
  MarineProjectileController* bullet = pool ? pool->Spawn() : nullptr;
  if (bullet == nullptr) RLog::LogError(poolMissingLog);
  return bullet;
}

void MarineController::CreateMainProjectile(int32_t index, int32_t count, engine::Vector2 direction, int32_t batchId) {
  const engine::Vector2 u = direction.normalized();
  engine::Vector2 start = MuzzlePosition() + u * MUZZLE_OFFSET;
  if (count >= 2) {
    // Centres the row on the muzzle: three bullets sit at -1, 0 and 1 times the spacing, two at
    // -0.5 and 0.5. They are shifted at right angles to the flight and fly parallel.
    const float offset = (static_cast<float>(index) - static_cast<float>(count - 1) / 2.0f) * BULLET_SPACING;
    start += engine::Vector2{-direction.y, direction.x}.normalized() * offset;
  }
  MarineProjectileController* bullet = TakeProjectile("투사체 풀에서 가져오기 실패!");
  if (bullet == nullptr) return;
  // Calculated per bullet and not per volley, so the bullets of one volley may differ in their
  // results.
  const DamageResult damage = CalculateProjectileDamage();
  const int32_t sideBulletsPerHit = _auxiliaryOnHitEnabled ? GetCurrentAuxiliaryOnHitCount() : 0;
  bullet->InitializeWithDamageResult(start, direction, damage, _projectileSpeed, GetCurrentBasicPenetration(),
                                     GetCurrentAttackerRace(), GetCurrentExplosionChance(),
                                     GetCurrentExplosionDamageMultiplier(), _explosionRadiusMultiplier,
                                     sideBulletsPerHit, _reflectionCount, GetCurrentRuptureChance(),
                                     _disruptOnHitEnabled ? _disruptChance : 0.0f, CurrentProjectileTemplate(), batchId);
  if (_triggerStormOnKill) bullet->EnableStormTriggerOnKill();
  if (_hasKnockback) bullet->AddKnockback(GetCurrentKnockbackForce());
  ++_bulletCount;
}

void MarineController::CreateAuxiliaryProjectiles(engine::Vector2 baseDirection) {
  const engine::Vector2 start = MuzzlePosition() + baseDirection.normalized() * AUXILIARY_MUZZLE_OFFSET;
  // Pool service and template are tested once before the loop, so a missing one is logged once and
  // not once per angle.
  if (pellum::MainInstaller::TryResolve<IObjectPoolService>() == nullptr) {
    RLog::LogError(kPoolMissing);
    return;
  }
  if (!EnsureProjectileTemplate()) {
    RLog::LogError(kTemplateFailed);
    return;
  }
  auto* upgrades = HeroNeighbour<IHeroUpgradeSource>();
  // Auxiliary bullets deal half damage, and the upgrade adds percentage points to that half: a
  // bonus of 20 gives 0.7, so a result of 100 becomes 70.
  const float factor = 0.5f + (upgrades != nullptr ? upgrades->GetAuxiliaryProjectileDamageBonus() / 100.0f : 0.0f);
  for (float angle : AuxiliaryAngles) {
    MarineProjectileController* bullet = TakeProjectile("보조 투사체 풀에서 가져오기 실패!");
    if (bullet == nullptr) continue;
    const engine::Vector2 direction = baseDirection.Rotated(angle).normalized();
    DamageResult damage = CalculateProjectileDamage();
    // Both values are scaled alike, which keeps the ratio between base and final damage.
    damage.baseDamage *= factor;
    damage.finalDamage *= factor;
    // These bullets carry the unit's own race, so a damage type changed by GetCurrentAttackerRace
    // applies to the main bullets alone.
    bullet->InitializeAsAuxiliaryWithDamageResult(start, direction, damage, _projectileSpeed, _penetrationCount,
                                                  MarineProjectileController::SideBulletSizeMultiplier, UnitRace(),
                                                  _reflectionCount);
    if (_triggerStormOnKill) bullet->EnableStormTriggerOnKill();
    if (_hasKnockback) bullet->AddKnockback(GetCurrentKnockbackForce());
    ++_bulletCount;
  }
}

DamageResult MarineController::CalculateProjectileDamage() {
  if (DamageCalculationManager* damage = GetDamageCalculationManager()) {
    // The steampack's bonus is added to the card multiplier, not multiplied with it: 1.2 and 0.5
    // give 1.7.
    const float modifier = _steampackActive ? _damageMultiplier + _steampackDamageBonus : _damageMultiplier;
    return damage->CalculateUnitDamage(EUnitType::Marine, modifier, 0.0f, {}, _steampackActive, 0.0f);
  }
  // Without the manager the bullet still carries the plain base damage, with no multiplier
  // applied.
  RLog::LogError("DamageCalculationManager를 찾을 수 없습니다!");
  DamageResult result;
  result.baseDamage = BaseDamage;
  result.finalDamage = BaseDamage;
  return result;
}

DamageResult MarineController::CalculateCurrentDamage(float percentageModifiers, float additionalDamage,
                                                      engine::Vector2 targetPosition) {
  if (DamageCalculationManager* damage = GetDamageCalculationManager()) {
    return damage->CalculateUnitDamage(EUnitType::Marine, percentageModifiers, additionalDamage, targetPosition,
                                       _steampackActive, 0.0f);
  }
  DamageResult result;
  result.baseDamage = BaseDamage * percentageModifiers + additionalDamage;
  result.finalDamage = result.baseDamage;
  if (BattleRandom().Value() < 0.05f) {
    result.isCritical = true;
    result.finalDamage *= 1.5f;
  }
  return result;
}

// --- aim ---------------------------------------------------------------------------------------

float MarineController::GunAngle() const { return _gunPivot ? _gunPivot->localRotation() : 0.0f; }

void MarineController::UpdateGunRotation() {
  engine::Transform* pivot = _gunPivot.Get();
  if (pivot == nullptr) return;
  // While moving, the gun is held at its rest angle. The aim direction is not changed, so the turn
  // goes on from there afterwards.
  if (CurrentState() == EUnitState::Moving) {
    pivot->SetLocalRotation(GUN_MIN_ANGLE);
    return;
  }
  _currentGunDirection = Slerp(_currentGunDirection, _currentTargetDirection, _gunRotationSpeed * engine::Time::deltaTime());
  // A target to the right turns the Marine round; one straight above or to the left leaves it
  // unmirrored.
  _lastYRotation = _currentTargetDirection.x > 0.0f ? 180.0f : 0.0f;
  // A turn of 180 degrees about y mirrors the Marine in the plane.
  engine::Vector2 scale = transform()->localScale();
  scale.x = _lastYRotation == 180.0f ? -std::abs(scale.x) : std::abs(scale.x);
  transform()->SetLocalScale(scale);
  // A rotation of 0 means straight up, hence the 90 degrees taken off. An aim of (1, 1) gives 45 -
  // 90 = -45, which is negated to 45 because the mirrored scale flips the turn.
  float angle = std::atan2(_currentGunDirection.y, _currentGunDirection.x) * kDegrees - 90.0f;
  if (_lastYRotation == 180.0f) angle = -angle;
  // Only the drawn gun is limited to this range; the bullets follow _currentGunDirection, which is
  // not clamped.
  pivot->SetLocalRotation(std::clamp(angle, GUN_MIN_ANGLE, GUN_MAX_ANGLE));
}

// --- volley presentation -----------------------------------------------------------------------

engine::GameObject* MarineController::MuzzleEffectObject(EMuzzleEffectType type) const {
  auto found = _muzzleEffectDictionary.find(type);
  return found != _muzzleEffectDictionary.end() ? found->second.Get() : nullptr;
}

void MarineController::PlayAttackEffects(engine::Vector2 direction) {
  PlayMuzzleEffect(direction);
  PlayAttackSound();
  if (EffectManager* effects = _effectManager.Get()) {
    effects->PlayEffectAsync(EEffectType::MarineCasing, engine::Vector3(MuzzlePosition())).Forget();
  }
}

void MarineController::PlayMuzzleEffect(engine::Vector2 direction) {
  engine::GameObject* muzzle = MuzzleEffectObject(_steampackActive ? _currentStimpackMuzzleType : _currentNormalMuzzleType);
  // A flash type with no object in the dictionary fires without a flash.
  if (muzzle == nullptr) return;
  muzzle->SetActive(false);
  const float now = engine::SceneTime::time();
  // The flash was switched off just above, so switching it on again restarts it. Volleys that
  // follow too closely leave it off, which keeps rapid fire from restarting it at every shot.
  if (now - _lastMuzzleEffectTime < _muzzleEffectMinInterval) return;
  _lastMuzzleEffectTime = now;
  muzzle->transform()->SetPosition(MuzzlePosition());
  muzzle->transform()->SetRotation(std::atan2(direction.y, direction.x) * kDegrees - 90.0f);
  muzzle->SetActive(true);
}

void MarineController::PlayAttackSound() {
  const float volume = _steampackActive ? 0.75f : 0.5f;
  AudioUtils::RequestPlaySFX(ATTACK_SOUND, volume, BattleRandom().Range(0.9f, 1.1f));
}

// --- drag --------------------------------------------------------------------------------------

bool MarineController::CanMove() const { return _marineData != nullptr && _marineData->canMove && IsAlive(); }

bool MarineController::IsUIBlockingInput() const {
  engine::EventSystem& events = engine::EventSystem::Current();
  if (!events.enabled) return false;
  // Without a touch the mouse pointer is tested under the id -1; otherwise the first finger is.
  if (engine::Input::touchCount() == 0) return events.IsPointerOverGameObject(-1);
  return events.IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
}

bool MarineController::PointerWorldPosition(engine::Vector2& world) const {
  engine::Camera* camera = engine::Camera::main();
  // False leaves the output untouched, so callers must not read it then.
  if (camera == nullptr) return false;
  const engine::Vector2 screen =
      engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position : engine::Input::mousePosition();
  world = camera->ScreenToWorldPoint(screen);
  return true;
}

bool MarineController::InsideCollider(engine::Vector2 world) const {
  const engine::Vector2 centre = transform()->position();
  // The size is halved because it is measured from the centre: a width of 1 reaches 0.5 to each
  // side, and a point on the edge counts as inside.
  return std::abs(world.x - centre.x) <= _colliderSize.x * 0.5f && std::abs(world.y - centre.y) <= _colliderSize.y * 0.5f;
}

void MarineController::HandleDragInput() {
  if (!CanMove()) return;
  // With no drag under way, no touch and no fresh press there is nothing for the UI to block, so
  // the UI is hit-tested (every raycast target of every canvas) only on the frames a pointer acts.
  if (!_isDragging && engine::Input::touchCount() == 0 && !engine::Input::GetMouseButtonDown(0)) return;
  if (IsUIBlockingInput()) {
    // A pointer that comes onto the UI ends the drag, and a press that begins there starts none.
    if (_isDragging) EndDrag();
    return;
  }
  engine::Vector2 world;
  if (engine::Input::touchCount() > 0) {
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (!PointerWorldPosition(world)) return;
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        // Only a touch that begins on the Marine starts a drag; a finger that slides onto it later
        // does not.
        if (InsideCollider(world)) StartDrag(world);
        break;
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary:
        if (_isDragging) UpdateDrag();
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled:
        if (_isDragging) EndDrag();
        break;
    }
    // The mouse branch below is left out while there are touches, so one gesture is not handled
    // twice in a frame.
    return;
  }
  if (engine::Input::GetMouseButtonDown(0)) {
    if (PointerWorldPosition(world) && InsideCollider(world)) StartDrag(world);
  } else if (_isDragging && engine::Input::GetMouseButton(0)) {
    UpdateDrag();
  } else if (_isDragging && engine::Input::GetMouseButtonUp(0)) {
    EndDrag();
  }
}

void MarineController::StartDrag(engine::Vector2 pointerWorldPosition) {
  _dragStartPosition = pointerWorldPosition;
  _isDragging = true;
  SetState(EUnitState::Moving);
  SetMovingAnimation(true);
  // Done at the start of the drag, so the guide disappears as soon as the Marine is grabbed.
  HandleFirstDragCompleted();
}

void MarineController::UpdateDrag() {
  if (IsUIBlockingInput()) {
    EndDrag();
    return;
  }
  engine::Vector2 pointer;
  if (!PointerWorldPosition(pointer)) return;
  // The Marine moves by the pointer's travel and does not jump to the pointer. Standing at 1 and
  // grabbed at 1.2, it goes to 1.8 when the pointer reaches 2, and stops at the limits.
  const float x = std::clamp(_originalPosition.x + (pointer.x - _dragStartPosition.x), _minX, _maxX);
  transform()->SetPosition({x, _fixedY});
}

void MarineController::EndDrag() {
  if (!_isDragging) return;
  _isDragging = false;
  SetState(EUnitState::Idle);
  // The next drag measures from here; without this the Marine would jump back to where the last
  // drag began.
  _originalPosition = transform()->position();
  SetMovingAnimation(false);
}

void MarineController::HandleFirstDragCompleted() {
  if (TutorialConstants::IsMarineFirstDragCompleted()) return;
  TutorialConstants::SetMarineFirstDragCompleted(true);
  HideMarineGuide();
}

void MarineController::HideMarineGuide() {
  // Called at several ends of a battle and on destruction, so it has to cope with a missing UI
  // manager and with a guide that is not open.
  UIManager* ui = FindBattleService<UIManager>();
  if (ui != nullptr && ui->IsOpened<MarineGuideUI>() != nullptr) ui->Hide<MarineGuideUI>();
}

void MarineController::OnStageCompleted(const StageCompletedMessage& /*message*/) { HideMarineGuide(); }
void MarineController::OnGameOver(const GameOverEventData& /*message*/) { HideMarineGuide(); }
void MarineController::OnPunchKingGameOver(const PunchKingGameOverEventData& /*message*/) { HideMarineGuide(); }

void MarineController::SetMovingAnimation(bool moving) {
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(kIsMoving, moving);
}

}  // namespace game
