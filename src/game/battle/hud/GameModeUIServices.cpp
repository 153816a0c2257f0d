/*
 * Puts each game mode's own extras on the battle HUD and takes them off again. Activation marks
 * the service active and subscribes it, then the mode looks up its manager and shows its panel;
 * deactivation undoes this, and stage events in between show, hide or refill what is on screen.
 * Damage arrives as broker messages and runs through one shared tween into the counter's text,
 * which a mode can extend. Manager pointers kept between calls are borrowed and dropped on
 * deactivation. SetupUI has to come before activation, since it also hides the panel.
 */
#include "game/battle/hud/GameModeUIServices.h"

#include <cmath>
#include <memory>

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Format.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/hud/GameUI.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/RLog.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/modes/race_tower/RaceTowerUtility.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/modes/horde/HordeBuffIconComponent.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

void SetModeActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

}  // namespace

// ---- base ----

void BaseGameModeUIService::Initialize(GameUI* gameUI) {
  _gameUI = gameUI;
  _isActive = false;
}

void BaseGameModeUIService::OnModeActivated() {
  _isActive = true;
  // The base hook does nothing; the damage counters override it to listen to the broker. Overrides
  // of OnModeActivated call this base version first, so the subscription stands before their own
  // setup runs.
  SubscribeToEvents();
}

void BaseGameModeUIService::OnModeDeactivated() {
  _isActive = false;
  UnsubscribeFromEvents();
}

// ---- Ark ----

void ArkGameModeUIService::SetupUI(engine::GameObject* panel, engine::Text* text) {
  _arkRemainingEnemyPanel.Reset(panel);
  _arkRemainingEnemyText.Reset(text);
  SetPanelActive(false);
}

void ArkGameModeUIService::SetPanelActive(bool active) { SetModeActive(_arkRemainingEnemyPanel, active); }

void ArkGameModeUIService::OnModeActivated() {
  BaseGameModeUIService::OnModeActivated();
  SetPanelActive(true);
  RefreshCounter();
}

void ArkGameModeUIService::OnModeDeactivated() {
  BaseGameModeUIService::OnModeDeactivated();
  SetPanelActive(false);
}

// Runs on every OnUpdate as well as on activation. The activeInHierarchy check also covers a
// hidden parent, so no text is looked up and formatted while the panel cannot be seen.
void ArkGameModeUIService::RefreshCounter() {
  engine::GameObject* panel = _arkRemainingEnemyPanel.Get();
  engine::Text* text = _arkRemainingEnemyText.Get();
  if (panel == nullptr || text == nullptr || !panel->activeInHierarchy()) return;
  const EnemyManager* enemies = FindRootManager<EnemyManager>();
  if (enemies == nullptr) return;
  text->SetText(LocalizationManager::GetLocalizedTextFormat(GameUI::ARK_REMAINING_ENEMY_KEY, enemies->AliveEnemyCount()));
}

// ---- horde ----

void HordeGameModeUIService::SetupUI(engine::GameObject* panel, std::vector<engine::Ref<HordeBuffIconComponent>> icons) {
  _hordeBuffPanel.Reset(panel);
  _hordeBuffIcons = std::move(icons);
  SetPanelActive(false);
}

void HordeGameModeUIService::SetPanelActive(bool active) { SetModeActive(_hordeBuffPanel, active); }

// Icons and buffs are paired by index. With 5 icons and 3 buffs, icons 0 to 2 are set up and 3 and
// 4 cleared; with 7 buffs, the last two are not shown. A null icon keeps its slot, so the buff at
// that index is skipped and not moved to the next icon. With no icons, manager or buffs the panel
// is only hidden and the icons keep their content.
void HordeGameModeUIService::FillBuffIcons(engine::GameObject* panel,
                                           const std::vector<engine::Ref<HordeBuffIconComponent>>& icons,
                                           const HordeDungeonManager* manager) {
  const auto hide = [panel] {
    if (panel != nullptr) panel->SetActive(false);
  };
  if (icons.empty() || manager == nullptr || !manager->CurrentDailyBuffs || manager->CurrentDailyBuffs->empty()) {
    hide();
    return;
  }
  const std::vector<HordeDailyBuff>& buffs = *manager->CurrentDailyBuffs;
  for (size_t i = 0; i < icons.size(); ++i) {
    HordeBuffIconComponent* icon = icons[i].Get();
    if (icon == nullptr) continue;
    if (i < buffs.size()) icon->SetupIcon(buffs[i]);
    else icon->Clear();
  }
  if (panel != nullptr) panel->SetActive(true);
}

