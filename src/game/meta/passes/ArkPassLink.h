#pragma once
// What the battle passes read of the Ark mode, in one place: the highest cleared Ark stage, the
// season and its schedule, the gacha keys the player can keep, the Ark currencies and modules,
// and the first paid Ark pass unlock. The link over the Ark mode's manager answers from it (its
// clears, season and schedule, key limit, purse and modules) and hands it the paid-unlock
// notice, which opens the Ark module package's window. The base class answers no clear, no season, every key kept and no
// module. Current() is the manager's link while the Ark manager exists, else nothing; tests may
// put their own.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "game/meta/currency/ECurrencyType.h"

namespace game {

struct ArkModuleDataSO;

class ArkPassLink {
 public:
  using CurrencyBatch = std::map<ECurrencyType, int32_t>;
  virtual ~ArkPassLink() = default;

  static ArkPassLink* Current();
  static void UseForTests(ArkPassLink* link);

  virtual int32_t GetLastClearStage() const { return 0; }
  virtual bool HasCurrentSeasonData() const { return false; }
  virtual bool IsArkScheduleActive() const { return false; }
  virtual std::pair<CurrencyBatch, bool> SubstituteGachaKeyRewards(const CurrencyBatch& rewards) { return {rewards, false}; }
  // An Ark currency (1000 to 1003) into the Ark store.
  virtual void AddCurrency(ECurrencyType type, int32_t amount);
  // The Ark currencies into the Ark store, anything else through the wallet.
  virtual void AddCurrenciesDirect(const CurrencyBatch& rewards);
  // False when the module could not be given.
  virtual bool AddModule(int32_t moduleId) {
    (void)moduleId;
    return false;
  }
  virtual std::shared_ptr<const ArkModuleDataSO> GetModuleData(int32_t moduleId) const {
    (void)moduleId;
    return nullptr;
  }
  virtual void NotifyPaidArkPassUnlocked() {}
};

}  // namespace game
