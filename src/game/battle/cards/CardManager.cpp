// The card manager's tables, battle state, stage start and mode tests.
#include "game/battle/cards/CardManager.h"

#include <cmath>
#include <exception>
#include <random>
#include <stdexcept>

#include "engine/assets/AssetDatabase.h"
#include "engine/platform/Prefs.h"
#include "engine/util/Enum.h"
#include "engine/util/Json.h"
#include "engine/util/Saturate.h"
#include "game/battle/cards/CardEffectProcessorFactory.h"
#include "game/battle/cards/LevelManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/stage/StageDataSO.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/scenes/SceneManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/skins/UnitSkinManager.h"

namespace game {

REGISTER_MANAGER(CardManager);

namespace {
// Seeds both per-type counters with zero. Unlike the applier registry's order, it includes Vordan
// and None, so those types have entries too.
constexpr std::array<EUnitType, 14> ALL_UNIT_TYPES{
    EUnitType::Marine,  EUnitType::Turret,  EUnitType::Archon, EUnitType::DrFrost, EUnitType::Marauder,
    EUnitType::Templer, EUnitType::Dragoon, EUnitType::Vessel, EUnitType::Carrier, EUnitType::Vordan,
    EUnitType::Ninja,   EUnitType::Thor,    EUnitType::AirMan, EUnitType::None};
}  // namespace

CardManager::CardManager() { _currentGameUID.clear(); }

// Builds a random version 4 UUID in lower-case text: four 32-bit words from the random device fill
// 16 bytes, lowest byte of each word first.
std::string CardManager::NewRandomGuid() {
  std::random_device device;
  std::array<uint8_t, 16> bytes{};
  for (size_t i = 0; i < bytes.size(); i += 4) {
    const uint32_t word = device();
    for (size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<uint8_t>(word >> (8 * j));
  }
  // These two lines stamp the version and variant bits over random ones: a byte 6 of 0xFF becomes
  // 0x4F, and a byte 8 of 0xFF becomes 0xBF.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
  static constexpr char HEX[] = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 grouping, 36 characters in all.
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(HEX[bytes[i] >> 4]);
    text.push_back(HEX[bytes[i] & 0x0F]);
  }
  return text;
}

// ------------------------------------------------------------------ initialisation

engine::Task<> CardManager::InitializeAsync() {
  co_await BaseService::InitializeAsync();
  CardEffectProcessorFactory::Initialize();
  co_await LoadCardDataAsync();
  co_await LoadEliteRewardDataAsync();
  co_await LoadUnitPriorityDataAsync();
  co_await LoadRecommendedCardConfigAsync();
  co_await LoadUnitWeightSettingDataAsync();
  InitializeAcquiredCards();
  InitializeUnitEnhancementCounts();
  InitializeUnitCardSelectionCounts();
  InitializeCardSelectionCounts();
  InitializeCardSelectionQueue();
  InitializeRefreshTrackingSystem();
  // Subscribing comes last, so on a first initialisation the handlers start only after the loads
  // have finished and the counters are set.
  SubscribeToEvents();
}

void CardManager::Cleanup() {
  // Handlers go first, so no stage start or level-up message can refill the state that the next
  // steps take down.
  UnsubscribeFromEvents();
  ForceHideCardSelectionUI();
  ResetInGameData();
  // ResetInGameData has just installed a fresh source, so this block must follow it; placed
  // earlier, it would leave that new source alive after the cleanup.
  if (_cardSelectionProcessCts) {
    _cardSelectionProcessCts->Cancel();
    _cardSelectionProcessCts->Dispose();
    _cardSelectionProcessCts.reset();
  }
  CardEffectProcessorFactory::Cleanup();
  BaseService::Cleanup();
}

void CardManager::InitializeAcquiredCards() { _acquiredCardIDs.clear(); }
void CardManager::InitializeUnitEnhancementCounts() {
  _unitEnhancementCounts.clear();
  for (EUnitType type : ALL_UNIT_TYPES) _unitEnhancementCounts[type] = 0;
}
void CardManager::InitializeUnitCardSelectionCounts() {
  _unitCardSelectionCounts.clear();
  for (EUnitType type : ALL_UNIT_TYPES) _unitCardSelectionCounts[type] = 0;
}
void CardManager::InitializeCardSelectionCounts() { _cardSelectionCounts.clear(); }
void CardManager::InitializeCardSelectionQueue() {
  _cardSelectionQueue.clear();
  _isProcessingCardSelection = false;
}

void CardManager::SubscribeToEvents() {
  // The flag makes a repeated call harmless: each handler is registered once until
  // UnsubscribeFromEvents clears it.
  if (_subscribed) return;
  auto& broker = MessageBroker();
  broker.Subscribe<LevelUpEventData>(this, &CardManager::OnLevelUp);
  broker.Subscribe<CardSelectionEventData>(this, &CardManager::OnCardSelectionRequired);
  broker.Subscribe<StageStartedMessage>(this, &CardManager::OnStageStarted);
  broker.Subscribe<GameSessionEndedMessage>(this, &CardManager::OnGameSessionEnded);
  broker.Subscribe<WaveStartedMessage>(this, &CardManager::OnWaveStartedForLucky);
  broker.Subscribe<EnemySpawnedMessage>(this, &CardManager::OnEnemySpawnedForLucky);
  broker.Subscribe<EnemyDiedMessage>(this, &CardManager::OnEnemyDiedForLucky);
  broker.Subscribe<UnitEventData>(this, &CardManager::OnUnitSpawnedForSkinSkillCard);
  _subscribed = true;
}

void CardManager::UnsubscribeFromEvents() {
  if (!_subscribed) return;
  auto& broker = MessageBroker();
  broker.Unsubscribe<LevelUpEventData>(this);
  broker.Unsubscribe<CardSelectionEventData>(this);
  broker.Unsubscribe<StageStartedMessage>(this);
  broker.Unsubscribe<GameSessionEndedMessage>(this);
  broker.Unsubscribe<WaveStartedMessage>(this);
  broker.Unsubscribe<EnemySpawnedMessage>(this);
  broker.Unsubscribe<EnemyDiedMessage>(this);
  broker.Unsubscribe<UnitEventData>(this);
  _subscribed = false;
}

// ------------------------------------------------------------------ tables

CardManager::CardPtr CardManager::ConvertToCardDataSO(const CardBalanceData* row) {
  return CardDataSOConverter::ConvertToCardDataSO(row);
}

engine::Task<> CardManager::LoadCardDataAsync() {
  _allCardData = CardList{};
  // Once a store has been set explicitly it is used as it stands, even when null; the manager
  // lookup serves only when none was set.
  BalanceDataManager* store = _storeSet ? _balanceDataManager : Find<BalanceDataManager>();
  if (store == nullptr) {
    RLog::LogError("[CardManager] BalanceDataManager를 찾을 수 없습니다. 로컬 데이터로 폴백합니다.");
    co_await LoadLocalCardDataAsync();
    co_return;
  }
  bool loadLocal = false;
  bool stopAfterLocal = false;  // a missing text or table: the shipped copy, with nothing more said
  try {
    std::optional<std::string> text = store->LoadBalanceData("CardData");
    if (!text || text->empty()) {
      loadLocal = stopAfterLocal = true;
    } else {
      engine::json::JsonError parseError;
      std::optional<engine::json::Json> parsed = engine::json::Parse(*text, &parseError);
      // Thrown to reach the outer catch, which logs the parse error and requests the local copy.
      // Unlike a missing text, this path still runs the empty-table check at the end.
      if (!parsed) throw std::runtime_error(parseError.message);
      engine::json::Json& root = *parsed;
      if (!root.is_object() || !root.contains("datas") || !root["datas"].is_array()) {
        loadLocal = stopAfterLocal = true;
      } else {
        for (const auto& element : root["datas"]) {
          int32_t cardID = 0;
          // Each row has its own try, so one bad row is logged and skipped while the others still
          // load. The id is read before the conversion so that the log can name the row; it stays
          // 0 when the field is absent or not an integer.
          try {
            if (element.is_object() && element.contains("cardID") && element["cardID"].is_number_integer()) {
              cardID = element["cardID"].get<int32_t>();
            }
            engine::json::JsonError rowError;
            std::optional<CardBalanceData> row = engine::json::FromJson<CardBalanceData>(element, &rowError);
            if (!row) throw std::runtime_error(rowError.message);
            if (CardPtr card = ConvertToCardDataSO(&*row)) _allCardData.push_back(std::move(card));
          } catch (...) {
            RLog::LogError("[CardManager] 카드 데이터 변환 실패 (cardID: " + std::to_string(cardID) +
                           "): " + RLog::MessageOf(std::current_exception()));
          }
        }
        // A server text that parsed is the table, even when no row of it converts: the shipped
        // copy is not read, and the empty table is reported below.
      }
    }
  } catch (...) {
    RLog::LogError("[CardManager] 카드 데이터 로딩 실패: " + RLog::MessageOf(std::current_exception()) +
                   ". 로컬 데이터로 폴백합니다.");
    loadLocal = true;
  }
  // The local load waits until here because C++ does not allow co_await inside a catch handler;
  // the flag carries the decision out. It replaces the table as a whole, so rows converted before
  // a failure are not mixed with local ones.
  if (loadLocal) co_await LoadLocalCardDataAsync();
  if (stopAfterLocal) co_return;
  if (_allCardData.empty()) {
    RLog::LogError("[CardManager] 서버 및 로컬 카드 데이터를 모두 로드할 수 없습니다.");
    _allCardData = CardList{};
  }
}

engine::Task<> CardManager::LoadLocalCardDataAsync() {
  try {
    // Cards gather in a local list that takes the table's place only when it holds something; an
    // empty folder or an exception leaves the table empty.
    CardList cards;
    for (auto& asset : engine::AssetDatabase::Default().LoadAll<CardDataSO>(CardDataSO::FOLDER)) {
      if (asset) cards.push_back(std::move(asset));
    }
    if (cards.empty()) {
      RLog::LogError("[CardManager] 로컬 카드 데이터를 찾을 수 없습니다.");
      _allCardData = CardList{};
    } else {
      _allCardData = std::move(cards);
    }
  } catch (...) {
    RLog::LogError("[CardManager] 로컬 카드 데이터 로딩 실패: " + RLog::MessageOf(std::current_exception()));
    _allCardData = CardList{};
  }
  // The body awaits nothing, so this statement is what makes the function a coroutine.
  co_return;
}

engine::Task<> CardManager::LoadEliteRewardDataAsync() {
  _eliteRewardData.clear();
  ResourceManager* resources = Find<ResourceManager>();
  if (resources == nullptr) {
    RLog::LogError("ResourceManager를 찾을 수 없습니다.");
    co_return;
  }
  try {
    auto rows = co_await resources->LoadAllAsync<EliteRewardDataSO>(EliteRewardDataSO::FOLDER);
    for (auto& row : rows) {
      // Null rows are dropped and the rest kept in load order, duplicates included, unlike the two
      // keyed tables below.
      if (row) _eliteRewardData.push_back(std::const_pointer_cast<EliteRewardDataSO>(row));
    }
  } catch (...) {
    RLog::LogError("정예/보스 보상 설정 데이터 로딩 실패: " + RLog::MessageOf(std::current_exception()));
    // Rows already added are discarded, so a failed load leaves an empty table and not a partial
    // one.
    _eliteRewardData.clear();
  }
}

engine::Task<> CardManager::LoadUnitPriorityDataAsync() {
  _unitPriorityData.clear();
  ResourceManager* resources = Find<ResourceManager>();
  if (resources == nullptr) {
    RLog::LogError("ResourceManager를 찾을 수 없습니다.");
    co_return;
  }
  try {
    auto rows = co_await resources->LoadAllAsync<UnitPrioritySO>(UnitPrioritySO::FOLDER);
    for (auto& row : rows) {
      // Keyed by unit id: when two rows share an id, the later one replaces the earlier.
      if (row) _unitPriorityData[row->unitId] = row;
    }
  } catch (...) {
    RLog::LogError("유닛 우선순위 데이터 로딩 실패: " + RLog::MessageOf(std::current_exception()));
    _unitPriorityData.clear();
  }
}

engine::Task<> CardManager::LoadUnitWeightSettingDataAsync() {
  _unitWeightSettingData.clear();
  ResourceManager* resources = Find<ResourceManager>();
  if (resources == nullptr) {
    RLog::LogError("ResourceManager를 찾을 수 없습니다.");
    co_return;
  }
  try {
    auto rows = co_await resources->LoadAllAsync<UnitWeightSettingSO>(UnitWeightSettingSO::FOLDER);
    for (auto& row : rows) {
      // Keyed by stage id, again with the last row winning when an id repeats.
      if (row) _unitWeightSettingData[row->stageID] = row;
    }
  } catch (...) {
    RLog::LogError("스테이지별 유닛 가중치 데이터 로딩 실패: " + RLog::MessageOf(std::current_exception()));
    _unitWeightSettingData.clear();
  }
}

engine::Task<> CardManager::LoadRecommendedCardConfigAsync() {
  _recommendedCardConfig.reset();
  ResourceManager* resources = Find<ResourceManager>();
  // A missing resource manager is accepted silently here, and the configuration simply stays null.
  if (resources == nullptr) co_return;
  _recommendedCardConfig = co_await resources->LoadResourceAsync<RecommendedCardConfigSO>(RecommendedCardConfigSO::PATH);
}

// ------------------------------------------------------------------ battle state

void CardManager::GenerateNewGameUID() { _currentGameUID = _guidGenerator ? _guidGenerator() : NewRandomGuid(); }

// Gives the level that queued selections are tagged with, falling back to 1 when there is no
// manager root or no level manager.
int32_t CardManager::CurrentLevelOrOne() {
  if (!HasManagerRoot()) return 1;
  LevelManager* levels = Find<LevelManager>();
  return levels != nullptr ? levels->CurrentLevel : 1;
}

CardManager::CardPtr CardManager::GetCardData(int32_t cardID) const {
  // A linear search in table order: with duplicate ids the first card wins, and an unknown id
  // gives null.
  for (const CardPtr& card : _allCardData)
    if (card && card->cardID == cardID) return card;
  return nullptr;
}

// Opens a battle. The reset has to precede every enqueue below, because it empties the selection
// queue and replaces the cancellation source.
void CardManager::OnStageStarted(const StageStartedMessage& message) {
  // Refresh use is counted per battle id, so a new id gives the battle an unused allowance without
  // touching earlier counts.
  GenerateNewGameUID();
  ResetInGameData();
  ReapplySkinSkillCardSelectionCounts();
  // Set after the reset, whose full path turns this flag off.
  _isSkinSkillEffectsActive = true;
  ResetLuckyModeState();
  engine::Prefs& prefs = engine::Prefs::Default();
  // The battle total accumulates across battles, while the selection count below starts again from
  // 0 for each one.
  prefs.SetInt(PREF_TOTAL_BATTLES, prefs.GetInt(PREF_TOTAL_BATTLES, 0) + 1);
  prefs.SetInt(PREF_CURRENT_BATTLE_CARD_SELECTIONS, 0);
  prefs.Save();

  if (IsArkMode()) {
    // Started without being awaited: this handler goes on to queue selections without waiting for
    // the equipped cards to finish applying.
    ApplyArkEquippedCardsAsync().Forget();
    // The Ark's own modules decide the opening selections; the stage id and chips add none here.
    const ArkManager* ark = Find<ArkManager>();
    const int32_t arkSelections = ark != nullptr ? ark->GetStageStartCardSelectionCount() : 0;
    if (arkSelections >= 1) {
      const int32_t level = CurrentLevelOrOne();
      for (int32_t i = 0; i < arkSelections; ++i) EnqueueCardSelectionRequest(level, false);
    }
    return;
  }
  if (message.StageData != nullptr) {
    const int32_t stageID = message.StageData->stageID;
    int32_t count = 0;
    // The two ranges do not overlap: stage 3500 queues two selections and stage 4000 queues one,
    // while 3000 and 5000 queue none.
    if (stageID >= 3001 && stageID <= 3999) count = 2;
    if (stageID >= 4000 && stageID <= 4999) count = 1;
    if (count > 0) {
      const int32_t level = CurrentLevelOrOne();
      for (int32_t i = 0; i < count; ++i) EnqueueCardSelectionRequest(level, false);
    }
  }
  ChipEffectManager* chips = Find<ChipEffectManager>();
  // Lucky mode leaves here, so it gets neither chip selections nor chip-acquired cards; selections
  // earned by the stage id above are already queued.
  if (chips == nullptr || IsLuckyMode()) return;
  int32_t chipSelections = 0;
  for (const AppliedChipEffect& effect : chips->GlobalChipEffects()) {
    if (effect.effectType == EChipEffectType::CardSelectionOnStageStart) {
      // Each effect is rounded before it is added, so two effects of 0.4 add nothing, while 1 and
      // 2.5 make 1 + 2 = 3. The sum is taken in 64 bits so it cannot overflow before
      // BoundLoopCount receives it.
      chipSelections =
          engine::BoundLoopCount(int64_t{chipSelections} + engine::SaturateFloatToInt32(std::nearbyint(effect.effectValue)));
    }
  }
  if (chipSelections > 0) {
    const int32_t level = CurrentLevelOrOne();
    for (int32_t i = 0; i < chipSelections; ++i) EnqueueCardSelectionRequest(level, false);
  }
  ProcessAcquireCardsFromChipEffects();
}

void CardManager::OnGameSessionEnded(const GameSessionEndedMessage& message) {
  (void)message;
  ClearInGameCardData();
}

// Cancels whatever still holds the old token, then installs a new source. Work started afterwards
// takes its token from the new source and is unaffected by that cancellation.
void CardManager::ReplaceCancellationSource() {
  if (_cardSelectionProcessCts) {
    _cardSelectionProcessCts->Cancel();
    _cardSelectionProcessCts->Dispose();
  }
  _cardSelectionProcessCts.emplace();
}

engine::CancellationToken CardManager::CurrentToken() const {
  // Without a source, as after Cleanup, callers get a default-constructed token.
  return _cardSelectionProcessCts ? _cardSelectionProcessCts->Token() : engine::CancellationToken{};
}

// Resets the battle state in one of two ways, then stops any selection in progress. The full path
// clears cards, counters and skin effects; the preserving path keeps them and clears only the
// advert count and the queue.
void CardManager::ResetInGameData() {
  if (_preserveInitialSelection) {
    // The request to preserve is used up here, so it covers one reset and the next one clears
    // everything.
    _preserveInitialSelection = false;
    _currentStageAdUsageCount = 0;
    _cardSelectionQueue.clear();
  } else {
    _acquiredCardIDs.clear();
    for (EUnitType type : ALL_UNIT_TYPES) _unitEnhancementCounts[type] = 0;
    // Zeroes every existing entry, including any type outside the fixed list; the try_emplace pass
    // then adds missing types without touching those present.
    for (auto& [type, count] : _unitCardSelectionCounts) count = 0;
    for (EUnitType type : ALL_UNIT_TYPES) _unitCardSelectionCounts.try_emplace(type, 0);
    // Must follow the zeroing above, or whatever it adds to those counters would be wiped.
    ApplyStartingCardSelectionsFromChips();
    _cardSelectionCounts.clear();
    _appliedSkinSkillCardEffects.clear();
    _isSkinSkillEffectsActive = false;
    _currentStageAdUsageCount = 0;
    _cardSelectionQueue.clear();
  }
  _isProcessingCardSelection = false;
  IsCardSelectionActive = false;
  CurrentChoices.reset();
  // Done on both paths, so a selection process still waiting on the old token is cancelled even
  // when the acquired cards are preserved.
  ReplaceCancellationSource();
}

// The end-of-session counterpart of ResetInGameData: it also forgets the battle id and the
// pre-battle flag, but leaves the selection queue, the current choices and the cancellation source
// alone.
void CardManager::ClearInGameCardData() {
  _acquiredCardIDs.clear();
  for (auto& [type, count] : _unitEnhancementCounts) count = 0;
  for (auto& [type, count] : _unitCardSelectionCounts) count = 0;
  _cardSelectionCounts.clear();
  _appliedSkinSkillCardEffects.clear();
  _skinCardEffectHeroes.clear();
  // With no id, CanUseRefreshThisGame answers false and MarkRefreshUsed does nothing until the
  // next stage start creates one.
  _currentGameUID.clear();
  _isSkinSkillEffectsActive = false;
  _preBattleEffectsApplied = false;
}

// ------------------------------------------------------------------ mode tests

bool CardManager::HasManagerRoot() const {
  // Either root is enough: the Managers instance or a service locator resolved through the
  // installer. The mode and level queries test this before any lookup and fall back to defaults
  // when both are absent.
  return Managers::Instance() != nullptr || pellum::MainInstaller::TryResolve<IServiceLocator>() != nullptr;
}

GameModeType CardManager::GetGameMode() {
  if (!HasManagerRoot()) return GameModeType::Standard;
  SceneManager* scenes = Find<SceneManager>();
  return scenes != nullptr ? scenes->CurrentGameMode : GameModeType::Standard;
}

bool CardManager::IsUnitBannedInArk(EUnitType unitType) {
  if (!IsArkMode()) return false;
  const ArkManager* ark = Find<ArkManager>();
  // Bans are looked up by the enum member's name, so renaming a member changes which ban entry
  // matches it.
  return ark != nullptr && ark->IsUnitBanned(std::string(engine::EnumToString(unitType)));
}

bool CardManager::IsArkMode() {
  if (!HasManagerRoot()) return false;
  ArkManager* ark = Find<ArkManager>();
  // Either source can turn the mode on: the Ark manager's own answer is taken first, and the
  // scene's game mode decides when that is false or the manager is absent.
  if (ark != nullptr && ark->IsArkMode()) return true;
  return GetGameMode() == GameModeType::Ark;
}
bool CardManager::IsLuckyMode() { return GetGameMode() == GameModeType::Lucky; }
bool CardManager::IsHordeMode() { return GetGameMode() == GameModeType::Horde; }
bool CardManager::IsPunchKingMode() { return GetGameMode() == GameModeType::PunchKing; }
bool CardManager::IsRaceTowerMode() { return GetGameMode() == GameModeType::RaceTower; }
bool CardManager::IsGuildRaidMode() { return GetGameMode() == GameModeType::GuildRaid; }

bool CardManager::IsGameActive() {
  try {
    if (!HasManagerRoot()) return false;
    StageManager* stage = Find<StageManager>();
    // A missing root, a missing stage manager and an exception all count as inactive, so callers
    // need no handling of their own.
    return stage != nullptr && stage->IsStageActive;
  } catch (...) {
    RLog::LogError("게임 상태 확인 중 오류: " + RLog::MessageOf(std::current_exception()) + " - 안전상 비활성으로 처리");
    return false;
  }
}

// ------------------------------------------------------------------ refresh allowance

void CardManager::InitializeRefreshTrackingSystem() {
  _refreshUsageCountByGameUID.clear();
  _currentGameUID.clear();
}

int32_t CardManager::GetMaxRefreshCount() {
  if (!HasManagerRoot()) return 1;
  ChipEffectManager* chips = Find<ChipEffectManager>();
  if (chips == nullptr) return 1;
  float sum = 0.0f;
  for (const AppliedChipEffect& effect : chips->GlobalChipEffects()) {
    if (effect.effectType == EChipEffectType::AdditionalCardRefresh) sum += effect.effectValue;
  }
  // The fractions are summed before rounding down: two effects of 0.6 make 1.2 and so 1 + 1 = 2
  // refreshes, while a single 0.6 leaves the basic 1.
  return 1 + static_cast<int32_t>(std::floor(sum));
}

int32_t CardManager::GetCurrentRefreshUsedCount() const {
  if (_currentGameUID.empty()) return 0;
  auto it = _refreshUsageCountByGameUID.find(_currentGameUID);
  // A battle gets its entry at its first refresh, so a missing one means none used.
  return it == _refreshUsageCountByGameUID.end() ? 0 : it->second;
}

int32_t CardManager::GetRemainingRefreshCount() {
  // The maximum is recomputed from the current chip effects and may fall below the uses already
  // counted; a maximum of 1 with 2 used gives 0, not -1.
  return std::max(0, GetMaxRefreshCount() - GetCurrentRefreshUsedCount());
}

bool CardManager::CanUseRefreshThisGame() {
  // Without a battle id the answer is no, even though GetRemainingRefreshCount then reports the
  // whole allowance as unused.
  if (_currentGameUID.empty()) return false;
  return GetCurrentRefreshUsedCount() < GetMaxRefreshCount();
}

void CardManager::MarkRefreshUsed() {
  if (_currentGameUID.empty()) return;
  // The map creates a missing entry at 0, so the first use stores 1. The allowance is not tested
  // here; CanUseRefreshThisGame does that.
  _refreshUsageCountByGameUID[_currentGameUID] += 1;
}

}  // namespace game
