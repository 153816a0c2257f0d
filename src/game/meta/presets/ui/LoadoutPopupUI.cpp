/*
 * Drives the loadout popup: clicks on slots and menu entries become requests to PresetManager, and
 * the answers redraw the slot buttons, header and modules. Opened looks up the managers, wires the
 * slot buttons and event handlers and picks the active slot; Closed drops the subscriptions again.
 * The redraws, rename, copy, paste and unequip all work on the shared _currentSlotIndex. Loading,
 * buying, renaming, unequipping and pasting are coroutines that can outlast the popup, so after an
 * await they test a Ref to it before touching its members. Confirm dialogs hold the same kind of
 * Ref in their callbacks.
 */
#include "game/meta/presets/ui/LoadoutPopupUI.h"

#include <cmath>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/equipment/ui/EquipmentPopup.h"
#include "game/meta/presets/PresetManager.h"
#include "game/meta/presets/ui/LoadoutCharacterModule.h"
#include "game/meta/presets/ui/LoadoutHeroSkillModule.h"
#include "game/meta/presets/ui/LoadoutMinionModule.h"
#include "game/meta/presets/ui/LoadoutRenamePopupUI.h"
#include "game/meta/presets/ui/LoadoutSlotButton.h"
#include "game/meta/presets/ui/LoadoutTexts.h"
#include "game/meta/presets/ui/LoadoutUnitSkillModule.h"
#include "game/meta/presets/ui/LoadoutVordanSkinModule.h"
#include "game/meta/shops/GemShopPopup.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/meta/vordan/VordanSkinManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ConfirmPopupUI.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"

namespace game {

// ---- set-up

void LoadoutPopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  // A button reference may be unset, and its binding is then skipped. Listeners are registered
  // with this popup as their owner, which lets OnDestroy drop them with RemoveAll(this); a button
  // bound here needs an entry in the list there too.
  auto bind = [this](const engine::Ref<engine::Button>& ref, auto action) {
    if (engine::Button* button = ref.Get()) button->onClick.Add(this, action);
  };
  bind(_closeButton, [] {
    AudioUtils::PlayButtonClick();
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<LoadoutPopupUI>();
  });
  bind(_dropdownButton, [this] {
    AudioUtils::PlayButtonClick();
    if (_isDropdownOpen) CloseDropdown();
    else OpenDropdown();
  });
  bind(_dropdownBackgroundButton, [this] { CloseDropdown(); });
  // The menu actions close the dropdown before they act, so a dialog they open does not appear
  // with the menu still unfolded.
  bind(_renameButton, [this] {
    AudioUtils::PlayButtonClick();
    CloseDropdown();
    ShowRenamePopup();
  });
  bind(_unequipAllButton, [this] {
    AudioUtils::PlayButtonClick();
    CloseDropdown();
    ShowUnequipAllConfirm();
  });
  bind(_copyButton, [this] {
    AudioUtils::PlayButtonClick();
    CloseDropdown();
    CopyCurrentPreset();
  });
  bind(_pasteButton, [this] {
    AudioUtils::PlayButtonClick();
    CloseDropdown();
    ShowPasteConfirm();
  });
}

void LoadoutPopupUI::OnDestroy() {
  // Closed clears the subscriptions as well; doing it here covers a popup destroyed while still
  // open, and clearing an empty list does no harm.
  RemoveEventHandlers();
  if (_dropdownSequence) _dropdownSequence->Kill();
  for (const auto& ref : {_closeButton, _dropdownButton, _dropdownBackgroundButton, _renameButton, _unequipAllButton,
                          _copyButton, _pasteButton})
    if (engine::Button* button = ref.Get()) button->onClick.RemoveAll(this);
}

void LoadoutPopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // The lookups come first because SetupSlotButtons and AddEventHandlers read these pointers. A
  // manager can be null, so the code below tests each pointer before using it.
  _presetManager = FindManagerQuietly<PresetManager>();
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  _skinManager = FindManagerQuietly<SkinManager>();
  _unitSkinManager = FindManagerQuietly<UnitSkinManager>();
  _vordanSkinManager = FindManagerQuietly<VordanSkinManager>();
  _damageCalculationManager = FindManagerQuietly<DamageCalculationManager>();
  SetupSlotButtons();
  AddEventHandlers();
  _currentSlotIndex = _presetManager != nullptr ? _presetManager->ActivePresetIndex() : 0;
  // A negative active index falls back to slot 0, so the header and modules start from an index
  // that can name a slot.
  if (_currentSlotIndex < 0) _currentSlotIndex = 0;
  // Modules are initialized with the slot before RefreshAllUI, which calls OnSlotChanged on the
  // same modules.
  for (LoadoutModuleBase* module : Modules()) module->Initialize(_currentSlotIndex);
  RefreshAllUI();
  CloseDropdown();
}

void LoadoutPopupUI::Closed(const UIParams& param) {
  RemoveEventHandlers();
  if (_dropdownSequence) _dropdownSequence->Kill();
  _dropdownSequence.reset();
  // The equipment screen is redrawn on closing, and only if it is open, so that it picks up
  // whatever was applied while this popup was shown.
  RefreshCharacterScreen();
  UIBase::Closed(param);
}

// Gathers the modules that are set through their common base, so Opened and RefreshModules can
// loop without null checks. A new module joins both loops by being added to this list.
std::vector<LoadoutModuleBase*> LoadoutPopupUI::Modules() const {
  std::vector<LoadoutModuleBase*> modules;
  for (LoadoutModuleBase* module : std::initializer_list<LoadoutModuleBase*>{
           _heroSkillModule.Get(), _unitSkillModule.Get(), _vordanSkinModule.Get(), _minionModule.Get(),
           _characterModule.Get()})
    if (module != nullptr) modules.push_back(module);
  return modules;
}

void LoadoutPopupUI::AddEventHandlers() {
  // Clearing first keeps one subscription per event if the popup is opened again without being
  // closed; otherwise a single save would redraw the popup several times.
  RemoveEventHandlers();
  if (_presetManager != nullptr) {
    // These events carry a slot index, and one for a slot that is not shown is ignored: with slot
    // 2 shown, a load of slot 0 redraws nothing. The index is read when the event fires, so the
    // test follows later slot changes.
    auto refreshWhenShown = [this](int32_t slot) {
      if (slot == _currentSlotIndex) RefreshAllUI();
    };
    _subscriptions.push_back(_presetManager->OnPresetSaved.Subscribe(refreshWhenShown));
    _subscriptions.push_back(_presetManager->OnPresetLoaded.Subscribe(refreshWhenShown));
    _subscriptions.push_back(_presetManager->OnPresetRenamed.Subscribe(refreshWhenShown));
    // A copy of whichever slot matters here, since the paste button depends on there being a copy
    // and not on the slot shown.
    _subscriptions.push_back(_presetManager->OnPresetCopied.Subscribe([this](int32_t) { UpdatePasteButton(); }));
    _subscriptions.push_back(_presetManager->OnSlotUnlocked.Subscribe([this](int32_t) { RefreshSlotButtons(); }));
  }
  if (_skinManager != nullptr)
    _subscriptions.push_back(_skinManager->OnSkillsEquipped.Subscribe([this](const std::vector<int32_t>&) {
      // Equip events redraw just the module concerned. The module is fetched when the event fires,
      // so one that has gone away in the meantime is skipped.
      if (LoadoutHeroSkillModule* module = _heroSkillModule.Get()) module->UpdateDisplay();
    }));
  if (_unitSkinManager != nullptr) {
    _subscriptions.push_back(_unitSkinManager->OnSkillEquipped.Subscribe([this](int32_t, int32_t) {
      if (LoadoutUnitSkillModule* module = _unitSkillModule.Get()) module->UpdateDisplay();
    }));
    _subscriptions.push_back(_unitSkinManager->OnSkillUnequipped.Subscribe([this](int32_t) {
      if (LoadoutUnitSkillModule* module = _unitSkillModule.Get()) module->UpdateDisplay();
    }));
  }
  if (_vordanSkinManager != nullptr) {
    _subscriptions.push_back(_vordanSkinManager->OnSkillEquipped.Subscribe([this](int32_t, int32_t) {
      if (LoadoutVordanSkinModule* module = _vordanSkinModule.Get()) module->UpdateDisplay();
    }));
    _subscriptions.push_back(_vordanSkinManager->OnSkillUnequipped.Subscribe([this](int32_t) {
      if (LoadoutVordanSkinModule* module = _vordanSkinModule.Get()) module->UpdateDisplay();
    }));
  }
}

