#pragma once
// The in-battle card system's manager (a plain-object manager kept for the whole process).
//
// It loads five tables once: the cards (the balance table "CardData", else the shipped
// "ScriptableObjects/CardData"; a server table that parses but gives no usable row also falls back
// to the shipped copy), the elite rewards, the unit priorities, the per-stage unit weights and the
// recommended-card configuration. It keeps the battle's card state (cards taken, per-hero counts,
// the battle id, refreshes used, the request queue and the offer on screen), resets it at every
// stage start and clears the counts when the battle scene is left.
//
// Level-ups and elite or boss kills become requests on one first-in-first-out queue, served by a
// single runner on unscaled waits: it waits for the pause screen, for a busy card screen, opens an
// offer, waits for the pick and for the screen to close. A stage start cancels the runner of the
// previous battle; a runner clears the busy flag only while it is still the current one.
//
// Offers are drawn by weight from the cards that pass the eligibility rules (type and promotion,
// hero cap, parents, combine condition, out-of-battle level, rank, count); a pick counts the card,
// spawns its hero or hands its effects to the hero's applier (CardEffectProcessorFactory), may
// start the hero's ultra-energy mode at its twelfth card, heals the Vordan by the chips' bonus and
// feeds the analytics.
//
// Lucky mode: one enemy of every wave is the lucky target (its spawn number drawn at the wave's
// start); its death opens the lucky pick screen outside the queue with a card count from the pity
// rules, and each revealed card of that screen is drawn on the spot (SelectLuckyCardAtSelection).
// A sparkle that arrives after its target died, its record triggered or the state was reset is
// stopped at once. Chains and combination rows are read-only queries of the card table.
//
// The pre-battle grants and batch grants are seams that do nothing yet. Main thread only; a missing neighbour manager gives the fixed outcome of each operation.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/util/Random.h"
#include "engine/object/Ref.h"
#include "game/battle/cards/CardSelectionRequest.h"
#include "game/battle/cards/EChainCardPattern.h"
#include "game/battle/cards/ECardAcquisitionSource.h"
#include "game/battle/cards/ECardEffectType.h"
#include "game/battle/cards/ECardType.h"
#include "game/battle/heroes/kit/EUnitRankType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/messages/CardMessages.h"
#include "game/data/units/CardDataSO.h"
#include "game/scenes/GameModeType.h"

namespace game {

struct UnitSkinDataSO;

class BalanceDataManager;
class UIManager;
class UnitController;
class UnitSpawnManager;
struct EnemyDiedMessage;
struct EnemySpawnedMessage;
struct GameSessionEndedMessage;
struct StageStartedMessage;
struct UnitEventData;
struct WaveStartedMessage;

class EffectInstance;
class BaseEnemyController;
struct CombineCardInfo;
struct WaveDataData;

// The lucky target of one wave: which spawn of the wave it is, how many were counted, the target
// once it spawned (its engine instance id, -1 before it spawns and after it died) and its sparkle.
struct WaveLuckyTargetInfo {
  int32_t WaveIndex = 0;
  int32_t TargetEnemyInstanceID = -1;
  int32_t TargetSpawnNumber = -1;
  int32_t CurrentSpawnCount = 0;
  bool HasTriggeredSelection = false;
  engine::Ref<EffectInstance> TargetEffectInstance;
};

class CardManager : public BaseService {
 public:
  using CardPtr = std::shared_ptr<CardDataSO>;
  using CardList = std::vector<CardPtr>;

  static constexpr int32_t CHOICES_PER_LEVEL = 3;
  static constexpr int32_t MAX_UNIT_RANK = 4;
  static constexpr int32_t RANK_UP_REQUIREMENT = 4;
  static constexpr int32_t CARDS_FOR_PROMOTION = 4;
  static constexpr int32_t MAX_SELECTION_COUNT = 12;
  static constexpr int32_t CardTypePriorityScale = 100000;
  static constexpr int32_t CardBonusScale = 100;
  static constexpr float LuckyTargetEffectYOffset = 1.0f;
  static constexpr const char* PREF_TOTAL_BATTLES = "TotalBattles";
  static constexpr const char* PREF_TOTAL_CARD_SELECTIONS = "TotalCardSelections";
  static constexpr const char* PREF_CURRENT_BATTLE_CARD_SELECTIONS = "CurrentBattleCardSelections";

