#pragma once
// The loadout popup (popup layer): one button per preset slot (the unlocked slots plus the next
// locked one), a header with the shown slot's number and name, the five modules showing what is
// equipped now, and a dropdown with rename, unequip all, copy and paste. Touching an unlocked slot
// applies it through PresetManager; touching the next locked slot offers it for 500 gems.
//
// A slot bought is paid before the unlock is asked for and refunded when the unlock answers false
// or fails by an error. A refused rename says so and the old name stays shown. Every apply redraws
// the character screen behind the popup, so its power follows the loadout.
//
// Elements: "PresetSlotButton_0" … "PresetSlotButton_9", "HeaderNameText", "DropdownButton",
// "RenameButton", "UnequipAllButton", "CopyButton", "PasteButton", "CloseButton".

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "engine/util/Event.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CurrencyManager;
class DamageCalculationManager;
class LoadoutCharacterModule;
class LoadoutHeroSkillModule;
class LoadoutMinionModule;
class LoadoutModuleBase;
class LoadoutSlotButton;
class LoadoutUnitSkillModule;
class LoadoutVordanSkinModule;
class PresetManager;
class SkinManager;
class UnitSkinManager;
class VordanSkinManager;

class LoadoutPopupUI : public UIBase {
 public:
  static constexpr int32_t SlotUnlockCost = 500;
  static constexpr int32_t MinNameLength = 2;
  static constexpr int32_t MaxNameLength = 20;
  static constexpr int32_t FallbackUnlockedSlotCount = 3;
  using SpritePtr = std::shared_ptr<const engine::Sprite>;

  std::vector<engine::Ref<LoadoutSlotButton>> _slotButtons;
  std::vector<SpritePtr> _slotNumberSprites;
  std::vector<SpritePtr> _slotNumberOnSprites;
  std::vector<SpritePtr> _slotNumberOffSprites;
  engine::Ref<LoadoutHeroSkillModule> _heroSkillModule;
  engine::Ref<LoadoutUnitSkillModule> _unitSkillModule;
  engine::Ref<LoadoutVordanSkinModule> _vordanSkinModule;
  engine::Ref<LoadoutMinionModule> _minionModule;
  engine::Ref<LoadoutCharacterModule> _characterModule;
  float _dropdownAnimDuration = 0.2f;

  engine::Ref<engine::Image> _headerNumberImage;
  engine::Ref<engine::Text> _headerNameText;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _dropdownButton;
  engine::Ref<engine::GameObject> _dropdownMenu;
  engine::Ref<engine::Transform> _dropdownContent;
  engine::Ref<engine::Button> _dropdownBackgroundButton;
  engine::Ref<engine::Button> _renameButton;
  engine::Ref<engine::Button> _unequipAllButton;
  engine::Ref<engine::Button> _copyButton;
  engine::Ref<engine::Button> _pasteButton;
  engine::Ref<engine::Image> _pasteNumberImage;
  engine::Ref<engine::Text> _pasteButtonText;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  void RefreshAllUI();
  void RefreshHeader();
  void RefreshModules();
  void RefreshSlotButtons();
  void UpdatePasteButton();
  void OnSlotButtonClicked(int32_t slotIndex);
  void SelectSlot(int32_t slotIndex);
  void OnUnlockSlotRequested(int32_t slotIndex);
  void OnRenameConfirmed(const std::string& name);
  int32_t GetCurrentCombatPower() const;
  void ShowCombatPowerChangeToast(int32_t before, int32_t after);

  void OpenDropdown();
  void CloseDropdown();
  bool IsDropdownOpen() const { return _isDropdownOpen; }
  void ShowRenamePopup();
  void ShowBuySlotConfirm(int32_t slotIndex);
  void ShowUnequipAllConfirm();
  void ShowPasteConfirm();
  void CopyCurrentPreset();

  engine::Task<> LoadPresetAsync(int32_t slotIndex);
  engine::Task<> BuySlotAsync(int32_t slotIndex);
  engine::Task<> RenamePresetAsync(std::string name);
  engine::Task<> UnequipAllAsync();
  engine::Task<> PastePresetAsync();

  // The name a slot shows: its preset's name, else "Loadout N".
  std::string GetSlotName(int32_t slotIndex) const;
  std::string BuySlotConfirmText(int32_t slotIndex) const;
  std::string PasteConfirmText() const;
  int32_t CurrentSlotIndex() const { return _currentSlotIndex; }
  // The text of the last toast this popup asked for (what the player read last).
  const std::string& LastToastText() const { return _lastToastText; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  bool IsSlotUnlocked(int32_t slotIndex) const;
  int32_t NextUnlockableSlotIndex() const;
  void SetupSlotButtons();
  void AddEventHandlers();
  void RemoveEventHandlers();
  std::vector<LoadoutModuleBase*> Modules() const;
  void Toast(const std::string& text);
  void ToastKey(const std::string& key);
  void RefreshCharacterScreen();
  SpritePtr NumberSprite(int32_t slotIndex) const;

  PresetManager* _presetManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  SkinManager* _skinManager = nullptr;
  UnitSkinManager* _unitSkinManager = nullptr;
  VordanSkinManager* _vordanSkinManager = nullptr;
  DamageCalculationManager* _damageCalculationManager = nullptr;
  int32_t _currentSlotIndex = 0;
  bool _isDropdownOpen = false;
  engine::TweenPtr _dropdownSequence;
  std::vector<engine::EventSubscription> _subscriptions;
  std::string _lastToastText;
};

}  // namespace game
