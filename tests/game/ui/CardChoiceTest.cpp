// The card view on the manual clock: what it draws per card type, face down with its endless
// shake, the automatic flips one after another, the reveal of a known card, the tap rules with the
// enclosing pick screen, the horde selection, the info buttons, reset and forced completion, the
// zero rest scale; and the frame switcher of the chain panels.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "game/battle/cards/CardTestSupport.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/battle/cards/ui/CardChoiceLuckyUI.h"
#include "game/battle/cards/ui/CardChoiceUI.h"
#include "game/battle/cards/ui/CardFrameView.h"
#include "game/battle/cards/ui/CardViewTemplates.h"
#include "game/battle/cards/ui/ICardChoiceHost.h"
#include "game/battle/cards/ui/ICardDetailPanelOpener.h"
#include "pellum/services/Installer.h"
#include "support/EngineFixture.h"

namespace {

using game::CardChoiceUI;
using game::CardDataSO;
using game::ECardType;
using game::EUnitRankType;
using game::EUnitType;

constexpr int32_t TURRET_ICON = 11;
constexpr int32_t ARCHON_ICON = 12;
constexpr int32_t TURRET_COMBO_ICON = 21;
constexpr int32_t TEMPLER_COMBO_ICON = 22;

std::shared_ptr<CardDataSO> MakeCard(int32_t id, ECardType type, EUnitType hero = EUnitType::Turret) {
  auto card = game::cardtest::Card(id, type, hero);
  card->cardRank = 2;
  return card;
}

// The pick screen around the views.
class TestHost : public engine::Component, public game::ICardChoiceHost {
 public:
  bool touchBlocked = false;
  bool normalCardSelected = false;
  bool IsTouchBlocked() const override { return touchBlocked; }
  bool IsNormalCardSelected() const override { return normalCardSelected; }
};

class RecordingOpener : public game::ICardDetailPanelOpener {
 public:
  std::vector<std::pair<int32_t, ECardType>> opened;
  void OpenCardDetailPanel(const std::shared_ptr<CardDataSO>& card, ECardType button) override {
    opened.emplace_back(card ? card->cardID : -1, button);
  }
};

class CardChoiceTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto& db = engine::AssetDatabase::Default();
    db.Add("Sprites/Units/Turret", std::make_shared<engine::Sprite>(TURRET_ICON, 8, 8));
    db.Add("Sprites/Units/Archon", std::make_shared<engine::Sprite>(ARCHON_ICON, 8, 8));
    db.Add("Sprites/UI/Icons/ComboCardFrame/Turret", std::make_shared<engine::Sprite>(TURRET_COMBO_ICON, 8, 8));
    db.Add("Sprites/UI/Icons/ComboCardFrame/Templer", std::make_shared<engine::Sprite>(TEMPLER_COMBO_ICON, 8, 8));
    host = engine::GameObject::Create("PickScreen")->AddComponent<TestHost>();
    host->gameObject()->AddComponent<engine::RectTransform>();
    clock().SetTimeScale(0.0f);  // a pick stops the battle's clock
  }
  void TearDown() override {
    pellum::MainInstaller::Clean<game::ICardDetailPanelOpener>();
    engine::AssetDatabase::Default().ClearCache();
    EngineTest::TearDown();
  }

  CardChoiceUI* MakeView(const char* name = "Card", engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name, parent ? parent : host->transform());
    CardChoiceUI* view = game::CardViewTemplates::BuildCardChoice(*go);
    RunFrames(3);  // started, rest position stored
    return view;
  }
  static bool Active(const engine::Ref<engine::GameObject>& go) { return go->activeSelf(); }
  static bool BackShown(CardChoiceUI* view) { return view->_flippedOverlay->gameObject()->activeSelf(); }
  static float VisualWidth(CardChoiceUI* view) { return view->CardVisual()->localScale().x; }
  static float VisualRotation(CardChoiceUI* view) { return view->CardVisual()->localRotation(); }
  // Runs frames of dt until the view's card visual starts to turn; the unscaled time that took.
  float TimeUntilTurning(const std::vector<CardChoiceUI*>& views, size_t which, float dt = 0.005f) {
    float t = 0.0f;
    while (t < 1.0f && views[which]->CardRotation().y <= 0.0f) {
      RunFrames(1, dt);
      t += dt;
    }
    return t;
  }

  TestHost* host = nullptr;
};

