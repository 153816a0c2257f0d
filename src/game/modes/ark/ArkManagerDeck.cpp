// ArkManager: the deck slots and ranks (forwarded to the slot service), the card counts and the
// deck-completion rules with their reason texts and cache.

#include <algorithm>

#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/ECardType.h"
#include "game/battle/heroes/kit/EUnitRankType.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ArkUnitSlotService.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

namespace {

// Decides whether the equipped heroes' card layouts are complete and caches the answer per hero
// and for the whole deck. A layout is one flat list of card ids, four per rank, and an id below 1
// is an empty slot. Checks run from RecomputeUnitCompletion through the per-hero test down to the
// test of a single rank, which also consults the deck and hero ranks for combo cards. The cache is
// as fresh as its last refresh, so a change to the deck or to a layout needs one afterwards.
constexpr int32_t SLOTS_PER_TIER = 4;
// Counted from 0 within a rank, so it is the fourth and last slot. For rank 2, which covers
// indexes 4 to 7, the promotion card sits at index 7.
constexpr int32_t PROMOTION_POSITION = 3;

// The index in these texts is the position in the whole layout, not within the rank.
std::string Idx(const char* text, int32_t index) { return std::string(text) + " idx=" + std::to_string(index); }

}  // namespace

bool ArkManager::IsUnitSlotUnlocked(int32_t slotIndex) const {
  return _unitSlotService && _unitSlotService->IsUnitSlotUnlocked(slotIndex);
}
int32_t ArkManager::GetUnitSlotUnlockCost(int32_t slotIndex) const {
  return _unitSlotService ? _unitSlotService->GetUnitSlotUnlockCost(slotIndex) : ArkUnitSlotService::FALLBACK_PRICE;
}
// Without the slot service the answer is -1, which is no valid index, so check it before use.
int32_t ArkManager::GetNextUnlockableSlotIndex() const {
  return _unitSlotService ? _unitSlotService->GetNextUnlockableSlotIndex() : -1;
}
bool ArkManager::UnlockUnitSlot(int32_t slotIndex) {
  if (!_unitSlotService || !_unitSlotService->UnlockUnitSlot(slotIndex)) return false;
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->CheckArkUpgradeAvailability();
  return true;
}
// Every layout is checked again, not just that of the placed hero, because a combo card of one
// hero can depend on another hero being in the deck.
void ArkManager::SetUnitInSlot(int32_t slotIndex, int32_t unitType) {
  if (_unitSlotService) _unitSlotService->SetUnitInSlot(slotIndex, unitType);
  RefreshDeckCompletionAll();
}
int32_t ArkManager::GetUnitRankUpCost(int32_t currentRank) const {
  return _unitSlotService ? _unitSlotService->GetUnitRankUpCost(currentRank) : ArkUnitSlotService::FALLBACK_PRICE;
}
void ArkManager::UpgradeUnitRank(int32_t unitType) {
  if (_unitSlotService) _unitSlotService->UpgradeUnitRank(unitType);
}

bool ArkManager::IsUnitInDeck(int32_t unitType) const {
  if (_saveData == nullptr) return false;
  return std::any_of(_saveData->equippedUnits.begin(), _saveData->equippedUnits.end(),
                     [&](const ArkUnitSlotData& slot) { return slot.unitType == unitType; });
}

int32_t ArkManager::GetOwnedCardCount() const {
  if (_saveData == nullptr) return 0;
  // A record with no counted entries falls back to its plain id list, where each id counts as one
  // card.
  if (_saveData->ownedCards.empty()) return static_cast<int32_t>(_saveData->ownedCardIds.size());
  int64_t total = 0;
  for (const ArkCardOwnedEntry& entry : _saveData->ownedCards) total += entry.count;
  return static_cast<int32_t>(std::clamp<int64_t>(total, 0, INT32_MAX));
}

int32_t ArkManager::GetCardOwnedCount(int32_t cardId) const {
  if (_saveData == nullptr) return 0;
  for (const ArkCardOwnedEntry& entry : _saveData->ownedCards)
    if (entry.cardId == cardId) return entry.count;
  return 0;
}

// Splits the enum's name into a hero name and one final digit, the rank: a hero's name followed by
// 3 gives that hero and rank 3. None and names that cannot be split both give MARINE at rank 1,
// the latter with a logged error. Renaming a value of either enum therefore changes the result.
std::pair<int32_t, int32_t> ArkManager::ParseCombineCondition(int32_t combineCondition) {
  if (combineCondition == static_cast<int32_t>(EUnitRankType::None)) return {MARINE, 1};
  const std::string name = engine::EnumToString(static_cast<EUnitRankType>(combineCondition));
  const char last = name.empty() ? '\0' : name.back();
  std::optional<EUnitType> hero;
  // The digit test also covers an empty name, whose last character was set to the null character,
  // so substr is not reached with a length of minus one.
  if (last >= '0' && last <= '9') hero = engine::EnumTryParse<EUnitType>(name.substr(0, name.size() - 1));
  // A parsed value must also be a named member of EUnitType; a number without a name is treated as
  // a failed parse.
  if (!hero || !engine::EnumName(*hero)) {
    RLog::LogError("EUnitRankType 파싱 실패: " + name);
    return {MARINE, 1};
  }
  return {static_cast<int32_t>(*hero), last - '0'};
}

