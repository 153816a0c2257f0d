// The UI service: Init's argument errors and warnings, the registry operations, the instance id,
// disposal, the screen watcher; presenters with their features; the layout views.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "pellum/ui_service/DelayFeatures.h"
#include "pellum/ui_service/DocumentPresenterFeature.h"
#include "pellum/ui_service/LayoutViews.h"
#include "pellum/ui_service/UiConfigs.h"
#include "pellum/ui_service/UiPresenter.h"
#include "pellum/ui_service/UiService.h"
#include "support/EngineFixture.h"

namespace {

using pellum::UiConfigSerializable;
using pellum::UiInstanceId;
using pellum::UiService;

// A presenter that writes down its hooks.
class LogPresenter : public pellum::UiPresenter {
 public:
  // Not owned. A test points it at its own vector, which must outlive the hooks; while it is null
  // they record nothing.
  std::vector<std::string>* log = nullptr;

 protected:
  void Note(const char* what) {
    if (log) log->push_back(what);
  }
  void OnInitialized() override { Note("initialized"); }
  void OnOpened() override { Note("opened"); }
  void OnClosed() override { Note("closed"); }
  void OnOpenTransitionCompleted() override { Note("open-done"); }
  void OnCloseTransitionCompleted() override { Note("close-done"); }

 public:
  using UiPresenter::Close;
};

// Adds no behaviour. It serves where a test needs a second registered type, or a loaded presenter
// that has no configuration.
class OtherPresenter : public pellum::UiPresenter {};

// Counts the data writes that reach the hook, so that a repeated equal value can be told from an
// ignored one.
class DataPresenter : public pellum::UiPresenterWithData<int> {
 public:
  int sets = 0;

 protected:
  void OnSetData() override { ++sets; }
};

// Records what it is asked to release.
class RecordingLoader : public pellum::IUiAssetLoader {
 public:
  // Good for counting only: each object is handed to Destroy right after it is stored, so these
  // pointers must not be followed later.
  std::vector<engine::GameObject*> unloaded;
  void UnloadAsset(engine::GameObject* asset) override {
    unloaded.push_back(asset);
    engine::Object::Destroy(asset);
  }
};

// Gives each test both presenter types registered and a loader that records releases, and clears
// the static state of the service's events afterwards.
class UiServiceTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    pellum::UiPresenterTypes::Register<LogPresenter>();
    pellum::UiPresenterTypes::Register<OtherPresenter>();
  }
  void TearDown() override {
    pellum::UiPresenterTypes::Unregister(typeid(LogPresenter));
    pellum::UiPresenterTypes::Unregister(typeid(OtherPresenter));
    // Both events are static and outlive the service. A handler left in them would keep references
    // to the locals of a finished test and could be called by the next one.
    UiService::OnResolutionChanged().Clear();
    UiService::OnOrientationChanged().Clear();
    EngineTest::TearDown();
  }
  // Configurations name their presenter type by string, so the name is taken from the registry
  // that has to recognise it rather than spelled out here.
  static std::string NameOf(const std::type_info& t) { return pellum::UiPresenterTypes::QualifiedName(&t); }

  // Shared with the service, so a test can still read what was released after the service has been
  // disposed.
  std::shared_ptr<RecordingLoader> loader = std::make_shared<RecordingLoader>();
};

