// The damage text manager on the manual clock: the on-screen test, words through pooled texts
// spread over the four sub-canvases, the pool's limits, the setting, time scale 0 and Cleanup.

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/battle/damage/DamageText.h"
#include "game/battle/damage/DamageTextFormat.h"
#include "game/battle/damage/DamageTextManager.h"
#include "game/battle/hud/HudTemplates.h"
#include "game/battle/enemies/EnemyTestSupport.h"
#include "support/AllocationCount.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace game::enemytest {
namespace {

// Fixture for the manager tests. SetUp prepares the preferences, the random source, the HUD
// templates, a tagged main camera and the resource manager, but not the damage text manager
// itself: each test calls Start(), so it can first change a preference or remove a template.
class DamageTextManagerTest : public EnemyTest {
 protected:
  void SetUp() override {
    // The data folder is redirected before the preferences are reset, so whatever they open from
    // here on sees the temporary folder.
    _dataEnv.emplace("VORDAN_DATA_DIR", _dataFolder.Path().c_str());
    engine::Prefs::ResetDefault();
    EnemyTest::SetUp();
    engine::Screen::SetResolution(1080, 1920);
    DamageTextFormat::UseRandom(&random);
    HudTemplates::RegisterAll();
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5.0f);
    AddManager<ResourceManager>("ResourceManager");
  }
  void TearDown() override {
    // The random source belongs to the fixture, so the format code must let go of its pointer
    // before the fixture is destroyed.
    DamageTextFormat::UseRandom(nullptr);
    EnemyTest::TearDown();
    // Reset while the redirection still holds; the environment variable is given back only
    // afterwards.
    engine::Prefs::ResetDefault();
    _dataEnv.reset();
  }
  DamageTextManager* Start() {
    texts = AddManager<DamageTextManager>("DamageTextManager");
    Await(texts->InitializeAsync());
    RunFrames(1);  // the canvas is laid over the screen
    return texts;
  }

  engine::Camera* camera = nullptr;
  DamageTextManager* texts = nullptr;

 private:
  support::TempDir _dataFolder;
  // Optional so that the redirection starts in SetUp and ends in TearDown. Declared after the
  // folder, it is also destroyed before it.
  std::optional<support::ScopedEnv> _dataEnv;
};

TEST_F(DamageTextManagerTest, OnScreenTestAcceptsTheEdgesAndRefusesBehindAndOutside) {
  Start();
  const engine::Vector2 half = camera->viewSize() * 0.5f;
  struct Case {
    engine::Vector3 world;
    bool shown;
  };
  // The edges count as inside, and 0.01 beyond them is outside. The points at z -10 and -12 have a
  // centred x and y, so only their depth can refuse them.
  for (const Case c : {Case{{0.0f, 0.0f, 0.0f}, true}, {{0.0f, 0.0f, -10.0f}, false}, {{0.0f, 0.0f, -12.0f}, false},
                       {{-half.x, 0.0f, 0.0f}, true}, {{half.x, 0.0f, 0.0f}, true}, {{0.0f, -half.y, 0.0f}, true},
                       {{0.0f, half.y, 0.0f}, true}, {{half.x + 0.01f, 0.0f, 0.0f}, false},
                       {{0.0f, -half.y - 0.01f, 0.0f}, false}}) {
    engine::Vector2 at;
    EXPECT_EQ(texts->TryGetOnScreenCanvasPosition(c.world, at), c.shown) << c.world.x << "," << c.world.y << "," << c.world.z;
  }
  // Starts away from zero, so a call that returned true without writing the position would fail
  // the checks below.
  engine::Vector2 centre{9.0f, 9.0f};
  ASSERT_TRUE(texts->TryGetOnScreenCanvasPosition({0.0f, 0.0f, 0.0f}, centre));
  EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 0.0f, 1e-3f);
}