void HordeGameModeUIService::OnModeActivated() {
  BaseGameModeUIService::OnModeActivated();
  _hordeDungeonManager = FindRootManager<HordeDungeonManager>();
  FillBuffIcons(_hordeBuffPanel.Get(), _hordeBuffIcons, _hordeDungeonManager);
}

void HordeGameModeUIService::OnStageStarted(const StageEventData&) {
  // The manager may not have been there at activation, so a missing one is looked up again. The
  // refill is needed at each start because completing or stopping a stage hides the panel.
  if (_hordeDungeonManager == nullptr) _hordeDungeonManager = FindRootManager<HordeDungeonManager>();
  FillBuffIcons(_hordeBuffPanel.Get(), _hordeBuffIcons, _hordeDungeonManager);
}

void HordeGameModeUIService::OnModeDeactivated() {
  BaseGameModeUIService::OnModeDeactivated();
  SetPanelActive(false);
  _hordeDungeonManager = nullptr;
}

// ---- damage counter ----

void DamageCounterUIService::SetupUI(engine::GameObject* panel, engine::Text* text) {
  _panel.Reset(panel);
  _text.Reset(text);
  SetPanelActive(false);
}

void DamageCounterUIService::SetPanelActive(bool active) { SetModeActive(_panel, active); }

// Resolved at each use: the application's broker goes away with the root before the HUD, whose
// deactivation still unsubscribes.
pellum::IMessageBrokerService* DamageCounterUIService::Broker() {
  return pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
}

// Leaves _displayedDamage where the count stopped, so the next count continues from the number on
// screen. The tween's callback captures this, so deactivation has to end it too.
void DamageCounterUIService::KillTween() {
  if (_damageTween) _damageTween->Kill();
  _damageTween.reset();
}

void DamageCounterUIService::ShowCounterAtZero() {
  _displayedDamage = 0;
  SetPanelActive(true);
  if (engine::Text* text = _text.Get()) text->SetText("0");
}

std::string DamageCounterUIService::CounterText(int64_t shown) const { return engine::Format("{0:N0}", shown); }

// Counts from the number now shown to the new total; the argument is a running total, not an
// increment. Going from 100 to 250, an eased value of 0.5 shows 100 + floor(150 * 0.5) = 175. A
// hit that lands mid-count kills the running tween first and starts from its last number, so the
// counter does not jump back.
void DamageCounterUIService::OnDamage(int64_t totalDamage) {
  if (_text.Get() == nullptr) return;
  KillTween();
  const int64_t start = _displayedDamage;
  // Shared by the getter and setter lambdas, which outlive this call.
  auto progress = std::make_shared<float>(0.0f);
  _damageTween = engine::Tweens::To<float>(
      [progress] { return *progress; },
      [this, progress, start, totalDamage](const float& eased) {
        *progress = eased;
        _displayedDamage = start + static_cast<int64_t>(std::floor(static_cast<double>(totalDamage - start) * eased));
        // The end takes the exact total, because a double cannot hold every int64_t difference
        // above 2^53.
        if (eased >= 1.0f) _displayedDamage = totalDamage;
        if (engine::Text* text = _text.Get()) text->SetText(CounterText(_displayedDamage));
      },
      1.0f, COUNT_DURATION);
  _damageTween->SetEase(engine::Ease::OutQuart).SetUpdate(engine::TweenTime::Unscaled);
}

// ---- punch king ----

