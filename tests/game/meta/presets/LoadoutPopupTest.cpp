// The loadout popup over its built-in layout with the real preset, gear and skin managers: which
// slot buttons show, buying a slot (short of gems, enough, an unlock that fails by an error),
// renaming (lengths and a refused rename) and applying slots redrawing every module.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <stdexcept>
#include <string>
#include <tuple>

#include "engine/assets/Asset.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/messages/AudioMessages.h"
#include "game/meta/presets/PresetManager.h"
#include "game/meta/presets/ui/LoadoutCharacterModule.h"
#include "game/meta/presets/ui/LoadoutHeroSkillModule.h"
#include "game/meta/presets/ui/LoadoutMinionModule.h"
#include "game/meta/presets/ui/LoadoutPopupUI.h"
#include "game/meta/presets/ui/LoadoutSlotButton.h"
#include "game/meta/presets/ui/LoadoutTemplates.h"
#include "game/meta/presets/ui/LoadoutTexts.h"
#include "game/meta/presets/ui/MinionSlotButton.h"
#include "game/meta/presets/ui/SkillNotiSlot.h"
#include "game/meta/skins/SkinFixture.h"
#include "game/meta/skins/ui/SkillSlotUI.h"
#include "game/ui/core/UIManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UITemplates.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace {

using game::ECurrencyType;
using game::LoadoutPopupUI;
using game::LoadoutTexts::Text;

// Runs the loadout popup on its built-in layout against live managers and checks what it draws,
// what it stores and what it charges. A test starts the equipment, chip and skin managers it
// needs, then the preset manager, and then opens the popup, because each step uses what the one
// before it set up. Calls go to the popup's own methods or to a button's click event, and a few
// frames are run where the work is spread over frames. The fixture holds one popup and one preset
// manager at a time, and both outlive the single calls, so a test that wants a fresh start has to
// drop them itself. The last tests leave the popup out and drive the slot widgets and the minion
// module alone.
class LoadoutPopupTest : public test_meta::SkinTest {
 protected:
  // The templates are registered once the base fixture is up and before a test body runs, since
  // Open and the widget tests instantiate their objects by template path.
  void SetUp() override {
    SkinTest::SetUp();
    game::LoadoutTemplates::RegisterAll();
  }
  // The popup goes first, while the managers it draws from still exist, then the presets are
  // cleaned up, then the base fixture takes the rest down. Both checks are needed because some
  // tests open no popup or start no presets.
  void TearDown() override {
    if (popupObject != nullptr) engine::Object::DestroyImmediate(popupObject);
    if (presets) presets->Cleanup();
    SkinTest::TearDown();
  }
  // Each call makes a new manager and puts it in the locator in place of the last. The locator
  // gets a bare pointer, so the entry in `owned` keeps the object alive. An earlier manager is not
  // cleaned up here; a caller that starts a second one does that first. The start is checked with
  // EXPECT because an ASSERT cannot be used in a function that returns a value.
  game::PresetManager& StartPresets() {
    presets = std::make_shared<game::PresetManager>();
    owned.push_back(presets);
    locator.Put<game::PresetManager>(presets.get());
    EXPECT_TRUE(Start(*presets));
    return *presets;
  }
  // Only the first call builds the popup. Later calls run Opened again on the same object, so
  // tests also use this to redraw after they changed the manager directly.
  LoadoutPopupUI& Open() {
    if (popupObject == nullptr) {
      popupObject = engine::Object::Instantiate(game::UITemplates::ScreenPath<LoadoutPopupUI>());
      popup = popupObject->GetComponent<LoadoutPopupUI>();
    }
    popup->Opened({});
    // One frame gives anything the popup left for the next frame a chance to run before the caller
    // looks at it.
    RunFrames(1);
    return *popup;
  }
  // Indices of the visible slot buttons, and of those among them that are locked.
  std::pair<std::vector<int32_t>, std::vector<int32_t>> VisibleSlots() const {
    std::vector<int32_t> visible, locked;
    for (const auto& ref : popup->_slotButtons)
      if (game::LoadoutSlotButton* button = ref.Get(); button != nullptr && button->gameObject()->activeSelf()) {
        // The slot number is taken from the button and not from its place in the list, so a
        // wrongly numbered button shows up in the result.
        visible.push_back(button->SlotIndex());
        // Locked slots are a subset of the visible ones: with three slots unlocked the result is
        // {0, 1, 2, 3} and {3}. A locked button that is hidden appears in neither list.
        if (!button->IsUnlocked()) locked.push_back(button->SlotIndex());
      }
    return {visible, locked};
  }
  // Reads the text on the screen, not the stored name, so a test can tell a stale header from a
  // stale record. It needs an opened popup.
  std::string Header() const { return popup->_headerNameText->text(); }

