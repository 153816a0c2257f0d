/*
 * Builds the rows of a gacha's odds in two popups that share one frame. The base class binds the
 * close buttons and owns the rows, so a derived popup calls its Opened before adding any. A tap on
 * a list row travels from the slot's callback to the list popup and on to the data source, which
 * may open the detail popup with the rows for that index. Rows live for one opening only and are
 * made anew at the next.
 */
#include "game/ui/widgets/popups/GachaProbabilityPopups.h"

#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/UIParamValues.h"

namespace game {

// ---- one row ----

std::string GachaProbabilitySlot::ProbabilityText(float probability, bool isBoosted) {
  // The value is already a percentage and is not multiplied: 12.5 gives "12.50%".
  return engine::Format(isBoosted ? "<color=yellow>{0:F2}%</color>" : "{0:F2}%", probability);
}

void GachaProbabilitySlot::Setup(const GachaProbabilitySlotData& data, std::function<void(int32_t)> onClick,
                                 int32_t index) {
  Setup(data.label, data.probability, std::move(onClick), index, data.isBoosted);
}

void GachaProbabilitySlot::Setup(const std::string& label, float probability, std::function<void(int32_t)> onClick,
                                 int32_t index, bool isBoosted) {
  if (engine::Text* text = _labelText.Get()) text->SetText(label);
  if (engine::Text* text = _probabilityText.Get()) text->SetText(ProbabilityText(probability, isBoosted));
  _onClick = std::move(onClick);
  _index = index;
}

void GachaProbabilitySlot::Awake() {
  if (engine::Button* button = _button.Get()) button->onClick.Add(this, &GachaProbabilitySlot::OnClicked);
}

void GachaProbabilitySlot::OnDestroy() {
  if (engine::Button* button = _button.Get()) button->onClick.RemoveAll(this);
}

void GachaProbabilitySlot::OnClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  // Rows set up without a callback, as in the detail popup, still play the click sound but do
  // nothing more.
  if (_onClick) _onClick(_index);
}

// ---- the shared frame ----

void GachaProbabilityPopupBase::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void GachaProbabilityPopupBase::BindButtons(bool bind) {
  for (engine::Button* button : {_closeButton.Get(), _backgroundCloseButton.Get()}) {
    if (button == nullptr) continue;
    // The removal runs in both cases: it unbinds when bind is false and prevents a double handler
    // when bind is true.
    button->onClick.Remove(this, &GachaProbabilityPopupBase::OnCloseClicked);
    if (bind) button->onClick.Add(this, &GachaProbabilityPopupBase::OnCloseClicked);
  }
}

void GachaProbabilityPopupBase::Opened(const UIParams& param) {
  UIBase::Opened(param);
  _uiManager = ServiceAccessor::Get<UIManager>();
  BindButtons(true);
  // Clears rows left from an earlier opening that did not pass through Closed.
  ClearSlots();
}

GachaProbabilitySlot* GachaProbabilityPopupBase::AddSlot() {
  engine::RectTransform* content = _content.Get();
  if (!_slotPrefab || content == nullptr) return nullptr;
  engine::GameObject* go = engine::Object::Instantiate(*_slotPrefab, content);
  if (go == nullptr) return nullptr;
  go->SetActive(true);
  auto* slot = go->GetComponent<GachaProbabilitySlot>();
  if (slot == nullptr) {
    // An instance without the slot component would not be in _slots, so ClearSlots could never
    // remove it; it is destroyed here instead.
    engine::Object::Destroy(go);
    return nullptr;
  }
  _slots.emplace_back(slot);
  return slot;
}

void GachaProbabilityPopupBase::ClearSlots() {
  for (const auto& ref : _slots)
    if (GachaProbabilitySlot* slot = ref.Get()) engine::Object::Destroy(slot->gameObject());
  _slots.clear();
}

void GachaProbabilityPopupBase::OnCloseClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  if (UIManager* ui = _uiManager.Get()) HideSelf(*ui);
}