TEST_F(DamageTextManagerTest, WordsGoRoundTheSubCanvasesAndNumbersToTheRenderer) {
  Start();
  ASSERT_NE(texts->BatchRenderer(), nullptr);
  // One word more than there are sub-canvases, so the fifth has to wrap round to the first.
  for (int32_t i = 0; i < 5; ++i) texts->ShowDefenseText("enemy_defense", engine::Vector2{});
  ASSERT_EQ(texts->ActiveDamageTextCount(), 5u);
  std::vector<int32_t> counts(4, 0);
  for (DamageText* text : engine::Object::FindObjectsOfType<DamageText>(true))
    for (int32_t s = 0; s < 4; ++s) counts[static_cast<size_t>(s)] += text->transform()->parent() == texts->SubCanvas(s);
  EXPECT_EQ(counts, (std::vector<int32_t>{2, 1, 1, 1})) << "sub-canvases 0, 1, 2, 3, 0";

  texts->ShowDamageText(12.0f, engine::Vector2{}, EDamageTextType::Normal);
  EXPECT_EQ(texts->BatchRenderer()->ActiveCount(), 1);
  // The type picks the path, not the value: the same 12 goes to a renderer slot as Normal and to a
  // pooled text as Debuff, which makes six pooled texts with the five words.
  texts->ShowDamageText(12.0f, engine::Vector2{}, EDamageTextType::Debuff);
  EXPECT_EQ(texts->ActiveDamageTextCount(), 6u) << "a word type through a pooled text";
  DamageText* number = nullptr;
  for (DamageText* text : engine::Object::FindObjectsOfType<DamageText>(true))
    if (text->GetComponent<engine::Text>()->plainText() == "12.0") number = text;
  ASSERT_NE(number, nullptr);
  // The size a normal number has in the batch renderer too: 42 times its scale of 0.857 is 36.
  EXPECT_FLOAT_EQ(number->GetComponent<engine::Text>()->fontSize(), 36.0f);

  RunFor(1.0f);
  EXPECT_EQ(texts->ActiveDamageTextCount(), 0u) << "released after their 0.8 s";
  EXPECT_EQ(texts->Pool()->CountInactive(), 6);
  EXPECT_EQ(texts->BatchRenderer()->FreeSlotCount(), 320);
}

// A number on the pooled path is written through the text's numeric templates, bold, and showing
// one more allocates nothing.
TEST_F(DamageTextManagerTest, APooledNumberIsWrittenFromItsTemplateWithoutAllocating) {
  Start();
  struct Case {
    float damage;
    EDamageTextType type;
    const char* shown;
  };
  // Both types take the pooled path. It rounds from 100 up, so 123.9 shows "124" where a renderer
  // slot cuts it to "123". A negative value shows as zero, and NaN and infinity share "9.0Q".
  const Case cases[] = {
      {12.34f, EDamageTextType::Debuff, "12.3"},
      {-5.0f, EDamageTextType::Debuff, "0.0"},
      {std::numeric_limits<float>::quiet_NaN(), EDamageTextType::Defense, "9.0Q"},
      {std::numeric_limits<float>::infinity(), EDamageTextType::Debuff, "9.0Q"},
      {123.9f, EDamageTextType::Debuff, "124"},
      {1250.0f, EDamageTextType::Debuff, "1.2K"},
      {123456789.0f, EDamageTextType::Defense, "123.5M"},
  };
  for (const Case& c : cases) texts->ShowDamageText(c.damage, engine::Vector2{}, c.type);
  const std::vector<DamageText*> shown = engine::Object::FindObjectsOfType<DamageText>(true);
  ASSERT_EQ(shown.size(), std::size(cases));
  // Compared without order, since the search need not return the texts in the order they were
  // shown; a multiset because "9.0Q" is expected twice.
  std::multiset<std::string> got, want;
  for (DamageText* text : shown) {
    const engine::Text* label = text->GetComponent<engine::Text>();
    got.insert(label->plainText());
    for (const engine::RichCharStyle& style : label->Parsed().styles) EXPECT_TRUE(style.bold) << label->text();
  }
  for (const Case& c : cases) want.insert(c.shown);
  EXPECT_EQ(got, want);

  DamageText* text = shown.front();
  text->Show(999999.0f, {}, EDamageTextType::Heal);
  // The suffix is chosen before rounding: 999999 is below a million, so it is divided by 1000 and
  // 999.999 rounds to 1000.0 with the K kept.
  EXPECT_EQ(text->GetComponent<engine::Text>()->text(), "+1000.0K") << "a heal's template has the plus";
  // One Debuff number is shown before counting starts, so work done only on the first use of that
  // template is not counted.
  text->Show(5.0f, {}, EDamageTextType::Debuff);
  support::AllocationCount count;
  for (float damage : {7.5f, 420.0f, 31000.0f, 2.5e9f}) {
    text->KillAnimation();
    text->Show(damage, {}, EDamageTextType::Debuff);
  }
  EXPECT_EQ(count.Stop(), 0);
  EXPECT_EQ(text->GetComponent<engine::Text>()->text(), "2.5B");
}

