/*
 * Builds the frame and icon lists from their data assets and answers whether an entry is unlocked.
 * Initialize gets rows from the subclass's ReadRows, attaches the sprites and stores the sorted
 * result, which Find then searches by id. IsUnlocked settles the conditions common to both kinds
 * and passes the rest to the subclass's TestOwnCondition, which asks the skin managers or
 * ContentUnlockManager. A missing manager or an unreadable unlock value counts as locked.
 */
#include "game/social/profile/ProfileCatalogue.h"

#include <algorithm>
#include <charconv>

#include "engine/assets/Asset.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/UnitSkinManager.h"

namespace game {
namespace {

// Both row types name their order and unlock fields alike but not their id, name and path, so
// those come in as arguments. The sprite stays null until Initialize has loaded it.
template <class Row>
ProfileCatalogueEntry ProfileEntryOf(int32_t index, const Row& row, const std::string& nameKey, const std::string& path) {
  ProfileCatalogueEntry entry;
  entry.index = index;
  entry.order = row.order;
  entry.nameKey = nameKey;
  entry.path = path;
  entry.unlockCondition = row.unlockCondition;
  entry.unlockValueString = row.unlockValueString;
  entry.unlockDescriptionKey = row.unlockDescriptionKey;
  return entry;
}

}  // namespace

engine::Task<> ProfileCatalogue::Initialize() {
  // Cleared before anything can fail, so a run that stops early leaves an empty list and not the
  // old one. Pointers from an earlier Find are invalid from here on.
  _entries.clear();
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  if (resources == nullptr) {
    RLog::LogError(std::string(Tag()) + "리소스 매니저를 찾을 수 없습니다.");
    co_return;
  }
  std::vector<ProfileCatalogueEntry> rows = ReadRows(*resources);
  if (rows.empty()) {
    RLog::LogError(std::string(Tag()) + "데이터를 찾을 수 없습니다. 경로 : " + std::string(Folder()));
    co_return;
  }
  std::vector<ProfileCatalogueEntry> kept;
  std::vector<std::string> paths;
  for (ProfileCatalogueEntry& row : rows) {
    if (row.path.empty()) {
      RLog::LogError(std::string(Tag()) + "빈 스프라이트 경로입니다.");
      continue;
    }
    // The two lists grow together, so paths[i] always belongs to kept[i]; a row skipped above is
    // in neither.
    paths.push_back(row.path);
    kept.push_back(std::move(row));
  }
  engine::Task<std::vector<std::shared_ptr<const engine::Sprite>>> loads =
      resources->LoadMultipleResourcesAsync<engine::Sprite>(paths);
  std::vector<std::shared_ptr<const engine::Sprite>> sprites = co_await loads;
  for (size_t i = 0; i < kept.size(); ++i) {
    // Sprites are matched by position, so this must come before the sort. If fewer come back than
    // were asked for, the remaining entries keep a null sprite.
    if (i < sprites.size()) kept[i].sprite = sprites[i];
  }
  // The stable sort keeps rows with equal order in the sequence in which they were read.
  std::stable_sort(kept.begin(), kept.end(),
                   [](const ProfileCatalogueEntry& a, const ProfileCatalogueEntry& b) { return a.order < b.order; });
  _entries = std::move(kept);
}

// With duplicate ids the first in sorted order wins. The pointer refers into _entries and lasts
// only until the next Initialize.
const ProfileCatalogueEntry* ProfileCatalogue::Find(int32_t index) const {
  for (const ProfileCatalogueEntry& entry : _entries) {
    if (entry.index == index) return &entry;
  }
  return nullptr;
}

// The enumerator's number is itself the required level: a condition with value 10 is met at level
// 10 but not at 9. Only level conditions may be passed, and a new one must have its level as its
// value.
bool ProfileCatalogue::MeetsLevel(EProfileUnlockCondition condition, int32_t playerLevel) {
  return playerLevel >= static_cast<int32_t>(condition);
}

// Unconditional and level entries are decided without the unlock manager, so a null one still
// gives the right answer for them.
bool ProfileCatalogue::IsUnlocked(int32_t index, int32_t playerLevel, const ContentUnlockManager* unlocks) const {
  const ProfileCatalogueEntry* entry = Find(index);
  if (entry == nullptr) return false;
  switch (entry->unlockCondition) {
    case EProfileUnlockCondition::None: return true;
    case EProfileUnlockCondition::Level1:
    case EProfileUnlockCondition::Level10:
    case EProfileUnlockCondition::Level30: return MeetsLevel(entry->unlockCondition, playerLevel);
    case EProfileUnlockCondition::UnitUnlocked: {
      if (unlocks == nullptr || entry->unlockValueString.empty()) return false;
      // The value must name an EUnitType; text that does not parse leaves the entry locked.
      std::optional<EUnitType> unit = engine::EnumTryParse<EUnitType>(entry->unlockValueString);
      return unit && unlocks->IsUnitUnlocked(*unit);
    }
    default: return TestOwnCondition(*entry, unlocks);
  }
}

std::vector<ProfileCatalogueEntry> ProfileFrameRuntimeDataSO::ReadRows(ResourceManager& resources) const {
  // Registered ahead of the folder load, which needs a loader for this asset type.
  ProfileFrameDataSO::RegisterAssetLoader();
  std::vector<ProfileCatalogueEntry> rows;
  for (const auto& row : resources.LoadAllResourcesInFolder<ProfileFrameDataSO>(ProfileFrameDataSO::FOLDER))
    rows.push_back(ProfileEntryOf(row->frameIndex, *row, row->frameNameKey, row->framePath));
  return rows;
}

std::vector<ProfileCatalogueEntry> ProfileIconRuntimeDataSO::ReadRows(ResourceManager& resources) const {
  ProfileIconDataSO::RegisterAssetLoader();
  std::vector<ProfileCatalogueEntry> rows;
  for (const auto& row : resources.LoadAllResourcesInFolder<ProfileIconDataSO>(ProfileIconDataSO::FOLDER))
    rows.push_back(ProfileEntryOf(row->iconIndex, *row, row->iconNameKey, row->iconPath));
  return rows;
}

namespace {

bool OwnsUnitSkin(const std::string& unitSkinId) {
  const auto* skins = FindManagerQuietly<UnitSkinManager>();
  return skins != nullptr && skins->IsSkinUnlocked(unitSkinId);
}

// A hero skin of that raw name is owned (any of its rows).
bool OwnsHeroSkinNamed(const std::string& rawName) {
  const auto* skins = FindManagerQuietly<SkinManager>();
  if (skins == nullptr || rawName.empty()) return false;
  // Several rows can share one raw name, so the search goes on past rows that are not owned until
  // one is.
  for (const SkinRow& row : skins->GetAllSkinsData(ESkinType::Hero))
    if (row && row->SkinRawName() == rawName && skins->IsSkinUnlocked(row->SkinID())) return true;
  return false;
}

bool OwnsHeroSkinNumbered(const std::string& number) {
  const auto* skins = FindManagerQuietly<SkinManager>();
  const std::optional<int32_t> id = ProfileFrameRuntimeDataSO::ParseHeroSkinId(number);
  // The test on id asks whether a number was parsed, not whether it is non-zero, so id 0 is still
  // looked up.
  return skins != nullptr && id && skins->IsSkinUnlocked(*id);
}

}  // namespace

// For "  42 " the trimming leaves first at 2 and last at 4, and the parse gives 42. Trailing
// characters as in "42a", a number beyond int32 such as 3000000000, and blank text all give none.
std::optional<int32_t> ProfileFrameRuntimeDataSO::ParseHeroSkinId(const std::string& text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  size_t first = 0;
  size_t last = text.size();
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  if (first < last && text[first] == '+') {
    ++first;
    // from_chars would take the minus itself, so without this check "+-5" would be read as -5.
    if (first < last && text[first] == '-') return std::nullopt;
  }
  if (first == last) return std::nullopt;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data() + first, text.data() + last, value);
  if (error != std::errc() || end != text.data() + last) return std::nullopt;
  return value;
}

