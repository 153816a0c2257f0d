#pragma once
// The Ark lobby screen's intro panel: the countdown to the season's start (or, once it has
// started, to its end), the preview of what the season's stage rewards add up to per currency
// (refine currency and the exchange currency left out), and the season's banned units and
// modules in the ban slots of their containers. Its enter and back buttons belong to the lobby
// screen. `OpenPanel` activates the panel after `_openUIActiveDelay` milliseconds.
//
// `ArkRulePanelPopup` (popup layer) shows the current season record's banned lists next to the
// rules of its layout; without a season record the containers keep what they showed.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/TimeSpan.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/ui/core/UIBase.h"

namespace game {

class ItemDisplayComponent;

// Fills a container's ban slots: every child hidden, then child i shows entry i of the list.
struct ArkBanList {
  static void FillUnits(engine::Transform* container, const std::vector<std::string>& units);
  static void FillModules(engine::Transform* container, const std::vector<int32_t>& moduleIds);
};

class ArkIntroPanel : public engine::Component {
 public:
  engine::Ref<engine::Button> _arkInfoButton;
  engine::Ref<engine::Button> _rewardListButton;
  engine::Ref<engine::Text> _countdownText;
  std::vector<engine::Ref<ItemDisplayComponent>> _itemDisplayComponent;
  engine::Ref<engine::Transform> _bannedUnitsContainer;
  engine::Ref<engine::Transform> _bannedModulesContainer;
  engine::Ref<engine::CanvasGroup> _bannedUnitsCanvasGroup;
  engine::Ref<engine::CanvasGroup> _bannedModulesCanvasGroup;
  int32_t _openUIActiveDelay = 0;

  void OpenPanel(std::optional<std::vector<std::string>> bannedUnits = std::nullopt,
                 std::optional<std::vector<int32_t>> bannedModuleIds = std::nullopt);
  void OpenRulePopup();
  void OpenRewardListPopup();
  static std::string FormatCountdown(engine::TimeSpan span);
  // The preview sums: amount per currency over the stage-reward rows, in first-seen order.
  static std::vector<std::pair<ECurrencyType, int32_t>> RewardPreview();

  const std::vector<std::string>& CurrentBannedUnits() const { return _currentBannedUnits; }
  const std::vector<int32_t>& CurrentBannedModuleIds() const { return _currentBannedModuleIds; }

 protected:
  void Update() override;

 private:
  void Setup();
  void SetupBanInfo();
  void SetupRewardDisplay();
  void UpdateCountdown();
  engine::Task<> PlayOpenUI();

  std::vector<std::string> _currentBannedUnits;
  std::vector<int32_t> _currentBannedModuleIds;
  int32_t _lastCountdownSeconds = -1;
};

class ArkRulePanelPopup : public UIBase {
 public:
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;
  engine::Ref<engine::Transform> _bannedUnitsContainer;
  engine::Ref<engine::Transform> _bannedModulesContainer;

  void Opened(const UIParams& param) override;
  void OnClickCloseUI();

 protected:
  void OnCreate() override;

 private:
  void Setup();
};

}  // namespace game
