/*
 * Checks what a toast shows, where it stands, how long it lasts and when it leaves, from plain
 * texts and numbered records to counted combat power. A test asks through ToastManager's static
 * calls, which open a ToastUI in the UI manager; the test then steps time and reads the view's
 * fields and the manager's CurrentToast. Times add up along one toast's life: an entry of about
 * 0.1 s, the hold it was given, then a fade that also moves it. Derived fixtures swap the managers
 * or the records under the same helpers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/UITestScreens.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceManager.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/ToastUI.h"
#include "game/ui/core/UITemplates.h"
#include "game/core/resources/ResourceUtility.h"
#include "support/TempDir.h"

namespace {

using game::ToastData;
using game::ToastManager;
using game::ToastType;
using game::ToastUI;

class ToastTest : public test_ui::ManagersTest {
 protected:
  void TearDown() override {
    // The source is static and outlives the test; left set, it would give the next test a live
    // power and break the one that needs none.
    ToastUI::AttackPowerSource = nullptr;
    ManagersTest::TearDown();
  }
  ToastManager& toasts() { return *game::FindRootManager<ToastManager>(); }
  ToastUI* View() { return dynamic_cast<ToastUI*>(ui().IsOpened<ToastUI>()); }
  float Alpha() { return View()->canvasGroup->alpha(); }
  float PlaceY() { return dynamic_cast<engine::RectTransform*>(View()->transform())->anchoredPosition().y; }
  std::string Message() { return View()->messageText->text(); }
  // Unscaled seconds: the toasts run while the game is paused.
  void Run(float seconds) { RunFrames(static_cast<int32_t>(seconds * 100.0f + 0.5f), 0.01f); }
};

constexpr float REST_Y = -880.0f;  // the toast panel's place in its layout

TEST_F(ToastTest, AnInvalidToastShowsNothing) {
  ToastManager::ShowToast("");
  ToastManager::ShowToast("hello", 0.0f);
  ToastManager::ShowToast(ToastData("hello", -1.0f));
  RunFrames(2);
  EXPECT_EQ(View(), nullptr);
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 3u);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "잘못된 토스트 데이터입니다"));
}

TEST_F(ToastTest, AToastSlidesInHoldsAndFadesOutOnUnscaledTime) {
  clock().SetTimeScale(0.0f);
  ToastManager::ShowToast("no_such_key", 2.0f, ToastType::Error);
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(Message(), "no_such_key") << "a key without an entry shows as itself";
  EXPECT_EQ(View()->backgroundImage->color(), View()->defaultColor) << "every type looks the same";
  EXPECT_FLOAT_EQ(PlaceY(), REST_Y - 50.0f);
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);

  // Entry takes the first 0.1 s and the 2 s hold ends near 2.1 s, so the checks fall at 0.12 s
  // settled, 2.02 s holding, 2.15 s fading and 2.35 s gone.
  Run(0.12f);
  EXPECT_NEAR(PlaceY(), REST_Y, 1e-3f);
  EXPECT_NEAR(Alpha(), 1.0f, 1e-4f);
  Run(1.9f);
  ASSERT_NE(View(), nullptr);
  EXPECT_NEAR(Alpha(), 1.0f, 1e-4f) << "still holding at 2.02 s";
  Run(0.13f);
  ASSERT_NE(View(), nullptr);
  EXPECT_LT(Alpha(), 1.0f) << "fading out";
  EXPECT_GT(PlaceY(), REST_Y);
  Run(0.2f);
  EXPECT_EQ(View(), nullptr);
  EXPECT_EQ(toasts().CurrentToast(), nullptr) << "the view reported its end";
}

// The toast slides into its layout place and holds there, whatever the screen under it draws
// meanwhile; a show that replaces one mid-exit starts again from that place.
TEST_F(ToastTest, AToastHoldsAtItsLayoutPlaceWhateverLiesUnderIt) {
  ToastManager::ShowToast("hello", 2.0f);
  ASSERT_NE(View(), nullptr);
  auto* toast = dynamic_cast<engine::RectTransform*>(View()->transform());
  ASSERT_NE(toast, nullptr);
  // The row is a sibling of the toast with the same size, anchors, pivot and place, so the two
  // overlap exactly; a toast that dodged what it covers would leave -880.
  engine::GameObject* row = game::UITemplates::Element(*toast->parent()->gameObject(), "StartRow", toast->sizeDelta(), {});
  auto* rowRect = row->GetComponent<engine::RectTransform>();
  rowRect->SetAnchors(toast->anchorMin(), toast->anchorMax());
  rowRect->SetPivot(toast->pivot());
  rowRect->SetAnchoredPosition({toast->anchoredPosition().x, REST_Y});
  row->AddComponent<engine::Image>()->SetColor(engine::Color::White());
  Run(0.5f);
  EXPECT_NEAR(PlaceY(), REST_Y, 1e-3f) << "moved off its place";
  Run(1.7f);  // into the exit
  ASSERT_NE(View(), nullptr);
  ToastManager::ShowToast("hello again", 2.0f);
  EXPECT_FLOAT_EQ(PlaceY(), REST_Y - 50.0f) << "the new entry starts below the layout place";
  Run(0.2f);
  EXPECT_NEAR(PlaceY(), REST_Y, 1e-3f);
  engine::Object::DestroyImmediate(row);
}

TEST_F(ToastTest, ANewToastRemovesTheOneOnScreenAtOnceWithoutAFade) {
  ToastManager::ShowToast("first", 2.0f);
  Run(0.5f);
  engine::Ref<ToastUI> first(View());
  ToastManager::ShowToast("second", 2.0f);
  ASSERT_NE(View(), nullptr);
  EXPECT_NE(View(), first.Get()) << "the first was hidden at once; the second is a fresh view";
  EXPECT_EQ(Message(), "second");
  EXPECT_FLOAT_EQ(PlaceY(), REST_Y - 50.0f) << "slides in from below its place";
  RunFrames(2);
  EXPECT_FALSE(first);
  EXPECT_EQ(toasts().CurrentToast(), View());
}

// Mended: a toast that arrived while the previous one was fading out on its own reached the same
// view, and the end of the old fade-out then hid it.
TEST_F(ToastTest, AnOldFadeOutDoesNotHideANewerToast) {
  ToastManager::ShowToast("first", 0.1f);
  Run(0.25f);  // entry 0.1 s, hold 0.1 s, now fading out
  ASSERT_NE(View(), nullptr);
  // The flag is also set when a toast fades at the end of its own hold, with no forced close asked
  // for.
  ASSERT_TRUE(View()->isForceClosing);
  engine::Ref<ToastUI> view(View());

  ToastManager::ShowToast("second", 1.0f);
  ASSERT_EQ(View(), view.Get()) << "the open view takes the new toast";
  EXPECT_EQ(Message(), "second");
  // By now the old fade would have ended and hidden the view, while the new toast, with 0.1 s of
  // entry and 1 s of hold, stays until about 1.1 s. The 0.5 s after that reach 1.4 s, past its
  // fade.
  Run(0.9f);
  ASSERT_EQ(View(), view.Get());
  EXPECT_EQ(Message(), "second");
  EXPECT_NEAR(Alpha(), 1.0f, 1e-4f);
  EXPECT_EQ(toasts().CurrentToast(), view.Get());
  Run(0.5f);
  EXPECT_EQ(View(), nullptr) << "the new toast ends after its own hold and fade";
}

TEST_F(ToastTest, AForcedCloseFadesFastAndTellsTheManagerAnImmediateOneDoesNot) {
  ToastManager::ShowToast("hello", 3.0f);
  Run(0.5f);
  // The fade starts from the middle of a 3 s hold: at 0.1 s it is under way, at 0.25 s the view is
  // gone and the manager has let go of it.
  ToastManager::HideCurrentToast();
  Run(0.1f);
  ASSERT_NE(View(), nullptr);
  EXPECT_LT(Alpha(), 1.0f);
  Run(0.15f);
  EXPECT_EQ(View(), nullptr);
  EXPECT_EQ(toasts().CurrentToast(), nullptr);

  ToastManager::ShowToast("again", 3.0f);
  Run(0.5f);
  ToastUI* view = View();
  view->ForceCloseImmediate();
  EXPECT_EQ(View(), nullptr) << "hidden at once";
  EXPECT_EQ(toasts().CurrentToast(), view) << "the manager is not told";
}

// Mend: the toast once wore a popup's frame and read as a flat button; it wears a capsule of its own.
TEST_F(ToastTest, TheToastIsACapsuleInItsOwnColoursNotAFlatBoxNorAButton) {
  ToastManager::ShowToast("hello", 2.0f, ToastType::Warning);
  ASSERT_NE(View(), nullptr);
  const engine::Image* background = View()->backgroundImage.Get();
  ASSERT_NE(background, nullptr);
  EXPECT_NE(background->sprite(), nullptr) << "a flat box has no picture";
  EXPECT_EQ(background->sprite(), game::ResourceUtility::LoadSprite(game::UITemplates::TOAST_BANNER_SPRITE));
  for (const char* other : {game::UITemplates::POPUP_FRAME_SPRITE, game::UITemplates::BUTTON_FRAME_SPRITE})
    EXPECT_NE(background->sprite(), game::ResourceUtility::LoadSprite(other)) << other;
  EXPECT_EQ(background->type(), engine::Image::Type::Sliced);
  EXPECT_EQ(View()->defaultColor, engine::Color::White()) << "the frame shows in its own colours, opaque";
  EXPECT_EQ(background->color(), engine::Color::White());
}

TEST_F(ToastTest, TheIconShowsTheGivenPictureOrTheLayoutsOwn) {
  // Asked for with no picture given, the icon keeps the one its layout holds (the arrow).
  ToastManager::ShowToast(ToastData("hello", game::UISprite{}));
  ASSERT_NE(View(), nullptr);
  EXPECT_TRUE(View()->iconContainer->activeSelf());
  EXPECT_NE(View()->iconImage->sprite(), nullptr);
  const auto given = std::make_shared<engine::Sprite>(9401, 64, 64);
  ToastManager::ShowToast(ToastData("hello", given));
  ASSERT_NE(View(), nullptr);
  EXPECT_TRUE(View()->iconContainer->activeSelf());
  EXPECT_EQ(View()->iconImage->sprite(), given);
  // Passing a sprite, even an empty one, asks for the icon; a ToastData without that argument
  // hides the container again, though the toast before it showed one.
  ToastManager::ShowToast(ToastData("plain"));
  EXPECT_FALSE(View()->iconContainer->activeSelf());
}

TEST_F(ToastTest, CombatPowerCountsFromTheOldValueToTheNew) {
  struct Case {
    int32_t from;
    int32_t to;
    std::optional<float> livePower;
    bool showSign;
    std::string finalText;
    float iconRotation;
  };
  // The two given values are equal in every row, so any change must come from the live power. 1000
  // to a live 1200.7 reads 1,200: the fraction is dropped and the arrow is not turned. 1200 to a
  // live 1000 is a fall, so the figure gets a minus and the arrow turns by 180. An equal value
  // gets neither, even with showSign set.
  const Case cases[] = {
      {1000, 1000, 1200.7f, false, "1,200", 0.0f},
      {1200, 1200, 1000.0f, true, "-1,000", 180.0f},
      {1000, 1000, 1000.0f, true, "1,000", 0.0f},
  };
  for (const Case& c : cases) {
    // The lambda copies the whole case, so the source does not depend on the loop's reference; the
    // last one stays set until TearDown.
    ToastUI::AttackPowerSource = [c] { return c.livePower; };
    ToastManager::ShowCombatPowerFromTo(c.from, c.to, {}, 1.2f, c.showSign);
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->currentToastData.message, engine::FormatValue(c.from, "N0"));
    EXPECT_TRUE(View()->combatPowerCaption->gameObject()->activeSelf()) << "the figure reads after its caption";
    Run(0.9f);
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(Message(), c.finalText);
    EXPECT_FLOAT_EQ(View()->iconImage->transform()->localRotation(), c.iconRotation);
    EXPECT_NE(View()->iconImage->sprite(), nullptr) << "with no icon given the toast shows its arrow, not a plain square";
    EXPECT_TRUE(View()->currentToastData.useIcon);
    EXPECT_EQ(View()->currentToastData.iconSprite, nullptr) << "the arrow is the layout's own, not handed over";
    Run(1.6f);
    EXPECT_EQ(View(), nullptr);
  }
  ToastManager::ShowToast("A plain message");
  RunFrames(1);
  ASSERT_NE(View(), nullptr);
  EXPECT_FALSE(View()->combatPowerCaption->gameObject()->activeSelf()) << "a plain toast has no power caption";
}

TEST_F(ToastTest, CombatPowerWithoutAnAttackPowerSourceStaysTransparent) {
  ToastManager::ShowCombatPowerFromTo(1000, 1500, {}, 1.2f, false);
  // 3 s is longer than the 2.5 s after which the same kind of toast with a source has gone, so
  // this one does not time itself out.
  Run(3.0f);
  ASSERT_NE(View(), nullptr) << "held until the manager replaces or clears it";
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  EXPECT_EQ(Message(), "1,000") << "the producer's new value is not counted to";
  ToastManager::ClearAllToasts();
  RunFrames(30);
  EXPECT_EQ(View(), nullptr);
}

// With the damage calculation among the managers, the toast counts to its live attack power.
class ToastWithDamageTest : public ToastTest {
 protected:
  static constexpr game::ManagerFactory::ManagerDefinition DAMAGE_ROWS[] = {
      {"ResourceManager", 100, "System", true, true},
      {"UIManager", 120, "System", true, true},
      {"DamageCalculationManager", 176, "System", true, true},
      {"ToastManager", 180, "System", true, true},
  };
  // The span does not own the rows, so they need static storage to outlast this call.
  std::span<const game::ManagerFactory::ManagerDefinition> Rows() const override { return DAMAGE_ROWS; }
};

TEST_F(ToastWithDamageTest, CombatPowerCountsToTheDamageCalculationsAttackPower) {
  const auto* damage = game::FindRootManager<game::DamageCalculationManager>();
  ASSERT_NE(damage, nullptr);
  const int32_t live = static_cast<int32_t>(damage->BaseAttackPower());
  // The live power lies 30 below the start, a fall, while the given target would be a rise of 470.
  // With a live power of 100 the toast counts from 130 to 100 and reads -100, not 600.
  ToastManager::ShowCombatPowerFromTo(live + 30, live + 500, {}, 1.2f, true);
  Run(0.9f);
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(Message(), "-" + engine::FormatValue(live, "N0"));
  EXPECT_FLOAT_EQ(View()->iconImage->transform()->localRotation(), 180.0f);
}

TEST_F(ToastTest, TheShippedNumberedMessagesAreLoadedAndShownLocalised) {
  for (int32_t id : {3, 4, 5, 7, 10, 11, 12, 13, 14, 15, 20, 21, 23}) EXPECT_TRUE(ToastManager::HasToastMessage(id)) << id;
  ToastManager::ShowToast(3);
  ASSERT_NE(View(), nullptr);
  const auto record = ToastManager::GetToastMessageData(3);
  EXPECT_EQ(Message(), game::LocalizationManager::GetLocalizedText(record->message));
  // A key without an entry shows as itself, so the check above would also pass with no text found;
  // this one rules that out.
  EXPECT_NE(Message(), record->message) << "the record's key has a shipped text";
}

class ToastRecordTest : public ToastTest {
 protected:
  void SetUp() override {
    ToastTest::SetUp();
    Write("a_zero", R"({"num": 1, "message": "zero hold", "type": 0, "duration": 0})");
    Write("b_long", R"({"num": 2, "message": "long hold", "type": 3, "duration": 2.5})");
    Write("c_first", R"({"num": 5, "message": "first of five", "type": 0, "duration": 1})");
    // The number 5 is used twice on purpose; the file name prefixes put c_first before d_second,
    // which settles the record that counts as first.
    Write("d_second", R"({"num": 5, "message": "second of five", "type": 0, "duration": 1})");
    Write("e_params", R"({"num": 6, "message": "{0} of {1}", "type": 0, "duration": 1})");
    Write("f_broken", R"({"num": 7, "message": "{0 broken", "type": 0, "duration": 1})");
    _db = std::make_unique<engine::AssetDatabase>(_dir.Path());
    auto* resources = game::FindRootManager<game::ResourceManager>();
    resources->UseAssetDatabase(_db.get());
    // The managers have already started on other assets. Clearing the cache and cleaning up the
    // toast manager make InitializeAsync read the records of the temporary folder instead of
    // keeping the earlier ones.
    resources->ClearCache();
    toasts().Cleanup();
    engine::Task<> init = toasts().InitializeAsync();
    ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }));
  }
  void TearDown() override {
    // The resource manager was given a plain pointer to _db, which the fixture owns, so it is
    // withdrawn before the members are destroyed.
    game::FindRootManager<game::ResourceManager>()->UseAssetDatabase(nullptr);
    ToastTest::TearDown();
  }
  void Write(const std::string& name, const std::string& json) {
    _dir.Write("ScriptableObjects/ToastMessageData/" + name + ".json", json);
  }
  float HoldOf(int32_t id) {
    ToastManager::ShowToast(id);
    // -1 marks a toast that did not open; it cannot be mistaken for a real hold, since a negative
    // duration is refused.
    float held = View() ? View()->currentToastData.duration : -1.0f;
    ToastManager::ClearAllToasts();
    RunFrames(30);
    return held;
  }

  // Declared before _db so that the folder is destroyed after the database built on it.
  support::TempDir _dir;
  std::unique_ptr<engine::AssetDatabase> _db;
};

TEST_F(ToastRecordTest, NumberedMessagesUseTheirRecordsHoldAndTheFirstRecordOfANumber) {
  EXPECT_TRUE(ToastManager::HasToastMessage(1));
  // The shipped messages include 3 and these records do not, so its absence shows that the swap
  // took effect.
  EXPECT_FALSE(ToastManager::HasToastMessage(3));
  // A record with a duration of 0 is held for 0.1 s, whereas a duration of 0 passed straight to
  // ShowToast is refused.
  EXPECT_FLOAT_EQ(HoldOf(1), 0.1f);
  EXPECT_FLOAT_EQ(HoldOf(2), 2.5f);
  EXPECT_EQ(ToastManager::GetToastMessageData(5)->message, "first of five");

  ToastManager::ShowToast(6, {std::string("one"), 2});
  EXPECT_EQ(Message(), "one of 2");
  ToastManager::ShowToast(7, {1});
  EXPECT_EQ(Message(), "{0 broken") << "a malformed placeholder shows the raw text";

  ToastManager::ShowToast(99);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "토스트 메시지 ID 99를 찾을 수 없습니다"));
}

}  // namespace
