#pragma once
// The strip at the top of the lobby: the player's level with the experience bar, gold, one
// premium slot (gems, or Marine kits), stamina as "current/maximum" with the time to the next
// point, the profile icon, frame and nickname, the gem-plus and stamina-purchase buttons, the profile button and the
// settings button (the settings panel). A component of the lobby main
// screen's layout: it keeps itself current from the broker (level, experience, currencies,
// profile), pulses the numbers that change, and also takes the values the lobby controller pushes
// through UpdatePlayerInfo. Every layout reference is optional. Main thread only.

#include <cstdint>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/meta/currency/ECurrencyType.h"

namespace pellum {
class IMessageBrokerService;
}

namespace game {

class RedDotComponent;
struct CurrencyChangedEventData;
struct PlayerExpChangedData;
struct PlayerLevelChangedData;
struct ProfileChangedEventData;

class PlayerInfoHUD : public engine::Component {
 public:
  static constexpr const char* SETTINGS_RED_DOT_NODE = "Setting";
  static constexpr const char* PROFILE_RED_DOT_NODE = "Lobby.Profile";
  static constexpr const char* DEFAULT_NICKNAME = "Player";

  // ---- layout ----
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::Image> _expBar;
  // "MAX" over the full bar at the last level, hidden below it.
  engine::Ref<engine::Text> _expMaxText;
  engine::Ref<engine::Text> _goldText;
  engine::Ref<engine::Text> _gemText;
  engine::Ref<engine::Image> _gemIcon;
  engine::Ref<engine::Text> _staminaText;
  engine::Ref<engine::Text> _staminaTimerText;
  engine::Ref<engine::Button> _staminaPurchaseButton;
  engine::Ref<engine::Button> _settingsButton;
  engine::Ref<engine::Button> _profileButton;
  engine::Ref<engine::Button> _gemPlusButton;
  engine::Ref<engine::Text> _nicknameText;
  engine::Ref<engine::Image> _profileIconImage;
  engine::Ref<engine::Image> _profileFrameImage;

  // ---- state ----
  // The badges of the settings ("Setting") and profile ("Lobby.Profile") buttons, found on the
  // button or among its children (else added to the button) when the bar starts.
  engine::Ref<RedDotComponent> _settingsButtonRedDot;
  engine::Ref<RedDotComponent> _profileButtonRedDot;

  // "2.5M" from 1,000,000, "12.3K" from 10,000, else the plain integer.
  static std::string FormatCurrency(int32_t amount);
  // "MM:SS" with whole minutes (not capped at 59).
  static std::string FormatTime(int32_t seconds);

  void UpdatePlayerInfo(int32_t level, int32_t currentExp, int32_t requiredExp, int32_t gold, int32_t gem,
                        int32_t stamina, int32_t maxStamina);
  // Gem or MarineKit only; any other type is ignored.
  void SetGemSlotCurrency(ECurrencyType currencyType);
  ECurrencyType GemSlotCurrency() const { return _currentGemSlotCurrency; }
  // Rewrites the timer text: empty below 1 s.
  void SetStaminaCountdown(int32_t seconds);
  void InitializeDisplay();

  engine::Task<> PlayLevelUpAnimationAsync();
  // The gold text (isGold) or the premium slot's text; nothing for a change of 0.
  engine::Task<> PlayCurrencyAnimationAsync(bool isGold, int32_t changeAmount);

  void HandlePlayerLevelChanged(const PlayerLevelChangedData& data);
  void HandlePlayerExpChanged(const PlayerExpChangedData& data);
  void HandleCurrencyChanged(const CurrencyChangedEventData& data);
  void HandleProfileChanged(const ProfileChangedEventData& data);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void RefreshGemSlot();
  void UpdateNickname();
  // The player's equipped icon (frame) from the content-unlock catalogues; a missing entry or
  // sprite leaves the image as it was.
  void LoadProfileIcon();
  void LoadProfileFrame();
  void BindButtons();
  void SetUpRedDots();
  static RedDotComponent* SetUpRedDot(engine::Button* button, const char* nodeID);
  static engine::Task<> PulseAsync(engine::Transform* target, float scale, float upSeconds, float downSeconds,
                                   bool bounce);

  ECurrencyType _currentGemSlotCurrency = ECurrencyType::Gem;
  pellum::IMessageBrokerService* _messageBroker = nullptr;
};

}  // namespace game