// Of the four configurations two are kept. Layers -1 and 1001 only cause warnings, the unknown
// type is skipped, and the second LogPresenter is turned away as a duplicate.
TEST_F(UiServiceTest, InitRegistersValidatesAndCreatesTheRoot) {
  pellum::CatalogUiConfigs configs;
  configs.StoredConfigs() = {
      {"Ui/Log", -1, NameOf(typeid(LogPresenter))},
      {"Ui/Missing", 3, "game::NoSuchPresenter"},
      {"Ui/Other", 1001, NameOf(typeid(OtherPresenter))},
      {"Ui/LogAgain", 1000, NameOf(typeid(LogPresenter))},
  };
  // Both sets carry id 0, so the second is turned away. In the first, the unknown name "nope"
  // drops out and one of the two entries is left.
  configs.StoredSets() = {{0, std::vector<pellum::UiSetEntry>{{NameOf(typeid(LogPresenter)), ""}, {"nope", ""}}},
                          {0, std::vector<pellum::UiSetEntry>{}}};
  UiService service(loader);
  service.Init(&configs);
  EXPECT_EQ(service.UiConfigsByType().size(), 2u);
  EXPECT_TRUE(HasLog(engine::LogLevel::Warning, "UiConfig for type 'LogPresenter' has negative layer number (-1). This may cause unexpected behavior."));
  EXPECT_TRUE(HasLog(engine::LogLevel::Warning, "UiConfig with address 'Ui/Missing' has null UiType, skipping"));
  EXPECT_TRUE(HasLog(engine::LogLevel::Warning, "UiConfig for type 'OtherPresenter' has very high layer number (1001). Consider using lower values for better organization."));
  // Searches for the number in the form the layer warnings print it: 1001 is reported, 1000 is
  // not.
  EXPECT_FALSE(HasLog(engine::LogLevel::Warning, "(1000)"));
  EXPECT_TRUE(HasLog(engine::LogLevel::Warning, "The UiConfig Ui/LogAgain was already added"));
  EXPECT_TRUE(HasLog(engine::LogLevel::Warning, "Could not find type: nope"));
  EXPECT_TRUE(HasLog(engine::LogLevel::Warning, "The Ui Configuration with the id 0 was already added"));
  ASSERT_EQ(service.UiSets().size(), 1u);
  EXPECT_EQ(service.UiSets()[0].second.UiInstanceIds.size(), 1u);
  engine::GameObject* root = engine::GameObject::Find("Ui");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->survivesSceneLoads());
  EXPECT_EQ(service.UiParent(), root);
}

TEST_F(UiServiceTest, AnEmptyAddressEndsInitBeforeTheRoot) {
  pellum::CatalogUiConfigs configs;
  // The order matters: the valid entry comes first, so it is already registered when the second
  // one throws.
  configs.StoredConfigs() = {{"Ui/Log", 0, NameOf(typeid(LogPresenter))}, {"", 0, NameOf(typeid(OtherPresenter))}};
  UiService service(loader);
  // A try block instead of EXPECT_THROW, because the text of the message is compared too.
  try {
    service.Init(&configs);
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "UiConfig for type 'OtherPresenter' has empty address. This UI will fail to load.");
  }
  // Init does not roll back. The entry registered before the error stays, and the root is missing
  // because the exception leaves Init before creating it.
  EXPECT_EQ(service.UiConfigsByType().size(), 1u);
  EXPECT_EQ(engine::GameObject::Find("Ui"), nullptr);
  EXPECT_THROW(service.Init(nullptr), std::invalid_argument);
}

TEST_F(UiServiceTest, InstanceIdsCompareByTypeAndAddress) {
  const UiInstanceId plain(&typeid(LogPresenter));
  const UiInstanceId empty(&typeid(LogPresenter), std::string());
  const UiInstanceId addressed(&typeid(LogPresenter), std::string("left"));
  // No address and an empty address are the same id. Equal ids must also hash alike, or a hashed
  // lookup with one form would miss an entry stored under the other.
  EXPECT_EQ(plain, empty);
  EXPECT_EQ(plain.GetHashCode(), empty.GetHashCode());
  EXPECT_TRUE(plain.IsDefault());
  EXPECT_FALSE(plain == addressed);
  EXPECT_FALSE(plain == UiInstanceId(&typeid(OtherPresenter)));
  EXPECT_EQ(plain.ToString(), "LogPresenter");
  EXPECT_EQ(addressed.ToString(), "LogPresenter:left");
  EXPECT_THROW(UiInstanceId(nullptr), std::invalid_argument);
}

