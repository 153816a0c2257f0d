#include "game/ui/core/UITemplates.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/core/localization/LocalizationManager.h"

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiCheck.h"
#include "engine/ui/UiDim.h"
#include "engine/ui/InlineSprite.h"
#include "engine/ui/Layout.h"
#include "engine/util/Enum.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/ui/core/ConfirmPopupUI.h"
#include "game/ui/core/LoadingUI.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/ui/core/ToastUI.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/grid/LoopGridView.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

namespace {

// A child element with a rectangle of the given size at a position from its parent's centre.
engine::GameObject* UiElement(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                            engine::Vector2 position = {}) {
  engine::GameObject* go = engine::GameObject::Create(name, parent.transform());
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return go;
}

engine::Text* UiLabel(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                    engine::Vector2 position, float fontSize) {
  auto* text = UiElement(parent, name, size, position)->AddComponent<engine::Text>();
  UITemplates::SetReadableFontSize(*text, fontSize);
  text->SetAlignment(engine::TextAlignment::Center);
  text->SetRaycastTarget(false);
  return text;
}

struct ButtonParts {
  engine::Button* button;
  engine::Text* label;
};

ButtonParts MakeUiButton(engine::GameObject& parent, const std::string& name, engine::Vector2 position) {
  engine::GameObject* go = UiElement(parent, name, {400.0f, 140.0f}, position);
  go->AddComponent<engine::Image>()->SetColor({0.2f, 0.45f, 0.8f, 1.0f});
  auto* button = go->AddComponent<engine::Button>();
  engine::Text* label = UiLabel(*go, "Text", {380.0f, 120.0f}, {}, 48.0f);
  return {button, label};
}

// The sort order a layer's canvas takes: the layer's own, except the sub-screen layer (the
// headquarter hub and the screens it opens), which sits between the HUD and the popups, so a popup
// a sub-screen opens (a reward, a skin detail, a shortage notice) shows above it, not beneath.
int LayerSortingOrder(int layer) {
  if (layer != static_cast<int>(eUIPosition::SubUI)) return UITemplates::CanvasSortingOrder(layer);
  return UITemplates::CanvasSortingOrder(static_cast<int>(eUIPosition::HUD)) + 50;
}

void BuildCanvas(engine::GameObject& root, int layer) {
  auto* canvas = root.AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(LayerSortingOrder(layer));
  canvas->SetReferenceResolution(engine::Canvas::DEFAULT_REFERENCE_RESOLUTION);
  canvas->SetMatchWidthOrHeight(1.0f);
}

void BuildToast(engine::GameObject& root) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetSizeDelta({1100.0f, 160.0f});
  // In the band over the lobby's start button, where the screens keep no tab, button or label.
  rect->SetAnchoredPosition({0.0f, -880.0f});
  auto* group = root.AddComponent<engine::CanvasGroup>();
  group->SetBlocksRaycasts(false);
  group->SetInteractable(false);
  // The toast wears a capsule of its own in its own colours (white tint): a passing notice such as a
  // combat-power change reads as neither a flat box nor one of the game's buttons or framed panels.
  auto* background = UiElement(root, "Background", {1100.0f, 160.0f})->AddComponent<engine::Image>();
  background->SetColor(engine::Color::White());
  background->SetSprite(ResourceUtility::LoadSprite(UITemplates::TOAST_BANNER_SPRITE));
  background->SetType(engine::Image::Type::Sliced);
  engine::GameObject* iconContainer = UiElement(root, "IconContainer", {110.0f, 110.0f}, {-470.0f, 0.0f});
  auto* icon = UiElement(*iconContainer, "Icon", {100.0f, 100.0f})->AddComponent<engine::Image>();
  icon->SetSprite(ResourceUtility::LoadSprite(ToastUI::COMBAT_POWER_ICON_SPRITE));
  engine::Text* message = UiLabel(root, "Message", {900.0f, 140.0f}, {40.0f, 0.0f}, 44.0f);
  // The counting figure of a combat-power change reads after its caption, clear of the arrow.
  engine::Text* caption = UiLabel(root, "CombatPowerCaption", {340.0f, 140.0f}, {-280.0f, 0.0f}, 36.0f);
  caption->SetAlignment(engine::TextAlignment::Right);
  caption->SetText(LocalizationManager::GetLocalizedText("profile_attack_power_label"));
  caption->gameObject()->SetActive(false);

