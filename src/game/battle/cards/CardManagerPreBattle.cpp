// The cards a hero gets before any pick: the starting selections of its chips (counted once per
// battle when a mode prepares its opening cards first), the cards its unit skin brings, the cards
// chips name for the stage start, the Ark deck's cards, and the card look-ups of the Ark screens.

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>
#include <utility>

#include "engine/tasks/Awaitables.h"
#include "engine/util/Format.h"
#include "game/battle/cards/ArkDeckCards.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/services/analytics/CardAnalyticsLogger.h"

namespace game {

namespace {

// Gives heroes cards the player did not pick in battle. Chip and skin counters can be seeded
// first; once heroes stand, skin effects are applied to them, chip-named cards go through the
// common acquisition path, and the Ark deck is applied directly. Recording a card and applying it
// are separate steps, tied together by shared containers: acquired IDs, counts per card, applied
// skin cards, and the hero that received each skin card. These let the start-up pass and the spawn
// handler meet the same card without repeating its work. The table pairs a hero with the chip
// effect that seeds its counters.
constexpr std::pair<EUnitType, EChipEffectType> STARTING_SELECTION_CHIPS[] = {
    {EUnitType::Marine, EChipEffectType::MarineStartingCardSelections},
    {EUnitType::Turret, EChipEffectType::TurretStartingCardSelections},
    {EUnitType::Archon, EChipEffectType::ArchonStartingCardSelections},
    {EUnitType::DrFrost, EChipEffectType::DrFrostStartingCardSelections},
    {EUnitType::Marauder, EChipEffectType::MarauderStartingCardSelections},
    {EUnitType::Templer, EChipEffectType::TemplerStartingCardSelections},
    {EUnitType::Dragoon, EChipEffectType::DragoonStartingCardSelections},
    {EUnitType::Vessel, EChipEffectType::VesselStartingCardSelections},
    {EUnitType::Carrier, EChipEffectType::CarrierStartingCardSelections},
    {EUnitType::Ninja, EChipEffectType::NinjaStartingCardSelections},
    {EUnitType::Thor, EChipEffectType::ThorStartingCardSelections},
    {EUnitType::AirMan, EChipEffectType::AirManStartingCardSelections},
};

}  // namespace

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -1.5 gives -2, while 2.6 gives 3.
// Chip values arrive as floats but serve here as counts and card IDs, so they need a whole number.
int32_t CardManager::RoundChipValue(float value) {
  // Banker's rounding whatever the floating-point environment says.
  const double floor = std::floor(static_cast<double>(value));
  const double fraction = static_cast<double>(value) - floor;
  double rounded = floor;
  if (fraction > 0.5) {
    rounded = floor + 1.0;
  } else if (fraction == 0.5) {
    rounded = std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
  }
  return static_cast<int32_t>(rounded);
}

void CardManager::ApplyStartingCardSelectionsFromChips() {
  ChipEffectManager* chips = Find<ChipEffectManager>();
  if (chips == nullptr) return;
  for (const auto& [hero, effect] : STARTING_SELECTION_CHIPS) {
    const int32_t n = RoundChipValue(chips->GetTotalEffectValue(hero, effect));
    if (n <= 0) continue;
    // Assigns rather than adds, so it must run before anything else counts for this hero. It also
    // creates the entry that UpdateCardSelectionCount needs, and being a plain write it does not
    // trigger ultra energy mode.
    _unitCardSelectionCounts[hero] = n;
    _unitEnhancementCounts[hero] = n;
  }
}

// The flag makes a second call do nothing. Chips come before skins because the chip step
// overwrites the counters: with a chip value of 3 and one skin card the hero ends at 4, while the
// reverse order would leave 3.
void CardManager::ApplyPreBattleCardEffects() {
  if (_preBattleEffectsApplied) return;
  ApplyStartingCardSelectionsFromChips();
  PreRegisterSkinSkillCardIDs();
  _preBattleEffectsApplied = true;
}

// ---------------------------------------------------------------------------------------------
// Unit-skin cards

std::vector<UnitSkinRow> CardManager::EquippedSkinCardRows() const {
  const UnitSkinManager* skins = FindManagerQuietly<UnitSkinManager>();
  return skins != nullptr ? skins->GetEquippedSkillRows(EUnitSkinSkillType::Card) : std::vector<UnitSkinRow>{};
}

// Records and counts the cards without applying their effects, so it needs no hero on the field.
// The effects follow from ReapplySkinSkillCardSelectionCounts or the spawn handler.
void CardManager::PreRegisterSkinSkillCardIDs() {
  if (IsArkMode()) return;
  for (const UnitSkinRow& row : EquippedSkinCardRows()) {
    if (!row) continue;
    CardPtr card = GetCardByID(row->cardID);
    if (!card || card->cardType == ECardType::Spawn) continue;
    _acquiredCardIDs.insert(card->cardID);
    UpdateCardSelectionCount(card->targetUnit);
    UpdateEnhancementCount(card->targetUnit);
    UpdateCardSelectionCount(card->cardID);
  }
}

void CardManager::ReapplySkinSkillCardSelectionCounts() {
  if (IsArkMode()) return;
  UnitSpawnManager* spawner = Find<UnitSpawnManager>();
  for (const UnitSkinRow& row : EquippedSkinCardRows()) {
    if (!row) continue;
    CardPtr card = GetCardByID(row->cardID);
    if (!card || card->cardType == ECardType::Spawn) continue;
    // An entry in the per-card counts means the card was counted earlier, for example by
    // PreRegisterSkinSkillCardIDs; counting it again would push the hero towards ultra energy mode
    // twice for one card.
    const bool counted = _cardSelectionCounts.contains(card->cardID);
    _acquiredCardIDs.insert(card->cardID);
    if (!counted) {
      UpdateCardSelectionCount(card->targetUnit);
      UpdateEnhancementCount(card->targetUnit);
      UpdateCardSelectionCount(card->cardID);
    }
    // A card the start-up pass already put on this very hero is not applied again.
    if (!HasSkinCardEffectOnStandingHero(card->cardID, card->targetUnit)) ApplyCardEffect(card);
    // ApplyCardEffect returns quietly when the hero is absent, so the card is marked as applied
    // only with the hero standing. Otherwise it stays unmarked and the spawn handler picks it up
    // later.
    if (spawner != nullptr && spawner->GetSpawnedUnit(card->targetUnit) != nullptr) {
      _appliedSkinSkillCardEffects.insert(card->cardID);
      NoteSkinCardEffectApplied(card->cardID, card->targetUnit);
    }
  }
}

// Remembers the hero object and not just its type, so a replacement of the same type can be told
// from the hero that received the effect.
void CardManager::NoteSkinCardEffectApplied(int32_t cardID, EUnitType unitType) {
  UnitSpawnManager* spawner = Find<UnitSpawnManager>();
  UnitController* hero = spawner != nullptr ? spawner->GetSpawnedUnit(unitType) : nullptr;
  if (hero != nullptr) _skinCardEffectHeroes[cardID] = engine::Ref<UnitController>(hero);
}

// True only if the hero now standing is the very object noted for this card. A missing note, a
// reference that no longer resolves or a different hero gives false, and the card may then be
// applied.
bool CardManager::HasSkinCardEffectOnStandingHero(int32_t cardID, EUnitType unitType) {
  const auto it = _skinCardEffectHeroes.find(cardID);
  if (it == _skinCardEffectHeroes.end() || it->second.Get() == nullptr) return false;
  UnitSpawnManager* spawner = Find<UnitSpawnManager>();
  return spawner != nullptr && spawner->GetSpawnedUnit(unitType) == it->second.Get();
}

// Sorts the unit's skin cards into two cases. One already acquired needs just its effect; one not
// yet acquired needs the full acquisition, which is a coroutine and is started once after the
// loop.
void CardManager::OnUnitSpawnedForSkinSkillCard(const UnitEventData& message) {
  if (message.UnitController.Get() == nullptr || IsArkMode() || !_isSkinSkillEffectsActive) return;
  bool needsProcessing = false;
  for (const UnitSkinRow& row : EquippedSkinCardRows()) {
    if (!row) continue;
    CardPtr card = GetCardByID(row->cardID);
    if (!card || card->targetUnit != message.UnitType || card->cardType == ECardType::Spawn) continue;
    if (!_acquiredCardIDs.contains(card->cardID)) {
      needsProcessing = true;
    } else if (_appliedSkinSkillCardEffects.insert(card->cardID).second) {
      ApplyCardEffect(card);
      NoteSkinCardEffectApplied(card->cardID, message.UnitType);
    }
  }
  if (needsProcessing) ProcessSkinSkillCardForUnitAsync(message.UnitType).Forget();
}

engine::Task<> CardManager::ProcessSkinSkillCardForUnitAsync(EUnitType unitType) {
  for (const UnitSkinRow& row : EquippedSkinCardRows()) {
    // The per-card count serves as the "already handled" test. It rises early in the acquisition,
    // before any spawn is awaited, so a repeated row for the same card is skipped.
    if (!row || row->targetUnit != unitType || _cardSelectionCounts.contains(row->cardID)) continue;
    CardPtr card = GetCardByID(row->cardID);
    if (!card) {
      RLog::LogError(engine::Format("[CardManager] 스킨 스킬 카드를 찾을 수 없음: cardID={0}", row->cardID));
      continue;
    }
    co_await ProcessCardAcquisitionAsync(card, ECardAcquisitionSource::SkinSkill, -1, false, false);
    // Looked up afresh after the await, since the field may have changed. Marking the card here
    // keeps the next spawn event from applying it again.
    UnitSpawnManager* spawner = Find<UnitSpawnManager>();
    if (spawner != nullptr && spawner->GetSpawnedUnit(unitType) != nullptr) {
      _appliedSkinSkillCardEffects.insert(card->cardID);
      // A spawn card has no effect sitting on a hero, so no hero is noted for it.
      if (card->cardType != ECardType::Spawn) NoteSkinCardEffectApplied(card->cardID, card->targetUnit);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Cards named by chips

void CardManager::ProcessAcquireCardsFromChipEffects() {
  ChipEffectManager* chips = Find<ChipEffectManager>();
  if (chips == nullptr) return;
  // IDs are gathered first and the set drops duplicates, so a card named both by a global chip and
  // by a hero's chip is acquired once. Starting acquisitions during the walk could spawn units
  // while the hero list is being read.
  std::set<int32_t> ids;
  auto collect = [&](const ChipEffectManager::EffectList& effects) {
    for (const AppliedChipEffect& effect : effects) {
      if (effect.effectType != EChipEffectType::AcquireCardOnStageStart) continue;
      const int32_t id = RoundChipValue(effect.effectValue);
      // Zero and negative IDs are ignored, as are cards acquired earlier.
      if (id > 0 && !_acquiredCardIDs.contains(id)) ids.insert(id);
    }
  };
  collect(chips->GlobalChipEffects());
  if (UnitSpawnManager* spawner = Find<UnitSpawnManager>()) {
    for (UnitController* hero : spawner->GetAllSpawnedUnits()) {
      if (hero != nullptr) collect(chips->GetAppliedEffects(hero->UnitType()));
    }
  }
  // Starts the cards in ascending ID order without waiting for one to finish before the next.
  for (int32_t id : ids) ProcessAcquireCardOnStageStartAsync(id).Forget();
}

engine::Task<> CardManager::ProcessAcquireCardOnStageStartAsync(int32_t cardID) {
  CardPtr card = GetCardByID(cardID);
  if (!card) {
    RLog::LogError(engine::Format("[AcquireCardOnStageStart] cardID {0}에 해당하는 카드를 찾을 수 없습니다.", cardID));
    co_return;
  }
  co_await ProcessCardAcquisitionAsync(card, ECardAcquisitionSource::ChipAuto, -1, false, false);
}

// ---------------------------------------------------------------------------------------------
// The Ark deck

engine::Task<> CardManager::ApplyArkEquippedCardsAsync() {
  ArkManager* ark = Find<ArkManager>();
  if (ark == nullptr || ark->SaveData() == nullptr || Find<UnitSpawnManager>() == nullptr) co_return;
  constexpr int32_t MAX_WAITS = 20;
  constexpr int32_t WAIT_MS = 100;
  // Polls for the first hero, at most 20 waits of 100 ms, about two seconds. The delay is
  // unscaled, so it does not depend on game speed. If no hero appears, the loop over heroes
  // further down has nothing to do.
  for (int32_t waits = 0; waits < MAX_WAITS; ++waits) {
    UnitSpawnManager* spawner = Find<UnitSpawnManager>();
    if (spawner == nullptr) co_return;
    if (!spawner->GetAllSpawnedUnits().empty()) break;
    co_await engine::Delay(WAIT_MS, engine::DelayType::Unscaled);
  }
  // Both managers are fetched again because the pointers from before the waits may no longer be
  // valid.
  ark = Find<ArkManager>();
  UnitSpawnManager* spawner = Find<UnitSpawnManager>();
  if (ark == nullptr || ark->SaveData() == nullptr || spawner == nullptr) co_return;
  for (UnitController* hero : spawner->GetAllSpawnedUnits()) {
    if (hero == nullptr) continue;
    const EUnitType type = hero->UnitType();
    for (const CardPtr& card : ArkEquippedCards(*this, type)) {
      const int32_t id = card->cardID;
      _acquiredCardIDs.insert(id);
      // Counts by card ID alone; the per-unit counters are left untouched, so deck cards do not
      // move a hero towards ultra energy mode.
      UpdateCardSelectionCount(id);
      ApplyCardEffect(card);
      CardAnalyticsLogger::LogEquipped(card.get(), type, GameModeType::Ark, GetCurrentStageId());
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Look-ups

CardManager::CardPtr CardManager::GetCardByID(int32_t cardID) const {
  // Separates an empty card table, which is logged here, from an ID that the table lacks, which
  // the callers handle themselves.
  if (_allCardData.empty()) {
    RLog::LogError("카드 데이터가 로드되지 않았습니다.");
    return nullptr;
  }
  return GetCardData(cardID);
}

CardManager::CardList CardManager::GetArkUnitCards(EUnitType unitType) const { return GetUnitCards(unitType); }

// Weighted draw among the cards of one type; an empty filter accepts them all, and null is
// returned when no card qualifies.
CardManager::CardPtr CardManager::GetRandomArkCardFiltered(ECardType cardType,
                                                           const std::function<bool(const CardDataSO&)>& filter) {
  CardList candidates;
  for (const CardPtr& card : _allCardData) {
    if (card && card->cardType == cardType && (!filter || filter(*card))) candidates.push_back(card);
  }
  if (candidates.empty()) return nullptr;
  int64_t total = 0;
  // Negative weights count as zero, and the 64-bit sum keeps many large weights from overflowing.
  for (const CardPtr& card : candidates) total += std::max(card->weight, 0);
  // With no positive weight at all, the candidates are equally likely.
  if (total < 1) return candidates[static_cast<size_t>(Rng().Range(0, static_cast<int32_t>(candidates.size())))];
  // Range takes 32-bit bounds, so the total is capped before the cast.
  const int64_t r = Rng().Range(0, static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
  int64_t running = 0;
  for (const CardPtr& card : candidates) {
    running += std::max(card->weight, 0);
    // Strictly greater, so a card of weight zero cannot win. With weights 2, 0 and 3 the total is
    // 5: draws 0 and 1 take the first card, 2 to 4 the third.
    if (running > r) return card;
  }
  return candidates.back();
}

}  // namespace game
