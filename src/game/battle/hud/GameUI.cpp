/*
 * Drives the battle HUD from three sides: broker messages set bars, texts and panels, Update
 * refreshes what has to follow the frame, and button clicks change settings or open screens.
 * Creation builds the mode services and puts the widgets into their starting state, enabling
 * subscribes to the messages, and opening or a stage start selects the mode service that matches
 * the scene. Stage messages set the Ark and horde flags and the panels first and are then passed
 * on to that service. Elite bars move between a pool and a map keyed by elite, and disabling the
 * HUD returns them to the pool. Widgets are reached through references that are looked up at each
 * use, so a missing widget drops its part of the display and leaves the rest working.
 */
#include "game/battle/hud/GameUI.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/util/Format.h"
#include "game/battle/cards/ui/SelectedCardsInfoPanel.h"
#include "game/battle/vordan/BaseController.h"
#include "game/battle/damage/DamageTextManager.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/heroes/MarineController.h"
#include "game/battle/hud/PauseUI.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/hud/EliteHealthBar.h"
#include "game/battle/hud/EnemyInfoUI.h"
#include "game/battle/hud/GameModeUIServices.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/data/units/EnemyDataSO.h"
#include "game/data/stage/StageDataSO.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/scenes/SceneManager.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/modes/horde/HordeBuffIconComponent.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

void SetObjectActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

// Fixes the range at 0 to 1, which is why the update methods can pass plain ratios to these
// sliders.
void ResetSlider(const engine::Ref<engine::Slider>& ref, float value) {
  if (engine::Slider* slider = ref.Get()) {
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(1.0f);
    slider->SetValue(value);
  }
}

void SetHudText(const engine::Ref<engine::Text>& ref, const std::string& text) {
  if (engine::Text* t = ref.Get()) t->SetText(text);
}

void SetColor(const engine::Ref<engine::Image>& ref, engine::Color color) {
  if (engine::Image* image = ref.Get()) image->SetColor(color);
}

// Both ends belong to the range: 4000 and 4999 are horde stages, 3999 and 5000 are not.
bool IsHordeStageID(int32_t stageID) { return stageID >= 4000 && stageID <= 4999; }

}  // namespace

// ---- creation ----

void GameUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::HUD;
  // The services come first because InitializeDisplay and everything after it may count on a
  // current service being set.
  CreateModeServices();
  InitializeDisplay();
}

// Each service gets the HUD through Initialize before SetupUI hands it its widgets. The map shares
// ownership of the services, which keeps the raw _currentModeService pointer valid after the local
// pointers go out of scope.
void GameUI::CreateModeServices() {
  auto standard = std::make_shared<StandardGameModeUIService>();
  auto ark = std::make_shared<ArkGameModeUIService>();
  auto horde = std::make_shared<HordeGameModeUIService>();
  auto punchKing = std::make_shared<PunchKingGameModeUIService>();
  auto raceTower = std::make_shared<RaceTowerGameModeUIService>();
  auto guildRaid = std::make_shared<GuildRaidGameModeUIService>();
  for (BaseGameModeUIService* service : std::initializer_list<BaseGameModeUIService*>{
           standard.get(), ark.get(), horde.get(), punchKing.get(), raceTower.get(), guildRaid.get()})
    service->Initialize(this);
  ark->SetupUI(_arkRemainingEnemyPanel.Get(), _arkRemainingEnemyText.Get());
  horde->SetupUI(_hordeBuffPanel.Get(), _hordeBuffIcons);
  punchKing->SetupUI(_punchKingPointPanel.Get(), _punchKingPointText.Get());
  // Guild raid uses the same panel and text as punch king, so a change to that widget affects both
  // modes.
  guildRaid->SetupUI(_punchKingPointPanel.Get(), _punchKingPointText.Get());
  // Four modes share one service instance, so state kept in it carries over when switching among
  // them.
  for (GameModeType mode : {GameModeType::Standard, GameModeType::Elite, GameModeType::Endless, GameModeType::Lucky})
    _modeServices[mode] = standard;
  _modeServices[GameModeType::Ark] = ark;
  _modeServices[GameModeType::Horde] = horde;
  _modeServices[GameModeType::PunchKing] = punchKing;
  _modeServices[GameModeType::RaceTower] = raceTower;
  _modeServices[GameModeType::GuildRaid] = guildRaid;
  // Set directly, without OnModeActivated. The first ActivateModeService call therefore sends this
  // service OnModeDeactivated before it activates anything.
  _currentModeService = standard.get();
}