  std::shared_ptr<game::PresetManager> presets;
  // Null means that no popup exists. Open and TearDown both decide by it, so code that destroys
  // the popup midway must set it back to null.
  engine::GameObject* popupObject = nullptr;
  // A component of popupObject, not owned separately; it is valid only while that object lives and
  // is set anew when Open builds the next one.
  LoadoutPopupUI* popup = nullptr;
};

TEST_F(LoadoutPopupTest, TheUnlockedSlotsShowWithTheNextLockedOneUntilSixAreUnlocked) {
  StartEquipment();
  StartChips();
  auto& manager = StartPresets();
  struct Case {
    int32_t unlocked;
    std::vector<int32_t> visible;
    std::vector<int32_t> locked;
  };
  // The counts must rise, since one manager serves all the cases and the loop below can only add
  // slots. Three is the count at the first start, so the first case unlocks nothing; the second
  // unlocks slots 3 and 4, the third slot 5. At six no further slot is on offer, so the locked
  // list is empty.
  const Case cases[] = {{3, {0, 1, 2, 3}, {3}}, {5, {0, 1, 2, 3, 4, 5}, {5}}, {6, {0, 1, 2, 3, 4, 5}, {}}};
  Open();
  // The layout has a button for every slot the manager can hold, named after its slot.
  ASSERT_EQ(popup->_slotButtons.size(), static_cast<size_t>(game::PresetManager::MAX_SLOT_COUNT));
  // Other tests reach a slot's button by `_slotButtons[slot]`, which works only while list place,
  // object name and slot index agree.
  for (size_t i = 0; i < popup->_slotButtons.size(); ++i) {
    ASSERT_NE(popup->_slotButtons[i].Get(), nullptr);
    EXPECT_EQ(popup->_slotButtons[i]->gameObject()->name(), "PresetSlotButton_" + std::to_string(i));
    EXPECT_EQ(popup->_slotButtons[i]->SlotIndex(), static_cast<int32_t>(i));
  }
  for (const Case& c : cases) {
    while (manager.GetUnlockedSlotCount() < c.unlocked) ASSERT_TRUE(Await(manager.UnlockSlotAsync(manager.GetNextUnlockableSlotIndex())));
    // The unlocks above went straight to the manager, so the popup is opened again to draw the new
    // count.
    Open();
    const auto [visible, locked] = VisibleSlots();
    EXPECT_EQ(visible, c.visible) << c.unlocked << " unlocked";
    EXPECT_EQ(locked, c.locked) << c.unlocked << " unlocked";
  }
}

