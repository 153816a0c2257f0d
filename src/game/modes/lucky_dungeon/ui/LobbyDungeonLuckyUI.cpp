/*
 * Runs the lucky dungeon's lobby screen: choosing a stage, buying tickets and starting a battle.
 * OnCreate binds the buttons, Opened connects the observed values _remainingEntries and _gemAmount
 * to their texts, and Start loads the stages and builds the slot machine, after which
 * _isInitialized switches the navigation rules. Stage clicks move the selection and redraw through
 * UpdateUI, whose order matters for the start button. Prices and limits come from
 * LuckyDungeonManager, while this screen itself spends the ticket and stamina and refunds them if
 * no battle starts. Two cancellable countdowns share their texts with the ticket count and the
 * price.
 */
#include "game/modes/lucky_dungeon/ui/LobbyDungeonLuckyUI.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/util/Format.h"
#include "engine/util/Saturate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/util/RLog.h"
#include "game/data/stage/StageDataSO.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/currency/RewardMap.h"
#include "game/modes/lucky_dungeon/LuckyDungeonManager.h"
#include "game/modes/lucky_dungeon/ui/BossSlotMachineController.h"
#include "game/modes/lucky_dungeon/ui/LuckyDungeonScreenTemplates.h"
#include "game/save/PlayerDataManager.h"
#include "game/scenes/GameModeType.h"
#include "game/scenes/SceneManager.h"
#include "game/server/time/TimeManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/LobbyStageModule.h"
#include "game/ui/lobby/LobbyUIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/WidgetSetters.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

constexpr const char* LL_UI_LOG = "[LobbyDungeonLuckyUI] ";
constexpr const char* LL_RUN_LOG = "[LuckyDungeonUI] ";

std::string LlLocalized(std::string_view key) { return LocalizationManager::GetLocalizedText(key); }

void LlError(const char* tag, const char* what) {
  RLog::LogError(std::string(tag) + what + RLog::MessageOf(std::current_exception()));
}

// A lit button shows its own fill, a dim one grey.
void LlTint(const engine::Ref<engine::Button>& button, bool lit,
            engine::Color fill = LuckyDungeonScreenTemplates::BUTTON_COLOR) {
  if (engine::Button* b = button.Get())
    if (engine::Graphic* g = b->targetGraphic()) g->SetColor(lit ? fill : engine::Color::Grey());
}

void LlShowButton(const engine::Ref<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.Get()) b->gameObject()->SetActive(shown);
}

void LlInteractable(const engine::Ref<engine::Button>& button, bool on) {
  if (engine::Button* b = button.Get()) b->SetInteractable(on);
}

// Reads the object's own active flag, so a start button inside a hidden parent still counts as
// shown.
bool LlButtonShown(const engine::Ref<engine::Button>& button) {
  const engine::Button* b = button.Get();
  return b != nullptr && b->gameObject()->activeSelf();
}

}  // namespace

std::optional<UIType> LobbyDungeonLuckyUI::ParentUIType() const { return ScreenTypeRegistry::Find(ScreenNames::DUNGEON_SELECT_UI); }

void LobbyDungeonLuckyUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  BindButtons();
  if (!_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
      broker->Subscribe<CurrencyChangedEventData>(this, &LobbyDungeonLuckyUI::HandleCurrencyChanged);
      _subscribed = true;
    }
  }
}

void LobbyDungeonLuckyUI::BindButtons() {
  if (_buttonsBound) return;
  _buttonsBound = true;
  const auto bind = [this](const engine::Ref<engine::Button>& button, void (LobbyDungeonLuckyUI::*handler)()) {
    if (engine::Button* b = button.Get()) {
      b->onClick.RemoveAll(this);
      b->onClick.Add(this, [this, handler] { (this->*handler)(); });
    }
  };
  bind(_prevSubButton, &LobbyDungeonLuckyUI::OnPreviousStageClicked);
  bind(_nextSubButton, &LobbyDungeonLuckyUI::OnNextStageClicked);
  bind(_stageInfoButton, &LobbyDungeonLuckyUI::OnStageInfoClicked);
  bind(_gameStartButton, &LobbyDungeonLuckyUI::OnGameStartButtonClicked);
  bind(_cancelButton, &LobbyDungeonLuckyUI::OnCancelButtonClicked);
  bind(_buyEntranceButton, &LobbyDungeonLuckyUI::OnBuyEntranceButtonClicked);
  bind(_confirmButton, &LobbyDungeonLuckyUI::OnConfirmButtonClicked);
  bind(_exitButton, &LobbyDungeonLuckyUI::OnExitButtonClicked);
  bind(_exitButton2, &LobbyDungeonLuckyUI::OnExitButtonClicked);
  bind(_ruleButton, &LobbyDungeonLuckyUI::OnRuleButtonClicked);
  bind(_gemPopupButton, &LobbyDungeonLuckyUI::OnGemPopupButtonClicked);
}

