#pragma once
// The shipped currency rows (assets/JsonFiles/CurrencyData) for a screen test's wallet, so that
// its screens draw each currency's icon from the row's icon path, as the game does.
//
//   support::GiveShippedCurrencyRows(*wallet);

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetPath.h"
#include "engine/util/Json.h"
#include "game/data/meta/CurrencyTableParsers.h"
#include "game/meta/currency/CurrencyManager.h"

namespace support {

inline void GiveShippedCurrencyRows(game::CurrencyManager& wallet) {
  std::ifstream in(std::string(VORDAN_ASSETS_DIR) + "/JsonFiles/CurrencyData.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  engine::json::JsonError error;
  const std::vector<game::CurrencyDataJsonData> read = engine::json::ReadDatas<game::CurrencyDataJsonData>(text.str(), &error);
  EXPECT_FALSE(read.empty()) << "the shipped currency table did not read: " << error.ToString();
  std::vector<std::shared_ptr<const game::CurrencyDataSO>> rows;
  for (auto& row : game::CurrencyDataSOParser::FromJsonList(read)) rows.push_back(std::move(row));
  wallet.SetCurrencyData(std::move(rows));
}

}  // namespace support
