/*
 * Holds the journal and reset hooks that the manager doubles share, and scripts the outcome of the
 * currency load.
 */
#include "support/ManagerDoubles.h"

namespace support {

namespace {
std::vector<std::function<void()>>& Resets() {
  // A function-local static is built on first use, so a reset can be registered during static
  // initialization of another source file.
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

std::vector<std::string>& ManagerJournal() {
  static std::vector<std::string> journal;
  return journal;
}

std::vector<std::string> JournalWith(const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& entry : ManagerJournal()) {
    if (entry.starts_with(prefix)) out.push_back(entry);
  }
  return out;
}

void RegisterScriptReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetManagerDoubles() {
  ManagerJournal().clear();
  // The hooks stay registered and run again at each reset. They run after the journal is cleared,
  // so anything they journal remains.
  for (const auto& reset : Resets()) reset();
  TestServerManager::NewAccount() = false;
  TestRemoteConfigManager::Next() = {};
  TestCurrencyManager::StartsApplied() = false;
  TestPlayerDataManager::Outcomes().clear();
  TestStageManager::Stages().clear();
}

ScopedManagerType::~ScopedManagerType() {
  // With no earlier registration to put back, the name is removed from the catalog.
  if (_previous) {
    game::ManagerCatalog::Replace(std::move(*_previous));
  } else {
    game::ManagerCatalog::Remove(_name);
  }
}

engine::Task<bool> TestPlayerDataManager::LoadAndApplyServerCurrencyDataAsync() {
  ManagerJournal().push_back("currency-load");
  auto& outcomes = Outcomes();
  Outcome outcome = Outcome::Rejected;
  // Each call uses up one scripted outcome, and an empty script means Rejected: with Throws,
  // Applied queued, the first call throws, the second returns true and the third returns false.
  if (!outcomes.empty()) {
    outcome = outcomes.front();
    outcomes.erase(outcomes.begin());
  }
  if (outcome == Outcome::Throws) throw std::runtime_error("currency load failed");
  if (outcome == Outcome::Applied) {
    if (auto* currency = TestCurrencyManager::Current()) currency->SetServerDataApplied(true);
    co_return true;
  }
  co_return false;
}

}  // namespace support