TEST_F(UiServiceTest, CloseOfAClosedTypeWarnsAndDisposeRunsOnce) {
  pellum::CatalogUiConfigs configs;
  configs.StoredConfigs() = {{"Ui/Log", 0, NameOf(typeid(LogPresenter))}};
  UiService service(loader);
  service.Init(&configs);
  // The type is configured but no presenter of it is loaded. Closing then only warns, while
  // unloading throws.
  service.CloseUi<LogPresenter>();
  EXPECT_TRUE(HasLog(engine::LogLevel::Warning, "Is trying to close the LogPresenter ui but is not open"));
  EXPECT_THROW(service.UnloadUi(&typeid(LogPresenter), ""), pellum::KeyNotFoundError);

  auto* presenter = engine::GameObject::Create("LogScreen")->AddComponent<LogPresenter>();
  service.AddLoadedUi(presenter);
  auto* unconfigured = engine::GameObject::Create("Other")->AddComponent<OtherPresenter>();
  // This type has no configuration, so its unloading fails during Dispose. The failure becomes a
  // warning that names the id with its address, and the rest of the disposal still goes on.
  service.AddLoadedUi(unconfigured, "x");
  service.OpenUi(&typeid(LogPresenter));
  // The current service is a static pointer, so Dispose has to reset it; otherwise it would go on
  // pointing at a service that has ended.
  EXPECT_EQ(UiService::CurrentService(), &service);
  service.Dispose();
  EXPECT_EQ(UiService::CurrentService(), nullptr);
  EXPECT_EQ(loader->unloaded.size(), 1u);  // the configured one
  EXPECT_TRUE(HasLog(engine::LogLevel::Warning, "Failed to unload UI OtherPresenter:x during disposal:"));
  EXPECT_EQ(service.LoadedPresenterCount(), 0u);
  // A frame runs before the lookup, so the check also holds if the root's destruction waits for
  // the end of the frame.
  RunFrame();
  EXPECT_EQ(engine::GameObject::Find("Ui"), nullptr);
  service.Dispose();  // nothing
  EXPECT_EQ(loader->unloaded.size(), 1u);
}

TEST_F(UiServiceTest, TheWatcherReportsResolutionAndOrientation) {
  pellum::CatalogUiConfigs configs;
  UiService service(loader);
  service.Init(&configs);
  std::vector<std::pair<engine::Vector2, engine::Vector2>> sizes;
  std::vector<std::pair<engine::DeviceOrientation, engine::DeviceOrientation>> turns;
  UiService::OnResolutionChanged().Add([&](engine::Vector2 a, engine::Vector2 b) { sizes.emplace_back(a, b); });
  UiService::OnOrientationChanged().Add([&](engine::DeviceOrientation a, engine::DeviceOrientation b) { turns.emplace_back(a, b); });
  // Nothing has changed since Init, so the first frame must not report the starting size as a
  // change.
  RunFrame();
  EXPECT_TRUE(sizes.empty());
  engine::Screen::SetResolution(1080, 1920);
  RunFrame();
  ASSERT_EQ(sizes.size(), 1u);
  // Handlers receive the old value first and the new one second.
  EXPECT_EQ(sizes[0].second, (engine::Vector2{1080.0f, 1920.0f}));
  using O = engine::DeviceOrientation;
  struct Step {
    O orientation;
    // The total raised so far, not the number raised by this step.
    size_t events;
  };
  // FaceUp, FaceDown and Unknown raise nothing, and neither does a repeated orientation.
  // LandscapeLeft brings the total to 1, the second LandscapeLeft and the FaceUp after it leave it
  // there, and Portrait makes it 2.
  for (const Step& step : {Step{O::FaceUp, 0}, Step{O::FaceDown, 0}, Step{O::Unknown, 0}, Step{O::LandscapeLeft, 1},
                           Step{O::LandscapeLeft, 1}, Step{O::FaceUp, 1}, Step{O::Portrait, 2}}) {
    engine::Screen::SetDeviceOrientation(step.orientation);
    RunFrame();
    EXPECT_EQ(turns.size(), step.events) << static_cast<int>(step.orientation);
  }
  // The old value is still Portrait although three other readings came in between: the ignored
  // ones are not remembered as the last orientation.
  EXPECT_EQ(turns[0], std::make_pair(O::Portrait, O::LandscapeLeft));
  service.Dispose();
}

