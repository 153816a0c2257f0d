// ArkManager: the Ark purse with the key limit (keys beyond what is left to draw become ArkGold
// or ArkGem at the option row's exchange amounts), one change message per currency, and the
// badges the purse feeds. ArkCurrency (1004) is the general purse's and refused here.

#include <algorithm>

#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/ark/ArkDataService.h"
#include "game/modes/ark/ArkManager.h"
#include "game/ui/reddot/RedDotManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

// Grants, spends and exchanges Ark currencies through the currency service, which holds the
// balances, then tells the rest of the game. A change first reaches the service, then
// DispatchCurrencyChanged reads the new balance back into a message, then the red dots are
// checked, so this order must stay. Single grants apply the key limit inside GrantCurrency, while
// batches go through SubstituteGachaKeyRewards, and both measure the free room with
// GetKeepableKeySlots before anything is credited. AddCurrenciesDirect leaves the limit out.
std::string Refusal(const char* operation) {
  return std::string("[ArkManager] ArkCurrency는 CurrencyManager를 통해 관리해야 합니다. ") + operation + " 사용 금지!";
}

bool IsKey(ECurrencyType type) {
  return type == ECurrencyType::ArkRareGachaKey || type == ECurrencyType::ArkEpicGachaKey;
}

int32_t AmountOf(const ArkCurrencyMap& rewards, ECurrencyType type) {
  const auto it = rewards.find(type);
  return it != rewards.end() ? it->second : 0;
}

}  // namespace

// This is a range test on the enum codes, so it relies on the Ark currencies being numbered
// between ArkGem and ArkEpicGachaKey; a type numbered outside these two counts as general.
bool ArkManager::IsArkCurrencyType(ECurrencyType type) {
  const int32_t code = static_cast<int32_t>(type);
  return code >= static_cast<int32_t>(ECurrencyType::ArkGem) && code <= static_cast<int32_t>(ECurrencyType::ArkEpicGachaKey);
}