void GameUI::InitializeDisplay() {
  // Looked up once and kept. Without a camera the steampack panel is not moved and base damage and
  // heal numbers are not shown, while the bars still work.
  _mainCamera.Reset(engine::Camera::main());
  if (_mainCamera.Get() == nullptr) RLog::LogError("메인 카메라를 찾을 수 없습니다!");
  // Kept separately because UpdateSteampackPosition needs the rectangle every frame and would
  // otherwise search for the component each time.
  if (engine::GameObject* panel = _steampackPanel.Get())
    _steampackPanelRect.Reset(panel->GetComponent<engine::RectTransform>());
  ResetSlider(_steampackSlider, 0.0f);
  SetObjectActive(_steampackPanel, false);
  SetColor(_steampackFillImage, _steampackInactiveColor);

  SetObjectActive(_bossHealthPanel, false);
  ResetSlider(_bossHealthSlider, 1.0f);
  // Phase 10 matches the "x10" text below; both hold until the first boss update brings the real
  // phase.
  SetBossPhaseColors(10);
  SetHudText(_bossNameText, LocalizationManager::GetLocalizedText("ui_boss"));
  SetHudText(_bossHealthPhaseText, "x10");

  SetObjectActive(_baseHealthPanel, true);
  ResetSlider(_baseHealthSlider, 1.0f);
  SetColor(_baseHealthFillImage, _baseHealthHighColor);
  SetHudText(_baseHealthText, LocalizationManager::GetLocalizedText("base_health_loading"));
  SetObjectActive(_baseImmunityEffect, false);

  SetObjectActive(_shieldPanel, false);
  ResetSlider(_shieldSlider, 1.0f);
  SetColor(_shieldFillImage, _shieldColor);
  SetHudText(_shieldText, "0/0");

  SetHudText(_stageNameText, LocalizationManager::GetLocalizedText("stage_loading"));

  InitializeGameSpeed();
  // With nothing saved the default of 1 switches priority targeting on. A stored value other than
  // 1 reads as off.
  _isPriorityTargetEnabled = engine::Prefs::Default().GetInt(PRIORITY_TARGET_PREF_KEY, 1) == 1;
  // Click handlers are added here and not in OnEnable, so hiding and showing the HUD does not add
  // them a second time.
  if (engine::Button* button = _priorityTargetButton.Get())
    button->onClick.Add([this] { OnPriorityTargetButtonClick(); });
  PaintPriorityButton();

  CreateElitePool();
  SetHudText(_arkRemainingEnemyText, LocalizationManager::GetLocalizedTextFormat(ARK_REMAINING_ENEMY_KEY, 0));
  _hordeDungeonManager = FindRootManager<HordeDungeonManager>();
  for (const auto& icon : _hordeBuffIcons)
    if (HordeBuffIconComponent* component = icon.Get()) component->Clear();

  if (engine::Button* button = _pauseButton.Get()) {
    button->onClick.Add([this] { OnPauseButtonClicked(); });
  }
  // The cards the heroes have taken so far, without a slot: the first hero is shown.
  if (engine::Button* button = _selectedCardsInfoButton.Get()) {
    button->onClick.Add([] {
      if (UIManager* ui = FindRootManager<UIManager>()) ui->Show<SelectedCardsInfoPanel>();
    });
  }
}

// Without a prefab or container the pool stays empty, and MakeEliteBar fails the same test later,
// so elites then get no bar.
void GameUI::CreateElitePool() {
  if (!_eliteHealthBarPrefab || _eliteHealthBarContainer.Get() == nullptr) return;
  for (int32_t i = 0; i < _poolSize; ++i) {
    if (EliteHealthBar* bar = MakeEliteBar()) {
      bar->Hide();
      _eliteHealthBarPool.emplace_back(bar);
    }
  }
}

