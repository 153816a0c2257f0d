/*
 * Keeps two lists: the creators, filled by registration, and the built appliers, made from them in
 * insertion order. A lookup builds the second list on demand and scans it from the front.
 * Registering or unregistering touches the creators alone, so appliers already built stay in use
 * until the list is rebuilt.
 */
#include "game/battle/cards/CardEffectProcessorFactory.h"

#include <algorithm>
#include <exception>

#include "engine/util/Enum.h"
#include "game/core/util/RLog.h"

namespace game {

std::vector<std::pair<EUnitType, std::shared_ptr<ICardEffectProcessor>>> CardEffectProcessorFactory::_processorCache;
bool CardEffectProcessorFactory::_isInitialized = false;

CardEffectProcessorFactory::Registrations& CardEffectProcessorFactory::Creators() {
  // A function-local static is constructed on first use, so registrations that run while other
  // source files initialise their statics find it ready whatever the link order.
  static Registrations creators;
  return creators;
}

bool CardEffectProcessorFactory::RegisterProcessorType(EUnitType unitType, Creator creator) {
  if (std::find(INSERTION_ORDER.begin(), INSERTION_ORDER.end(), unitType) == INSERTION_ORDER.end()) return false;
  UnregisterProcessorType(unitType);
  Creators().emplace_back(unitType, std::move(creator));
  return true;
}

void CardEffectProcessorFactory::UnregisterProcessorType(EUnitType unitType) {
  auto& creators = Creators();
  std::erase_if(creators, [unitType](const auto& entry) { return entry.first == unitType; });
}

void CardEffectProcessorFactory::Initialize() {
  if (_isInitialized) return;
  try {
    CreateProcessorInstances();
    // Reached only when no creator threw; after a throw the flag stays false, and the next build
    // starts by clearing the cache.
    _isInitialized = true;
  } catch (...) {
    LogCardError("CardEffectProcessorFactory 초기화 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

void CardEffectProcessorFactory::AutoInitialize() {
  _isInitialized = false;
  Initialize();
}

void CardEffectProcessorFactory::CreateProcessorInstances() {
  _processorCache.clear();
  for (EUnitType type : INSERTION_ORDER) {
    for (const auto& [registered, creator] : Creators()) {
      if (registered != type) continue;
      _processorCache.emplace_back(type, creator());
      break;
    }
  }
}

ICardEffectProcessor* CardEffectProcessorFactory::GetProcessor(EUnitType unitType) {
  if (!_isInitialized) Initialize();
  for (const auto& [type, processor] : _processorCache) {
    // The cache keeps its share of the ownership, so callers should not hold this raw pointer
    // across Cleanup or a rebuild.
    if (type == unitType && processor != nullptr) return processor.get();
  }
  LogCardWarning("유닛 타입에 대한 효과 프로세서가 없습니다: " + std::string(engine::EnumToString(unitType)));
  return nullptr;
}

ICardEffectProcessor* CardEffectProcessorFactory::GetProcessorForEffect(ECardEffectType effectType) {
  if (!_isInitialized) Initialize();
  for (const auto& [type, processor] : _processorCache) {
    if (processor != nullptr && processor->SupportsEffect(effectType)) return processor.get();
  }
  LogCardWarning("효과 타입에 대한 프로세서가 없습니다: " + std::string(engine::EnumToString(effectType)));
  return nullptr;
}

void CardEffectProcessorFactory::Cleanup() {
  _processorCache.clear();
  _isInitialized = false;
}

void CardEffectProcessorFactory::LogCardError(const std::string& message) {
  RLog::LogError("[CardEffectFactory] " + message);
}

void CardEffectProcessorFactory::LogCardWarning(const std::string& message) { (void)message; }

}  // namespace game