// A missing type starts at 0 because the index operator inserts it. The sum is made in 64 bits and
// clamped, so 2147483647 plus 1 stays at 2147483647 and does not wrap.
void ArkManager::AddToRewardDict(ArkCurrencyMap& rewards, ECurrencyType type, int32_t amount) {
  const int64_t sum = static_cast<int64_t>(rewards[type]) + amount;
  rewards[type] = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

int32_t ArkManager::GetCurrency(ECurrencyType type) const {
  if (type == ECurrencyType::ArkCurrency) {
    RLog::LogError("[ArkManager] ArkCurrency는 CurrencyManager를 통해 조회해야 합니다. GetCurrency 사용 금지!");
    return 0;
  }
  return _currencyService ? _currencyService->GetCurrency(type) : 0;
}

// Both key types share one limit. With 10 items left to draw, 3 rare and 2 epic keys held, 5 more
// may be kept; with 12 keys held the answer is 0, not -2. Callers use the result as an upper bound
// for a clamp, so it must not be negative.
int32_t ArkManager::GetKeepableKeySlots() const {
  if (_saveData == nullptr) return 0;
  const int32_t free = CountAvailableGachaItems() - _saveData->arkRareKey - _saveData->arkEpicKey;
  return std::max(free, 0);
}

// Call this after the balance has changed: NewAmount is read here, at the moment of sending.
// Without a broker the change stands and no message goes out.
void ArkManager::DispatchCurrencyChanged(ECurrencyType type, int32_t changeAmount) {
  pellum::IMessageBrokerService* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (broker == nullptr) return;
  CurrencyChangedEventData changed;
  changed.CurrencyType = type;
  changed.NewAmount = GetCurrency(type);
  changed.ChangeAmount = changeAmount;  // published unstamped: the Ark purse's changes carry no time
  broker->PublishSafe(changed);
}

void ArkManager::UpdateRedDot(ECurrencyType type) {
  RedDotManager* dots = FindManagerQuietly<RedDotManager>();
  if (dots == nullptr) return;
  if (IsKey(type)) {
    dots->CheckArkGachaAvailability();
  } else if (type == ECurrencyType::ArkGem || type == ECurrencyType::ArkGold) {
    dots->CheckArkUpgradeAvailability();
  }
}

// Returns what was really credited, which may differ from the request in type and amount. An empty
// map means that the type was refused or the currency service is absent.
ArkCurrencyMap ArkManager::GrantCurrency(ECurrencyType type, int32_t amount) {
  ArkCurrencyMap paid;
  if (type == ECurrencyType::ArkCurrency) {
    RLog::LogError(Refusal("AddCurrency"));
    return paid;
  }
  if (!_currencyService) return paid;
  if (IsKey(type)) {
    // With 5 rare keys and room for 2, kept is 2 and surplus is 3. An amount of zero or less gives
    // a surplus below 1 and so takes the plain path at the end.
    const int32_t kept = std::min(amount, GetKeepableKeySlots());
    const int32_t surplus = amount - std::max(kept, 0);
    if (surplus >= 1) {
      // Without an option row, or with a rate below 1, the surplus stays in its own key type and
      // is credited beyond the limit, so the player does not lose it.
      ECurrencyType converted = type;
      int64_t convertedAmount = surplus;
      if (std::shared_ptr<ArkOptionData1SO> row = _dataService ? _dataService->GetArkOptionData1() : nullptr) {
        const int32_t rate = type == ECurrencyType::ArkRareGachaKey ? row->rareKeyExchangeAmount : row->epicKeyExchangeAmount;
        if (rate >= 1) {
          converted = type == ECurrencyType::ArkRareGachaKey ? ECurrencyType::ArkGold : ECurrencyType::ArkGem;
          // Widened before multiplying, since surplus times rate can pass the 32-bit range; the
          // cap follows below. A surplus of 3 at a rate of 100 becomes 300 ArkGold.
          convertedAmount = static_cast<int64_t>(surplus) * rate;
        }
      }
      const int32_t exchanged = static_cast<int32_t>(std::min<int64_t>(convertedAmount, INT32_MAX));
      // Skipped when no key fits, so no message with a change of 0 is sent.
      if (kept >= 1) {
        _currencyService->AddCurrency(type, kept);
        DispatchCurrencyChanged(type, kept);
        AddToRewardDict(paid, type, kept);
      }
      _currencyService->AddCurrency(converted, exchanged);
      DispatchCurrencyChanged(converted, exchanged);
      // Adds to the entry and does not overwrite it: when the surplus stayed as keys, kept and
      // surplus share one type, and 2 plus 3 is reported as 5.
      AddToRewardDict(paid, converted, exchanged);
      UpdateRedDot(type);
      if (converted != type) UpdateRedDot(converted);
      return paid;
    }
  }
  _currencyService->AddCurrency(type, amount);
  DispatchCurrencyChanged(type, amount);
  UpdateRedDot(type);
  AddToRewardDict(paid, type, amount);
  return paid;
}

// The service decides whether the balance suffices. On a refusal nothing is announced and no badge
// is checked; on success the message carries the amount as a negative change.
bool ArkManager::SpendCurrency(ECurrencyType type, int32_t amount) {
  if (type == ECurrencyType::ArkCurrency) {
    RLog::LogError(Refusal("SpendCurrency"));
    return false;
  }
  if (!_currencyService || !_currencyService->SpendCurrency(type, amount)) return false;
  DispatchCurrencyChanged(type, -amount);
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) {
    if (IsKey(type)) dots->CheckArkGachaAvailability();
    if (type == ECurrencyType::ArkGem || type == ECurrencyType::ArkGold) dots->CheckArkUpgradeAvailability();
  }
  return true;
}

// Works out the exchange without crediting anything. The flag is true only if some surplus key
// really turned into ArkGold or ArkGem, so a caller can tell an exchange from an unchanged reward.
std::pair<ArkCurrencyMap, bool> ArkManager::SubstituteGachaKeyRewards(const ArkCurrencyMap& rewards) const {
  if (rewards.empty()) return {{}, false};
  const int32_t rare = AmountOf(rewards, ECurrencyType::ArkRareGachaKey);
  const int32_t epic = AmountOf(rewards, ECurrencyType::ArkEpicGachaKey);
  if (rare < 1 && epic < 1) return {rewards, false};
  const int32_t free = GetKeepableKeySlots();
  // If every key fits, the rewards go back as they came, including entries below 1, which the
  // rebuilding loop further down would drop.
  if (free >= std::max(rare, 0) + std::max(epic, 0)) return {rewards, false};
  std::shared_ptr<ArkOptionData1SO> row = _dataService ? _dataService->GetArkOptionData1() : nullptr;
  const int32_t rareRate = row ? row->rareKeyExchangeAmount : 0;
  const int32_t epicRate = row ? row->epicKeyExchangeAmount : 0;
  // Rare keys take the free room first and epic keys get the rest. With 3 rare, 4 epic and 5 free,
  // 3 rare and 2 epic are kept and 2 epic are surplus. Since keptRare is at most free, the second
  // upper bound cannot fall below 0.
  const int32_t keptRare = std::clamp(rare, 0, free);
  const int32_t keptEpic = std::clamp(epic, 0, free - keptRare);
  const int32_t surplusRare = std::max(rare, 0) - keptRare;
  const int32_t surplusEpic = std::max(epic, 0) - keptEpic;

  ArkCurrencyMap out;
  // Merges into what is already there, so exchanged ArkGem joins ArkGem that was in the rewards.
  // Amounts below 1 are skipped to keep empty entries out of the result.
  auto add = [&out](ECurrencyType type, int64_t amount) {
    if (amount < 1) return;
    AddToRewardDict(out, type, static_cast<int32_t>(std::min<int64_t>(amount, INT32_MAX)));
  };
  for (const auto& [type, amount] : rewards) {
    if (amount < 1) continue;
    if (type == ECurrencyType::ArkEpicGachaKey) {
      add(ECurrencyType::ArkEpicGachaKey, keptEpic);
      if (surplusEpic >= 1 && epicRate >= 1) add(ECurrencyType::ArkGem, static_cast<int64_t>(surplusEpic) * epicRate);
      // Without a usable rate the surplus joins the kept keys again, giving the full count back;
      // the flag below then stays false for this type.
      if (surplusEpic >= 1 && epicRate <= 0) add(ECurrencyType::ArkEpicGachaKey, surplusEpic);
    } else if (type == ECurrencyType::ArkRareGachaKey) {
      add(ECurrencyType::ArkRareGachaKey, keptRare);
      if (surplusRare >= 1 && rareRate >= 1) add(ECurrencyType::ArkGold, static_cast<int64_t>(surplusRare) * rareRate);
      if (surplusRare >= 1 && rareRate <= 0) add(ECurrencyType::ArkRareGachaKey, surplusRare);
    } else {
      add(type, amount);
    }
  }
  const bool exchanged = (surplusRare >= 1 && rareRate >= 1) || (surplusEpic >= 1 && epicRate >= 1);
  return {std::move(out), exchanged};
}

