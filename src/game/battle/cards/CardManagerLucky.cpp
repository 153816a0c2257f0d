// The card manager's lucky mode: the lucky target of each wave (its spawn number, its sparkle, its
// death), the opening of the lucky pick screen with a card count from the pity rules, and the
// draw of each revealed lucky card.
#include <algorithm>
#include <map>
#include <set>

#include "engine/object/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/ChanceUtils.h"
#include "game/battle/cards/LuckyCardPityManager.h"
#include "game/battle/cards/ui/CardSelectionLuckyUI.h"
#include "game/battle/damage/EffectInstance.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/util/RLog.h"
#include "game/data/stage/WaveDataData.h"
#include "game/modes/lucky_dungeon/LuckyDungeonManager.h"
#include "game/ui/core/UIManager.h"

namespace game {

// Keeps one record per wave in _waveLuckyTargets and moves it through its stages: a random spawn
// number is drawn, the enemy with that number becomes the target and gets a sparkle, and its death
// closes the record and opens the pick screen. The sparkle starts asynchronously, so it looks its
// record up again afterwards and compares _luckyStateGeneration, which ResetLuckyModeState raises.
// SelectLuckyCardAtSelection draws one card per call and appends it to CurrentChoices, which is
// how later draws of the same pick know what came before.
int32_t CardManager::CalculateTotalEnemyCount(const WaveDataData* waveData) {
  if (waveData == nullptr) return 0;
  int32_t total = 0;
  for (int32_t count : waveData->enemyCounts) total += count;
  return total;
}

// Returns a pointer into _waveLuckyTargets, so it is good only until records are added or removed.
// An existing record is returned unchanged, which keeps the spawn number fixed for the wave.
WaveLuckyTargetInfo* CardManager::GetOrCreateWaveInfo(int32_t waveIndex, const WaveDataData* waveData) {
  for (auto& record : _waveLuckyTargets) {
    if (record.WaveIndex == waveIndex) return &record;
  }
  const int32_t total = CalculateTotalEnemyCount(waveData);
  // A wave without data or enemies gets no record, and therefore no lucky target.
  if (total < 1) return nullptr;
  WaveLuckyTargetInfo record;
  record.WaveIndex = waveIndex;
  // Range excludes its upper end, hence total + 1. Enemy counts of 3 and 5 give a number from 1 to
  // 8.
  record.TargetSpawnNumber = Rng().Range(1, total + 1);
  _waveLuckyTargets.push_back(record);
  return &_waveLuckyTargets.back();
}

void CardManager::OnWaveStartedForLucky(const WaveStartedMessage& evt) {
  if (!IsLuckyMode()) return;
  // The spawn handler creates a missing record too, so it does not matter which of the two
  // messages arrives first.
  GetOrCreateWaveInfo(evt.WaveIndex, evt.WaveData.get());
}

void CardManager::OnEnemySpawnedForLucky(const EnemySpawnedMessage& evt) {
  if (!IsLuckyMode()) return;
  StageManager* stage = Find<StageManager>();
  if (stage == nullptr) return;
  WaveLuckyTargetInfo* record = GetOrCreateWaveInfo(stage->CurrentWaveIndex, stage->CurrentWaveData.get());
  if (record == nullptr || record->HasTriggeredSelection) return;
  // Counted before the enemy is checked, so a spawn whose reference is already empty still uses up
  // its number.
  record->CurrentSpawnCount += 1;
  BaseEnemyController* enemy = evt.EnemyController.Get();
  if (record->CurrentSpawnCount != record->TargetSpawnNumber || enemy == nullptr) return;
  record->TargetEnemyInstanceID = enemy->GetInstanceID();
  if (engine::GameObject* go = enemy->gameObject()) {
    if (auto* group = go->GetComponent<engine::SortingGroup>()) group->SetSortingOrder(LUCKY_TARGET_SORTING_ORDER);
  }
  // Not awaited, so spawning goes on. The wave index and a Ref are passed instead of the record
  // pointer, because records can move or be erased while the effect is being started.
  PlayLuckyTargetEffectAsync(record->WaveIndex, engine::Ref<BaseEnemyController>(enemy)).Forget();
}

engine::Task<> CardManager::PlayLuckyTargetEffectAsync(int32_t waveIndex, engine::Ref<BaseEnemyController> enemy) {
  auto pin = PinForCoroutine();
  EffectManager* effects = Find<EffectManager>();
  BaseEnemyController* target = enemy.Get();
  if (effects == nullptr || target == nullptr) co_return;
  // The ID and generation are copied before the wait, so they can be compared with the state found
  // after it.
  const int32_t targetId = target->GetInstanceID();
  const uint64_t generation = _luckyStateGeneration;
  engine::Transform* follow = target->transform();
  const engine::Vector2 at = follow->position();
  const engine::Vector3 position{at.x, at.y + LuckyTargetEffectYOffset, 0.0f};
  engine::Task<EffectInstance*> play = effects->PlayEffectAsync(EEffectType::VFX_LuckyEnemy_Shiny, position, follow, follow);
  EffectInstance* instance = co_await play;
  if (instance == nullptr) co_return;
  // The sparkle is kept only while its target still lives as the untriggered target of its wave;
  // one that arrives later is stopped at once instead of staying on forever.
  WaveLuckyTargetInfo* record = nullptr;
  // A changed generation means the records were reset during the wait. The wave index alone would
  // not show this, since a new record may carry the same index.
  if (generation == _luckyStateGeneration) {
    for (auto& candidate : _waveLuckyTargets) {
      if (candidate.WaveIndex == waveIndex) record = &candidate;
    }
  }
  const bool stillTarget = record != nullptr && !record->HasTriggeredSelection &&
                           record->TargetEnemyInstanceID == targetId && enemy.Get() != nullptr;
  if (!stillTarget) {
    instance->StopEffect();
    co_return;
  }
  // Handing the effect to the record lets StopLuckyTargetEffect find it when the target dies or
  // the mode is reset.
  record->TargetEffectInstance = engine::Ref<EffectInstance>(instance);
}

// Clearing the reference makes a second call harmless. An empty one is normal while the sparkle is
// still starting; PlayLuckyTargetEffectAsync then stops it on arrival.
void CardManager::StopLuckyTargetEffect(WaveLuckyTargetInfo& waveInfo) {
  if (EffectInstance* instance = waveInfo.TargetEffectInstance.Get()) instance->StopEffect();
  waveInfo.TargetEffectInstance = {};
}

void CardManager::OnEnemyDiedForLucky(const EnemyDiedMessage& evt) {
  const BaseEnemyController* enemy = evt.EnemyController.Get();
  const int32_t id = enemy != nullptr ? enemy->GetInstanceID() : -1;
  if (!IsLuckyMode()) return;
  for (auto it = _waveLuckyTargets.rbegin(); it != _waveLuckyTargets.rend(); ++it) {
    if (it->HasTriggeredSelection) continue;
    // -1 stands both for a wave without a target yet and for a death message without an enemy.
    // Testing it separately keeps those two from matching each other.
    if (it->TargetEnemyInstanceID == -1 || it->TargetEnemyInstanceID != id) continue;
    StopLuckyTargetEffect(*it);
    // The record is closed before the screen opens, so the same target cannot trigger a second
    // pick.
    it->HasTriggeredSelection = true;
    it->TargetEnemyInstanceID = -1;
    const int32_t waveIndex = it->WaveIndex;
    TriggerLuckyCardSelection(waveIndex);
    CleanupCompletedWaves();
    // CleanupCompletedWaves may erase records, so the iterator must not be used past this point.
    return;
  }
}

void CardManager::TriggerLuckyCardSelection(int32_t waveIndex) {
  LuckyCardPityManager* pity = Find<LuckyCardPityManager>();
  int32_t cardCount = pity != nullptr ? pity->DetermineCardCountWithPity() : ChanceUtils::DetermineCardCount(_random);
  if (IsLuckyMode()) {
    // The dungeon's first jackpot replaces the count already determined. It is consumed by this
    // test, so the call must not be repeated for one pick.
    if (LuckyDungeonManager* dungeon = Find<LuckyDungeonManager>();
        dungeon != nullptr && dungeon->TryConsumeFirstJackpotAtWave(waveIndex)) {
      cardCount = ChanceUtils::JACKPOT_CARD_COUNT;
    }
  }
  // Reported after the jackpot override, so the pity manager learns the count that is really used.
  if (pity != nullptr) pity->OnCardCountDetermined(cardCount);
  UIManager* ui = Find<UIManager>();
  if (ui == nullptr) {
    RLog::LogError("[CardManager] UIManager를 찾을 수 없습니다.");
    return;
  }
  // This event object is a member shared with the normal offers in GenerateCardChoices, so their
  // elite and boss values have to be overwritten here.
  _cardChoicesEventData.EliteSettings = nullptr;
  _cardChoicesEventData.ChoiceCount = cardCount;
  _cardChoicesEventData.IsEliteSelection = true;
  _cardChoicesEventData.IsBossKill = false;
  _cardChoicesEventData.UpdateTimestamp();
  ui->Show<CardSelectionLuckyUI>(UIParams{&_cardChoicesEventData});
}

void CardManager::CleanupCompletedWaves() {
  // Removes from the oldest end and stops at the first record still waiting for its target. One
  // untriggered old wave can therefore hold the list above MAX_KEPT_WAVE_RECORDS, but no pending
  // target is lost.
  while (_waveLuckyTargets.size() > MAX_KEPT_WAVE_RECORDS && _waveLuckyTargets.front().HasTriggeredSelection) {
    _waveLuckyTargets.erase(_waveLuckyTargets.begin());
  }
}

bool CardManager::IsLuckyTargetEnemy(int32_t enemyInstanceId) {
  if (!IsLuckyMode()) return false;
  return std::any_of(_waveLuckyTargets.begin(), _waveLuckyTargets.end(),
                     [&](const WaveLuckyTargetInfo& record) { return record.TargetEnemyInstanceID == enemyInstanceId; });
}

void CardManager::ResetLuckyModeState() {
  // Effects are stopped before clear() discards the records, which hold the references needed to
  // reach them.
  for (auto& record : _waveLuckyTargets) StopLuckyTargetEffect(record);
  _waveLuckyTargets.clear();
  ++_luckyStateGeneration;
}

CardManager::CardPtr CardManager::SelectLuckyCardAtSelection(int32_t) {
  CardList pool = GetAvailableCards(GetPromotionEligibleUnits());
  int32_t spawnDrawn = 0;
  std::set<EUnitType> promoted;
  std::map<EUnitType, int32_t> countInSelection;
  if (CurrentChoices.has_value()) {
    std::set<int32_t> drawnIds;
    for (const auto& card : *CurrentChoices) {
      if (card == nullptr) continue;
      drawnIds.insert(card->cardID);
      if (card->cardType == ECardType::Spawn) {
        // Spawn cards are tallied apart because free slots limit them, not the hero's progress
        // towards a promotion.
        ++spawnDrawn;
        continue;
      }
      if (card->cardType == ECardType::Promotion) promoted.insert(card->targetUnit);
      countInSelection[card->targetUnit] += 1;
    }
    // Removes what this pick has already drawn, so a card cannot appear twice in it.
    std::erase_if(pool, [&](const CardPtr& card) { return card == nullptr || drawnIds.contains(card->cardID); });
  }
  std::erase_if(pool, [&](const CardPtr& card) {
    if (card->cardType == ECardType::Spawn) return false;
    if (card->cardType == ECardType::Promotion && promoted.contains(card->targetUnit)) return true;
    // r is the hero's progress in the current promotion cycle and c the number of its non-spawn
    // cards in this pick. At r = 1, two ordinary cards are allowed and a third is refused; at r =
    // 3, none are, and a promotion is allowed if c is 0.
    const int32_t r = GetUnitSelectionCount(card->targetUnit) % RANK_UP_REQUIREMENT;
    auto it = countInSelection.find(card->targetUnit);
    const int32_t c = it != countInSelection.end() ? it->second : 0;
    if (card->cardType == ECardType::Promotion) return !(r == 3 && c == 0);
    return c >= 3 - r;
  });
  UnitSpawnManager* spawner = Find<UnitSpawnManager>();
  const int32_t freeSlots = spawner != nullptr ? spawner->GetRemainingSpawnableSlotCount() : 0;
  // Each spawn card already drawn reserves a slot: with 2 free slots and 2 drawn, 0 remain and the
  // other spawn cards go. Without a spawner there are no slots at all.
  if (freeSlots - spawnDrawn < 1) {
    std::erase_if(pool, [](const CardPtr& card) { return card->cardType == ECardType::Spawn; });
  }
  if (pool.empty()) return nullptr;
  CardPtr card = SelectSingleCardByWeight(pool);
  if (card == nullptr) return nullptr;
  if (!CurrentChoices.has_value()) CurrentChoices = CardList{};
  // Recording the card is what makes the next call count it.
  CurrentChoices->push_back(card);
  return card;
}

}  // namespace game
