// The wallet around its amounts: settings and reward tables, new-account amounts, the currency
// record and its guarded saves, and the daily double reward.

#include <climits>
#include <exception>
#include <stdexcept>

#include "engine/object/Ref.h"
#include "engine/tasks/Awaitables.h"
#include "engine/util/Enum.h"
#include "engine/util/Json.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/meta/CurrencyDataAssets.h"
#include "game/data/meta/CurrencyTableParsers.h"
#include "game/data/DataAssetLoaders.h"
#include "game/data/meta/RelicTableParsers.h"
#include "game/data/meta/SkinDropDataSOParser.h"
#include "game/meta/currency/CurrencyChangeRingBuffer.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/currency/CurrencyNeighbours.h"
#include "game/meta/currency/CurrencySaveFields.h"
#include "game/save/SaveDataManager.h"
#include "game/save/SaveRecords.h"
#include "game/server/ServerManager.h"
#include "game/server/records/PurchaseRecords.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/services/analytics/CrashlyticsExceptionHandler.h"
#include "game/ui/core/ServerLoadingPopupUI.h"

namespace game {

namespace {

// Turns tables, start amounts and the server's record into a wallet that may be saved, and decides
// when it may. InitializeAsync fills five row lists, caches the stamina rules from them and then
// seeds the amounts, so that order matters. MarkServerDataApplied later raises the flag that the
// save guard reads and starts one pass over pending grants. Both save coroutines ask the guard
// first and build the record only afterwards, because the guard itself may reload the wallet.
// After a suspension the code looks its managers up again instead of trusting the old pointers.
// The daily double reward counter shares the same record and the same save.
constexpr const char* kCurrencyPersistenceLog = "[CurrencyManager] ";
constexpr const char* kGuard = "[CurrencyResetGuard] ";

// Reads a balance table's rows through its parser; an empty text or an empty "datas" list leaves
// `rows` as it was. A text that does not parse throws (the caller logs and stops).
template <class Row, class Record, class Parse>
void ReadBalanceTable(BalanceDataManager& balance, std::string_view tableName,
                      std::vector<std::shared_ptr<const Record>>& rows, Parse parse) {
  const std::optional<std::string> text = balance.LoadBalanceData(tableName);
  if (!text || text->empty()) return;
  engine::json::JsonError error;
  auto parsed = engine::json::TryReadDatas<Row>(*text, &error);
  // The caller reads five tables in one try block, so this throw also skips the tables after the
  // failing one. If StaminaSettingData is malformed, the CurrencySettingsData rows stay and the
  // other four lists go on empty to the asset step.
  if (!parsed) throw std::runtime_error(std::string(tableName) + ": " + error.ToString());
  if (parsed->empty()) return;
  // Cleared only once the new text has parsed to at least one row, so malformed or empty data does
  // not wipe what was there.
  rows.clear();
  for (auto& record : parse(*parsed)) rows.push_back(std::move(record));
}

// Appends every shipped asset of the folder when `rows` is still empty.
template <class Asset, class Record>
void FillFromAssets(ResourceManager* resources, const char* typeName, const char* folder,
                    std::vector<std::shared_ptr<const Record>>& rows) {
  // Must come before the null check: the caller passes a null ResourceManager when every list
  // already has rows, and that case is no error.
  if (!rows.empty()) return;
  if (resources == nullptr) {
    RLog::LogError(std::string(kCurrencyPersistenceLog) + "ResourceManager를 찾을 수 없어 Resources 데이터 로드를 수행할 수 없습니다.");
    return;
  }
  try {
    auto assets = resources->LoadAllResourcesInFolder<Asset>(folder);
    if (assets.empty()) {
      RLog::LogError(std::string(kCurrencyPersistenceLog) + "Resources에서 " + typeName + " 데이터를 찾을 수 없습니다. (경로: " + folder + ")");
      return;
    }
    // The cast pointer shares ownership with the loaded asset, so a row stays alive as long as the
    // list holds it.
    for (auto& asset : assets) rows.push_back(std::static_pointer_cast<const Record>(asset));
  } catch (const std::exception& e) {
    // Caught for each table, so one folder that fails to load leaves only its own list empty.
    RLog::LogError(std::string(kCurrencyPersistenceLog) + "Resources에서 " + typeName + " 로드 실패: " + e.what());
  }
}

std::string CurrencyLocalizedOr(const char* key, const char* fallback) {
  std::string text;
  try {
    text = LocalizationManager::GetLocalizedText(key);
  } catch (...) {
  }
  // A text equal to its key counts as missing and gives the fallback, just like an empty text or a
  // lookup that threw. A failing localization therefore cannot stop a save.
  return text.empty() || text == key ? std::string(fallback) : text;
}

// Logs the block twice, as an error line and as an exception object.
void ReportGuard(const std::string& text) {
  RLog::LogError(text);
  RLog::LogException(std::runtime_error(text));
}

}  // namespace

// ---- life ----

engine::Task<> CurrencyManager::InitializeAsync() {
  // Running the steps again would put the start amounts over whatever the wallet holds by then.
  if (IsInitialized()) co_return;
  co_await BaseService::InitializeAsync();
  LoadCurrencySettings();
  CacheStaminaSettings();
  InitializeCurrencies();
}

// ---- settings and tables ----

void CurrencyManager::LoadCurrencySettings() {
  // Emptied first because an empty list is the sign that a table still needs a source:
  // FillFromAssets skips every list that has rows.
  _currencySettings.clear();
  _staminaSettings.clear();
  _currencyDataTable.clear();
  _skinDropTable.clear();
  _relicBoxTable.clear();

  // The balance tables are looked up only when a service locator or a Managers instance exists;
  // otherwise all five lists stay empty here and fall to the assets.
  if (pellum::MainInstaller::TryResolve<IServiceLocator>() != nullptr || Managers::Instance() != nullptr) {
    BalanceDataManager* balance = nullptr;
    try {
      balance = GetManager<BalanceDataManager>();
    } catch (const std::exception& e) {
      RLog::LogError(std::string(kCurrencyPersistenceLog) + "BalanceDataManager 조회 실패: " + e.what());
    }
    if (balance != nullptr) {
      try {
        ReadBalanceTable<CurrencySettingsDataSO>(balance[0], "CurrencySettingsData", _currencySettings,
                                                 CurrencySettingsDataSOParser::FromJsonList);
        ReadBalanceTable<StaminaSettingDataJsonData>(balance[0], "StaminaSettingData", _staminaSettings,
                                                     StaminaSettingDataSOParser::FromJsonList);
        ReadBalanceTable<CurrencyDataJsonData>(balance[0], "CurrencyData", _currencyDataTable,
                                               CurrencyDataSOParser::FromJsonList);
        ReadBalanceTable<SkinDropDataJsonData>(balance[0], "SkinDropData", _skinDropTable,
                                               SkinDropDataSOParser::FromJsonList);
        ReadBalanceTable<RelicBoxDataJsonData>(balance[0], "RelicBoxData", _relicBoxTable,
                                               RelicBoxDataSOParser::FromJsonList);
      } catch (const std::exception& e) {
        RLog::LogError(std::string(kCurrencyPersistenceLog) + "밸런스 데이터 기반 재화 설정 로드 실패: " + e.what());
      }
    }
  }

  // The ResourceManager is looked up only when at least one list is still empty. A null result
  // then means either that nothing is needed or that it was not found, and FillFromAssets tells
  // the two apart for each list.
  auto* resources = (_currencySettings.empty() || _staminaSettings.empty() || _currencyDataTable.empty() ||
                     _skinDropTable.empty() || _relicBoxTable.empty())
                        ? GetManager<ResourceManager>()
                        : nullptr;
  if (resources != nullptr) RegisterTableAssetLoaders();
  FillFromAssets<CurrencySettingsDataSOAsset>(resources, "CurrencySettingsDataSO", CurrencySettingsDataSOAsset::FOLDER,
                                              _currencySettings);
  FillFromAssets<StaminaSettingDataSOAsset>(resources, "StaminaSettingDataSO", StaminaSettingDataSOAsset::FOLDER,
                                            _staminaSettings);
  FillFromAssets<CurrencyDataSOAsset>(resources, "CurrencyDataSO", CurrencyDataSOAsset::FOLDER, _currencyDataTable);
  FillFromAssets<SkinDropDataSO>(resources, "SkinDropDataSO", "ScriptableObjects/SkinDropData", _skinDropTable);
  FillFromAssets<RelicBoxDataSO>(resources, "RelicBoxDataSO", "ScriptableObjects/RelicBoxData", _relicBoxTable);
}

void CurrencyManager::CacheStaminaSettings() {
  // The fallback is the value cached so far, not the constant. On the first run that is 300, 1 and
  // 10000; on a later reload a missing row keeps the earlier setting.
  _cachedRecoveryTime = GetStaminaSettingValue(EStaminaSettingID::RECOVERY_TIME, _cachedRecoveryTime);
  _cachedRecoveryAmount = GetStaminaSettingValue(EStaminaSettingID::RECOVERY_AMOUNT, _cachedRecoveryAmount);
  _cachedOverflowLimit = GetStaminaSettingValue(EStaminaSettingID::OVERFLOW_LIMIT, _cachedOverflowLimit);
}

int32_t CurrencyManager::GetCurrencySettingValue(std::string_view settingID, int32_t defaultValue) const {
  // Rows are scanned in table order, so with duplicate IDs the first one wins. Null rows are
  // skipped.
  for (const auto& row : _currencySettings)
    if (row && row->settingID == settingID) return row->defaultValue;
  return defaultValue;
}

int32_t CurrencyManager::GetStaminaSettingValue(EStaminaSettingID settingID, int32_t defaultValue) const {
  for (const auto& row : _staminaSettings)
    if (row && row->settingID == settingID) return row->value;
  return defaultValue;
}

// ---- new account, reset ----

void CurrencyManager::InitializeCurrencies() {
  // Sets amounts without a change message and without a save. The spend history is cleared along
  // with them, since zeros of the old wallet must not explain zeros of the new one to the save
  // guard.
  _currencies.clear();
  _spentToZero.clear();
  _currencies[ECurrencyType::Gold] = GetCurrencySettingValue("GOLD_START", 1000);
  _currencies[ECurrencyType::Gem] = GetCurrencySettingValue("GEM_START", 10);
  _currencies[ECurrencyType::Stamina] = GetStaminaSettingValue(EStaminaSettingID::START_STAMINA, 20);
  _currencies[ECurrencyType::MarineKit] = GetCurrencySettingValue("MARINEKIT_START", 10);
  _currencies[ECurrencyType::TurretKit] = GetCurrencySettingValue("TURRETKIT_START", 75);
  // try_emplace leaves the start amounts above as they are and adds the remaining saved codes at
  // 0. SkinPassCurrency gets no entry.
  for (const CurrencySaveField& field : CurrencySaveFields()) {
    if (field.type != ECurrencyType::SkinPassCurrency) _currencies.try_emplace(field.type, 0);
  }
  _baseMaxStamina = GetStaminaSettingValue(EStaminaSettingID::MAX_STAMINA, DefaultMaxStamina);
  // Recovery is counted from this moment, so a fresh wallet has no past time to recover stamina
  // for.
  _lastStaminaUpdate = NowUtc();
}

void CurrencyManager::ResetToDefault() {
  InitializeCurrencies();
  ResetDailyDoubleRewardData();
}

// ---- the currency record ----

std::shared_ptr<CurrencySaveDataType> CurrencyManager::BuildCurrencySaveData() const {
  auto record = std::make_shared<CurrencySaveDataType>();
  // Each table entry pairs a code with a member pointer of the record. Reading through GetCurrency
  // matters for experience, whose amount lives in the profile and not in the map.
  for (const CurrencySaveField& field : CurrencySaveFields()) record.get()->*field.member = GetCurrency(field.type);
  // The base value is stored, without the membership bonus that MaxStamina adds. Saving the sum
  // would add the bonus again after the next load.
  record->maxStamina = _baseMaxStamina;
  record->lastStaminaUpdate = _lastStaminaUpdate.ToBinary();
  record->dailyDoubleRewardCount = _dailyDoubleRewardCount;
  record->lastDoubleRewardResetDate = _lastDoubleRewardResetDate.ToBinary();
  // The list is not filtered against the named fields, so a code that has its own field and an
  // amount of at least 1 is written in both places.
  record->additionalCurrencies = BuildAdditionalCurrenciesForSave();
  return record;
}

std::vector<CurrencyEntrySaveData> CurrencyManager::BuildAdditionalCurrenciesForSave() const {
  std::vector<CurrencyEntrySaveData> entries;
  for (const auto& [type, amount] : _currencies) {
    // Experience and the Ark codes belong to other owners, so a stray amount of theirs in the map
    // is not written. Amounts of 0 are left out as well.
    if (type == ECurrencyType::None || type == ECurrencyType::EXP || IsArkCurrency(type) || amount < 1) continue;
    entries.push_back({static_cast<int32_t>(type), amount});
  }
  return entries;
}

engine::Task<bool> CurrencyManager::ShouldBlockCurrencySaveAsync(std::string callerName, int32_t gold, int32_t gem,
                                                                 int32_t stamina) {
  // Returns true to forbid the save. It runs in up to three stages: a new account passes at once,
  // a wallet without server data must first load it, and a wallet with gold, gems and stamina all
  // at 0 must be explained. It takes no pin of its own; both save coroutines hold one while they
  // wait for it.
  auto* server = GetManager<ServerManager>();
  if (server != nullptr && server->IsNewAccount()) co_return false;
  const std::string gamerId = server ? server->CurrentGamerId() : std::string();
  if (!_isServerDataApplied) {
    auto* profile = GetManager<PlayerDataManager>();
    if (profile == nullptr) {
      ReportGuard(kGuard + callerName + " PlayerDataManager null - 저장 차단, gamerId=" + gamerId +
                  ", gold=" + std::to_string(gold) + ", gem=" + std::to_string(gem) + ", stamina=" + std::to_string(stamina));
      co_return true;
    }
    bool ok = false;
    try {
      ok = co_await profile->LoadAndApplyServerCurrencyDataAsync();
    } catch (const std::exception& e) {
      RLog::LogError(std::string(kGuard) + callerName + " 서버 데이터 재적용 예외: " + e.what());
    }
    // Both signs are required: the load must report success and must also have led to
    // MarkServerDataApplied. An exception leaves ok false and blocks the save the same way.
    if (!ok || !_isServerDataApplied) {
      ReportGuard(kGuard + callerName + " 서버 데이터 재적용 실패 (ok=" + (ok ? "True" : "False") +
                  ", IsServerDataApplied=" + (_isServerDataApplied ? "True" : "False") + ") - 저장 차단, gamerId=" +
                  gamerId + ", gold=" + std::to_string(gold) + ", gem=" + std::to_string(gem) +
                  ", stamina=" + std::to_string(stamina));
      co_return true;
    }
    // The arguments were read before the load replaced the wallet, so they are taken again.
    // Judging the old numbers could block a good wallet or pass an empty one.
    gold = GetCurrency(ECurrencyType::Gold);
    gem = GetCurrency(ECurrencyType::Gem);
    stamina = GetCurrency(ECurrencyType::Stamina);
  }
  // One amount other than 0 is enough to pass: gold 0, gems 0 and stamina 4 is saved.
  if (gold != 0 || gem != 0 || stamina != 0) co_return false;
  // Zeros that spends of this run explain are the player's own: the wallet may be saved.
  const bool explained = gold == GetCurrency(ECurrencyType::Gold) && gem == GetCurrency(ECurrencyType::Gem) &&
                         stamina == GetCurrency(ECurrencyType::Stamina) && _spentToZero.size() == 3;
  // All three codes must be in _spentToZero. With gold and gems spent to 0 but stamina at 0 for no
  // recorded reason, the set has size 2 and the check below decides.
  if (explained) co_return false;
  auto* profile = GetManager<PlayerDataManager>();
  // With no game played yet, three zeros are accepted. From one played game on they are taken for
  // a reset wallet, and without a profile the count cannot be known, so the save is blocked too.
  if (profile == nullptr || ProfileTotalGamePlayCount(profile) >= 1) {
    ReportGuard(kGuard + callerName + " 핵심 재화 모두 0 - 저장 차단, gamerId=" + gamerId);
    co_return true;
  }
  co_return false;
}

// Returns without waiting for the result. Each call starts its own save, and a subclass that
// overrides SaveCurrencyDataAsync is reached from here as well.
void CurrencyManager::StartCurrencySave() { SaveCurrencyDataAsync().Forget(); }

void CurrencyManager::MarkServerDataApplied() {
  // Raised before the early return, so the guard sees it even when nobody is logged in. The grants
  // pass can then still start on a later call made while logged in.
  _isServerDataApplied = true;
  ServerManager* server = GetManager<ServerManager>();
  if (_pendingCurrencyGrantsPassStarted || server == nullptr || !server->IsLoggedIn()) return;
  // Set before the pass starts, so another call during its wait does not start a second one.
  _pendingCurrencyGrantsPassStarted = true;
  ApplyPendingCurrencyGrantsAsync().Forget();
}

bool CurrencyManager::TakeServerGrants(const std::vector<std::string>& grantIds) {
  ServerManager* server = GetManager<ServerManager>();
  if (server == nullptr) return true;
  // Every id is checked before one is marked. With ids a and b where b is known, the result is
  // false and a stays unmarked; a single loop would already have marked a.
  for (const std::string& grantId : grantIds)
    if (server->GrantLedger().IsKnown(grantId)) return false;
  for (const std::string& grantId : grantIds)
    server->GrantLedger().MarkApplied(grantId, {SaveDataManager::GetSaveKey(ESaveDataType::Currency)});
  return true;
}

engine::Task<> CurrencyManager::ApplyPendingCurrencyGrantsAsync() {
  auto pin = PinForCoroutine();
  ServerManager* server = GetManager<ServerManager>();
  if (server == nullptr) co_return;
  std::optional<ServerResponse<PendingGrantsData>> pending = co_await server->GetPendingGrantsAsync();
  // Looked up again because the manager may have gone away during the request.
  server = GetManager<ServerManager>();
  if (server == nullptr || !pending || pending->hasError || !pending->data) co_return;
  bool applied = false;
  for (const PendingGrant& grant : pending->data->grants) {
    // The ledger is asked only after the answer has arrived, since TakeServerGrants may have
    // claimed an id during the wait. There is no co_await inside this loop, so nothing can claim
    // one between this check and the mark below.
    if (grant.kind != CURRENCY_GRANT_KIND || grant.grantId.empty() || server->GrantLedger().IsKnown(grant.grantId)) continue;
    if (!grant.results.is_array()) continue;
    BeginWholeChange();
    bool credited = true;
    for (const engine::json::Json& credit : grant.results) {
      // The defaults -1 and 0 make an entry with a missing field, or one that is no object, fail
      // the checks below.
      const int64_t type = credit.is_object() ? credit.value("currencyType", int64_t{-1}) : -1;
      const int64_t amount = credit.is_object() ? credit.value("amount", int64_t{0}) : 0;
      const auto currency = static_cast<ECurrencyType>(type);
      // The amount is checked as 64 bits before it is narrowed: 2147483647 passes and 2147483648
      // is refused. Saving is off for each credit, because one save follows the whole pass.
      credited = type >= 0 && amount >= 1 && amount <= INT32_MAX && engine::EnumIsDefined(currency) &&
                 ModifyCurrency(currency, static_cast<int32_t>(amount), false, false, "ApplyPendingCurrencyGrants");
      if (!credited) break;
    }
    // Reached on success and on refusal alike, since every BeginWholeChange needs its end. If the
    // second of three credits is refused, the third is not tried and the first is taken back from
    // the wallet.
    EndWholeChange(credited, false);
    if (!credited) {
      RLog::LogError(std::string(kCurrencyPersistenceLog) + "서버 지급을 지갑이 받을 수 없어 다음 실행으로 미룹니다: " + grant.grantId);
      continue;
    }
    // Marked only after the credit was kept, so a refused grant stays pending. The currency save
    // key ties the id to the wallet save that will report it.
    server->GrantLedger().MarkApplied(grant.grantId, {SaveDataManager::GetSaveKey(ESaveDataType::Currency)});
    applied = true;
  }
  if (applied) StartCurrencySave();
}

engine::Task<> CurrencyManager::SaveCurrencyDataAsync() {
  auto pin = PinForCoroutine();
  (void)pin;
  // Keeps trying until the store accepts the record or saving becomes blocked. The guard is asked
  // once, before the loop, and not again for each retry. A missing store does not end the method
  // here; it becomes a failure inside the loop and is retried.
  auto* store = GetManager<SaveDataManager>();
  if (store != nullptr && store->IsSavingBlocked()) co_return;
  if (co_await ShouldBlockCurrencySaveAsync("SaveCurrencyDataAsync", GetCurrency(ECurrencyType::Gold),
                                            GetCurrency(ECurrencyType::Gem), GetCurrency(ECurrencyType::Stamina))) {
    co_return;
  }
  auto* server = GetManager<ServerManager>();
  std::string gamerId = server ? server->CurrentGamerId() : std::string();
  CurrencyChangeRingBuffer::OnSaveCurrencyEntry(GetCurrency(ECurrencyType::Gold), gamerId.empty() ? "unknown" : gamerId);

  // Held through a Ref because the popup can be destroyed during the waits below. It stays hidden
  // for 5 seconds, so a quick save shows nothing.
  engine::Ref<ServerLoadingPopupUI> popup(ServerLoadingPopupUI::ShowWithDelayedVisibility(
      CurrencyLocalizedOr(ServerLoadingPopupUI::DEFAULT_MESSAGE_KEY, "Saving..."), SAVE_POPUP_DELAY_SECONDS));
  bool firstFailure = true;
  while (true) {
    std::string failure;
    try {
      store = GetManager<SaveDataManager>();
      if (store == nullptr) throw std::runtime_error("SaveDataManager not found");
      while (!store->IsDataLoaded()) {
        // Unscaled time keeps the polling going while the game's time scale is 0.
        co_await engine::Delay(SAVE_POLL_MS, engine::DelayType::Unscaled);
        store = GetManager<SaveDataManager>();
        if (store == nullptr) throw std::runtime_error("SaveDataManager not found");
      }
      // The record is built anew for each attempt, so a retry writes the amounts of that moment
      // and not those of the first try.
      const bool saved = co_await store->SaveDataAsync(ESaveDataType::Currency, BuildCurrencySaveData());
      store = GetManager<SaveDataManager>();
      // A store that started blocking during the save ends the loop like a success; otherwise
      // false would be retried without end.
      if (saved || (store != nullptr && store->IsSavingBlocked())) break;
      throw std::runtime_error("SaveDataManager returned false - save operation failed");
    } catch (const std::exception& e) {
      // Only the text is kept here, because C++ does not allow co_await inside a catch handler.
      // The waiting is done after the block.
      failure = e.what();
    }
    RLog::LogError(std::string(kCurrencyPersistenceLog) + "재화 데이터 저장 실패: " + failure + "\n" +
                   CrashlyticsExceptionHandler::NO_STACK_TRACE);
    // The first failure shows the popup at once and waits for the connection flow, or 3000 ms
    // without a ServerManager. A second and third failure wait 1000 ms each.
    if (firstFailure) {
      firstFailure = false;
      if (ServerLoadingPopupUI* shown = popup.Get()) {
        shown->CancelDelayedVisibility();
        shown->SetMessage(CurrencyLocalizedOr(ServerLoadingPopupUI::DEFAULT_MESSAGE_KEY, "loading..."));
        shown->SetAlpha(1.0f);
      }
      if (auto* connection = GetManager<ServerManager>()) {
        co_await connection->InfinityWaitNetworkConnectFlow();
      } else {
        RLog::LogError(std::string(kCurrencyPersistenceLog) + "ServerManager를 찾을 수 없음 - 3초 후 재시도");
        co_await engine::Delay(SAVE_RETRY_NO_SERVER_MS, engine::DelayType::Unscaled);
      }
    } else {
      co_await engine::Delay(SAVE_RETRY_MS, engine::DelayType::Unscaled);
    }
  }
  if (popup.Get() != nullptr) ServerLoadingPopupUI::Hide();
}

// The quiet counterpart of SaveCurrencyDataAsync: the same guard, but one attempt, no popup and no
// retry. Exceptions are swallowed and the store's result is not looked at, so a caller cannot tell
// whether the record was written.
engine::Task<> CurrencyManager::SaveCurrencyDataSilentAsync() {
  auto pin = PinForCoroutine();
  (void)pin;
  try {
    auto* store = GetManager<SaveDataManager>();
    if (store == nullptr || store->IsSavingBlocked()) co_return;
    if (co_await ShouldBlockCurrencySaveAsync("SaveCurrencyDataSilentAsync", GetCurrency(ECurrencyType::Gold),
                                              GetCurrency(ECurrencyType::Gem), GetCurrency(ECurrencyType::Stamina))) {
      co_return;
    }
    while (!store->IsDataLoaded()) {
      co_await engine::Delay(SAVE_POLL_MS, engine::DelayType::Unscaled);
      store = GetManager<SaveDataManager>();
      if (store == nullptr) co_return;
    }
    co_await store->SaveDataSilentAsync(ESaveDataType::Currency, BuildCurrencySaveData());
  } catch (...) {
  }
}

// ---- daily double reward ----

engine::DateTime CurrencyManager::NowUtc() const {
  // The const_cast is there because GetManager is not a const method. Server time counts only once
  // it is synced; until then the device's UTC clock is used.
  auto* clock = const_cast<CurrencyManager*>(this)->GetManager<ServerTimeManager>();
  if (clock != nullptr && clock->IsServerTimeSynced()) return clock->NowUnscaled();
  return engine::DateTime::UtcNow();
}

engine::DateTime CurrencyManager::Today() const { return NowUtc().Date(); }

void CurrencyManager::CheckAndUpdateDailyDoubleRewardReset() {
  const engine::DateTime today = Today();
  // Only a later date resets. With a count of 3 stored on the 10th, the 11th gives 0, while a
  // clock set back to the 9th keeps 3. This step does not save.
  if (today.Ticks() > _lastDoubleRewardResetDate.Date().Ticks()) {
    _dailyDoubleRewardCount = 0;
    _lastDoubleRewardResetDate = today;
  }
}

int32_t CurrencyManager::GetDailyDoubleRewardCount() {
  // Reading can change the counter: the first read on a new day sets it to 0.
  CheckAndUpdateDailyDoubleRewardReset();
  return _dailyDoubleRewardCount;
}

// Counts 0, 1 and 2 allow another use; 3 does not.
bool CurrencyManager::CanUseDoubleReward() { return GetDailyDoubleRewardCount() < DAILY_DOUBLE_REWARD_LIMIT; }

bool CurrencyManager::IncrementDailyDoubleRewardCount() {
  // The day is checked first, so yesterday's full count cannot refuse today's first use.
  CheckAndUpdateDailyDoubleRewardReset();
  if (_dailyDoubleRewardCount >= DAILY_DOUBLE_REWARD_LIMIT) return false;
  ++_dailyDoubleRewardCount;
  // The save is only started, so true means the use was counted, not that it is stored already.
  StartCurrencySave();
  return true;
}

void CurrencyManager::ResetDailyDoubleRewardData() {
  _dailyDoubleRewardCount = 0;
  _lastDoubleRewardResetDate = Today();
}

void CurrencyManager::LoadDailyDoubleRewardData(int32_t count, engine::DateTime lastResetDate) {
  _dailyDoubleRewardCount = count;
  _lastDoubleRewardResetDate = lastResetDate;
  // May already set the count to 0 and move the stored date to today, but starts no save.
  CheckAndUpdateDailyDoubleRewardReset();
  try {
    auto* clock = GetManager<ServerTimeManager>();
    // Compares the date passed in, not the field, which the check above may have moved. With a
    // last reset on the 10th and server time on the 11th, the field already says the 11th and
    // would show no difference, so the reset would not be saved. Without synced server time no
    // save is started, as the device clock alone is not enough.
    if (clock != nullptr && clock->IsServerTimeSynced() &&
        lastResetDate.Date().Ticks() < clock->NowUnscaled().Date().Ticks()) {
      _dailyDoubleRewardCount = 0;
      _lastDoubleRewardResetDate = Today();
      StartCurrencySave();
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kCurrencyPersistenceLog) + "오프라인 일일 리셋 체크 실패: " + e.what());
  }
}

}  // namespace game
