#pragma once
// What the package owners read at start-up: their table (a text asset through the resource
// manager) and their saved record. A failure is logged under the owner's prefix and never thrown:
// a missing or broken table leaves the owner without packages, a failed record load leaves it
// with none bought.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/tasks/Task.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/save/SaveDataManager.h"

namespace game {

// Hands the table's text (without a byte-order mark) to `load`.
void LoadPackageTable(std::string_view path, const std::string& logPrefix,
                      const std::function<void(std::string_view)>& load);

// Hands the saved record of `type` to `apply` when the save store has one; `failureText` follows
// the prefix in the log line of a failed load.
template <class Record>
engine::Task<> LoadPackageRecordAsync(ESaveDataType type, std::string logPrefix, std::string failureText,
                                      std::function<void(const Record&)> apply) {
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  if (store == nullptr) co_return;
  std::exception_ptr failure;
  try {
    std::shared_ptr<Record> record = co_await store->LoadDataAsync<Record>(type);
    if (record) apply(*record);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError(logPrefix + failureText + RLog::MessageOf(failure));
}

}  // namespace game