// A chain card needs one of its parents anywhere in the same layout: with parents 11 and 12,
// holding just 12 is enough. A combo card needs its hero in the deck at the required rank or
// higher. Other card types have no condition here and pass.
bool ArkManager::IsChainOrComboSatisfiedInternal(const ArkUnitConfiguration& configuration, const CardDataSO* card) const {
  if (card == nullptr) return true;
  if (card->cardType == ECardType::Chain) {
    if (card->parentCardIDs.empty()) return true;
    for (int32_t parent : card->parentCardIDs)
      if (std::find(configuration.equippedCardIds.begin(), configuration.equippedCardIds.end(), parent) !=
          configuration.equippedCardIds.end())
        return true;
    return false;
  }
  if (card->cardType == ECardType::Combo && card->combineCondition != EUnitRankType::None) {
    const auto [hero, rank] = ParseCombineCondition(static_cast<int32_t>(card->combineCondition));
    return _saveData != nullptr && IsUnitInDeck(hero) && _saveData->GetUnitRank(hero) >= rank;
  }
  return true;
}

// The rank must be 1 or more and cards must not be null, as neither is checked here. Lower ranks
// are tested first by recursion and their reasons are nested, so the text names each rank on the
// way down to the real cause.
bool ArkManager::IsTierCompleteInternal(ArkUnitConfiguration& configuration, int32_t tier, CardManager* cards,
                                        bool requireFull, std::string& reason) {
  reason.clear();
  if (tier >= 2) {
    std::string lower;
    if (!IsTierCompleteInternal(configuration, tier - 1, cards, true, lower)) {
      reason = "lowerTierIncomplete(rank " + std::to_string(tier - 1) + "): " + lower;
      return false;
    }
  }
  const std::vector<int32_t>& ids = configuration.equippedCardIds;
  const int32_t base = SLOTS_PER_TIER * (tier - 1);
  for (int32_t position = 0; position < SLOTS_PER_TIER; ++position) {
    const int32_t p = base + position;
    if (p >= static_cast<int32_t>(ids.size())) {
      // Once one position lies past the end, the later ones do too, so a rank that need not be
      // full can be accepted at once.
      if (!requireFull) return true;
      reason = Idx("slot out of range", p);
      return false;
    }
    const int32_t id = ids[static_cast<size_t>(p)];
    if (id <= 0) {
      if (!requireFull) continue;
      reason = Idx("empty slot", p);
      return false;
    }
    CardManager::CardPtr card = cards->GetCardData(id);
    if (!card) {
      reason = "card data null id=" + std::to_string(id);
      return false;
    }
    if (position == PROMOTION_POSITION) {
      if (card->cardType != ECardType::Promotion) {
        reason = Idx("promo slot not promotion", p);
        return false;
      }
      // A promotion card needs its three normal slots filled even when requireFull is off. The
      // layout 11, 0, 12, 50, with 50 a promotion card, passes the gap at index 1 at first and
      // then fails here with that index. These indexes lie below p, which is already known to be
      // in range.
      for (int32_t normal = base; normal < base + PROMOTION_POSITION; ++normal) {
        const int32_t normalId = ids[static_cast<size_t>(normal)];
        if (normalId < 1) {
          reason = Idx("normal slot empty", normal);
          return false;
        }
        CardManager::CardPtr normalCard = cards->GetCardData(normalId);
        if (!normalCard || normalCard->cardType == ECardType::Promotion) {
          reason = Idx("normal slot invalid", normal);
          return false;
        }
      }
      // A promotion card of a lower rank is accepted in a higher rank's slot, but not the reverse:
      // rank 2 fits in the slots of rank 3, while rank 3 fails in those of rank 2.
      if (card->cardRank > tier) {
        reason = Idx("promo rank too high", p) + " rank=" + std::to_string(card->cardRank);
        return false;
      }
    } else if (card->cardType == ECardType::Promotion) {
      reason = Idx("promotion in normal slot", p);
      return false;
    }
    if ((card->cardType == ECardType::Chain || card->cardType == ECardType::Combo) &&
        !IsChainOrComboSatisfiedInternal(configuration, card.get())) {
      reason = Idx("chain/combo unmet", p);
      return false;
    }
  }
  return true;
}

