/*
 * Fills the item-list popup on opening and animates it in and out. OpenedAsync clears the old
 * rows, creates and initializes one row at a time, starts each row's slide without waiting for it,
 * and finally awaits the popup's own opening animation. The buttons go through the UI manager's
 * Hide rather than closing the popup directly.
 */
#include "game/progress/roadmap/ui/ContentsContinueUI.h"

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/progress/roadmap/ContentsContinueManager.h"
#include "game/progress/roadmap/ui/ContentsContinueItemUI.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/animation/PopupListAnimations.h"

namespace game {

void ContentsContinueUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* button = _backgroundButton.Get()) button->onClick.Add(this, [this] { CloseUI(); });
  if (engine::Button* button = _closeButton.Get()) button->onClick.Add(this, [this] { CloseUI(); });
}

void ContentsContinueUI::OnDestroy() {
  if (engine::Button* button = _backgroundButton.Get()) button->onClick.RemoveAll(this);
  if (engine::Button* button = _closeButton.Get()) button->onClick.RemoveAll(this);
}

void ContentsContinueUI::CloseUI() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

// Destroys the rows that still exist and then empties the list, so the next opening does not add
// to earlier rows.
void ContentsContinueUI::ClearContentItems() {
  for (auto& item : _contentItems)
    if (ContentsContinueItemUI* view = item.Get()) engine::Object::DestroyImmediate(view->gameObject());
  _contentItems.clear();
}

engine::Task<> ContentsContinueUI::OpenedAsync(UIParams) {
  engine::Ref<ContentsContinueUI> self(this);
  auto* manager = FindManagerQuietly<ContentsContinueManager>();
  if (manager == nullptr) co_return;
  if (engine::Text* title = _titleText.Get())
    title->SetText(LocalizationManager::GetLocalizedText("ContentsContinuePopupTitle"));
  ClearContentItems();
  // A local copy, so the loop's indices stay valid across the waits even if the manager's roadmap
  // changes.
  const std::vector<ContentsContinueDataData> entries = manager->GetActiveContents();
  engine::RectTransform* list = _contentPreviewListParent.Get();
  for (size_t i = 0; i < entries.size() && list != nullptr && _contentPreviewItemPrefab; ++i) {
    engine::GameObject* row = engine::Object::Instantiate(*_contentPreviewItemPrefab, list->transform());
    if (row == nullptr) continue;
    row->SetName("ContentsContinueItemUI");
    auto* item = row->GetComponent<ContentsContinueItemUI>();
    if (item == nullptr) continue;
    engine::Task<> init = item->Initialize(entries[i]);
    co_await init;
    // The popup may have been destroyed while the row initialized; its members must not be touched
    // after that.
    if (!self) co_return;
    _contentItems.emplace_back(item);
    // The slide is detached, so the next row is built while this one still moves. The index is the
    // entry's position, so skipped entries still count: if entry 1 gives no row, entry 2 still
    // passes 2.
    PopupListAnimations::SlideInRowAsync(engine::Ref<engine::RectTransform>(row->GetComponent<engine::RectTransform>()),
                              _contentPreviewListParent, static_cast<int32_t>(i))
        .Forget();
    // Fetched again because the parent may have been destroyed during the wait; null then ends the
    // loop through its condition.
    list = _contentPreviewListParent.Get();
  }
  engine::Task<> open = PopupListAnimations::OpenAsync(_canvasGroup, _popupTransform);
  co_await open;
}

engine::Task<> ContentsContinueUI::ClosedAsync(UIParams) {
  AudioUtils::PlayButtonClick();
  engine::Task<> close = PopupListAnimations::CloseAsync(_canvasGroup, _popupTransform, false);
  co_await close;
}

}  // namespace game
