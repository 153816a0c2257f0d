#pragma once
// One level of the roadmap timeline: the header "레벨 {level} 콘텐츠", the level's spot and the
// line pieces that draw the progress line (coloured active down to the highest reached level),
// and one ContentsContinueCardUI per entry of that level, in roadmap order. Every element is
// optional; a card template instance without its component stays in place untracked.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "game/data/stage/StageTablesSO.h"

namespace engine {
class RectTransform;
}

namespace game {

class ContentsContinueCardUI;

class ContentsContinueLevelSectionUI : public engine::Component {
 public:
  static constexpr const char* HEADER_FORMAT = "레벨 {0} 콘텐츠";

  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::Image> _spotImage;
  engine::Ref<engine::Image> _upperLineImage;
  engine::Ref<engine::Image> _underLineImage;
  engine::Ref<engine::Image> _staticUpperLineImage;
  engine::Ref<engine::RectTransform> _cardContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _cardPrefab;
  engine::Color _activeColor{1.0f, 0.85f, 0.3f, 1.0f};
  engine::Color _inactiveColor{0.35f, 0.35f, 0.4f, 1.0f};

  engine::Task<> Initialize(int32_t level, const std::vector<ContentsContinueDataData>& entries);
  void UpdateHeaderText();
  void UpdateProgressLine(bool isUnlocked, bool nextSectionUnlocked, bool isFirst, bool isLast);
  int32_t Level() const { return _level; }
  const std::vector<engine::Ref<ContentsContinueCardUI>>& Cards() const { return _cards; }

 private:
  engine::Task<> CreateCards(const std::vector<ContentsContinueDataData>& entries);

  int32_t _level = 0;
  std::vector<engine::Ref<ContentsContinueCardUI>> _cards;
};

}  // namespace game