// Frames have no case for horde tiers, so such a condition falls to the default and stays locked.
bool ProfileFrameRuntimeDataSO::TestOwnCondition(const ProfileCatalogueEntry& entry,
                                                 const ContentUnlockManager* unlocks) const {
  switch (entry.unlockCondition) {
    case EProfileUnlockCondition::TimedReward:
      return unlocks != nullptr && unlocks->IsTimedProfileFrameUnlocked(entry.index);
    case EProfileUnlockCondition::PermanentReward:
      return unlocks != nullptr && unlocks->IsPermanentProfileFrameUnlocked(entry.index);
    case EProfileUnlockCondition::UnitSkinUnlocked: return OwnsUnitSkin(entry.unlockValueString);
    case EProfileUnlockCondition::HeroSkinUnlocked: return OwnsHeroSkinNumbered(entry.unlockValueString);
    default: return false;
  }
}

const ProfileCatalogue* ProfileCatalogueOf(const ContentUnlockManager* unlocks, bool icons) {
  if (unlocks == nullptr) return nullptr;
  if (icons) return unlocks->GetProfileIconData();
  return unlocks->GetProfileFrameData();
}

// Here a hero skin is named by its raw name, while frames give its number, so the same condition
// needs differently written unlock values in the two tables.
bool ProfileIconRuntimeDataSO::TestOwnCondition(const ProfileCatalogueEntry& entry,
                                                const ContentUnlockManager* unlocks) const {
  switch (entry.unlockCondition) {
    case EProfileUnlockCondition::UnitSkinUnlocked: return OwnsUnitSkin(entry.unlockValueString);
    case EProfileUnlockCondition::HeroSkinUnlocked: return OwnsHeroSkinNamed(entry.unlockValueString);
    case EProfileUnlockCondition::HordeTierUnlocked:
      return unlocks != nullptr && unlocks->IsHordeTierIconUnlocked(entry.unlockValueString);
    default: return false;
  }
}

}  // namespace game