  CardManager();

  // ---- tables and battle state ----
  engine::Task<> InitializeAsync() override;
  void Cleanup() override;
  engine::Task<> LoadCardDataAsync();
  engine::Task<> LoadLocalCardDataAsync();
  engine::Task<> LoadEliteRewardDataAsync();
  engine::Task<> LoadUnitPriorityDataAsync();
  engine::Task<> LoadRecommendedCardConfigAsync();
  engine::Task<> LoadUnitWeightSettingDataAsync();
  static CardPtr ConvertToCardDataSO(const CardBalanceData* row);
  void InitializeAcquiredCards();
  void InitializeUnitEnhancementCounts();
  void InitializeUnitCardSelectionCounts();
  void InitializeCardSelectionCounts();
  void InitializeCardSelectionQueue();
  void SubscribeToEvents();
  void UnsubscribeFromEvents();
  void OnStageStarted(const StageStartedMessage& message);
  void OnGameSessionEnded(const GameSessionEndedMessage& message);
  void ResetInGameData();
  void ClearInGameCardData();
  void GenerateNewGameUID();
  bool IsGameActive();
  bool IsArkMode();
  // In the Ark mode, whether the season bans the hero (its cards are then never offered).
  bool IsUnitBannedInArk(EUnitType unitType);
  bool IsLuckyMode();
  bool IsHordeMode();
  bool IsPunchKingMode();
  bool IsRaceTowerMode();
  bool IsGuildRaidMode();
  GameModeType GetGameMode();
  int32_t AcquiredCardCount() const { return static_cast<int32_t>(_acquiredCardIDs.size()); }
  const std::string& CurrentGameUID() const { return _currentGameUID; }
  const CardList& AllCardData() const { return _allCardData; }
  // The loaded card of that id, or none (also before the cards are loaded).
  CardPtr GetCardData(int32_t cardID) const;
  // The battle ids come from here (a random lower-case GUID unless set).
  void SetGuidGenerator(std::function<std::string()> generator) { _guidGenerator = std::move(generator); }
  // Where the card table's text comes from (the registered balance-table store unless set).
  void SetBalanceDataManager(BalanceDataManager* store) {
    _balanceDataManager = store;
    _storeSet = true;
  }
  // The draws' source (the shared one unless set).
  void SetRandom(engine::Random* random) { _random = random; }
  static std::string NewRandomGuid();

  // ---- selection queue and offer flow ----
  void OnLevelUp(const LevelUpEventData& message);
  void OnCardSelectionRequired(const CardSelectionEventData& message);
  void EnqueueCardSelectionRequest(int32_t playerLevel, bool isBossLevelUp);
  void EnqueueEliteCardSelectionRequest(int32_t playerLevel, bool isBossKill);
  engine::Task<> ProcessCardSelectionQueueAsync(engine::CancellationToken token);
  engine::Task<> WaitForExistingUIToComplete(engine::CancellationToken token);
  engine::Task<> WaitForExistingLuckyUIToComplete(engine::CancellationToken token);
  engine::Task<> WaitForCardSelectionComplete(engine::CancellationToken token);
  void ProcessEliteCardSelectionInternal(int32_t playerLevel, bool isBossKill);
  void ProcessLuckyCardSelectionInternal(int32_t playerLevel, bool isBossKill);
  std::shared_ptr<EliteRewardDataSO> GetEliteRewardSettings(int32_t playerLevel) const;
  CardList GetSpawnedUnitCards();
  engine::Task<> ShowEliteCardSelection(std::shared_ptr<EliteRewardDataSO> settings, bool isBossKill);
  engine::Task<> ShowLuckyCardSelection(std::shared_ptr<EliteRewardDataSO> settings, bool isBossKill);
  void NotifyEliteCardSelectionComplete();
  void NotifyHordeCardSelectionComplete();
  void NotifyLuckyCardSelectionComplete();
  void ForceHideCardSelectionUI();
  bool IsProcessingCardSelection() const { return _isProcessingCardSelection; }
  size_t QueuedRequestCount() const { return _cardSelectionQueue.size(); }

