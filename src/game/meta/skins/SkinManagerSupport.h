#pragma once
// What the hero-skin and unit-skin managers share: the server clock a hero-skin unlock is stamped
// with (read before anything is spent; none while the server clock is unsynced), the device's UTC
// clock the other unlocks and the rank-ups are stamped with, the rank-5
// move of a skin's currency into its second currency with the wallet's redirect of later gains,
// and the queued save of a manager's record with its failure logged.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/time/ServerTimeManager.h"

namespace game {

using SkinClock = std::function<std::optional<engine::DateTime>()>;

// The override when set (tests), else the synced server clock, else none.
inline std::optional<engine::DateTime> ReadSkinClock(const SkinClock& override) {
  if (override) return override();
  if (auto* clock = FindManagerQuietly<ServerTimeManager>()) {
    if (clock->IsServerTimeSynced()) return clock->NowUnscaled();
    return std::nullopt;
  }
  try {
    return ServerTimeManager::GetSafeServerTime();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The override when it answers (tests), else the device's UTC clock.
inline engine::DateTime ReadDeviceUtcNow(const SkinClock& override) {
  if (override)
    if (std::optional<engine::DateTime> now = override()) return *now;
  return engine::DateTime::UtcNow();
}

// Moves all of `skinCurrency` into `target` and redirects every later gain of it there.
inline void ConvertAndRedirectSkinCurrency(CurrencyManager* wallet, ECurrencyType skinCurrency, ECurrencyType target) {
  if (wallet == nullptr) return;
  wallet->ConvertOwnedSkinCurrency(skinCurrency, target);
  wallet->RegisterSkinCurrencyConversion(skinCurrency, target);
}

// Queues the record; a failure is logged after `failureText` and swallowed.
template <class T>
engine::Task<> QueueSkinRecordSave(SaveDataManager* store, ESaveDataType type, std::shared_ptr<T> record,
                                   std::string failureText) {
  if (store == nullptr) co_return;
  std::exception_ptr failure;
  try {
    co_await store->SaveDataAsync(type, std::move(record));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError(failureText + RLog::MessageOf(failure));
}

}  // namespace game
