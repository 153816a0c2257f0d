#pragma once
// The balance constants (a plain-object manager, priority 172, right after the table store): the
// rows of the table "BalanceData", read once at start-up and looked up by id or by name. The
// server copy is used only while a hash for it is stored (a synced copy); otherwise the shipped
// text "JsonFiles/BalanceData". Every lookup answers as for a missing row until a text was parsed
// (0, "", null, false); callers apply their own default then.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/core/managers/BaseManager.h"
#include "game/data/BalanceValueData.h"

namespace game {

class BalanceDataManager;

class BalanceValueManager : public BaseService {
 public:
  static constexpr std::string_view BALANCE_TABLE_NAME = "BalanceData";
  static constexpr std::string_view LOCAL_BALANCE_PATH = "JsonFiles/BalanceData";
  static constexpr float DEFAULT_VALUE = 0.0f;

  float GetValue(int32_t id) const;
  float GetValueByName(std::string_view name) const;
  std::shared_ptr<const BalanceValueData> GetData(int32_t id) const;
  std::shared_ptr<const BalanceValueData> GetDataByName(std::string_view name) const;
  bool HasData(int32_t id) const { return GetData(id) != nullptr; }
  bool HasDataByName(std::string_view name) const { return GetDataByName(name) != nullptr; }
  std::string GetStringValue(int32_t id) const;
  std::string GetStringValueByName(std::string_view name) const;
  bool IsDataLoaded() const { return _dataLoaded; }

  engine::Task<> InitializeAsync() override;
  // Forgets the rows and reads the table again.
  engine::Task<> ReloadBalanceDataAsync();
  void Cleanup() override;

  // The load's last step: a non-empty text is parsed and the manager counts as loaded, whatever
  // the parse found; an empty text changes nothing.
  void ApplyBalanceText(std::string_view jsonText);
  // Replaces the rows with those of a table text (first row of an id or a name wins). A text that
  // does not read, or reads without a "datas" list, is logged and leaves the rows as they were.
  void ParseBalanceData(std::string_view jsonText);

 private:
  engine::Task<> LoadBalanceDataAsync();

  std::unordered_map<int32_t, std::shared_ptr<const BalanceValueData>> _balanceValueDataById;
  std::map<std::string, std::shared_ptr<const BalanceValueData>, std::less<>> _balanceValueDataByName;
  BalanceDataManager* _balanceDataManager = nullptr;
  bool _dataLoaded = false;
};

}  // namespace game