// Each case gets a new manager and a new popup, so the slot on offer is index 3 every time and no
// toast is left over from the case before.
TEST_F(LoadoutPopupTest, BuyingASlotPaysOnlyForAnUnlockThatHappens) {
  StartEquipment();
  StartChips();
  struct Case {
    const char* name;
    int32_t gems;
    bool saveThrows;
    bool unlocked;
    int32_t gemsAfter;
    // Empty when the purchase shows no toast, which a newly built popup reports as an empty last
    // toast.
    std::string toast;
  };
  // A slot costs 500 gems. With 499 nothing is taken and 499 remain; with 500 the unlock succeeds
  // and 0 remain; with 500 and a save that throws, the slot is not sold and the balance is 500
  // again.
  const Case cases[] = {
      {"short by one", 499, false, false, 499, ""},
      {"exactly enough", 500, false, true, 0, Text("loadout_slot_unlocked")},
      {"the unlock fails by an error", 500, true, false, 500, Text("loadout_unlock_failed")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old popup is destroyed before its manager is cleaned up and replaced. In the first case
    // there is neither, hence the two checks.
    if (popupObject != nullptr) engine::Object::DestroyImmediate(popupObject);
    // Without this, Open would take the destroyed popup for a live one and use it again.
    popupObject = nullptr;
    if (presets) presets->Cleanup();
    auto& manager = StartPresets();
    wallet->SetCurrency(ECurrencyType::Gem, c.gems);
    auto& screen = Open();
    const int32_t next = manager.GetNextUnlockableSlotIndex();
    ASSERT_EQ(next, 3);
    // Slots are numbered from one for the player, so index 3 is offered as #4, together with its
    // price.
    EXPECT_NE(screen.BuySlotConfirmText(next).find("#4"), std::string::npos);
    EXPECT_NE(screen.BuySlotConfirmText(next).find("500"), std::string::npos);
    if (c.saveThrows)
      manager.UseSaveForTests([](std::shared_ptr<game::PresetSaveDataType>) -> engine::Task<> {
        throw std::runtime_error("disk full");
        // Not reached, but it makes the lambda a coroutine. The error then travels in the returned
        // task and appears where the task is awaited, as it would from a real save, and not at the
        // call.
        co_return;
      });
    Await(screen.BuySlotAsync(next));
    // Takes the throwing save away again before the results are read.
    manager.UseSaveForTests(nullptr);
    EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), c.gemsAfter);
    EXPECT_EQ(screen.LastToastText(), c.toast);
    if (c.unlocked) {
      EXPECT_TRUE(manager.IsSlotUnlocked(next));
      // Read without another Open, so the popup must have redrawn itself after the purchase. Slot
      // 3 is now unlocked and slot 4 has moved up as the next one for sale.
      EXPECT_EQ(VisibleSlots().first, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    }
  }
  // An unlock the preset manager answers false to gives the gems back too.
  wallet->SetCurrency(ECurrencyType::Gem, 500);
  LoadoutPopupUI& screen = Open();
  // Slot 1 is unlocked from the start, so the manager answers false without an error. This reaches
  // the refund by another way than the throwing save above, and 500 gems must remain.
  Await(screen.BuySlotAsync(1));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 500);
  EXPECT_EQ(screen.LastToastText(), Text("loadout_unlock_failed"));
}

TEST_F(LoadoutPopupTest, RenameTakesTwoToTwentyCharactersAndSaysWhenItIsRefused) {
  StartEquipment();
  StartChips();
  auto& manager = StartPresets();
  auto& screen = Open();
  ASSERT_EQ(screen.CurrentSlotIndex(), 0);
  const std::string original = Header();
  const std::string lengthError = Text("loadout_name_length_error");
  struct Case {
    std::string name;
    bool renamed;
  };
  // Both limits are inclusive: 2 and 20 characters pass, while 1 and 21, the nearest lengths
  // outside, are refused.
  const Case cases[] = {{"a", false}, {"ab", true}, {std::string(20, 'x'), true}, {std::string(21, 'y'), false}};
  // What the header shows and what the manager stores are followed separately and move only on an
  // accepted name. After the 21 character name both must still be the 20 letters of the case
  // before.
  std::string shown = original;
  std::string stored = manager.GetPresetSlot(0)->presetName;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.size());
    Await(screen.RenamePresetAsync(c.name));
    if (c.renamed) {
      shown = stored = c.name;
      EXPECT_EQ(screen.LastToastText(), Text("loadout_renamed"));
    } else {
      // Before the 21 character case the last toast was the success text, so this holds there only
      // if the refusal puts another toast in its place.
      EXPECT_NE(screen.LastToastText(), Text("loadout_renamed"));
    }
    EXPECT_EQ(Header(), shown);
    EXPECT_EQ(manager.GetPresetSlot(0)->presetName, stored);
  }

  // A slot without a stored preset (the locked slot 3, touched through SelectSlot): the manager
  // refuses, and the header keeps the name it showed.
  ASSERT_EQ(manager.GetPresetSlot(3), nullptr);
  screen.SelectSlot(3);
  // Selecting a slot may take some frames to reach the header, so the name to compare with is read
  // only after them.
  RunFrames(3);
  const std::string before = Header();
  // Eight characters are within the length limits, so the refusal comes from the manager and not
  // from the length check.
  Await(screen.RenamePresetAsync("Boss run"));
  EXPECT_EQ(screen.LastToastText(), Text("loadout_rename_failed"));
  EXPECT_EQ(Header(), before);
}

