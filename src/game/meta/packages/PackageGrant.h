#pragma once
// The contents of a paid package, granted all or nothing. Every line is checked first (a chip
// line needs a chip the chip manager knows, a currency line a wallet that can receive it); when
// one cannot be granted nothing is. Then the lines are applied without saving, as one whole change
// of the wallet (CurrencyManager::BeginWholeChange); a failure half-way puts the wallet and the
// chip inventory back as they were, with no change message for any of it. The owner then records the purchase
// and calls QueueSaveBatch, which queues the wallet, the chips, the equipment and the owner's
// record in one call, so they leave together in the save queue's next batch (the batch that also reports the
// purchase's grant delivered). Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/meta/chips/Chip.h"
#include "game/meta/equipment/Equipment.h"
#include "game/meta/currency/RewardMap.h"
#include "game/save/SaveDataTypes.h"

namespace game {

// One line of a package: a chip (chipId above 0) or a currency (currencyType, amount above 0).
struct PackageRewardLine {
  int32_t currencyType = -1;
  int32_t amount = 0;
  int32_t chipId = 0;
};

struct PackageGrantResult {
  RewardMap rewards;             // what the currency lines turned into, summed per type
  std::vector<Chip> grantedChips;  // chip lines and chips the currency lines generated
  std::vector<Equipment> generatedEquipment;  // pieces the currency lines generated
};

class PackageGrant {
 public:
  // The granted contents, or none (logged with the prefix) when nothing was granted.
  static std::optional<PackageGrantResult> GrantAll(const std::vector<PackageRewardLine>& lines,
                                                    std::string_view callerName, std::string_view logPrefix);
  // Queues the wallet, the chip inventory and the owner's record together.
  template <class Record>
  static void QueueSaveBatch(ESaveDataType ownerType, const std::shared_ptr<Record>& record) {
    QueueSaveBatchRecord(ownerType, SaveRecord::Of(record));
  }

 private:
  static void QueueSaveBatchRecord(ESaveDataType ownerType, SaveRecord record);
};

}  // namespace game