EliteHealthBar* GameUI::MakeEliteBar() {
  engine::Transform* container = _eliteHealthBarContainer.Get();
  if (!_eliteHealthBarPrefab || container == nullptr) return nullptr;
  engine::GameObject* object = engine::Object::Instantiate(*_eliteHealthBarPrefab, container);
  if (object == nullptr) return nullptr;
  EliteHealthBar* bar = object->GetComponent<EliteHealthBar>();
  // A prefab that lacks the component gets one added, so the caller receives a usable bar whenever
  // the object could be created.
  return bar != nullptr ? bar : object->AddComponent<EliteHealthBar>();
}

// ---- opening and lifecycle ----

void GameUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // The type must match exactly: a parameter holding another type, even a pointer to const
  // StageDataSO, is passed over and the stage name keeps its earlier text. The pointer itself may
  // be null, hence the second test.
  if (!param.empty() && param[0].type() == typeid(std::shared_ptr<StageDataSO>)) {
    if (const auto stage = std::any_cast<std::shared_ptr<StageDataSO>>(param[0]))
      SetStageName(LocalizationManager::GetLocalizedText(stage->stageName));
  }
  // Runs even if the mode is unchanged, so a service that OnDisable deactivated is activated again
  // when the HUD is opened.
  if (SceneManager* scenes = FindRootManager<SceneManager>()) ActivateModeService(scenes->CurrentGameMode);
  SetObjectActive(_steampackPanel, false);
  UpdatePauseButtonVisibility();
}

void GameUI::OnEnable() { Subscribe(); }

void GameUI::OnDisable() {
  Unsubscribe();
  if (_currentModeService != nullptr) _currentModeService->OnModeDeactivated();
  ReleaseAllEliteBars();
}

void GameUI::Subscribe() {
  // Keeps a repeated OnEnable from registering the handlers twice, which would process each
  // message twice.
  if (_isSubscribed) return;
  pellum::IMessageBrokerService* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  // The flag is still false here, so the next OnEnable tries again once a broker exists.
  if (broker == nullptr) return;
  broker->Subscribe(this, &GameUI::OnSteampackUpdate);
  broker->Subscribe(this, &GameUI::OnBossHealthUpdate);
  broker->Subscribe(this, &GameUI::OnEliteHealthUpdate);
  broker->Subscribe(this, &GameUI::OnBaseDamage);
  broker->Subscribe(this, &GameUI::OnBaseHeal);
  broker->Subscribe(this, &GameUI::OnBaseImmunityChanged);
  broker->Subscribe(this, &GameUI::OnShieldDamage);
  broker->Subscribe(this, &GameUI::OnShieldHeal);
  broker->Subscribe(this, &GameUI::OnStageStarted);
  broker->Subscribe(this, &GameUI::OnStageCompleted);
  broker->Subscribe(this, &GameUI::OnStageStopped);
  broker->Subscribe(this, &GameUI::OnEnemyEncounter);
  if (TutorialManager* tutorial = FindRootManager<TutorialManager>())
    _tutorialStepSubscription = tutorial->OnTutorialStepChanged.Subscribe([this](ETutorialStep) { UpdatePauseButtonVisibility(); });
  _isSubscribed = true;
}

void GameUI::Unsubscribe() {
  if (!_isSubscribed) return;
  // Cleared before the broker is resolved, so the HUD counts as unsubscribed even if the broker is
  // already gone. The tutorial subscription is separate from the broker and has to be reset on its
  // own.
  _isSubscribed = false;
  _tutorialStepSubscription.Reset();
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->UnsubscribeAll(this);
}

// The old service is deactivated before the new one starts, as two services can share widgets. The
// mode is stored before OnModeActivated, so a service that asks CurrentGameMode from there gets
// the new value.
void GameUI::ActivateModeService(GameModeType mode) {
  if (_currentModeService != nullptr) _currentModeService->OnModeDeactivated();
  _currentGameMode = mode;
  _currentModeService = ModeService(mode);
  if (_currentModeService != nullptr) _currentModeService->OnModeActivated();
}

