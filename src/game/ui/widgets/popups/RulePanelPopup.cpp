/*
 * Fills a rules popup from the values it is opened with, then resizes the panel to its texts. The
 * base class wires up to two close buttons to hiding through UIManager; the derived one writes the
 * texts and has FitPanelToTexts measure both descriptions, set the panel's height and stack the
 * blocks downwards.
 */
#include "game/ui/widgets/popups/RulePanelPopup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/UIParamValues.h"

namespace game {

void RulePanelPopupBase::OnCreate() {
  UIBase::OnCreate();
  for (engine::Button* button : {_closeButton.Get(), _closeButton2.Get()})
    if (button != nullptr) button->onClick.Add(this, [this] { OnCloseClicked(); });
}

void RulePanelPopupBase::OnDestroy() {
  for (engine::Button* button : {_closeButton.Get(), _closeButton2.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
}

void RulePanelPopupBase::OnCloseClicked() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

// Values go by position: dungeon title, dungeon description, rule title, rule description. One
// that is missing or not text leaves its target unchanged, and a fifth is ignored.
void RulePanelPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  engine::Text* targets[] = {_dungeonTitleText.Get(), _dungeonDescriptionText.Get(), _ruleTitleText.Get(),
                             _ruleDescriptionText.Get()};
  for (size_t i = 0; i < param.size() && i < 4; ++i)
    if (auto value = UIParamTextAt(param, i))
      if (targets[i] != nullptr) targets[i]->SetText(*value);
  FitPanelToTexts();
}

void RulePanelPopup::FitPanelToTexts() {
  engine::Text* title = _dungeonTitleText.Get();
  auto* panel = title != nullptr ? dynamic_cast<engine::RectTransform*>(title->transform()->parent()) : nullptr;
  if (panel == nullptr) return;
  const auto rectOf = [panel](const char* name) -> engine::RectTransform* {
    engine::Transform* found = panel->Find(name);
    return found != nullptr ? dynamic_cast<engine::RectTransform*>(found) : nullptr;
  };
  const auto rectOfText = [panel](engine::Text* text) -> engine::RectTransform* {
    return text != nullptr && text->transform()->parent() == panel ? text->rectTransform() : nullptr;
  };
  engine::RectTransform* band = rectOf("TitleBand");
  engine::RectTransform* ruleBand = rectOf("RuleTitleBand");
  engine::RectTransform* description = rectOfText(_dungeonDescriptionText.Get());
  engine::RectTransform* ruleTitle = rectOfText(_ruleTitleText.Get());
  engine::RectTransform* ruleDescription = rectOfText(_ruleDescriptionText.Get());
  // Every required piece is checked before the first size changes, so a panel built differently
  // keeps its layout whole.
  if (band == nullptr || ruleBand == nullptr || description == nullptr || ruleTitle == nullptr || ruleDescription == nullptr) return;
  // A description's height: its text's, measured at its width; none for an empty one.
  const auto fitted = [](engine::RectTransform& rect, engine::Text& text) {
    // Opened to the maximum first, so a small height left by an earlier opening can't limit the
    // measurement.
    rect.SetSizeDelta({rect.sizeDelta().x, MAX_DESCRIPTION_HEIGHT});
    const float height = text.text().empty() ? 0.0f : std::min(text.PreferredHeight(), MAX_DESCRIPTION_HEIGHT);
    rect.SetSizeDelta({rect.sizeDelta().x, height});
    return height;
  };
  const float first = fitted(*description, *_dungeonDescriptionText.Get());
  const float second = fitted(*ruleDescription, *_ruleDescriptionText.Get());
  const float bandHeight = band->sizeDelta().y, ruleBandHeight = ruleBand->sizeDelta().y;
  // The band's side margin, taken as equal on both sides, also serves as the top margin: a panel
  // 800 wide with a band of 760 gives 20.
  const float rim = (panel->sizeDelta().x - band->sizeDelta().x) / 2.0f;
  // An empty description drops out together with its gap. With a rim of 20, bands of 80 and 60, a
  // gap of, say, 10, a first text of 120 and no second: 20 + 80 + 130 + 10 + 60 + 0 + 10 = 310.
  const float height = rim + bandHeight + (first > 0.0f ? BLOCK_GAP + first : 0.0f) + BLOCK_GAP + ruleBandHeight +
                       (second > 0.0f ? BLOCK_GAP + second : 0.0f) + BLOCK_GAP;
  panel->SetSizeDelta({panel->sizeDelta().x, height});
  // Each block from the panel's top edge down; what shares a band stands on its middle.
  float top = height / 2.0f - rim;
  // top is captured by reference, so each call uses the edge as last lowered. In the 310 example
  // it starts at 155 - 20 = 135, which puts the title band's middle at 95.
  const auto place = [&top](engine::RectTransform* rect, float blockHeight) {
    if (rect != nullptr) rect->SetAnchoredPosition({rect->anchoredPosition().x, top - blockHeight / 2.0f});
  };
  for (engine::RectTransform* onBand : {band, rectOfText(title), _closeButton ? _closeButton->GetComponent<engine::RectTransform>() : nullptr})
    place(onBand, bandHeight);
  top -= bandHeight + BLOCK_GAP;
  if (first > 0.0f) {
    place(description, first);
    top -= first + BLOCK_GAP;
  }
  place(ruleBand, ruleBandHeight);
  place(ruleTitle, ruleBandHeight);
  top -= ruleBandHeight + BLOCK_GAP;
  if (second > 0.0f) place(ruleDescription, second);
}

}  // namespace game
