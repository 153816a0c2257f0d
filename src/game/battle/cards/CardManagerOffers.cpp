// The card manager's eligibility rules, offers, hero progress, weighted draws and hero queries.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/util/Enum.h"
#include "engine/util/Saturate.h"
#include "game/battle/cards/ArkDeckCards.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/cards/ui/CardSelectionUI.h"
#include "game/battle/cards/LevelManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/data/stage/StageDataSO.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/scenes/SceneManager.h"
#include "game/services/analytics/CardAnalyticsLogger.h"
#include "game/ui/widgets/units/CardVisualConfig.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {
// Turns the card table into offers. GetAvailableCards filters it by hero state,
// SelectSingleCardByWeight draws one card using the weights from
// ApplyHordeDungeonCardProbabilityBuffs, and SelectCardsByWeight repeats that under limits per
// hero and per slot. GenerateCardChoices stores the result in CurrentChoices, shows it and rolls
// it back if it cannot be shown. The rules share the acquired card IDs, the pick tallies in
// _unitCardSelectionCounts and the rank counts in _unitEnhancementCounts; the remaining queries
// read the same state.
std::vector<const CardData*> AsRecords(const CardManager::CardList& cards) {
  std::vector<const CardData*> out;
  out.reserve(cards.size());
  // One entry per card, null included, so an index into the offer also fits the records. The
  // pointers are borrowed and last only as long as the cards do.
  for (const auto& card : cards) out.push_back(card.get());
  return out;
}
}  // namespace

// ------------------------------------------------------------------ hero progress

int32_t CardManager::GetUnitSelectionCount(EUnitType unitType) {
  // A hero without an entry has 0 picks. Code that must ignore deck cards, such as
  // GetPromotionEligibleUnits, reads the tally directly instead of calling this.
  auto it = _unitCardSelectionCounts.find(unitType);
  const int32_t taken = it == _unitCardSelectionCounts.end() ? 0 : it->second;
  // In the Ark the hero's deck cards count as taken (they never raise the tally itself).
  if (!IsArkMode()) return taken;
  return taken + static_cast<int32_t>(ArkEquippedCards(*this, unitType).size());
}

std::pair<int32_t, int32_t> CardManager::GetUnitEnhancementInfo(EUnitType unitType) const {
  auto it = _unitEnhancementCounts.find(unitType);
  const int32_t count = it == _unitEnhancementCounts.end() ? 0 : it->second;
  // Ranks start at 1 and rise with every full RANK_UP_REQUIREMENT. No upper bound is applied here,
  // unlike in GetInGameUnitRank.
  return {count, count / RANK_UP_REQUIREMENT + 1};
}

// Marine's level is the current rank of the hero upgrade source, while the other heroes are asked
// for by type. A missing source gives level 1.
int32_t CardManager::GetOutgameLevel(EUnitType unitType) {
  if (unitType == EUnitType::Marine) {
    const IHeroUpgradeSource* hero = HeroNeighbour<IHeroUpgradeSource>();
    return hero != nullptr ? hero->CurrentRankID() : 1;
  }
  const IUnitLevelSource* units = HeroNeighbour<IUnitLevelSource>();
  return units != nullptr ? units->GetUnitLevel(unitType) : 1;
}

std::pair<int32_t, int32_t> CardManager::GetCardConstraints(int32_t selectionCount) {
  // The first number is how many ordinary cards of the hero an offer may hold, the second how many
  // promotions. Remainders 0 and 1 allow two ordinary cards, 2 allows one, and 3 leaves room for
  // just the promotion.
  const int32_t r = selectionCount % CARDS_FOR_PROMOTION;
  if (r == 2) return {1, 0};
  if (r == 3) return {0, 1};
  return {2, 0};
}

float CardManager::GetStageUnitWeightMultiplier(int32_t stageID, EUnitType unitType) const {
  auto it = _unitWeightSettingData.find(stageID);
  // 1.0 is the neutral factor, used for a stage without a row and for heroes the row does not
  // list.
  if (it == _unitWeightSettingData.end() || it->second == nullptr) return 1.0f;
  const UnitWeightSettingData& row = *it->second;
  switch (unitType) {
    case EUnitType::Marine: return row.marine;
    case EUnitType::Turret: return row.turret;
    case EUnitType::Archon: return row.archon;
    case EUnitType::DrFrost: return row.drFrost;
    case EUnitType::Marauder: return row.marauder;
    case EUnitType::Templer: return row.templer;
    case EUnitType::Dragoon: return row.dragoon;
    case EUnitType::Vessel: return row.vessel;
    case EUnitType::Carrier: return row.carrier;
    case EUnitType::Ninja: return row.ninja;
    case EUnitType::Thor: return row.thor;
    case EUnitType::AirMan: return row.airMan;
    default: return 1.0f;
  }
}

