/*
 * Shows the battle preferences and passes each choice to the manager that applies it. Sliders are
 * loaded once at creation, the quality and damage text settings again at each opening. A click on
 * either of those runs one order: member, Prefs with Save, button look, manager. Volume changes go
 * to AudioUtils instead.
 */
#include "game/battle/hud/GameBattleSettingsUI.h"

#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/battle/damage/DamageTextManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"

namespace game {

void GameBattleSettingsUI::ShowBattleSettingsUI() {
  // Without a UIManager the call does nothing.
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Show<GameBattleSettingsUI>();
}

void GameBattleSettingsUI::HideBattleSettingsUI() {
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Hide<GameBattleSettingsUI>();
}

void GameBattleSettingsUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  SetupButtons();
  InitializeVolumeSliders();
  InitializeToggleSettings();
}

void GameBattleSettingsUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Reads the stored values again, so the popup shows changes made since it was created. This can
  // be repeated because it binds no handlers.
  InitializeToggleSettings();
}

void GameBattleSettingsUI::SetupButtons() {
  auto bind = [](const engine::Ref<engine::Button>& ref, std::function<void()> handler) {
    // A button absent from the layout is skipped, and the rest are still bound.
    if (engine::Button* button = ref.Get()) button->onClick.Add(std::move(handler));
  };
  bind(_backgroundButton, [this] { ClosePopup(); });
  bind(_closeButton, [this] { ClosePopup(); });
  bind(_effectLowButton, [this] { SetEffectQuality(EEffectQuality::Low); });
  bind(_effectMediumButton, [this] { SetEffectQuality(EEffectQuality::Medium); });
  bind(_effectHighButton, [this] { SetEffectQuality(EEffectQuality::High); });
  bind(_damageTextToggleButton, [this] { ToggleDamageTextDisplay(); });
}

void GameBattleSettingsUI::InitializeVolumeSliders() {
  const engine::Prefs& prefs = engine::Prefs::Default();
  // One row per slider, so music and effects go through the same steps and differ only in group,
  // key and handler.
  struct Row {
    engine::Slider* slider;
    const char* group;
    const char* key;
    void (GameBattleSettingsUI::*handler)(float);
  };
  for (const Row row : {Row{_bgmVolumeSlider.Get(), "Music", BGM_VOLUME_KEY, &GameBattleSettingsUI::OnBGMVolumeChanged},
                        Row{_sfxVolumeSlider.Get(), "SFX", SFX_VOLUME_KEY, &GameBattleSettingsUI::OnSFXVolumeChanged}}) {
    if (row.slider == nullptr) continue;
    const float volume = prefs.GetFloat(row.key, DEFAULT_VOLUME);
    // The value is set before the handler is added, so restoring a stored volume does not run the
    // change handler.
    row.slider->SetValue(volume);
    // Clearing first leaves exactly one handler on the slider even if the setup runs again.
    row.slider->onValueChanged.Clear();
    // The member pointer is captured by value because row ends with its loop pass.
    row.slider->onValueChanged.Add([this, handler = row.handler](float value) { (this->*handler)(value); });
    // The last argument is false here, where the volume has just been read from Prefs, and true
    // when the player moves a slider.
    AudioUtils::SetVolume(row.group, volume, false);
  }
}

void GameBattleSettingsUI::InitializeToggleSettings() {
  const engine::Prefs& prefs = engine::Prefs::Default();
  const int32_t stored = prefs.GetInt(EFFECT_QUALITY_KEY, static_cast<int32_t>(EEffectQuality::High));
  // The range is checked before the cast: a stored 7 or -1 becomes High, as does a missing entry.
  _effectQuality = stored >= 0 && stored <= 2 ? static_cast<EEffectQuality>(stored) : EEffectQuality::High;
  // Only a stored 1 means on. A missing entry defaults to 1, while a 2 would read as off.
  _isDamageTextEnabled = prefs.GetInt(DAMAGE_TEXT_ENABLED_KEY, 1) == 1;
  UpdateEffectQualityButtons();
  SetButtonOnOff(_isDamageTextEnabled);
  // Loading also pushes both settings to their managers, so they match the popup without a click.
  ApplyEffectSetting();
  ApplyDamageTextSetting();
}