  auto* toast = root.AddComponent<ToastUI>();
  toast->combatPowerCaption.Reset(caption);
  toast->canvasGroup.Reset(group);
  toast->backgroundImage.Reset(background);
  // The toast paints its background in its default colour: white, the frame's own colours.
  toast->defaultColor = background->color();
  toast->iconImage.Reset(icon);
  toast->iconContainer.Reset(iconContainer);
  toast->messageText.Reset(message);
}

void BuildConfirmPopup(engine::GameObject& root) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->Stretch();
  // The dimmed background takes every pointer outside the panel.
  engine::GameObject* dim = engine::GameObject::Create("Dim", root.transform());
  dim->AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Veil(dim->AddComponent<engine::Image>());

  // A standard dialog: its title, its question and its two answers inside the panel's padding.
  constexpr float inner = UiStyle::DIALOG_WIDTH - 2.0f * UiStyle::PANEL_PADDING;
  engine::GameObject* panel = UiElement(root, "Panel", {UiStyle::DIALOG_WIDTH, 800.0f});
  panel->AddComponent<engine::Image>()->SetColor({0.16f, 0.17f, 0.2f, 1.0f});
  engine::Text* title = UiLabel(*panel, "Title", {inner, 120.0f}, {0.0f, 300.0f}, UiStyle::TITLE_FONT_SIZE);
  title->SetText(LocalizationManager::GetLocalizedText("popup_notice_title"));
  engine::Text* message = UiLabel(*panel, "Message", {inner, 380.0f}, {0.0f, 40.0f}, 44.0f);
  ButtonParts confirm = MakeUiButton(*panel, "ConfirmButton", {230.0f, -280.0f});
  ButtonParts cancel = MakeUiButton(*panel, "CancelButton", {-230.0f, -280.0f});

  auto* popup = root.AddComponent<ConfirmPopupUI>();
  popup->_messageText.Reset(message);
  popup->_titleText.Reset(title);
  popup->_confirmButton.Reset(confirm.button);
  popup->_confirmButtonText.Reset(confirm.label);
  popup->_cancelButton.Reset(cancel.button);
  popup->_cancelButtonText.Reset(cancel.label);
  // The balances a question is about (shown only when the caller names currencies).
  TopCurrencyBoxComponent* bar = WidgetTemplates::CurrencyBar(root, {0.0f, 900.0f});
  bar->gameObject()->SetActive(false);
  popup->_topCurrencyBox.Reset(bar);
}

void BuildServerLoadingPopup(engine::GameObject& root) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->Stretch();
  auto* group = root.AddComponent<engine::CanvasGroup>();
  engine::GameObject* cover = engine::GameObject::Create("Cover", root.transform());
  cover->AddComponent<engine::RectTransform>()->Stretch();
  cover->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.5f});
  engine::GameObject* indicator = UiElement(root, "LoadingIndicator", {160.0f, 160.0f}, {0.0f, 80.0f});
  indicator->AddComponent<engine::Image>()->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  engine::Text* message = UiLabel(root, "Message", {1200.0f, 120.0f}, {0.0f, -120.0f}, 48.0f);

  auto* popup = root.AddComponent<ServerLoadingPopupUI>();
  popup->_messageText.Reset(message);
  popup->_loadingIndicator.Reset(indicator->GetComponent<engine::RectTransform>());
  popup->_canvasGroup.Reset(group);
}