void LobbyDungeonLuckyUI::Unsubscribe() {
  if (!_subscribed) return;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->Unsubscribe<CurrencyChangedEventData>(this);
  _subscribed = false;
}

void LobbyDungeonLuckyUI::OnDestroy() {
  // The observers and the click handlers capture this screen as a plain pointer, so they are
  // detached here before the object goes away. The countdowns hold a Ref and are cancelled so that
  // their loops end.
  StopCountdown(false);
  StopCountdown(true);
  _remainingEntries.Stop();
  _gemAmount.Stop();
  Unsubscribe();
  for (engine::Button* b : {_prevSubButton.Get(), _nextSubButton.Get(), _stageInfoButton.Get(), _gameStartButton.Get(),
                            _cancelButton.Get(), _buyEntranceButton.Get(), _confirmButton.Get(), _exitButton.Get(),
                            _exitButton2.Get(), _ruleButton.Get(), _gemPopupButton.Get()}) {
    if (b != nullptr) b->onClick.RemoveAll(this);
  }
}

void LobbyDungeonLuckyUI::HandleCurrencyChanged(const CurrencyChangedEventData& data) {
  // Only gems follow the wallet's messages. The ticket count is set by hand wherever this screen
  // grants, buys or spends one, so a new place that changes tickets must set _remainingEntries as
  // well.
  if (data.CurrencyType == ECurrencyType::Gem) _gemAmount.Set(data.NewAmount);
}

int32_t LobbyDungeonLuckyUI::OwnedTickets() const {
  const CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  return wallet != nullptr ? wallet->GetCurrency(ECurrencyType::LuckyDungeonEntrance) : 0;
}

int32_t LobbyDungeonLuckyUI::OwnedGems() const {
  const CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  return wallet != nullptr ? wallet->GetCurrency(ECurrencyType::Gem) : 0;
}

// ---------------------------------------------------------------- opening

void LobbyDungeonLuckyUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  _requestedEquipmentPackagePopup = false;
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (TopCurrencyBoxComponent* bar = _topCurrencyBox.Get(); bar != nullptr && wallet != nullptr) {
    bar->Initialize({ECurrencyType::Stamina, ECurrencyType::LuckyDungeonEntrance}, wallet, false);
    engine::Ref<LobbyDungeonLuckyUI> self(this);
    // Slot 1 is the second currency in the list above, the tickets. The callback runs later, when
    // this screen may already be gone, hence the Ref instead of a plain pointer.
    bar->SetSlotCurrencyType(1, ECurrencyType::LuckyDungeonEntrance, false, [self](ECurrencyType) {
      if (LobbyDungeonLuckyUI* screen = self.Get()) screen->OnBuyEntranceButtonClicked();
    });
  }
  _remainingEntries.Observe([this](int32_t value) {
    if (_remainText) {
      // Zero tickets turn the count text into a countdown to the end of the day. A count is
      // written to the same text, so the countdown must be stopped first or its next tick would
      // replace the number.
      if (value != 0) {
        StopCountdown(false);
        widgets::SetText(_remainText, LocalizationManager::GetLocalizedTextFormat("challenge_count_format", value, 2));
      } else {
        StartCountdown(false);
      }
    }
    UpdateUI();
  });
  _gemAmount.Observe([this](int32_t value) { widgets::SetText(_gemAmountText, engine::Format("{0}", value)); });
  CheckDailyGrantAsync().Forget();
  // Set only after both observers are attached, so that the first values reach the texts.
  _gemAmount.Set(OwnedGems());
  _remainingEntries.Set(OwnedTickets());
  _highTime = LlLocalized("ui_high_time");
  _perfectClear = LlLocalized("perfect_clear_t");
}