TEST_F(UiServiceTest, ATransitionFeatureHoldsOpeningAndClosing) {
  pellum::CatalogUiConfigs configs;
  configs.StoredConfigs() = {{"Ui/Log", 0, NameOf(typeid(LogPresenter))}};
  UiService service(loader);
  service.Init(&configs);
  std::vector<std::string> log;
  engine::GameObject* go = engine::GameObject::Create("LogScreen");
  auto* delay = go->AddComponent<pellum::TimeDelayFeature>();  // 0.5 s open, 0.3 s close
  auto* presenter = go->AddComponent<LogPresenter>();
  presenter->log = &log;
  // Inactive before it is handed over, so that the IsOpen check below shows the effect of OpenUi
  // and not the state the object was created in.
  go->SetActive(false);
  service.AddLoadedUi(presenter);
  EXPECT_EQ(presenter->Features().size(), 1u);
  service.OpenUi(&typeid(LogPresenter));
  EXPECT_TRUE(presenter->IsOpen());
  // "open-done" is not there yet: the opened hook runs at once, and only the completion waits for
  // the feature.
  EXPECT_EQ(log, (std::vector<std::string>{"initialized", "opened"}));
  // 0.45 s stays just short of the 0.5 s opening delay and the next 0.1 s passes it, which leaves
  // some room for the length of a frame.
  RunFor(0.45f);
  EXPECT_FALSE(presenter->OpenTransitionTask().IsCompleted());
  RunFor(0.1f);
  EXPECT_TRUE(presenter->OpenTransitionTask().IsCompleted());
  EXPECT_EQ(log.back(), "open-done");

  // With true the presenter is also unloaded, but only when the closing is over. The closed hook
  // does not wait for that.
  presenter->Close(true);
  EXPECT_EQ(log.back(), "closed");
  // 0.25 s lies within the 0.3 s closing delay; with the following 0.1 s the total of 0.35 s is
  // past it.
  RunFor(0.25f);
  EXPECT_TRUE(presenter->IsOpen());  // the outro still plays on the object
  RunFor(0.1f);
  EXPECT_EQ(log.back(), "close-done");
  EXPECT_EQ(loader->unloaded.size(), 1u);  // closed, then unloaded
  EXPECT_EQ(service.LoadedPresenterCount(), 0u);
  (void)delay;
}

TEST_F(UiServiceTest, WithoutFeaturesTheOpeningEndsInTheSameFrame) {
  // Init is not called: adding a loaded presenter and opening it needs neither configurations nor
  // the root.
  UiService service(loader);
  std::vector<std::string> log;
  auto* presenter = engine::GameObject::Create("LogScreen")->AddComponent<LogPresenter>();
  presenter->log = &log;
  service.AddLoadedUi(presenter);
  // There is no feature to wait for, so all three hooks have run by the time this call returns.
  presenter->InternalOpen();
  EXPECT_EQ(log, (std::vector<std::string>{"initialized", "opened", "open-done"}));
  // A closing whose object is gone by its end does not touch it again.
  auto* animated = engine::GameObject::Create("Animated");
  auto* feature = animated->AddComponent<pellum::AnimationDelayFeature>();
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "outro";
  // The closing lasts as long as the outro clip, 0.2 s, so the 0.3 s run at the end reaches beyond
  // the moment it would have completed.
  clip->length = 0.2f;
  feature->_outroAnimationClip = clip;
  auto* held = animated->AddComponent<LogPresenter>();
  held->Init(&service, "");
  held->InternalClose(true);
  // Destroyed on the spot while the closing is still waiting. When its time is up, the object must
  // not be passed on to the loader.
  engine::Object::DestroyImmediate(animated);
  RunFor(0.3f);
  EXPECT_TRUE(loader->unloaded.empty());
}

TEST_F(UiServiceTest, DocumentListenersHearEachAttachmentAndDataWritesAlwaysNotify) {
  engine::GameObject* go = engine::GameObject::Create("DocScreen");
  go->AddComponent<engine::UIDocument>();
  auto* feature = go->AddComponent<pellum::DocumentPresenterFeature>();
  auto* presenter = go->AddComponent<LogPresenter>();
  // The service can be null here, because the presenter is only opened and opening does not need
  // one.
  presenter->Init(nullptr, "");
  int calls = 0;
  feature->AddVisualTreeAttachedListener([&](engine::VisualElement*) { ++calls; });
  EXPECT_EQ(calls, 1);  // attached already
  presenter->InternalOpen();
  // Opening attaches the tree at least once more. The exact number of attachments is left open,
  // hence the lower bound.
  EXPECT_GE(calls, 2);
  EXPECT_EQ(feature->AddVisualTreeAttachedListener(nullptr), 0u);

  auto* data = engine::GameObject::Create("Data")->AddComponent<DataPresenter>();
  data->SetData(3);
  // The same value again on purpose: a write is not compared with the data already held, so the
  // hook runs for both.
  data->SetData(3);
  EXPECT_EQ(data->sets, 2);
}