// A mode without an entry falls back to the standard service; null comes back just when the map
// has no standard entry either, as before CreateModeServices.
IGameModeUIService* GameUI::ModeService(GameModeType mode) const {
  auto it = _modeServices.find(mode);
  if (it == _modeServices.end()) it = _modeServices.find(GameModeType::Standard);
  return it == _modeServices.end() ? nullptr : it->second.get();
}

void GameUI::UpdatePauseButtonVisibility() {
  engine::Button* button = _pauseButton.Get();
  if (button == nullptr) return;
  const TutorialManager* tutorial = FindRootManager<TutorialManager>();
  // Without a tutorial manager the button is shown.
  button->gameObject()->SetActive(tutorial == nullptr || !tutorial->IsBlock1InProgress());
}

// A bar that no longer exists is dropped, not pooled. The map is cleared after the loop, since
// erasing entries inside it would upset the iteration.
void GameUI::ReleaseAllEliteBars() {
  for (auto& [elite, bar] : _activeEliteHealthBars) {
    if (EliteHealthBar* b = bar.Get()) {
      b->Hide();
      _eliteHealthBarPool.push_back(bar);
    }
  }
  _activeEliteHealthBars.clear();
}

// The elite pointer serves as a lookup key and is not dereferenced, so asking about an elite that
// is already gone is harmless.
EliteHealthBar* GameUI::EliteBarOf(const BaseEnemyController* elite) const {
  const auto it = _activeEliteHealthBars.find(elite);
  return it == _activeEliteHealthBars.end() ? nullptr : it->second.Get();
}

void GameUI::SetStageName(const std::string& text) { SetHudText(_stageNameText, text); }

MarineController* GameUI::TrackedMarine() const { return _trackedMarine.Get(); }

// ---- per frame ----

void GameUI::Update() {
  UpdateSteampackPosition();
  UpdateGameClock();
  UpdateArkCounter();
  if (_currentModeService != nullptr) _currentModeService->OnUpdate();
}

void GameUI::UpdateSteampackPosition() {
  MarineController* marine = _trackedMarine.Get();
  engine::Camera* camera = _mainCamera.Get();
  engine::RectTransform* rect = _steampackPanelRect.Get();
  engine::GameObject* panel = _steampackPanel.Get();
  // A hidden panel ends the method before any projection is done.
  if (marine == nullptr || camera == nullptr || rect == nullptr || panel == nullptr || !panel->activeInHierarchy()) return;
  // The offset is added in screen space: with the default of (0, -80), a Marine at (500, 300) puts
  // the panel at (500, 220) before it is clamped by its size.
  const engine::Vector2 screen = camera->WorldToScreenPoint(marine->transform()->position()) + _uiOffset;
  rect->SetPosition(ClampPanelToScreen(screen, rect->size()));
}

// The count is polled each frame while the Ark flag is set; no message carries it to the HUD.
void GameUI::UpdateArkCounter() {
  if (!_isArkMode || _arkRemainingEnemyPanel.Get() == nullptr || _arkRemainingEnemyText.Get() == nullptr) return;
  const EnemyManager* enemies = FindRootManager<EnemyManager>();
  if (enemies == nullptr) return;
  SetHudText(_arkRemainingEnemyText, LocalizationManager::GetLocalizedTextFormat(ARK_REMAINING_ENEMY_KEY, enemies->AliveEnemyCount()));
}

// ---- stage ----