void BuildLoadingScreen(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::GameObject* cover = engine::GameObject::Create("Background", root.transform());
  cover->AddComponent<engine::RectTransform>()->Stretch();
  cover->AddComponent<engine::Image>()->SetColor({0.05f, 0.05f, 0.08f, 1.0f});
  engine::Text* message = UiLabel(root, "Message", {1000.0f, 100.0f}, {0.0f, -560.0f}, 44.0f);
  engine::GameObject* bar = UiElement(root, "ProgressBar", {900.0f, 40.0f}, {0.0f, -660.0f});
  bar->AddComponent<engine::Image>()->SetColor({0.25f, 0.25f, 0.3f, 1.0f});
  auto* slider = bar->AddComponent<engine::Slider>();
  TemplateBlocks::BarFill(*slider);
  slider->SetInteractable(false);
  engine::Text* percent = UiLabel(root, "Percent", {300.0f, 80.0f}, {0.0f, -730.0f}, 36.0f);

  auto* screen = root.AddComponent<LoadingUI>();
  screen->messageLabel.Reset(message);
  screen->progressLabel.Reset(percent);
  screen->progressSlider.Reset(slider);
}

// The notification dot: a red circle's placeholder, sized and placed by its badge.
void BuildRedDot(engine::GameObject& root) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({80.0f, 80.0f});
  // The red is the sprite's own: the badge tints it with its colour (white by default).
  auto* image = root.AddComponent<engine::Image>();
  image->SetSprite(ResourceUtility::LoadSprite(RedDotComponent::REDDOT_SPRITE_PATH));
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  root.AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
}

}  // namespace

engine::GameObject* UITemplates::Element(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                         engine::Vector2 position) {
  return UiElement(parent, name, size, position);
}

engine::Text* UITemplates::CaptionedFigure(engine::GameObject& parent, const std::string& name,
                                           const std::string& captionKey, engine::Vector2 size,
                                           engine::Vector2 position, float fontSize, float captionShare) {
  const float gap = fontSize * 0.3f;
  const float captionWidth = size.x * std::clamp(captionShare, 0.1f, 0.9f);
  const float figureWidth = size.x - captionWidth;
  const float left = position.x - size.x * 0.5f;
  engine::Text* caption = Label(parent, name + "Caption", {captionWidth - gap * 0.5f, size.y},
                                {left + (captionWidth - gap * 0.5f) * 0.5f, position.y}, fontSize);
  caption->SetAlignment(engine::TextAlignment::Right);
  caption->SetText(LocalizationManager::GetLocalizedText(captionKey));
  engine::Text* figure = Label(parent, name + "Text", {figureWidth - gap * 0.5f, size.y},
                               {left + captionWidth + gap * 0.5f + (figureWidth - gap * 0.5f) * 0.5f, position.y},
                               fontSize);
  figure->SetAlignment(engine::TextAlignment::Left);
  return figure;
}

UITemplates::CaptionedRow UITemplates::CaptionBeside(engine::GameObject& parent, const std::string& name,
                                                     const std::string& captionKey, engine::Vector2 size,
                                                     engine::Vector2 position, float fontSize, float captionShare) {
  const float gap = fontSize * 0.3f;
  const float captionWidth = size.x * std::clamp(captionShare, 0.1f, 0.9f) - gap * 0.5f;
  const float left = position.x - size.x * 0.5f;
  CaptionedRow row;
  row.caption = Label(parent, name + "Caption", {captionWidth, size.y}, {left + captionWidth * 0.5f, position.y}, fontSize);
  row.caption->SetAlignment(engine::TextAlignment::Right);
  row.caption->SetText(LocalizationManager::GetLocalizedText(captionKey));
  row.size = {size.x - captionWidth - gap, size.y};
  row.position = {left + size.x - row.size.x * 0.5f, position.y};
  return row;
}