TEST_F(UiServiceTest, TheCatalogueLoadsByKeyAndAMissingKeyFails) {
  auto& db = engine::AssetDatabase::Default();
  auto asset = std::make_shared<pellum::CatalogUiConfigs>();
  db.Add<pellum::CatalogUiConfigs>("Tests/UiConfigs", asset);
  engine::AssetCatalog::SetAddress("ui-configs", "Tests/UiConfigs");
  // The key leads through the address table to the stored path. The result is the same instance
  // that was added, and it is there without a frame having run.
  auto handle = engine::AssetCatalog::LoadAssetAsync<pellum::CatalogUiConfigs>("ui-configs");
  EXPECT_EQ(handle.Result(), asset);
  EXPECT_EQ(handle.Status(), engine::AsyncOperationStatus::Succeeded);
  auto missing = engine::AssetCatalog::LoadAssetAsync<pellum::CatalogUiConfigs>("Tests/NoSuchConfigs");
  // The failing load is given two frames to finish, unlike the successful one, which is checked at
  // once.
  RunFrames(2);
  EXPECT_EQ(missing.Status(), engine::AsyncOperationStatus::Failed);
  // Compared with the count at this point and not with a fixed number, since the failed load has
  // not been released yet.
  const int32_t live = engine::AssetCatalog::LiveLoadCount();
  engine::AssetCatalog::Release(handle);
  // Releasing the same handle a second time must not count again: the total falls by one, not by
  // two.
  engine::AssetCatalog::Release(handle);
  EXPECT_EQ(engine::AssetCatalog::LiveLoadCount(), live - 1);
  engine::AssetCatalog::Release(missing);
  // The address table is static, so the key would otherwise still resolve in later tests.
  engine::AssetCatalog::ClearAddresses();
}

TEST_F(UiServiceTest, TheConfigurationAssetReadsItsJson) {
  pellum::CatalogUiConfigs configs;
  std::string error;
  ASSERT_TRUE(configs.ReadJson(nlohmann::ordered_json::parse(
                                   R"({"_configs":[{"Address":"a","Layer":2,"UiType":"x"}],"_sets":[{"SetId":4}]})"),
                               error));
  ASSERT_EQ(configs.StoredConfigs().size(), 1u);
  EXPECT_EQ(configs.StoredConfigs()[0].Layer, 2);
  // The set in the JSON has no UiEntries, and that is kept apart from an empty list: the optional
  // stays unset.
  EXPECT_FALSE(configs.StoredSets()[0].UiEntries.has_value());
  // Growing from one set to two gives the new one at index 1 the id 1, and also fills in the entry
  // list that the first set lacked.
  configs.SetSetsSize(2);
  ASSERT_EQ(configs.StoredSets().size(), 2u);
  EXPECT_EQ(configs.StoredSets()[1].SetId, 1);
  EXPECT_TRUE(configs.StoredSets()[0].UiEntries.has_value());
  // A member of the wrong kind and a root that is not an object are both answered with false, not
  // with an exception.
  EXPECT_FALSE(configs.ReadJson(nlohmann::ordered_json::parse(R"({"_configs":3})"), error));
  EXPECT_FALSE(configs.ReadJson(nlohmann::ordered_json::parse("[]"), error));
}

class LayoutViewTest : public support::EngineTest {
 protected:
  // The reference resolution equals the screen size, so one canvas unit is one pixel and the sizes
  // expected below follow directly from 1080 by 1920.
  engine::GameObject* Canvas() {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    auto* c = canvas->AddComponent<engine::Canvas>();
    c->SetReferenceResolution({1080.0f, 1920.0f});
    engine::Screen::SetResolution(1080, 1920);
    return canvas;
  }
};

TEST_F(LayoutViewTest, TheFitterShrinksOnlyWhatIsTooWide) {
  engine::GameObject* canvas = Canvas();
  // The room is 1080 - 20 - 20 = 1040. An element of 1200 is cut down to that, while one of 800
  // fits and keeps its width.
  for (auto [width, expected] : {std::pair{1200.0f, 1040.0f}, std::pair{800.0f, 800.0f}}) {
    engine::GameObject* element = engine::CreateUIObject("Element", canvas->transform());
    element->GetComponent<engine::RectTransform>()->SetSizeDelta({width, 100.0f});
    // Stays inactive until the padding is set. The fit is made on activation, as the check right
    // after it shows, and it must already find these values.
    element->SetActive(false);
    auto* view = element->AddComponent<pellum::AdjustScreenSizeFitterView>();
    view->_padding.left = 20.0f;
    view->_padding.right = 20.0f;
    element->SetActive(true);
    EXPECT_FLOAT_EQ(element->GetComponent<engine::RectTransform>()->size().x, expected) << width;
  }
}