  // ---- offers ----
  std::set<EUnitType> GetPromotionEligibleUnits();
  CardList GetAvailableCards(const std::set<EUnitType>& promotionEligibleUnits);
  void ApplyCard201111And201114ExclusiveLogic(CardList& availableCards);
  bool IsCardAvailableForElite(const CardDataSO& card, const std::set<EUnitType>& spawnedUnitTypes);
  static std::pair<EUnitType, int32_t> ParseUnitRankType(EUnitRankType unitRankType);
  bool CheckCombineCondition(EUnitRankType combineCondition);
  bool IsCombineConditionMet(EUnitRankType combineCondition) { return CheckCombineCondition(combineCondition); }
  int32_t GetCardChoiceCount();
  void GenerateCardChoices(int32_t playerLevel, bool isBossLevelUp);
  std::optional<CardList> GetCardChoicesArray(int32_t count);
  // False when no card was available and the old offer stays.
  bool ForceGenerateCardChoices();
  void ForceGenerateCardChoicesForLucky();
  void PrepareRaceTowerCardSelection(CardList choices);
  CardPtr SelectEliteCardAtSelection(int32_t choiceIndex);
  bool HasAvailableEliteCards();
  bool CanUseAdForEliteSelection();
  bool UseAdForEliteSelection();
  int32_t GetRecommendedCardIndex(const CardList* choices);
  static int32_t GetUnitIdFromUnitType(EUnitType unitType);
  int32_t GetCardTypePriority(ECardType cardType) const;
  int32_t GetCurrentStageId();

  // ---- hero progress and weighted draws ----
  int32_t GetUnitSelectionCount(EUnitType unitType);
  std::pair<int32_t, int32_t> GetUnitEnhancementInfo(EUnitType unitType) const;
  // The hero's out-of-battle level: the Marine's hero-upgrade rank, every other hero's unit level
  // (0 while locked); 1 without the upgrade manager.
  int32_t GetOutgameLevel(EUnitType unitType);
  int32_t GetUnitOutgameLevel(EUnitType unitType) { return GetOutgameLevel(unitType); }
  static std::pair<int32_t, int32_t> GetCardConstraints(int32_t selectionCount);
  std::pair<int32_t, int32_t> GetCardConstraints(EUnitType unitType) {
    return GetCardConstraints(GetUnitSelectionCount(unitType));
  }
  int32_t ApplyHordeDungeonCardProbabilityBuffs(const CardDataSO& card);
  float GetStageUnitWeightMultiplier(int32_t stageID, EUnitType unitType) const;
  bool IsLeastUsedUnitCard(const CardDataSO& card);
  CardPtr SelectSingleCardByWeight(const CardList& cards);
  CardList SelectCardsByWeight(const CardList& availableCards, int32_t count);
  template <class T>
  void ShuffleList(std::vector<T>& list) {
    for (auto n = static_cast<int32_t>(list.size()); n >= 2; --n) {
      const int32_t k = Rng().Range(0, n);
      std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
    }
  }

  // ---- batch grant over virtual hero progress (the race tower's special card roulette) ----
  // One batch's copy of the heroes' progress, advanced card by card as if each were taken.
  struct BatchVirtualState {
    std::map<EUnitType, int32_t> UnitSelectionCounts;
    std::map<EUnitType, int32_t> UnitRanks;  // read as 1 when absent
    std::map<int32_t, int32_t> CardCounts;
    std::set<int32_t> SelectedCardIds;  // a card enters a batch at most once
  };
  // Heroes with their counts, in the order they were walked (or given).
  using UnitShares = std::vector<std::pair<EUnitType, int32_t>>;
  // Up to `count` cards for the spawned heroes, drawn as if taken one after another (promotion
  // every fourth card, parents earlier in the batch count), in random order; none when no hero can
  // take a card or nothing qualifies. Nothing of the battle changes.
  std::optional<CardList> GetBatchGrantCards(int32_t count);
  // Shares of `count` over the heroes in shuffled order, each within its capacity and leaving the
  // later heroes no more than they can take; heroes after the count ran out have no entry.
  UnitShares DistributeCardsAmongUnits(int32_t count, const UnitShares& capacities);
  CardList SelectCardsForUnitWithVirtualState(EUnitType unitType, int32_t count, BatchVirtualState& state);
  CardPtr FindPromotionCardForUnitAtVirtualRank(EUnitType unitType, int32_t virtualRank,
                                                const BatchVirtualState& state) const;
  CardList GetNormalCardsForUnitAtVirtualState(EUnitType unitType, int32_t virtualRank, const BatchVirtualState& state);
  static void ApplyVirtualAcquisition(BatchVirtualState& state, const CardPtr& card);

