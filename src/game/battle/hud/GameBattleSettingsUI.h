#pragma once
// The settings a player changes during play (popup layer): music and sound-effect volume, effect
// quality (Low, Medium, High) and whether damage numbers are shown. The pause screen's settings
// button opens it over the paused battle. Every change takes effect at once and is stored in the
// local store ("BGMVolume", "SFXVolume", "EffectQuality", "DamageTextEnabled"); the battle's effect
// and damage-number managers take it when they exist, outside battle only the store changes.
// Showing the stored values stores nothing: the sliders are set before their listeners are
// attached. A missing volume reads as the audio service's own default for its group, so opening
// the panel never changes what the player hears. Main thread only.

#include <memory>

#include "engine/object/Ref.h"
#include "game/battle/damage/EEffectQuality.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class GameBattleSettingsUI : public UIBase {
 public:
  static constexpr const char* BGM_VOLUME_KEY = "BGMVolume";
  static constexpr const char* SFX_VOLUME_KEY = "SFXVolume";
  // A volume never stored shows and plays at full.
  static constexpr float DEFAULT_VOLUME = 1.0f;
  static constexpr const char* EFFECT_QUALITY_KEY = "EffectQuality";
  static constexpr const char* DAMAGE_TEXT_ENABLED_KEY = "DamageTextEnabled";

  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Slider> _bgmVolumeSlider;
  engine::Ref<engine::Slider> _sfxVolumeSlider;
  engine::Ref<engine::Button> _effectLowButton;
  engine::Ref<engine::Button> _effectMediumButton;
  engine::Ref<engine::Button> _effectHighButton;
  std::shared_ptr<const engine::Sprite> _buttonOnSprite;
  std::shared_ptr<const engine::Sprite> _buttonOffSprite;
  engine::Ref<engine::Button> _damageTextToggleButton;
  engine::Ref<engine::Text> _damageTextToggleButtonText;
  // The switch's track and knob on the damage-number button, lit or dark with the setting (may be absent).
  engine::Ref<engine::Image> _damageTextSwitchMark;
  std::shared_ptr<const engine::Sprite> _switchOnSprite;
  std::shared_ptr<const engine::Sprite> _switchOffSprite;

  static void ShowBattleSettingsUI();
  static void HideBattleSettingsUI();

  void Opened(const UIParams& param) override;

  void SetEffectQuality(EEffectQuality quality);
  void ToggleDamageTextDisplay();
  void OnBGMVolumeChanged(float volume);
  void OnSFXVolumeChanged(float volume);
  void ClosePopup();

  EEffectQuality EffectQuality() const { return _effectQuality; }
  bool IsDamageTextEnabled() const { return _isDamageTextEnabled; }

 protected:
  void OnCreate() override;

 private:
  void SetupButtons();
  void InitializeVolumeSliders();
  void InitializeToggleSettings();
  void UpdateEffectQualityButtons();
  void SetButtonSprite(const engine::Ref<engine::Button>& button, bool isOn);
  void SetButtonOnOff(bool isOn);
  void ApplyEffectSetting();
  void ApplyDamageTextSetting();

  EEffectQuality _effectQuality = EEffectQuality::High;
  bool _isDamageTextEnabled = true;
};

}  // namespace game
