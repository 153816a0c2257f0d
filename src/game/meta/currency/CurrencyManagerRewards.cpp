// The wallet's boxes: each handler rolls a box's contents on the wallet's random source, credits
// them through the basic ModifyCurrency (not natural recovery, no save, the handler's name as
// caller) or adds the items to their inventories, and reports what came out.

#include <algorithm>
#include <array>
#include <exception>

#include "engine/core/TypeName.h"
#include "engine/util/Enum.h"
#include "engine/util/Saturate.h"
#include "engine/util/String.h"
#include "engine/util/Json.h"
#include "game/core/util/RLog.h"
#include "game/data/BalanceValueManager.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/currency/CurrencyNeighbours.h"
#include "game/meta/currency/DropDataManager.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/battle/minions/MinionManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/server/ServerManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/services/analytics/AnalyticsEventLogger.h"
#include "game/services/analytics/AnalyticsEventParams.h"

namespace game {

namespace {

// Turns random box currencies into concrete rewards. A typical currency handler tallies its rolls
// in a local map, credits that tally with one call per currency type through CreditAll, then
// merges it into the caller's report with saturating addition. Chips and equipment instead go into
// their managers' inventories one piece at a time, with a copy appended to the report. Draws made
// here go through DrawBelow, while chip effects, rarities and tiers are picked by the managers.
// Some handlers start a save themselves and others leave that to the caller, so check this before
// adding a new call.
constexpr const char* kCurrencyRewardsLog = "[CurrencyManager] ";

// Pairs each kit with the unit whose unlock makes it droppable. GetUnlockedUnitKits walks the
// table in this order, so reordering it changes which kit a given draw index selects.
constexpr std::array<std::pair<ECurrencyType, EUnitType>, 12> kUnitKits{{
    {ECurrencyType::ArchonKit, EUnitType::Archon},
    {ECurrencyType::CarrierKit, EUnitType::Carrier},
    {ECurrencyType::DragoonKit, EUnitType::Dragoon},
    {ECurrencyType::DrFrostKit, EUnitType::DrFrost},
    {ECurrencyType::MarauderKit, EUnitType::Marauder},
    {ECurrencyType::TemplerKit, EUnitType::Templer},
    {ECurrencyType::TurretKit, EUnitType::Turret},
    {ECurrencyType::VesselKit, EUnitType::Vessel},
    {ECurrencyType::MarineKit, EUnitType::Marine},
    {ECurrencyType::NinjaKit, EUnitType::Ninja},
    {ECurrencyType::ThorKit, EUnitType::Thor},
    {ECurrencyType::AirManKit, EUnitType::AirMan},
}};

// Used when no unit kit qualifies, which keeps the pool from ever being empty.
constexpr std::array<ECurrencyType, 3> kFallbackKits{ECurrencyType::TurretKit, ECurrencyType::ArchonKit,
                                                     ECurrencyType::MarauderKit};
// The tutorial draw uses a literal bound of 6, which has to stay equal to the length of this
// array.
constexpr std::array<int32_t, 6> kTutorialChips{50006, 50108, 50209, 50303, 50403, 50503};
// HandleRandomEquipmentKitReward draws an index with a literal 6, so a change in length needs a
// change there too.
constexpr std::array<ECurrencyType, 6> kEquipmentKits{ECurrencyType::ArmorKit,  ECurrencyType::CoreKit,
                                                      ECurrencyType::HelmetKit, ECurrencyType::ShieldKit,
                                                      ECurrencyType::ShoesKit,  ECurrencyType::WeaponKit};

std::string NameOf(ECurrencyType type) { return engine::EnumToString(type); }

// The eight (skin, weight) slots of a skin box row, in slot order.
std::array<std::pair<ECurrencyType, int32_t>, 8> SlotsOf(const SkinDropDataSO& row) {
  // Builds a copy that lets callers loop over the row's numbered fields; unused slots are included
  // and must be filtered by the caller.
  return {{{row.randomskin1, row.weight1}, {row.randomskin2, row.weight2}, {row.randomskin3, row.weight3},
           {row.randomskin4, row.weight4}, {row.randomskin5, row.weight5}, {row.randomskin6, row.weight6},
           {row.randomskin7, row.weight7}, {row.randomskin8, row.weight8}}};
}

// One chip per unit of `amount`: a chip effect row of the rolled rarity, made into a chip of that
// rarity and added to the inventory (no save inside); a rarity without rows gives nothing.
template <class RollRarity>
void AddRolledChips(ChipManager& chips, int32_t amount, RollRarity rollRarity, std::vector<Chip>& generatedChips,
                    bool autoSave) {
  // The rarity is rolled anew for each unit, so one box type can yield mixed rarities. A zero or
  // negative amount skips the loop.
  for (int32_t i = 0; i < amount; ++i) {
    const EChipRarityType rarity = rollRarity();
    const ChipEffectData* effect = chips.SelectRandomEffect(rarity);
    // The unit is used up without a reroll, so the number of chips made can be lower than the
    // amount.
    if (effect == nullptr) continue;
    auto chip = ChipManager::MakeChip(*effect, rarity, 1);
    // The report takes a copy of the chip, while the inventory is handed the pointer itself.
    generatedChips.push_back(*chip);
    chips.AddToInventory(chip, false, true, EChipAcquireSource::StageDrop);
  }
  // One save covers the whole batch. It is started but not awaited, so the caller returns before
  // the save is known to have finished.
  if (autoSave) chips.SaveChipDataAsync().Forget();
}

}  // namespace

// Results serve directly as array indexes. A bound of 1 or less gives 0 without touching the
// random source, so a single choice uses up no draw. An empty list would also give index 0, so
// callers must make sure that their list has entries.
int32_t CurrencyManager::DrawBelow(int32_t bound) { return bound <= 1 ? 0 : RandomSource().Range(0, bound); }

// Takes counts already grouped by type: ten kits spread over three types cause three
// ModifyCurrency calls, not ten. The caller name is passed through so that each credit carries the
// handler it came from.
void CurrencyManager::CreditAll(const CurrencyMap& counts, std::string_view callerMember) {
  for (const auto& [type, count] : counts) ModifyCurrency(type, count, false, false, callerMember);
}

// Builds the pool of kits that can drop now. The result is never empty, and the callers rely on
// that when they index it without a check.
std::vector<ECurrencyType> CurrencyManager::GetUnlockedUnitKits() {
  std::vector<ECurrencyType> kits;
  auto* unlocks = GetManager<ContentUnlockManager>();
  for (const auto& [kit, unit] : kUnitKits) {
    // Hero units are left out even when their content is unlocked.
    if (IsHeroUnit(unit)) continue;
    if (unlocks != nullptr && unlocks->IsContentUnlocked(ContentUnlockManager::GetContentTypeFromUnit(unit))) {
      kits.push_back(kit);
    }
  }
  // Covers both a player with no qualifying unlock and an absent unlock manager.
  if (kits.empty()) kits.assign(kFallbackKits.begin(), kFallbackKits.end());
  return kits;
}

// Picks a kit type without crediting it; the caller decides what to do with the result.
ECurrencyType CurrencyManager::GetRandomKitType() {
  const auto kits = GetUnlockedUnitKits();
  return kits[static_cast<size_t>(DrawBelow(static_cast<int32_t>(kits.size())))];
}

// ---- kits ----

bool CurrencyManager::HandleRandomKitReward(int32_t amount, CurrencyMap& obtainedKits) {
  // The pool is read once, so all rolls of this call share the same odds. Each unit is an
  // independent draw: an amount of 5 may end as 3 of one kit and 2 of another.
  const auto kits = GetUnlockedUnitKits();
  CurrencyMap counts;
  for (int32_t i = 0; i < amount; ++i) ++counts[kits[static_cast<size_t>(DrawBelow(static_cast<int32_t>(kits.size())))]];
  CreditAll(counts, "HandleRandomKitReward");
  // Adds to what the report already holds, so one map can gather several rewards; saturation keeps
  // a large sum from wrapping.
  for (const auto& [kit, count] : counts) engine::AddSaturated(obtainedKits[kit], count);
  return true;
}

// Splits the amount over two different kits instead of rolling each unit. Unlike
// HandleRandomKitReward, it replaces the content of the report.
bool CurrencyManager::HandleStageRandomKitReward(int32_t amount, CurrencyMap& obtainedKits) {
  // Cleared before the amount check, so a rejected call leaves an empty report rather than old
  // entries.
  obtainedKits.clear();
  if (amount <= 0) return false;
  const auto kits = GetUnlockedUnitKits();
  const auto count = static_cast<int32_t>(kits.size());
  // With a single kit in the pool the search for a different second kit could never end, so that
  // kit takes the full amount.
  if (count == 1) {
    obtainedKits[kits[0]] = amount;
    ModifyCurrency(kits[0], amount, false, false, "HandleStageRandomKitReward");
    return true;
  }
  // The second kit is redrawn until it differs from the first. This ends because the pool holds at
  // least two entries here and its kits are distinct.
  const ECurrencyType first = kits[static_cast<size_t>(DrawBelow(count))];
  ECurrencyType second = first;
  while (second == first) second = kits[static_cast<size_t>(DrawBelow(count))];
  // The first kit gets the odd unit: 7 splits into 4 and 3. The two shares add up to the amount,
  // and for an amount of 1 they are 1 and 0.
  const int32_t firstShare = amount - amount / 2;
  const int32_t secondShare = amount / 2;
  ModifyCurrency(first, firstShare, false, false, "HandleStageRandomKitReward");
  ModifyCurrency(second, secondShare, false, false, "HandleStageRandomKitReward");
  obtainedKits[first] = firstShare;
  obtainedKits[second] = secondShare;
  return true;
}

// Rolls, credits and saves patrol kits, returning the tally instead of filling a caller's map. A
// count of zero or less returns early, with no credit and no save.
CurrencyManager::CurrencyMap CurrencyManager::DistributePatrolRandomKits(int32_t randomKitCount, EPatrolType patrolType) {
  CurrencyMap counts;
  if (randomKitCount <= 0) return counts;
  // Other patrol types roll nothing: the tally stays empty and CreditAll has nothing to do.
  if (patrolType == EPatrolType::Normal || patrolType == EPatrolType::Fast) {
    const auto kits = GetUnlockedUnitKits();
    for (int32_t i = 0; i < randomKitCount; ++i) {
      ++counts[kits[static_cast<size_t>(DrawBelow(static_cast<int32_t>(kits.size())))]];
    }
  }
  CreditAll(counts, "DistributePatrolRandomKits");
  // The credits above are made with saving off, so this one request covers them all.
  StartCurrencySave();
  return counts;
}

// Each unit is rolled evenly among the six equipment kits, with no unlock condition. The method
// starts no save of its own.
bool CurrencyManager::HandleRandomEquipmentKitReward(int32_t amount, CurrencyMap& obtainedKits) {
  if (amount <= 0) return false;
  CurrencyMap counts;
  for (int32_t i = 0; i < amount; ++i) ++counts[kEquipmentKits[static_cast<size_t>(DrawBelow(6))]];
  CreditAll(counts, "HandleRandomEquipmentKitReward");
  for (const auto& [kit, count] : counts) engine::AddSaturated(obtainedKits[kit], count);
  // Runs after the credit, so that the check can take the new kits into account.
  if (auto* equipment = GetManager<EquipmentManager>()) equipment->CheckAvailableEnhancements();
  return true;
}

// ---- skin boxes ----

std::shared_ptr<const SkinDropDataSO> CurrencyManager::GetSkinDropData(ECurrencyType skinBoxType) const {
  // The first matching row wins; null rows are passed over. The row is shared, not copied, and a
  // null result means that the box has no drop data.
  for (const auto& row : _skinDropTable)
    if (row && row->skinboxType == skinBoxType) return row;
  return nullptr;
}

// Recognises marine skins by the enumerator's name, ignoring case, so renaming an enumerator can
// change the result. Matches are gathered from all rows of this box type, and repeated skins are
// not removed.
std::vector<ECurrencyType> CurrencyManager::GetMarineSkinDropTypes(ECurrencyType skinBoxType) const {
  std::vector<ECurrencyType> skins;
  for (const auto& row : _skinDropTable) {
    if (!row || row->skinboxType != skinBoxType) continue;
    const auto slots = SlotsOf(*row);
    for (size_t i = 0; i < 7; ++i) {
      const auto name = engine::EnumName(slots[i].first);
      if (name && engine::str::StartsWithIgnoreCase(*name, "marine")) {
        skins.push_back(slots[i].first);
      }
    }
  }
  return skins;
}

// Weighted pick: the draw falls in the range from 0 to total - 1, and the first slot whose running
// sum exceeds it wins. With weights 10, 30 and 60 the total is 100; a draw of 9 gives the first
// skin, 10 the second and 40 the third.
ECurrencyType CurrencyManager::SelectRandomSkinByWeight(const SkinDropDataSO& row) {
  std::vector<std::pair<ECurrencyType, int32_t>> counting;
  int64_t total = 0;
  for (const auto& slot : SlotsOf(row)) {
    // Empty slots and slots without a positive weight must stay out of both the list and the
    // total, or the odds would shift.
    if (slot.first == ECurrencyType::None || slot.second <= 0) continue;
    counting.push_back(slot);
    total += slot.second;
  }
  if (counting.empty()) {
    RLog::LogError(std::string(kCurrencyRewardsLog) + "유효한 스킨이 없습니다: " + NameOf(row.skinboxType));
    return ECurrencyType::None;
  }
  // The sum is kept in 64 bits because several int32 weights can exceed the int32 range; the bound
  // is then capped to what DrawBelow accepts.
  const int64_t draw = DrawBelow(static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
  int64_t running = 0;
  for (const auto& [skin, weight] : counting) {
    running += weight;
    // The comparison is strict because draws start at 0: a slot of weight 1 at the front owns
    // exactly the draw 0.
    if (running > draw) return skin;
  }
  return counting.back().first;
}

// Sends one analytics event for a box opening, successful or not. Without a server or clock
// manager the matching fields are sent empty instead of dropping the event.
void CurrencyManager::LogSkinBoxOpen(ECurrencyType skinBoxType, int32_t amount, const CurrencyMap& obtainedSkins,
                                     bool success, const std::string& failureReason) {
  // Everything thrown here is swallowed, so a logging problem can't stop a grant. It matters also
  // because HandleSkinBoxReward calls this from its own catch block, where a new exception would
  // escape.
  try {
    auto* server = GetManager<ServerManager>();
    auto* clock = GetManager<ServerTimeManager>();
    engine::json::Json skins = engine::json::Json::array();
    // One entry per skin type with its count, so three copies of one skin appear as a single entry
    // with amount 3. The array is sent as a JSON string.
    for (const auto& [skin, count] : obtainedSkins) skins.push_back({{"skin", NameOf(skin)}, {"amount", count}});
    AnalyticsEventParams event("skinbox_open");
    event.ServerOnly()
        .WithParameter("gamer_id", server ? server->CurrentGamerId() : std::string())
        .WithParameter("acquired_at", clock ? clock->NowUnscaled().ToString("yyyy-MM-ddTHH:mm:ss").value_or("") : "")
        .WithParameter("skinbox_type", NameOf(skinBoxType))
        .WithParameter("amount", amount)
        .WithParameter("obtained_skins", skins.dump())
        .WithParameter("success", success);
    // The parameter is absent, not blank, when there is no reason to give.
    if (!failureReason.empty()) event.WithParameter("failure_reason", failureReason);
    AnalyticsEventLogger::LogEvent(event);
  } catch (...) {
  }
}

// Looks up the box's row once, rolls each unit by weight, credits the tally and requests a save. A
// missing row or a standard exception is logged and returned as false.
bool CurrencyManager::HandleSkinBoxReward(ECurrencyType skinBoxType, int32_t amount, CurrencyMap& obtainedSkins) {
  // Declared outside the try block so that the catch branch can still report what had been rolled.
  CurrencyMap counts;
  try {
    const auto row = GetSkinDropData(skinBoxType);
    if (!row) {
      LogSkinBoxOpen(skinBoxType, amount, counts, false, "drop_data_not_found");
      RLog::LogError(std::string(kCurrencyRewardsLog) + "스킨박스 드롭 데이터를 찾을 수 없습니다: " + NameOf(skinBoxType));
      return false;
    }
    for (int32_t i = 0; i < amount; ++i) {
      const ECurrencyType skin = SelectRandomSkinByWeight(*row);
      // None means that the row had no usable slot; it must not be credited as a currency.
      if (skin != ECurrencyType::None) ++counts[skin];
    }
    LogSkinBoxOpen(skinBoxType, amount, counts, true, "");
    CreditAll(counts, "HandleSkinBoxReward");
    for (const auto& [skin, count] : counts) engine::AddSaturated(obtainedSkins[skin], count);
    StartCurrencySave();
    return true;
  } catch (const std::exception& e) {
    LogSkinBoxOpen(skinBoxType, amount, counts, false, std::string("exception:") + engine::ShortTypeName(typeid(e)));
    RLog::LogError(std::string(kCurrencyRewardsLog) + "스킨박스 보상 처리 실패: " + e.what());
    return false;
  }
}

// Answers in advance whether what a reward of this type depends on is present, without rolling or
// crediting. Types that match no special group, plain currencies and random kits among them, are
// accepted for any amount of at least 1.
bool CurrencyManager::CanReceive(ECurrencyType currencyType, int32_t amount) {
  if (amount < 1) return false;
  if (currencyType == ECurrencyType::EXP) return GetManager<PlayerDataManager>() != nullptr;
  if (IsMembershipDayCurrency(currencyType)) return GetManager<MembershipManager>() != nullptr;
  if (IsArkCurrency(currencyType)) return GetManager<ArkManager>() != nullptr;
  // Uses the same lookup as HandleSkinBoxReward, so a box without a row is refused here before it
  // gets that far.
  if (IsSkinBoxType(currencyType)) return GetSkinDropData(currencyType) != nullptr;
  if (IsRandomChipType(currencyType)) return GetManager<ChipManager>() != nullptr && GetManager<DropDataManager>() != nullptr;
  if (IsSpecificRarityChipType(currencyType)) return GetManager<ChipManager>() != nullptr;
  if (IsRandomEquipmentType(currencyType)) {
    return GetManager<DropDataManager>() != nullptr && GetManager<EquipmentManager>() != nullptr;
  }
  // Checks that minion data exists at all, not that a minion of the wanted rarity does;
  // HandleRandomMinionPieceReward can still return false after this passes.
  if (IsRandomMinionPieceType(currencyType)) {
    auto* minions = GetManager<MinionManager>();
    return minions != nullptr && !minions->GetAllMinionData().empty();
  }
  return true;
}

// ---- chips and equipment ----

bool CurrencyManager::HandleRandomChipReward(ECurrencyType currencyType, int32_t amount,
                                             std::vector<Chip>& generatedChips, bool autoSave) {
  // Two paths: early in the tutorial a chip comes from a fixed list, later each chip's rarity is
  // rolled from the drop data. The tutorial test comes first, so that path works without a
  // DropDataManager.
  try {
    auto* chips = GetManager<ChipManager>();
    if (chips == nullptr) {
      RLog::LogError(std::string(kCurrencyRewardsLog) + "ChipManager를 찾을 수 없습니다.");
      return false;
    }
    // Below block 3 the amount is not used: one call makes at most one chip. A missing tutorial
    // manager counts as being past the tutorial.
    if (auto* tutorial = GetManager<TutorialManager>(); tutorial != nullptr && tutorial->CurrentBlock() < 3) {
      const int32_t chipId = kTutorialChips[static_cast<size_t>(DrawBelow(6))];
      if (auto chip = chips->CreateChipByID(chipId, 1)) {
        generatedChips.push_back(*chip);
        chips->AddToInventory(chip, false, true, EChipAcquireSource::StageDrop);
      } else {
        RLog::LogError(std::string(kCurrencyRewardsLog) + "튜토리얼 칩 생성 실패: chipID " + std::to_string(chipId) +
                       " - ChipManager 초기화 확인 필요");
      }
      if (autoSave) chips->SaveChipDataAsync().Forget();
      return true;
    }
    auto* drops = GetManager<DropDataManager>();
    if (drops == nullptr) {
      RLog::LogError(std::string(kCurrencyRewardsLog) + "DropDataManager를 찾을 수 없습니다.");
      return false;
    }
    // The enumerator's name doubles as the key into the drop data, so renaming a box type breaks
    // its lookup unless the data changes too.
    const std::string dropId = NameOf(currencyType);
    // The lambda holds references to locals, which is fine because AddRolledChips finishes calling
    // it before this method returns.
    AddRolledChips(*chips, amount, [&] { return drops->SelectRandomChipRarity(dropId); }, generatedChips, autoSave);
    return true;
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kCurrencyRewardsLog) + "랜덤 칩 보상 처리 실패: " + e.what());
    return false;
  }
}