TEST_F(DamageTextManagerTest, TimeScaleZeroFreezesTexts) {
  Start();
  // The critical number takes slot 0 of the renderer, which is the slot read below, and the word
  // takes a pooled text, so both paths are frozen together.
  texts->ShowDamageText(50.0f, engine::Vector2{}, EDamageTextType::Critical);
  texts->ShowDefenseText("enemy_evasion", engine::Vector2{});
  RunFor(0.2f);
  engine::Time::SetTimeScale(0.0f);
  const float elapsed = texts->BatchRenderer()->State(0).elapsed;
  // Far longer than the 0.8 s a text lives, so one that ignored the time scale would be gone by
  // now.
  RunFor(3.0f);
  EXPECT_FLOAT_EQ(texts->BatchRenderer()->State(0).elapsed, elapsed);
  EXPECT_EQ(texts->ActiveDamageTextCount(), 1u);
  engine::Time::SetTimeScale(1.0f);
  // About 0.6 s of each text's life is left after the first 0.2 s, so one second ends both.
  RunFor(1.0f);
  EXPECT_EQ(texts->BatchRenderer()->ActiveCount(), 0);
  EXPECT_EQ(texts->ActiveDamageTextCount(), 0u);
}

TEST_F(DamageTextManagerTest, TheSettingOffShowsNothingAndCleanupEndsEverything) {
  engine::Prefs::Default().SetInt(DamageTextManager::DAMAGE_TEXT_ENABLED_KEY, 2);  // only 1 is on
  Start();
  EXPECT_FALSE(texts->IsDamageTextEnabled());
  texts->ShowDamageText(5.0f, engine::Vector2{}, EDamageTextType::Normal);
  texts->ShowDefenseText("enemy_defense", engine::Vector2{});
  texts->ShowHealText(5.0f, engine::Vector2{});
  EXPECT_EQ(texts->BatchRenderer()->ActiveCount(), 0);
  EXPECT_EQ(texts->ActiveDamageTextCount(), 0u);
  EXPECT_EQ(texts->Pool()->CountInactive(), 0) << "no pooled object taken";

  texts->SetDamageTextEnabled(true);
  // Puts a word in flight, so Cleanup has a live text to end.
  texts->ShowDefenseText("enemy_defense", engine::Vector2{});
  texts->Cleanup();
  RunFrames(2);
  EXPECT_EQ(engine::Object::FindObjectsOfType<DamageText>(true).size(), 0u);
  // The setting is on by now, so it is Cleanup and not the setting that makes these calls show
  // nothing.
  texts->ShowDamageText(5.0f, engine::Vector2{}, EDamageTextType::Normal);
  texts->ShowDefenseText("enemy_defense", engine::Vector2{});
  EXPECT_EQ(texts->BatchRenderer(), nullptr);
  EXPECT_EQ(texts->ActiveDamageTextCount(), 0u);
}

TEST_F(DamageTextManagerTest, ThePoolKeeps320IdleAndRefusesAnIdleRelease) {
  Start();
  std::vector<DamageText*> taken;
  // All are shown without a frame in between, so none expires. The pool hands out the 321st as
  // well: 320 limits the idle texts it keeps, not those in use.
  for (int32_t i = 0; i < 321; ++i) {
    texts->ShowDefenseText("enemy_defense", engine::Vector2{});
  }
  for (DamageText* text : engine::Object::FindObjectsOfType<DamageText>(true)) taken.push_back(text);
  ASSERT_EQ(taken.size(), 321u);
  for (DamageText* text : taken) texts->ReturnDamageText(text);
  // The destroyed text is looked for only after a frame has passed.
  RunFrames(1);
  EXPECT_EQ(texts->Pool()->CountInactive(), 320);
  EXPECT_EQ(engine::Object::FindObjectsOfType<DamageText>(true).size(), 320u) << "the 321st release destroyed";
  // Cleared so that the single error counted below can only come from the second release.
  ClearLogs();
  DamageText* idle = engine::Object::FindObjectsOfType<DamageText>(true).front();
  EXPECT_FALSE(texts->Pool()->Release(idle));
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 1u);
}

TEST_F(DamageTextManagerTest, WithoutTheTemplateNothingCanBeShown) {
  // Has to come before Start(), because the manager builds its renderer while initialising; SetUp
  // registers the templates again for the next test.
  engine::Templates::Unregister(DamageTextManager::PREFAB_PATH);
  Start();
  EXPECT_EQ(texts->BatchRenderer(), nullptr);
  ClearLogs();
  texts->ShowDamageText(5.0f, engine::Vector2{}, EDamageTextType::Normal);
  // The message says that creating the damage text failed because the prefab or the canvas is
  // missing.
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "데미지 텍스트 생성 실패: 프리팹 또는 캔버스가 없음"));
  EXPECT_EQ(texts->ActiveDamageTextCount(), 0u);
}

}  // namespace
}  // namespace game::enemytest