engine::Text* UITemplates::CaptionOf(engine::Text* figure) {
  if (figure == nullptr) return nullptr;
  const std::string& name = figure->gameObject()->name();
  constexpr std::string_view suffix = "Text";
  if (name.size() <= suffix.size() || !name.ends_with(suffix)) return nullptr;
  engine::Transform* parent = figure->transform()->parent();
  engine::Transform* caption =
      parent != nullptr ? parent->Find(name.substr(0, name.size() - suffix.size()) + "Caption") : nullptr;
  return caption != nullptr ? caption->GetComponent<engine::Text>() : nullptr;
}

engine::Text* UITemplates::Label(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                 engine::Vector2 position, float fontSize) {
  return UiLabel(parent, name, size, position, fontSize);
}

engine::Image* UITemplates::Fill(engine::GameObject& object, engine::Color color, bool raycast) {
  auto* image = object.AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(raycast);
  return image;
}

UITemplates::TabPageParts UITemplates::TabPage(engine::GameObject& root, const std::string& title, engine::Color color) {
  TabPageParts parts;
  auto* rect = root.GetComponent<engine::RectTransform>();
  if (rect == nullptr) rect = root.AddComponent<engine::RectTransform>();
  rect->Stretch(0.0f, 0.0f, 0.0f, BOTTOM_TAB_BAR_HEIGHT);
  engine::Image* face = root.GetComponent<engine::Image>();
  if (face == nullptr) face = root.AddComponent<engine::Image>();
  face->SetColor(color);
  face->SetRaycastTarget(true);
  parts.page = &root;

  // The band across the page's top, its name in the middle.
  engine::GameObject* band = Element(root, "TitleBand", {0.0f, TAB_PAGE_TITLE_HEIGHT});
  auto* bandRect = band->GetComponent<engine::RectTransform>();
  bandRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  bandRect->SetPivot({0.5f, 1.0f});
  bandRect->SetAnchoredPosition({0.0f, 0.0f});
  engine::Image* bandImage = Fill(*band, engine::Color::White());
  bandImage->SetSprite(ResourceUtility::LoadSprite(PAGE_TITLE_BAND_SPRITE));
  bandImage->SetType(engine::Image::Type::Sliced);
  parts.band = band;
  parts.title = Label(*band, "TitleText", {800.0f, TAB_PAGE_TITLE_HEIGHT - 30.0f}, {}, TAB_PAGE_TITLE_FONT_SIZE);
  parts.title->SetText(title);
  return parts;
}

void UITemplates::TabPageCloseButton(const TabPageParts& page, engine::Button& button) {
  if (page.band == nullptr) return;
  button.transform()->SetParent(page.band->transform(), false);
  auto* rect = button.GetComponent<engine::RectTransform>();
  if (rect == nullptr) return;
  const float side = UiStyle::CLOSE_BUTTON_SIDE;
  // From the band's right end (a band of no width puts its right end there) and its centre.
  rect->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta({side, side});
  rect->SetAnchoredPosition({UiStyle::CloseButtonX(0.0f, side), UiStyle::CloseButtonY(TAB_PAGE_TITLE_HEIGHT, side)});
  button.transform()->SetLocalScale({1.0f, 1.0f});
}

void UITemplates::CornerCloseButton(engine::Button& button, engine::Vector2 dialogSize) {
  auto* rect = button.GetComponent<engine::RectTransform>();
  if (rect == nullptr) return;
  const engine::Vector2 side = rect->sizeDelta();
  rect->SetAnchoredPosition({UiStyle::CloseButtonX(dialogSize.x, side.x), UiStyle::CloseButtonY(dialogSize.y, side.y)});
}

engine::GameObject* UITemplates::TitleBandBesideClose(engine::GameObject& dialog, engine::Vector2 dialogSize, float closeSide) {
  engine::GameObject* band =
      Element(dialog, "TitleBand", {UiStyle::TitleBandWidthBesideClose(dialogSize.x, closeSide), UiStyle::TITLE_BAND_HEIGHT},
              {0.0f, UiStyle::TitleBandY(dialogSize.y)});
  TitleBand(Fill(*band, engine::Color::White()));
  return band;
}