// The rarity follows from the currency type and is the same for all units, so no drop data is
// needed; which effect each chip gets is still random.
bool CurrencyManager::HandleSpecificRarityChipReward(ECurrencyType currencyType, int32_t amount,
                                                     std::vector<Chip>& generatedChips, bool autoSave) {
  try {
    auto* chips = GetManager<ChipManager>();
    if (chips == nullptr) {
      RLog::LogError(std::string(kCurrencyRewardsLog) + "ChipManager를 찾을 수 없습니다.");
      return false;
    }
    const EChipRarityType rarity = GetChipRarityFromCurrencyType(currencyType);
    AddRolledChips(*chips, amount, [rarity] { return rarity; }, generatedChips, autoSave);
    return true;
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kCurrencyRewardsLog) + "확정 등급 칩 보상 처리 실패: " + e.what());
    return false;
  }
}

// Each unit gets its own rarity, slot and tier, with rarity and tier looked up under the box
// type's name. Each piece is reported and then added to the inventory.
bool CurrencyManager::HandleRandomEquipmentReward(ECurrencyType currencyType, int32_t amount,
                                                  std::vector<Equipment>& generatedEquipments, bool autoSave) {
  try {
    auto* drops = GetManager<DropDataManager>();
    auto* equipment = GetManager<EquipmentManager>();
    if (drops == nullptr || equipment == nullptr) {
      RLog::LogError(std::string(kCurrencyRewardsLog) + "DropDataManager 또는 EquipmentManager를 찾을 수 없습니다.");
      return false;
    }
    const std::string dropId = NameOf(currencyType);
    for (int32_t i = 0; i < amount; ++i) {
      const EquipmentRarity rarity = drops->SelectRandomEquipmentRarity(dropId);
      const int32_t tier = drops->GetEquipmentTier(dropId);
      // Maps a draw of 0 to 5 straight onto the enum, so this relies on the six slots having those
      // values.
      const auto slot = static_cast<EquipmentType>(DrawBelow(6));
      // Guards the cast to EquipmentTier below. A tier outside 1 to Tier100 drops this unit, and
      // the loop goes on with the next.
      if (tier < 1 || tier > static_cast<int32_t>(EquipmentTier::Tier100)) continue;
      auto piece = equipment->CreateEquipment(rarity, slot, static_cast<EquipmentTier>(tier));
      generatedEquipments.push_back(*piece);
      // The save flag is applied to each piece as it is added, unlike chips, which are saved once
      // after the batch.
      equipment->AddToInventory(piece, autoSave);
    }
    return true;
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kCurrencyRewardsLog) + "랜덤 장비 보상 처리 실패: " + e.what());
    return false;
  }
}