engine::Task<> LobbyDungeonLuckyUI::CheckDailyGrantAsync() {
  engine::Ref<LobbyDungeonLuckyUI> self(this);
  try {
    LuckyDungeonManager* lucky = FindManagerQuietly<LuckyDungeonManager>();
    if (lucky == nullptr) co_return;
    const int32_t granted = lucky->CheckAndGrantPendingEntrances();
    if (granted < 1) co_return;
    ToastManager::ShowToast(engine::Format("{0} + {1}", LlLocalized("dungeon_ticket_granted"), granted));
    if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->CheckLuckyDungeonAvailability();
    // Unscaled, so the wait also passes while the game's time scale is zero. The screen may close
    // meanwhile, which is why self is checked before the count is read again.
    co_await engine::Delay(GRANT_REFRESH_DELAY_MS, engine::DelayType::Unscaled);
    if (self) _remainingEntries.Set(OwnedTickets());
  } catch (...) {
    LlError(LL_UI_LOG, "일일 입장권 지급 체크 실패: ");
  }
}

void LobbyDungeonLuckyUI::Start() {
  PrepareStagesAsync().Forget();
  RequestEquipmentPackagePopupAsync().Forget();
}

engine::Task<> LobbyDungeonLuckyUI::RequestEquipmentPackagePopupAsync() {
  // Once per screen, on its first frame: the scene manager shows the offer when it is due.
  if (_requestedEquipmentPackagePopup) co_return;
  _requestedEquipmentPackagePopup = true;
  if (SceneManager* scenes = FindManagerQuietly<SceneManager>()) co_await scenes->ShowEquipmentPackagePopupAsync(false);
}

engine::Task<> LobbyDungeonLuckyUI::PrepareStagesAsync() {
  engine::Ref<LobbyDungeonLuckyUI> self(this);
  co_await engine::NextFrame();
  if (!self) co_return;
  RefreshLocalStageData();
  if (!_availableStageIDs.empty()) {
    co_await BuildSlotMachineAsync();
    if (!self) co_return;
    // Set before the redraw: UpdateStageNavigationButtons uses a simpler rule while this is false,
    // and only from here on does it apply the lock of the selected stage.
    _isInitialized = true;
    UpdateUI();
  } else {
    _isInitialized = true;
  }
}

// ---------------------------------------------------------------- stages

const LobbyDungeonLuckyUI::StageCache* LobbyDungeonLuckyUI::Stages() const {
  // StageCacheSource, when set, replaces the lobby's cache; otherwise any missing link in the
  // chain gives null. The result points into a map this screen does not own, so it is fetched for
  // each use and not stored.
  if (StageCacheSource) return StageCacheSource();
  const LobbyUIManager* lobby = FindManagerQuietly<LobbyUIManager>();
  const LobbyStageModule* module = lobby != nullptr ? lobby->GetStageModule() : nullptr;
  return module != nullptr ? &module->StageDataCache() : nullptr;
}

std::shared_ptr<StageDataSO> LobbyDungeonLuckyUI::StageData(int32_t stageID) const {
  const StageCache* cache = Stages();
  if (cache == nullptr) return nullptr;
  const auto found = cache->find(stageID);
  return found == cache->end() ? nullptr : found->second;
}

void LobbyDungeonLuckyUI::RefreshLocalStageData() {
  const StageCache* stages = Stages();
  if (stages == nullptr) return;
  const StageCache& cache = *stages;
  _allStageIDs.clear();
  _availableStageIDs.clear();
  _allBossIDs.clear();
  int32_t progress = 1;
  if (const PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>()) {
    const int32_t elite = player->GetHighestClearedEliteStageID();
    // Turns the elite stage ID into a progress number: 3012 gives 12. A player with no elite clear
    // gets 0, while a missing PlayerDataManager keeps the starting value 1.
    progress = elite > 0 ? elite - 3000 : 0;
  }
  for (const auto& [id, data] : cache) {
    if (id < FIRST_LUCKY_STAGE || id > LAST_LUCKY_STAGE) continue;
    // Locked stages still go into _allStageIDs below, so the arrows can reach them and the guide
    // can show what unlocks them.
    if (progress >= RequiredEliteStages(id)) _availableStageIDs.push_back(id);
    _allStageIDs.push_back(id);
    // Bosses of locked stages are included as well, since browsing to such a stage spins to its
    // boss. An ID shared by several stages goes in once, and stages without a boss add nothing.
    if (data && data->bossID >= 1 && std::find(_allBossIDs.begin(), _allBossIDs.end(), data->bossID) == _allBossIDs.end())
      _allBossIDs.push_back(data->bossID);
  }
  std::sort(_allStageIDs.begin(), _allStageIDs.end());
  std::sort(_availableStageIDs.begin(), _availableStageIDs.end());
  // Picks the highest unlocked stage; with none unlocked, the second lucky stage if the cache has
  // it, otherwise the lowest one present. With no lucky stage at all the previous selection stays.
  int32_t selected = 0;
  if (!_availableStageIDs.empty()) {
    selected = _availableStageIDs.back();
  } else if (std::find(_allStageIDs.begin(), _allStageIDs.end(), FIRST_LUCKY_STAGE + 1) != _allStageIDs.end()) {
    selected = FIRST_LUCKY_STAGE + 1;
  } else if (!_allStageIDs.empty()) {
    selected = _allStageIDs.front();
  } else {
    return;
  }
  // A fallback choice joins the available list, so IsStageUnlocked answers true for it.
  // upper_bound finds the place that keeps the list sorted.
  if (std::find(_availableStageIDs.begin(), _availableStageIDs.end(), selected) == _availableStageIDs.end()) {
    _availableStageIDs.insert(std::upper_bound(_availableStageIDs.begin(), _availableStageIDs.end(), selected), selected);
  }
  _selectedStageID = selected;
  const auto at = std::find(_allStageIDs.begin(), _allStageIDs.end(), selected);
  // The index counts in _allStageIDs, not in the available list, because the arrows step through
  // the former.
  _currentStageIndex = at == _allStageIDs.end() ? 0 : static_cast<int32_t>(at - _allStageIDs.begin());
}

