/*
 * Runs one tab: Initialize binds it to a product, a repeating Tick writes its remaining time, and
 * a tap is passed on through OnTabClicked. The tab does not select itself; its owner answers the
 * event and calls SetSelected.
 */
#include "game/meta/packages/ui/LimitedPackageTabButton.h"

#include <charconv>
#include <system_error>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/packages/LimitedPackageManager.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

// "pack_12" gives 12; "pack", "pack_" and "pack_3a" give 1, since the parse must reach the end of
// the text. A number too large for int32_t also gives 1, while a minus sign is accepted: "pack_-2"
// gives -2.
int32_t LimitedPackageTabButton::ExtractPackNumber(const std::string& productId) {
  const size_t last = productId.rfind('_');
  if (productId.empty() || last == std::string::npos || last + 1 >= productId.size()) return 1;
  int32_t value = 0;
  const char* begin = productId.data() + last + 1;
  const char* end = productId.data() + productId.size();
  const auto [ptr, error] = std::from_chars(begin, end, value);
  return error == std::errc() && ptr == end ? value : 1;
}

void LimitedPackageTabButton::Initialize(const std::string& productId) {
  _productId = productId;
  _packageManager = engine::Ref<LimitedPackageManager>(FindManagerQuietly<LimitedPackageManager>());
  if (engine::Button* button = _button.Get()) {
    // Dropping earlier listeners keeps a repeated Initialize from raising OnTabClicked twice per
    // tap.
    button->onClick.Clear();
    button->onClick.Add(this, [this] {
      OnTabClicked.Invoke(_productId);
      AudioUtils::PlayButtonClick(1.0f);
    });
  }
  if (engine::Text* name = _nameText.Get())
    name->SetText(engine::Format("{0} {1}", LocalizationManager::GetLocalizedText("limited_package_name"),
                                 ExtractPackNumber(productId)));
  _countdown.Start(*this, [this] { return Tick(); }, engine::DelayType::Scaled);
  SetSelected(false);
}

// The result tells the countdown whether to go on. The text is written before returning, so the
// final tick leaves "expired" standing; without a manager the last text stays and the ticking
// ends.
bool LimitedPackageTabButton::Tick() {
  LimitedPackageManager* manager = _packageManager.Get();
  if (manager == nullptr) return false;
  const std::optional<engine::TimeSpan> remaining = manager->GetRemainingTime(_productId);
  const bool running = remaining && remaining->Ticks() > 0;
  if (engine::Text* text = _countdownText.Get())
    text->SetText(running ? PackageCountdown::FormatHoursInto(_timeStringBuilder, *remaining) : LocalizationManager::GetLocalizedText("expired"));
  return running;
}

// Changes the look only: indicator, background and the colour of the time text, whose content
// belongs to Tick.
void LimitedPackageTabButton::SetSelected(bool selected) {
  _isSelected = selected;
  if (engine::GameObject* indicator = _selectedIndicator.Get()) indicator->SetActive(selected);
  if (engine::Image* background = _backgroundImage.Get()) background->SetSprite(selected ? _selectedSprite : _normalSprite);
  if (engine::Text* text = _countdownText.Get())
    text->SetColor(selected ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : DeselectedTextColor);
}

// The countdown and button callbacks use this tab's pointer and must not outlive it.
void LimitedPackageTabButton::OnDestroy() {
  _countdown.Stop();
  if (engine::Button* button = _button.Get()) button->onClick.RemoveAll(this);
  OnTabClicked.Clear();
}

}  // namespace game