void GameUI::OnStageStarted(const StageStartedMessage& data) {
  // A message without stage data is ignored as a whole: name, mode, flags and stage speed stay as
  // they are.
  if (!data.StageData) return;
  SetStageName(LocalizationManager::GetLocalizedText(data.StageData->stageName));
  // Switches only on a difference, so the service that Opened has already activated is not
  // deactivated and started again.
  if (SceneManager* scenes = FindRootManager<SceneManager>(); scenes != nullptr && scenes->CurrentGameMode != _currentGameMode)
    ActivateModeService(scenes->CurrentGameMode);
  const int32_t stageID = data.StageData->stageID;
  _isArkMode = ArkManager::IsArkStageID(stageID);
  // In Ark mode the panel belongs to the Ark service, which received it in SetupUI. The HUD sets
  // it for the other modes, where an Ark stage ID alone decides; the horde panel below follows the
  // same split.
  if (_currentGameMode != GameModeType::Ark) SetObjectActive(_arkRemainingEnemyPanel, _isArkMode);
  _isHordeMode = IsHordeStageID(stageID);
  if (_currentGameMode != GameModeType::Horde) {
    if (_isHordeMode) {
      // Tries again if the manager did not exist when the HUD was created.
      if (_hordeDungeonManager == nullptr) _hordeDungeonManager = FindRootManager<HordeDungeonManager>();
      FillHordeIcons();
    } else {
      SetObjectActive(_hordeBuffPanel, false);
    }
  }
  StartStageSpeed();
  // The service hears of the stage last, when the flags, panels and stage speed are already set.
  if (_currentModeService != nullptr) _currentModeService->OnStageStarted(data);
}

void GameUI::FillHordeIcons() {
  if (_hordeBuffIcons.empty() || _hordeDungeonManager == nullptr) return;
  // The fill is a static method of the horde service, so the icons can be filled while another
  // mode's service is current.
  HordeGameModeUIService::FillBuffIcons(_hordeBuffPanel.Get(), _hordeBuffIcons, _hordeDungeonManager);
}

void GameUI::OnStageCompleted(const StageCompletedMessage& data) {
  EndStageClock();
  // Dropping the flag also stops the per-frame Ark counter. Both panels are hidden whatever the
  // mode, and the service is told afterwards.
  _isArkMode = false;
  SetObjectActive(_arkRemainingEnemyPanel, false);
  _isHordeMode = false;
  SetObjectActive(_hordeBuffPanel, false);
  if (_currentModeService != nullptr) _currentModeService->OnStageCompleted(data);
}

void GameUI::OnStageStopped(const StageStoppedMessage&) {
  EndStageClock();
  _isArkMode = false;
  SetObjectActive(_arkRemainingEnemyPanel, false);
  _isHordeMode = false;
  SetObjectActive(_hordeBuffPanel, false);
  if (_currentModeService != nullptr) _currentModeService->OnStageStopped();
}

// ---- bars ----

void GameUI::SetBossPhaseColors(int32_t phase) {
  SetColor(_bossHealthFillImage, HealthPhaseColors::Fill(_bossHealthColors, phase));
  SetColor(_bossHealthBackgroundImage, HealthPhaseColors::Background(_bossHealthColors, _bossHealthFinalBackgroundColor, phase));
}

void GameUI::OnBossHealthUpdate(const BossHealthUpdateEventData& data) {
  if (data.BossController.Get() == nullptr) return;
  SetObjectActive(_bossHealthPanel, data.IsBossActive);
  if (!data.IsBossActive) return;
  // An empty name keeps the text already shown.
  if (!data.BossName.empty()) SetHudText(_bossNameText, LocalizationManager::GetLocalizedText(data.BossName));
  // The slider shows progress within one phase, not total health: phase 7 at progress 0.4 reads
  // "x7" with the bar at 40 percent.
  SetHudText(_bossHealthPhaseText, engine::Format("x{0}", data.HealthPhase));
  if (engine::Slider* slider = _bossHealthSlider.Get()) slider->SetValue(data.PhaseProgress);
  SetBossPhaseColors(data.HealthPhase);
}