  // ---- refresh allowance and unit card queries ----
  void InitializeRefreshTrackingSystem();
  int32_t GetMaxRefreshCount();
  int32_t GetCurrentRefreshUsedCount() const;
  int32_t GetRemainingRefreshCount();
  bool CanUseRefreshThisGame();
  void MarkRefreshUsed();
  CardList GetUnitCards(EUnitType unitType) const;
  using SlotInfo = std::tuple<int32_t, EUnitType, int32_t, int32_t>;
  std::array<std::optional<SlotInfo>, 5> GetUnitsInfoBySlot();
  int32_t GetInGameUnitRank(EUnitType unitType);
  int32_t GetRemainingCardsToPromotion(EUnitType unitType);
  int32_t GetPromotionEligibleUnitCount() { return static_cast<int32_t>(GetPromotionEligibleUnits().size()); }
  bool IsUnitAtMaxSelections(EUnitType unitType) { return GetUnitSelectionCount(unitType) >= MAX_SELECTION_COUNT; }
  CardList GetUnitAppliedCards(EUnitType unitType);
  CardList GetUnitUnlockableCards(EUnitType unitType) const;
  int32_t GetPlayerLevel();

  // ---- pick and application ----
  engine::Task<> SelectCard(int32_t choiceIndex, bool isAd = false);
  engine::Task<> ApplyEliteCardEffect(CardPtr card, int32_t targetSlotIndex = -1);
  engine::Task<> ApplyLuckyCardEffect(CardPtr card, int32_t targetSlotIndex = -1);
  engine::Task<> GrantCardAsync(CardPtr card);
  engine::Task<> ProcessCardAcquisitionAsync(CardPtr card, ECardAcquisitionSource source, int32_t slotIndex,
                                             bool isRecommended, bool isAd);
  void ApplyCardEffect(const CardPtr& card);
  bool ApplyEffectWithProcessor(const CardDataSO& card, UnitController* hero, ECardEffectType effectType,
                                float effectValue);
  engine::Task<> HandleSpawnCardAsync(CardPtr card, int32_t targetSlotIndex = -1);
  void PlayUnitUpgradeEffect(UnitController* hero);
  void UpdateCardSelectionCount(EUnitType unitType);
  void UpdateEnhancementCount(EUnitType unitType);
  void UpdateCardSelectionCount(int32_t cardID);
  void TriggerUltraEnergyMode(EUnitType unitType);
  void ApplyVordanHealOnCardSelection();
  void LogCardSelectionAnalytics();
  int32_t GetUnitSlotIndex(EUnitType unitType);
  bool IsCardAcquired(int32_t cardID) const { return _acquiredCardIDs.contains(cardID); }
  int32_t GetCardAcquiredCount(int32_t cardID) const {
    auto it = _cardSelectionCounts.find(cardID);
    return it == _cardSelectionCounts.end() ? 0 : it->second;
  }

  // ---- chains and combination conditions ----
  CardList GetChainRelatedCards(const CardPtr& mainCard) const;
  // Depth first from mainCard: parents in parentCardIDs order, then children in table order.
  CardList GetFullChainCards(const CardPtr& mainCard) const;
  void CollectChainRecursive(const CardPtr& card, CardList& fullChain, std::set<int32_t>& visited) const;
  static bool IsPromotionChainCard(const CardPtr& card);
  EChainCardPattern DetectChainPattern(const CardPtr& mainCard) const;
  CardList GetChainDisplayCards(const CardPtr& mainCard, EChainCardPattern pattern) const;
  CardList GetSingleChainCards(const CardPtr& mainCard, const CardList& fullChain) const;
  CardList GetDoubleChainCards(const CardPtr& mainCard, const CardList& fullChain) const;
  CardList GetLinearThreeChainCards(const CardPtr& mainCard, const CardList& fullChain) const;
  CardList GetBranchMergeChainCards(const CardPtr& mainCard, const CardList& fullChain) const;
  // The out-of-battle level of unitType (not of the card's own hero) reaches the card's limit.
  bool IsCardUnlocked(const CardPtr& card, EUnitType unitType);
  // (hero, rank) read from the member's name ignoring case; (none, 0) for None or a bad name.
  static std::pair<std::optional<EUnitType>, int32_t> ParseCombineCondition(EUnitRankType combineCondition);
  std::vector<CombineCardInfo> GetCombineCardsForUnit(EUnitType unitType);
  CardList GetCombineRelatedCards(const CardPtr&) const { return {}; }
  CardPtr FindCardByID(int32_t cardID) const;

