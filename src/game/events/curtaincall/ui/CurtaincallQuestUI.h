#pragma once
// The curtain-call quest popup (Popup layer): one row per quest condition, showing that
// condition's lowest-id quest not claimed yet; claimable rows first, then those in progress, each
// group in the service's order (daily login, ad watching, then the others by lowest id). Gacha-draw
// quests never show. The list is built at each opening, rebuilt on every progress change or claim
// the quest service reports, and cleared at closing. Without the manager or its quest module the
// popup opens empty.
//
// Rows are named "CurtaincallQuestItemUI_<eventquestID>"; the close buttons are "CloseButton"
// and "BackgroundCloseButton".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/events/curtaincall/CurtainCallQuestService.h"
#include "game/ui/core/UIBase.h"

namespace game {

class CurtaincallQuestItemUI;

class CurtaincallQuestUI : public UIBase {
 public:
  engine::Ref<engine::Transform> _contentRoot;
  engine::Ref<engine::ScrollRect> _scrollRect;
  std::string _questItemPrefab;  // the row template's path
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;

  void BuildList();
  void ClearList();
  // 0 claimable, 1 in progress or without progress, 2 claimed.
  static int32_t GetQuestPriority(const std::optional<CurtainCallQuestProgress>& progress);
  void HandleQuestProgressChanged(int32_t questId, CurtainCallQuestProgress progress);
  void HandleQuestClaimed(int32_t questId);
  void OnClickClose();

  const std::vector<engine::Ref<CurtaincallQuestItemUI>>& Items() const { return _items; }

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  void Unsubscribe();

  std::vector<engine::Ref<CurtaincallQuestItemUI>> _items;
  CurtainCallQuestService* _questService = nullptr;
};

}  // namespace game
