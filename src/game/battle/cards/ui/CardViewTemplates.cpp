#include "game/battle/cards/ui/CardViewTemplates.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/core/localization/LocalizationManager.h"
#include <type_traits>

#include "game/battle/cards/ui/CardChoiceLuckyUI.h"
#include "game/battle/cards/ui/CardChoiceTextLinkHandler.h"
#include "game/battle/cards/ui/CardPickScreenParts.h"
#include "game/core/resources/ResourceUtility.h"

namespace game {

namespace {

using engine::Vector2;

constexpr Vector2 CARD_SIZE{300.0f, 440.0f};
constexpr const char* HELP_SPRITE = "Sprites/UI/Common/icon_help";
constexpr const char* AD_BUTTON_KEY = "card_ad_button";
constexpr const char* RECOMMENDED_KEY = "card_recommended";
constexpr const char* MEMBERSHIP_KEY = "membership_button";
constexpr const char* VIP_ICON_SPRITE = "Sprites/UI/Lobby/icon_vip";
constexpr Vector2 MEMBERSHIP_BUTTON_SIZE{220.0f, 100.0f};
constexpr engine::Color MEMBERSHIP_BUTTON_COLOR{0.95f, 0.72f, 0.2f, 1.0f};
// The card's rows, top to bottom: kind label between the corner marks, hero icon, the
// combination's two heroes, name, description.
constexpr float TOP_ROW_Y = 180.0f;
constexpr float ICON_Y = 115.0f;
constexpr float ICON_SIZE = 110.0f;
// The well the words sit in, from the card's foot up to the hero icon: room inside its rim for a
// name of two lines over a description of three at CARD_TEXT_FONT_SIZE.
constexpr Vector2 TEXT_WELL_SIZE{276.0f, 278.0f};
constexpr float TEXT_WELL_Y = -79.0f;
constexpr float TEXT_WIDTH = TEXT_WELL_SIZE.x - 2.0f * CardViewTemplates::TEXT_WELL_RIM;
constexpr float NAME_HEIGHT = 80.0f;
// The name keeps a margin inside the well's rim: a long one wraps rather than run rim to rim.
constexpr float NAME_WIDTH = TEXT_WIDTH - 28.0f;
// Between the name and the description, half a line: a name of two lines reads apart from the
// words under it, not as their first lines.
constexpr float NAME_GAP = 20.0f;
// The letter size of the name and the description: two lines and three fit the well with the gap.
constexpr float CARD_TEXT_FONT_SIZE = 32.0f;
// A two-line name's first line keeps a margin under the well's top edge.
constexpr float NAME_TOP_ROOM = 8.0f;
constexpr float TEXT_TOP = TEXT_WELL_Y + TEXT_WELL_SIZE.y / 2.0f - CardViewTemplates::TEXT_WELL_RIM - NAME_TOP_ROOM;
// The description's last line keeps a margin over the well's foot, which is the card's: three lines
// that fill the box shrink a little rather than sit on the card's bottom edge.
constexpr float DESCRIPTION_FOOT = 4.0f;
constexpr float DESCRIPTION_HEIGHT = TEXT_WELL_SIZE.y - 2.0f * CardViewTemplates::TEXT_WELL_RIM - NAME_TOP_ROOM - NAME_HEIGHT -
                                     NAME_GAP - DESCRIPTION_FOOT;

engine::GameObject* CardElement(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position = {}) {
  return UITemplates::Element(parent, name, size, position);
}

engine::Image* PlainImage(engine::GameObject& parent, const char* name, Vector2 size, Vector2 position,
                          engine::Color color) {
  auto* image = CardElement(parent, name, size, position)->AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return image;
}

engine::GameObject* Hidden(engine::GameObject* go) {
  go->SetActive(false);
  return go;
}

// The info button of a special card: the help mark in the card's top-left corner.
engine::Button* SmallButton(engine::GameObject& parent, const char* name, Vector2 position) {
  engine::GameObject* go = CardElement(parent, name, {64.0f, 64.0f}, position);
  UITemplates::WithSprite(go->AddComponent<engine::Image>(), HELP_SPRITE);
  return go->AddComponent<engine::Button>();
}

// A kind's face: the card frame in the kind's colour.
engine::GameObject* Face(engine::GameObject& card, const char* name, engine::Color color) {
  engine::Image* image = PlainImage(card, name, CARD_SIZE, {}, color);
  UITemplates::WithSprite(image, CardViewTemplates::CARD_FACE_SPRITE);
  image->SetType(engine::Image::Type::Sliced);
  return Hidden(image->gameObject());
}

template <class View>
View* BuildCardView(engine::GameObject& root) {
  // The view's creation reads its layout, so it is added while the root is inactive.
  const bool wasActive = root.activeSelf();
  root.SetActive(false);
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->SetSizeDelta(CARD_SIZE);
  root.AddComponent<engine::CanvasGroup>();
  auto* hitArea = root.AddComponent<engine::Image>();
  hitArea->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  auto* cardButton = root.AddComponent<engine::Button>();

  engine::GameObject* card = CardElement(root, "Card", CARD_SIZE);
  // The card's own face under its kind's visual: a slate plate while no kind is shown.
  auto* face = card->AddComponent<engine::Image>();
  face->SetColor({0.22f, 0.26f, 0.34f, 1.0f});
  face->SetRaycastTarget(false);
  auto* view = root.AddComponent<View>();
  view->_cardButton = cardButton;
  view->_cardTransform = card->transform();

  view->_normalCardVisual = Face(*card, "NormalVisual", {0.55f, 0.68f, 0.9f, 1.0f});
  view->_chainCardVisual = Face(*card, "ChainVisual", {0.35f, 0.6f, 1.0f, 1.0f});
  view->_combineCardVisual = Face(*card, "CombineVisual", {1.0f, 0.68f, 0.32f, 1.0f});
  view->_upgradeCardVisual = Face(*card, "UpgradeVisual", {0.8f, 0.5f, 1.0f, 1.0f});
  // The face's lower half, where the words sit: a dark well so the light letters read.
  engine::Image* well = PlainImage(*card, "TextWell", TEXT_WELL_SIZE, {0.0f, TEXT_WELL_Y}, {0.06f, 0.08f, 0.16f, 0.85f});
  UITemplates::WithSprite(well, UITemplates::INPUT_FRAME_SPRITE)->SetType(engine::Image::Type::Sliced);

  view->_cardIcon = PlainImage(*card, "Icon", {ICON_SIZE, ICON_SIZE}, {0.0f, ICON_Y}, {1.0f, 1.0f, 1.0f, 1.0f});
  view->_spawnCardIcon = UITemplates::WithSprite(
      PlainImage(*card, "SpawnIcon", {56.0f, 56.0f}, {-108.0f, TOP_ROW_Y}, {0.4f, 0.9f, 0.4f, 1.0f}), WidgetTemplates::PLUS_ICON_SPRITE);
  engine::Image* rankBadge = PlainImage(*card, "RankBadge", {72.0f, 72.0f}, {106.0f, TOP_ROW_Y}, engine::Color::White());
  UITemplates::WithSprite(rankBadge, CardViewTemplates::RANK_BADGE_SPRITE);
  view->_cardRankText = UITemplates::Label(*rankBadge->gameObject(), "Rank", {56.0f, 56.0f}, {}, 35.0f);
  // The name (two lines at most) and the description (three) fill the well inside its rim, one
  // under the other.
  view->_cardNameText =
      UITemplates::Label(*card, "Name", {NAME_WIDTH, NAME_HEIGHT}, {0.0f, TEXT_TOP - NAME_HEIGHT / 2.0f}, CARD_TEXT_FONT_SIZE);
  view->_cardDescriptionText = UITemplates::Label(*card, "Description", {TEXT_WIDTH, DESCRIPTION_HEIGHT},
                                                  {0.0f, TEXT_TOP - NAME_HEIGHT - NAME_GAP - DESCRIPTION_HEIGHT / 2.0f},
                                                  CARD_TEXT_FONT_SIZE);

  engine::GameObject* labels = CardElement(*card, "Labels", {130.0f, 44.0f}, {0.0f, TOP_ROW_Y + 12.0f});
  view->_chainCardLabel = Hidden(UITemplates::Label(*labels, "ChainLabel", {130.0f, 44.0f}, {}, 35.0f)->gameObject());
  view->_combineCardLabel = Hidden(UITemplates::Label(*labels, "CombineLabel", {130.0f, 44.0f}, {}, 35.0f)->gameObject());
  view->_upgradeCardLabel = Hidden(UITemplates::Label(*labels, "UpgradeLabel", {130.0f, 44.0f}, {}, 35.0f)->gameObject());
  // Each info button belongs to the visual of its type.
  view->_chainCardButton = SmallButton(*view->_chainCardVisual, "ChainInfoButton", {-108.0f, TOP_ROW_Y});
  view->_combineCardButton = SmallButton(*view->_combineCardVisual, "CombineInfoButton", {-108.0f, TOP_ROW_Y});
  view->_upgradeCardButton = SmallButton(*view->_upgradeCardVisual, "UpgradeInfoButton", {-108.0f, TOP_ROW_Y});

  // The combination's two heroes sit over the foot of the card's own icon, on a dark band.
  engine::GameObject* combine = Hidden(CardElement(*card, "CombineInfo", {256.0f, 64.0f}, {0.0f, ICON_Y - ICON_SIZE / 2.0f + 22.0f}));
  view->_combineInfoPanel = combine;
  UITemplates::WithSprite(UITemplates::Fill(*combine, {0.06f, 0.08f, 0.16f, 0.9f}), UITemplates::INPUT_FRAME_SPRITE)
      ->SetType(engine::Image::Type::Sliced);
  view->_combineMainUnitIcon = PlainImage(*combine, "MainIcon", {56.0f, 56.0f}, {-92.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
  view->_combineMainRankText = UITemplates::Label(*combine, "MainRank", {48.0f, 48.0f}, {-40.0f, 0.0f}, 35.0f);
  view->_combineConditionUnitIcon = PlainImage(*combine, "ConditionIcon", {56.0f, 56.0f}, {40.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
  view->_combineConditionRankText = UITemplates::Label(*combine, "ConditionRank", {48.0f, 48.0f}, {92.0f, 0.0f}, 35.0f);

  view->_promotionCardEffect = Hidden(UITemplates::WithSprite(
      PlainImage(*card, "PromotionEffect", CARD_SIZE, {}, {1.0f, 0.85f, 0.3f, 0.8f}), UITemplates::GLOW_FRAME_SPRITE)->gameObject());
  engine::Image* back = PlainImage(*card, "CardBack", CARD_SIZE, {}, engine::Color::White());
  UITemplates::WithSprite(back, CardViewTemplates::CARD_BACK_SPRITE);
  back->gameObject()->SetActive(false);
  view->_flippedOverlay = back;

  // The rewarded-ad offer under the card: a framed button with its words.
  engine::GameObject* adPanel = Hidden(CardElement(root, "AdPanel", {240.0f, 90.0f}, {0.0f, -262.0f}));
  UITemplates::WithSprite(UITemplates::Fill(*adPanel, {0.95f, 0.75f, 0.2f, 1.0f}, true), UITemplates::BUTTON_FRAME_SPRITE)
      ->SetType(engine::Image::Type::Sliced);
  view->_adButtonPanel = adPanel;
  view->_adButton = adPanel->AddComponent<engine::Button>();
  UITemplates::Label(*adPanel, "Text", {220.0f, 70.0f}, {}, 35.0f)->SetText(LocalizationManager::GetLocalizedText(AD_BUTTON_KEY));

  view->_selectionIndicator = Hidden(UITemplates::WithSprite(
      PlainImage(root, "SelectionIndicator", {72.0f, 72.0f}, {0.0f, 236.0f}, {1.0f, 0.92f, 0.02f, 1.0f}), UITemplates::CHECKMARK_SPRITE)->gameObject());
  view->_selectionBorder = PlainImage(root, "SelectionBorder", {CARD_SIZE.x + 16.0f, CARD_SIZE.y + 16.0f}, {}, {0.0f, 0.0f, 0.0f, 0.0f});
  UITemplates::WithSprite(view->_selectionBorder.Get(), UITemplates::GLOW_FRAME_SPRITE);
  view->_selectionBorder->transform()->SetAsFirstSibling();
  // The recommendation: a green ribbon over the card's top edge.
  engine::Image* recommended = PlainImage(root, "RecommendedIndicator", {200.0f, 56.0f}, {0.0f, 232.0f}, {0.3f, 0.85f, 0.4f, 1.0f});
  UITemplates::TitleBand(recommended);
  UITemplates::Label(*recommended->gameObject(), "Text", {180.0f, 50.0f}, {}, 35.0f)
      ->SetText(LocalizationManager::GetLocalizedText(RECOMMENDED_KEY));
  view->_recommendedIndicator = Hidden(recommended->gameObject());
  // Taps on the description go to its links, or on to the card's button.
  if (engine::Text* description = view->_cardDescriptionText.Get()) {
    description->SetRichText(true);
    description->SetRaycastTarget(true);
    description->gameObject()->template AddComponent<CardChoiceTextLinkHandler>();
  }
  if constexpr (std::is_same_v<View, CardChoiceLuckyUI>) {
    view->_mainFrame = UITemplates::WithSprite(
        PlainImage(*card, "MainFrame", {CARD_SIZE.x + 8.0f, CARD_SIZE.y + 8.0f}, {}, {0.95f, 0.8f, 0.3f, 0.8f}), UITemplates::GLOW_FRAME_SPRITE)->gameObject();
    view->_mainFrame->transform()->SetAsFirstSibling();
    view->_uiSuccess = Hidden(UITemplates::WithSprite(
        PlainImage(root, "UISuccess", CARD_SIZE, {}, {0.4f, 1.0f, 0.5f, 0.9f}), UITemplates::GLOW_FRAME_SPRITE)->gameObject());
    view->_uiFail = Hidden(UITemplates::WithSprite(
        PlainImage(root, "UIFail", CARD_SIZE, {}, {1.0f, 0.3f, 0.3f, 0.9f}), UITemplates::GLOW_FRAME_SPRITE)->gameObject());
    view->_chainCardPanel = Hidden(CardElement(*card, "ChainCardPanel", {280.0f, 60.0f}, {0.0f, -190.0f}));
    view->_comboCardPanel = Hidden(CardElement(*card, "ComboCardPanel", {280.0f, 60.0f}, {0.0f, -190.0f}));
    view->_promotionCardPanel = Hidden(CardElement(*card, "PromotionCardPanel", {280.0f, 60.0f}, {0.0f, -190.0f}));
  }
  root.SetActive(wasActive);
  return view;
}

template <class View>
View* PlaceCardView(engine::GameObject& parent, int32_t index, Vector2 position, float scale) {
  engine::GameObject* holder = CardElement(parent, "CardHolder" + std::to_string(index), CARD_SIZE, position);
  holder->transform()->SetLocalScale({scale, scale});
  engine::GameObject* go = engine::GameObject::Create("Card" + std::to_string(index), holder->transform());
  View* view = BuildCardView<View>(*go);
  if (scale < 1.0f) {
    for (engine::Text* text : go->GetComponentsInChildren<engine::Text>(true)) {
      UITemplates::SetReadableFontSize(*text, text->fontSize(), scale);
    }
  }
  go->SetActive(false);
  return view;
}

}  // namespace

CardChoiceUI* CardViewTemplates::PlaceCardChoice(engine::GameObject& parent, int32_t index, Vector2 position, float scale) {
  return PlaceCardView<CardChoiceUI>(parent, index, position, scale);
}

CardChoiceLuckyUI* CardViewTemplates::PlaceCardChoiceLucky(engine::GameObject& parent, int32_t index, Vector2 position,
                                                           float scale) {
  return PlaceCardView<CardChoiceLuckyUI>(parent, index, position, scale);
}

engine::Button* CardViewTemplates::PickScreenButton(engine::GameObject& parent, const std::string& name, Vector2 size,
                                                    Vector2 position, engine::Color color, const char* textKey) {
  return UITemplates::TextButton(parent, name, size, position, color, LocalizationManager::GetLocalizedText(textKey), 40.0f);
}

engine::Button* CardViewTemplates::PickScreenMembershipButton(engine::GameObject& parent, Vector2 position) {
  engine::Button* button =
      PickScreenButton(parent, "MembershipButton", MEMBERSHIP_BUTTON_SIZE, position, MEMBERSHIP_BUTTON_COLOR, MEMBERSHIP_KEY);
  engine::GameObject& go = *button->gameObject();
  UITemplates::WithSprite(PlainImage(go, "Icon", {64.0f, 64.0f}, {-62.0f, 2.0f}, engine::Color::White()), VIP_ICON_SPRITE)
      ->SetPreserveAspect(true);
  if (engine::Text* label = go.GetComponentInChildren<engine::Text>(true)) {
    auto* rect = label->GetComponent<engine::RectTransform>();
    rect->SetSizeDelta({118.0f, rect->sizeDelta().y});
    rect->SetAnchoredPosition({34.0f, 0.0f});
    label->transform()->SetAsLastSibling();
  }
  return button;
}

void CardViewTemplates::SetToastPictures(CardPickScreenParts& screen) {
  screen._bonusSelectionTitleSprite = ResourceUtility::LoadSprite(TOAST_BONUS_TITLE_SPRITE);
  screen._bonusSelectionContentSprite = ResourceUtility::LoadSprite(TOAST_BONUS_CONTENT_SPRITE);
  screen._allCardsTitleSprite = ResourceUtility::LoadSprite(TOAST_ALL_CARDS_TITLE_SPRITE);
  screen._allCardsContentSprite = ResourceUtility::LoadSprite(TOAST_ALL_CARDS_CONTENT_SPRITE);
}

CardChoiceUI* CardViewTemplates::BuildCardChoice(engine::GameObject& root) { return BuildCardView<CardChoiceUI>(root); }

CardChoiceLuckyUI* CardViewTemplates::BuildCardChoiceLucky(engine::GameObject& root) {
  return BuildCardView<CardChoiceLuckyUI>(root);
}

void CardViewTemplates::RegisterAll() {
  if (!engine::Templates::Exists(CARD_CHOICE_PATH))
    engine::Templates::Register(CARD_CHOICE_PATH, [](engine::GameObject& root) { BuildCardChoice(root); });
}

}  // namespace game
