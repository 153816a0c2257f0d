#pragma once
// A race's weekly rank buff: its icon, name and description (the description's "{value}" is the
// buff's value) and, opened from the lobby, the time left until it disappears. Opened with the
// buff row and whether to show the remaining time; the time is written once per opening.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/modes/RaceTowerTableRecords.h"
#include "game/ui/core/UIBase.h"

namespace game {

class RaceTowerBuffInfoComponent : public engine::Component {
 public:
  engine::Ref<engine::Text> _buffName;
  engine::Ref<engine::Image> _buffIcon;
  engine::Ref<engine::Text> _buffDesc;

  void SetBuffInfo(const RaceTowerBuffDataSO& buffData);
  // The description text with every "{value}" replaced by `value`.
  static std::string FormatDescription(std::string text, int32_t value);
};

// A tappable buff icon (lobby, rank reward rows); a tap opens the buff popup, with the remaining
// time when set up from the lobby.
class RaceTowerBuffIcon : public engine::Component {
 public:
  engine::Ref<engine::Image> buffIcon;
  // The button of the same object when not set.
  engine::Ref<engine::Button> _btn;
  bool popupWithText = false;

  void Awake() override;
  void OnDestroy() override;
  void Setup(std::shared_ptr<RaceTowerBuffDataSO> buffData, bool fromLobby);
  void OnClick();
  const std::shared_ptr<RaceTowerBuffDataSO>& BuffData() const { return _buffData; }

 private:
  std::shared_ptr<RaceTowerBuffDataSO> _buffData;
};

class RaceTowerBuffPopup : public UIBase {
 public:
  static constexpr const char* KEY_REMAIN = "shop_countdown_days_hours_minutes";

  engine::Ref<engine::Button> _backGroundCloseButton;
  engine::Ref<RaceTowerBuffInfoComponent> _buffCard;
  engine::Ref<engine::Text> _disappearCount;

  void Opened(const UIParams& param) override;
  void OnDestroy() override;
  void SetBuffRemainText(int64_t packedExpireTime);
  void Hide();
  const std::shared_ptr<RaceTowerBuffDataSO>& ShownBuff() const { return _buffData; }

 protected:
  void OnCreate() override;

 private:
  std::shared_ptr<RaceTowerBuffDataSO> _buffData;
};

}  // namespace game