bool LobbyDungeonLuckyUI::IsStageUnlocked(int32_t stageID) const {
  return std::find(_availableStageIDs.begin(), _availableStageIDs.end(), stageID) != _availableStageIDs.end();
}

engine::Task<> LobbyDungeonLuckyUI::BuildSlotMachineAsync() {
  engine::Ref<LobbyDungeonLuckyUI> self(this);
  BossSlotMachineController* machine = _slotMachineController.Get();
  if (machine == nullptr || _allBossIDs.empty()) co_return;
  try {
    co_await machine->InitializeAsync(_allBossIDs);
    if (!self) co_return;
    // InitializeAsync returns normally when a column is missing, so the machine itself is asked
    // whether it is ready.
    _isSlotMachineInitialized = machine->IsInitialized();
    if (const std::shared_ptr<StageDataSO> data = StageData(_selectedStageID); data && data->bossID > 0)
      machine->PlaySlotMachineAsync(data->bossID);
  } catch (...) {
    LlError(LL_UI_LOG, "슬롯머신 초기화 중 오류: ");
    if (self) _isSlotMachineInitialized = false;
  }
}

engine::Task<> LobbyDungeonLuckyUI::RequestBossAsync(int32_t bossID) {
  try {
    if (BossSlotMachineController* machine = _slotMachineController.Get(); machine != nullptr && _isSlotMachineInitialized)
      machine->PlaySlotMachineAsync(bossID);
  } catch (...) {
    LlError(LL_UI_LOG, "슬롯머신 플레이 중 오류: ");
  }
  // There is no co_await here; this co_return is what makes the function a coroutine and gives the
  // caller its task.
  co_return;
}

// The callers move _currentStageIndex before this call, because the redraw at the end reads it for
// the arrows. This method does not look the index up itself.
void LobbyDungeonLuckyUI::SetSelectedStage(int32_t stageID) {
  _selectedStageID = stageID;
  if (const std::shared_ptr<StageDataSO> data = StageData(stageID); data && data->bossID > 0)
    RequestBossAsync(data->bossID).Forget();
  UpdateUI();
}

// UpdateCurrentStageInfo sets the start button's clickable state only if the button is already
// shown; UpdateStageNavigationButtons then decides whether it is shown.
void LobbyDungeonLuckyUI::UpdateUI() {
  UpdateCurrentStageInfo();
  UpdateStageNavigationButtons();
  UpdateGameStartRedDot();
}

void LobbyDungeonLuckyUI::OnPreviousStageClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  try {
    if (_allStageIDs.empty() || _currentStageIndex <= 0) return;
    --_currentStageIndex;
    SetSelectedStage(_allStageIDs[static_cast<size_t>(_currentStageIndex)]);
    // This second redraw matters when stepping back from a locked stage. In the first one the
    // start button is still hidden while UpdateCurrentStageInfo runs, and is shown only
    // afterwards, with the disabled state it got earlier. Now it is visible, so it becomes
    // clickable and gets its colour back.
    UpdateUI();
  } catch (...) {
    LlError("", "이전 스테이지 버튼 클릭 중 오류: ");
  }
}