TEST_F(CardChoiceTest, FaceUpCardsDrawTheirTypeRankColourAndCombination) {
  CardChoiceUI* view = MakeView();
  const struct {
    ECardType type;
    EUnitRankType condition;
    const char* rank;
    bool spawnMarker;
    engine::Ref<engine::GameObject> CardChoiceUI::*visual;
    engine::Ref<engine::GameObject> CardChoiceUI::*label;
    engine::Color CardChoiceUI::*color;
    bool combineBlock;
  } cases[] = {
      {ECardType::Spawn, EUnitRankType::None, "1", true, &CardChoiceUI::_normalCardVisual, nullptr,
       &CardChoiceUI::_normalComboCardColor, false},
      {ECardType::Common, EUnitRankType::None, "2", false, &CardChoiceUI::_normalCardVisual, nullptr,
       &CardChoiceUI::_normalComboCardColor, false},
      {ECardType::Chain, EUnitRankType::None, "2", false, &CardChoiceUI::_chainCardVisual, &CardChoiceUI::_chainCardLabel,
       &CardChoiceUI::_chainCardColor, false},
      {ECardType::Promotion, EUnitRankType::None, "2", false, &CardChoiceUI::_upgradeCardVisual,
       &CardChoiceUI::_upgradeCardLabel, &CardChoiceUI::_promotionCardColor, false},
      {ECardType::Combo, EUnitRankType::None, "2", false, &CardChoiceUI::_combineCardVisual,
       &CardChoiceUI::_combineCardLabel, &CardChoiceUI::_normalComboCardColor, false},
      {ECardType::Combo, EUnitRankType::Templer3, "2", false, &CardChoiceUI::_combineCardVisual,
       &CardChoiceUI::_combineCardLabel, &CardChoiceUI::_normalComboCardColor, true},
  };
  const engine::Ref<engine::GameObject> CardChoiceUI::*visuals[] = {
      &CardChoiceUI::_normalCardVisual, &CardChoiceUI::_chainCardVisual, &CardChoiceUI::_combineCardVisual,
      &CardChoiceUI::_upgradeCardVisual, &CardChoiceUI::_chainCardLabel, &CardChoiceUI::_combineCardLabel,
      &CardChoiceUI::_upgradeCardLabel};
  for (bool boss : {false, true}) {
    view->SetBossSelectionMode(boss);
    for (const auto& c : cases) {
      auto card = MakeCard(100, c.type);
      card->combineCondition = c.condition;
      view->SetCardData(card);
      const std::string what = engine::EnumToString(c.type) + (boss ? " boss" : "");
      EXPECT_EQ(view->GetCardData(), card);
      EXPECT_EQ(view->_cardRankText->text(), c.rank) << what;
      EXPECT_EQ(view->_spawnCardIcon->gameObject()->activeSelf(), c.spawnMarker) << what;
      for (auto member : visuals) {
        const bool wanted = member == c.visual || (!boss && member == c.label);
        EXPECT_EQ(Active(view->*member), wanted) << what;
      }
      EXPECT_EQ(view->_cardNameText->color(), view->*c.color) << what;
      EXPECT_EQ(view->_cardRankText->color(), view->*c.color) << what;
      EXPECT_EQ(view->_cardIcon->spriteId(), TURRET_ICON);
      EXPECT_EQ(view->_cardNameText->text(), game::LocalizationManager::GetLocalizedText("card_name_100"));
      EXPECT_EQ(Active(view->_combineInfoPanel), c.combineBlock) << what;
      EXPECT_FALSE(BackShown(view));
    }
  }
  // The Templer3 condition: own hero and rank, then the partner and the rank it needs.
  EXPECT_EQ(view->_combineMainUnitIcon->spriteId(), TURRET_COMBO_ICON);
  EXPECT_EQ(view->_combineMainRankText->text(), "2");
  EXPECT_EQ(view->_combineConditionUnitIcon->spriteId(), TEMPLER_COMBO_ICON);
  EXPECT_EQ(view->_combineConditionRankText->text(), "3");

  // A boss flag switched while a card shows redraws the labels; a reset keeps it.
  view->SetCardData(MakeCard(101, ECardType::Chain));
  EXPECT_FALSE(Active(view->_chainCardLabel));
  view->SetBossSelectionMode(false);
  EXPECT_TRUE(Active(view->_chainCardLabel));
  view->SetBossSelectionMode(true);
  view->ResetToInitialState();
  EXPECT_TRUE(view->IsBossSelection());

  // A hero without a sprite (every shipped hero has one; an unnamed kind has none): a transparent
  // icon, not the previous card's.
  view->SetCardData(MakeCard(102, ECardType::Common, static_cast<EUnitType>(13)));
  EXPECT_EQ(view->_cardIcon->spriteId(), 0);
  EXPECT_EQ(view->_cardIcon->color(), (engine::Color{0, 0, 0, 0}));

  // No card: logged, nothing changes.
  ClearLogs();
  view->SetCardData(nullptr);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "설정할 카드 데이터가 null입니다"));
  ASSERT_NE(view->GetCardData(), nullptr);
  EXPECT_EQ(view->GetCardData()->cardID, 102);
}

