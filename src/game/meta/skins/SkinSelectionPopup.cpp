/*
 * Builds a list of choices from a shop box, lets the player mark one currency and hands the result
 * to a waiting coroutine. ShowAndGetSelectionAsync fills _choices and _itemLookup, sets _selected,
 * then waits on the completion source in _tcs. Taps change _selected alone; confirm, cancel,
 * closing and destruction all end the wait through Complete, where the first answer wins. Marks on
 * the items are redrawn from _selected, so that field is the one source of truth for the
 * selection.
 */
#include "game/meta/skins/SkinSelectionPopup.h"

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/shops/ShopManager.h"
#include "game/meta/skins/ui/SkinSelectionSimpleItemUI.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"

namespace game {

void SkinSelectionPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* confirm = _confirmButton.Get()) confirm->onClick.Add(this, [this] { OnConfirm(); });
  for (engine::Button* button : {_cancelButton.Get(), _backgroundCloseButton.Get()})
    if (button != nullptr) button->onClick.Add(this, [this] { OnCancel(); });
}

// The click handlers capture this, so they are removed by owner before the popup goes. Completing
// with none keeps a caller that still waits from hanging.
void SkinSelectionPopup::OnDestroy() {
  for (engine::Button* button : {_confirmButton.Get(), _cancelButton.Get(), _backgroundCloseButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
  Complete(std::nullopt);
}

void SkinSelectionPopup::Closed(const UIParams& param) {
  Complete(std::nullopt);
  UIBase::Closed(param);
}

engine::Task<std::optional<ECurrencyType>> SkinSelectionPopup::ShowAndGetSelectionAsync(int32_t rewardBoxId,
                                                                                         std::optional<int32_t> selectionItemId,
                                                                                         std::string rememberedChoiceKey) {
  // Ends an earlier call's wait before its state is overwritten, so its caller gets none and not
  // the new call's choice.
  Complete(std::nullopt);
  _boxId = rewardBoxId;
  _selected.reset();
  std::optional<ECurrencyType> remembered;
  if (selectionItemId) {
    // With the default key format, item 42 reads the key "eventshop_42". Text that does not parse
    // as a currency leaves nothing remembered.
    const std::string key = engine::Format(rememberedChoiceKey, *selectionItemId);
    if (engine::Prefs::Default().HasKey(key))
      remembered = engine::EnumTryParse<ECurrencyType>(engine::Prefs::Default().GetString(key));
  }
  // Must run before the remembered currency is tested, because the test searches the _choices
  // filled here.
  _hasBox = BuildList();
  // Only a currency the box offers may be preselected: the stored text is the device's own and
  // may name any currency.
  if (remembered && std::find(_choices.begin(), _choices.end(), *remembered) != _choices.end()) _selected = remembered;
  RefreshMarks();
  ScrollToSelectedAsync().Forget();
  _tcs.emplace();
  // The task is held in a local because Complete moves the source out of _tcs. Nothing after the
  // wait touches a member, so the popup may be gone by the time it resumes.
  engine::Task<std::optional<ECurrencyType>> wait = _tcs->GetTask();
  co_return co_await wait;
}

bool SkinSelectionPopup::BuildList() {
  ClearChoices();
  ShopManager* shops = FindManagerQuietly<ShopManager>();
  ShopManager::BoxPtr box;
  if (shops == nullptr || !shops->TryGetSkinSelectionBox(_boxId, box) || !box || shops->GetSkinSelectionEntries(box->groupId).empty()) {
    ToastManager::ShowToast("데이터가 없습니다", 0.1f);
    return false;
  }
  _groupId = box->groupId;
  if (engine::Text* title = _titleText.Get()) title->SetText(LocalizationManager::GetLocalizedText(box->boxNameKey));
  engine::Transform* content = _contentRoot.Get();
  for (const ShopManager::EntryPtr& entry : shops->GetSkinSelectionEntries(_groupId)) {
    if (!entry) continue;
    const ECurrencyType currency = entry->currencyType;
    // Recorded before any item is made, so a currency counts as offered even when the content root
    // or prefab is missing and no item can be shown.
    _choices.push_back(currency);
    if (content == nullptr || !_optionItemPrefab) continue;
    engine::GameObject* go = engine::Object::Instantiate(*_optionItemPrefab, content);
    if (go == nullptr) continue;
    go->SetName("Choice_" + engine::EnumToString(currency));
    if (auto* item = go->GetComponent<SkinSelectionSimpleItemUI>()) {
      item->Setup(currency, entry->currencyRarity, [this, currency](bool on) { OnClickSelect(currency, on); });
      _itemLookup[currency] = engine::Ref<SkinSelectionSimpleItemUI>(item);
    } else {
      // A prefab without the item component still works as a labelled button. It has no on/off
      // state to report, so it passes none and OnClickSelect toggles.
      if (auto* label = go->GetComponentInChildren<engine::Text>(true)) label->SetText(engine::EnumToString(currency));
      if (auto* button = go->GetComponent<engine::Button>())
        button->onClick.Add(this, [this, currency] { OnClickSelect(currency, std::nullopt); });
    }
  }
  return true;
}

// With no isOn the tap toggles; true selects. False clears only when that currency is the selected
// one, so an "off" from A after B was chosen leaves B selected.
void SkinSelectionPopup::OnClickSelect(ECurrencyType currency, std::optional<bool> isOn) {
  if (!isOn) {
    _selected = _selected == currency ? std::nullopt : std::optional<ECurrencyType>(currency);
  } else if (*isOn) {
    _selected = currency;
  } else if (_selected == currency) {
    _selected.reset();
  }
  RefreshMarks();
}

void SkinSelectionPopup::RefreshMarks() {
  for (const auto& [currency, ref] : _itemLookup)
    if (SkinSelectionSimpleItemUI* item = ref.Get()) item->SetSelected(_selected == currency);
}

// Null when the currency has no entry in _itemLookup, as with the plain button fallback, or when
// its item has been destroyed.
SkinSelectionSimpleItemUI* SkinSelectionPopup::ItemFor(ECurrencyType currency) const {
  const auto it = _itemLookup.find(currency);
  return it != _itemLookup.end() ? it->second.Get() : nullptr;
}

void SkinSelectionPopup::OnConfirm() {
  AudioUtils::PlayButtonClick();
  // Without a box there is nothing to choose from: confirm answers none.
  Complete(_hasBox ? _selected : std::nullopt);
  HideSelf();
}

void SkinSelectionPopup::OnCancel() {
  AudioUtils::PlayButtonClick();
  Complete(std::nullopt);
  HideSelf();
}

void SkinSelectionPopup::HideSelf() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<SkinSelectionPopup>();
}

// The source is taken out of _tcs before the result is set, so code resumed by the result finds no
// pending wait and may start a new one. Later calls return at once: after confirm answers, the
// none sent by Closed has no effect.
void SkinSelectionPopup::Complete(std::optional<ECurrencyType> choice) {
  if (!_tcs) return;
  auto pending = std::move(*_tcs);
  _tcs.reset();
  pending.TrySetResult(choice);
}

void SkinSelectionPopup::ClearChoices() {
  _itemLookup.clear();
  _choices.clear();
  // Children are walked from last to first, so removing one cannot shift the index of those still
  // to be visited.
  if (engine::Transform* content = _contentRoot.Get())
    for (int32_t i = content->childCount() - 1; i >= 0; --i) engine::Object::Destroy(content->GetChild(i)->gameObject());
}

engine::Task<> SkinSelectionPopup::ScrollToSelectedAsync() {
  engine::ScrollRect* scroll = _scrollRect.Get();
  if (scroll == nullptr || !_selected) co_return;
  SkinSelectionSimpleItemUI* item = ItemFor(*_selected);
  if (item == nullptr) co_return;
  // The popup, scroll view or item may be destroyed during the frame's wait, so references are
  // kept across it and all three are read again afterwards.
  engine::Ref<SkinSelectionPopup> self(this);
  engine::Ref<engine::ScrollRect> scrollRef(scroll);
  engine::Ref<SkinSelectionSimpleItemUI> itemRef(item);
  co_await engine::NextFrame();
  scroll = scrollRef.Get();
  item = itemRef.Get();
  if (self.Get() == nullptr || scroll == nullptr || item == nullptr) co_return;
  engine::RectTransform* content = scroll->content();
  engine::RectTransform* viewport = scroll->viewport() != nullptr ? scroll->viewport() : scroll->gameObject()->GetComponent<engine::RectTransform>();
  auto* target = item->gameObject()->GetComponent<engine::RectTransform>();
  if (content == nullptr || viewport == nullptr || target == nullptr) co_return;
  // Layout is brought up to date first, since the heights and corners read below would otherwise
  // be those from before the new items were placed.
  engine::Canvas::ForceUpdateCanvases();
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  const float viewHeight = viewport->rect().height;
  const float contentHeight = content->rect().height;
  const float scrollable = contentHeight - viewHeight;
  // Content no taller than the view cannot scroll. Returning here also keeps the division by
  // scrollable below from dividing by zero.
  if (scrollable <= 0.0f) {
    scroll->SetVerticalNormalizedPosition(1.0f);
    co_return;
  }
  // The target's centre measured from the content's top edge, less half the view, all in the
  // content's own units (the canvas scale applies to world positions, not to rectangle sizes).
  const auto targetCorners = target->GetWorldCorners();
  const float bottom = content->InverseTransformPoint(targetCorners[0]).y;
  const float top = content->InverseTransformPoint(targetCorners[1]).y;
  const float centreFromTop = content->rect().yMax() - (bottom + top) * 0.5f;
  // With content 1000 high and a view of 400, scrollable is 600. An item centred 500 from the top
  // gives offset 300 and position 0.5; one centred at 100 gives -100, clamped to 0, which is
  // position 1, the top.
  const float offset = std::clamp(centreFromTop - viewHeight * 0.5f, 0.0f, scrollable);
  scroll->SetVerticalNormalizedPosition(1.0f - offset / scrollable);
}

}  // namespace game
