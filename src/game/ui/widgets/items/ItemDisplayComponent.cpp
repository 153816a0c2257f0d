#include "game/ui/widgets/items/ItemDisplayComponent.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMeasure.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/meta/skins/SkinBoxDetailPopupUI.h"
#include "game/ui/widgets/TextChangeExtensions.h"
#include "game/ui/widgets/WidgetSprites.h"
#include "game/ui/core/UiStyle.h"

namespace game {

namespace {
constexpr engine::Color OPAQUE_WHITE{1.0f, 1.0f, 1.0f, 1.0f};
}

void ItemDisplayComponent::Awake() {
  if (engine::Button* button = _itemButton.Get()) {
    button->onClick.Remove(this, &ItemDisplayComponent::OnItemButtonClicked);
    button->onClick.Add(this, &ItemDisplayComponent::OnItemButtonClicked);
  }
}

void ItemDisplayComponent::OnDestroy() {
  if (engine::Button* button = _itemButton.Get()) button->onClick.Clear();
}

ItemDisplayComponent::CurrencyDataPtr ItemDisplayComponent::LoadCurrencyData(ECurrencyType type) {
  CurrencyManager* currencies = FindRootManager<CurrencyManager>();
  return currencies ? currencies->GetCurrencyData(type) : nullptr;
}

void ItemDisplayComponent::SetupItem(ECurrencyType type, int32_t amount, CurrencyDataPtr currencyData) {
  _currencyType = type;
  _amount = amount;
  _currencyData = std::move(currencyData);
  UpdateUI();
  SetDoubleRewardDisplay(false);
}

void ItemDisplayComponent::SetupItem(ECurrencyType type, int32_t amount) {
  SetupItem(type, amount, LoadCurrencyData(type));
}

void ItemDisplayComponent::UpdateUI() {
  DrawIcon();
  DrawAmount();
  DrawName();
}

engine::Color ItemDisplayComponent::GradeColor(EChipRarityType rarity) {
  // Pale tints, so a name reads on its own grade's frame.
  switch (rarity) {
    case EChipRarityType::Uncommon: return {0.78f, 1.0f, 0.74f, 1.0f};
    case EChipRarityType::Rare: return {0.74f, 0.92f, 1.0f, 1.0f};
    case EChipRarityType::Epic: return {1.0f, 0.84f, 1.0f, 1.0f};
    case EChipRarityType::Legendary: return {1.0f, 0.95f, 0.7f, 1.0f};
    case EChipRarityType::Mythic: return {1.0f, 0.8f, 0.78f, 1.0f};
    case EChipRarityType::Transcend: return {1.0f, 0.78f, 0.9f, 1.0f};
    default: return OPAQUE_WHITE;
  }
}

namespace {
// The text of `key`; empty where the texts lack it (a key they do not hold comes back as itself),
// so a tile shows no code name.
std::string TextOrNothing(const std::string& key) {
  if (key.empty()) return {};
  std::string text = LocalizationManager::GetLocalizedText(key);
  return text == key ? std::string() : text;
}
}  // namespace

std::string ItemDisplayComponent::ItemName(const CurrencyDataSO* data) {
  return data != nullptr ? TextOrNothing(data->currencyName) : std::string();
}

std::string ItemDisplayComponent::ShortItemName(const CurrencyDataSO* data) {
  if (data == nullptr || data->currencyName.empty()) return {};
  return TextOrNothing(data->currencyName + SHORT_NAME_SUFFIX);
}

void ItemDisplayComponent::DrawName() {
  engine::Text* text = _itemNameText.Get();
  if (!text) return;
  _name = ItemName(_currencyData.get());
  _shortName = ShortItemName(_currencyData.get());
  text->SetText(_name);
  if (!_name.empty() || !_shortName.empty()) text->SetColor(GradeColor(_currencyData->rarity));
  ArrangeParts();
}

void ItemDisplayComponent::SetShowNameText(bool show) {
  _showNameText = show;
  ArrangeParts();
}

bool ItemDisplayComponent::IsNameShown() const {
  const engine::Text* text = _itemNameText.Get();
  return text != nullptr && text->gameObject()->activeSelf();
}

float ItemDisplayComponent::FitNameBox(engine::Text& name, float width, int32_t maxLines) {
  auto* rect = name.rectTransform();
  if (rect == nullptr) return -1.0f;
  // Laid out in a box tall enough for any line count first, then cut to the lines it took.
  rect->SetSizeDelta({width, name.fontSize() * 2.0f * static_cast<float>(maxLines + 1)});
  const auto takes = [&](const engine::TextLayout& layout) {
    return layout.lineCount >= 1 && layout.lineCount <= maxLines && layout.preferredWidth <= width + 0.5f &&
           layout.BrokenWordAt(name.Parsed()) < 0;
  };
  const engine::TextLayout& layout = name.Layout();
  if (!takes(layout)) return -1.0f;
  // A name in wide East-Asian letters holds its lines in any font: laid out with a full em a
  // letter (the plain metrics, the most such a letter takes) it keeps the same lines. One the
  // build's narrower font just fits on a line would, in another, wrap onto the count under it.
  const std::vector<char32_t>& chars = name.Parsed().chars;
  if (std::any_of(chars.begin(), chars.end(), engine::IsWideCharacter)) {
    const engine::TextLayout plain = engine::LayoutTextWith(name, engine::TextMetrics{});
    if (!takes(plain) || plain.lineCount != layout.lineCount) return -1.0f;
  }
  const float height = std::ceil(layout.InkHeight()) + 2.0f;
  rect->SetSizeDelta({width, height});
  return name.Layout().FitsIn(rect->rect()) ? height : -1.0f;
}

float DrawnScaleOf(const engine::Transform& tile) {
  const engine::Canvas* root = nullptr;
  for (const engine::Transform* t = &tile; t != nullptr; t = t->parent())
    if (const auto* canvas = t->GetComponent<engine::Canvas>()) root = canvas;
  const float own = tile.lossyScale().y;
  const float base = root != nullptr ? root->transform()->lossyScale().y : 1.0f;
  return base > 0.0f ? own / base : own;
}

namespace {

// The size a tile was arranged for; a grid that gives its cells another size than the tile's own
// moves the parts' room.
engine::Vector2 ArrangedSizeOf(const engine::Component& tile) {
  const auto* rect = tile.GetComponent<engine::RectTransform>();
  return rect != nullptr ? rect->sizeDelta() : engine::Vector2{};
}

bool Rearranges(const engine::Component& tile, float arrangedScale, engine::Vector2 arrangedSize) {
  const engine::Vector2 size = ArrangedSizeOf(tile);
  return std::abs(DrawnScaleOf(*tile.transform()) - arrangedScale) > 0.005f || std::abs(size.x - arrangedSize.x) > 0.5f ||
         std::abs(size.y - arrangedSize.y) > 0.5f;
}

}  // namespace

namespace {
bool StackTilePartsLifted(const TileParts& parts, float drawnScale, float footLift);
}  // namespace

bool StackTileParts(const TileParts& parts, float drawnScale) {
  if (parts.tile == nullptr || parts.name == nullptr) return false;
  const bool shown = StackTilePartsLifted(parts, drawnScale, 0.0f);
  // Inside a rimmed frame a shown count keeps its room over the rim as drawn, where the tile can
  // give it that room and still show the same name and most of its icon.
  const float lift = parts.footInset > 0.0f && parts.footRoom > 0.0f && drawnScale > 0.0f ? parts.footRoom / drawnScale : 0.0f;
  if (lift <= 0.0f) return shown;
  const auto iconSide = [&] {
    const auto* rect = parts.icon != nullptr ? parts.icon->rectTransform() : nullptr;
    return rect != nullptr ? rect->sizeDelta().y : 0.0f;
  };
  // The name as it was set: its words, its box's width and its lines.
  const auto nameSet = [&] {
    const auto* rect = parts.name->rectTransform();
    return std::tuple{parts.name->text(), rect != nullptr ? rect->sizeDelta().x : 0.0f,
                      shown ? parts.name->Layout().lineCount : 0};
  };
  constexpr float LEAST_ICON_KEPT = 0.85f;
  const auto name = nameSet();
  const float side = iconSide();
  if (StackTilePartsLifted(parts, drawnScale, lift) == shown && nameSet() == name && iconSide() >= LEAST_ICON_KEPT * side)
    return shown;
  return StackTilePartsLifted(parts, drawnScale, 0.0f);
}

namespace {

bool StackTilePartsLifted(const TileParts& parts, float drawnScale, float footLift) {
  const float half = parts.tile->sizeDelta().y / 2.0f;
  // Every part stays inside the frame's well: the rim keeps clear on all four sides.
  const float inset = std::max(parts.margin, parts.footInset);
  const float top = half - inset;
  float bottom = -half + inset;
  const float width = parts.tile->sizeDelta().x - 2.0f * inset;
  const auto place = [](engine::Component& part, engine::Vector2 size, float y) {
    if (auto* rect = part.GetComponent<engine::RectTransform>()) {
      rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      rect->SetSizeDelta(size);
      rect->SetAnchoredPosition({0.0f, y});
    }
  };
  // The count's row is a whole line of its letters tall: a line's letters are drawn from its top,
  // so a lower row would let the digits' feet hang over the rim. A hidden count keeps its row: a
  // screen that writes the amount itself writes it there.
  engine::Text* foot = parts.foot;
  const bool footShown = foot != nullptr && foot->gameObject()->activeSelf();
  const float footRow =
      !footShown && !parts.hiddenFootKeepsRow ? 0.0f
      : foot != nullptr ? std::max({parts.footHeight, foot->fontSize() * 1.05f,
                                  engine::TextMetrics::Current().LineHeight(foot->fontSize()) * foot->lineSpacing()})
                      : parts.footHeight;
  if (footShown) bottom += footLift;
  if (footShown) {
    // The row keeps the width its layout gave it, within the well (a longer count shrinks to it).
    const float own =
        std::min(width, foot->rectTransform() != nullptr ? foot->rectTransform()->sizeDelta().x : width);
    place(*foot, {own, footRow}, bottom + footRow / 2.0f);
  }
  bottom += footRow;
  // The least room the icon keeps beside a name: a share of the well's height.
  const float iconRoom = (top - (-half + inset)) * parts.iconMinShare;
  engine::Text& name = *parts.name;
  // Inside a frame's rim the full name keeps a margin from it too: first a wide one, wrapping to a
  // second line where the icon keeps its room ("Legendary" over "Shield"), then a narrow one on a
  // line of its own; failing both it gives way to the short name. Every name's letters keep half
  // the style sheet's label room off the rim (a border inside the frame's edge) however small the
  // tile is drawn; only a short name that fits nowhere else takes the whole well, so the tile never
  // goes unnamed.
  const bool rimmed = parts.footInset > 0.0f;
  const float clear = rimmed && drawnScale > 0.0f ? width - UiStyle::LABEL_ROOM / drawnScale : width;
  const std::string full = parts.fullName.empty() && parts.shortName.empty() ? name.text() : parts.fullName;
  const std::pair<const std::string*, float> candidates[] = {
      {&full, rimmed ? std::min(width - 4.0f * parts.margin, clear) : width},
      {&full, rimmed ? std::min(width - 2.0f * parts.margin, clear) : width},
      {&parts.shortName, clear},
      {&parts.shortName, width}};
  bool shown = false;
  bool leadInFoot = false;
  const bool led = parts.nameLead != nullptr || parts.nameLeadIcon != nullptr;
  constexpr float LEAD_GAP = 4.0f;
  constexpr float LEAD_ICON_SHARE = 0.8f;
  const auto placeLead = [&](float side, engine::Vector2 at) {
    for (engine::RectTransform* rect : {parts.nameLead, parts.nameLeadIcon}) {
      if (rect == nullptr) continue;
      // The picto fills the mark's side where its box is hidden.
      const bool boxed = parts.nameLead != nullptr && parts.nameLead->gameObject()->activeSelf();
      const float own = rect == parts.nameLeadIcon && boxed ? side * LEAD_ICON_SHARE : side;
      rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      rect->SetSizeDelta({own, own});
      rect->SetAnchoredPosition(at);
    }
  };
  if (parts.showName && drawnScale > 0.0f) {
    name.SetFontSize(parts.nameMinDrawnFontSize / drawnScale);
    name.SetBestFit(false);
    // The mark stands a little taller than the name's letters, and its picto is drawn no smaller
    // than the style sheet's least icon.
    // A hair over the least icon: a tile drawn up to half a percent off the scale it was arranged
    // at is not arranged again.
    const float leastLead = UiStyle::ICON_MIN * 1.01f / LEAD_ICON_SHARE / drawnScale;
    const float leadSide = led ? std::max(name.fontSize() * 1.25f, leastLead) : 0.0f;
    const float leadRoom = led ? leadSide + LEAD_GAP : 0.0f;
    // The full name where the tile has room for it, else the short one; a name with a mark on
    // one line where it can, the mark's room taking from every line.
    // A name whose last line is short enough may also keep the whole width, the mark in the room
    // that line leaves at its left.
    struct Try {
      const std::string* text;
      float width;
      int32_t lines;
      bool wholeWidth;
      bool leads;  // false: a tile too narrow for the mark on a line keeps it in the foot row
    };
    std::vector<Try> tries;
    for (const auto& [candidate, nameWidth] : candidates) {
      if (led) tries.push_back({candidate, nameWidth, 1, false, true});
      tries.push_back({candidate, nameWidth, 2, false, led});
      if (led) tries.push_back({candidate, nameWidth, 2, true, true});
      // The full name keeps before the short one, its mark in the foot row if need be.
      if (led && candidate != &parts.shortName) tries.push_back({candidate, nameWidth, 2, true, false});
    }
    for (const auto& [candidate, nameWidth, lines, wholeWidth, leads] : tries) {
      const float boxWidth = wholeWidth ? nameWidth : nameWidth - leadRoom;
      if (candidate->empty() || boxWidth <= 0.0f) continue;
      name.SetText(*candidate);
      const float nameHeight = ItemDisplayComponent::FitNameBox(name, boxWidth, lines);
      if (nameHeight <= 0.0f) continue;
      // A name its mark leads takes a row no lower than the mark's least side.
      const float height = led && leads ? std::max(nameHeight, leastLead) : nameHeight;
      if (top - bottom - height < iconRoom) continue;
      const float y = bottom + height / 2.0f;
      if (led && !leads) {
        place(name, {nameWidth, height}, y);
        leadInFoot = true;
      } else if (led) {
        // The mark stands just before the first letter of the name's last line (the kind, in
        // "Legendary" over "Shield"), the two centred as one group where the name takes a line.
        place(name, {boxWidth, height}, y);
        const engine::TextLayout& layout = name.Layout();
        float lineLeft = 0.0f;
        float lineMid = 0.0f;
        bool found = false;
        for (const engine::GlyphBox& glyph : layout.glyphs) {
          if (glyph.line != layout.lineCount - 1) continue;
          if (!found || glyph.box.xMin() < lineLeft) lineLeft = glyph.box.xMin();
          lineMid = glyph.box.yMin() + (glyph.box.height - layout.leading) / 2.0f;
          found = true;
        }
        if (!found) lineMid = 0.0f;
        // One line tall and kept on the name's row, clear of the count's row under it.
        const float side = std::min(leadSide, height);
        const float markY = std::clamp(y + lineMid, y - height / 2.0f + side / 2.0f, y + height / 2.0f - side / 2.0f);
        // A mark taller than its line stands clear of the letters of every line it reaches.
        for (const engine::GlyphBox& glyph : layout.glyphs)
          if (glyph.box.yMax() > markY - y - side / 2.0f && glyph.box.yMin() < markY - y + side / 2.0f)
            lineLeft = std::min(lineLeft, glyph.box.xMin());
        // Over two lines the first stays centred on the tile, the name moving right only as far
        // as the mark needs and never past the well.
        const float need = std::max(0.0f, -nameWidth / 2.0f - (lineLeft - leadRoom));
        if (wholeWidth && need > 0.0f) continue;
        const float shift = layout.lineCount == 1 && !wholeWidth ? leadRoom / 2.0f : need;
        if (auto* rect = name.rectTransform()) rect->SetAnchoredPosition({shift, y});
        placeLead(side, {shift + lineLeft - LEAD_GAP - side / 2.0f, markY});
      } else {
        place(name, {nameWidth, height}, y);
      }
      bottom += height;
      shown = true;
      break;
    }
    if (!shown) name.SetText(full);
  }
  if (led && (!shown || leadInFoot)) {
    const float side = std::max(0.0f, std::min(footRow, width / 4.0f));
    placeLead(side, {-width / 2.0f + side / 2.0f, -half + inset + footRow / 2.0f});
  }
  name.gameObject()->SetActive(shown);
  const float side = std::min(parts.iconMaxSide, top - bottom);
  if (parts.icon != nullptr && side > 0.0f) place(*parts.icon, {side, side}, bottom + (top - bottom) / 2.0f);
  return shown;
}

}  // namespace

void NamedTileLayout::Arrange() {
  _arrangedScale = DrawnScaleOf(*transform());
  _arrangedSize = ArrangedSizeOf(*this);
  TileParts parts;
  parts.tile = GetComponent<engine::RectTransform>();
  parts.icon = _icon.Get();
  parts.foot = _foot.Get();
  parts.name = _name.Get();
  parts.footHeight = _footHeight;
  parts.margin = _margin;
  parts.footInset = _footInset;
  parts.iconMinShare = _iconMinShare;
  parts.iconMaxSide = _iconMaxSide;
  parts.nameMinDrawnFontSize = _nameMinDrawnFontSize;
  parts.fullName = _fullName;
  parts.shortName = _shortName;
  parts.nameLead = _nameLead.Get();
  parts.nameLeadIcon = _nameLeadIcon.Get();
  if (parts.fullName.empty() && parts.shortName.empty() && parts.name != nullptr) _fullName = parts.fullName = parts.name->text();
  StackTileParts(parts, _arrangedScale);
}

void NamedTileLayout::LateUpdate() {
  if (Rearranges(*this, _arrangedScale, _arrangedSize)) Arrange();
}

void ItemDisplayComponent::LateUpdate() {
  if (_itemNameText && Rearranges(*this, _arrangedScale, _arrangedSize)) ArrangeParts();
}

void ItemDisplayComponent::ArrangeParts() {
  engine::Image* icon = _itemIcon.Get();
  auto* iconRect = icon != nullptr ? icon->GetComponent<engine::RectTransform>() : nullptr;
  if (iconRect != nullptr && _iconMaxSide <= 0.0f) _iconMaxSide = std::min(iconRect->sizeDelta().x, iconRect->sizeDelta().y);
  _arrangedScale = DrawnScale();
  _arrangedSize = ArrangedSizeOf(*this);
  TileParts parts;
  parts.tile = GetComponent<engine::RectTransform>();
  parts.icon = icon;
  parts.foot = _itemCountText.Get();
  parts.name = _itemNameText.Get();
  parts.margin = _partsMargin;
  parts.footInset = _footInset;
  parts.iconMinShare = _iconMinShare;
  parts.iconMaxSide = _iconMaxSide > 0.0f ? _iconMaxSide : parts.iconMaxSide;
  parts.nameMinDrawnFontSize = _nameMinDrawnFontSize;
  parts.showName = _showNameText;
  parts.hiddenFootKeepsRow = _hiddenCountKeepsRow;
  parts.fullName = _name;
  parts.shortName = _shortName;
  if (parts.name != nullptr && _name.empty() && _shortName.empty()) parts.name->SetText({});
  StackTileParts(parts, _arrangedScale);
}

void ItemDisplayComponent::DrawIcon() {
  engine::Image* icon = _itemIcon.Get();
  if (!icon) return;
  // Without a row, or a row without a picture, the icon and frame keep what they showed.
  if (!_currencyData || _currencyData->iconPath.empty()) return;
  if (std::shared_ptr<const engine::Sprite> sprite = LoadSpriteDirect(_currencyData->iconPath)) {
    icon->SetSprite(std::move(sprite));
    icon->SetColor(OPAQUE_WHITE);
    ResourceUtility::ApplyCurrencyIconScale(icon, _currencyData.get());
  }
  if (auto frame = LoadSpriteDirect(ResourceUtility::GetChipRarityFramePath(_currencyData->rarity))) {
    if (engine::Image* background = _itemRarityBackground.Get()) {
      background->SetSprite(std::move(frame));
      background->SetColor(OPAQUE_WHITE);
    }
  }
}

void ItemDisplayComponent::DrawAmount() {
  engine::Text* text = _itemCountText.Get();
  if (!text) return;
  if (_showCountText) {
    text->SetText(std::to_string(_amount));
    text->gameObject()->SetActive(true);
  } else {
    text->gameObject()->SetActive(false);
  }
}

void ItemDisplayComponent::UpdateAmount(int32_t newAmount) {
  _amount = newAmount;
  DrawAmount();
}

void ItemDisplayComponent::UpdateAmount(int32_t newAmount, bool animate, std::optional<int32_t> previousAmount) {
  if (!animate || !_itemCountText) {
    UpdateAmount(newAmount);
    return;
  }
  UpdateAmountAnimated(newAmount, previousAmount.value_or(_amount));
}

void ItemDisplayComponent::SetInteractable(bool interactable) {
  _isInteractable = interactable;
  if (engine::Button* button = _itemButton.Get()) button->SetInteractable(interactable);
}

void ItemDisplayComponent::SetShowCountText(bool show) {
  _showCountText = show;
  DrawAmount();
  ArrangeParts();
}

void ItemDisplayComponent::SetDoubleRewardDisplay(bool show) {
  if (engine::GameObject* badge = _doubleRewardOverlay.Get()) badge->SetActive(show);
}

void ItemDisplayComponent::OnItemButtonClicked() {
  if (!_isInteractable) return;
  OnItemClicked.Invoke(_currencyType, _amount);
  if (_showDetailPopupOnClick) ShowItemDetailPopup(_currencyType);
}

void ItemDisplayComponent::ShowItemDetailPopup(ECurrencyType type) {
  OnItemDetailRequested.Invoke(type, _amount);
  UIManager* ui = FindRootManager<UIManager>();
  if (!ui) return;
  CurrencyManager* currencies = FindRootManager<CurrencyManager>();
  const bool skinBox = currencies && CurrencyManager::IsSkinBoxType(type);
  const UIParams param{type, _amount};
  if (skinBox)
    ui->Show<SkinBoxDetailPopupUI>(param);
  else
    ui->Show<ItemDetailPopupUI>(param);
}

engine::Task<> ItemDisplayComponent::PlayDoubleIconBounceAsync() {
  engine::GameObject* badge = _doubleRewardOverlay.Get();
  if (!badge) co_return;
  if (!badge->activeSelf()) badge->SetActive(true);
  engine::Transform* t = badge->transform();
  auto sequence = engine::Tweens::Sequence();
  sequence->Append(engine::Tweens::Scale(t, _doubleIconPopUpScale, _doubleIconPopUpDuration)->SetEase(engine::Ease::OutBack));
  sequence->Append(*engine::Tweens::Scale(t, 1.0f, _doubleIconReturnDuration));
  sequence->SetUpdate(engine::TweenTime::Unscaled);
  co_await engine::Tweens::WaitForCompletion(sequence);
}

}  // namespace game

namespace game {

void ItemDisplayComponent::UpdateAmountAnimated(int32_t newAmount, int32_t previousAmount) {
  _amount = newAmount;
  TextChangeExtensions::PlayHeroPowerChangeAnimation(_itemCountText.Get(), previousAmount, newAmount);
}

}  // namespace game