void PunchKingGameModeUIService::SubscribeToEvents() {
  pellum::IMessageBrokerService* broker = Broker();
  if (broker == nullptr) return;
  broker->Subscribe<PunchKingDamageEventData>(
      this, std::function<void(const PunchKingDamageEventData&)>([this](const PunchKingDamageEventData& data) {
        // Set before OnDamage, because CounterText judges the record by this target and not by the
        // number still counting up.
        _targetDamage = data.TotalDamage;
        OnDamage(data.TotalDamage);
      }));
}

void PunchKingGameModeUIService::UnsubscribeFromEvents() {
  if (pellum::IMessageBrokerService* broker = Broker()) broker->Unsubscribe<PunchKingDamageEventData>(this);
}

void PunchKingGameModeUIService::OnModeActivated() {
  BaseGameModeUIService::OnModeActivated();
  _punchKingManager = FindRootManager<PunchKingDungeonManager>();
  if (_punchKingManager == nullptr) {
    RLog::LogError("[PunchKingGameModeUIService] PunchKingDungeonManager를 찾을 수 없습니다");
    return;
  }
  _targetDamage = 0;
  ShowCounterAtZero();
  if (_gameUI != nullptr) _gameUI->SetCountdownMode(static_cast<float>(_punchKingManager->TimeLimitSeconds()));
}

void PunchKingGameModeUIService::OnModeDeactivated() {
  BaseGameModeUIService::OnModeDeactivated();
  KillTween();
  SetPanelActive(false);
  if (_gameUI != nullptr) _gameUI->ResetToNormalMode();
  _punchKingManager = nullptr;
}

// Beating either best is enough: with a daily best of 1000 and a weekly best of 5000, a total of
// 1200 counts. Equalling a best does not.
bool PunchKingGameModeUIService::IsNewRecord() const {
  return _punchKingManager != nullptr &&
         (_targetDamage > _punchKingManager->TodayBestDamage() || _targetDamage > _punchKingManager->WeeklyBestDamage());
}

std::string PunchKingGameModeUIService::CounterText(int64_t shown) const {
  std::string text = DamageCounterUIService::CounterText(shown);
  if (IsNewRecord()) text += " - " + LocalizationManager::GetLocalizedText("PUNCHKING_NEW_RECORD");
  return text;
}

// ---- guild raid ----

void GuildRaidGameModeUIService::SubscribeToEvents() {
  pellum::IMessageBrokerService* broker = Broker();
  if (broker == nullptr) return;
  broker->Subscribe<GuildRaidDamageEventData>(
      this, std::function<void(const GuildRaidDamageEventData&)>(
                [this](const GuildRaidDamageEventData& data) { OnDamage(data.TotalDamage); }));
}

void GuildRaidGameModeUIService::UnsubscribeFromEvents() {
  if (pellum::IMessageBrokerService* broker = Broker()) broker->Unsubscribe<GuildRaidDamageEventData>(this);
}

void GuildRaidGameModeUIService::OnModeActivated() {
  BaseGameModeUIService::OnModeActivated();
  ShowCounterAtZero();
}

void GuildRaidGameModeUIService::OnModeDeactivated() {
  BaseGameModeUIService::OnModeDeactivated();
  KillTween();
  SetPanelActive(false);
}

// ---- race tower ----

void RaceTowerGameModeUIService::OnModeActivated() {
  BaseGameModeUIService::OnModeActivated();
  _raceTowerManager = FindRootManager<RaceTowerManager>();
}

void RaceTowerGameModeUIService::OnModeDeactivated() {
  BaseGameModeUIService::OnModeDeactivated();
  _raceTowerManager = nullptr;
}

void RaceTowerGameModeUIService::OnStageStarted(const StageEventData& data) {
  // Without stage data the title is left as it is; without a manager the floor is named for Human.
  if (!data.StageData) return;
  if (_raceTowerManager == nullptr) _raceTowerManager = FindRootManager<RaceTowerManager>();
  const EUnitRaceType race = _raceTowerManager != nullptr ? _raceTowerManager->SelectedRaceType : EUnitRaceType::Human;
  const std::string title = RaceTowerUtility::GetStageName(data.StageData->stageID, race);
  if (_gameUI != nullptr) _gameUI->SetStageName(title);
}

}  // namespace game
