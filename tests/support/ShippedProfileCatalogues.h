#pragma once
// The shipped profile icon and frame catalogues for a screen test: the root resource manager reads
// the shipped assets while this lives (and its own again afterwards), and a content unlock manager
// of its own holds the catalogues once Load has finished. Both go into the test's locator.
//
//   support::ShippedProfileCatalogues profiles(locator);
//   Await(profiles.Load());

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetPath.h"
#include "engine/tasks/Task.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/social/profile/ProfileCatalogue.h"

namespace support {

class ShippedProfileCatalogues {
 public:
  template <class Locator>
  explicit ShippedProfileCatalogues(Locator& locator) : _resources(game::FindRootManager<game::ResourceManager>()) {
    _resources->UseAssetDatabase(&_shipped);
    locator.template Put<game::ResourceManager>(_resources);
    locator.template Put<game::ContentUnlockManager>(&unlocks);
  }
  ~ShippedProfileCatalogues() { _resources->UseAssetDatabase(nullptr); }
  ShippedProfileCatalogues(const ShippedProfileCatalogues&) = delete;
  ShippedProfileCatalogues& operator=(const ShippedProfileCatalogues&) = delete;

  engine::Task<> Load() { return unlocks.LoadProfileDataAsync(); }
  const game::ProfileIconRuntimeDataSO* Icons() const { return unlocks.GetProfileIconData(); }

  game::ContentUnlockManager unlocks;

 private:
  engine::AssetDatabase _shipped{VORDAN_ASSETS_DIR};
  game::ResourceManager* _resources;
};

}  // namespace support
