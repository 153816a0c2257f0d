/*
 * Gives item widgets a world in which each currency they look up has a row, an icon and a rarity
 * frame, none of it read from disk. SetUp registers the Ark manager type and resets the sound
 * cache, lets the base start the managers listed by Rows(), and then fills the asset database and
 * the currency table. The sprites are registered under ids from the same static helpers that tests
 * can call, so a sprite id tells which picture a widget shows. TearDown stops the managers before
 * it drops what they rely on.
 */
#pragma once
// A root object with the UI core and the managers the item widgets read (drop tables, wallet,
// Ark wallet), a small currency table of its own and in-memory sprites for its icons and frames.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/ui/UITestScreens.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/ui/Graphic.h"
#include "engine/util/Enum.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/currency/DropDataManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/services/audio/AudioUtils.h"
#include "support/ManagerDoubles.h"

namespace test_ui {

class WidgetTest : public ManagersTest {
 protected:
  static constexpr game::ManagerFactory::ManagerDefinition WIDGET_ROWS[] = {
      {"ResourceManager", 100, "System", true, true},
      {"UIManager", 120, "System", true, true},
      {"ToastManager", 180, "System", true, true},
      {"DropDataManager", 292, "Lobby", true, true, false},
      {"CurrencyManager", 295, "Lobby", true, true, false},
      {"ArkManager", 323, "Lobby", true, true, false},
  };
  // Rows a fixture adds to the widget rows; set before SetUp.
  std::vector<game::ManagerFactory::ManagerDefinition> extraRows;
  // A span owns nothing, so the combined list is kept in a member and stays valid until the next
  // call rebuilds it. Without extra rows the span points straight at the constant table.
  std::span<const game::ManagerFactory::ManagerDefinition> Rows() const override {
    if (extraRows.empty()) return WIDGET_ROWS;
    allRows.assign(std::begin(WIDGET_ROWS), std::end(WIDGET_ROWS));
    allRows.insert(allRows.end(), extraRows.begin(), extraRows.end());
    return allRows;
  }

  // Sprite ids: icons 100 + code (Ark codes 900 + code - 1000), frames 50 + rarity.
  static int32_t IconId(game::ECurrencyType type) {
    const auto code = static_cast<int32_t>(type);
    // Code 5 gives 105 and code 1002 gives 902. The ranges stay apart as long as no ordinary code
    // reaches 800; frames, at 50 to 56, lie below both.
    return code >= 1000 ? 900 + code - 1000 : 100 + code;
  }
  static int32_t FrameId(game::EChipRarityType rarity) { return 50 + static_cast<int32_t>(rarity); }
  static std::string IconPath(game::ECurrencyType type) { return "Tests/Icons/" + engine::EnumToString(type); }

  void SetUp() override {
    // Must come before the base SetUp, which starts the managers: the name given here is the one
    // in the ArkManager row.
    arkType = std::make_unique<support::ScopedManagerType>(std::type_identity<game::ArkManager>{}, "ArkManager");
    // The sound facade caches the broker of the runtime it first saw.
    game::AudioUtils::ResetForTests();
    ManagersTest::SetUp();
    auto& db = engine::AssetDatabase::Default();
    for (int r = 0; r <= 6; ++r) {
      const auto rarity = static_cast<game::EChipRarityType>(r);
      db.Add(game::ResourceUtility::GetChipRarityFramePath(rarity), std::make_shared<engine::Sprite>(FrameId(rarity), 8, 8));
    }
    std::vector<std::shared_ptr<const game::CurrencyDataSO>> rows;
    using T = game::ECurrencyType;
    for (T type : {T::Gold, T::Gem, T::ArkGold, T::RandomChip0_1, T::RandomEquipment0_1, T::skinbox_unit_1}) {
      auto row = std::make_shared<game::CurrencyDataSO>();
      row->currencyType = type;
      row->currencyName = "currency_name_" + engine::EnumToString(type);
      row->iconPath = IconPath(type);
      row->iconScale = 1.0f;
      // Gem alone is Epic, so a widget that ignores the rarity shows the wrong frame for it.
      row->rarity = type == T::Gem ? game::EChipRarityType::Epic : game::EChipRarityType::Common;
      row->description = "currency_desc_" + engine::EnumToString(type);
      // Gold alone has acquisition data, and its lists differ in length: three paths, two route
      // types. The other rows leave both empty.
      if (type == T::Gold) {
        row->acquisitionPaths = {"acquisition_Normal", "acquisition_Shop", "acquisition_ClearReward"};
        row->acquisitionRouteTypes = {game::EAcquisitionRouteType::Default, game::EAcquisitionRouteType::Shop};
      }
      db.Add(row->iconPath, std::make_shared<engine::Sprite>(IconId(type), 8, 8));
      rows.push_back(std::move(row));
    }
    currencies().SetCurrencyData(std::move(rows));
  }
  void TearDown() override {
    // The managers go down while the Ark type is still registered; the scope is released only
    // after that.
    ManagersTest::TearDown();
    game::AudioUtils::ResetForTests();
    arkType.reset();
    engine::AssetDatabase::Default().ClearCache();
  }

  game::CurrencyManager& currencies() { return *game::FindRootManager<game::CurrencyManager>(); }
  game::DropDataManager& drops() { return *game::FindRootManager<game::DropDataManager>(); }
  game::ArkManager& ark() { return *game::FindRootManager<game::ArkManager>(); }
  // Replaces the row of a type in the currency table.
  void SetRow(std::shared_ptr<game::CurrencyDataSO> row) {
    // The table is handed over whole, so the other rows are read back and passed along. The types
    // listed here must match those in SetUp, or a row would silently vanish; a type not in the
    // list is simply added.
    std::vector<std::shared_ptr<const game::CurrencyDataSO>> rows;
    for (auto type : {game::ECurrencyType::Gold, game::ECurrencyType::Gem, game::ECurrencyType::ArkGold,
                      game::ECurrencyType::RandomChip0_1, game::ECurrencyType::RandomEquipment0_1,
                      game::ECurrencyType::skinbox_unit_1})
      if (type != row->currencyType) rows.push_back(currencies().GetCurrencyData(type));
    rows.push_back(std::move(row));
    currencies().SetCurrencyData(std::move(rows));
  }

  template <class T>
  T* OpenScreen() {
    // Null when the screen is not open.
    return dynamic_cast<T*>(ui().IsOpened<T>());
  }

 private:
  std::unique_ptr<support::ScopedManagerType> arkType;
  mutable std::vector<game::ManagerFactory::ManagerDefinition> allRows;
};

}  // namespace test_ui
