#pragma once
// The newbie package screen (Popup layer): one tab per offered package (order 1 to 3, and 4 once
// the Vordan upgrade is unlocked; at most as many as there are tab buttons), the selected
// package's title ("package_newbie_name_{0}"), description ("newbie_desc{0}"), its day rewards,
// and one action button: the store price (not bought), "claim_button" with the count of due days
// (bought, something due: claims them all), or disabled with a countdown to the next day ("ui_claimed"
// when every day is claimed). It opens on the first package not bought, else the first not
// completed, else the last. Drive scripts reach "NewbiePackageUI/ClaimButton" (the action button)
// and ".../CloseButton".

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/DateTime.h"
#include "engine/util/Event.h"
#include "engine/util/TimeSpan.h"
#include "game/meta/packages/ui/NewbiePackageShared.h"
#include "game/meta/packages/ui/PackageCountdown.h"
#include "game/ui/core/UIBase.h"

namespace game {

class NewbiePackageItem;
class NewbiePackageManager;

class NewbiePackageUI : public UIBase, public NewbiePackageParts {
 public:
  engine::Ref<engine::Button> _closeButton;
  std::array<engine::Ref<engine::Button>, MaxPackageCount> _tabButtonSlots;
  std::array<engine::Ref<engine::GameObject>, MaxPackageCount> _tabIndicatorSlots;
  std::vector<engine::Ref<engine::Text>> _indicatorButtonTexts;

  static bool IsAllPackagesCompleted();
  // Under a day "hh:mm:ss", from a day on "{d}d hh:mm:ss".
  static std::string FormatCountdownTime(engine::TimeSpan remaining);

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void SelectTab(int32_t index);
  void OnActionButtonClicked();
  int32_t CurrentTabIndex() const { return _currentIndex; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void RefreshProductIds();
  void UpdateTabVisibility();
  int32_t GetFirstIncompleteTabIndex() const;
  void UpdateActionButton();

  std::vector<engine::Ref<engine::Button>> _tabButtons;
  std::vector<engine::Ref<engine::GameObject>> _tabIndicators;
};

}  // namespace game