engine::GameObject* UITemplates::TabPageRows(const TabPageParts& page, const std::string& name, engine::Vector2 size) {
  // On the page itself, so a screen's paths to its rows stay as short as they were.
  engine::GameObject* rows = Element(*page.page, name, size);
  auto* rect = rows->GetComponent<engine::RectTransform>();
  rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  rect->SetAnchoredPosition({0.0f, -TAB_PAGE_TITLE_HEIGHT});
  return rows;
}

engine::GameObject* UITemplates::ScaledTabPageRows(const TabPageParts& page, const std::string& name, engine::Vector2 size) {
  engine::GameObject* rows = TabPageRows(page, name, size);
  const float scale = size.x > 0.0f && size.y > 0.0f
                          ? std::max(1.0f, std::min(TAB_PAGE_BODY_HEIGHT / size.y, TAB_PAGE_ROWS_MAX_WIDTH / size.x))
                          : 1.0f;
  rows->transform()->SetLocalScale({scale, scale});
  return rows;
}

LoopGridView* UITemplates::VerticalLoopGrid(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                            engine::Vector2 position) {
  engine::GameObject* view = Element(parent, name, size, position);
  Fill(*view, {0.0f, 0.0f, 0.0f, 0.0f}, true);
  view->AddComponent<engine::RectMask2D>();
  engine::GameObject* content = engine::CreateUIObject("Content", view->transform());
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  scroll->SetContent(content->GetComponent<engine::RectTransform>());
  return view->AddComponent<LoopGridView>();
}

void UITemplates::SetReadableFontSize(engine::Text& text, float fontSize, float drawScale) {
  const float size = std::max(fontSize, MIN_FONT_SIZE / std::max(drawScale, 0.1f));
  text.SetFontSize(size);
  // A text longer than its box (a translation, a large number) shrinks to fit it, to half the
  // size asked for.
  text.SetBestFit(true, fontSize * 0.5f);
  // A box laid out for smaller letters grows about its centre to hold a line of them.
  if (auto* rect = text.GetComponent<engine::RectTransform>(); rect != nullptr && rect->anchorMin().y == rect->anchorMax().y) {
    const engine::Vector2 box = rect->sizeDelta();
    if (box.y < size) rect->SetSizeDelta({box.x, size});
  }
}

namespace {

// The words of the way out, marked for the UI check; they take no tap, which goes on to what lies
// under them (the popup's background).
engine::Text* TapToCloseWords(engine::GameObject& parent, engine::Vector2 size, engine::Vector2 position, float fontSize) {
  engine::Text* hint = UiLabel(parent, "TapToCloseText", size, position, fontSize);
  hint->SetText(LocalizationManager::GetLocalizedText(RewardClaimPopupUI::TAP_TO_CLOSE_KEY));
  hint->gameObject()->AddComponent<engine::UiWayOut>();
  return hint;
}

}  // namespace

engine::Text* UITemplates::TapToCloseHint(engine::GameObject& background, engine::Vector2 position) {
  // The line sits on a plate of its own, drawn before it: whatever of the screen behind lies
  // under the line (a dimmed button, a picture) stays hidden, and the line reads on its own.
  engine::GameObject* plate = UiElement(background, TAP_TO_CLOSE_PLATE, {TAP_TO_CLOSE_PLATE_MIN_WIDTH, TAP_TO_CLOSE_PLATE_HEIGHT}, position);
  PopupFrame(plate->AddComponent<engine::Image>())->SetRaycastTarget(false);
  engine::Text* hint = TapToCloseWords(background, {900.0f, 70.0f}, position, 40.0f);
  PlaceTapToCloseHint(*hint, position.y);
  return hint;
}

