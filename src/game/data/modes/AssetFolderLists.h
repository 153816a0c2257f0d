#pragma once
// Every data asset of a folder as one list: null assets and those a filter refuses left out, then
// sorted ascending by one field (stable, so equal keys keep the folder's order).
//
//   auto rows = LoadFolderSortedBy<ArkShopDataSO>(db, ArkShopDataSO::FOLDER, &ArkShopData::index);

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/AssetDatabase.h"

namespace game {

template <class T>
std::vector<std::shared_ptr<T>> LoadFolderKept(engine::AssetDatabase& db, std::string_view folder) {
  std::vector<std::shared_ptr<T>> rows = db.LoadAll<T>(folder);
  std::erase(rows, nullptr);
  return rows;
}

template <class T, class Filter>
std::vector<std::shared_ptr<T>> LoadFolderKept(engine::AssetDatabase& db, std::string_view folder, Filter keep) {
  std::vector<std::shared_ptr<T>> rows = LoadFolderKept<T>(db, folder);
  std::erase_if(rows, [&keep](const std::shared_ptr<T>& row) { return !keep(*row); });
  return rows;
}

template <class T, class Key, class Owner>
std::vector<std::shared_ptr<T>> LoadFolderSortedBy(engine::AssetDatabase& db, std::string_view folder,
                                                   Key Owner::*key) {
  std::vector<std::shared_ptr<T>> rows = LoadFolderKept<T>(db, folder);
  std::stable_sort(rows.begin(), rows.end(),
                   [key](const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) { return (*a).*key < (*b).*key; });
  return rows;
}

}  // namespace game
