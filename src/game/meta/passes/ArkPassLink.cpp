/*
 * Gives the passes one access point to the Ark mode, so that they need not handle a missing Ark
 * manager themselves. Current() picks the link, and the manager's link forwards each call to an
 * ArkManager looked up at that moment, with a neutral answer when there is none.
 */
#include "game/meta/passes/ArkPassLink.h"

#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/ark/ArkManager.h"

namespace game {

namespace {

ArkPassLink* g_testLink = nullptr;

// A range check on the enum's numbers, both ends included, so the Ark currencies have to stay next
// to one another in the enum.
bool IsArkStoreCurrency(ECurrencyType type) {
  const int32_t code = static_cast<int32_t>(type);
  return code >= static_cast<int32_t>(ECurrencyType::ArkGem) && code <= static_cast<int32_t>(ECurrencyType::ArkEpicGachaKey);
}

}  // namespace

// The Ark manager's answers, looked up at every call.
class ArkManagerLink final : public ArkPassLink {
 public:
  int32_t GetLastClearStage() const override {
    ArkManager* ark = FindManagerQuietly<ArkManager>();
    return ark != nullptr ? ark->GetLastClearStage() : 0;
  }
  bool HasCurrentSeasonData() const override {
    ArkManager* ark = FindManagerQuietly<ArkManager>();
    return ark != nullptr && ark->CurrentSeasonData() != nullptr;
  }
  bool IsArkScheduleActive() const override {
    ArkManager* ark = FindManagerQuietly<ArkManager>();
    return ark != nullptr && ark->IsArkScheduleActive();
  }
  std::pair<CurrencyBatch, bool> SubstituteGachaKeyRewards(const CurrencyBatch& rewards) override {
    ArkManager* ark = FindManagerQuietly<ArkManager>();
    // Without a manager the rewards come back unchanged, with false for "nothing substituted".
    return ark != nullptr ? ark->SubstituteGachaKeyRewards(rewards) : std::pair<CurrencyBatch, bool>{rewards, false};
  }
  void AddCurrenciesDirect(const CurrencyBatch& rewards) override {
    if (ArkManager* ark = FindManagerQuietly<ArkManager>()) ark->AddCurrenciesDirect(rewards);
  }
  bool AddModule(int32_t moduleId) override {
    ArkManager* ark = FindManagerQuietly<ArkManager>();
    if (ark == nullptr) return false;
    ark->AddModule(moduleId);
    // Success is read back from ownership, not assumed from the call.
    return ark->IsModuleOwned(moduleId);
  }
  std::shared_ptr<const ArkModuleDataSO> GetModuleData(int32_t moduleId) const override {
    ArkManager* ark = FindManagerQuietly<ArkManager>();
    return ark != nullptr ? ark->GetModuleData(moduleId) : nullptr;
  }
  void NotifyPaidArkPassUnlocked() override {
    if (ArkManager* ark = FindManagerQuietly<ArkManager>()) ark->NotifyPaidArkPassUnlocked();
  }
};

ArkPassLink* ArkPassLink::Current() {
  // A test link wins even when no Ark manager exists. The manager's link holds no state, so one
  // static instance serves every caller.
  if (g_testLink != nullptr) return g_testLink;
  static ArkManagerLink overManager;
  return FindManagerQuietly<ArkManager>() != nullptr ? &overManager : nullptr;
}

// The link is borrowed, so it must outlive its use; passing null brings the manager's link back.
void ArkPassLink::UseForTests(ArkPassLink* link) { g_testLink = link; }

void ArkPassLink::AddCurrency(ECurrencyType type, int32_t amount) {
  if (ArkManager* ark = FindManagerQuietly<ArkManager>()) ark->AddCurrency(type, amount);
}

// Splits a batch by currency: Ark ones go through AddCurrency, the rest to the wallet. Amounts of
// zero or less are skipped, and without a wallet the other currencies are dropped.
void ArkPassLink::AddCurrenciesDirect(const CurrencyBatch& rewards) {
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  for (const auto& [type, amount] : rewards) {
    if (amount <= 0) continue;
    if (IsArkStoreCurrency(type)) {
      AddCurrency(type, amount);
    } else if (wallet != nullptr) {
      wallet->ModifyCurrency(type, amount, false, true, "AddCurrenciesDirect");
    }
  }
}

}  // namespace game