engine::Text* UITemplates::TapToCloseLine(engine::GameObject& panel, float footRoom) {
  const auto* frame = panel.GetComponent<engine::RectTransform>();
  const float width = (frame != nullptr ? frame->sizeDelta().x : 900.0f) - 2.0f * TAP_TO_CLOSE_LINE_INSET;
  const engine::Vector2 at{0.0f, (footRoom + POPUP_FRAME_RIM) * 0.5f};
  engine::Text* hint = TapToCloseWords(panel, {width, TAP_TO_CLOSE_LINE_HEIGHT}, at, TAP_TO_CLOSE_LINE_FONT_SIZE);
  auto* rect = hint->GetComponent<engine::RectTransform>();
  rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  rect->SetAnchoredPosition(at);
  // Quieter than the panel's own words: a hint, not a title.
  hint->SetColor(TAP_TO_CLOSE_LINE_COLOR);
  return hint;
}

void UITemplates::PlaceTapToCloseHint(engine::Text& hint, float y, float plateWidth, float plateHeight) {
  auto* rect = hint.GetComponent<engine::RectTransform>();
  if (rect == nullptr) return;
  rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
  engine::Transform* parent = rect->parent();
  engine::Transform* found = parent != nullptr ? parent->Find(TAP_TO_CLOSE_PLATE) : nullptr;
  auto* plate = found != nullptr ? dynamic_cast<engine::RectTransform*>(found) : nullptr;
  if (plate == nullptr) return;
  // The width asked for, else as wide as the words with a margin each side, never wider than the
  // line's own box.
  const float words = engine::LayoutUtility::GetPreferredWidth(rect);
  const float width = plateWidth > 0.0f ? plateWidth
                                        : std::clamp(words + 2.0f * TAP_TO_CLOSE_PLATE_MARGIN,
                                                     TAP_TO_CLOSE_PLATE_MIN_WIDTH, rect->sizeDelta().x);
  plate->SetSizeDelta({width, plateHeight > 0.0f ? plateHeight : TAP_TO_CLOSE_PLATE_HEIGHT});
  plate->SetAnchoredPosition(rect->anchoredPosition());
}

engine::GameObject* UITemplates::Dim(engine::GameObject& root) {
  engine::GameObject* dim = UiElement(root, "Dim", {1080.0f, 2400.0f}, {});
  dim->GetComponent<engine::RectTransform>()->Stretch();
  Veil(Fill(*dim, DIM_COLOR, true));
  return dim;
}

engine::Image* UITemplates::Veil(engine::Image* image) {
  if (image == nullptr) return nullptr;
  image->SetSprite(ResourceUtility::LoadSprite(DIM_VEIL_SPRITE));
  image->SetType(engine::Image::Type::Simple);
  image->SetColor(DIM_COLOR);
  if (image->gameObject()->GetComponent<engine::UiDim>() == nullptr) image->gameObject()->AddComponent<engine::UiDim>();
  return image;
}

engine::Button* UITemplates::LabelledButton(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                            engine::Vector2 position, engine::Color color, const std::string& label,
                                            float fontSize) {
  engine::Text* caption = nullptr;
  engine::Button* button = TextButton(parent, name, size, position, color, label, fontSize, &caption);
  caption->SetRaycastTarget(false);
  return button;
}

namespace {
// A button captioned "X" that leaves its screen or panel: one named "CloseButton" ("...CloseButton"
// or "...Close" for a panel's own), "CancelButton" or "ExitButton...".
bool IsCloseButton(const std::string& name, const std::string& caption) {
  return caption == "X" && (name.ends_with("CloseButton") || name.ends_with("Close") || name == "CancelButton" ||
                            name.starts_with("ExitButton"));
}

engine::Image* Sliced(engine::Image* image, const char* sprite) {
  if (image == nullptr) return nullptr;
  image->SetSprite(ResourceUtility::LoadSprite(sprite));
  image->SetType(engine::Image::Type::Sliced);
  image->SetColor({1.0f, 1.0f, 1.0f, image->color().a});
  return image;
}
}  // namespace

engine::Image* UITemplates::PopupFrame(engine::Image* image) { return Sliced(image, POPUP_FRAME_SPRITE); }
engine::Image* UITemplates::TitleBand(engine::Image* image) { return Sliced(image, TITLE_BAND_SPRITE); }

