// The batch grant: several cards drawn at once against a virtual copy of the spawned heroes'
// progress, which the draw advances card by card and then throws away.

#include <algorithm>
#include <numeric>

#include "game/battle/cards/CardManager.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/core/managers/ServiceAccessor.h"

namespace game {

namespace {

// A card with no entry counts as zero, and the lookup adds nothing to the map. It reads both the
// battle's counts and the batch's own, so callers can add the two.
int32_t BatchCountOf(const std::map<int32_t, int32_t>& counts, int32_t cardID) {
  auto found = counts.find(cardID);
  return found == counts.end() ? 0 : found->second;
}

}  // namespace

std::optional<CardManager::CardList> CardManager::GetBatchGrantCards(int32_t count) {
  UnitSpawnManager* spawns = nullptr;
  if (!ServiceAccessor::TryGet<UnitSpawnManager>(spawns) || spawns == nullptr) return std::nullopt;
  std::vector<UnitController*> heroes = spawns->GetAllSpawnedUnits();
  // Null entries go first because both loops below dereference every hero.
  heroes.erase(std::remove(heroes.begin(), heroes.end(), nullptr), heroes.end());
  if (heroes.empty()) return std::nullopt;

  const bool ark = IsArkMode();
  UnitShares capacities;
  for (UnitController* hero : heroes) {
    const EUnitType type = hero->UnitType();
    // Outside the Ark mode a hero with 10 picks has room for 2, and one with 12 has none and is
    // left out. In the Ark mode each hero could take the whole batch.
    const int32_t capacity = ark ? count : std::max(0, MAX_SELECTION_COUNT - GetUnitSelectionCount(type));
    if (capacity >= 1) capacities.emplace_back(type, capacity);
  }
  if (capacities.empty()) return std::nullopt;
  const int32_t total = std::accumulate(capacities.begin(), capacities.end(), 0,
                                        [](int32_t sum, const auto& entry) { return sum + entry.second; });
  // DistributeCardsAmongUnits relies on this cap: with more cards than total room, its lower bound
  // could exceed its upper one.
  count = std::min(count, total);
  if (count <= 0) return std::nullopt;

  const UnitShares shares = DistributeCardsAmongUnits(count, capacities);
  // Counts and ranks start from the battle's real values, while CardCounts and SelectedCardIds
  // start empty and hold only what this batch adds.
  BatchVirtualState state;
  for (UnitController* hero : heroes) {
    const EUnitType type = hero->UnitType();
    state.UnitSelectionCounts[type] = GetUnitSelectionCount(type);
    state.UnitRanks[type] = GetUnitEnhancementInfo(type).second;
  }
  CardList cards;
  for (const auto& [type, share] : shares) {
    if (share < 1) continue;
    // The same state passes from hero to hero, so a card drawn for one can serve as a parent for a
    // later one. A hero may return fewer cards than its share; the shortfall is not handed to
    // another.
    CardList drawn = SelectCardsForUnitWithVirtualState(type, share, state);
    cards.insert(cards.end(), drawn.begin(), drawn.end());
  }
  ShuffleList(cards);
  if (cards.empty()) return std::nullopt;
  return cards;
}

CardManager::UnitShares CardManager::DistributeCardsAmongUnits(int32_t count, const UnitShares& capacities) {
  UnitShares heroes = capacities;
  ShuffleList(heroes);
  UnitShares shares;
  for (size_t i = 0; i < heroes.size() && count >= 1; ++i) {
    int32_t share = std::min(count, heroes[i].second);
    if (i + 1 < heroes.size()) {
      int32_t rest = 0;
      for (size_t j = i + 1; j < heroes.size(); ++j) rest += heroes[j].second;
      // The upper bound of Range is exclusive. With 6 cards left and capacities 4 and 3, the first
      // hero gets 3 or 4, since the other can take only 3. The last hero skips the draw and takes
      // what remains.
      share = Rng().Range(std::max(0, count - rest), share + 1);
    }
    shares.emplace_back(heroes[i].first, share);
    count -= share;
  }
  return shares;
}

CardManager::CardList CardManager::SelectCardsForUnitWithVirtualState(EUnitType unitType, int32_t count,
                                                                     BatchVirtualState& state) {
  CardList cards;
  const bool ark = IsArkMode();
  // Count and rank are read again each round because ApplyVirtualAcquisition changes them after
  // every card.
  for (int32_t n = 0; n < count; ++n) {
    auto selections = state.UnitSelectionCounts.find(unitType);
    const int32_t vCount = selections == state.UnitSelectionCounts.end() ? 0 : selections->second;
    auto ranks = state.UnitRanks.find(unitType);
    const int32_t vRank = ranks == state.UnitRanks.end() ? 1 : ranks->second;
    CardPtr card;
    // With 3 picks the next is the fourth, so a promotion is tried first; rank 4 is the top and
    // gets none. When no promotion fits, the round falls through to a normal card.
    if ((vCount + 1) % CARDS_FOR_PROMOTION == 0 && vRank <= 3 && !ark) {
      card = FindPromotionCardForUnitAtVirtualRank(unitType, vRank, state);
    }
    if (!card) {
      CardList pool = GetNormalCardsForUnitAtVirtualState(unitType, vRank, state);
      ApplyCard201111And201114ExclusiveLogic(pool);
      if (!pool.empty()) card = SelectSingleCardByWeight(pool);
    }
    // A failed round leaves the state unchanged, so the hero's draw ends here with the cards found
    // so far.
    if (!card) break;
    cards.push_back(card);
    ApplyVirtualAcquisition(state, card);
  }
  return cards;
}

CardManager::CardPtr CardManager::FindPromotionCardForUnitAtVirtualRank(EUnitType unitType, int32_t virtualRank,
                                                                        const BatchVirtualState& state) const {
  const int32_t rank = std::max(0, virtualRank);
  // The first match in table order wins, with no weighting. Cards below the virtual rank qualify
  // too, not only those equal to it.
  for (const CardPtr& card : _allCardData) {
    if (!card || card->cardType != ECardType::Promotion || card->targetUnit != unitType) continue;
    if (state.SelectedCardIds.contains(card->cardID) || card->cardRank > rank) continue;
    // A maxCount below 1 means no limit.
    if (card->maxCount >= 1 &&
        BatchCountOf(_cardSelectionCounts, card->cardID) + BatchCountOf(state.CardCounts, card->cardID) >= card->maxCount) {
      continue;
    }
    return card;
  }
  return nullptr;
}

CardManager::CardList CardManager::GetNormalCardsForUnitAtVirtualState(EUnitType unitType, int32_t virtualRank,
                                                                      const BatchVirtualState& state) {
  const bool ark = IsArkMode();
  CardList pool;
  for (const CardPtr& card : _allCardData) {
    if (!card || card->targetUnit != unitType) continue;
    if (card->cardType != ECardType::Common && card->cardType != ECardType::Chain &&
        card->cardType != ECardType::Combo) {
      continue;
    }
    if (state.SelectedCardIds.contains(card->cardID)) continue;
    if (card->cardRank >= 1 && virtualRank < card->cardRank) continue;
    if (card->maxCount >= 1 &&
        BatchCountOf(_cardSelectionCounts, card->cardID) + BatchCountOf(state.CardCounts, card->cardID) >= card->maxCount) {
      continue;
    }
    // A card without parents passes; otherwise each parent must be held from the battle or drawn
    // earlier in this batch.
    const bool parentsHeld =
        std::all_of(card->parentCardIDs.begin(), card->parentCardIDs.end(), [&](int32_t parent) {
          return BatchCountOf(_cardSelectionCounts, parent) >= 1 || state.SelectedCardIds.contains(parent);
        });
    if (!parentsHeld) continue;
    // The check gets only the condition, not the batch state, so ranks gained within the batch do
    // not count here.
    if (card->cardType == ECardType::Combo && card->combineCondition != EUnitRankType::None &&
        !CheckCombineCondition(card->combineCondition)) {
      continue;
    }
    if (!ark && card->unitLevelLimit >= 1 && GetOutgameLevel(unitType) < card->unitLevelLimit) continue;
    pool.push_back(card);
  }
  return pool;
}

void CardManager::ApplyVirtualAcquisition(BatchVirtualState& state, const CardPtr& card) {
  // Spawn cards leave the virtual progress untouched.
  if (!card || card->cardType == ECardType::Spawn) return;
  state.SelectedCardIds.insert(card->cardID);
  ++state.CardCounts[card->cardID];
  ++state.UnitSelectionCounts[card->targetUnit];
  if (card->cardType == ECardType::Promotion) {
    // An existing rank is kept and raised by one; a hero without an entry starts at 1 and becomes
    // 2.
    auto [rank, inserted] = state.UnitRanks.try_emplace(card->targetUnit, 1);
    rank->second += 1;
  }
}

}  // namespace game