// Dropping the stored handles is all the unsubscribing there is, so the result of every Subscribe
// call has to be kept in _subscriptions.
void LoadoutPopupUI::RemoveEventHandlers() { _subscriptions.clear(); }

// ---- slots

bool LoadoutPopupUI::IsSlotUnlocked(int32_t slotIndex) const {
  // Without a manager the first three slots, 0 to 2, count as unlocked. NextUnlockableSlotIndex
  // then answers 3, so the two fallbacks must change together.
  if (_presetManager == nullptr) return slotIndex >= 0 && slotIndex < FallbackUnlockedSlotCount;
  return _presetManager->IsSlotUnlocked(slotIndex);
}

int32_t LoadoutPopupUI::NextUnlockableSlotIndex() const {
  if (_presetManager == nullptr) return FallbackUnlockedSlotCount;
  return _presetManager->GetNextUnlockableSlotIndex();
}

LoadoutPopupUI::SpritePtr LoadoutPopupUI::NumberSprite(int32_t slotIndex) const {
  // The sign is tested before the cast, because a negative index cast to size_t would become a
  // huge number. RefreshHeader hides its number image when it gets null.
  if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= _slotNumberSprites.size()) return nullptr;
  return _slotNumberSprites[static_cast<size_t>(slotIndex)];
}

void LoadoutPopupUI::SetupSlotButtons() {
  const int32_t next = NextUnlockableSlotIndex();
  for (size_t i = 0; i < _slotButtons.size(); ++i) {
    LoadoutSlotButton* button = _slotButtons[i].Get();
    if (button == nullptr) continue;
    const auto slot = static_cast<int32_t>(i);
    const bool unlocked = IsSlotUnlocked(slot);
    // Both callbacks are handed over whatever the lock state, because RefreshSlotButtons later
    // unlocks a button with SetUnlocked alone and does not initialize it again.
    button->Initialize(slot, unlocked, [this](int32_t s) { OnSlotButtonClicked(s); },
                       [this](int32_t s) { OnUnlockSlotRequested(s); });
    // The on/off pair is used only if both lists reach this slot; otherwise the single sprite
    // serves for it, and a slot beyond all the lists gets no sprite call.
    if (i < _slotNumberOnSprites.size() && i < _slotNumberOffSprites.size())
      button->SetNumberSprites(_slotNumberOnSprites[i], _slotNumberOffSprites[i]);
    else if (i < _slotNumberSprites.size())
      button->SetNumberSprite(_slotNumberSprites[i]);
    button->SetPresetName(GetSlotName(slot));
    // Shows the unlocked slots and the one that can be bought next. With slots 0 to 2 unlocked and
    // 3 next, buttons 0 to 3 are visible and 4 onwards stay hidden.
    button->SetVisible(unlocked || slot == next);
  }
}

void LoadoutPopupUI::RefreshSlotButtons() {
  const int32_t next = NextUnlockableSlotIndex();
  for (size_t i = 0; i < _slotButtons.size(); ++i) {
    LoadoutSlotButton* button = _slotButtons[i].Get();
    if (button == nullptr) continue;
    const auto slot = static_cast<int32_t>(i);
    const bool unlocked = IsSlotUnlocked(slot);
    button->SetUnlocked(unlocked);
    // A locked slot is not marked as selected, even if its index is the current one.
    button->SetSelected(unlocked && slot == _currentSlotIndex);
    button->SetPresetName(GetSlotName(slot));
    button->SetVisible(unlocked || slot == next);
  }
}

std::string LoadoutPopupUI::GetSlotName(int32_t slotIndex) const {
  if (_presetManager != nullptr)
    if (const PresetSlot* slot = _presetManager->GetPresetSlot(slotIndex); slot != nullptr && !slot->presetName.empty())
      return slot->presetName;
  std::string base = LoadoutTexts::Text("ui_loadout");
  // A text that is empty or still starts with "ui_" is taken as a missing translation and replaced
  // by the plain word. The number shown counts from one, so an unnamed slot 2 then reads "Loadout
  // 3".
  if (base.empty() || base.rfind("ui_", 0) == 0) base = "Loadout";
  return base + " " + std::to_string(slotIndex + 1);
}

