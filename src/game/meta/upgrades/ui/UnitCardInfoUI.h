#pragma once
// Every in-battle card of one hero unit, grouped by the card's rank: a popup-layer screen shown
// with [EUnitType] and destroyed when hidden. The header shows the unit's name and its level
// ("unit_level_format"; the Marine's level is its hero rank). Cards are sorted stably by type
// (Spawn, Common, Chain, Promotion, Combo), grouped by rank ascending (rank 0 and below are not
// listed), each group headed by "Sprites/RankIcons/icon_rank<n>"; each card is a UnitCardItem
// drawn locked while the unit's level is below the card's level limit, and a tap opens its detail.
// For the Marine the lobby's tab bar is hidden while the screen is open.

#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/widgets/units/ICardDetailDisplay.h"

namespace game {

class UnitCardItem;

class UnitCardInfoRankTitle : public engine::Component {
 public:
  engine::Ref<engine::Image> _rankIcon;
  void SetupRankIcon(int32_t rank);
  int32_t Rank() const { return _rank; }

 private:
  int32_t _rank = 0;
};

class UnitCardInfoUI : public UIBase, public ICardDetailDisplay {
 public:
  static constexpr int32_t SCROLL_TOP_DELAY_FRAMES = 2;

  engine::Ref<engine::Text> _unitNameText;
  engine::Ref<engine::Text> _unitLevelText;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Transform> _rankContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _rankTitlePrefab;
  std::shared_ptr<const engine::GameObjectTemplate> _rankBlockPrefab;
  engine::Ref<engine::ScrollRect> _scrollRect;
  std::shared_ptr<const engine::GameObjectTemplate> _unitCardItemPrefab;
  engine::Ref<engine::GameObject> _mainPanel;

  engine::Task<> OpenedAsync(UIParams param) override;
  void Closed(const UIParams& param) override;

  engine::Task<> ShowUnitCardInfo(EUnitType unitType);
  void ShowCardDetail(const std::shared_ptr<const UnitCardDisplayData>& cardData) override;
  EUnitType CurrentUnitType() const { return _currentUnitType; }
  const std::vector<std::shared_ptr<UnitCardDisplayData>>& CardDisplayData() const { return _cardDisplayData; }
  const std::vector<engine::Ref<engine::GameObject>>& CreatedRankSections() const { return _createdRankSections; }
  const std::vector<engine::Ref<UnitCardItem>>& CreatedCardItems() const { return _createdCardItems; }

 protected:
  void OnCreate() override;

 private:
  engine::Task<> RebuildCardListAsync();
  engine::Task<> ScrollToTopAsync();
  void ClearCreated();

  EUnitType _currentUnitType = EUnitType::Marine;
  std::vector<std::shared_ptr<UnitCardDisplayData>> _cardDisplayData;
  std::vector<engine::Ref<engine::GameObject>> _createdRankSections;
  std::vector<engine::Ref<UnitCardItem>> _createdCardItems;
};

}  // namespace game