void LobbyDungeonLuckyUI::OnNextStageClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  if (_currentStageIndex + 1 >= static_cast<int32_t>(_allStageIDs.size())) return;
  ++_currentStageIndex;
  SetSelectedStage(_allStageIDs[static_cast<size_t>(_currentStageIndex)]);
}

void LobbyDungeonLuckyUI::OnStageInfoClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ScreenTypeRegistry::Show(*ui, ScreenNames::STAGE_INFO_POPUP_UI, {_selectedStageID});
}

void LobbyDungeonLuckyUI::UpdateCurrentStageInfo() {
  const std::shared_ptr<StageDataSO> data = StageData(_selectedStageID);
  if (!data) return;
  PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  std::string record;
  const StageClearRecord* clear = nullptr;
  if (player != nullptr) {
    // The loop does not stop at a hit, so the last record for the stage wins.
    for (const StageClearRecord& r : player->StageClearRecords())
      if (r.stageID == _selectedStageID) clear = &r;
  }
  // A clear record takes priority and shows either the perfect-clear label or the health
  // percentage. Only a stage without one shows its play time, and with neither the text is
  // emptied.
  if (clear != nullptr) {
    widgets::Show(_clearOverlay, true);
    record = clear->isPerfectClear ? _perfectClear
                                   : LocalizationManager::GetLocalizedTextFormat(
                                         "ui_high_hp", engine::SaturateFloatToInt32(clear->baseHealthPercentage));
  } else {
    widgets::Show(_clearOverlay, false);
    if (player != nullptr) {
      for (const StagePlayTimeRecordSaveData& r : player->StagePlayTimeRecords()) {
        if (r.stageID != _selectedStageID || r.playTime <= 0.0f) continue;
        // A redraw can run before Opened has cached the label, so an empty one is looked up on the
        // spot.
        const std::string label = _highTime.empty() ? LlLocalized("ui_high_time") : _highTime;
        // Minutes are not split into hours: 125.7 seconds give 02:05 and 3725 seconds give 62:05.
        record = engine::Format("{0} {1:00}:{2:00}", label, engine::SaturateFloatToInt32(std::floor(r.playTime / 60.0f)),
                                engine::SaturateFloatToInt32(std::floor(std::fmod(r.playTime, 60.0f))));
      }
    }
  }
  widgets::SetText(_bestDefenseRecordText, record);
  widgets::SetText(_stageNumberText, LlLocalized(data->stageName));
  if (LlButtonShown(_gameStartButton)) {
    const bool unlocked = IsStageUnlocked(_selectedStageID);
    LlInteractable(_gameStartButton, unlocked);
    LlTint(_gameStartButton, unlocked, LuckyDungeonScreenTemplates::START_COLOR);
    if (engine::Text* text = _gameStartText.Get()) text->SetColor(unlocked ? engine::Color::White() : engine::Color::Grey());
  }
}

void LobbyDungeonLuckyUI::UpdateStageNavigationButtons() {
  LlInteractable(_prevSubButton, _currentStageIndex > 0);
  LlTint(_prevSubButton, _currentStageIndex > 0);
  const auto showGuide = [this](int32_t eliteStages) {
    widgets::Show(_guiedPanel, true);
    widgets::SetText(_guiedText, LocalizationManager::GetLocalizedTextFormat("lock_by_elite_stage", eliteStages));
  };
  // Until PrepareStagesAsync has finished, the lock of the selected stage is not checked: one
  // available stage is enough to show the start and next buttons.
  if (!_isInitialized) {
    if (_availableStageIDs.empty()) {
      LlShowButton(_gameStartButton, false);
      showGuide(ELITE_STAGES_PER_LUCKY_STAGE);
      LlShowButton(_nextSubButton, false);
    } else {
      LlShowButton(_gameStartButton, true);
      LlInteractable(_gameStartButton, true);
      widgets::Show(_guiedPanel, false);
      LlShowButton(_nextSubButton, true);
      LlInteractable(_nextSubButton, true);
      LlTint(_nextSubButton, true);
    }
    return;
  }
  if (!_nextSubButton) return;
  if (IsStageUnlocked(_selectedStageID)) {
    LlShowButton(_gameStartButton, true);
    widgets::Show(_guiedPanel, false);
    LlShowButton(_nextSubButton, true);
    LlInteractable(_nextSubButton, true);
    LlTint(_nextSubButton, true);
  } else {
    LlShowButton(_gameStartButton, false);
    // The guide names the rule the lock uses.
    showGuide(RequiredEliteStages(_selectedStageID));
    LlShowButton(_nextSubButton, false);
  }
  // Has to come after the lock branches, which may have hidden the button. On the last stage the
  // right arrow is visible but grey, whether the stage is locked or not.
  if (!_allStageIDs.empty() && _selectedStageID == _allStageIDs.back()) {
    LlShowButton(_nextSubButton, true);
    LlInteractable(_nextSubButton, false);
    LlTint(_nextSubButton, false);
  }
}

