/*
 * Grants a package's lines in two passes and queues the resulting records for saving. GrantAll
 * makes the chips and tests the currencies in the first pass, then hands out those same chips in
 * the second, so an unknown chip or a refused currency is normally found before the wallet or
 * inventory is touched. The batch is built from the managers' state at the moment of the call, so
 * it has to be queued after the grant.
 */
#include "game/meta/packages/PackageGrant.h"

#include <exception>
#include <stdexcept>
#include "engine/util/Saturate.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/chips/EChipAcquireSource.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/equipment/Equipment.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/save/SaveDataManager.h"

namespace game {

std::optional<PackageGrantResult> PackageGrant::GrantAll(const std::vector<PackageRewardLine>& lines,
                                                         std::string_view callerName, std::string_view logPrefix) {
  const std::string prefix(logPrefix);
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  ChipManager* chipOwner = FindManagerQuietly<ChipManager>();
  // Check every line before anything changes.
  std::vector<ChipManager::ChipPtr> madeChips;
  // A line with neither a chip nor a positive amount of a currency is passed over in both loops
  // and does not fail the grant.
  for (const PackageRewardLine& line : lines) {
    if (line.chipId > 0) {
      ChipManager::ChipPtr chip = chipOwner != nullptr ? chipOwner->CreateChipByID(line.chipId, 1) : nullptr;
      if (!chip) {
        RLog::LogError(prefix + "알 수 없는 칩이라 패키지를 지급하지 않습니다: " + std::to_string(line.chipId));
        return std::nullopt;
      }
      madeChips.push_back(std::move(chip));
    } else if (line.currencyType != -1 && line.amount > 0) {
      const auto type = static_cast<ECurrencyType>(line.currencyType);
      // Each line is tested alone against the wallet as it stands now. Two lines of one currency
      // can both pass here and the second can still be refused by ModifyCurrency, which the catch
      // block handles.
      if (wallet == nullptr || !engine::EnumIsDefined(type) || !wallet->CanReceive(type, line.amount)) {
        RLog::LogError(prefix + "지급할 수 없는 재화라 패키지를 지급하지 않습니다: " + std::to_string(line.currencyType));
        return std::nullopt;
      }
    }
  }
  if (wallet != nullptr) wallet->BeginWholeChange();
  // Taken before the first AddToInventory, because the catch block loads it back into the chip
  // manager.
  const std::shared_ptr<ChipSaveDataType> chipsBefore = chipOwner != nullptr ? chipOwner->GetChipSaveData() : nullptr;
  PackageGrantResult result;
  try {
    size_t nextChip = 0;
    for (const PackageRewardLine& line : lines) {
      if (line.chipId > 0) {
        // madeChips holds one chip per chip line in line order, and both loops use the same chipId
        // test. For the lines chip, currency, chip, the counter gives chip 0 to the first line and
        // chip 1 to the third.
        const ChipManager::ChipPtr& chip = madeChips[nextChip++];
        chipOwner->AddToInventory(chip, false, true, EChipAcquireSource::Package);
        result.grantedChips.push_back(*chip);
      } else if (line.currencyType != -1 && line.amount > 0) {
        CurrencyManager::CurrencyMap kits;
        std::vector<Chip> generatedChips;
        std::vector<Equipment> generatedEquipment;
        if (!wallet->ModifyCurrency(static_cast<ECurrencyType>(line.currencyType), line.amount, kits, generatedChips,
                                    generatedEquipment, false, false, callerName)) {
          // Thrown so that a refusal takes the same undo path as an exception from a manager.
          throw std::runtime_error("재화 지급 실패: " + std::to_string(line.currencyType));
        }
        for (const auto& [type, amount] : kits) engine::AddSaturated(result.rewards[type], amount);
        for (Chip& chip : generatedChips) result.grantedChips.push_back(std::move(chip));
        for (Equipment& piece : generatedEquipment) result.generatedEquipment.push_back(std::move(piece));
      }
    }
  } catch (...) {
    RLog::LogError(prefix + "패키지 지급 중 실패 - 지급을 되돌립니다: " + RLog::MessageOf(std::current_exception()));
    if (wallet != nullptr) wallet->EndWholeChange(false, false);
    if (chipOwner != nullptr && chipsBefore) chipOwner->LoadFromSaveData(*chipsBefore);
    return std::nullopt;
  }
  if (wallet != nullptr) wallet->EndWholeChange(true, false);
  return result;
}

void PackageGrant::QueueSaveBatchRecord(ESaveDataType ownerType, SaveRecord record) {
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  if (store == nullptr) return;
  SaveDataManager::RecordMap batch;
  if (CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>())
    batch[ESaveDataType::Currency] = SaveRecord::Of(wallet->BuildCurrencySaveData());
  if (ChipManager* chipOwner = FindManagerQuietly<ChipManager>())
    batch[ESaveDataType::Chips] = SaveRecord::Of(chipOwner->GetChipSaveData());
  if (EquipmentManager* equipment = FindManagerQuietly<EquipmentManager>())
    batch[ESaveDataType::Equipment] = SaveRecord::Of(equipment->CreateEquipmentSaveData());
  // Set last, so the owner's record wins if ownerType is one of the three types above.
  batch[ownerType] = std::move(record);
  store->SaveMultipleDataAsync(std::move(batch)).Forget();
}

}  // namespace game