void GameUI::OnEliteHealthUpdate(const EliteHealthUpdateEventData& data) {
  BaseEnemyController* elite = data.EliteController.Get();
  if (elite == nullptr) return;
  const auto it = _activeEliteHealthBars.find(elite);
  if (data.IsEliteActive) {
    if (it != _activeEliteHealthBars.end()) {
      if (EliteHealthBar* bar = it->second.Get()) bar->UpdateHealthBar(data);
      return;
    }
    EliteHealthBar* bar = nullptr;
    // Takes bars from the front, while released ones join at the back, and discards references
    // whose bar no longer exists.
    while (bar == nullptr && !_eliteHealthBarPool.empty()) {
      bar = _eliteHealthBarPool.front().Get();
      _eliteHealthBarPool.pop_front();
    }
    // The pool size is a starting stock, not a limit. With five pooled bars a sixth simultaneous
    // elite gets a new one, which joins the pool when it is released.
    if (bar == nullptr) bar = MakeEliteBar();
    if (bar == nullptr) return;
    bar->Initialize(elite, data);
    _activeEliteHealthBars[elite] = engine::Ref<EliteHealthBar>(bar);
    return;
  }
  if (it == _activeEliteHealthBars.end()) return;
  if (EliteHealthBar* bar = it->second.Get()) {
    bar->Hide();
    // The reference is copied into the pool before the erase, which invalidates the iterator.
    _eliteHealthBarPool.push_back(it->second);
  }
  _activeEliteHealthBars.erase(it);
}

void GameUI::UpdateBaseHealth(float current, float max) {
  // A maximum of 0 gives ratio 0 instead of a division by zero, and so the low colour. The limits
  // are exclusive: 61 of 100 is high, 60 is medium and 30 is low.
  const float ratio = max > 0.0f ? current / max : 0.0f;
  if (engine::Slider* slider = _baseHealthSlider.Get()) slider->SetValue(ratio);
  SetColor(_baseHealthFillImage, ratio > 0.6f   ? _baseHealthHighColor
                                 : ratio > 0.3f ? _baseHealthMediumColor
                                                : _baseHealthLowColor);
  SetHudText(_baseHealthText, engine::Format("{0:F0}/{1:F0}", current, max));
}

void GameUI::ShowBaseNumber(float amount, bool isDamage) {
  engine::Transform* anchor = _baseDamageTextParent.Get();
  engine::Camera* camera = _mainCamera.Get();
  DamageTextManager* texts = FindRootManager<DamageTextManager>();
  if (anchor == nullptr || camera == nullptr || texts == nullptr) return;
  // The anchor sits on the HUD, in screen space, while the number is placed in the world, so its
  // position is converted on each call.
  const engine::Vector2 world = camera->ScreenToWorldPoint(anchor->position());
  if (isDamage) texts->ShowDamageText(amount, world, EDamageTextType::BaseDamage);
  else texts->ShowHealText(amount, world);
}

void GameUI::OnBaseDamage(const BaseDamageEventData& data) {
  if (data.BaseController.Get() == nullptr) return;
  UpdateBaseHealth(data.CurrentHealth, data.MaxHealth);
  // An amount of 0 refreshes the bar and its text without a floating number.
  if (data.Damage > 0.0f) ShowBaseNumber(data.Damage, true);
}

void GameUI::OnBaseHeal(const BaseHealEventData& data) {
  if (data.BaseController.Get() == nullptr) return;
  UpdateBaseHealth(data.CurrentHealth, data.MaxHealth);
  if (data.HealAmount > 0.0f) ShowBaseNumber(data.HealAmount, false);
}

void GameUI::OnBaseImmunityChanged(const BaseImmunityChangedMessage& data) {
  SetObjectActive(_baseImmunityEffect, data.IsImmune);
}

// Callers must have checked baseRef, because the base is dereferenced unchecked for the text. The
// slider shows the shield alone, the text health plus shield over maximum health: health 800 of
// 1000 with shield 300 of 500 gives a slider at 0.6 and "1100/1000".
void GameUI::UpdateShield(const engine::Ref<BaseController>& baseRef, float current, float max) {
  const BaseController* base = baseRef.Get();
  if (max > 0.0f) {
    if (engine::Slider* slider = _shieldSlider.Get()) slider->SetValue(current / max);
  }
  SetHudText(_shieldText, engine::Format("{0:F0}/{1:F0}", base->CurrentHealth + current, base->MaxHealth()));
}

void GameUI::OnShieldDamage(const ShieldDamageEventData& data) {
  if (data.BaseController.Get() == nullptr) return;
  UpdateShield(data.BaseController, data.CurrentShield, data.MaxShield);
  if (data.CurrentShield <= 0.0f) SetObjectActive(_shieldPanel, false);
}