  // ---- lucky targets and lucky picks ----
  static constexpr int32_t LUCKY_TARGET_SORTING_ORDER = -3991;
  static constexpr size_t MAX_KEPT_WAVE_RECORDS = 3;
  void OnWaveStartedForLucky(const WaveStartedMessage& evt);
  void OnEnemySpawnedForLucky(const EnemySpawnedMessage& evt);
  void OnEnemyDiedForLucky(const EnemyDiedMessage& evt);
  static int32_t CalculateTotalEnemyCount(const WaveDataData* waveData);
  WaveLuckyTargetInfo* GetOrCreateWaveInfo(int32_t waveIndex, const WaveDataData* waveData);
  engine::Task<> PlayLuckyTargetEffectAsync(int32_t waveIndex, engine::Ref<BaseEnemyController> enemy);
  void StopLuckyTargetEffect(WaveLuckyTargetInfo& waveInfo);
  void TriggerLuckyCardSelection(int32_t waveIndex);
  void CleanupCompletedWaves();
  bool IsLuckyTargetEnemy(int32_t enemyInstanceId);
  void ResetLuckyModeState();
  // Draws the card behind the next revealed lucky card (choiceIndex does not influence it) and
  // appends it to CurrentChoices; none when nothing qualifies.
  CardPtr SelectLuckyCardAtSelection(int32_t choiceIndex);
  const CardChoicesEventData& LuckyOfferRecord() const { return _cardChoicesEventData; }

  // ---- cards before any pick: chips, unit skins and the Ark deck ----
  void SetPreserveInitialSelection(bool preserve) { _preserveInitialSelection = preserve; }
  // Seeds each hero's selection and enhancement counts from its starting-selections chip (the
  // total to the nearest integer, halves to even; set, not added; above 0 only).
  void ApplyStartingCardSelectionsFromChips();
  // Once per battle (until the battle's card data is cleared): the starting selections and the
  // skin cards counted before the heroes exist.
  void ApplyPreBattleCardEffects();
  // The chip-effect value taken to the nearest integer, halves to the even neighbour.
  static int32_t RoundChipValue(float value);
  // The equipped skin cards (kind Card, not spawn cards) count as taken before the heroes exist;
  // nothing is applied. Not in the Ark mode.
  void PreRegisterSkinSkillCardIDs();
  // At stage start: the skin cards not yet counted are counted, and each is applied to its hero
  // when that hero stands and has not received it already (once). Not in the Ark mode.
  void ReapplySkinSkillCardSelectionCounts();
  // Notes that the skin card's effect is on the standing hero of its target unit (when one stands).
  void NoteSkinCardEffectApplied(int32_t cardID, EUnitType unitType);
  bool HasSkinCardEffectOnStandingHero(int32_t cardID, EUnitType unitType);
  // A hero came onto the field: its skin cards are taken (when not yet) or applied (once).
  void OnUnitSpawnedForSkinSkillCard(const UnitEventData& message);
  engine::Task<> ProcessSkinSkillCardForUnitAsync(EUnitType unitType);
  // The equipped unit-skin skills of kind Card, in equip order (none without the unit-skin manager).
  virtual std::vector<std::shared_ptr<const UnitSkinDataSO>> EquippedSkinCardRows() const;
  // The cards named by AcquireCardOnStageStart chips, each id once, none already taken.
  void ProcessAcquireCardsFromChipEffects();
  engine::Task<> ProcessAcquireCardOnStageStartAsync(int32_t cardID);
  // The Ark deck's cards of every hero on the field (waiting up to 20 x 100 ms unscaled for one).
  engine::Task<> ApplyArkEquippedCardsAsync();
  // The card of that id; none (logged) when the table is missing or empty.
  CardPtr GetCardByID(int32_t cardID) const;
  CardList GetArkUnitCards(EUnitType unitType) const;
  // A card of the type the filter accepts, drawn by weight (uniformly under a total weight of 1);
  // none when none qualifies.
  CardPtr GetRandomArkCardFiltered(ECardType cardType, const std::function<bool(const CardDataSO&)>& filter);
  CardPtr GetRandomArkCard(ECardType cardType) { return GetRandomArkCardFiltered(cardType, nullptr); }