engine::Image* UITemplates::WithSprite(engine::Image* image, const char* path) {
  if (image != nullptr) image->SetSprite(ResourceUtility::LoadSprite(path));
  return image;
}

engine::GameObject* UITemplates::WithSprite(engine::GameObject* go, const char* path) {
  if (go != nullptr) WithSprite(go->GetComponent<engine::Image>(), path);
  return go;
}

engine::GameObject* UITemplates::WithSprite(engine::GameObject* go, const char* path, engine::Color tint) {
  if (engine::Image* image = go != nullptr ? WithSprite(go->GetComponent<engine::Image>(), path) : nullptr) image->SetColor(tint);
  return go;
}

bool UITemplates::SymbolIcon(engine::GameObject& button, engine::Text& label, const std::string& caption) {
  static constexpr struct {
    const char* symbol;
    const char* sprite;
  } kIcons[] = {
      {"?", "Sprites/UI/Common/icon_help"},
      {"i", "Sprites/UI/Common/icon_help"},  // the information buttons wear the help icon too
      {"!", "Sprites/UI/Common/icon_notice"},
      {"=", "Sprites/UI/Common/icon_settings"},
      {"\u2699", "Sprites/UI/Common/icon_settings"},  // a gear the game's font has no glyph for
      {"%", "Sprites/UI/Common/icon_rates"},
      {"+", "Sprites/UI/Common/icon_plus"},
      {"<", "Sprites/UI/Common/icon_prev"},
      {">", "Sprites/UI/Common/icon_next"},
  };
  // A button captioned "X" that leaves its screen or panel wears the close icon: one named
  // "CloseButton" ("...CloseButton" or "...Close" for a panel's own), "CancelButton" or
  // "ExitButton..."; an "X" on any other button is a word or a mark of its own and stays.
  const char* sprite = IsCloseButton(button.name(), caption) ? "Sprites/UI/Common/icon_close" : nullptr;
  for (const auto& icon : kIcons)
    if (sprite == nullptr && caption == icon.symbol) sprite = icon.sprite;
  if (sprite != nullptr) {
    const auto* rect = button.GetComponent<engine::RectTransform>();
    const engine::Vector2 size = rect != nullptr ? rect->sizeDelta() : engine::Vector2{90.0f, 90.0f};
    const float side = 0.72f * std::min(size.x, size.y);
    engine::GameObject* go = UiElement(button, "Icon", {side, side}, {});
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(ResourceUtility::LoadSprite(sprite));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    label.SetText("");
    return true;
  }
  return false;
}

engine::Button* UITemplates::Tab(engine::Button* button) {
  if (button == nullptr) return nullptr;
  if (auto* image = button->GetComponent<engine::Image>()) {
    image->SetSprite(ResourceUtility::LoadSprite(TAB_SPRITE));
    image->SetType(engine::Image::Type::Sliced);
  }
  // A tab a screen badges gets a dot in its corner, clear of the label.
  RedDotComponent::FitToHost(*button->gameObject());
  button->gameObject()->AddComponent<engine::UiTab>();
  return button;
}

RedDotComponent* UITemplates::SizedBadge(engine::GameObject& element, engine::Vector2 size, engine::Vector2 offset) {
  auto* badge = element.GetComponent<RedDotComponent>();
  if (badge == nullptr) badge = element.AddComponent<RedDotComponent>();
  badge->_redDotSize = size;
  badge->_position = RedDotPosition::TopRight;
  badge->_customOffset = offset;
  badge->RefreshAppearance();
  return badge;
}

