#pragma once
// The save-record operations that features call; SaveDataManager implements it and the root
// object binds it. The operations join as the save records are built.

namespace game {

class ISaveDataService {
 public:
  virtual ~ISaveDataService() = 0;
};

inline ISaveDataService::~ISaveDataService() = default;

}  // namespace game