void LobbyDungeonLuckyUI::UpdateGameStartRedDot() {
  RedDotComponent* dot = _gameStartRedDot.Get();
  if (dot == nullptr) return;
  LuckyDungeonManager* lucky = FindManagerQuietly<LuckyDungeonManager>();
  const CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  const bool playable = wallet != nullptr && wallet->GetCurrency(ECurrencyType::LuckyDungeonEntrance) >= 1 &&
                        wallet->GetCurrency(ECurrencyType::Stamina) >= STAGE_STAMINA_COST;
  // A due daily grant lights the dot whatever the wallet holds, since its tickets are not in there
  // yet. Otherwise both currencies are needed: 1 ticket with too little stamina leaves it dark.
  dot->SetRedDotActive((lucky != nullptr && lucky->IsDailyGrantAvailable()) || playable);
}

// ---------------------------------------------------------------- the run

int32_t LobbyDungeonLuckyUI::CanEntranceLuckyDungeon() {
  // Answers -1 when the run can start, otherwise the numeric ECurrencyType of what is lacking.
  // Tickets are checked first, and a missing wallet counts as no ticket. That case also opens the
  // buy panel, so calling this is more than a query.
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet != nullptr && wallet->GetCurrency(ECurrencyType::LuckyDungeonEntrance) >= 1) {
    return wallet->CanAfford(ECurrencyType::Stamina, STAGE_STAMINA_COST, true) ? -1
                                                                               : static_cast<int32_t>(ECurrencyType::Stamina);
  }
  UpdateBuyPanelUI();
  widgets::Show(_buyPanel, true);
  return static_cast<int32_t>(ECurrencyType::LuckyDungeonEntrance);
}

void LobbyDungeonLuckyUI::OnGameStartButtonClicked() {
  if (CanEntranceLuckyDungeon() != -1) return;
  _runStart = StartLuckyDungeonAsync(_selectedStageID);
}

engine::Task<> LobbyDungeonLuckyUI::StartLuckyDungeonAsync(int32_t stageID) {
  engine::Ref<LobbyDungeonLuckyUI> self(this);
  // These flags record how far the start got, so that the code after the try block returns only
  // what was taken. Each is set directly after its wallet call succeeded.
  bool ticketSpent = false;
  bool staminaSpent = false;
  bool started = false;
  try {
    // The screen closes for the run through the UI manager, once.
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
    // Hiding may destroy this screen, so every later use of its members checks self first.
    SceneManager* scenes = FindManagerQuietly<SceneManager>();
    if (scenes == nullptr) {
      RLog::LogError(std::string(LL_RUN_LOG) + "SceneManager를 찾을 수 없습니다.");
      co_return;
    }
    CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
    if (wallet == nullptr || !wallet->ModifyCurrency(ECurrencyType::LuckyDungeonEntrance, -1, false, true,
                                                     "StartLuckyDungeonAsync")) {
      RLog::LogError(std::string(LL_RUN_LOG) + "입장권 차감 실패");
      co_return;
    }
    ticketSpent = true;
    if (self) _remainingEntries.Set(_remainingEntries.Value() - 1);
    if (!wallet->SpendCurrency(ECurrencyType::Stamina, STAGE_STAMINA_COST, true)) {
      RLog::LogError(std::string(LL_RUN_LOG) + "스태미나 차감 실패");
      // Leaves through the catch block to the shared refund below. At this point only ticketSpent
      // is true, so the ticket goes back and no stamina is added.
      throw std::runtime_error("stamina");
    }
    staminaSpent = true;
    co_await scenes->LoadGameSceneAsync(GameModeType::Lucky, stageID);
    // Looked up again because the pointer from before the scene load may no longer be valid. A
    // load that returns without an exception is not taken as proof of a battle; the current scene
    // decides.
    scenes = FindManagerQuietly<SceneManager>();
    started = scenes != nullptr && SceneManager::IsInGameplayScene(scenes->CurrentSceneName);
    if (!started) RLog::LogError(std::string(LL_RUN_LOG) + "운빨 던전 전투 씬을 불러오지 못했습니다.");
    if (self) UpdateUI();
  } catch (...) {
    LlError(LL_RUN_LOG, "운빨 던전 시작 중 오류: ");
  }
  // What follows serves both ways of failing: an exception caught above and a load that ended in
  // another scene. Without this return a successful start would be refunded and the run would be
  // free.
  if (started) co_return;
  // The battle never started: what it cost goes back.
  if (CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>()) {
    if (ticketSpent) wallet->ModifyCurrency(ECurrencyType::LuckyDungeonEntrance, 1, false, true, "StartLuckyDungeonAsync");
    if (staminaSpent) wallet->ModifyCurrency(ECurrencyType::Stamina, STAGE_STAMINA_COST, false, true, "StartLuckyDungeonAsync");
  }
  // Reads the wallet instead of adding 1, so the text shows the real balance whether or not the
  // refund went through.
  if (self && ticketSpent) _remainingEntries.Set(OwnedTickets());
}

