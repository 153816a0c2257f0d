#pragma once
// One row of a ranking list: the rank with a medal for the first three, the nickname coloured by
// the player's pass, the best stage, and the player's profile icon and frame from the catalogue.
// A tap opens the player's detail popup while the remote switch
// "is_ranking_user_detail_popup_enabled" is on. Derived rows (Ark, curtain call, guild raid)
// replace the stage text and the tap. Every layout reference is optional.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/server/records/RankingRecords.h"

namespace game {

class RankingDisplaySlot : public engine::Component, public engine::IPointerClickHandler {
 public:
  static constexpr const char* LOG_TAG = "[RankingDisplaySlot] ";
  static constexpr int32_t STAGE_NUMBER_MODULO = 2000;

  engine::Ref<engine::Image> _profileIconImage;
  engine::Ref<engine::Image> _profileFrameImage;
  engine::Ref<engine::Image> _topRankingImage;
  std::vector<std::shared_ptr<const engine::Sprite>> _topRankingSprites;
  engine::Ref<engine::Text> _userName;
  engine::Ref<engine::Text> _maxClearStage;
  engine::Ref<engine::Text> _rankingText;

  void Init(const std::optional<RankingItem>& item);
  void SetTopRankingImage(int32_t rank);
  engine::Task<> LoadProfileIconAsync(int32_t iconIndex);
  engine::Task<> LoadProfileFrameAsync(int32_t frameIndex);
  virtual void LoadStageInfo(int32_t stageId);
  void OnPointerClick(engine::PointerEventData& e) override;
  virtual void OpenUserDetailPopup();

  const std::optional<RankingItem>& CurrentRankingItem() const { return _currentRankingItem; }

  // The detail popup of an entry, when the remote switch allows it (shared with the top slots).
  // A null logTag leaves a missing remote-configuration manager unlogged.
  static void OpenDetailPopupFor(const std::optional<RankingItem>& item, const char* logTag);

 protected:
  std::optional<RankingItem> _currentRankingItem;
};

}  // namespace game
