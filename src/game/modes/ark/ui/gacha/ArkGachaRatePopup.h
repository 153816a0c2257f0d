#pragma once
// The draw probabilities of the normal or the special Ark gacha (popup layer), opened with an
// ArkGachaType: the title of the gacha and the five weights of its configuration row (the rows in
// list order: the normal gacha first, the special second), each read "{0}.00%".

#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/ui/core/UIBase.h"

namespace game {

enum class ArkGachaType : int32_t { Normal = 0, Special = 1 };

class ArkGachaRatePopup : public UIBase {
 public:
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _normalRateText;
  engine::Ref<engine::Text> _chainRateText;
  engine::Ref<engine::Text> _comboRateText;
  engine::Ref<engine::Text> _promotionRateText;
  engine::Ref<engine::Text> _moduleRateText;

  void Opened(const UIParams& param) override;
  void Close();

  ArkGachaType GachaType() const { return _gachaType; }
  static std::string FormatRate(int32_t weight);

 protected:
  void OnCreate() override;

 private:
  void Refresh();

  ArkGachaType _gachaType = ArkGachaType::Normal;
  std::shared_ptr<ArkGachaConfigDataSO> _arkGachaConfigData;
};

}  // namespace game