// Saves a full loadout in slot 0, moves to the empty slot 1 and back, and checks after each step
// that the modules, the header and the slot buttons agree.
TEST_F(LoadoutPopupTest, ApplyingASlotRedrawsEveryModule) {
  auto& equipment = StartEquipment();
  StartChips();
  StartSkins();
  auto weapon = equipment.CreateEquipment(game::EquipmentRarity::Legendary, game::EquipmentType::Weapon, game::EquipmentTier::Tier3);
  equipment.AddToInventory(weapon, false);
  ASSERT_TRUE(equipment.EquipItem(weapon));
  Grant(ECurrencyType::marine_legendary_a, 1);
  ASSERT_TRUE(UnlockHero(test_meta::kHeroA));
  // A skill is equipped by hand only if unlocking the hero placed none. Either way one skill is in
  // place, which the count of 1 below relies on.
  if (skins->EquippedSkills().empty()) {
    ASSERT_TRUE(Await(skins->EquipSkillAsync(skins->GetSkinData(test_meta::kHeroA)->skinSkill->skillID, 0)));
  }
  auto& manager = StartPresets();
  // Slot 0 is the one the popup shows on opening, so it must hold the weapon and the skill before
  // the switch away from it.
  ASSERT_TRUE(Await(manager.SavePresetAsync(0, "")));

  auto& screen = Open();
  game::LoadoutCharacterModule* character = screen._characterModule.Get();
  game::LoadoutHeroSkillModule* hero = screen._heroSkillModule.Get();
  ASSERT_NE(character, nullptr);
  ASSERT_NE(hero, nullptr);
  // Looks the item up anew on each call, so the same check can be repeated after every redraw.
  auto weaponSlot = [&] { return character->_equipmentSlots[static_cast<size_t>(game::EquipmentType::Weapon)]->CurrentEquipment(); };
  // Adds up the skills over all the skill slots, so the check does not depend on which of them
  // holds the one skill.
  auto placedSkills = [&] {
    int32_t n = 0;
    for (const auto& slot : hero->_skillSlots) n += slot->GetEquippedCount();
    return n;
  };
  EXPECT_TRUE(hero->IsShown());
  EXPECT_EQ(weaponSlot(), weapon);
  EXPECT_EQ(placedSkills(), 1);

  screen.OnSlotButtonClicked(1);
  // The click only starts the switch. The frames let the loadout be applied and the modules
  // redraw.
  RunFrames(5);
  EXPECT_EQ(screen.CurrentSlotIndex(), 1);
  // The empty loadout leaves the basic weapon in place of the item.
  EXPECT_NE(weaponSlot(), weapon);
  // The module must show what the equipment manager now reports as worn, not merely something
  // other than the old weapon.
  EXPECT_EQ(weaponSlot(), equipment.EquippedItems().at(game::EquipmentType::Weapon));
  EXPECT_EQ(placedSkills(), 0);
  EXPECT_EQ(Header(), screen.GetSlotName(1));
  EXPECT_TRUE(screen._slotButtons[1]->IsSelected());
  EXPECT_FALSE(screen._slotButtons[0]->IsSelected());

  screen.OnSlotButtonClicked(0);
  RunFrames(5);
  // The very item saved before must be back, not another weapon of the same kind.
  EXPECT_EQ(weaponSlot(), weapon);
  EXPECT_EQ(placedSkills(), 1);
  EXPECT_TRUE(screen._slotButtons[0]->IsSelected());
}

