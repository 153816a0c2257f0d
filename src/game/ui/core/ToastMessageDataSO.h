#pragma once
// One numbered toast message: a data asset of the game's content, one file per record under
// "ScriptableObjects/ToastMessageData", loaded together by the toast manager.

#include <cstdint>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"
#include "game/ui/core/ToastData.h"

namespace game {

struct ToastMessageData {
  int32_t num = 0;       // the message number callers use
  std::string message;   // a localisation key or a finished text; may hold {0}, {1}, …
  ToastType type = ToastType::Default;
  float duration = 0.0f; // seconds held; 0 or less means the toast manager's shortest hold
  VORDAN_JSON_FIELDS(ToastMessageData, num, message, type, duration)
};

class ToastMessageDataSO final : public engine::DataAsset, public ToastMessageData {
 public:
  static constexpr const char* FOLDER = "ScriptableObjects/ToastMessageData";
  // Registers the decoder with the asset database (once; later calls do nothing).
  static void RegisterAssetLoader();
};

}  // namespace game
