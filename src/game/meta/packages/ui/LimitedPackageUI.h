#pragma once
// The panel of the limited package popup: one tab per package on offer (the manager's active list
// when the panel is created or refreshed) and the one card, rebound to the selected tab's package.
// It rebuilds on the manager's purchase, state and expiry events and hides the popup when nothing
// is left on offer.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/util/Event.h"

namespace game {

class LimitedPackageItem;
class LimitedPackageManager;
class LimitedPackageTabButton;

class LimitedPackageUI : public engine::Component {
 public:
  engine::Ref<engine::Text> _titleText;
  engine::Ref<LimitedPackageItem> _packageItem;
  engine::Ref<engine::Transform> _tabButtonContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _tabTemplate;

  static bool HasActivePackages();
  static bool HasNewlyUnlockedPackage();

  void SetInitialProductId(const std::string& productId);
  void RefreshUI();
  void ClearAll();
  const std::vector<std::string>& DisplayProductIds() const { return _displayProductIds; }
  int32_t CurrentIndex() const { return _currentIndex; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // Subscribes and builds the tabs and the card once (at the first use or the first frame).
  void EnsureBuilt();
  void CreateTabs();
  void SelectTab(int32_t index);
  void BindCard(int32_t index, bool first);
  void OnTabButtonClicked(const std::string& productId);

  engine::Ref<LimitedPackageManager> _packageManager;
  std::vector<engine::Ref<LimitedPackageTabButton>> _tabButtons;
  std::vector<std::string> _displayProductIds;
  int32_t _currentIndex = 0;
  bool _built = false;
  engine::EventHandle _purchasedHandle = 0;
  engine::EventHandle _stateHandle = 0;
  engine::EventHandle _expiredHandle = 0;
};

}  // namespace game
