#pragma once
// The registry of the card-effect appliers: one applier per hero type, created together in a fixed
// order (Marine, Marauder, Turret, Vessel, DrFrost, Archon, Templer, Dragoon, Carrier, Ninja, Thor,
// AirMan), which is also the order GetProcessorForEffect searches. Each applier joins from its own
// source file with REGISTER_CARD_EFFECT_PROCESSOR(Type, Class); a type without a registered
// applier has none. The Vordan and None never have one.
//
// Initialize builds the appliers once (the card manager's initialisation, or lazily the first
// lookup); Cleanup drops them. A failure while building is logged ("[CardEffectFactory] ...") and
// leaves the registry uninitialised, so the next lookup tries again. Main thread only.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/cards/ECardEffectType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/battle/heroes/kit/ICardEffectProcessor.h"

namespace game {

class CardEffectProcessorFactory {
 public:
  using Creator = std::function<std::shared_ptr<ICardEffectProcessor>()>;

  static constexpr std::array<EUnitType, 12> INSERTION_ORDER{
      EUnitType::Marine, EUnitType::Marauder, EUnitType::Turret,  EUnitType::Vessel,
      EUnitType::DrFrost, EUnitType::Archon,  EUnitType::Templer, EUnitType::Dragoon,
      EUnitType::Carrier, EUnitType::Ninja,   EUnitType::Thor,    EUnitType::AirMan};

  static void Initialize();
  static void AutoInitialize();
  static void CreateProcessorInstances();
  static ICardEffectProcessor* GetProcessor(EUnitType unitType);
  static ICardEffectProcessor* GetProcessorForEffect(ECardEffectType effectType);
  static void Cleanup();
  static bool IsInitialized() { return _isInitialized; }
  static size_t ProcessorCount() { return _processorCache.size(); }

  static void LogCardError(const std::string& message);
  // The registry's warning channel: discards the message.
  static void LogCardWarning(const std::string& message);

  // The applier of a hero type (a later registration of the type replaces an earlier one); it is
  // created at the next building of the registry. A type outside the insertion order is refused.
  static bool RegisterProcessorType(EUnitType unitType, Creator creator);
  static void UnregisterProcessorType(EUnitType unitType);
  // The registered appliers as they stand, and their return (tests that register their own).
  using Registrations = std::vector<std::pair<EUnitType, Creator>>;
  static Registrations SaveRegistrations() { return Creators(); }
  static void RestoreRegistrations(Registrations saved) { Creators() = std::move(saved); }

 private:
  static Registrations& Creators();

  static std::vector<std::pair<EUnitType, std::shared_ptr<ICardEffectProcessor>>> _processorCache;
  static bool _isInitialized;
};

#define REGISTER_CARD_EFFECT_PROCESSOR(UnitTypeMember, Class)                                            \
  [[maybe_unused]] static const bool kCardEffectProcessor_##Class =                                     \
      ::game::CardEffectProcessorFactory::RegisterProcessorType(::game::EUnitType::UnitTypeMember,      \
                                                                [] { return std::make_shared<Class>(); })

}  // namespace game