  // ---- the per-battle state (read by the card screens and the damage rules) ----
  CardList _allCardData;
  std::vector<std::shared_ptr<EliteRewardDataSO>> _eliteRewardData;
  std::map<int32_t, std::shared_ptr<const UnitPrioritySO>> _unitPriorityData;
  std::map<int32_t, std::shared_ptr<const UnitWeightSettingSO>> _unitWeightSettingData;
  std::shared_ptr<const RecommendedCardConfigSO> _recommendedCardConfig;

  std::set<int32_t> _acquiredCardIDs;
  std::map<EUnitType, int32_t> _unitEnhancementCounts;
  std::map<EUnitType, int32_t> _unitCardSelectionCounts;
  std::map<int32_t, int32_t> _cardSelectionCounts;
  int32_t _currentStageAdUsageCount = 0;
  std::string _currentGameUID;
  std::map<std::string, int32_t> _refreshUsageCountByGameUID;
  std::vector<WaveLuckyTargetInfo> _waveLuckyTargets;
  std::deque<CardSelectionRequest> _cardSelectionQueue;
  bool _isProcessingCardSelection = false;
  std::optional<engine::CancellationTokenSource> _cardSelectionProcessCts;
  bool _preserveInitialSelection = false;
  bool _preBattleEffectsApplied = false;
  std::set<int32_t> _appliedSkinSkillCardEffects;
  // The hero each skin card's effect went onto in this battle. Unlike the set above it survives the
  // stage-start reset, because the effect stays on that hero: the start-up pass of the spawn
  // manager applies a skin card before the stage starts, and the stage start's re-application must
  // not apply it to the same hero a second time. Emptied with the battle's card data.
  std::map<int32_t, engine::Ref<UnitController>> _skinCardEffectHeroes;
  bool _isSkinSkillEffectsActive = false;
  bool IsCardSelectionActive = false;
  std::optional<CardList> CurrentChoices;

 private:
  engine::Random& Rng() { return _random != nullptr ? *_random : engine::Random::Shared(); }
  template <class T>
  T* Find() {
    T* found = nullptr;
    ServiceAccessor::TryGet<T>(found);
    return found;
  }
  bool HasManagerRoot() const;
  int32_t CurrentLevelOrOne();
  void ReplaceCancellationSource();
  engine::CancellationToken CurrentToken() const;
  void Enqueue(CardSelectionRequest request);
  void StartRunnerIfIdle();
  // Shows the race tower's special card screen and waits until it has closed; without the
  // screen the level-up's own offer opens.
  engine::Task<> ServeRaceTowerSpecialCardAsync(int32_t playerLevel, engine::CancellationToken token);
  void ClearOffer();
  bool IsCardSelectionUIOpen(UIManager* ui);
  // The card selection screen is open and still holds a pick or animates.
  bool IsCardSelectionUIBusy(UIManager* ui);
  std::set<EUnitType> SpawnedUnitTypes(UnitSpawnManager& spawner);
  CardList PoolForNormalOffer();
  engine::Task<> ShowEliteOrLuckySelection(std::shared_ptr<EliteRewardDataSO> settings, bool isBossKill, bool lucky);
  void PublishCardSelected(const CardPtr& card, int32_t targetSlotIndex);
  void PublishCardEffect(const CardDataSO& card, ECardEffectType effectType, UnitController* hero, bool applied,
                         std::string description);
  engine::Task<> ProcessEliteOrLuckyCard(CardPtr card, int32_t targetSlotIndex, ECardAcquisitionSource source,
                                         const char* nullText);

  CardChoicesEventData _cardChoicesEventData;
  CardSelectedEventData _cardSelectedEventData;
  CardEffectEventData _cardEffectEventData;
  LuckyCardSelectionEventData _luckyCardSelectionEventData;
  std::function<std::string()> _guidGenerator;
  engine::Random* _random = nullptr;
  BalanceDataManager* _balanceDataManager = nullptr;
  bool _storeSet = false;
  // Which runner is the current one: a runner clears the busy flag only while it still is.
  uint64_t _runnerGeneration = 0;
  bool _subscribed = false;
  // Counts the lucky resets, so a sparkle started before one is recognised when it arrives.
  uint64_t _luckyStateGeneration = 0;
};

}  // namespace game
