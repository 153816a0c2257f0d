/*
 * Keeps the hero's rank and how often each option of each rank was bought, and turns both into
 * damage and critical bonuses. A purchase runs through UpgradeOption: check, pay, count, publish,
 * then CheckAndPromoteRank, then a save. The rank rows load on first use through Table(), and the
 * rank lookups and sums build on it. Progress enters through LoadProgress and leaves through
 * BuildSaveData. In Ark mode the reported rank, total count and bonuses read as zero while the
 * stored progress stays in the fields.
 */
#include "game/meta/upgrades/HeroUpgradeManager.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "engine/util/Saturate.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/heroes/kit/UnitDataAssets.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/upgrades/CardUnlockPopupRequest.h"
#include "game/modes/ark/ArkModeQuery.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/core/ToastManager.h"

namespace game {

REGISTER_MANAGER(HeroUpgradeManager);

HeroUpgradeManager::HeroUpgradeManager() = default;

engine::Task<> HeroUpgradeManager::InitializeAsync() {
  if (TotalUpgradeCount() == 0 && _currentRankID == 1) {
    _optionUpgradeCounts = CountMap{};
    _currentRankID = 1;
  }
  co_await BaseService::InitializeAsync();
}

// Dropping the table makes the next Table() call load the rows again.
void HeroUpgradeManager::Cleanup() {
  _heroUpgradeData.reset();
  _optionUpgradeCounts.clear();
  BaseService::Cleanup();
}

bool HeroUpgradeManager::IsArkMode() const { return IsArkModeOn(); }

// Loads the rows once and keeps them, even when the folder gave none. A failure is logged and
// returns null without storing anything, so the next call tries again. Callers must handle null;
// once a call has returned non-null, _heroUpgradeData is set and can be read directly.
const std::vector<HeroUpgradeManager::RankRow>* HeroUpgradeManager::Table() {
  if (_heroUpgradeData) return &*_heroUpgradeData;
  try {
    ResourceManager* resources = FindManagerQuietly<ResourceManager>();
    if (resources == nullptr) throw std::runtime_error("ResourceManager가 없습니다");
    HeroUpgradeDataSO::RegisterAssetLoader();
    std::vector<RankRow> rows;
    // The rows keep a lazily counted option total of their own, so the table holds them writable.
    for (const auto& row : resources->LoadAllResourcesInFolder<HeroUpgradeDataSO>(HeroUpgradeDataSO::FOLDER))
      rows.push_back(std::const_pointer_cast<HeroUpgradeDataSO>(row));
    // Stable, so rows sharing a rankID keep their load order and GetRankData picks the same one as
    // long as that order holds.
    std::stable_sort(rows.begin(), rows.end(), [](const RankRow& a, const RankRow& b) { return a->rankID < b->rankID; });
    _heroUpgradeData = std::move(rows);
    return &*_heroUpgradeData;
  } catch (...) {
    RLog::LogError("[HeroUpgradeManager] 데이터 로드 실패: " + RLog::MessageOf(std::current_exception()));
    return nullptr;
  }
}

// Only the reported rank becomes 0 in Ark mode; the methods here read _currentRankID itself, so
// row lookups still use the stored rank.
int32_t HeroUpgradeManager::CurrentRankID() const { return IsArkMode() ? 0 : _currentRankID; }
HeroUpgradeManager::RankRow HeroUpgradeManager::CurrentRankData() { return GetRankData(_currentRankID); }
HeroUpgradeManager::RankRow HeroUpgradeManager::NextRankData() {
  // Added in 64 bits and then clamped, so a stored rank of INT32_MAX doesn't overflow.
  return GetRankData(engine::SaturateToInt32(int64_t{_currentRankID} + 1));
}

// Returns the first row with this rankID, or null when there is none or the table could not load.
HeroUpgradeManager::RankRow HeroUpgradeManager::GetRankData(int32_t rankID) {
  const auto* table = Table();
  if (table == nullptr) return nullptr;
  for (const RankRow& row : *table) {
    if (row->rankID == rankID) return row;
  }
  return nullptr;
}

// An option never bought has no entry in the map and counts as 0; the lookup adds none.
int32_t HeroUpgradeManager::GetOptionUpgradeCount(int32_t rankID, int32_t optionIndex) const {
  auto found = _optionUpgradeCounts.find({rankID, optionIndex});
  return found == _optionUpgradeCounts.end() ? 0 : found->second;
}

int32_t HeroUpgradeManager::TotalUpgradeCount() const {
  if (IsArkMode()) return 0;
  int32_t total = 0;
  for (const auto& [key, count] : _optionUpgradeCounts) engine::AddSaturated(total, count);
  return total;
}

int32_t HeroUpgradeManager::CountsOfRank(int32_t rankID) const {
  // The first term is 64-bit, which widens the whole sum, so three large counts clamp instead of
  // overflowing.
  return engine::SaturateToInt32(int64_t{GetOptionUpgradeCount(rankID, 0)} + GetOptionUpgradeCount(rankID, 1) +
                                 GetOptionUpgradeCount(rankID, 2));
}

int32_t HeroUpgradeManager::CurrentRankUpgradeCount() { return CurrentRankData() ? CountsOfRank(_currentRankID) : 0; }

int32_t HeroUpgradeManager::RequiredUpgradesForPromotion() {
  RankRow row = CurrentRankData();
  // Without a row the requirement is INT32_MAX, which reads as out of reach, while
  // CurrentRankUpgradeCount gives 0.
  return row ? row->TotalUpgradesForPromotion() : INT32_MAX;
}

// The running total at which the current rank ends. With ranks 1, 2 and 3 needing 10, 15 and 20
// and the hero at rank 2, this gives 25 and TotalRequiredUpgradesForPreviousRank gives 10. At the
// last rank there is no next goal, so it returns the upgrades already made.
int32_t HeroUpgradeManager::TotalRequiredUpgradesForNextRank() {
  if (!NextRankData()) return TotalUpgradeCount();
  return PromotionsThrough(_currentRankID);
}

int32_t HeroUpgradeManager::TotalRequiredUpgradesForPreviousRank() {
  return PromotionsThrough(engine::SaturateToInt32(int64_t{_currentRankID} - 1));
}

// The upgrades that promote out of ranks 1 to `lastRank`: the table's rows of those ranks, each
// rank by its first row as GetRankData finds it, so a stored rank far past the table walks only
// the table.
int32_t HeroUpgradeManager::PromotionsThrough(int32_t lastRank) {
  const auto* table = Table();
  if (table == nullptr) return 0;
  int32_t total = 0;
  for (const RankRow& row : *table) {
    // Comparing the row with GetRankData's answer skips later duplicates of a rankID, so each rank
    // is added once.
    if (row->rankID < 1 || row->rankID > lastRank || GetRankData(row->rankID) != row) continue;
    engine::AddSaturated(total, row->TotalUpgradesForPromotion());
  }
  return total;
}

// The share of the current rank's requirement already bought: 6 of 15 gives 0.4, and counts beyond
// the requirement stay at 1. A missing row or a requirement below 1 gives 0, which also avoids
// dividing by zero.
float HeroUpgradeManager::CurrentRankProgress() {
  RankRow row = CurrentRankData();
  if (!row) return 0.0f;
  const int32_t required = row->TotalUpgradesForPromotion();
  if (required < 1) return 0.0f;
  return std::clamp(static_cast<float>(CountsOfRank(_currentRankID)) / static_cast<float>(required), 0.0f, 1.0f);
}

// Needs a row for the next rank, so the last rank never promotes. When the current rank has no
// row, the requirement counts as 0 and the existence of the next row is enough.
bool HeroUpgradeManager::CanPromote() {
  if (!GetRankData(_currentRankID + 1)) return false;
  RankRow current = CurrentRankData();
  const int32_t required = current ? current->TotalUpgradesForPromotion() : 0;
  if (!current) return required <= 0;
  return CountsOfRank(_currentRankID) >= required;
}

// True only at the last rank, once each valid option of that rank has reached its own maximum;
// earlier ranks are not looked at. A rank with no row is never at maximum.
bool HeroUpgradeManager::IsMaxUpgrade() {
  if (NextRankData()) return false;
  RankRow current = CurrentRankData();
  if (!current) return false;
  for (int32_t option = 0; option < current->GetValidOptionCount(); ++option) {
    if (GetOptionUpgradeCount(_currentRankID, option) < current->GetMaxUpgradeCount(option)) return false;
  }
  return true;
}

// Checks without changing anything: the row and option must exist, the count must be below the
// option's maximum, and the wallet must cover both the gold and the kit cost. UpgradeOption relies
// on it before taking payment.
bool HeroUpgradeManager::CanUpgradeOption(int32_t rankID, int32_t optionIndex) {
  RankRow row = GetRankData(rankID);
  if (!row || !row->IsUpgradeOptionValid(optionIndex)) return false;
  if (GetOptionUpgradeCount(rankID, optionIndex) >= row->GetMaxUpgradeCount(optionIndex)) return false;
  CurrencyManager* wallet = GetManager<CurrencyManager>();
  if (wallet == nullptr) return false;
  return wallet->GetCurrency(ECurrencyType::Gold) >= row->goldCost &&
         wallet->GetCurrency(ECurrencyType::MarineKit) >= row->marineKitCost;
}

// Sums rate times count over the options of the whole table, so purchases in earlier ranks keep
// counting after a promotion. With a rate of 2 bought three times in one rank and a rate of 3
// bought once in another, the total is 9.
float HeroUpgradeManager::GetParameterTotalBonus(EHeroUpgradeParameter parameter) {
  if (IsArkMode() || Table() == nullptr) return 0.0f;
  float total = 0.0f;
  for (const RankRow& row : *_heroUpgradeData) {
    for (int32_t option = 0; option < HeroUpgradeDataSO::MAX_OPTIONS; ++option) {
      if (row->GetParameterType(option) != parameter) continue;
      total += row->GetIncreaseRate(option) * static_cast<float>(GetOptionUpgradeCount(row->rankID, option));
    }
  }
  return total;
}

// Each rank already passed adds its subDmgInc when positive. The current rank adds its own as soon
// as its requirement is met, so a reader called between the last purchase and the promotion gets
// the same total as right after it.
float HeroUpgradeManager::GetAuxiliaryProjectileDamageBonus() {
  if (IsArkMode() || Table() == nullptr) return 0.0f;
  float total = 0.0f;
  for (const RankRow& row : *_heroUpgradeData) {
    if (row->rankID < _currentRankID && row->subDmgInc > 0.0f) total += row->subDmgInc;
  }
  if (CanPromote()) {
    if (RankRow current = CurrentRankData(); current && current->subDmgInc > 0.0f) total += current->subDmgInc;
  }
  return total;
}

// The order of the six values is fixed by position: the five parameters first, then the auxiliary
// projectile bonus. Callers index into it, so a reorder here changes what they read.
std::array<float, 6> HeroUpgradeManager::GetCurrentUpgradeStats() {
  return {GetParameterTotalBonus(EHeroUpgradeParameter::Damage), GetParameterTotalBonus(EHeroUpgradeParameter::CriticalRate),
          GetParameterTotalBonus(EHeroUpgradeParameter::CriticalDamage),
          GetParameterTotalBonus(EHeroUpgradeParameter::SteampackDamage),
          GetParameterTotalBonus(EHeroUpgradeParameter::SteampackCritRate), GetAuxiliaryProjectileDamageBonus()};
}

bool HeroUpgradeManager::UpgradeOption(int32_t rankID, int32_t optionIndex) {
  if (!CanUpgradeOption(rankID, optionIndex)) return false;
  RankRow row = GetRankData(rankID);
  CurrencyManager* wallet = GetManager<CurrencyManager>();
  if (!row || wallet == nullptr) return false;
  // Costs are negated because ModifyCurrency takes a signed change; a refused gold payment ends
  // the purchase before anything is counted.
  if (!wallet->ModifyCurrency(ECurrencyType::Gold, -row->goldCost, false, true, "UpgradeOption")) return false;
  if (!wallet->ModifyCurrency(ECurrencyType::MarineKit, -row->marineKitCost, false, true, "UpgradeOption")) {
    // A purchase is paid whole or not at all: the gold already taken goes back.
    wallet->ModifyCurrency(ECurrencyType::Gold, row->goldCost, false, true, "UpgradeOption");
    return false;
  }
  // Creates the entry at 0 on a first purchase, then raises it. This must come before the event is
  // filled, since TotalParameterBonus is computed from the counts and has to include this
  // purchase.
  const int32_t count = ++_optionUpgradeCounts[{rankID, optionIndex}];
  _heroUpgradeEventData.RankID = rankID;
  _heroUpgradeEventData.OptionIndex = optionIndex;
  _heroUpgradeEventData.ParameterType = row->GetParameterType(optionIndex);
  _heroUpgradeEventData.CurrentUpgradeCount = count;
  _heroUpgradeEventData.TotalParameterBonus = GetParameterTotalBonus(_heroUpgradeEventData.ParameterType);
  _heroUpgradeEventData.IsRankPromoted = false;
  _heroUpgradeEventData.NewRankID = 0;
  _heroUpgradeEventData.UpdateTimestamp();
  // Published before the promotion check, so listeners still see the old rank here; a promotion
  // follows as an event of its own.
  MessageBroker().PublishSafe(_heroUpgradeEventData);
  CheckAndPromoteRank();
  Save();
  return true;
}

// Moves up at most one rank per call and returns whether it did. The rank is raised before the
// cards, events and save are handled, so they all work with the new rank.
bool HeroUpgradeManager::CheckAndPromoteRank() {
  if (!CanPromote()) return false;
  const int32_t previousID = _currentRankID;
  RankRow previous = CurrentRankData();
  ++_currentRankID;
  RankRow next = CurrentRankData();

  if (auto* cards = FindManagerQuietly<CardManager>()) {
    std::vector<std::shared_ptr<CardDataSO>> unlocked;
    for (const auto& card : cards->GetUnitUnlockableCards(EUnitType::Marine)) {
      // Only cards whose limit equals the new rank are collected; those of lower ranks were due at
      // earlier promotions.
      if (card && card->unitLevelLimit == _currentRankID) unlocked.push_back(card);
    }
    if (!unlocked.empty()) {
      // The fallback name stays when the resource manager is absent, loading throws or the unit
      // has no name, so a failed lookup does not stop the promotion.
      std::string name = "영웅";
      if (auto* resources = FindManagerQuietly<ResourceManager>()) {
        try {
          auto facts = UnitDataAssets::Load(*resources, EUnitType::Marine);
          if (facts && !facts->unitName.empty()) name = facts->unitName;
        } catch (...) {
        }
      }
      ShowCardUnlockPopupNextFrameAsync(std::move(unlocked), name).Forget();
    }
  }

  _heroRankPromotionEventData.PreviousRankID = previousID;
  _heroRankPromotionEventData.NewRankID = _currentRankID;
  _heroRankPromotionEventData.PreviousRankName = previous ? previous->rankName : std::string();
  _heroRankPromotionEventData.NewRankName = next ? next->rankName : std::string();
  _heroRankPromotionEventData.TotalUpgradeCount = TotalUpgradeCount();
  _heroRankPromotionEventData.UpdateTimestamp();
  MessageBroker().PublishSafe(_heroRankPromotionEventData);

  // The toast shows the bonus of the rank just completed, the one
  // GetAuxiliaryProjectileDamageBonus counts from then on, not that of the new rank.
  if (previous && previous->subDmgInc > 0.0f)
    ToastManager::ShowToast(LocalizationManager::GetLocalizedTextFormat("toast_marine_upgrade", previous->subDmgInc));
  Save();
  return true;
}

// Replaces the whole progress without publishing or saving; a null map means no upgrades.
void HeroUpgradeManager::LoadProgress(int32_t currentRankID, const CountMap* optionCounts) {
  _currentRankID = currentRankID;
  _optionUpgradeCounts = optionCounts != nullptr ? *optionCounts : CountMap{};
}

// Writes the _currentRankID field rather than CurrentRankID(), so a save made in Ark mode keeps
// the real rank instead of 0.
std::shared_ptr<HeroSaveDataType> HeroUpgradeManager::BuildSaveData() const {
  auto record = std::make_shared<HeroSaveDataType>();
  record->currentRankID = _currentRankID;
  record->upgradeOptions = SaveDataManager::ConvertHeroUpgradeOptionsToSaveData(&_optionUpgradeCounts);
  return record;
}

// Does nothing when there is no service locator, no save manager, or saving is blocked. The record
// is built before the task starts and the result is not awaited, so callers learn nothing of a
// failed write.
void HeroUpgradeManager::Save() {
  if (Managers::Instance() == nullptr && pellum::MainInstaller::TryResolve<IServiceLocator>() == nullptr) return;
  auto* store = FindManagerQuietly<SaveDataManager>();
  if (store == nullptr || store->IsSavingBlocked()) return;
  store->SaveDataAsync(ESaveDataType::Hero, BuildSaveData()).Forget();
}

}  // namespace game