void GachaProbabilityPopupBase::Closed(const UIParams& param) {
  ClearSlots();
  BindButtons(false);
  UIBase::Closed(param);
}

void GachaProbabilityPopupBase::OnDestroy() { BindButtons(false); }

// ---- the list ----

void GachaProbabilityListPopup::Opened(const UIParams& param) {
  GachaProbabilityPopupBase::Opened(param);
  // The base has already bound the buttons and cleared the rows, so a popup opened without a
  // source can still be closed.
  if (param.empty()) return;
  const auto* source = UIParamAt<std::shared_ptr<IGachaProbabilityDataSource>>(param, 0);
  if (source == nullptr || !*source) return;
  _dataSource = *source;
  if (engine::Text* title = _titleText.Get()) title->SetText(_dataSource->GetListTitle());
  const std::vector<GachaProbabilitySlotData>* rows = _dataSource->GetProbabilityItems();
  if (rows == nullptr) return;
  // The callbacks hold a Ref rather than a raw pointer, so a row that outlives the popup finds
  // null and skips the call.
  engine::Ref<GachaProbabilityListPopup> self(this);
  for (size_t i = 0; i < rows->size(); ++i) {
    if (GachaProbabilitySlot* slot = AddSlot()) {
      slot->Setup((*rows)[i], [self](int32_t index) {
        if (GachaProbabilityListPopup* popup = self.Get()) popup->OnSlotClicked(index);
      }, static_cast<int32_t>(i));
    }
  }
}

void GachaProbabilityListPopup::OnSlotClicked(int32_t index) {
  if (_dataSource && _dataSource->ShouldShowDetail()) _dataSource->OnClickItem(index);
}

void GachaProbabilityListPopup::HideSelf(UIManager& ui) { ui.Hide<GachaProbabilityListPopup>(); }

void GachaProbabilityListPopup::Closed(const UIParams& param) {
  // Once the source is released, OnSlotClicked ignores a late tap on a row that is still being
  // torn down.
  _dataSource.reset();
  GachaProbabilityPopupBase::Closed(param);
}

// ---- the detail ----

void GachaProbabilityDetailPopup::Opened(const UIParams& param) {
  GachaProbabilityPopupBase::Opened(param);
  if (param.size() < 2) return;
  // A first parameter that is not a text clears the title, so the one from an earlier opening does
  // not stay.
  if (engine::Text* title = _titleText.Get()) title->SetText(UIParamTextAt(param, 0).value_or(std::string()));
  const auto* rows = UIParamAt<std::vector<GachaProbabilitySlotData>>(param, 1);
  if (rows == nullptr) return;
  for (size_t i = 0; i < rows->size(); ++i)
    if (GachaProbabilitySlot* slot = AddSlot()) slot->Setup((*rows)[i], nullptr, static_cast<int32_t>(i));
}

void GachaProbabilityDetailPopup::HideSelf(UIManager& ui) { ui.Hide<GachaProbabilityDetailPopup>(); }

// ---- the relic gacha's source ----

std::string RelicGachaProbabilityDataSource::GetListTitle() const {
  return LocalizationManager::GetLocalizedText(LOC_GACHA_TITLE);
}

void RelicGachaProbabilityDataSource::OnClickItem(int32_t index) {
  if (!_detailMap) return;
  // The index is the tapped row's position in the list and also the key of the map, so both
  // collections must use the same numbering: a tap on the third row looks up key 2 and takes its
  // title from _gradeSlots[2]. An index without an entry opens nothing.
  auto it = _detailMap->find(index);
  if (it == _detailMap->end()) return;
  std::string title;
  if (_gradeSlots && index >= 0 && static_cast<size_t>(index) < _gradeSlots->size()) title = (*_gradeSlots)[index].label;
  UIManager* ui = ServiceAccessor::Get<UIManager>();
  if (ui == nullptr) return;
  // The order must match what the detail popup reads: title at 0, rows at 1.
  ui->Show<GachaProbabilityDetailPopup>({title, it->second});
}

}  // namespace game