// May lengthen the caller's layout with zeros, so the configuration is not just read. The rank
// sets this minimum length; how many ranks are tested follows from the last filled slot.
std::pair<bool, std::string> ArkManager::IsUnitDeckCompleteInternalWithReason(ArkUnitConfiguration* configuration,
                                                                             int32_t rank, CardManager* cards) {
  if (configuration == nullptr) return {false, "config or equippedCardIds null"};
  if (cards == nullptr) return {false, "cardManager null"};
  std::vector<int32_t>& ids = configuration->equippedCardIds;
  // A hero at rank 3 needs 12 entries. A negative rank counts as 0, which keeps the conversion to
  // an unsigned size from giving a huge number, and a longer layout is not cut.
  const size_t needed = static_cast<size_t>(std::max(rank, 0) * SLOTS_PER_TIER);
  if (ids.size() < needed) ids.resize(needed, 0);
  int32_t last = -1;
  for (int32_t i = static_cast<int32_t>(ids.size()) - 1; i >= 0; --i) {
    if (ids[static_cast<size_t>(i)] >= 1) {
      last = i;
      break;
    }
  }
  // A layout without any card counts as complete, so a hero with nothing equipped does not block
  // the deck.
  if (last < 0) return {true, {}};
  // With the last card at index 5, 5 / 4 + 1 gives rank 2: rank 1 must then be full, while rank 2
  // may have gaps.
  const int32_t lastTier = last / SLOTS_PER_TIER + 1;
  std::string reason;
  bool complete = true;
  for (int32_t tier = 1; tier <= lastTier; ++tier) {
    complete = IsTierCompleteInternal(*configuration, tier, cards, tier < lastTier, reason);
    if (!complete) break;
  }
  return {complete, complete ? std::string() : reason};
}

// Needs a loaded record, which both callers check beforehand. The configuration is taken by
// reference, so any padding lands in the record itself. A negative rank counts as incomplete and
// leaves the layout untouched.
bool ArkManager::RecomputeUnitCompletion(int32_t unitType, CardManager* cards) {
  const int32_t rank = _saveData->GetUnitRank(unitType);
  ArkUnitConfiguration& configuration = _saveData->GetUnitConfiguration(unitType);
  const bool complete = rank >= 0 && IsUnitDeckCompleteInternalWithReason(&configuration, rank, cards).first;
  _unitDeckCompletion[unitType] = complete;
  return complete;
}

void ArkManager::RefreshDeckCompletionAll() {
  CardManager* cards = FindManagerQuietly<CardManager>();
  // Cleared before the early return, so no result of an earlier deck survives when the cards or
  // the record are absent.
  _unitDeckCompletion.clear();
  if (cards == nullptr || _saveData == nullptr) {
    _isDeckComplete = false;
    return;
  }
  bool all = true;
  // Works on a copy of the slots, so the loop does not depend on the record's list staying
  // unchanged while the per-hero checks work on the record.
  const std::vector<ArkUnitSlotData> deck = _saveData->equippedUnits;
  for (const ArkUnitSlotData& slot : deck) {
    if (slot.unitType == NO_UNIT) continue;
    // The call stands left of the && on purpose: the other way round, the first incomplete hero
    // would stop the later ones from being evaluated and cached.
    all = RecomputeUnitCompletion(slot.unitType, cards) && all;
  }
  _isDeckComplete = all;
}

// Enough after a change to one hero's cards, because the other layouts look only at which heroes
// are in the deck and at their ranks, not at this hero's cards.
void ArkManager::RefreshDeckCompletionForUnit(int32_t unitType) {
  CardManager* cards = FindManagerQuietly<CardManager>();
  if (cards == nullptr || _saveData == nullptr) {
    _isDeckComplete = false;
    return;
  }
  if (!IsUnitInDeck(unitType)) return;
  // With an empty cache, storing one hero would let that single result decide for the whole deck,
  // so everything is computed instead.
  if (_unitDeckCompletion.empty()) {
    RefreshDeckCompletionAll();
    return;
  }
  RecomputeUnitCompletion(unitType, cards);
  _isDeckComplete = std::all_of(_unitDeckCompletion.begin(), _unitDeckCompletion.end(),
                                [](const auto& entry) { return entry.second; });
}

// True means that an equipped combo card lacks its hero or rank, with the localized text in
// reason. False covers both no such card and the cases that cannot be judged: no card manager, no
// record, or a hero outside the deck. It reads the record directly, so it does not depend on the
// completion cache.
bool ArkManager::TryGetComboUnavailableReason(int32_t unitType, std::string& reason) {
  reason.clear();
  CardManager* cards = FindManagerQuietly<CardManager>();
  if (cards == nullptr || _saveData == nullptr || !IsUnitInDeck(unitType)) return false;
  const ArkUnitConfiguration& configuration = _saveData->GetUnitConfiguration(unitType);
  for (int32_t id : configuration.equippedCardIds) {
    if (id < 1) continue;
    CardManager::CardPtr card = cards->GetCardData(id);
    if (!card || card->cardType != ECardType::Combo || card->combineCondition == EUnitRankType::None) continue;
    const auto [hero, rank] = ParseCombineCondition(static_cast<int32_t>(card->combineCondition));
    // The same condition as in IsChainOrComboSatisfiedInternal; keep the two in step, or the shown
    // reason and the completion result will disagree.
    if (!IsUnitInDeck(hero) || _saveData->GetUnitRank(hero) < rank) {
      reason = LocalizationManager::GetLocalizedText("ARK_CARD_DESC_6");
      return true;
    }
  }
  return false;
}

}  // namespace game
