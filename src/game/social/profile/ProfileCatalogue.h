#pragma once
// The profile icon and frame catalogues every screen that draws a player looks up. Each is the
// runtime form of one folder of data assets (ProfileIconDataSO / ProfileFrameDataSO rows): Initialize reads the rows,
// leaves out those without a sprite path, loads every sprite together and only then publishes
// the entries, sorted by `order`. Entries are found by id, never by position; an id that is not
// in the catalogue gives none and is never unlocked. Until Initialize has finished the lists are
// empty. The unlock test here is the entry's own condition only (ContentUnlockManager adds the
// timed and permanent unlocks of the progress record). The frame and icon catalogues share one
// mechanism and differ in their folder, log tag and the conditions each honours. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/tasks/Task.h"
#include "engine/util/Json.h"
#include "game/data/progress/ProgressTableRecords.h"
#include "game/social/profile/EProfileUnlockCondition.h"

namespace engine {
class Sprite;
}

namespace game {

class ContentUnlockManager;
class ResourceManager;

// One catalogue entry, frame or icon.
struct ProfileCatalogueEntry {
  int32_t index = 0;  // the id stored as the player's choice and carried in server payloads
  int32_t order = 0;
  std::string nameKey;
  std::shared_ptr<const engine::Sprite> sprite;
  std::string path;  // never empty
  EProfileUnlockCondition unlockCondition = EProfileUnlockCondition::None;
  std::string unlockValueString;
  std::string unlockDescriptionKey;
};

class ProfileCatalogue {
 public:
  virtual ~ProfileCatalogue() = default;

  // Rebuilds the list from the folder's rows.
  engine::Task<> Initialize();
  const std::vector<ProfileCatalogueEntry>& Entries() const { return _entries; }
  const ProfileCatalogueEntry* Find(int32_t index) const;
  // The entry's own condition at the player's level; false for an id not in the catalogue.
  bool IsUnlocked(int32_t index, int32_t playerLevel, const ContentUnlockManager* unlocks) const;
  // Whether `playerLevel` meets one of the level conditions.
  static bool MeetsLevel(EProfileUnlockCondition condition, int32_t playerLevel);

 protected:
  virtual std::string_view Tag() const = 0;
  virtual std::string_view Folder() const = 0;
  virtual std::vector<ProfileCatalogueEntry> ReadRows(ResourceManager& resources) const = 0;
  // The conditions that differ between frames and icons (skins, horde tiers, rewards).
  virtual bool TestOwnCondition(const ProfileCatalogueEntry& entry, const ContentUnlockManager* unlocks) const = 0;

 private:
  std::vector<ProfileCatalogueEntry> _entries;
};

class ProfileFrameRuntimeDataSO final : public ProfileCatalogue {
 public:
  static constexpr const char* FRAME_SO_PATH = "ScriptableObjects/ProfileFrameData/";
  const std::vector<ProfileCatalogueEntry>& GetAllFrames() const { return Entries(); }
  const ProfileCatalogueEntry* GetFrameByIndex(int32_t index) const { return Find(index); }
  bool IsFrameUnlocked(int32_t frameIndex, int32_t playerLevel, const ContentUnlockManager* unlocks) const {
    return IsUnlocked(frameIndex, playerLevel, unlocks);
  }
  // The hero skin id a frame's unlock value names: a whole decimal number, blanks around it and a
  // sign allowed ("  42 ", "+42").
  static std::optional<int32_t> ParseHeroSkinId(const std::string& text);

 protected:
  std::string_view Tag() const override { return "[ProfileFrameRuntimeDataSO] "; }
  std::string_view Folder() const override { return FRAME_SO_PATH; }
  std::vector<ProfileCatalogueEntry> ReadRows(ResourceManager& resources) const override;
  bool TestOwnCondition(const ProfileCatalogueEntry& entry, const ContentUnlockManager* unlocks) const override;
};

class ProfileIconRuntimeDataSO final : public ProfileCatalogue {
 public:
  static constexpr const char* ICON_SO_PATH = "ScriptableObjects/ProfileIconData/";
  const std::vector<ProfileCatalogueEntry>& GetAllIcons() const { return Entries(); }
  const ProfileCatalogueEntry* GetIconByIndex(int32_t index) const { return Find(index); }
  bool IsIconUnlocked(int32_t iconIndex, int32_t playerLevel, const ContentUnlockManager* unlocks) const {
    return IsUnlocked(iconIndex, playerLevel, unlocks);
  }

 protected:
  std::string_view Tag() const override { return "[ProfileIconRuntimeDataSO] "; }
  std::string_view Folder() const override { return ICON_SO_PATH; }
  std::vector<ProfileCatalogueEntry> ReadRows(ResourceManager& resources) const override;
  bool TestOwnCondition(const ProfileCatalogueEntry& entry, const ContentUnlockManager* unlocks) const override;
};

// The icon (or frame) catalogue the manager holds; none without the manager.
const ProfileCatalogue* ProfileCatalogueOf(const ContentUnlockManager* unlocks, bool icons);

}  // namespace game
