#pragma once
// The newbie package screen (Popup layer): one tab per offered package (order 1 to 3, and 4 once
// the Vordan upgrade is unlocked; at most as many as there are tab buttons), the selected
// package's title ("package_newbie_name_{0}"), description ("newbie_desc{0}"), its day rewards,
// and one action button: the store price (not bought), "claim_button" with the count of due days
// (bought, something due: claims them all), or disabled with a countdown to the next day ("ui_claimed"
// when every day is claimed). It opens on the first package not bought, else the first not
// completed, else the last. Drive scripts reach "NewbiePackageUI/ClaimButton" (the action button),
// ".../ClaimAllButton" (claims every due day) and ".../CloseButton".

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
#include "game/meta/packages/ui/PackageCountdown.h"
#include "game/ui/core/UIBase.h"

namespace game {

class NewbiePackageItem;
class NewbiePackageManager;

class NewbiePackageUI : public UIBase {
 public:
  static constexpr int32_t MaxPackageCount = 5;

  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _descriptionText;
  std::array<engine::Ref<engine::Button>, MaxPackageCount> _tabButtonSlots;
  std::array<engine::Ref<engine::GameObject>, MaxPackageCount> _tabIndicatorSlots;
  std::vector<engine::Ref<engine::Text>> _indicatorButtonTexts;
  engine::Ref<NewbiePackageItem> _packageItem;
  engine::Ref<engine::Button> _actionButton;
  engine::Ref<engine::Text> _actionButtonText;
  engine::Ref<engine::Image> _actionButtonImage;
  engine::Ref<engine::Button> _claimAllButton;
  engine::Color _purchasableColor{0.95f, 0.7f, 0.2f, 1.0f};
  engine::Color _claimableColor{0.2f, 0.8f, 0.3f, 1.0f};
  engine::Color _disabledColor{0.5f, 0.5f, 0.5f, 1.0f};

  static bool IsAllPackagesCompleted();
  // Under a day "hh:mm:ss", from a day on "{d}d hh:mm:ss".
  static std::string FormatCountdownTime(engine::TimeSpan remaining);

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void SelectTab(int32_t index);
  void OnActionButtonClicked();
  void OnClaimAllButtonClicked();
  const std::vector<std::string>& ProductIds() const { return _productIds; }
  int32_t CurrentTabIndex() const { return _currentTabIndex; }
  bool IsCountdownActive() const { return _countdown.IsRunning(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void RefreshProductIds();
  void UpdateTabVisibility();
  int32_t GetFirstIncompleteTabIndex() const;
  void UpdatePackageDisplay();
  void UpdateActionButton();
  void StartCountdown(engine::DateTime target);
  void Unsubscribe();
  const std::string* CurrentProductId() const;

  engine::Ref<NewbiePackageManager> _packageManager;
  std::vector<engine::Ref<engine::Button>> _tabButtons;
  std::vector<engine::Ref<engine::GameObject>> _tabIndicators;
  std::vector<std::string> _productIds;
  int32_t _currentTabIndex = 0;
  PackageCountdown _countdown;
  engine::EventHandle _purchasedHandle = 0;
  engine::EventHandle _claimedHandle = 0;
};

}  // namespace game