// A name of two lines over a description of three (the longest the cards carry) each fit their
// box, and the name's last line stands clear of the description's first.
TEST_F(CardChoiceTest, ATwoLineNameStandsClearOfAThreeLineDescription) {
  CardChoiceUI* view = MakeView();
  view->_cardNameText->SetText("Shattering Light");
  view->_cardDescriptionText->SetText("Lasers may rupture enemies.");
  RunFrames(1);
  const engine::TextLayout& name = view->_cardNameText->Layout();
  const engine::TextLayout& description = view->_cardDescriptionText->Layout();
  ASSERT_EQ(name.lineCount, 2) << "the name wraps, as it does on the card";
  ASSERT_GE(description.lineCount, 3);
  EXPECT_TRUE(name.FitsIn(view->_cardNameText->rectTransform()->rect()));
  EXPECT_TRUE(description.FitsIn(view->_cardDescriptionText->rectTransform()->rect()));
  // Both are centred in their boxes: the ink's foot and head about each box's centre.
  const auto* nameRect = view->_cardNameText->rectTransform();
  const auto* descriptionRect = view->_cardDescriptionText->rectTransform();
  const float nameFoot = nameRect->anchoredPosition().y - name.InkHeight() / 2.0f;
  const float descriptionHead = descriptionRect->anchoredPosition().y + description.InkHeight() / 2.0f;
  const float line = view->_cardNameText->fontSize();
  EXPECT_GE(nameFoot - descriptionHead, 0.5f * line) << "half a line between the name and the description";
}

TEST_F(CardChoiceTest, FaceDownCardsShakeForeverOnA21SecondCycle) {
  CardChoiceUI* view = MakeView();
  // A card shown face up before: its hero's picture goes and draws no blank box under the back.
  view->SetCardData(MakeCard(101, ECardType::Common));
  ASSERT_NE(view->_cardIcon->sprite(), nullptr);
  view->SetFlippedState(nullptr, 3);
  EXPECT_EQ(view->_cardIcon->sprite(), nullptr);
  EXPECT_EQ(view->_cardIcon->color().a, 0.0f);
  EXPECT_TRUE(view->IsFlipped());
  EXPECT_FALSE(view->IsRevealed());
  EXPECT_EQ(view->CardIndex(), 3);
  EXPECT_TRUE(BackShown(view));
  EXPECT_EQ(view->_cardNameText->text(), "");
  EXPECT_EQ(view->_cardDescriptionText->text(), game::LocalizationManager::GetLocalizedText("card_reveal_on_select"));
  EXPECT_TRUE(view->IsShaking());

  // Steps of 0.1 s of unscaled time at time scale 0: 5 degrees at 0.2 s, -5 at 0.4 s, still from
  // 0.6 s to 2.1 s, then the next cycle.
  const struct {
    float at;
    float degrees;
  } timeline[] = {{0.2f, 5.0f}, {0.4f, -5.0f}, {0.6f, 0.0f}, {1.5f, 0.0f}, {2.0f, 0.0f}, {2.3f, 5.0f}, {2.5f, -5.0f},
                  {4.4f, 5.0f}};
  float now = 0.0f;
  for (const auto& step : timeline) {
    while (now < step.at - 0.001f) {
      RunFrames(1, 0.1f);
      now += 0.1f;
    }
    EXPECT_NEAR(VisualRotation(view), step.degrees, 0.05f) << "at " << step.at << " s";
  }
  view->StartShakeAnimation();  // already shaking: the cycle goes on
  EXPECT_NEAR(VisualRotation(view), 5.0f, 0.05f);

  view->StopShakeAnimation();
  EXPECT_FALSE(view->IsShaking());
  EXPECT_FLOAT_EQ(VisualRotation(view), 0.0f);
  RunFrames(5, 0.1f);
  EXPECT_FLOAT_EQ(VisualRotation(view), 0.0f) << "a stopped shake stays still";

  // Shrunk when it will not be turned: 80 % over 0.3 s, no shake.
  view->StartShakeAnimation();
  view->SetInactiveVisualState();
  EXPECT_FALSE(view->IsShaking());
  RunFrames(4, 0.1f);
  EXPECT_NEAR(view->CardScale().x, 0.8f, 1e-4f);
  EXPECT_NEAR(VisualWidth(view), 0.8f, 1e-4f);
}