// ---- minion pieces and relic boxes ----

bool CurrencyManager::HandleRandomMinionPieceReward(ECurrencyType currencyType, int32_t amount,
                                                    CurrencyMap& obtainedPieces) {
  // Picks evenly among the minions of one rarity and credits each pick's rank-up currency. Returns
  // false before any credit if the type, the data or the candidate list doesn't fit.
  if (amount <= 0) return false;
  EMinionRarity rarity;
  switch (currencyType) {
    case ECurrencyType::RandomMinionUncommonPiece: rarity = EMinionRarity::Uncommon; break;
    case ECurrencyType::RandomMinionRarePiece: rarity = EMinionRarity::Rare; break;
    case ECurrencyType::RandomMinionEpicPiece: rarity = EMinionRarity::Epic; break;
    default: return false;
  }
  auto* minions = GetManager<MinionManager>();
  if (minions == nullptr || minions->GetAllMinionData().empty()) return false;
  // Left empty for other rarities and when the balance value is missing; an empty cap means no
  // limit on the index.
  std::optional<int32_t> indexCap;
  if (rarity == EMinionRarity::Epic) {
    if (auto* balance = GetManager<BalanceValueManager>(); balance && balance->HasData(EPIC_MINION_MAX_INDEX_BALANCE_ID)) {
      // Balance values are floats, so the conversion saturates instead of overflowing on a huge
      // value.
      indexCap = engine::SaturateFloatToInt32(balance->GetValue(EPIC_MINION_MAX_INDEX_BALANCE_ID));
    }
  }
  std::vector<MinionManager::DataPtr> candidates;
  for (const auto& row : minions->GetAllMinionData()) {
    // The cap is inclusive: with a cap of 5, the epic minion of index 5 can drop and that of index
    // 6 can't.
    if (row->minionRarity == rarity && (!indexCap || row->index <= *indexCap)) candidates.push_back(row);
  }
  // Needed before the draws, since DrawBelow returns 0 for an empty list and index 0 would not
  // exist.
  if (candidates.empty()) return false;
  CurrencyMap counts;
  for (int32_t i = 0; i < amount; ++i) {
    // Tallied by currency rather than by minion, so minions that share a rank-up currency share
    // one entry.
    ++counts[candidates[static_cast<size_t>(DrawBelow(static_cast<int32_t>(candidates.size())))]->rankupCurrencyType];
  }
  CreditAll(counts, "HandleRandomMinionPieceReward");
  for (const auto& [piece, count] : counts) engine::AddSaturated(obtainedPieces[piece], count);
  return true;
}