// A touch on a slot button clicks, the shown slot's too (which the popup then leaves as it is); the
// paste entry shows the copied slot's number picture.
TEST_F(LoadoutPopupTest, ASlotTouchClicksAndThePasteEntryShowsTheCopiedSlotsNumber) {
  StartSkins();
  Grant(ECurrencyType::marine_legendary_a, 1);
  ASSERT_TRUE(UnlockHero(test_meta::kHeroA));  // a placed skill, so the saved loadout is not empty
  // As in the test above, a skill is placed by hand only when the unlock left none.
  if (skins->EquippedSkills().empty()) {
    ASSERT_TRUE(Await(skins->EquipSkillAsync(skins->GetSkinData(test_meta::kHeroA)->skinSkill->skillID, 0)));
  }
  auto& manager = StartPresets();
  ASSERT_TRUE(Await(manager.SavePresetAsync(0, "")));
  auto& screen = Open();
  ASSERT_EQ(screen.CurrentSlotIndex(), 0);
  auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  ASSERT_NE(broker, nullptr);
  std::vector<std::string> sounds;
  // The address of `sounds` identifies the subscriber, and the same address ends the subscription
  // below.
  broker->Subscribe<game::PlaySFXMessage>(&sounds, [&sounds](const game::PlaySFXMessage& played) {
    sounds.push_back(played.AudioPath);
  });
  // Goes through the button's own click event, so the wiring from button to sound is covered as
  // well.
  screen._slotButtons[0]->_button->onClick.Invoke();
  broker->Unsubscribe<game::PlaySFXMessage>(&sounds);
  // Comparing the whole list also catches a click that plays its sound twice.
  EXPECT_EQ(sounds, std::vector<std::string>{game::AudioUtils::BUTTON_CLICK});
  EXPECT_EQ(screen.CurrentSlotIndex(), 0);

  EXPECT_FALSE(screen._pasteNumberImage->gameObject()->activeSelf()) << "nothing copied yet";
  // (This fixture loads no art: the first slot's picture stands in for the shipped one.)
  ASSERT_FALSE(screen._slotNumberSprites.empty());
  // The picture must be in place before the paste entry is refreshed, since that is when it is
  // read.
  screen._slotNumberSprites[0] = std::make_shared<engine::Sprite>(1, 8, 8);
  ASSERT_TRUE(manager.CopyPreset(0));
  // The copy was made on the manager directly, so the popup has to be told to refresh its paste
  // entry.
  screen.UpdatePasteButton();
  EXPECT_TRUE(screen._pasteNumberImage->gameObject()->activeSelf());
  EXPECT_EQ(screen._pasteNumberImage->sprite(), screen._slotNumberSprites[0]);
}