TEST_F(CardChoiceTest, NormalCardsTurnOneAfterAnotherAt100150And200MillisecondsOfUnscaledTime) {
  std::vector<CardChoiceUI*> views;
  std::vector<engine::Task<>> flips;
  for (int32_t i = 0; i < 3; ++i) {
    CardChoiceUI* view = MakeView(("Card" + std::to_string(i)).c_str());
    view->SetCardData(MakeCard(200 + i, ECardType::Common));
    view->UpdateOriginalPosition();
    view->SetupFlipAnimation(i);
    EXPECT_TRUE(BackShown(view)) << "a face-up card shows its back until its flip";
    EXPECT_TRUE(view->IsAutoFlipPending());
    views.push_back(view);
  }
  for (CardChoiceUI* view : views) flips.push_back(view->ExecuteAutoFlipAnimation());

  float elapsed = 0.0f;
  for (size_t i = 0; i < views.size(); ++i) {
    elapsed += TimeUntilTurning(views, i);
    EXPECT_NEAR(elapsed, 0.100f + 0.050f * static_cast<float>(i), 0.006f) << "card " << i;
    for (size_t later = i + 1; later < views.size(); ++later)
      EXPECT_FLOAT_EQ(VisualWidth(views[later]), 1.0f) << "card " << later << " waits";
  }
  // Drawn as a squash: halfway through the first half the width is the cosine of the angle.
  CardChoiceUI* last = views.back();
  RunFrames(10, 0.005f);
  EXPECT_NEAR(VisualWidth(last), std::cos(last->CardRotation().y * 3.14159265f / 180.0f), 1e-4f);
  EXPECT_GT(last->CardRotation().y, 0.0f);
  EXPECT_TRUE(BackShown(last));

  // Each flip resumes at its midpoint (0.2 s after it began) with the back hidden; the card then
  // settles to its rest pose on its own, all of it with the time scale at 0.
  ASSERT_TRUE(RunUntil([&] { return flips[2].IsCompleted(); }, 100, 0.005f));
  for (size_t i = 0; i < views.size(); ++i) {
    EXPECT_FALSE(BackShown(views[i]));
    EXPECT_FALSE(views[i]->IsAutoFlipPending());
    EXPECT_FALSE(views[i]->IsRevealed()) << "a face-up card is not revealed by its flip";
    EXPECT_FALSE(views[i]->IsFlipped());
  }
  RunFrames(30, 0.02f);
  for (CardChoiceUI* view : views) {
    EXPECT_NEAR(VisualWidth(view), 1.0f, 1e-3f);
    EXPECT_NEAR(view->CardScale().y, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(view->CardRotation().y, 0.0f);
  }
  // No pending flip: done at once.
  EXPECT_TRUE(views[0]->ExecuteAutoFlipAnimation().IsCompleted());
}

// A flip killed by a newer one ends without failing, as every flip does: the card goes back to its
// rest pose and its second half starts (the newer flip's start completes it at once), so the newer
// flip turns the card from flat rather than from where the older one left it, and ends at rest.
TEST_F(CardChoiceTest, AFlipKilledByANewerOneLeavesTheCardAtRestForIt) {
  CardChoiceUI* view = MakeView();
  view->SetCardData(MakeCard(210, ECardType::Common));
  view->UpdateOriginalPosition();
  view->SetupFlipAnimation(0);
  engine::Task<> older = view->ExecuteAutoFlipAnimation();  // its flip starts at 0.10 s
  RunFrames(8, 0.01f);
  view->SetupFlipAnimation(0);
  engine::Task<> newer = view->ExecuteAutoFlipAnimation();  // its flip starts at 0.18 s
  RunFrames(9, 0.01f);
  EXPECT_FALSE(older.IsCompleted()) << "the older flip is under way";
  EXPECT_GT(view->CardRotation().y, 10.0f);
  RunFrames(1, 0.01f);
  ASSERT_TRUE(older.IsCompleted()) << "killed by the newer flip";
  EXPECT_TRUE(older.IsSucceeded());
  EXPECT_LT(view->CardRotation().y, 1.0f) << "the newer flip starts from flat";
  ASSERT_TRUE(RunUntil([&] { return newer.IsCompleted(); }, 100, 0.01f));
  RunFrames(60, 0.02f);
  EXPECT_NEAR(view->CardScale().x, 1.0f, 1e-3f);
  EXPECT_NEAR(view->CardRotation().y, 0.0f, 1e-3f);
}

TEST_F(CardChoiceTest, RevealTurnsAKnownHiddenCardAndRefusesViewsThatAreNotFaceDown) {
  CardChoiceUI* view = MakeView();
  // A face-up view, and a face-down view without an index, yield none and play no flip.
  view->SetCardData(MakeCard(300, ECardType::Common));
  engine::Task<CardChoiceUI::CardPtr> refused = view->RevealCardAsync();
  ASSERT_TRUE(refused.IsCompleted());
  EXPECT_EQ(refused.GetResult(), nullptr);
  view->SetFlippedState(MakeCard(301, ECardType::Promotion), -1);
  refused = view->RevealCardAsync();
  ASSERT_TRUE(refused.IsCompleted());
  EXPECT_EQ(refused.GetResult(), nullptr);
  EXPECT_TRUE(view->IsFlipped());
  RunFrames(2, 0.01f);
  EXPECT_FLOAT_EQ(view->CardRotation().y, 0.0f);

  // A hidden card given at setup is revealed without asking the card manager (there is none).
  view->SetFlippedState(MakeCard(302, ECardType::Promotion), 4);
  ClearLogs();
  engine::Task<CardChoiceUI::CardPtr> reveal = view->RevealCardAsync();
  EXPECT_FALSE(reveal.IsCompleted());
  ASSERT_TRUE(RunUntil([&] { return reveal.IsCompleted(); }, 60, 0.01f));
  ASSERT_NE(reveal.GetResult(), nullptr);
  EXPECT_EQ(reveal.GetResult()->cardID, 302);
  EXPECT_EQ(view->GetCardData(), reveal.GetResult());
  EXPECT_FALSE(view->IsFlipped());
  EXPECT_TRUE(view->IsRevealed());
  EXPECT_FALSE(view->IsShaking());
  EXPECT_FALSE(BackShown(view));
  EXPECT_TRUE(Active(view->_promotionCardEffect)) << "a revealed promotion card shows its effect";
  EXPECT_TRUE(Active(view->_upgradeCardVisual));
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);

  // Without a hidden card and without a card manager: logged, still face down and shaking.
  view->SetFlippedState(nullptr, 4);
  reveal = view->RevealCardAsync();
  ASSERT_TRUE(reveal.IsCompleted());
  EXPECT_EQ(reveal.GetResult(), nullptr);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "CardManager를 찾을 수 없어 카드 결정 실패"));
  EXPECT_TRUE(view->IsFlipped());
  EXPECT_TRUE(view->IsShaking());
  EXPECT_TRUE(BackShown(view));
}