bool CardManager::IsLeastUsedUnitCard(const CardDataSO& card) {
  if (card.cardType == ECardType::Spawn) return false;
  UnitSpawnManager* spawner = Find<UnitSpawnManager>();
  if (spawner == nullptr) return false;
  const std::vector<UnitController*> heroes = spawner->GetAllSpawnedUnits();
  // With fewer than two heroes out there is nothing to compare, so no card gets the bonus.
  if (heroes.size() < 2) return false;
  int32_t least = INT32_MAX;
  for (UnitController* hero : heroes) {
    auto it = _unitCardSelectionCounts.find(hero->UnitType());
    least = std::min(least, it == _unitCardSelectionCounts.end() ? 0 : it->second);
  }
  auto own = _unitCardSelectionCounts.find(card.targetUnit);
  // Ties all qualify: with tallies 1, 1 and 4, cards of both heroes at 1 count as least used. A
  // missing entry counts as 0.
  return (own == _unitCardSelectionCounts.end() ? 0 : own->second) == least;
}

// Percent bonuses are added to the stage multiplier, not multiplied with each other. A stage
// factor of 1.5 with a 25% chip effect and a 50% horde buff gives 2.25, so a promotion card of
// weight 10 ends at 22.5, rounded up to 23.
int32_t CardManager::ApplyHordeDungeonCardProbabilityBuffs(const CardDataSO& card) {
  float m = 1.0f;
  StageManager* stage = Find<StageManager>();
  if (stage != nullptr && stage->CurrentStageData != nullptr) {
    m = GetStageUnitWeightMultiplier(stage->CurrentStageData->stageID, card.targetUnit);
  }
  if (card.cardType == ECardType::Promotion) {
    // Chip bonuses apply to promotion cards in every mode, while the buffs further down need horde
    // mode.
    if (ChipEffectManager* chips = Find<ChipEffectManager>()) {
      float s = 0.0f;
      for (const AppliedChipEffect& effect : chips->GlobalChipEffects()) {
        if (effect.effectType == EChipEffectType::PromotionCardProbabilityPercent) s += effect.effectValue;
      }
      if (s > 0.0f) m = m + s / 100.0f;
    }
  }
  if (IsHordeMode()) {
    if (HordeDungeonManager* horde = Find<HordeDungeonManager>()) {
      // Stays empty for card types without a buff of their own; those can still get the least-used
      // bonus below.
      std::optional<HordeBuffEffectType> typeBuff;
      if (card.cardType == ECardType::Chain) typeBuff = HordeBuffEffectType::ChainCardProbability;
      else if (card.cardType == ECardType::Combo) typeBuff = HordeBuffEffectType::ComboCardProbability;
      else if (card.cardType == ECardType::Promotion) typeBuff = HordeBuffEffectType::PromotionCardProbability;
      if (typeBuff) {
        const int32_t b = horde->GetBuffValueByEffectType(*typeBuff);
        if (b > 0) m = m + static_cast<float>(b) / 100.0f;
      }
      const int32_t least = horde->GetBuffValueByEffectType(HordeBuffEffectType::LeastUsedUnitCardProbability);
      if (least > 0 && IsLeastUsedUnitCard(card)) m = m + static_cast<float>(least) / 100.0f;
    }
  }
  // Rounding up keeps a small positive weight from dropping to 0 and becoming undrawable.
  // Saturating covers products too large for an int32.
  return engine::SaturateFloatToInt32(std::ceil(m * static_cast<float>(card.weight)));
}

