#pragma once
// Keeps the player's public ranking snapshot ("rankingprofile") current (a plain-object
// manager). Whenever something the snapshot shows may have changed (the lobby finished
// initialising, the profile changed, one of the progress, equipment, chip or skin records was
// saved, equipment or a chip was equipped, a hero, weapon, unit or Vordan skin was unlocked or a
// hero or weapon skin equipped) it rebuilds the whole snapshot and queues it with the
// save store, whose queue keeps only the latest record per type. Nothing is written before the
// save data has loaded. Errors while building or queueing are swallowed: the last saved snapshot
// stays until a later trigger succeeds. A neighbour that is missing skips its part of the
// snapshot; without the player data or the skin manager there is no snapshot at all.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/util/Event.h"
#include "game/core/managers/BaseManager.h"
#include "game/save/SaveRecords.h"

namespace game {

class Equipment;
class Chip;
class SaveDataManager;
class PlayerDataManager;
class EquipmentManager;
class ChipManager;
class SkinManager;
class UnitSkinManager;
class VordanSkinManager;
struct SaveCompletedMessage;
struct ProfileChangedEventData;
struct LobbyInitializationCompletedMessage;

class RankingProfileSaveManager : public BaseService {
 public:
  // One unlocked skin as its manager lists it (repeats possible).
  struct OwnedSkin {
    int32_t skinId = 0;
    int32_t rank = 0;
  };

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // A fresh snapshot; none without the player-data or the skin manager.
  std::shared_ptr<RankingProfileSnapshotData> BuildSnapshot();
  // Builds and queues the snapshot (the reason is for the reader of a call site only).
  void ScheduleSave(const std::string& reason);

  static std::optional<RankingEquipmentPayload> ConvertEquipmentToPayload(const std::shared_ptr<Equipment>& equipment);
  static std::optional<RankingChipPayload> ConvertChipToPayload(const std::shared_ptr<Chip>& chip);
  // The id list gets each id once in first-seen order; the detailed list one entry per element.
  static void AppendOwnedSkins(const std::vector<OwnedSkin>& skins, std::vector<int32_t>& ids,
                               std::vector<RankingOwnedSkinPayload>& detailed);
  // The save operations whose completion rebuilds the snapshot.
  static bool IsSnapshotTrigger(const std::string& operation);

  void OnLobbyInitializationCompleted(const LobbyInitializationCompletedMessage& message);
  void OnProfileChanged(const ProfileChangedEventData& message);
  void OnSaveCompleted(const SaveCompletedMessage& message);

 private:
  void CacheManagers();
  void SubscribeEvents();
  void UnsubscribeEvents();

  // Looked up once at initialisation; managers live as long as this one.
  SaveDataManager* _saveDataManager = nullptr;
  PlayerDataManager* _playerDataManager = nullptr;
  EquipmentManager* _equipmentManager = nullptr;
  ChipManager* _chipManager = nullptr;
  SkinManager* _skinManager = nullptr;
  UnitSkinManager* _unitSkinManager = nullptr;
  VordanSkinManager* _vordanSkinManager = nullptr;
  std::vector<engine::EventSubscription> _subscriptions;
  bool _brokerSubscribed = false;
};

}  // namespace game