TEST_F(LayoutViewTest, TheFitterFitsAgainWhenItsElementMovesToAnotherParent) {
  engine::GameObject* canvas = Canvas();
  engine::GameObject* holder = engine::CreateUIObject("Holder", canvas->transform());
  engine::GameObject* element = engine::CreateUIObject("Element", canvas->transform());
  auto* rect = element->GetComponent<engine::RectTransform>();
  rect->SetSizeDelta({1200.0f, 100.0f});
  element->SetActive(false);
  auto* view = element->AddComponent<pellum::AdjustScreenSizeFitterView>();
  view->_padding.left = 20.0f;
  view->_padding.right = 20.0f;
  element->SetActive(true);
  RunFrames(1);
  // Widened past the limit of 1040 after the first fit. A change of the element's own size does
  // not make the view fit again, so 1500 stays.
  rect->SetSizeDelta({1500.0f, 100.0f});
  RunFrames(1);
  EXPECT_FLOAT_EQ(rect->size().x, 1500.0f) << "neither the canvas nor the parent changed";
  // The new parent is what brings on the next fit, and 1500 comes down to 1080 - 40 = 1040.
  rect->SetParent(holder->transform(), false);
  RunFrames(1);
  EXPECT_FLOAT_EQ(rect->size().x, 1040.0f);
}

TEST_F(LayoutViewTest, SafeAreaMovesEdgeAnchoredElements) {
  engine::GameObject* canvas = Canvas();
  // Both anchors sit at the same height, so 0 ties the element to the bottom edge and 1 to the
  // top. Activation comes last, so the view works with the anchors and the safe area set before
  // it.
  auto make = [&](float anchorY) {
    engine::GameObject* element = engine::CreateUIObject("Bar", canvas->transform());
    auto* rect = element->GetComponent<engine::RectTransform>();
    rect->SetAnchors({0.5f, anchorY}, {0.5f, anchorY});
    element->SetActive(false);
    element->AddComponent<pellum::SafeAreaHelperView>();
    element->SetActive(true);
    return rect;
  };
  // Made before a safe area is set, when the whole screen is usable, so there is nothing to move
  // away from.
  engine::RectTransform* untouched = make(0.0f);
  EXPECT_EQ(untouched->anchoredPosition(), (engine::Vector2{0.0f, 0.0f}));
  // The rectangle is given as x, y, width and height with y counted from the bottom. It keeps 96
  // free below and 192 above, so a bottom element moves up by 96 and a top one down by 192.
  engine::Screen::SetSafeArea({0.0f, 96.0f, 1080.0f, 1920.0f - 96.0f - 192.0f});
  engine::RectTransform* bottom = make(0.0f);
  engine::RectTransform* top = make(1.0f);
  EXPECT_FLOAT_EQ(bottom->anchoredPosition().y, 96.0f);
  EXPECT_FLOAT_EQ(top->anchoredPosition().y, -192.0f);
  // The safe area belongs to the screen and not to this canvas, so it is taken back before other
  // tests lay out their elements.
  engine::Screen::ClearSafeArea();
}

TEST_F(LayoutViewTest, AClickOutsideEveryLinkRaisesNothing) {
  engine::GameObject* canvas = Canvas();
  engine::GameObject* label = engine::CreateUIObject("Label", canvas->transform());
  label->GetComponent<engine::RectTransform>()->SetSizeDelta({800.0f, 100.0f});
  auto* text = label->AddComponent<engine::Text>();
  text->SetText("see <link=\"rules\">rules</link>");
  // Clicks are handed straight to this view below, so the result depends on its own link search
  // and not on whether the pointer would have hit the label.
  auto* view = label->AddComponent<pellum::InteractableTextView>();
  std::vector<std::string> clicked;
  view->OnLinkedInfoClicked.Add([&](const engine::RichTextLink& link) { clicked.push_back(link.id); });
  engine::PointerEventData far;
  far.position = {5.0f, 5.0f};
  view->OnPointerClick(far);
  EXPECT_TRUE(clicked.empty());
  // The same click now counts, since this mode settles for the closest link even when the pointer
  // is not on it.
  view->InteractableType = pellum::InteractableTextType::NearestLink;
  view->OnPointerClick(far);
  EXPECT_EQ(clicked, (std::vector<std::string>{"rules"}));
}

}  // namespace
