#pragma once
// One tab of the limited package popup: "limited_package_name" with the package's number, its own
// remaining time (or "expired"; it stops when the time has run out) and the selection look. A tap
// raises OnTabClicked with the product id.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"
#include "game/meta/packages/ui/PackageCountdown.h"

namespace game {

class LimitedPackageManager;

class LimitedPackageTabButton : public engine::Component {
 public:
  static constexpr engine::Color DeselectedTextColor{0.27f, 0.33f, 0.80f, 1.0f};

  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Text> _countdownText;
  engine::Ref<engine::GameObject> _selectedIndicator;
  engine::Ref<engine::Image> _backgroundImage;
  // The background of a selected tab and of the others.
  std::shared_ptr<const engine::Sprite> _selectedSprite;
  std::shared_ptr<const engine::Sprite> _normalSprite;

  engine::Event<std::string> OnTabClicked;

  void Initialize(const std::string& productId);
  void SetSelected(bool selected);
  bool IsSelected() const { return _isSelected; }
  const std::string& ProductId() const { return _productId; }
  // The part after the last "_" as a number; 1 when there is none or it is not a number.
  static int32_t ExtractPackNumber(const std::string& productId);

 protected:
  void OnDestroy() override;

 private:
  bool Tick();

  std::string _productId;
  // The countdown's time text, written anew each second into the same buffer.
  std::string _timeStringBuilder = PackageCountdown::NewTimeTextBuilder();
  engine::Ref<LimitedPackageManager> _packageManager;
  PackageCountdown _countdown;
  bool _isSelected = false;
  // The name line's height in the tab, kept while the countdown is hidden.
};

}  // namespace game
