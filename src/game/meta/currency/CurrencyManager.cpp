/*
 * Holds the player's currency balances and decides where each change of an amount goes.
 * ModifyCurrency first offers the change to RouteSpecialCurrency, which hands membership days, Ark
 * currencies and opened reward items to their own handlers. What remains may be converted to
 * another type when credited, and ModifyCurrencyCore then applies it, announces it and starts a
 * save if asked. SetCurrency and SetCurrencies write balances without routing or messages. Between
 * BeginWholeChange and EndWholeChange messages are held back, so several changes can be kept or
 * undone together.
 */
#include "game/meta/currency/CurrencyManager.h"

#include <limits>

#include "engine/util/Enum.h"
#include "engine/util/Saturate.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/meta/currency/CurrencyChangeRingBuffer.h"
#include "game/meta/currency/CurrencyNeighbours.h"
#include "game/meta/currency/CurrencyUtils.h"
#include "game/modes/ark/ArkManager.h"

namespace game {

REGISTER_MANAGER(CurrencyManager);

namespace {

constexpr int32_t kMinAmount = std::numeric_limits<int32_t>::min();
constexpr int64_t kMaxAmount = std::numeric_limits<int32_t>::max();

// Only the upper end is clamped, so callers must pass a sum that is not below the int32 range.
// They add to a balance of at least 0, which ensures it. For example 2147483000 + 1000 gives
// 2147483647.
int32_t Saturate(int64_t sum) { return sum >= kMaxAmount ? static_cast<int32_t>(kMaxAmount) : static_cast<int32_t>(sum); }

bool IsCoreCurrency(ECurrencyType type) {
  return type == ECurrencyType::Gold || type == ECurrencyType::Gem || type == ECurrencyType::Stamina;
}

}  // namespace

// Both times start at the current UTC time, so a new manager counts no elapsed stamina time before
// LoadStaminaSettings supplies the stored one.
CurrencyManager::CurrencyManager()
    : _lastStaminaUpdate(engine::DateTime::UtcNow()), _lastDoubleRewardResetDate(engine::DateTime::UtcNow().Date()) {}

// ---- currency types ----

bool CurrencyManager::IsUnitKitType(ECurrencyType type) {
  // The type tests here compare numeric codes, so renumbering the enum or adding a member inside a
  // range changes what they accept. This one covers two separate ranges.
  const auto v = static_cast<int32_t>(type);
  return (v >= 3 && v <= 11) || (v >= 25 && v <= 27);
}
bool CurrencyManager::IsEquipmentKitType(ECurrencyType type) {
  const auto v = static_cast<int32_t>(type);
  return v >= 45 && v <= 50;
}
bool CurrencyManager::IsSkinCurrencyType(ECurrencyType type) {
  const auto v = static_cast<int32_t>(type);
  return v >= 14 && v <= 22;
}
bool CurrencyManager::IsSkinBoxType(ECurrencyType type) { return CurrencyUtils::NameBeginsWith(type, "skinbox"); }
bool CurrencyManager::IsRelicBoxType(ECurrencyType type) {
  return CurrencyUtils::NameBeginsWith(type, "Relicbox_") || CurrencyUtils::NameBeginsWith(type, "Relic_piecebox_");
}
bool CurrencyManager::IsRandomChipType(ECurrencyType type) { return CurrencyUtils::IsRandomChip(type); }
bool CurrencyManager::IsRandomEquipmentType(ECurrencyType type) { return CurrencyUtils::IsRandomEquipment(type); }
bool CurrencyManager::IsSpecificRarityChipType(ECurrencyType type) {
  const auto v = static_cast<int32_t>(type);
  return v >= 37 && v <= 43;
}
bool CurrencyManager::IsRandomMinionPieceType(ECurrencyType type) {
  const auto v = static_cast<int32_t>(type);
  return v >= 418 && v <= 420;
}
bool CurrencyManager::IsArkCurrency(ECurrencyType type) {
  const auto v = static_cast<int32_t>(type);
  return v >= 1000 && v <= 1003;
}
bool CurrencyManager::IsMembershipDayCurrency(ECurrencyType type) {
  return type == ECurrencyType::VIPMembershipDay || type == ECurrencyType::VVIPMembershipDay;
}

EChipRarityType CurrencyManager::GetChipRarityFromCurrencyType(ECurrencyType currencyType) {
  const auto v = static_cast<int32_t>(currencyType);
  // Code 38 gives rarity value 1 and code 43 gives 6. Code 37 is also a specific rarity chip but
  // reaches Common through the fallback, as does any unrelated type.
  if (v >= 38 && v <= 43) return static_cast<EChipRarityType>(v - 37);
  return EChipRarityType::Common;
}

// ---- amounts ----

int32_t CurrencyManager::GetCurrency(ECurrencyType currencyType) const {
  // Experience lives in the player profile, not in _currencies.
  if (currencyType == ECurrencyType::EXP) {
    return ProfileCurrentExp(const_cast<CurrencyManager*>(this)->GetManager<PlayerDataManager>());
  }
  const auto it = _currencies.find(currencyType);
  return it == _currencies.end() ? 0 : it->second;
}

// Sets the amount without a message or a save, and a negative one becomes 0. A core currency also
// loses its spent-to-zero mark, because a balance set from outside was not spent by the player.
void CurrencyManager::SetCurrency(ECurrencyType currencyType, int32_t amount) {
  _currencies[currencyType] = amount < 0 ? 0 : amount;
  if (IsCoreCurrency(currencyType)) _spentToZero.erase(currencyType);
}

void CurrencyManager::SetCurrencies(const CurrencyMap& currencies) {
  for (const auto& [type, amount] : currencies) SetCurrency(type, amount);
}

// Announces only a real difference: a balance of 100 set to 70 publishes 70 with a change of -30,
// and an equal amount publishes nothing.
void CurrencyManager::SyncServerCurrency(ECurrencyType currencyType, int32_t amount) {
  const int32_t clamped = amount < 0 ? 0 : amount;
  const int32_t old = GetCurrency(currencyType);
  if (clamped == old) return;
  SetCurrency(currencyType, clamped);
  Publish(currencyType, clamped, static_cast<int32_t>(static_cast<int64_t>(clamped) - old));
}

bool CurrencyManager::CanAfford(ECurrencyType currencyType, int32_t amount, bool isShowItemDisplay) {
  // A lack of experience never opens the shortage popup.
  if (currencyType == ECurrencyType::EXP) return GetCurrency(ECurrencyType::EXP) >= amount;
  const int32_t current = GetCurrency(currencyType);
  if (current >= amount) return true;
  if (isShowItemDisplay) ShowShortagePopup(currencyType, current, amount);
  return false;
}

bool CurrencyManager::SpendCurrency(ECurrencyType currencyType, int32_t amount, bool autoSave) {
  // Negating INT32_MIN is undefined, and a negative spend would be a credit.
  if (amount < 0) return false;
  // Experience and membership days cannot be spent this way: their branches refuse an amount that
  // is not positive.
  return ModifyCurrency(currencyType, -amount, false, autoSave, "SpendCurrency");
}

// Days go to the membership manager and are not added to _currencies. Without that manager the
// credit fails.
bool CurrencyManager::CreditMembershipDays(ECurrencyType currencyType, int32_t amount) {
  if (amount <= 0) return false;
  auto* membership = GetManager<MembershipManager>();
  return membership != nullptr && membership->ActivateMembershipByDays(currencyType, amount);
}

// An empty result means the change is an ordinary one and the caller must go on with it. A value
// means it was dealt with here, and tells whether it succeeded.
std::optional<bool> CurrencyManager::RouteSpecialCurrency(ECurrencyType currencyType, int32_t amount,
                                                          CurrencyMap* obtainedKits, std::vector<Chip>* generatedChips,
                                                          std::vector<Equipment>* generatedEquipments, bool autoSave,
                                                          bool reporting) {
  if (IsMembershipDayCurrency(currencyType)) {
    const bool ok = CreditMembershipDays(currencyType, amount);
    if (ok && reporting && obtainedKits) engine::AddSaturated((*obtainedKits)[currencyType], amount);
    return ok;
  }
  if (IsArkCurrency(currencyType)) {
    // The lowest int32 has no positive counterpart, so it is refused before the negation below.
    if (amount == kMinAmount) return false;
    auto* ark = GetManager<ArkManager>();
    if (ark == nullptr) return false;
    if (amount < 0) return ark->SpendCurrency(currencyType, -amount);
    ark->AddCurrency(currencyType, amount);
    return true;
  }
  // Reward items are opened only when credited. Spending one of these types goes on as an ordinary
  // deduction from its own balance.
  if (amount < 1) return std::nullopt;

  CurrencyMap kits;
  std::vector<Chip> chips;
  std::vector<Equipment> equipments;
  // The handlers need somewhere to write, so results the caller did not ask for go to local
  // containers and are dropped.
  CurrencyMap& kitsOut = obtainedKits ? *obtainedKits : kits;
  std::vector<Chip>& chipsOut = generatedChips ? *generatedChips : chips;
  std::vector<Equipment>& equipmentsOut = generatedEquipments ? *generatedEquipments : equipments;
  // The basic form always saves the chip and equipment inventories; the full form when asked.
  const bool saveInventory = reporting ? autoSave : true;
  if (currencyType == ECurrencyType::RandomKit) return HandleRandomKitReward(amount, kitsOut);
  if (IsSkinBoxType(currencyType)) return HandleSkinBoxReward(currencyType, amount, kitsOut);
  if (IsRandomChipType(currencyType)) return HandleRandomChipReward(currencyType, amount, chipsOut, saveInventory);
  if (IsSpecificRarityChipType(currencyType)) {
    return HandleSpecificRarityChipReward(currencyType, amount, chipsOut, saveInventory);
  }
  if (currencyType == ECurrencyType::RandomEquipmentKit) return HandleRandomEquipmentKitReward(amount, kitsOut);
  if (IsRandomEquipmentType(currencyType)) {
    return HandleRandomEquipmentReward(currencyType, amount, equipmentsOut, saveInventory);
  }
  if (IsRandomMinionPieceType(currencyType)) return HandleRandomMinionPieceReward(currencyType, amount, kitsOut);
  if (IsRelicBoxType(currencyType)) return HandleRelicBoxReward(currencyType, amount, kitsOut);
  return std::nullopt;
}

// The order matters: the relic step may change the type, and the skin lookup then uses that
// result. The map is read once, so a chain of registered conversions is not followed to its end.
ECurrencyType CurrencyManager::ConvertForCredit(ECurrencyType currencyType) {
  ECurrencyType converted = currencyType;
  TryConvertMaxedRelicPiece(currencyType, converted);
  if (const auto it = _skinCurrencyConversionMap.find(converted); it != _skinCurrencyConversionMap.end()) {
    converted = it->second;
  }
  return converted;
}

bool CurrencyManager::TryConvertMaxedRelicPiece(ECurrencyType from, ECurrencyType& to) {
  // Set before any check, so each early return leaves the type unconverted.
  to = from;
  auto* relics = GetManager<RelicManager>();
  if (relics == nullptr) return false;
  const RelicData* relic = relics->GetRelicDataByPieceCurrency(from);
  if (relic == nullptr) return false;
  if (!relics->IsOwned(relic->id) || !relics->IsMaxRank(relic->id)) return false;
  const auto grade = static_cast<int32_t>(relic->grade);
  if (grade < 0 || grade > 2) return false;
  // Grades 0, 1 and 2 become codes 1094, 1095 and 1096. The range check above keeps other grades
  // from being cast to an unrelated type.
  to = static_cast<ECurrencyType>(1094 + grade);
  return true;
}

bool CurrencyManager::ModifyCurrency(ECurrencyType currencyType, int32_t amount, bool isNaturalRecovery, bool autoSave,
                                     std::string_view callerMember) {
  if (auto routed = RouteSpecialCurrency(currencyType, amount, nullptr, nullptr, nullptr, autoSave, false)) {
    return *routed;
  }
  // Only credits are converted. A deduction must hit the balance it names, or a converted type
  // could never be spent down.
  const ECurrencyType target = amount >= 1 ? ConvertForCredit(currencyType) : currencyType;
  return ModifyCurrencyCore(target, amount, isNaturalRecovery, autoSave, callerMember);
}

bool CurrencyManager::ModifyCurrency(ECurrencyType currencyType, int32_t amount, CurrencyMap& obtainedKits,
                                     std::vector<Chip>& generatedChips, std::vector<Equipment>& generatedEquipments,
                                     bool isNaturalRecovery, bool autoSave, std::string_view callerMember) {
  // Cleared before routing, so even a failed call leaves nothing from an earlier one.
  obtainedKits.clear();
  generatedChips.clear();
  generatedEquipments.clear();
  if (auto routed = RouteSpecialCurrency(currencyType, amount, &obtainedKits, &generatedChips, &generatedEquipments,
                                         autoSave, true)) {
    return *routed;
  }
  if (amount < 1) return ModifyCurrencyCore(currencyType, amount, isNaturalRecovery, autoSave, callerMember);
  const ECurrencyType target = ConvertForCredit(currencyType);
  if (!ModifyCurrencyCore(target, amount, isNaturalRecovery, autoSave, callerMember)) return false;
  // Reported under the type that was really credited, so a converted relic piece appears as its
  // replacement.
  engine::AddSaturated(obtainedKits[target], amount);
  return true;
}

bool CurrencyManager::ModifyCurrency(ECurrencyType currencyType, int32_t amount, CurrencyMap& obtainedKits,
                                     bool isNaturalRecovery, bool autoSave, std::string_view callerMember) {
  std::vector<Chip> chips;
  std::vector<Equipment> equipments;
  return ModifyCurrency(currencyType, amount, obtainedKits, chips, equipments, isNaturalRecovery, autoSave,
                        callerMember);
}

// Steps 5 to 16 of the basic form, on the code reached after the conversions.
bool CurrencyManager::ModifyCurrencyCore(ECurrencyType currencyType, int32_t amount, bool isNaturalRecovery,
                                         bool autoSave, std::string_view callerMember) {
  if (currencyType == ECurrencyType::EXP) {
    auto* profile = GetManager<PlayerDataManager>();
    // Experience can only grow; zero and negative amounts are refused.
    if (amount <= 0 || profile == nullptr) return false;
    ProfileAddExp(profile, amount);
    Publish(ECurrencyType::EXP, ProfileCurrentExp(profile), amount);
    return true;
  }
  // Comes before the affordability test, which negates the amount.
  if (amount == kMinAmount) return false;
  if (amount < 0 && !CanAfford(currencyType, -amount, false)) return false;

  // A negative stored balance counts as 0, which also keeps the sum within what Saturate accepts.
  int32_t before = GetCurrency(currencyType);
  if (before < 0) before = 0;
  int64_t value = Saturate(static_cast<int64_t>(before) + amount);
  if (currencyType == ECurrencyType::Stamina) {
    if (amount < 0) {
      // Spent stamina also earns battle pass XP, one point for each stamina. The affordability
      // check has passed by now, so a refused spend earns none.
      if (auto* pass = GetManager<BattlePassManager>()) pass->AddBattlePassXP("SkinBattlePass", -amount);
    }
    // Natural recovery stops at the normal maximum, while other changes may reach the overflow
    // limit.
    const int64_t cap = isNaturalRecovery ? MaxStamina() : _cachedOverflowLimit;
    value = std::min(value, cap);
  }
  const int32_t newAmount = value < 0 ? 0 : static_cast<int32_t>(value);
  _currencies[currencyType] = newAmount;
  UpdateCoreZeroState(currencyType, amount, newAmount);

  if (currencyType == ECurrencyType::Gold) {
    CurrencyChangeRingBuffer::Append(before, amount, newAmount, std::string(callerMember));
  }
  // Sent after the balance and the zero mark are stored, so a subscriber that reads them back sees
  // the new values.
  Publish(currencyType, newAmount, amount);
  if (currencyType == ECurrencyType::Stamina && amount < 0) {
    const int32_t max = MaxStamina();
    // Fires only on the step from full to below full. With a maximum of 100, going from 105 to 95
    // notifies the stamina manager, and going on from 95 to 90 does not.
    if (before >= max && newAmount < max) {
      if (auto* stamina = GetManager<StaminaManager>()) stamina->OnStaminaConsumed();
    }
  }
  if (autoSave) StartCurrencySave();
  return true;
}

// Remembers which core currencies reached 0 by spending. Spending all of 500 gold adds the mark,
// and a later credit of 10 removes it. A change of zero or more that ends at 0 leaves the mark as
// it was.
void CurrencyManager::UpdateCoreZeroState(ECurrencyType currencyType, int32_t amount, int32_t newAmount) {
  if (!IsCoreCurrency(currencyType)) return;
  if (newAmount != 0) {
    _spentToZero.erase(currencyType);
  } else if (amount < 0) {
    _spentToZero.insert(currencyType);
  }
}

void CurrencyManager::BeginWholeChange() {
  // Changes can be nested. Each level keeps its own copy of the balances and the number of
  // messages already held, so it can undo its own part alone.
  _wholeChanges.push_back(WholeChange{_currencies, _spentToZero, _heldChanges.size()});
}

void CurrencyManager::EndWholeChange(bool keep, bool autoSave) {
  if (_wholeChanges.empty()) return;
  WholeChange change = std::move(_wholeChanges.back());
  _wholeChanges.pop_back();
  if (!keep) {
    _currencies = std::move(change.amounts);
    _spentToZero = std::move(change.spentToZero);
    // Drops only the messages held since this level began. If the outer level held 2 and this one
    // added 3, the first 2 remain.
    _heldChanges.resize(change.heldFrom);
    // A save started during the change may have carried amounts that are now undone, so the
    // restored ones are saved again.
    if (autoSave) StartCurrencySave();
    return;
  }
  // An inner change that is kept still depends on the outer one, so its messages wait until the
  // outermost level ends.
  if (!_wholeChanges.empty()) return;
  std::vector<HeldChange> held;
  // The list is emptied before sending, because a subscriber may start another whole change and
  // hold new messages while this loop runs.
  held.swap(_heldChanges);
  for (const HeldChange& message : held) Publish(message.currencyType, message.newAmount, message.changeAmount);
}

void CurrencyManager::Publish(ECurrencyType currencyType, int32_t newAmount, int32_t changeAmount) {
  if (!_wholeChanges.empty()) {
    // The new amount is stored with the message, so a later change does not alter what this one
    // reports.
    _heldChanges.push_back({currencyType, newAmount, changeAmount});
    return;
  }
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  // Without a broker the message is dropped, but the balance change stands.
  if (broker == nullptr) return;
  CurrencyChangedEventData message;
  message.CurrencyType = currencyType;
  message.NewAmount = newAmount;
  message.ChangeAmount = changeAmount;
  message.UpdateTimestamp();
  broker->PublishSafe(message);
}

// Moves the whole balance and returns the amount moved. With 30 of the original and 5 of the
// target, they end at 0 and 35 and the result is 30. Nothing is moved, published or saved when the
// original holds nothing.
int32_t CurrencyManager::ConvertOwnedSkinCurrency(ECurrencyType originalCurrencyType,
                                                  ECurrencyType convertedCurrencyType) {
  if (originalCurrencyType == convertedCurrencyType) return 0;
  const int32_t moved = GetCurrency(originalCurrencyType);
  if (moved <= 0) return 0;
  _currencies[originalCurrencyType] = 0;
  // Saturates like every credit: the target never wraps past 2147483647.
  const int32_t target = Saturate(static_cast<int64_t>(std::max(GetCurrency(convertedCurrencyType), 0)) + moved);
  _currencies[convertedCurrencyType] = target;
  // Both balances are written before the first message, so no subscriber sees the amount missing
  // from both types.
  Publish(originalCurrencyType, 0, -moved);
  Publish(convertedCurrencyType, target, moved);
  StartCurrencySave();
  return moved;
}

void CurrencyManager::RegisterSkinCurrencyConversion(ECurrencyType originalType, ECurrencyType convertedType) {
  if (originalType == convertedType || originalType == ECurrencyType::None || convertedType == ECurrencyType::None) return;
  if (const auto it = _skinCurrencyConversionMap.find(originalType);
      it != _skinCurrencyConversionMap.end() && it->second != convertedType) {
    RLog::LogError("[CurrencyManager] 스킨 재화 변환 충돌! " + engine::EnumToString(originalType) +
                   ": 기존=" + engine::EnumToString(it->second) + ", 신규=" + engine::EnumToString(convertedType));
  }
  // On a conflict the newest registration wins; the error above only records it.
  _skinCurrencyConversionMap[originalType] = convertedType;
}

// Ark credits are routed to ArkManager, but SetCurrency does not route, so loaded data can put Ark
// amounts in this map. They are removed without a message, and the caller receives the only copy
// and must pass it on.
CurrencyManager::CurrencyMap CurrencyManager::GetAndClearMisplacedArkCurrencies() {
  CurrencyMap taken;
  for (ECurrencyType type : {ECurrencyType::ArkGold, ECurrencyType::ArkGem, ECurrencyType::ArkRareGachaKey,
                             ECurrencyType::ArkEpicGachaKey}) {
    const auto it = _currencies.find(type);
    if (it == _currencies.end() || it->second <= 0) continue;
    taken[type] = it->second;
    _currencies.erase(it);
  }
  return taken;
}

int32_t CurrencyManager::GetMembershipStaminaBonus() const {
  auto* membership = const_cast<CurrencyManager*>(this)->GetManager<MembershipManager>();
  return membership ? membership->GetTotalStaminaLimitIncrease() : 0;
}

void CurrencyManager::LoadStaminaSettings(int32_t baseMaxStamina, engine::DateTime lastUpdate) {
  _baseMaxStamina = baseMaxStamina;
  _lastStaminaUpdate = lastUpdate;
}

std::shared_ptr<const CurrencyDataSO> CurrencyManager::GetCurrencyData(ECurrencyType currencyType) const {
  // A linear search that skips null rows; the first match wins if a type appears twice.
  for (const auto& row : _currencyDataTable) {
    if (row && row->currencyType == currencyType) return row;
  }
  return nullptr;
}

void CurrencyManager::ShowShortagePopup(ECurrencyType currencyType, int32_t currentAmount, int32_t requiredAmount) {
  ShowCurrencyShortagePopup(currencyType, currentAmount, requiredAmount);
}

void CurrencyManager::Cleanup() {
  // Conversions have to be registered again after this. The balances are not touched here.
  _skinCurrencyConversionMap.clear();
  BaseService::Cleanup();
}

}  // namespace game