// ---- redraws

void LoadoutPopupUI::RefreshAllUI() {
  RefreshHeader();
  RefreshModules();
  RefreshSlotButtons();
  UpdatePasteButton();
}

void LoadoutPopupUI::RefreshHeader() {
  if (engine::Image* number = _headerNumberImage.Get()) {
    SpritePtr sprite = NumberSprite(_currentSlotIndex);
    number->gameObject()->SetActive(sprite != nullptr);
    if (sprite) number->SetSprite(sprite);
  }
  if (engine::Text* name = _headerNameText.Get()) name->SetText(GetSlotName(_currentSlotIndex));
}

void LoadoutPopupUI::RefreshModules() {
  for (LoadoutModuleBase* module : Modules()) module->OnSlotChanged(_currentSlotIndex);
}

void LoadoutPopupUI::UpdatePasteButton() {
  // A true hasCopy also proves that _presetManager is not null, which the GetCopiedSlotIndex call
  // below relies on.
  const bool hasCopy = _presetManager != nullptr && _presetManager->HasCopiedPreset();
  if (engine::Button* paste = _pasteButton.Get()) paste->SetInteractable(hasCopy);
  if (engine::Image* number = _pasteNumberImage.Get()) {
    if (!hasCopy) {
      number->gameObject()->SetActive(false);
    } else if (SpritePtr sprite = NumberSprite(_presetManager->GetCopiedSlotIndex())) {
      number->gameObject()->SetActive(true);
      number->SetSprite(sprite);
    }
  }
  if (engine::Text* text = _pasteButtonText.Get()) text->SetText(LoadoutTexts::TextOr("loadout_paste", "붙여넣기"));
}

void LoadoutPopupUI::RefreshCharacterScreen() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  // The cast yields null for a null pointer too, so a screen that is not open is simply skipped.
  if (auto* screen = dynamic_cast<EquipmentPopup*>(ui->IsOpened<EquipmentPopup>())) screen->RefreshAll();
}

// ---- dropdown

void LoadoutPopupUI::OpenDropdown() {
  // A tween still running from an earlier opening would go on writing the scale, so it is killed
  // before the new one starts.
  if (_dropdownSequence) _dropdownSequence->Kill();
  _dropdownSequence.reset();
  if (engine::GameObject* menu = _dropdownMenu.Get()) menu->SetActive(true);
  if (engine::Button* background = _dropdownBackgroundButton.Get()) background->gameObject()->SetActive(true);
  _isDropdownOpen = true;
  UpdatePasteButton();
  if (engine::Transform* content = _dropdownContent.Get()) {
    // With the pivot at the top edge the menu unfolds downwards as its vertical scale grows from 0
    // to 1; with a centred pivot it would grow both ways.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(content)) rect->SetPivot({0.5f, 1.0f});
    content->SetLocalScale({1.0f, 0.0f});
    engine::TweenPtr grow = engine::Tweens::Scale(content, engine::Vector2{1.0f, 1.0f}, _dropdownAnimDuration);
    // Unscaled time keeps the menu moving while the game's time scale is zero. OutBack overshoots
    // the full size slightly before settling.
    grow->SetEase(engine::Ease::OutBack).SetUpdate(engine::TweenTime::Unscaled);
    engine::Tweens::Link(*grow, this);
    _dropdownSequence = grow;
  }
}

void LoadoutPopupUI::CloseDropdown() {
  if (_dropdownSequence) _dropdownSequence->Kill();
  _dropdownSequence.reset();
  if (engine::Button* background = _dropdownBackgroundButton.Get()) background->gameObject()->SetActive(false);
  if (engine::GameObject* menu = _dropdownMenu.Get()) menu->SetActive(false);
  // Killing the tween can leave the content partly folded, so its full scale is put back. Opened
  // also calls this method, to start with the menu hidden.
  if (engine::Transform* content = _dropdownContent.Get()) content->SetLocalScale({1.0f, 1.0f});
  _isDropdownOpen = false;
}

