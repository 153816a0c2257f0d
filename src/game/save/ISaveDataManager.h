#pragma once
// The save store's own contract beside ISaveDataService; SaveDataManager implements it. It
// declares no operations of its own.

namespace game {

class ISaveDataManager {
 public:
  virtual ~ISaveDataManager() = 0;
};

inline ISaveDataManager::~ISaveDataManager() = default;

}  // namespace game
