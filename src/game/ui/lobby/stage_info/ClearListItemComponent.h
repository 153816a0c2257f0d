#pragma once
// One entry of the stage clear list: the place, the player's profile icon and frame, nickname,
// attack power and the units of the deck that cleared the stage (one row per unit, one frame
// apart, the Vordan left out). The entry owns its unit rows. A missing icon, frame or row leaves
// that part empty. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "game/server/records/StageRecords.h"

namespace game {

class ClearListItemComponent : public engine::Component {
 public:
  static constexpr int32_t VORDAN_UNIT_TYPE = 9;

  engine::Ref<engine::Image> _userFrameImage;
  engine::Ref<engine::Image> _userIconImage;
  engine::Ref<engine::Text> _nicknameText;
  engine::Ref<engine::Text> _attackPowerText;
  engine::Ref<engine::Transform> _unitsContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _unitDisplayPrefab;
  engine::Ref<engine::Text> _rankText;

  engine::Task<> SetupAsync(ClearListItem clearData, int32_t rank);
  engine::Task<> UpdateUserInfoAsync(int32_t rank);
  engine::Task<> UpdateUnitInfoAsync();
  engine::Task<> CreateUnitDisplayAsync(UnitInfo unit);
  void CleanupUnitDisplays();
  void LoadProfileIconAsync(int32_t iconIndex);
  void LoadProfileFrameAsync(int32_t frameIndex);

  const ClearListItem& ClearData() const { return _clearData; }
  const std::vector<engine::Ref<engine::GameObject>>& UnitDisplayObjects() const { return _unitDisplayObjects; }

 protected:
  void OnDestroy() override { CleanupUnitDisplays(); }

 private:
  ClearListItem _clearData;
  std::vector<engine::Ref<engine::GameObject>> _unitDisplayObjects;
};

}  // namespace game