// The two slot widgets of their shipped templates: an icon, a rarity border, texts and an empty mark.
TEST_F(LoadoutPopupTest, TheMinionAndSkillSlotWidgetsShowTheirDataOrTheEmptyLookAndAnswerTaps) {
  // Parent of both widgets, so destroying it at the end removes them too.
  engine::GameObject* host = engine::GameObject::Create("SlotWidgets");
  engine::GameObject* minionSlot =
      engine::Object::Instantiate(game::UITemplates::ScreenPath<game::MinionSlotButton>(), host->transform());
  ASSERT_NE(minionSlot, nullptr);
  auto* minion = minionSlot->GetComponent<game::MinionSlotButton>();
  ASSERT_NE(minion, nullptr);
  for (bool laidOut : {minion->_iconImage.Get() != nullptr, minion->_backgroundImage.Get() != nullptr,
                       minion->_rarityBorder.Get() != nullptr, minion->_nameText.Get() != nullptr,
                       minion->_levelText.Get() != nullptr, minion->_emptyIndicator.Get() != nullptr})
    EXPECT_TRUE(laidOut);
  // The loop above reports every missing part at once; this one stops the test, because the next
  // lines dereference the border.
  ASSERT_NE(minion->_rarityBorder.Get(), nullptr);
  EXPECT_EQ(minion->_rarityBorder->type(), engine::Image::Type::Sliced) << "a rim around the picture";
  EXPECT_FALSE(minion->_rarityBorder->gameObject()->activeSelf()) << "no border on the empty slot";
  EXPECT_TRUE(minion->IsEmpty());

  // Each known rarity has its own border colour. The value 9 is none of them and must fall back to
  // white.
  const struct {
    game::EMinionRarity rarity;
    engine::Color colour;
  } rarities[] = {{game::EMinionRarity::Uncommon, {0.3f, 0.8f, 0.3f, 1.0f}}, {game::EMinionRarity::Rare, {0.3f, 0.5f, 1.0f, 1.0f}},
                  {game::EMinionRarity::Epic, {0.6f, 0.3f, 0.9f, 1.0f}},   {game::EMinionRarity::Legendary, {1.0f, 0.6f, 0.0f, 1.0f}},
                  {game::EMinionRarity::Mythic, {1.0f, 0.2f, 0.2f, 1.0f}}, {static_cast<game::EMinionRarity>(9), engine::Color::White()}};
  const auto icon = std::make_shared<engine::Sprite>(1, 8, 8);
  for (const auto& c : rarities) {
    // One slot is filled again and again, so each colour must replace the last. The final pass
    // leaves id 42, level 7 and the icon in place for the checks below.
    minion->SetMinionData(42, icon, "Drone", 7, c.rarity);
    EXPECT_EQ(minion->_rarityBorder->color(), c.colour) << static_cast<int>(c.rarity);
  }
  EXPECT_FALSE(minion->IsEmpty());
  EXPECT_EQ(minion->MinionId(), 42);
  EXPECT_EQ(minion->_iconImage->sprite(), icon);
  EXPECT_EQ(minion->_levelText->text(), "Lv.7");
  EXPECT_EQ(minion->_nameText->text(), "Drone");
  EXPECT_TRUE(minion->_rarityBorder->gameObject()->activeSelf());
  EXPECT_FALSE(minion->_emptyIndicator->activeSelf());
  std::vector<int32_t> taps;
  minion->SetOnClickCallback([&taps](int32_t id) { taps.push_back(id); });
  engine::PointerEventData pointer;
  minion->OnPointerClick(pointer);
  // The callback receives the id of the minion shown, not the slot's position.
  EXPECT_EQ(taps, std::vector<int32_t>{42});

  // Empty without a picture: a faint grey icon, texts and border hidden, taps ignored.
  minion->SetEmpty(nullptr);
  EXPECT_TRUE(minion->IsEmpty());
  // Zero stands for no minion.
  EXPECT_EQ(minion->MinionId(), 0);
  EXPECT_EQ(minion->_iconImage->sprite(), nullptr);
  EXPECT_EQ(minion->_iconImage->color(), game::MinionSlotButton::EMPTY_ICON_TINT);
  EXPECT_FALSE(minion->_nameText->gameObject()->activeSelf());
  EXPECT_FALSE(minion->_levelText->gameObject()->activeSelf());
  EXPECT_FALSE(minion->_rarityBorder->gameObject()->activeSelf());
  EXPECT_TRUE(minion->_emptyIndicator->activeSelf());
  minion->OnPointerClick(pointer);
  // Still the one tap from before, so the empty slot did not call back although the callback is
  // still set.
  EXPECT_EQ(taps.size(), 1u);
  minion->SetEmpty(icon);
  // With a picture given, the empty slot shows it untinted; the faint grey is only for a slot
  // without one.
  EXPECT_EQ(minion->_iconImage->color(), engine::Color::White());

  // The skill slot's text: both parts, the description alone, nothing.
  using game::SkillNotiSlot;
  EXPECT_EQ(SkillNotiSlot::ComposeText("Volley", "Fires twice"), "<b>Volley</b>\nFires twice");
  EXPECT_EQ(SkillNotiSlot::ComposeText("", "Fires twice"), "Fires twice");
  // A name alone keeps its line break; only a missing name drops the first line.
  EXPECT_EQ(SkillNotiSlot::ComposeText("Volley", ""), "<b>Volley</b>\n");
  EXPECT_EQ(SkillNotiSlot::ComposeText("", ""), "");

  engine::GameObject* skillSlot =
      engine::Object::Instantiate(game::UITemplates::ScreenPath<SkillNotiSlot>(), host->transform());
  ASSERT_NE(skillSlot, nullptr);
  auto* skill = skillSlot->GetComponent<SkillNotiSlot>();
  ASSERT_NE(skill, nullptr);
  ASSERT_NE(skill->_rarityBorder.Get(), nullptr);
  ASSERT_NE(skill->_iconImage.Get(), nullptr);
  ASSERT_NE(skill->_emptyIndicator.Get(), nullptr);
  EXPECT_FALSE(skill->_rarityBorder->gameObject()->activeSelf());
  EXPECT_TRUE(skill->IsEmpty());
  EXPECT_EQ(skill->ClickText(), "");
  skill->SetSkillData(5, icon, "Volley", "Fires twice");
  EXPECT_FALSE(skill->_emptyIndicator->activeSelf());
  EXPECT_EQ(skill->ClickText(), "<b>Volley</b>\nFires twice");
  // A click while the press is still held past the threshold shows nothing; once released the
  // mark is cleared, so the click that follows shows the text, as a short tap's does.
  skill->OnPointerDown(pointer);
  RunFrames(20);  // a third of a second
  EXPECT_NE(skill->ClickText(), "");
  RunFrames(20);
  // Twenty frames are a third of a second and the press still counts as a tap; forty are two
  // thirds and it counts as held. The threshold lies between the two.
  EXPECT_EQ(skill->ClickText(), "");
  skill->OnPointerUp(pointer);
  EXPECT_NE(skill->ClickText(), "") << "the release clears the held mark";
  skill->OnPointerClick(pointer);
  skill->OnPointerDown(pointer);
  // Six frames are a tenth of a second, well inside the time of a tap.
  RunFrames(6);
  skill->OnPointerUp(pointer);
  EXPECT_NE(skill->ClickText(), "") << "a plain tap";
  skill->SetRarityColor({1.0f, 0.6f, 0.0f, 1.0f});
  // Setting a colour also turns the border on, which was hidden on the fresh slot.
  EXPECT_TRUE(skill->_rarityBorder->gameObject()->activeSelf());
  EXPECT_EQ(skill->_rarityBorder->color(), (engine::Color{1.0f, 0.6f, 0.0f, 1.0f}));
  skill->HideRarityBorder();
  EXPECT_FALSE(skill->_rarityBorder->gameObject()->activeSelf());
  skill->SetEmpty(nullptr);
  EXPECT_EQ(skill->SkillId(), 0);
  EXPECT_EQ(skill->SkillName(), "");
  EXPECT_TRUE(skill->_emptyIndicator->activeSelf());
  EXPECT_EQ(skill->_iconImage->color(), game::MinionSlotButton::EMPTY_ICON_TINT);
  EXPECT_EQ(skill->ClickText(), "");
  engine::Object::DestroyImmediate(host);
}

