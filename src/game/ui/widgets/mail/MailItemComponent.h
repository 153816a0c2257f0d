#pragma once
// One row of the mail list: title, the days left before the mail expires ("expires_in_days",
// red at 3 days or less; "ui_expired" in red once past; "mail_noexpiry" without a readable
// expiry), the reward or plain icon, up to as many reward slots as the row has, and the done mark
// (rewards received, or a mail without rewards that was read). A tap hands the mail and a redraw
// of this row to the list's callback. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/DateTime.h"
#include "game/server/services/MailService.h"

namespace game {

class ItemDisplayComponent;

class MailItemComponent : public engine::Component {
 public:
  using ClickCallback = std::function<void(std::shared_ptr<MailData>, std::function<void()>)>;

  engine::Ref<engine::Button> _mailButton;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _expiredText;
  engine::Ref<engine::GameObject> _normalIcon;
  engine::Ref<engine::GameObject> _rewardIcon;
  engine::Ref<engine::GameObject> _receivedIndicator;
  std::vector<engine::Ref<ItemDisplayComponent>> _itemSlotList;
  engine::Color _normalTextColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _redTextColor{1.0f, 0.3f, 0.3f, 1.0f};

  // The mail is shared with the list and the detail popup, which mark it read and received.
  void SetupMailItem(std::shared_ptr<MailData> mailData, ClickCallback onClick);
  void UpdateUI();
  void UpdateIndicators();
  void OnMailClicked();

  // The expiry line of a mail seen at now, and whether it shows in red.
  struct ExpiryLine {
    std::string text;
    bool red = false;
  };
  static ExpiryLine ExpiryLineOf(const MailData& mail, engine::DateTime now);
  // How long ago t was, in short Korean ("방금 전", "5분 전", "3시간 전", "2일 전", else "MM/dd").
  static std::string FormatTimeString(engine::DateTime t, engine::DateTime now);
  static std::string FormatTimeString(engine::DateTime t);

  bool HasReward() const { return _hasReward; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void UpdateTexts();
  void UpdateRewardDisplay();
  void UpdateReceivedIndicator();

  std::shared_ptr<MailData> _mailData;
  ClickCallback _onClickCallback;
  bool _hasReward = false;
};

}  // namespace game
