#pragma once
// The process-wide cache of the minion pictures and minion templates, by the minion id the caller
// passes: the icon from the row's `iconPath`, else the template's own icon, else the picture of
// the template's first sprite renderer; the template from the row's `prefabPath`. Only found items
// are kept (a miss is looked up again next time); ResetStatics drops everything at start-up.

#include <cstdint>
#include <map>
#include <memory>

namespace engine {
class GameObjectTemplate;
class Sprite;
}  // namespace engine

namespace game {

struct MinionDataSO;

class MinionIconProvider {
 public:
  static MinionIconProvider& Instance();
  static void ResetStatics();

  std::shared_ptr<engine::Sprite> GetIcon(int32_t minionId, const MinionDataSO* data);
  std::shared_ptr<const engine::GameObjectTemplate> GetPrefab(int32_t minionId, const MinionDataSO* data);
  // How many loads by path were made (icons and templates).
  int32_t LoadCount() const { return _loads; }

 private:
  std::map<int32_t, std::shared_ptr<engine::Sprite>> _iconCache;
  std::map<int32_t, std::shared_ptr<const engine::GameObjectTemplate>> _prefabCache;
  int32_t _loads = 0;
};

}  // namespace game
