// The card manager's picks: the level-up pick, elite and lucky picks, grants, the common
// acquisition routine, spawn cards, effect cards through the appliers, the tallies and
// ultra-energy mode, the Vordan's heal on a pick and the pick analytics.
#include <exception>

#include "engine/object/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/battle/vordan/BaseController.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/battle/cards/CardEffectProcessorFactory.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/cards/LevelManager.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/progress/quests/DailyQuestManager.h"
#include "game/scenes/SceneManager.h"
#include "game/services/analytics/AnalyticsEventLogger.h"
#include "game/services/analytics/AnalyticsEventParams.h"
#include "game/services/analytics/CardAnalyticsLogger.h"

namespace game {

// Turns a chosen or granted card into counters, events and a battle effect. Level-up, elite, lucky
// and granted picks meet in one acquisition coroutine, which records and reports the card, then
// either spawns a unit or runs the card's effects on the hero already standing, and last heals the
// Vordan. A spawn card with a fixed slot takes a shorter route of its own. The counters live in
// maps that the pre-battle code also writes, and the per-unit count switches on ultra energy mode
// when it reaches its limit.
engine::Task<> CardManager::SelectCard(int32_t choiceIndex, bool isAd) {
  if (!IsCardSelectionActive || !CurrentChoices) co_return;
  if (choiceIndex < 0 || choiceIndex >= static_cast<int32_t>(CurrentChoices->size())) {
    RLog::LogError("잘못된 카드 선택 인덱스: " + std::to_string(choiceIndex));
    co_return;
  }
  CardPtr card = (*CurrentChoices)[static_cast<size_t>(choiceIndex)];
  if (card == nullptr) {
    RLog::LogError("선택된 카드가 null입니다.");
    co_return;
  }
  // Worked out before the await, while the offer is sure to exist; the acquisition below can
  // suspend.
  const int32_t recommended = GetRecommendedCardIndex(&*CurrentChoices);
  co_await ProcessCardAcquisitionAsync(card, ECardAcquisitionSource::LevelUpPick, choiceIndex,
                                       recommended == choiceIndex, isAd);
  // Tested again because the offer may have gone while the acquisition was suspended.
  if (CurrentChoices) ClearOffer();
}

// IDs and counters are updated before the first suspension, so code that runs during a spawn
// already sees the card as acquired. slotIndex is the position in the offer, -1 for a card that
// came from no offer; it goes to the pick log and is not a battlefield slot.
engine::Task<> CardManager::ProcessCardAcquisitionAsync(CardPtr card, ECardAcquisitionSource source,
                                                        int32_t slotIndex, bool isRecommended, bool isAd) {
  if (card == nullptr) {
    RLog::LogError("카드가 null입니다.");
    co_return;
  }
  _acquiredCardIDs.insert(card->cardID);
  // A spawn card raises neither the unit's selection count nor its enhancement count. The count by
  // card ID below rises for both kinds.
  if (card->cardType != ECardType::Spawn) {
    UpdateCardSelectionCount(card->targetUnit);
    UpdateEnhancementCount(card->targetUnit);
  }
  UpdateCardSelectionCount(card->cardID);
  LogCardSelectionAnalytics();
  // Without a manager root or scene manager the log falls back to Standard mode, as it falls back
  // to level 1 without a level manager.
  SceneManager* scenes = HasManagerRoot() ? Find<SceneManager>() : nullptr;
  const GameModeType mode = scenes != nullptr ? scenes->CurrentGameMode : GameModeType::Standard;
  LevelManager* levels = Find<LevelManager>();
  CardAnalyticsLogger::LogPicked(card.get(), source, slotIndex, isRecommended, isAd, mode, GetCurrentStageId(),
                                 levels != nullptr ? levels->CurrentLevel : 1);
  // Goes out before the spawn or effect, so listeners see the new counters but not yet the new
  // unit or upgrade. A spawn card reports slot -1 because its unit has no place yet.
  PublishCardSelected(card, card->cardType == ECardType::Spawn ? -1 : GetUnitSlotIndex(card->targetUnit));
  if (card->cardType == ECardType::Spawn) {
    co_await HandleSpawnCardAsync(card, -1);
  } else {
    ApplyCardEffect(card);
  }
  ApplyVordanHealOnCardSelection();
}

engine::Task<> CardManager::ProcessEliteOrLuckyCard(CardPtr card, int32_t targetSlotIndex,
                                                    ECardAcquisitionSource source, const char* nullText) {
  if (card == nullptr) {
    RLog::LogError(nullText);
    co_return;
  }
  // Slot 0 is a real slot, hence >= 0. A spawn card with a negative slot, and any other kind of
  // card, takes the common path, where targetSlotIndex is dropped.
  if (card->cardType == ECardType::Spawn && targetSlotIndex >= 0) {
    _acquiredCardIDs.insert(card->cardID);
    UpdateCardSelectionCount(card->cardID);
    LogCardSelectionAnalytics();
    co_await HandleSpawnCardAsync(card, targetSlotIndex);
    ApplyVordanHealOnCardSelection();
    // Here the event follows the spawn attempt, the reverse of the common path, and carries the
    // slot that was asked for.
    PublishCardSelected(card, targetSlotIndex);
    co_return;
  }
  co_await ProcessCardAcquisitionAsync(card, source, -1, false, false);
}

engine::Task<> CardManager::ApplyEliteCardEffect(CardPtr card, int32_t targetSlotIndex) {
  co_await ProcessEliteOrLuckyCard(std::move(card), targetSlotIndex, ECardAcquisitionSource::ElitePick,
                                   "정예/보스 카드가 null입니다.");
}

engine::Task<> CardManager::ApplyLuckyCardEffect(CardPtr card, int32_t targetSlotIndex) {
  co_await ProcessEliteOrLuckyCard(std::move(card), targetSlotIndex, ECardAcquisitionSource::LuckyPick,
                                   "럭키 카드가 null입니다.");
}

engine::Task<> CardManager::GrantCardAsync(CardPtr card) {
  if (card == nullptr) co_return;
  co_await ProcessCardAcquisitionAsync(std::move(card), ECardAcquisitionSource::Granted, -1, false, false);
}

// Refills one member event instead of building a new one, so a field left unset would still hold
// the previous card's value. ChoiceIndex is -1 even for a level-up pick. The card must not be
// null.
void CardManager::PublishCardSelected(const CardPtr& card, int32_t targetSlotIndex) {
  _cardSelectedEventData.SelectedCard = card;
  _cardSelectedEventData.ChoiceIndex = -1;
  _cardSelectedEventData.TargetUnit = card->targetUnit;
  _cardSelectedEventData.TargetSlotIndex = targetSlotIndex;
  _cardSelectedEventData.UpdateTimestamp();
  MessageBroker().PublishSafe(_cardSelectedEventData);
}

void CardManager::PublishCardEffect(const CardDataSO& card, ECardEffectType effectType, UnitController* hero,
                                    bool applied, std::string description) {
  CardEffectEventData& effect = _cardEffectEventData;
  effect.CardID = card.cardID;
  effect.CardType = card.cardType;
  effect.EffectType = effectType;
  effect.TargetUnit = engine::Ref<UnitController>(hero);
  effect.EffectApplied = applied;
  effect.EffectDescription = std::move(description);
  effect.UpdateTimestamp();
  MessageBroker().PublishSafe(effect);
}

// A negative slot leaves the place to the spawner. Exceptions end here: they are logged, no effect
// event is sent for a spawn that threw, and the caller goes on with its remaining steps, such as
// the heal.
engine::Task<> CardManager::HandleSpawnCardAsync(CardPtr card, int32_t targetSlotIndex) {
  if (card == nullptr) co_return;
  UnitSpawnManager* spawner = Find<UnitSpawnManager>();
  if (spawner == nullptr) {
    RLog::LogError("UnitSpawnManager를 찾을 수 없습니다.");
    co_return;
  }
  const std::string typeName(engine::EnumToString(card->targetUnit));
  try {
    engine::Ref<UnitController> hero;
    if (targetSlotIndex >= 0) {
      hero = co_await spawner->SpawnUnitAsync(card->targetUnit, targetSlotIndex);
    } else {
      hero = co_await spawner->SpawnUnitAsync(card->targetUnit);
    }
    // Both outcomes publish an effect event, told apart by the applied flag. CommonIncreaseDamage
    // merely fills the type field, as no card effect runs here.
    if (UnitController* spawned = hero.Get()) {
      PublishCardEffect(*card, ECardEffectType::CommonIncreaseDamage, spawned, true,
                        engine::Format("{0} 유닛 소환", typeName));
    } else {
      RLog::LogError("유닛 스폰 실패: " + typeName);
      PublishCardEffect(*card, ECardEffectType::CommonIncreaseDamage, nullptr, false,
                        engine::Format("{0} 유닛 소환 실패", typeName));
    }
  } catch (...) {
    RLog::LogError("스폰카드 처리 중 오류 발생: " + RLog::MessageOf(std::current_exception()));
  }
}

void CardManager::ApplyCardEffect(const CardPtr& card) {
  if (card == nullptr) return;
  UnitSpawnManager* spawner = Find<UnitSpawnManager>();
  if (spawner == nullptr) {
    RLog::LogError("UnitSpawnManager를 찾을 수 없습니다.");
    return;
  }
  UnitController* hero = spawner->GetSpawnedUnit(card->targetUnit);
  // With no hero standing, nothing is applied or published, though the acquisition stays recorded.
  // For skin cards, OnUnitSpawnedForSkinSkillCard can apply the effect once the hero appears.
  if (hero == nullptr) return;
  bool applied = false;
  // Types and values are parallel lists paired by index up to the shorter one: three types with
  // two values run two effects.
  const size_t n = std::min(card->effectTypes.size(), card->effectValues.size());
  for (size_t i = 0; i < n; ++i) {
    // One success sets the flag, and the remaining effects still run.
    if (ApplyEffectWithProcessor(*card, hero, card->effectTypes[i], card->effectValues[i])) applied = true;
  }
  if (applied && card->cardType != ECardType::Spawn) PlayUnitUpgradeEffect(hero);
  // The event has room for one effect type, so the first stands for the whole card. It is sent
  // even when no effect took hold, with applied false.
  const ECardEffectType first = card->effectTypes.empty() ? ECardEffectType::CommonIncreaseDamage : card->effectTypes[0];
  PublishCardEffect(*card, first, hero, applied, card->cardDescription);
}

bool CardManager::ApplyEffectWithProcessor(const CardDataSO& card, UnitController* hero, ECardEffectType effectType,
                                           float effectValue) {
  const CardEffectData record(card.cardID, effectType, effectValue, card.cardType, card.targetUnit,
                              card.cardDescription, &card.effectValues);
  // Common effects go to the processor of the hero's unit type, the others to the processor of the
  // effect type. The hero must not be null, which ApplyCardEffect checks before its loop.
  ICardEffectProcessor* processor = record.IsCommonEffect()
                                        ? CardEffectProcessorFactory::GetProcessor(hero->UnitType())
                                        : CardEffectProcessorFactory::GetProcessorForEffect(effectType);
  if (processor == nullptr || !processor->CanApplyEffect(record, hero)) return false;
  return processor->ProcessCardEffect(record, hero);
}

void CardManager::PlayUnitUpgradeEffect(UnitController* hero) {
  if (hero == nullptr) return;
  EffectManager* effects = Find<EffectManager>();
  if (effects == nullptr) return;
  const engine::Vector2 at = hero->transform()->position();
  effects->PlayEffectAsync(EEffectType::VFX_Unit_Upgrade, EffectManager::Vector3{at.x, at.y, 0.0f}).Forget();
}

void CardManager::UpdateCardSelectionCount(EUnitType unitType) {
  auto it = _unitCardSelectionCounts.find(unitType);
  // A unit without an entry is not counted, whereas the enhancement and per-card counters create a
  // missing entry at zero.
  if (it == _unitCardSelectionCounts.end()) return;
  it->second += 1;
  // Equality fires the trigger on the step that lands on the limit, not on later ones.
  if (it->second == MAX_SELECTION_COUNT) TriggerUltraEnergyMode(unitType);
}

void CardManager::UpdateEnhancementCount(EUnitType unitType) { _unitEnhancementCounts[unitType] += 1; }

void CardManager::UpdateCardSelectionCount(int32_t cardID) { _cardSelectionCounts[cardID] += 1; }

void CardManager::TriggerUltraEnergyMode(EUnitType unitType) {
  UnitSpawnManager* spawner = Find<UnitSpawnManager>();
  if (spawner == nullptr) {
    RLog::LogError("[UltraEnergy] UnitSpawnManager를 찾을 수 없습니다");
    return;
  }
  UnitController* hero = spawner->GetSpawnedUnit(unitType);
  if (hero == nullptr) return;
  // The mode is switched on before the event, so listeners find the hero already changed.
  hero->ActivateUltraEnergyMode();
  UltraEnergyEventData message;
  message.UnitType = unitType;
  message.UnitController = engine::Ref<UnitController>(hero);
  message.TotalCardSelections = MAX_SELECTION_COUNT;
  message.UpdateTimestamp();
  MessageBroker().PublishSafe(message);
}

void CardManager::ApplyVordanHealOnCardSelection() {
  ChipEffectManager* chips = Find<ChipEffectManager>();
  if (chips == nullptr) return;
  float sum = 0.0f;
  // Values are percentages of maximum health and add up: effects of 2 and 3 on a Vordan with 1000
  // maximum health heal 5 / 100 * 1000 = 50.
  for (const AppliedChipEffect& effect : chips->GetAppliedEffects(EUnitType::Vordan)) {
    if (effect.effectType == EChipEffectType::VordanHealOnCardSelection) sum += effect.effectValue;
  }
  if (sum <= 0.0f) return;
  BaseSystemManager* bases = Find<BaseSystemManager>();
  BaseController* vordan = bases != nullptr ? bases->CurrentBase() : nullptr;
  if (vordan == nullptr) return;
  vordan->Heal(sum / 100.0f * vordan->MaxHealth());
}

void CardManager::LogCardSelectionAnalytics() {
  engine::Prefs& prefs = engine::Prefs::Default();
  // n is the saved total before this pick, so the first pick sees 0.
  const int32_t n = prefs.GetInt(PREF_TOTAL_CARD_SELECTIONS, 0);
  prefs.SetInt(PREF_TOTAL_CARD_SELECTIONS, n + 1);
  prefs.Save();
  int32_t step = -1;
  // Two runs of step numbers with a gap between them: totals 0 to 18 give steps 4 to 22, totals 19
  // to 37 give 39 to 57. The first pick logs tutorial_04; from a total of 38 on, step stays -1 and
  // no event is logged.
  if (n <= 18) step = n + 4;
  else if (n <= 37) step = n + 20;
  if (step >= 0) {
    AnalyticsEventParams event(engine::Format("tutorial_{0:D2}", step));
    event.WithAirbridgeAction("tutorial");
    AnalyticsEventLogger::LogEvent(event);
  }
  // Quest progress rises by one per call, also after the tutorial steps have run out.
  if (auto* quests = FindManagerQuietly<DailyQuestManager>()) quests->UpdateQuestProgress(EDailyQuestCondition::SelectCard, 1);
}

int32_t CardManager::GetUnitSlotIndex(EUnitType unitType) {
  UnitSpawnManager* spawner = Find<UnitSpawnManager>();
  return spawner != nullptr ? spawner->GetUnitSlotIndex(unitType) : -1;
}

}  // namespace game
