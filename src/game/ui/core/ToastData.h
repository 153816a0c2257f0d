#pragma once
// The kind, the animation style and the value record of one toast.

#include <cstdint>
#include <string>

#include "game/ui/core/UISprite.h"

namespace game {

enum class ToastType : int32_t { Default = 0, Success = 1, Warning = 2, Error = 3 };

enum class ToastAnimationStyle : int32_t {
  Default = 0,      // slide in, hold, fade out
  CombatPower = 1,  // a number that counts from one value to another
};

struct ToastData {
  // A localisation key or a finished text (a text that is no key shows unchanged).
  std::string message;
  // Seconds held between the fade-in and the fade-out, in unscaled time.
  float duration = 3.0f;
  ToastType type = ToastType::Default;
  bool useIcon = false;
  // With useIcon and no sprite the view keeps the icon its layout holds.
  UISprite iconSprite;
  ToastAnimationStyle animStyle = ToastAnimationStyle::Default;
  bool isNumericCounter = false;
  int32_t fromValue = 0;
  int32_t toValue = 0;
  bool showSign = false;
  std::string numberFormat;

  ToastData() = default;
  ToastData(std::string message_, float duration_ = 3.0f, ToastType type_ = ToastType::Default)
      : message(std::move(message_)), duration(duration_), type(type_) {}
  ToastData(std::string message_, UISprite iconSprite_, float duration_ = 3.0f, ToastType type_ = ToastType::Default,
            ToastAnimationStyle animStyle_ = ToastAnimationStyle::Default)
      : message(std::move(message_)),
        duration(duration_),
        type(type_),
        useIcon(true),
        iconSprite(std::move(iconSprite_)),
        animStyle(animStyle_) {}

  bool IsValid() const { return !message.empty() && duration > 0.0f; }
};

}  // namespace game