TEST_F(CardChoiceTest, TapsFollowThePickScreenAndTheViewsOwnFlags) {
  CardChoiceUI* view = MakeView();
  std::vector<bool> picks;
  int32_t changes = 0;
  view->OnCardSelected.Add([&](bool isAd) { picks.push_back(isAd); });
  view->OnCardSelectionChanged.Add([&](CardChoiceUI* v) {
    EXPECT_EQ(v, view);
    ++changes;
  });
  auto tap = [&] { view->_cardButton->onClick.Invoke(); };

  view->SetCardData(MakeCard(400, ECardType::Promotion));
  host->touchBlocked = true;
  tap();
  host->touchBlocked = false;
  host->normalCardSelected = true;
  tap();
  EXPECT_TRUE(picks.empty()) << "a blocked screen and a normal card already taken refuse the tap";
  host->normalCardSelected = false;
  tap();
  EXPECT_EQ(picks, std::vector<bool>{false});
  EXPECT_TRUE(view->IsRevealed());
  EXPECT_TRUE(Active(view->_promotionCardEffect));
  tap();
  EXPECT_EQ(picks.size(), 1u) << "a second tap on a picked card does nothing";

  // A face-down card ignores the normal-card flag, never a shown ad button.
  view->SetFlippedState(nullptr, 3);
  view->ShowAdButton();
  EXPECT_TRUE(view->IsAdButtonActive());
  tap();
  EXPECT_EQ(picks.size(), 1u);
  view->HideAdButton();
  host->normalCardSelected = true;
  tap();
  EXPECT_EQ(picks, (std::vector<bool>{false, false}));
  EXPECT_FALSE(view->IsRevealed()) << "a face-down card is revealed by the selection services";
  host->normalCardSelected = false;

  // Horde picks toggle the selection mark instead of picking.
  view->ResetToInitialState();
  view->SetCardData(MakeCard(401, ECardType::Common));
  view->SetHordeMode(true);
  EXPECT_TRUE(view->CanBeSelected());
  tap();
  EXPECT_TRUE(view->IsSelected());
  EXPECT_TRUE(Active(view->_selectionIndicator));
  EXPECT_EQ(view->_selectionBorder->color(), (engine::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f}));
  tap();
  EXPECT_FALSE(view->IsSelected());
  EXPECT_EQ(view->_selectionBorder->color(), (engine::Color{0, 0, 0, 0}));
  tap();
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(picks.size(), 2u);
  view->SetHordeMode(false);
  EXPECT_FALSE(view->IsSelected());
  EXPECT_FALSE(Active(view->_selectionIndicator));

  // A view outside any pick screen goes by its own flags.
  CardChoiceUI* loose = MakeView("Loose", nullptr);
  loose->transform()->SetParent(nullptr);
  host->touchBlocked = true;
  bool looseTapped = false;
  loose->OnCardSelected.Add([&](bool) { looseTapped = true; });
  loose->SetCardData(MakeCard(402, ECardType::Common));
  loose->_cardButton->onClick.Invoke();
  EXPECT_TRUE(looseTapped);
}