void GameBattleSettingsUI::UpdateEffectQualityButtons() {
  SetButtonSprite(_effectLowButton, _effectQuality == EEffectQuality::Low);
  SetButtonSprite(_effectMediumButton, _effectQuality == EEffectQuality::Medium);
  SetButtonSprite(_effectHighButton, _effectQuality == EEffectQuality::High);
}

void GameBattleSettingsUI::SetButtonSprite(const engine::Ref<engine::Button>& ref, bool isOn) {
  engine::Button* button = ref.Get();
  engine::Image* image = button != nullptr ? button->GetComponent<engine::Image>() : nullptr;
  // Called for all three quality buttons after each change, so the one that was on before gets its
  // off sprite back.
  if (image != nullptr) image->SetSprite(isOn ? _buttonOnSprite : _buttonOffSprite);
}

void GameBattleSettingsUI::SetButtonOnOff(bool isOn) {
  // Off dims the button and its text to 70 % grey at full opacity; the switch mark changes its
  // sprite instead.
  const float c = isOn ? 1.0f : 0.7f;
  const engine::Color tint{c, c, c, 1.0f};
  if (engine::Button* button = _damageTextToggleButton.Get()) {
    if (auto* image = button->GetComponent<engine::Image>()) image->SetColor(tint);
  }
  if (engine::Text* text = _damageTextToggleButtonText.Get()) {
    text->SetColor(tint);
    text->SetText(isOn ? "ON" : "OFF");
  }
  if (engine::Image* mark = _damageTextSwitchMark.Get()) mark->SetSprite(isOn ? _switchOnSprite : _switchOffSprite);
}

void GameBattleSettingsUI::ApplyEffectSetting() {
  // If the manager is not found, the choice still stands in the member and in Prefs, and the next
  // opening tries to apply it again.
  if (EffectManager* effects = FindRootManager<EffectManager>()) effects->SetEffectQuality(_effectQuality);
}

void GameBattleSettingsUI::ApplyDamageTextSetting() {
  if (DamageTextManager* texts = FindRootManager<DamageTextManager>()) texts->SetDamageTextEnabled(_isDamageTextEnabled);
}

void GameBattleSettingsUI::SetEffectQuality(EEffectQuality quality) {
  _effectQuality = quality;
  engine::Prefs& prefs = engine::Prefs::Default();
  prefs.SetInt(EFFECT_QUALITY_KEY, static_cast<int32_t>(quality));
  // Saved at once, so the choice does not depend on the popup being closed.
  prefs.Save();
  UpdateEffectQualityButtons();
  ApplyEffectSetting();
}

void GameBattleSettingsUI::ToggleDamageTextDisplay() {
  _isDamageTextEnabled = !_isDamageTextEnabled;
  engine::Prefs& prefs = engine::Prefs::Default();
  prefs.SetInt(DAMAGE_TEXT_ENABLED_KEY, _isDamageTextEnabled ? 1 : 0);
  prefs.Save();
  SetButtonOnOff(_isDamageTextEnabled);
  ApplyDamageTextSetting();
}

// Unlike the two toggles, the volume handlers write nothing to Prefs themselves and leave the
// value to AudioUtils.
void GameBattleSettingsUI::OnBGMVolumeChanged(float volume) { AudioUtils::SetVolume("Music", volume, true); }
void GameBattleSettingsUI::OnSFXVolumeChanged(float volume) { AudioUtils::SetVolume("SFX", volume, true); }

// Closing goes through the UIManager, like opening, rather than switching the object off directly.
void GameBattleSettingsUI::ClosePopup() { HideBattleSettingsUI(); }

}  // namespace game
