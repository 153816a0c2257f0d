#include "game/meta/skins/SkinSelectionPopup.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Enum.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/shops/ShopManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/UITemplates.h"

namespace game {

void SkinSelectionPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void SkinSelectionPopup::OnDestroy() {
  for (engine::Button* button : {_closeButton.Get(), _backgroundButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
  Complete(std::nullopt);
}

void SkinSelectionPopup::Closed(const UIParams& param) {
  Complete(std::nullopt);
  UIBase::Closed(param);
}

engine::Task<std::optional<ECurrencyType>> SkinSelectionPopup::ShowAndGetSelectionAsync(int32_t selectionBoxId,
                                                                                         std::optional<int32_t> itemId) {
  (void)itemId;
  Complete(std::nullopt);
  ClearChoices();
  for (engine::Button* button : {_closeButton.Get(), _backgroundButton.Get()}) {
    if (button == nullptr) continue;
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { Cancel(); });
  }
  ShopManager* shops = FindManagerQuietly<ShopManager>();
  ShopManager::BoxPtr box;
  if (shops != nullptr && shops->TryGetSkinSelectionBox(selectionBoxId, box) && box) {
    for (const ShopManager::EntryPtr& entry : shops->GetSkinSelectionEntries(box->groupId))
      if (entry) _choices.push_back(entry->currencyType);
  }
  if (_choices.empty()) co_return std::nullopt;
  if (engine::Transform* container = _choiceContainer.Get()) {
    float y = 0.0f;
    for (ECurrencyType currency : _choices) {
      const std::string name = engine::EnumToString(currency);
      engine::Button* button = UITemplates::TextButton(*container->gameObject(), "Choice_" + name, {600.0f, 100.0f},
                                                       {0.0f, y}, {0.2f, 0.45f, 0.8f, 1.0f}, name, 32.0f);
      const ECurrencyType chosen = currency;
      button->onClick.Add(this, [this, chosen] { Choose(chosen); });
      _choiceButtons.emplace_back(button->gameObject());
      y -= 120.0f;
    }
  }
  _pending.emplace();
  engine::Task<std::optional<ECurrencyType>> wait = _pending->GetTask();
  co_return co_await wait;
}

void SkinSelectionPopup::Choose(ECurrencyType currency) {
  Complete(currency);
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<SkinSelectionPopup>();
}

void SkinSelectionPopup::Cancel() {
  Complete(std::nullopt);
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<SkinSelectionPopup>();
}

void SkinSelectionPopup::Complete(std::optional<ECurrencyType> choice) {
  if (!_pending) return;
  auto pending = std::move(*_pending);
  _pending.reset();
  pending.TrySetResult(choice);
}

void SkinSelectionPopup::ClearChoices() {
  for (const auto& go : _choiceButtons)
    if (engine::GameObject* button = go.Get()) engine::Object::Destroy(button);
  _choiceButtons.clear();
  _choices.clear();
}

}  // namespace game