// ---- toasts and power

void LoadoutPopupUI::Toast(const std::string& text) {
  // Kept for LastToastText. The combat power toast goes straight to ToastManager and so does not
  // change this text.
  _lastToastText = text;
  ToastManager::ShowToast(text, 0.1f);
}

void LoadoutPopupUI::ToastKey(const std::string& key) { Toast(LoadoutTexts::Text(key)); }

int32_t LoadoutPopupUI::GetCurrentCombatPower() const {
  // The lookup lets this answer even before Opened has filled the member. Without a manager the
  // power counts as 0.
  DamageCalculationManager* damage = _damageCalculationManager != nullptr ? _damageCalculationManager
                                                                          : FindManagerQuietly<DamageCalculationManager>();
  if (damage == nullptr) return 0;
  // Rounds to the nearest whole number first, because the cast alone would cut the fraction off:
  // 1249.7 gives 1250 and not 1249.
  return static_cast<int32_t>(std::nearbyint(damage->BaseAttackPower()));
}

void LoadoutPopupUI::ShowCombatPowerChangeToast(int32_t before, int32_t after) {
  if (before == after) return;
  ToastManager::ShowCombatPowerFromTo(before, after, {}, 1.2f);
}

// ---- applying a slot

void LoadoutPopupUI::OnSlotButtonClicked(int32_t slotIndex) {
  // A click on the slot already shown neither plays a sound nor loads again. SelectSlot has no
  // such test and reloads the same slot when asked.
  if (slotIndex == _currentSlotIndex) return;
  AudioUtils::PlayButtonClick();
  // The index moves before the load starts, so the OnPresetLoaded handler, which compares slots,
  // accepts the event for this load.
  _currentSlotIndex = slotIndex;
  LoadPresetAsync(slotIndex).Forget();
}

void LoadoutPopupUI::SelectSlot(int32_t slotIndex) {
  _currentSlotIndex = slotIndex;
  LoadPresetAsync(slotIndex).Forget();
}