TEST_F(CardChoiceTest, InfoButtonsAskTheBoundOpenerForTheCardsPanel) {
  CardChoiceUI* view = MakeView();
  view->OnChainCardButtonClicked();  // nothing bound, no card: nothing happens
  RecordingOpener opener;
  pellum::MainInstaller::Bind<game::ICardDetailPanelOpener>(&opener);
  view->_chainCardButton->onClick.Invoke();
  EXPECT_TRUE(opener.opened.empty()) << "no card shown";
  view->SetCardData(MakeCard(500, ECardType::Chain));
  view->_chainCardButton->onClick.Invoke();
  view->_combineCardButton->onClick.Invoke();
  view->_upgradeCardButton->onClick.Invoke();
  using O = std::pair<int32_t, ECardType>;
  EXPECT_EQ(opener.opened, (std::vector<O>{{500, ECardType::Chain}, {500, ECardType::Combo}, {500, ECardType::Promotion}}));

  engine::Button* chain = view->_chainCardButton.Get();
  engine::Object::DestroyImmediate(view);
  EXPECT_EQ(chain->onClick.Count(), 0u) << "a destroyed view leaves no handler on its info buttons";
}

TEST_F(CardChoiceTest, ResetAndForcedCompletionPutTheViewBackAtRest) {
  CardChoiceUI* view = MakeView();
  engine::RectTransform* root = view->Root();
  root->SetLocalPosition({120.0f, 40.0f});
  view->UpdateOriginalPosition();
  view->SetFlippedState(MakeCard(600, ECardType::Promotion), 5);
  view->ShowAdButton();
  view->ShowRecommendedIndicator();
  view->SetHordeMode(true);
  engine::Task<CardChoiceUI::CardPtr> reveal = view->RevealCardAsync();
  RunFrames(5, 0.01f);
  root->SetLocalPosition({0.0f, -300.0f});  // the pick screen's fly to a slot
  root->SetLocalScale({0.2f, 0.2f});
  view->GetComponent<engine::CanvasGroup>()->SetAlpha(0.0f);

  view->ResetToInitialState();
  EXPECT_TRUE(reveal.IsCompleted()) << "the killed flip ends its wait";
  EXPECT_EQ(root->localPosition(), (engine::Vector2{120.0f, 40.0f}));
  EXPECT_EQ(root->localScale(), engine::Vector2::one());
  EXPECT_FLOAT_EQ(VisualRotation(view), 0.0f);
  EXPECT_FALSE(view->IsFlipped());
  EXPECT_FALSE(view->IsRevealed());
  EXPECT_FALSE(view->IsAdButtonActive());
  EXPECT_FALSE(view->IsShaking());
  EXPECT_FALSE(view->IsHordeMode());
  EXPECT_EQ(view->CardIndex(), -1);
  EXPECT_EQ(view->GetCardData(), nullptr);
  EXPECT_EQ(view->HiddenCardData(), nullptr);
  EXPECT_FALSE(BackShown(view));
  EXPECT_FALSE(Active(view->_adButtonPanel));
  EXPECT_FALSE(Active(view->_recommendedIndicator));
  EXPECT_FALSE(Active(view->_normalCardVisual));
  EXPECT_FALSE(Active(view->_promotionCardEffect));
  EXPECT_FLOAT_EQ(view->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
  EXPECT_TRUE(view->GetComponent<engine::CanvasGroup>()->blocksRaycasts());

  // Forced completion mid-shake and mid-punch.
  view->SetFlippedState(nullptr, 3);
  view->_cardButton->onClick.Invoke();  // the select punch on the root
  RunFrames(3, 0.05f);
  view->ForceCompleteAnimations();
  EXPECT_FALSE(view->IsShaking());
  EXPECT_EQ(root->localScale(), engine::Vector2::one());
  EXPECT_FLOAT_EQ(VisualRotation(view), 0.0f);
  RunFrames(10, 0.1f);
  EXPECT_FLOAT_EQ(VisualRotation(view), 0.0f) << "the shake is over";
  EXPECT_TRUE(view->IsFlipped()) << "forced completion keeps the card state";
}

TEST_F(CardChoiceTest, AZeroRestScaleIsReadAsOne) {
  engine::GameObject* go = engine::GameObject::Create("Card", host->transform());
  go->SetActive(false);
  CardChoiceUI* view = game::CardViewTemplates::BuildCardChoice(*go);
  go->GetComponent<engine::RectTransform>()->SetLocalScale({0.0f, 0.0f});  // the rest scale read at creation
  go->SetActive(true);
  RunFrames(3);
  EXPECT_EQ(view->OriginalScale(), (engine::Vector2{0.0f, 0.0f}));

  view->RestoreTransformForAnimation();
  EXPECT_EQ(view->Root()->localScale(), engine::Vector2::one());
  view->SetCardData(MakeCard(700, ECardType::Common));
  view->_cardButton->onClick.Invoke();
  float peak = 0.0f;
  for (int i = 0; i < 40; ++i) {
    RunFrames(1, 0.01f);
    peak = std::max(peak, view->Root()->localScale().x);
  }
  EXPECT_GT(peak, 1.02f) << "the select punch swings about the rest scale of one";
  EXPECT_NEAR(view->Root()->localScale().x, 1.0f, 1e-4f);
  view->ResetToInitialState();
  EXPECT_EQ(view->Root()->localScale(), engine::Vector2::one());

  // The hide-to-nothing animation shrinks the root over 0.2 s.
  view->PlayUnselectedCardAnimation();
  RunFrames(10, 0.01f);
  EXPECT_GT(view->Root()->localScale().x, 0.0f);
  RunFrames(12, 0.01f);
  EXPECT_NEAR(view->Root()->localScale().x, 0.0f, 1e-4f);
}

// The select punch: 0.1 over 0.3 s, 8 vibrations, elasticity 0.5, on an out-elastic ease and
// unscaled time; the card's root follows a punch built with exactly those values frame by frame.
TEST_F(CardChoiceTest, TheSelectPunchSwingsOnAnOutElasticEase) {
  CardChoiceUI* view = MakeView();
  view->SetCardData(MakeCard(700, ECardType::Common));
  engine::Vector2 reference = engine::Vector2::one();
  view->_cardButton->onClick.Invoke();
  auto twin = engine::Tweens::Manager().Punch<engine::Vector2>([&] { return reference; },
                                                              [&](const engine::Vector2& v) { reference = v; },
                                                              engine::Vector2{0.1f, 0.1f}, 0.3f, 8, 0.5f);
  twin->SetEase(engine::Ease::OutElastic);
  twin->SetUpdate(engine::TweenTime::Unscaled);
  for (int i = 0; i < 35; ++i) {
    RunFrames(1, 0.01f);
    ASSERT_NEAR(view->Root()->localScale().x, reference.x, 1e-5f) << "frame " << i;
  }
  EXPECT_NEAR(view->Root()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(CardChoiceTest, FrameViewsShowOneFrameForACardType) {
  engine::GameObject* slot = engine::GameObject::Create("Slot");
  auto* frames = slot->AddComponent<game::CardFrameView>();
  engine::GameObject* normal = engine::GameObject::Create("Normal", slot->transform());
  engine::GameObject* chain = engine::GameObject::Create("Chain", slot->transform());
  engine::GameObject* combo = engine::GameObject::Create("Combo", slot->transform());
  engine::GameObject* promotion = engine::GameObject::Create("Promotion", slot->transform());
  frames->_normalFrame = normal;
  frames->_chainFrame = chain;
  frames->_comboFrame = combo;
  frames->_promotionFrame = promotion;
  const struct {
    ECardType type;
    engine::GameObject* shown;
  } cases[] = {{ECardType::Common, normal},  {ECardType::Combo, combo}, {ECardType::Chain, chain},
               {ECardType::Promotion, promotion}, {ECardType::Spawn, normal}, {static_cast<ECardType>(9), normal}};
  for (const auto& c : cases) {
    frames->SetFrame(c.type);
    for (engine::GameObject* frame : {normal, chain, combo, promotion})
      EXPECT_EQ(frame->activeSelf(), frame == c.shown) << engine::EnumToString(c.type) << " " << frame->name();
  }
  // From a child of the slot, inactive frame views included; nothing for a missing component.
  engine::GameObject* child = engine::GameObject::Create("Text", chain->transform());
  auto* rect = child->AddComponent<engine::RectTransform>();
  slot->SetActive(false);
  game::CardFrameView::ApplyTo(rect, ECardType::Chain);
  EXPECT_TRUE(chain->activeSelf());
  EXPECT_FALSE(normal->activeSelf());
  game::CardFrameView::ApplyTo(nullptr, ECardType::Combo);
}

}  // namespace

// A card's name and description stay inside the rim of the well they sit in, one above the other,
// at every size a pick screen's rows draw the card (the horde's four cards at full size, the
// elite's five smaller): the rim is no line through the letters and the well's foot cuts none.
TEST_F(CardChoiceTest, CardWordsStayInsideTheirWellsRim) {
  engine::GameObject* rows = engine::GameObject::Create("Rows", host->transform());
  rows->AddComponent<engine::RectTransform>();
  const auto inside = [](const engine::Rect& outer, const engine::Rect& inner) {
    constexpr float SLACK = 0.01f;
    return inner.xMin() >= outer.xMin() - SLACK && inner.xMax() <= outer.xMax() + SLACK &&
           inner.yMin() >= outer.yMin() - SLACK && inner.yMax() <= outer.yMax() + SLACK;
  };
  int32_t index = 0;
  for (const float scale : {1.3f, 1.0f, 0.85f}) {
    for (const bool lucky : {false, true}) {
      engine::Component* view =
          lucky ? static_cast<engine::Component*>(game::CardViewTemplates::PlaceCardChoiceLucky(*rows, index, {}, scale))
                : static_cast<engine::Component*>(game::CardViewTemplates::PlaceCardChoice(*rows, index, {}, scale));
      ++index;
      engine::Transform* card = view->transform()->Find("Card");
      ASSERT_NE(card, nullptr);
      const auto rectOf = [&](const char* name) {
        engine::Transform* child = card->Find(name);
        EXPECT_NE(child, nullptr) << name;
        return child ? child->gameObject()->GetComponent<engine::RectTransform>()->WorldRect() : engine::Rect{};
      };
      engine::Rect well = rectOf("TextWell");
      const float rim = game::CardViewTemplates::TEXT_WELL_RIM * scale;
      well = {well.x + rim, well.y + rim, well.width - 2.0f * rim, well.height - 2.0f * rim};
      const engine::Rect name = rectOf("Name");
      const engine::Rect description = rectOf("Description");
      const std::string what = std::string(lucky ? "lucky" : "normal") + " card at scale " + std::to_string(scale);
      EXPECT_TRUE(inside(well, name)) << what << ": the name crosses the well's rim";
      EXPECT_TRUE(inside(well, description)) << what << ": the description crosses the well's rim";
      EXPECT_LE(description.yMax(), name.yMin() + 0.01f) << what << ": the description runs up into the name";
    }
  }
}