// ---------------------------------------------------------------- buy panel

void LobbyDungeonLuckyUI::OnBuyEntranceButtonClicked() {
  if (FindManagerQuietly<LuckyDungeonManager>() == nullptr) {
    RLog::LogError(std::string(LL_UI_LOG) + "LuckyDungeonManager가 null입니다");
    return;
  }
  UpdateBuyPanelUI();
  widgets::Show(_buyPanel, true);
}

void LobbyDungeonLuckyUI::UpdateBuyPanelUI() {
  LuckyDungeonManager* lucky = FindManagerQuietly<LuckyDungeonManager>();
  if (lucky == nullptr) return;
  _gemAmount.Set(OwnedGems());
  widgets::SetText(_purchaseMessageText,
          LocalizationManager::GetLocalizedTextFormat("dungeon_horde_price_desc", lucky->GetCurrentEntrancePrice()));
  widgets::SetText(_remainingPurchaseCountText, LocalizationManager::GetLocalizedTextFormat(
                                           "remaining_purchase_count_format", lucky->GetRemainingDailyPurchaseCount()));
  UpdateConfirmButtonState();
}

bool LobbyDungeonLuckyUI::CanPurchaseNow() const {
  LuckyDungeonManager* lucky = FindManagerQuietly<LuckyDungeonManager>();
  return lucky != nullptr && lucky->CanPurchaseEntrance();
}

void LobbyDungeonLuckyUI::UpdateConfirmButtonState() {
  LuckyDungeonManager* lucky = FindManagerQuietly<LuckyDungeonManager>();
  if (lucky == nullptr || !_confirmButton) return;
  if (lucky->CanPurchaseEntrance()) {
    LlInteractable(_confirmButton, true);
    // The countdown writes into the same text as the price; left running, its next tick would
    // cover the price.
    StopCountdown(true);
    widgets::SetText(_confirmButtonText,
            LocalizationManager::GetLocalizedTextFormat("lucky_confirm_button_text", lucky->GetCurrentEntrancePrice()));
  } else {
    LlInteractable(_confirmButton, false);
    // The button's text now shows the time left in the day. When that countdown ends it calls this
    // method again, which then normally takes the branch above.
    StartCountdown(true);
  }
}

void LobbyDungeonLuckyUI::OnConfirmButtonClicked() {
  LuckyDungeonManager* lucky = FindManagerQuietly<LuckyDungeonManager>();
  if (lucky == nullptr) {
    RLog::LogError(std::string(LL_UI_LOG) + "LuckyDungeonManager가 null입니다");
    return;
  }
  LlInteractable(_confirmButton, false);
  if (lucky->PurchaseEntranceWithGem()) {
    _gemAmount.Set(OwnedGems());
    _remainingEntries.Set(OwnedTickets());
    if (UIManager* ui = FindManagerQuietly<UIManager>()) {
      if (auto* popup = ui->Show<RewardClaimPopupUI>()) {
        // The ticket is already in the wallet from PurchaseEntranceWithGem; this map only tells
        // the popup what to display.
        RewardMap reward;
        reward[ECurrencyType::LuckyDungeonEntrance] = 1;
        popup->ShowAlreadyClaimedRewards(reward, LlLocalized("purchase_completed"));
      }
    }
    UpdateBuyPanelUI();
  } else if (lucky->CanAffordEntrancePrice()) {
    // Enough gems but no purchase: the toast depends on whether buying is still allowed today. Too
    // few gems lead to the gem shop instead.
    ToastManager::ShowToast(LlLocalized(lucky->CanPurchaseEntrance() ? "iap_purchase_failed" : "daily_purchase_limit_reached"));
  } else {
    OnGemPopupButtonClicked();
  }
  LlInteractable(_confirmButton, true);
}

