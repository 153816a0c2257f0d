/*
 * Turns the cached effect rows of one rarity into sections and scrolls to a section when its
 * drop-down is clicked. Opened sums the weights, groups the rows and creates the sections; a click
 * then starts an asynchronous wait for the layout, which ends in ScrollToSection. Sections are
 * addressed by id, not by pointer, during that wait. Clearing the sections destroys them and so
 * cancels the waits bound to them.
 */
#include "game/meta/chips/ui/ChipGachaDetailPopup.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Approximately.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/gacha/ui/ChipGachaDescriptionUI.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"

namespace game {

void ChipGachaDetailPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* b = _closeButton.Get()) b->onClick.Add(this, &ChipGachaDetailPopup::OnCloseButtonClicked);
  if (engine::Button* b = _backgroundCloseButton.Get()) b->onClick.Add(this, &ChipGachaDetailPopup::OnCloseButtonClicked);
}

void ChipGachaDetailPopup::OnDestroy() {
  for (engine::Button* b : {_closeButton.Get(), _backgroundCloseButton.Get()})
    if (b != nullptr) b->onClick.RemoveAll(this);
}

void ChipGachaDetailPopup::OnCloseButtonClicked() {
  AudioUtils::PlayButtonClick();
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

void ChipGachaDetailPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  ChipManager* chips = FindManagerQuietly<ChipManager>();
  if (param.empty()) return;
  // A first parameter of another type leaves the rarity of the earlier opening in place.
  if (const auto* rarity = std::any_cast<EChipRarityType>(&param[0])) _rarity = *rarity;
  if (param.size() > 1)
    if (const auto* title = std::any_cast<std::string>(&param[1]))
      if (engine::Text* text = _titleText.Get()) text->SetText(*title);
  ClearSections();
  std::vector<ChipEffectData> rows;
  if (chips != nullptr) {
    const auto& cache = chips->GetEffectDataCache();
    if (const auto found = cache.find(_rarity); found != cache.end()) rows = found->second;
  }
  // The sum runs over the whole rarity before grouping, so each section computes shares of the
  // same total. Weights 30 and 20 in one type and 50 in another give 100, and the first row is 30
  // of 100, not 30 of 50.
  _totalWeight = 0;
  for (const ChipEffectData& row : rows) _totalWeight += row.weight;
  std::vector<std::pair<EquipmentType, std::vector<ChipEffectData>>> groups;
  for (const ChipEffectData& row : rows) {
    // A linear search in a vector keeps the first-seen order, which a map would replace by key
    // order. Rows of types A, B, A become A with two rows, then B with one.
    auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == row.slotType; });
    if (group == groups.end()) groups.emplace_back(row.slotType, std::vector<ChipEffectData>{row});
    else group->second.push_back(row);
  }
  engine::RectTransform* content = _contentBox.Get();
  if (content == nullptr || !_sectionPrefab) return;
  for (const auto& [type, groupRows] : groups) {
    auto* section = engine::Object::Instantiate<ChipGachaDescriptionUI>(*_sectionPrefab, content);
    if (section == nullptr) continue;
    // The id equals the index in _sections, since a failed instantiation is skipped before it
    // takes a number.
    const int32_t id = static_cast<int32_t>(_sections.size());
    section->Init(groupRows, type, _totalWeight, id);
    _sections.emplace_back(section);
    // The token follows the section's life, so a wait started by a click ends when the section is
    // destroyed.
    engine::CancellationToken life = engine::GetCancellationTokenOnDestroy(section->gameObject());
    section->OnDropDownClicked.Add(this, [this, id, life] { ScrollAfterExpansionAsync(id, life).Forget(); });
  }
}

void ChipGachaDetailPopup::Closed(const UIParams& param) {
  ClearSections();
  UIBase::Closed(param);
}

void ChipGachaDetailPopup::ClearSections() {
  // Immediate destruction takes the old sections out of the content before new ones are added and
  // measured.
  for (const auto& ref : _sections)
    if (ChipGachaDescriptionUI* section = ref.Get()) engine::Object::DestroyImmediate(section->gameObject());
  _sections.clear();
}

engine::Task<> ChipGachaDetailPopup::ScrollAfterExpansionAsync(int32_t id, engine::CancellationToken token) {
  // The click handler runs before the layout has taken in the new size, so measuring starts a
  // frame later.
  if (co_await engine::SuppressCancellationThrow(engine::NextFrame(token))) co_return;
  // The token covers only the section; the popup itself is checked after each wait before its
  // members are used.
  if (IsDestroyed()) co_return;
  engine::Canvas::ForceUpdateCanvases();
  if (engine::RectTransform* content = _contentBox.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  engine::Canvas::ForceUpdateCanvases();
  float previous = -1.0f;
  // Waits until two successive heights agree, for at most three frames. Heights 800, 1200, 1200
  // stop in the third pass; the start value -1 cannot match a real height. If the height is still
  // changing after that, the scroll goes ahead with the latest layout.
  for (int32_t i = 0; i < 3; ++i) {
    if (co_await engine::SuppressCancellationThrow(engine::NextFrame(engine::FrameTiming::EndOfFrame, token))) co_return;
    if (IsDestroyed()) co_return;
    engine::RectTransform* content = _contentBox.Get();
    if (content == nullptr) break;
    const float height = content->rect().height;
    if (engine::Approximately(height, previous)) break;
    previous = height;
    engine::Canvas::ForceUpdateCanvases();
  }
  ScrollToSection(id);
}

void ChipGachaDetailPopup::ScrollToSection(int32_t id) {
  engine::ScrollRect* scroll = _scrollView.Get();
  engine::RectTransform* content = _contentBox.Get();
  if (scroll == nullptr || content == nullptr) return;
  ChipGachaDescriptionUI* section = nullptr;
  for (const auto& ref : _sections)
    if (ChipGachaDescriptionUI* s = ref.Get(); s != nullptr && s->Id() == id) section = s;
  if (section == nullptr) return;
  auto* sectionRect = section->gameObject()->GetComponent<engine::RectTransform>();
  engine::RectTransform* viewport = scroll->viewport();
  if (sectionRect == nullptr || viewport == nullptr) return;
  const float y = sectionRect->anchoredPosition().y;
  const float c = content->rect().height;
  const float v = viewport->rect().height;
  float target = 1.0f;
  // Position 1 is the top and 0 the bottom. Content 2000, viewport 800 and y -600 give 1 -
  // 600/1200 = 0.5; y -1500 gives -0.25, clamped to 0. Equal heights would divide by zero, so the
  // target stays 1.
  if (!engine::Approximately(c, v)) target = std::clamp(1.0f - (-y / (c - v)), 0.0f, 1.0f);
  engine::Ref<engine::ScrollRect> view(scroll);
  // Finds the running scroll through the target set below, so a second click replaces it instead
  // of both tweens moving the view.
  engine::Tweens::Kill(scroll);
  auto tween = engine::Tweens::To<float>(
      [view] { return view.Get() != nullptr ? view.Get()->verticalNormalizedPosition() : 0.0f; },
      [view](const float& value) {
        if (engine::ScrollRect* s = view.Get()) s->SetVerticalNormalizedPosition(value);
      },
      target, SCROLL_SECONDS);
  tween->SetEase(engine::Ease::OutQuad).SetTarget(scroll);
  engine::Tweens::Link(*tween, scroll);
}

}  // namespace game
