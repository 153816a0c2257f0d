#include "game/meta/passes/ArkPassLink.h"

#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/ark/ArkManager.h"

namespace game {

namespace {

ArkPassLink* g_testLink = nullptr;

bool IsArkStoreCurrency(ECurrencyType type) {
  const int32_t code = static_cast<int32_t>(type);
  return code >= static_cast<int32_t>(ECurrencyType::ArkGem) && code <= static_cast<int32_t>(ECurrencyType::ArkEpicGachaKey);
}

}  // namespace

ArkPassLink* ArkPassLink::Current() {
  if (g_testLink != nullptr) return g_testLink;
  static ArkPassLink overManager;
  return FindManagerQuietly<ArkManager>() != nullptr ? &overManager : nullptr;
}

void ArkPassLink::UseForTests(ArkPassLink* link) { g_testLink = link; }

void ArkPassLink::AddCurrency(ECurrencyType type, int32_t amount) {
  if (ArkManager* ark = FindManagerQuietly<ArkManager>()) ark->AddCurrency(type, amount);
}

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