// Same running-sum pick as for skins, on relic box rows. Weights 5, 0 and 15 total 20: draws 0 to
// 4 choose the first row, draws 5 to 19 the third. Returns null when no row has a positive weight.
std::shared_ptr<const RelicBoxDataSO> CurrencyManager::SelectRelicBoxEntryByWeight(
    const std::vector<std::shared_ptr<const RelicBoxDataSO>>& rows) {
  int64_t total = 0;
  // Negative weights are kept out of the sum because the second loop skips them too; the total and
  // the running sum must cover the same rows.
  for (const auto& row : rows)
    if (row && row->weight >= 0) total += row->weight;
  if (total < 1) {
    RLog::LogError(std::string(kCurrencyRewardsLog) + "RelicBoxData 유효한 가중치가 없습니다.");
    return nullptr;
  }
  const int64_t draw = DrawBelow(static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
  int64_t running = 0;
  std::shared_ptr<const RelicBoxDataSO> last;
  for (const auto& row : rows) {
    if (!row || row->weight < 1) continue;
    last = row;
    running += row->weight;
    if (running > draw) return row;
  }
  return last;
}

// Gathers the box's rows once, then rolls each box separately and credits it at once instead of
// tallying first. Returns false only when the box type has no rows; a single roll that yields
// nothing is skipped.
bool CurrencyManager::HandleRelicBoxReward(ECurrencyType boxType, int32_t count, CurrencyMap& obtainedItems) {
  std::vector<std::shared_ptr<const RelicBoxDataSO>> rows;
  for (const auto& row : _relicBoxTable)
    if (row && row->boxCurrency == boxType) rows.push_back(row);
  if (rows.empty()) {
    RLog::LogError(std::string(kCurrencyRewardsLog) + "RelicBoxData 상자 데이터를 찾을 수 없습니다: " + NameOf(boxType));
    return false;
  }
  auto* relics = GetManager<RelicManager>();
  for (int32_t i = 0; i < count; ++i) {
    const auto row = SelectRelicBoxEntryByWeight(rows);
    if (!row) continue;
    ECurrencyType code = row->currencyType;
    int32_t amount = row->amount;
    // A relic id of 1 or more marks a relic row: its own currency is replaced by the relic's
    // rank-up currency, so the player receives fragments.
    if (row->relicId >= 1) {
      const RelicData* relic = relics ? relics->GetRelicData(row->relicId) : nullptr;
      // An unknown relic, or no relic manager, makes this one box yield nothing while the others
      // go on.
      if (relic == nullptr) continue;
      code = relic->rankupCurrency;
      // The row's amount counts relics, each worth the fragments of the rank 1 entry for its
      // grade: 10 fragments times an amount of 3 gives 30. Without such an entry the row's amount
      // stands as it is.
      if (const RelicRankupDataData* rankup = relics->GetRankupData(relic->grade, 1)) {
        // Multiplied in 64 bits and capped: 50,000 times 50,000 would not fit in an int32 and
        // becomes 2,147,483,647.
        amount = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(rankup->fragmentAmount) * row->amount, INT32_MAX));
      }
    }
    // Fresh for each box, so that the report gains just what this credit returned and earlier
    // boxes aren't counted twice.
    CurrencyMap credited;
    if (ModifyCurrency(code, amount, credited, false, false, "HandleRelicBoxReward")) {
      for (const auto& [type, value] : credited) engine::AddSaturated(obtainedItems[type], value);
    }
  }
  // One save request after the loop, since the credits above are made with saving off.
  StartCurrencySave();
  return true;
}