UITemplates::TickBoxParts UITemplates::SkipTickBox(engine::GameObject& parent, const std::string& name, const std::string& tickName,
                                                   engine::Vector2 position, float labelWidth) {
  TickBoxParts parts;
  engine::GameObject* box = Element(parent, name, {100.0f, 100.0f}, position);
  WithSprite(Fill(*box, engine::Color::White(), true), CHECKBOX_SPRITE);
  parts.button = box->AddComponent<engine::Button>();
  engine::GameObject* tick = Element(*box, tickName, {70.0f, 70.0f});
  WithSprite(Fill(*tick, engine::Color::White()), CHECKMARK_SPRITE);
  tick->SetActive(false);
  parts.tick = tick;
  // The caption starts a little right of the box.
  TemplateBlocks::Caption(parent, "SkipLabel", {labelWidth, 50.0f}, {position.x + 60.0f + labelWidth / 2.0f, position.y}, 26.0f,
                          LocalizationManager::GetLocalizedText("ui_skip"));
  return parts;
}

engine::Button* UITemplates::TextButton(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                        engine::Vector2 position, engine::Color color, const std::string& caption,
                                        float fontSize, engine::Text** label) {
  engine::Image* image = nullptr;
  engine::GameObject* go = ButtonFace(parent, name, size, position, color, caption, fontSize, &image, label);
  auto* button = go->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  return button;
}

engine::GameObject* UITemplates::ButtonFace(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                            engine::Vector2 position, engine::Color color, const std::string& caption,
                                            float fontSize, engine::Image** image, engine::Text** label) {
  engine::GameObject* go = UiElement(parent, name, size, position);
  engine::Image* face = Fill(*go, color, true);
  face->SetSprite(ResourceUtility::LoadSprite(BUTTON_FRAME_SPRITE));
  face->SetType(engine::Image::Type::Sliced);
  // The label keeps the style sheet's room off the face's top and foot too, so a name that wraps
  // shrinks to fit inside the frame rather than filling it edge to edge.
  engine::Text* text = UiLabel(*go, "Text", {size.x - 2.0f * ButtonLabelInset(size), size.y - 2.0f * UiStyle::LABEL_ROOM}, {}, fontSize);
  if (!SymbolIcon(*go, *text, caption)) text->SetText(caption);
  if (UiStyle::IsBrightColouredFace(color)) text->SetColor(UiStyle::DARK_LABEL_COLOR);
  // Every way out of a dialog wears one face, whatever its screen's own buttons look like.
  if (IsCloseButton(name, caption)) face->SetColor(UiStyle::CLOSE_BUTTON_COLOR);
  if (image != nullptr) *image = face;
  if (label != nullptr) *label = text;
  return go;
}

void UITemplates::RegisterCanvases() {
  for (int layer = 0; layer < UI_POSITION_COUNT; ++layer)
    engine::Templates::RegisterOnce(UIManager::CANVAS_PATHS[layer], [layer](engine::GameObject& root) { BuildCanvas(root, layer); });
}

void UITemplates::RegisterScreens() {
  engine::Templates::RegisterOnce(RedDotComponent::REDDOT_PREFAB_PATH, BuildRedDot);
  engine::Templates::RegisterOnce("UI/" + UIManager::TypeName(typeid(ToastUI)), BuildToast);
  engine::Templates::RegisterOnce("UI/" + UIManager::TypeName(typeid(ConfirmPopupUI)), BuildConfirmPopup);
  engine::Templates::RegisterOnce("UI/" + UIManager::TypeName(typeid(ServerLoadingPopupUI)), BuildServerLoadingPopup);
  engine::Templates::RegisterOnce("UI/" + UIManager::TypeName(typeid(LoadingUI)), BuildLoadingScreen);
  WidgetTemplates::RegisterAll();
  // <sprite name=X> in a text: a currency's icon by the currency's name, else an icon sprite.
  engine::SetInlineSpriteResolver([](std::string_view name) -> std::shared_ptr<const engine::Sprite> {
    if (const std::optional<ECurrencyType> currency = engine::EnumTryParse<ECurrencyType>(name))
      return ResourceUtility::GetCurrencyIcon(*currency);
    return ResourceUtility::LoadSprite("Sprites/UI/Icons/" + std::string(name));
  });
}

}  // namespace game
