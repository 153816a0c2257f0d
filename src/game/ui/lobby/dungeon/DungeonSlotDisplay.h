#pragma once
// One tile of the dungeon selection screen: its mode's lock (the lock image and the
// "unlock_level_format" level text, computed once when the tile is created), the mode's reward icons
// and its red dot; a tap runs the mode's entry check. The lucky dungeon is always open. Two quick
// taps on a tile whose check calls the server make one call (a busy flag per tile). The race tower
// answers "maintenance_message" while the remote switch is off, whatever its lock. The guild raid's
// icons are the raid's reward pairs, and its tap opens the raid lobby over the guild lobby for a
// player in a guild ("guild_raid_not_in_guild" otherwise). A check whose manager is missing ends
// silently. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/progress/unlocks/EContentType.h"
#include "game/scenes/GameModeType.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ContentUnlockManager;
class ItemDisplayComponent;
class RedDotComponent;
class UIManager;

class DungeonSlotDisplay : public engine::Component {
 public:
  static constexpr float LOCK_TOAST_SECONDS = 0.2f;
  static constexpr float RACE_TOWER_OFF_TOAST_SECONDS = 2.0f;
  static constexpr float PUNCH_KING_TOAST_SECONDS = 0.1f;
  static constexpr float GUILD_RAID_TOAST_SECONDS = 0.1f;

  // ---- layout ----
  GameModeType _gameMode = GameModeType::Lucky;
  engine::Ref<engine::Button> _slotButton;
  engine::Ref<engine::GameObject> _lockImage;
  engine::Ref<engine::Text> _lockText;
  std::vector<ECurrencyType> _currencyTypes;
  std::vector<engine::Ref<ItemDisplayComponent>> _itemDisplayComponents;
  engine::Ref<RedDotComponent> _redDotComponent;

  GameModeType GameMode() const { return _gameMode; }
  engine::Button* SlotButton() const;
  bool IsUnlocked() const { return _isUnLock; }
  int32_t ConditionLevel() const { return _conditionLevel; }
  bool IsRequestInProgress() const { return _isRequestInProgress; }

  // The unlock content and red-dot node of a mode (none for a mode without a tile).
  static std::optional<EContentType> ContentOf(GameModeType mode);
  static std::string GetRedDotNodeID(GameModeType mode);

  void UpdateVisual();
  void OnSlotClicked();

 protected:
  // Binds the tap and computes the lock, the icons and the badge (after the layout set the fields).
  void Start() override;
  void OnDestroy() override;

 private:
  void SetGatedMode(EContentType content);
  void SetItemDisplays();
  void SetGuildRaidItemDisplay();
  void ShowItem(size_t index, ECurrencyType currency);
  void InitializeRedDot();
  void ShowLockToast() const;
  engine::Task<> CheckArkAsync();
  engine::Task<> CheckPunchKingAsync();
  engine::Task<> CheckHordeDungeonAsync();
  engine::Task<> CheckGuildRaidAsync();

  int32_t _conditionLevel = 0;
  bool _isUnLock = false;
  bool _isRequestInProgress = false;
};

}  // namespace game