// ---- short forms ----

bool CurrencyManager::HandleRandomKitReward(int32_t amount) {
  // The short forms run the full handler and throw its report away. This one starts no save, so
  // the caller has to see to it.
  CurrencyMap report;
  return HandleRandomKitReward(amount, report);
}
bool CurrencyManager::HandleSkinBoxReward(ECurrencyType skinBoxType, int32_t amount) {
  CurrencyMap report;
  return HandleSkinBoxReward(skinBoxType, amount, report);
}
bool CurrencyManager::HandleRandomChipReward(ECurrencyType currencyType, int32_t amount) {
  std::vector<Chip> report;
  // With no report handed back, the short chip and equipment forms ask for the save themselves by
  // passing true for autoSave.
  return HandleRandomChipReward(currencyType, amount, report, true);
}
bool CurrencyManager::HandleSpecificRarityChipReward(ECurrencyType currencyType, int32_t amount) {
  std::vector<Chip> report;
  return HandleSpecificRarityChipReward(currencyType, amount, report, true);
}
bool CurrencyManager::HandleRandomEquipmentKitReward(int32_t amount) {
  CurrencyMap report;
  return HandleRandomEquipmentKitReward(amount, report);
}
bool CurrencyManager::HandleRandomEquipmentReward(ECurrencyType currencyType, int32_t amount) {
  std::vector<Equipment> report;
  return HandleRandomEquipmentReward(currencyType, amount, report, true);
}
bool CurrencyManager::HandleRandomMinionPieceReward(ECurrencyType currencyType, int32_t amount) {
  CurrencyMap report;
  return HandleRandomMinionPieceReward(currencyType, amount, report);
}