void LobbyDungeonLuckyUI::OnExitButtonClicked() {
  // Stops only the confirm button's countdown; the one for the ticket count belongs to the screen
  // behind the panel and goes on.
  StopCountdown(true);
  widgets::Show(_buyPanel, false);
}

void LobbyDungeonLuckyUI::OnGemPopupButtonClicked() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) {
    RLog::LogError(std::string(LL_UI_LOG) + "UIManager를 찾을 수 없습니다.");
    return;
  }
  const std::optional<UIType> gemShop = ScreenTypeRegistry::Find(ScreenNames::GEM_SHOP_POPUP);
  if (gemShop && ui->IsOpened(*gemShop) != nullptr) return;
  ScreenTypeRegistry::Show(*ui, ScreenNames::GEM_SHOP_POPUP);
}

void LobbyDungeonLuckyUI::OnRuleButtonClicked() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) {
    ScreenTypeRegistry::Show(*ui, ScreenNames::RULE_PANEL_POPUP,
                             {LlLocalized("dungeon_standard_rule"), LlLocalized("dungeon_lucky_standard_rule_desc"),
                              LlLocalized("dungeon_battle_rule"), LlLocalized("dungeon_lucky_Battle_rule_desc")});
  }
}

void LobbyDungeonLuckyUI::OnCancelButtonClicked() {
  uiOptions.isDestroyOnHide = true;
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

// ---------------------------------------------------------------- countdowns

void LobbyDungeonLuckyUI::StartCountdown(bool confirmButton) {
  // Cancelling the old one first keeps a single loop writing to each text.
  StopCountdown(confirmButton);
  auto cts = std::make_shared<engine::CancellationTokenSource>();
  (confirmButton ? _confirmButtonCountdownCts : _countdownCts) = cts;
  RunCountdownAsync(confirmButton, cts->Token()).Forget();
}

void LobbyDungeonLuckyUI::StopCountdown(bool confirmButton) {
  std::shared_ptr<engine::CancellationTokenSource>& cts = confirmButton ? _confirmButtonCountdownCts : _countdownCts;
  if (cts) cts->Cancel();
  cts.reset();
}

engine::Task<> LobbyDungeonLuckyUI::RunCountdownAsync(bool confirmButton, engine::CancellationToken token) {
  engine::Ref<LobbyDungeonLuckyUI> self(this);
  try {
    while (true) {
      if (!self || token.IsCancellationRequested()) co_return;
      const TimeManager* time = FindManagerQuietly<TimeManager>();
      const engine::Ref<engine::Text>& target = confirmButton ? _confirmButtonText : _remainText;
      if (time == nullptr || !target) co_return;
      const int32_t r = time->TodayRemainTime();
      // The confirm button's countdown ends when the limit is lifted, not when nothing is left to
      // count: in the last second of the day the limit still holds, and ending then would find the
      // purchase refused and start this countdown again at once.
      if (confirmButton ? CanPurchaseNow() : r < 1) break;
      // The confirm countdown can go on at zero or below while the limit still holds, so the shown
      // time is kept at 00:00:00.
      const int32_t shown = std::max(r, 0);
      // 3725 seconds left give 01:02:05: 3725 / 3600 = 1, the remaining 125 / 60 = 2, and 3725 %
      // 60 = 5.
      widgets::SetText(target, engine::Format("{0:D2}:{1:D2}:{2:D2}", shown / 3600, (shown % 3600) / 60, shown % 60));
      co_await engine::Delay(COUNTDOWN_INTERVAL_MS, engine::DelayType::Scaled, token);
    }
    if (!self) co_return;
    if (confirmButton) {
      // This may cancel the source of this very countdown, which has no effect on it any more,
      // because no wait follows.
      UpdateConfirmButtonState();
    } else {
      _remainingEntries.Set(OwnedTickets());
    }
  } catch (const engine::OperationCanceled&) {
  } catch (...) {
    LlError(LL_UI_LOG, confirmButton ? "확인 버튼 카운트다운 중 오류: " : "카운트다운 중 오류: ");
  }
}

}  // namespace game