engine::Task<> LoadoutPopupUI::LoadPresetAsync(int32_t slotIndex) {
  engine::Ref<LoadoutPopupUI> self(this);
  // The power has to be read before the load changes what is equipped; the same call after the
  // redraw gives the other end of the toast.
  const int32_t before = GetCurrentCombatPower();
  ServerLoadingPopupUI::Show(LoadoutTexts::Text("loading"));
  try {
    if (_presetManager == nullptr) throw std::runtime_error("no preset manager");
    PresetApplyResult result = co_await _presetManager->LoadPresetAsync(slotIndex);
    if (self.Get() != nullptr) {
      // The manager's own message is preferred, and the general text is used only when that
      // message is empty.
      if (!result.success) Toast(!result.errorMessage.empty() ? result.errorMessage : LoadoutTexts::Text("loadout_load_failed"));
      RefreshAllUI();
      if (result.success) ShowCombatPowerChangeToast(before, GetCurrentCombatPower());
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[LoadoutPopupUI] 프리셋 로드 실패: ") + e.what());
    if (self.Get() != nullptr) ToastKey("loadout_load_failed");
  }
  // Hiding sits outside the try block and the Ref test, so the loading overlay goes away after
  // success, a refusal or an exception, and even if this popup is gone.
  ServerLoadingPopupUI::Hide();
}

// ---- buying a slot

std::string LoadoutPopupUI::BuySlotConfirmText(int32_t slotIndex) const {
  // Slot indexes start at zero but players count from one, so slot 3 is offered as "#4" at a price
  // of 500.
  return LoadoutTexts::FormatOr("loadout_buy_slot_confirm", "#{0} 슬롯을 <sprite name=Gem> {1} 으로 해금하시겠습니까?",
                                slotIndex + 1, SlotUnlockCost);
}

void LoadoutPopupUI::OnUnlockSlotRequested(int32_t slotIndex) { ShowBuySlotConfirm(slotIndex); }

void LoadoutPopupUI::ShowBuySlotConfirm(int32_t slotIndex) {
  engine::Ref<LoadoutPopupUI> self(this);
  ConfirmPopupUI::ShowConfirmPopup(
      BuySlotConfirmText(slotIndex), LoadoutTexts::Text("confirm"), LoadoutTexts::Text("cancel"),
      [self, slotIndex] {
        // The dialog may be answered after this popup is gone, and the Ref turns that late answer
        // into nothing. The price is tested in BuySlotAsync, after the player agrees.
        if (LoadoutPopupUI* popup = self.Get()) popup->BuySlotAsync(slotIndex).Forget();
      },
      {}, {ECurrencyType::Gem});
}

engine::Task<> LoadoutPopupUI::BuySlotAsync(int32_t slotIndex) {
  if (_currencyManager == nullptr || _presetManager == nullptr) co_return;
  // Too few gems leads to the gem shop, before anything is charged or the loading overlay is
  // shown.
  if (!_currencyManager->CanAfford(ECurrencyType::Gem, SlotUnlockCost, false)) {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<GemShopPopup>();
    co_return;
  }
  engine::Ref<LoadoutPopupUI> self(this);
  ServerLoadingPopupUI::Show(LoadoutTexts::Text("loading"));
  _currencyManager->ModifyCurrency(ECurrencyType::Gem, -SlotUnlockCost, false, true, "BuySlotAsync");
  bool unlocked = false;
  try {
    unlocked = co_await _presetManager->UnlockSlotAsync(slotIndex);
  } catch (const std::exception& e) {
    // An unlock that fails by an error is refunded like one that answers false: the gems are
    // never lost to a slot that stays locked.
    RLog::LogError(std::string("[LoadoutPopupUI] slot purchase failed: ") + e.what());
  }
  if (!unlocked)
    if (CurrencyManager* refund = FindManagerQuietly<CurrencyManager>())
      refund->ModifyCurrency(ECurrencyType::Gem, SlotUnlockCost, false, true, "BuySlotAsync");
  if (self.Get() != nullptr) {
    if (unlocked) {
      RefreshSlotButtons();
      ToastKey("loadout_slot_unlocked");
    } else {
      ToastKey("loadout_unlock_failed");
    }
  }
  ServerLoadingPopupUI::Hide();
}

// ---- renaming

void LoadoutPopupUI::ShowRenamePopup() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  std::string stored;
  // The dialog gets the stored name and not the "Loadout N" fallback, so an unnamed slot opens
  // with an empty field.
  if (_presetManager != nullptr)
    if (const PresetSlot* slot = _presetManager->GetPresetSlot(_currentSlotIndex)) stored = slot->presetName;
  engine::Ref<LoadoutPopupUI> self(this);
  // The variable is declared as ConfirmAction because the rename popup reads it back by exactly
  // that type; a bare lambda would not match. The order slot, name, action is fixed by that popup
  // as well.
  LoadoutRenamePopupUI::ConfirmAction onConfirm = [self](const std::string& name) {
    if (LoadoutPopupUI* popup = self.Get()) popup->OnRenameConfirmed(name);
  };
  ui->Show<LoadoutRenamePopupUI>({_currentSlotIndex, stored, onConfirm});
}

void LoadoutPopupUI::OnRenameConfirmed(const std::string& name) { RenamePresetAsync(name).Forget(); }

// The name is taken by value so that the coroutine owns it; a reference could dangle once the
// caller's string is gone.
engine::Task<> LoadoutPopupUI::RenamePresetAsync(std::string name) {
  if (LoadoutRenamePopupUI::Trim(name).empty()) co_return;
  // Length is counted in code points and not bytes: a Korean syllable takes three bytes in UTF-8
  // but, in composed form, counts as one. Lengths of 2 and 20 are both accepted.
  const int32_t length = PresetManager::CountCodePoints(name);
  if (length < MinNameLength || length > MaxNameLength) {
    Toast(LoadoutTexts::FormatOr("loadout_name_length_error", "이름은 {0}자 이상 {1}자 이하로 입력해주세요.", MinNameLength,
                                 MaxNameLength));
    co_return;
  }
  if (_presetManager == nullptr) co_return;
  engine::Ref<LoadoutPopupUI> self(this);
  bool renamed = false;
  try {
    renamed = co_await _presetManager->RenamePresetAsync(_currentSlotIndex, name);
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[LoadoutPopupUI] rename failed: ") + e.what());
  }
  if (self.Get() == nullptr) co_return;
  RefreshHeader();
  RefreshSlotButtons();
  ToastKey(renamed ? "loadout_renamed" : "loadout_rename_failed");
}