void GameUI::OnShieldHeal(const ShieldHealEventData& data) {
  if (data.BaseController.Get() == nullptr) return;
  // Opens the panel only for a positive shield; OnShieldDamage closes it again at 0 or below.
  if (data.CurrentShield > 0.0f) SetObjectActive(_shieldPanel, true);
  UpdateShield(data.BaseController, data.CurrentShield, data.MaxShield);
}

void GameUI::OnSteampackUpdate(const SteampackUpdateEventData& data) {
  if (data.Marine.Get() == nullptr) return;
  // The panel follows the Marine named in the latest update.
  _trackedMarine = data.Marine;
  // Updates only ever open the panel. It is hidden on creation and in Opened, so a later message
  // without CardSelected leaves it visible.
  if (data.CardSelected) SetObjectActive(_steampackPanel, true);
  if (engine::Slider* slider = _steampackSlider.Get()) slider->SetValue(data.SliderValue);
  SetColor(_steampackFillImage, data.IsActive ? _steampackActiveColor : _steampackInactiveColor);
}

// ---- first encounter ----

void GameUI::OnEnemyEncounter(const EnemyEncounterEventData& data) {
  if (!data.IsFirstEncounter || _enemyInfoUI.Get() == nullptr) return;
  // Nobody awaits this task, so ShowEnemyInfoAsync handles its own failures: cancellation ends
  // quietly and standard exceptions are logged.
  ShowEnemyInfoAsync(data.EnemyID).Forget();
}

engine::Task<> GameUI::ShowEnemyInfoAsync(int32_t enemyID) {
  try {
    ResourceManager* resources = FindRootManager<ResourceManager>();
    if (resources == nullptr) {
      RLog::LogError("ResourceManager를 찾을 수 없습니다");
      co_return;
    }
    std::shared_ptr<const EnemyDataSO> enemy =
        co_await resources->LoadResourceAsync<EnemyDataSO>("ScriptableObjects/EnemyData/" + std::to_string(enemyID));
    // An enemy without a description gets no info view, and its sprite is not loaded.
    if (!enemy || enemy->enemyDescription.empty()) co_return;
    std::shared_ptr<const engine::Sprite> sprite;
    // Has its own handler so that a failed sprite costs just the picture: the view is still shown,
    // with a null sprite.
    try {
      sprite = resources->LoadResource<engine::Sprite>("Sprites/Enemy/" + std::to_string(enemyID));
    } catch (const std::exception& e) {
      RLog::LogError(engine::Format("적 스프라이트 로드 중 오류: {0}, {1}", enemyID, e.what()));
    }
    // The HUD may have been destroyed while the data was loading, so this is tested before its
    // view is used.
    if (IsDestroyed()) co_return;
    // Awaited rather than forgotten, so that errors from the view reach the handlers below.
    if (EnemyInfoUI* view = _enemyInfoUI.Get()) co_await view->ShowEnemyInfoAsync(std::move(enemy), std::move(sprite));
  } catch (const engine::OperationCanceled&) {
  } catch (const std::exception& e) {
    RLog::LogError(engine::Format("적 데이터 로드 중 오류: {0}, {1}", enemyID, e.what()));
  }
}

// ---- priority target ----

void GameUI::OnPriorityTargetButtonClick() {
  // Flipped first, since the stored value, the toast and the button colour are all derived from
  // the new state. It is stored as 1 or 0, the form InitializeDisplay reads back.
  _isPriorityTargetEnabled = !_isPriorityTargetEnabled;
  engine::Prefs& prefs = engine::Prefs::Default();
  prefs.SetInt(PRIORITY_TARGET_PREF_KEY, _isPriorityTargetEnabled ? 1 : 0);
  ToastManager::ShowToast(_isPriorityTargetEnabled ? PRIORITY_ON_TOAST : PRIORITY_OFF_TOAST);
  prefs.Save();
  PaintPriorityButton();
}

void GameUI::OnPauseButtonClicked() { PauseUI::ShowPauseUI(); }

void GameUI::PaintPriorityButton() {
  SetColor(_priorityTargetButtonImage, _isPriorityTargetEnabled ? _priorityTargetActiveColor : _priorityTargetInactiveColor);
}

}  // namespace game