// ---- display grants ----

bool CurrencyManager::TryProcessRandomRewardForDisplay(ECurrencyType currencyType, int32_t amount,
                                                       CurrencyMap* obtainedCurrencies, std::vector<Chip>* generatedChips,
                                                       std::vector<Equipment>* generatedEquipments) {
  // True means that the type belongs here, not that something was granted: a failed credit below
  // returns true as well. False means an amount below 1 or a type this method doesn't handle.
  if (amount < 1) return false;
  if (IsMembershipDayCurrency(currencyType)) {
    // Membership days involve no roll, so the type itself is reported with its amount, and only if
    // the credit succeeded.
    if (CreditMembershipDays(currencyType, amount) && obtainedCurrencies) engine::AddSaturated((*obtainedCurrencies)[currencyType], amount);
    return true;
  }
  const bool kitLike = currencyType == ECurrencyType::RandomKit || currencyType == ECurrencyType::RandomEquipmentKit ||
                       IsSkinBoxType(currencyType) || IsRandomMinionPieceType(currencyType);
  const bool chipLike = IsRandomChipType(currencyType) || IsSpecificRarityChipType(currencyType);
  const bool equipmentLike = IsRandomEquipmentType(currencyType);
  // Plain currencies leave here untouched, before anything is credited.
  if (!kitLike && !chipLike && !equipmentLike) return false;
  // Local reports let the grant run the same way whichever output pointers are null; a null
  // pointer loses the report, not the reward.
  CurrencyMap kits;
  std::vector<Chip> chips;
  std::vector<Equipment> equipments;
  // The last flag is true here, where the handlers' own credits pass false.
  if (!ModifyCurrency(currencyType, amount, kits, chips, equipments, false, true, "TryProcessRandomRewardForDisplay")) {
    return true;
  }
  if (kitLike && obtainedCurrencies) {
    // Entries with a count of 0, such as the smaller half of a split of 1, are left out of the
    // display.
    for (const auto& [type, count] : kits)
      if (count >= 1) engine::AddSaturated((*obtainedCurrencies)[type], count);
  }
  if (chipLike && generatedChips) generatedChips->insert(generatedChips->end(), chips.begin(), chips.end());
  if (equipmentLike && generatedEquipments) {
    generatedEquipments->insert(generatedEquipments->end(), equipments.begin(), equipments.end());
  }
  return true;
}

}  // namespace game