// A failure while the chips come off ends the removal quietly; the chips already off stay off.
TEST_F(LoadoutPopupTest, AFailedChipRemovalStopsQuietlyAndKeepsTheChipsAlreadyOff) {
  StartEquipment();
  StartChips();
  StartPresets();
  // The two chips go into different equipment types, Armor and Boots, so both can take socket 0.
  for (int32_t id : {50201, 50501}) {
    auto chip = game::ChipManager::MakeChip(*chips->GetChipEffectData(id), game::EChipRarityType::Common, 1);
    chips->AddToInventory(chip, false, false, game::EChipAcquireSource::None);
    ASSERT_EQ(chips->EquipChip(chip, 0, false), game::ChipEquipResult::Success);
  }
  RunFrames(1);
  auto& screen = Open();
  game::LoadoutCharacterModule* character = screen._characterModule.Get();
  ASSERT_NE(character, nullptr);
  int32_t removed = 0;
  // Subscribed only after both chips are in, so `removed` counts removals and no equips. The count
  // rises before the throw, so the failed one is included.
  engine::EventSubscription failing = chips->OnChipEquipped.Subscribe([&](game::EquipmentType, int32_t, auto, bool) {
    if (++removed == 1) throw std::runtime_error("socket stuck");
  });
  // Nobody awaits the task, so the module itself has to deal with the failure.
  character->UnequipAllChipsAsync().Forget();
  RunFrames(2);
  EXPECT_EQ(removed, 1) << "the removal ends at the failure";
  // The chip was already out when the event was raised, and the error does not put it back.
  EXPECT_EQ(chips->GetEquippedChip(game::EquipmentType::Armor, 0), nullptr);
  EXPECT_NE(chips->GetEquippedChip(game::EquipmentType::Boots, 0), nullptr);
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "[LoadoutCharacterModule]"));
}

// Without the acquisition routes the minion module's shortcut asks the screen manager for the
// minion screen itself (this bare screen manager has no resources, so it names the screen it
// could not load).
TEST_F(LoadoutPopupTest, TheMinionShortcutAsksForTheMinionScreenWhenThereAreNoAcquisitionRoutes) {
  engine::GameObject* uiObject = engine::GameObject::Create("UIManager");
  locator.Put<game::UIManager>(uiObject->AddComponent<game::UIManager>());
  engine::GameObject* host = engine::GameObject::Create("MinionModule");
  auto* module = host->AddComponent<game::LoadoutMinionModule>();
  // The button must be set before Initialize, since the click below works only if the module has
  // connected to it.
  module->_shortcutButton = engine::GameObject::Create("ShortcutButton", host->transform())->AddComponent<engine::Button>();
  module->Initialize(0);
  module->_shortcutButton->onClick.Invoke();
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "MinionMainUI"));
  // The locator holds a bare pointer, so the entry is removed before the object behind it is
  // destroyed.
  locator.Remove<game::UIManager>();
  engine::Object::DestroyImmediate(host);
  engine::Object::DestroyImmediate(uiObject);
}

}  // namespace