CardManager::CardPtr CardManager::SelectSingleCardByWeight(const CardList& cards) {
  if (cards.empty()) return nullptr;
  std::vector<int32_t> weights;
  weights.reserve(cards.size());
  // 64 bits, because several weights near the int32 limit would overflow a 32-bit sum.
  int64_t total = 0;
  for (const auto& card : cards) {
    // A null card keeps its place with weight 0, so weights and cards stay aligned by index.
    const int32_t w = card != nullptr ? ApplyHordeDungeonCardProbabilityBuffs(*card) : 0;
    weights.push_back(w);
    total += w;
  }
  // With no positive total there is nothing to weigh, so every entry gets the same chance.
  if (total < 1) return cards[static_cast<size_t>(Rng().Range(0, static_cast<int32_t>(cards.size())))];
  const int32_t r = Rng().Range(0, static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
  int64_t running = 0;
  for (size_t i = 0; i < cards.size(); ++i) {
    running += weights[i];
    // The strict comparison keeps zero weights out. With weights 3, 0 and 5 and r = 3, the running
    // sums are 3, 3 and 8, so the third card is taken; r from 0 to 2 gives the first.
    if (running > r) return cards[i];
  }
  return cards.back();
}

// Draws without putting cards back. A refused card is not replaced by a relaxed rule, so the offer
// can be shorter than count.
CardManager::CardList CardManager::SelectCardsByWeight(const CardList& availableCards, int32_t count) {
  if (availableCards.empty()) {
    RLog::LogError("선택 가능한 카드가 없습니다.");
    return {};
  }
  CardList pool = availableCards;
  std::map<EUnitType, int32_t> limits;
  const GameModeType mode = GetGameMode();
  const bool limited = mode == GameModeType::Horde || mode == GameModeType::PunchKing || mode == GameModeType::GuildRaid;
  UnitSpawnManager* spawner = Find<UnitSpawnManager>();
  if (limited && spawner != nullptr) {
    for (UnitController* hero : spawner->GetAllSpawnedUnits()) {
      // Only heroes already on the field get a limit, and only in these three modes. Elsewhere the
      // map stays empty and the per-hero checks below are skipped.
      limits[hero->UnitType()] = GetCardConstraints(hero->UnitType()).first;
    }
  }
  // Without a spawner, five slots are assumed, so spawn cards are not blocked for that reason.
  const int32_t freeSlots = spawner != nullptr ? spawner->GetRemainingSpawnableSlotCount() : 5;
  const auto target = std::min(count, static_cast<int32_t>(availableCards.size()));
  CardList offer;
  std::map<EUnitType, int32_t> perHero;
  std::set<EUnitType> promoted;
  int32_t spawnTaken = 0;
  while (static_cast<int32_t>(offer.size()) < target && !pool.empty()) {
    CardPtr c = SelectSingleCardByWeight(pool);
    bool accepted = c != nullptr;
    if (accepted) {
      const EUnitType hero = c->targetUnit;
      auto limit = limits.find(hero);
      if (limit != limits.end()) {
        if (c->cardType == ECardType::Promotion) {
          // A promotion passes once per hero, and only when the ordinary limit is 0, which
          // GetCardConstraints returns for remainder 3.
          if (promoted.contains(hero) || limit->second > 0) accepted = false;
          else promoted.insert(hero);
        } else if (c->cardType != ECardType::Spawn && perHero[hero] >= limit->second) {
          // With a limit of 1, the first ordinary card raises perHero to 1 and the second is
          // refused here.
          accepted = false;
        }
      } else if (mode == GameModeType::Horde && c->cardType == ECardType::Promotion) {
        // Horde heroes without a limit entry are still held to one promotion per offer.
        if (promoted.contains(hero)) accepted = false;
        else promoted.insert(hero);
      }
      if (accepted && c->cardType == ECardType::Spawn) {
        // Every accepted spawn card claims a slot, so the offer cannot hold more of them than
        // there are free slots.
        if (spawnTaken >= freeSlots) accepted = false;
        else ++spawnTaken;
      }
      if (accepted) {
        offer.push_back(c);
        perHero[hero] += 1;
      }
    }
    // The card leaves the pool whether it was accepted or not. That prevents duplicates and
    // guarantees that the loop ends.
    pool.erase(std::find(pool.begin(), pool.end(), c));
  }
  return offer;
}

// ------------------------------------------------------------------ eligibility

std::set<EUnitType> CardManager::SpawnedUnitTypes(UnitSpawnManager& spawner) {
  std::set<EUnitType> types;
  for (UnitController* hero : spawner.GetAllSpawnedUnits()) types.insert(hero->UnitType());
  return types;
}

std::set<EUnitType> CardManager::GetPromotionEligibleUnits() {
  std::set<EUnitType> eligible;
  UnitSpawnManager* spawner = Find<UnitSpawnManager>();
  if (spawner == nullptr) return eligible;
  const bool ark = IsArkMode();
  for (UnitController* hero : spawner->GetAllSpawnedUnits()) {
    const EUnitType type = hero->UnitType();
    auto it = _unitCardSelectionCounts.find(type);
    if (it == _unitCardSelectionCounts.end()) continue;
    // Eligible means the next pick completes a promotion cycle. The plain tally is used, so Ark
    // deck cards do not count here.
    if ((it->second + 1) % CARDS_FOR_PROMOTION != 0) continue;
    // A hero at MAX_UNIT_RANK is no longer offered promotions, except in the Ark.
    if (ark || GetUnitEnhancementInfo(type).second < MAX_UNIT_RANK) eligible.insert(type);
  }
  return eligible;
}

// Keeps a card only if it passes every test below. Limits below 1 in unitLevelLimit, cardRank and
// maxCount mean that the card has no such limit.
CardManager::CardList CardManager::GetAvailableCards(const std::set<EUnitType>& promotionEligibleUnits) {
  UnitSpawnManager* spawner = Find<UnitSpawnManager>();
  if (spawner == nullptr) {
    RLog::LogError("UnitSpawnManager를 찾을 수 없습니다.");
    return {};
  }
  const std::set<EUnitType> spawned = SpawnedUnitTypes(*spawner);
  const bool freeSlot = spawner->HasAvailableSlot();
  const bool ark = IsArkMode();
  CardList available;
  for (const CardPtr& card : _allCardData) {
    if (card == nullptr) continue;
    const EUnitType hero = card->targetUnit;
    if (ark && IsUnitBannedInArk(hero)) continue;
    const bool isSpawned = spawned.contains(hero);
    if (promotionEligibleUnits.contains(hero)) {
      // A hero due for promotion gets nothing but promotion cards, so its other cards wait until
      // the promotion is taken.
      if (card->cardType != ECardType::Promotion || !isSpawned) continue;
    } else {
      switch (card->cardType) {
        // These continue statements belong to the card loop, not the switch, so they reject the
        // card; break lets it go on to the remaining tests.
        case ECardType::Promotion: continue;
        case ECardType::Spawn:
          // Spawning needs a free slot and a hero who is not out yet. The other card types need
          // the opposite, a hero already on the field.
          if (!freeSlot || isSpawned) continue;
          break;
        case ECardType::Common:
        case ECardType::Chain:
        case ECardType::Combo:
          if (!isSpawned) continue;
          break;
        default: continue;
      }
    }
    // Outside the Ark, a hero with MAX_SELECTION_COUNT picks gets no further cards. Spawn cards
    // are exempt.
    if (!ark && card->cardType != ECardType::Spawn && GetUnitSelectionCount(hero) >= MAX_SELECTION_COUNT) continue;
    // One acquired parent is enough, so the last card of a merging chain opens after either
    // branch.
    if (!card->parentCardIDs.empty() &&
        std::none_of(card->parentCardIDs.begin(), card->parentCardIDs.end(),
                     [this](int32_t id) { return _acquiredCardIDs.contains(id); })) {
      continue;
    }
    if (card->cardType == ECardType::Combo && card->combineCondition != EUnitRankType::None &&
        !CheckCombineCondition(card->combineCondition)) {
      continue;
    }
    if (!ark && card->unitLevelLimit >= 1 && GetOutgameLevel(hero) < card->unitLevelLimit) continue;
    if (card->cardRank >= 1 && GetUnitEnhancementInfo(hero).second < card->cardRank) continue;
    if (card->maxCount >= 1 && GetCardAcquiredCount(card->cardID) >= card->maxCount) continue;
    available.push_back(card);
  }
  // Runs last because it works on the finished list.
  ApplyCard201111And201114ExclusiveLogic(available);
  return available;
}

void CardManager::ApplyCard201111And201114ExclusiveLogic(CardList& availableCards) {
  // Card 201111 stays available through level 5 and is removed from level 6 on. No other card is
  // touched.
  if (GetOutgameLevel(EUnitType::Marine) <= 5) return;
  std::erase_if(availableCards, [](const CardPtr& card) { return card != nullptr && card->cardID == 201111; });
}

// Applies the same parent, combination, level, rank and count rules as GetAvailableCards, but
// without the promotion and free-slot rules. The hero must be on the field whatever the card type.
bool CardManager::IsCardAvailableForElite(const CardDataSO& card, const std::set<EUnitType>& spawnedUnitTypes) {
  const EUnitType hero = card.targetUnit;
  if (!spawnedUnitTypes.contains(hero)) return false;
  const bool ark = IsArkMode();
  // Here the limit is the hero's rank: outside the Ark, rank 4 and above gets no non-spawn card.
  if (!ark && card.cardType != ECardType::Spawn && GetUnitEnhancementInfo(hero).second > 3) return false;
  if (!card.parentCardIDs.empty() &&
      std::none_of(card.parentCardIDs.begin(), card.parentCardIDs.end(),
                   [this](int32_t id) { return _acquiredCardIDs.contains(id); })) {
    return false;
  }
  if (card.cardType == ECardType::Combo && card.combineCondition != EUnitRankType::None &&
      !CheckCombineCondition(card.combineCondition)) {
    return false;
  }
  if (!ark && card.unitLevelLimit >= 1 && GetOutgameLevel(hero) < card.unitLevelLimit) return false;
  if (card.cardRank >= 1 && GetUnitEnhancementInfo(hero).second < card.cardRank) return false;
  if (card.maxCount >= 1 && GetCardAcquiredCount(card.cardID) >= card.maxCount) return false;
  return true;
}

std::pair<EUnitType, int32_t> CardManager::ParseUnitRankType(EUnitRankType unitRankType) {
  const std::string name(engine::EnumToString(unitRankType));
  if (name.size() >= 2) {
    const char last = name.back();
    // The last character is the rank and everything before it the hero, so a name of the form
    // Marine3 gives Marine and 3. The rank is a single digit.
    const auto hero = engine::EnumTryParse<EUnitType>(std::string_view(name).substr(0, name.size() - 1), false);
    if (hero && last >= '0' && last <= '9' && engine::EnumIsDefined(*hero)) return {*hero, last - '0'};
  }
  RLog::LogError("EUnitRankType 파싱 실패: " + name);
  // A name that cannot be split is logged and answered with Marine at rank 1, whereas
  // ParseCombineCondition reports no hero.
  return {EUnitType::Marine, 1};
}

// The other hero must be on the field with at least the required rank; a higher rank also
// satisfies the condition.
bool CardManager::CheckCombineCondition(EUnitRankType combineCondition) {
  UnitSpawnManager* spawner = Find<UnitSpawnManager>();
  if (spawner == nullptr) return false;
  const auto [hero, rank] = ParseUnitRankType(combineCondition);
  if (spawner->GetSpawnedUnit(hero) == nullptr) return false;
  return GetUnitEnhancementInfo(hero).second >= rank;
}

// ------------------------------------------------------------------ offers

int32_t CardManager::GetCardChoiceCount() {
  // The mode is asked for only once the manager root and scene manager are known to exist; before
  // that the default count applies.
  if (!HasManagerRoot() || Find<SceneManager>() == nullptr) return CHOICES_PER_LEVEL;
  switch (GetGameMode()) {
    case GameModeType::Horde:
    case GameModeType::PunchKing:
    case GameModeType::GuildRaid: return 4;
    default: return CHOICES_PER_LEVEL;
  }
}

CardManager::CardList CardManager::PoolForNormalOffer() {
  CardList pool = GetAvailableCards(GetPromotionEligibleUnits());
  if (IsRaceTowerMode()) {
    // No null check is needed, because GetAvailableCards drops null cards.
    std::erase_if(pool, [](const CardPtr& card) { return card->cardType == ECardType::Spawn; });
  }
  return pool;
}

// Draws a normal offer and puts it on screen. With an empty pool it returns before changing
// anything, so an earlier offer stays as it was.
void CardManager::GenerateCardChoices(int32_t playerLevel, bool isBossLevelUp) {
  // Used only for the wording of the error message below.
  const bool promotion = !GetPromotionEligibleUnits().empty();
  CardList pool = PoolForNormalOffer();
  if (pool.empty()) {
    RLog::LogError("사용 가능한 카드가 없습니다.");
    return;
  }
  CardList choices = SelectCardsByWeight(pool, GetCardChoiceCount());
  // The offer and the active flag are set before Show, so a screen that reads them while opening
  // sees the new pick.
  CurrentChoices = choices;
  IsCardSelectionActive = true;
  UIManager* ui = Find<UIManager>();
  if (ui == nullptr) {
    RLog::LogError("UIManager를 찾을 수 없어 일반 카드 선택 UI 표시 실패");
    return;
  }
  // A screen that is open but holds no pick (a forced completion left it so) takes the offer: its
  // show starts the new pick. Only a screen still busy with a pick drops it.
  if (!IsCardSelectionUIBusy(ui)) {
    _cardChoicesEventData.Choices = choices;
    // The number really drawn, which can be lower than GetCardChoiceCount when the pool is small
    // or limits refuse cards.
    _cardChoicesEventData.ChoiceCount = static_cast<int32_t>(choices.size());
    _cardChoicesEventData.IsEliteSelection = false;
    _cardChoicesEventData.EliteSettings.reset();
    _cardChoicesEventData.IsBossKill = isBossLevelUp;
    _cardChoicesEventData.UpdateTimestamp();
    if (ui->Show<CardSelectionUI>(UIParams{&_cardChoicesEventData}) != nullptr) {
      // Logged after the screen has opened, so an offer that was not shown is not recorded.
      const int32_t recommended = GetRecommendedCardIndex(&choices);
      const std::vector<const CardData*> records = AsRecords(choices);
      CardAnalyticsLogger::LogOffered(&records, recommended, GetGameMode(), GetCurrentStageId(), playerLevel);
      return;
    }
    RLog::LogError(std::string(promotion ? "진급 포함 카드" : "일반 카드") + " 카드 선택 UI 생성 실패");
  }
  // Reached when the screen is busy or could not be opened. Both undo the state set above, so no
  // selection is left pending.
  IsCardSelectionActive = false;
  CurrentChoices.reset();
}

// An empty pool gives nullopt, which differs from an empty list. CurrentChoices is not changed, so
// the caller decides what to do with the cards.
std::optional<CardManager::CardList> CardManager::GetCardChoicesArray(int32_t count) {
  CardList pool = PoolForNormalOffer();
  if (pool.empty()) return std::nullopt;
  return SelectCardsByWeight(pool, count);
}

// Redraws the stored offer without showing a screen. On false the previous offer is still in
// place.
bool CardManager::ForceGenerateCardChoices() {
  CardList pool = PoolForNormalOffer();
  if (pool.empty()) {
    RLog::LogError("사용 가능한 카드가 없어 새로고침할 수 없습니다.");
    return false;
  }
  CurrentChoices = SelectCardsByWeight(pool, GetCardChoiceCount());
  IsCardSelectionActive = true;
  return true;
}

// SelectLuckyCardAtSelection treats CurrentChoices as the cards already drawn in this pick, so
// clearing it lets a new pick start with nothing excluded.
void CardManager::ForceGenerateCardChoicesForLucky() { CurrentChoices.reset(); }

// Takes the caller's cards as they are, without filtering or weighting.
void CardManager::PrepareRaceTowerCardSelection(CardList choices) {
  CurrentChoices = std::move(choices);
  IsCardSelectionActive = true;
}

// The index does not affect the draw, and unlike a lucky draw the result is not stored in
// CurrentChoices.
CardManager::CardPtr CardManager::SelectEliteCardAtSelection(int32_t choiceIndex) {
  (void)choiceIndex;
  CardList pool = GetSpawnedUnitCards();
  if (pool.empty()) return nullptr;
  return SelectSingleCardByWeight(pool);
}

bool CardManager::HasAvailableEliteCards() { return !GetSpawnedUnitCards().empty(); }

bool CardManager::CanUseAdForEliteSelection() {
  if (GetSpawnedUnitCards().empty()) return false;
  LevelManager* levels = Find<LevelManager>();
  if (levels == nullptr) return false;
  auto settings = GetEliteRewardSettings(levels->CurrentLevel);
  // With a limit of 2, the ad is allowed at a usage count of 0 or 1 and refused at 2. The limit
  // comes from the reward settings for the current level.
  return settings != nullptr && _currentStageAdUsageCount < settings->adSelectionPerStage;
}

// Checks and counts in one step, so call it once per ad; use CanUseAdForEliteSelection just to
// ask.
bool CardManager::UseAdForEliteSelection() {
  const bool can = CanUseAdForEliteSelection();
  if (can) ++_currentStageAdUsageCount;
  return can;
}

// These IDs are the keys by which GetRecommendedCardIndex looks heroes up in _unitPriorityData.
// Heroes not listed give -1.
int32_t CardManager::GetUnitIdFromUnitType(EUnitType unitType) {
  switch (unitType) {
    case EUnitType::Marine: return 1101;
    case EUnitType::Turret: return 1201;
    case EUnitType::Archon: return 1501;
    case EUnitType::DrFrost: return 1301;
    case EUnitType::Marauder: return 1102;
    case EUnitType::Templer: return 1502;
    case EUnitType::Dragoon: return 1401;
    case EUnitType::Vessel: return 1202;
    case EUnitType::Carrier: return 1402;
    case EUnitType::Ninja: return 1103;
    case EUnitType::Thor: return 1503;
    case EUnitType::AirMan: return 1302;
    default: return -1;
  }
}

int32_t CardManager::GetCardTypePriority(ECardType cardType) const {
  if (_recommendedCardConfig != nullptr) return _recommendedCardConfig->GetCardTypePriority(cardType);
  return RecommendedCardConfigSO::FallbackCardTypePriority(cardType);
}

// The running stage takes precedence over the stage selected in the scene manager. 0 means that
// neither is known.
int32_t CardManager::GetCurrentStageId() {
  StageManager* stage = Find<StageManager>();
  if (stage != nullptr && stage->CurrentStageData != nullptr) return stage->CurrentStageData->stageID;
  SceneManager* scenes = HasManagerRoot() ? Find<SceneManager>() : nullptr;
  return scenes != nullptr ? scenes->SelectedStageID : 0;
}

// Works in two passes: first it picks the hero with the lowest priority number among the offered
// cards, then the best-scoring card of that hero. -1 means no recommendation.
int32_t CardManager::GetRecommendedCardIndex(const CardList* choices) {
  StageManager* stage = Find<StageManager>();
  if (stage == nullptr || stage->CurrentStageData == nullptr) return -1;
  const int32_t stageID = stage->CurrentStageData->stageID;
  const int32_t minStage = _recommendedCardConfig != nullptr ? _recommendedCardConfig->MinStageId() : 2001;
  const int32_t maxStage = _recommendedCardConfig != nullptr ? _recommendedCardConfig->MaxStageId() : 2005;
  // Both ends are included, so without a config stages 2001 to 2005 get recommendations.
  if (stageID < minStage || stageID > maxStage) return -1;
  if (_unitPriorityData.empty() || choices == nullptr || choices->empty()) return -1;
  std::optional<EUnitType> chosen;
  int32_t best = INT32_MAX;
  for (const CardPtr& card : *choices) {
    if (card == nullptr || card->cardType == ECardType::Spawn) continue;
    auto it = _unitPriorityData.find(GetUnitIdFromUnitType(card->targetUnit));
    if (it == _unitPriorityData.end() || it->second == nullptr) continue;
    // The strict comparison leaves a tie with the card that comes first in the offer.
    if (it->second->priority < best) {
      best = it->second->priority;
      chosen = card->targetUnit;
    }
  }
  if (!chosen) return -1;
  int32_t bestIndex = -1;
  int32_t bestScore = INT32_MIN;
  for (size_t j = 0; j < choices->size(); ++j) {
    const CardPtr& card = (*choices)[j];
    if (card == nullptr || card->cardType == ECardType::Spawn || card->targetUnit != *chosen) continue;
    const int32_t bonus = _recommendedCardConfig != nullptr ? _recommendedCardConfig->GetCardPriorityBonus(card->cardID) : 0;
    // Subtracting the position settles ties in favour of the earlier card: with equal type and
    // bonus at positions 0 and 2, the second scores 2 less.
    const int32_t score = GetCardTypePriority(card->cardType) * CardTypePriorityScale + bonus * CardBonusScale -
                          static_cast<int32_t>(j);
    if (bestIndex < 0 || score > bestScore) {
      bestScore = score;
      bestIndex = static_cast<int32_t>(j);
    }
  }
  return bestIndex;
}

// ------------------------------------------------------------------ hero queries

CardManager::CardList CardManager::GetUnitCards(EUnitType unitType) const {
  CardList out;
  for (const CardPtr& card : _allCardData) {
    if (card != nullptr && card->targetUnit == unitType) out.push_back(card);
  }
  return out;
}

std::array<std::optional<CardManager::SlotInfo>, 5> CardManager::GetUnitsInfoBySlot() {
  std::array<std::optional<SlotInfo>, 5> slots{};
  UnitSpawnManager* spawner = Find<UnitSpawnManager>();
  if (spawner == nullptr) return slots;
  // The array index is the slot number, so an empty slot stays as nullopt and the heroes after it
  // do not move up.
  for (int32_t i = 0; i < 5; ++i) {
    UnitController* hero = spawner->GetUnit(i);
    if (hero == nullptr) continue;
    const EUnitType type = hero->UnitType();
    slots[static_cast<size_t>(i)] = SlotInfo{i, type, GetInGameUnitRank(type), GetUnitSelectionCount(type)};
  }
  return slots;
}

int32_t CardManager::GetInGameUnitRank(EUnitType unitType) {
  UnitSpawnManager* spawner = Find<UnitSpawnManager>();
  // 0 means the hero is not on the field. Without a spawner this cannot be checked, and the rank
  // comes from the counts alone.
  if (spawner != nullptr && spawner->GetSpawnedUnit(unitType) == nullptr) return 0;
  // In the Ark, deck cards add to the rank and MAX_UNIT_RANK does not cap it, unlike the return at
  // the end.
  if (IsArkMode()) return GetUnitSelectionCount(unitType) / CARDS_FOR_PROMOTION + 1;
  auto it = _unitEnhancementCounts.find(unitType);
  if (it == _unitEnhancementCounts.end()) return 1;
  return std::min(it->second / RANK_UP_REQUIREMENT + 1, MAX_UNIT_RANK);
}

int32_t CardManager::GetRemainingCardsToPromotion(EUnitType unitType) {
  // Runs from CARDS_FOR_PROMOTION down to 1. Right after a full cycle the remainder is 0, so the
  // result is the full number and not 0.
  return CARDS_FOR_PROMOTION - GetUnitSelectionCount(unitType) % CARDS_FOR_PROMOTION;
}

CardManager::CardList CardManager::GetUnitAppliedCards(EUnitType unitType) {
  UnitSpawnManager* spawner = Find<UnitSpawnManager>();
  if (spawner == nullptr || spawner->GetSpawnedUnit(unitType) == nullptr) return {};
  CardList out;
  for (const CardPtr& card : _allCardData) {
    if (card == nullptr || card->targetUnit != unitType || card->cardType == ECardType::Spawn) continue;
    if (!_acquiredCardIDs.contains(card->cardID)) continue;
    auto it = _cardSelectionCounts.find(card->cardID);
    // A card is listed once for each time it was taken, so three picks give three entries. An
    // acquired card without a count is listed once.
    const int32_t times = it == _cardSelectionCounts.end() ? 1 : it->second;
    for (int32_t i = 0; i < times; ++i) out.push_back(card);
  }
  // The stable sort keeps table order among cards of equal type order and rank, which also keeps
  // repeated copies together.
  std::stable_sort(out.begin(), out.end(), [](const CardPtr& a, const CardPtr& b) {
    const int32_t oa = CardVisualConfig::GetCardTypeSortOrder(a->cardType);
    const int32_t ob = CardVisualConfig::GetCardTypeSortOrder(b->cardType);
    if (oa != ob) return oa < ob;
    return a->cardRank < b->cardRank;
  });
  return out;
}

CardManager::CardList CardManager::GetUnitUnlockableCards(EUnitType unitType) const {
  CardList out;
  for (const CardPtr& card : _allCardData) {
    if (card == nullptr || card->targetUnit != unitType || card->cardType == ECardType::Spawn) continue;
    // Takes cards that need a level above 1, whether or not the hero has reached it; the current
    // level is not looked at.
    if (card->unitLevelLimit > 1) out.push_back(card);
  }
  std::stable_sort(out.begin(), out.end(), [](const CardPtr& a, const CardPtr& b) {
    if (a->unitLevelLimit != b->unitLevelLimit) return a->unitLevelLimit < b->unitLevelLimit;
    return CardVisualConfig::GetCardTypeSortOrder(a->cardType) < CardVisualConfig::GetCardTypeSortOrder(b->cardType);
  });
  return out;
}

int32_t CardManager::GetPlayerLevel() {
  LevelManager* levels = Find<LevelManager>();
  // Level 1 stands in while there is no level manager.
  return levels != nullptr ? levels->CurrentLevel : 1;
}

}  // namespace game