void ArkManager::AddCurrencies(const ArkCurrencyMap& rewards) {
  if (rewards.empty()) return;
  // The presence of the type is enough, whatever its amount, and the whole batch is refused before
  // any of it is credited.
  if (rewards.contains(ECurrencyType::ArkCurrency)) {
    RLog::LogError(Refusal("AddCurrencies"));
    return;
  }
  // The copy is replaced by the exchanged rewards, and the messages and badges below read it too,
  // so they report what was paid and not what was asked for.
  ArkCurrencyMap batch = rewards;
  if (batch.contains(ECurrencyType::ArkRareGachaKey) || batch.contains(ECurrencyType::ArkEpicGachaKey))
    batch = SubstituteGachaKeyRewards(batch).first;
  // The whole batch is credited before the first message, so a listener that reads another balance
  // of the same batch already finds it updated.
  if (_currencyService) _currencyService->AddCurrencies(batch);
  for (const auto& [type, amount] : batch)
    if (amount >= 1) DispatchCurrencyChanged(type, amount);
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) {
    if (batch.contains(ECurrencyType::ArkGold) || batch.contains(ECurrencyType::ArkGem)) dots->CheckArkUpgradeAvailability();
    if (batch.contains(ECurrencyType::ArkRareGachaKey) || batch.contains(ECurrencyType::ArkEpicGachaKey))
      dots->CheckArkGachaAvailability();
  }
}

// Credits keys in full, with no exchange, so the caller must have settled the limit if it matters.
// Ark types go to the Ark purse as one batch and the others to CurrencyManager one by one.
void ArkManager::AddCurrenciesDirect(const ArkCurrencyMap& rewards) {
  if (rewards.empty()) return;
  if (rewards.contains(ECurrencyType::ArkCurrency)) {
    RLog::LogError(Refusal("AddCurrenciesDirect"));
    return;
  }
  ArkCurrencyMap ark;
  ArkCurrencyMap general;
  for (const auto& [type, amount] : rewards) {
    // Entries below 1 reach neither purse, and the message loop below skips them as well.
    if (amount < 1) continue;
    (IsArkCurrencyType(type) ? ark : general)[type] = amount;
  }
  if (!ark.empty() && _currencyService) _currencyService->AddCurrencies(ark);
  if (!general.empty()) {
    if (CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>()) {
      for (const auto& [type, amount] : general) wallet->ModifyCurrency(type, amount, false, true, "AddCurrenciesDirect");
    }
  }
  for (const auto& [type, amount] : rewards)
    if (amount >= 1) DispatchCurrencyChanged(type, amount);
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) {
    if (rewards.contains(ECurrencyType::ArkGold) || rewards.contains(ECurrencyType::ArkGem)) dots->CheckArkUpgradeAvailability();
    if (rewards.contains(ECurrencyType::ArkRareGachaKey) || rewards.contains(ECurrencyType::ArkEpicGachaKey))
      dots->CheckArkGachaAvailability();
  }
}

}  // namespace game