// ---- unequip all, copy, paste

void LoadoutPopupUI::ShowUnequipAllConfirm() {
  engine::Ref<LoadoutPopupUI> self(this);
  ConfirmPopupUI::ShowConfirmPopup(
      LoadoutTexts::TextOr("loadout_unequip_all_confirm", "모든 장비, 스킬, 미니언을 해제하시겠습니까?"),
      LoadoutTexts::Text("confirm"), LoadoutTexts::Text("cancel"), [self] {
        if (LoadoutPopupUI* popup = self.Get()) popup->UnequipAllAsync().Forget();
      });
}

engine::Task<> LoadoutPopupUI::UnequipAllAsync() {
  if (_presetManager == nullptr) co_return;
  engine::Ref<LoadoutPopupUI> self(this);
  const int32_t before = GetCurrentCombatPower();
  ServerLoadingPopupUI::Show(LoadoutTexts::Text("loading"));
  try {
    const bool done = co_await _presetManager->UnequipAllAsync(_currentSlotIndex);
    if (self.Get() != nullptr) {
      // The redraw comes before the power is read again, and the toast about power appears only if
      // the value differs from before.
      if (done) {
        RefreshAllUI();
        ShowCombatPowerChangeToast(before, GetCurrentCombatPower());
        ToastKey("loadout_all_unequipped");
      } else {
        ToastKey("loadout_unequip_failed");
      }
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[LoadoutPopupUI] unequip all failed: ") + e.what());
  }
  ServerLoadingPopupUI::Hide();
}

void LoadoutPopupUI::CopyCurrentPreset() {
  // Copying involves no await, so the paste button can be updated at once. A missing manager is
  // reported like a failed copy.
  if (_presetManager != nullptr && _presetManager->CopyPreset(_currentSlotIndex)) {
    UpdatePasteButton();
    ToastKey("loadout_copy_success");
  } else {
    ToastKey("loadout_copy_failed");
  }
}

std::string LoadoutPopupUI::PasteConfirmText() const {
  // Without a manager the source index is -1, which would print as #0, but ShowPasteConfirm
  // returns before that. Copying slot 0 into slot 2 reads "#1" and "#3".
  const int32_t copied = _presetManager != nullptr ? _presetManager->GetCopiedSlotIndex() : -1;
  return LoadoutTexts::FormatOr("loadout_paste_confirm", "#{0} 프리셋을 #{1}에 붙여넣으시겠습니까?", copied + 1,
                                _currentSlotIndex + 1);
}

void LoadoutPopupUI::ShowPasteConfirm() {
  if (_presetManager == nullptr || !_presetManager->HasCopiedPreset()) return;
  engine::Ref<LoadoutPopupUI> self(this);
  ConfirmPopupUI::ShowConfirmPopup(PasteConfirmText(), LoadoutTexts::Text("confirm"), LoadoutTexts::Text("cancel"), [self] {
    if (LoadoutPopupUI* popup = self.Get()) popup->PastePresetAsync().Forget();
  });
}

engine::Task<> LoadoutPopupUI::PastePresetAsync() {
  if (_presetManager == nullptr) co_return;
  engine::Ref<LoadoutPopupUI> self(this);
  const int32_t before = GetCurrentCombatPower();
  ServerLoadingPopupUI::Show(LoadoutTexts::Text("loading"));
  try {
    // The target is whichever slot is current when the player confirms, and the index is passed on
    // before the coroutine suspends.
    PresetApplyResult result = co_await _presetManager->PastePresetAsync(_currentSlotIndex);
    if (self.Get() != nullptr) {
      if (result.success) {
        RefreshAllUI();
        ShowCombatPowerChangeToast(before, GetCurrentCombatPower());
        ToastKey("loadout_paste_success");
      } else {
        Toast(!result.errorMessage.empty() ? result.errorMessage : LoadoutTexts::Text("loadout_paste_failed"));
      }
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[LoadoutPopupUI] paste failed: ") + e.what());
  }
  ServerLoadingPopupUI::Hide();
}

}  // namespace game
