#pragma once
// One mail in a popup (Popup layer): its text, its rewards and the receive button. Opened with
// [0] the mail (std::shared_ptr<MailData>, shared with the list, or a MailData) and [1]
// optionally the list's update callback (std::function<void(const std::vector<MailData>&)>).
// Every opening publishes MailCheckedMessage and marks the mail read on the server without
// waiting. The receive credits exactly the reply's changedItems to the wallet (what boxes open
// into included), shows them in the reward popup, marks the mail received, hands the server's
// mailbox to the list and closes 1.5 s of game time later; a refusal is a toast and leaves the
// popup open. One receive per opening: further taps only play the click sound. A mail without
// rewards, or one already received, closes on the button. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/server/services/MailService.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class GameObjectTemplate;
}

namespace game {

class ItemDisplayComponent;
class ServerManager;
class UIManager;

class MailDetailPopupUI : public UIBase {
 public:
  static constexpr int32_t CLOSE_DELAY_MS = 1500;
  static constexpr const char* LOCALIZATION_TABLE = "LocalizationTables";
  using MailListUpdateCallback = std::function<void(const std::vector<MailData>&)>;

  engine::Ref<engine::GameObject> _popupContainer;
  engine::Ref<engine::CanvasGroup> _backgroundCanvasGroup;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Text> _contentText;
  engine::Ref<engine::GameObject> _rewardSection;
  engine::Ref<engine::RectTransform> _rewardItemsContent;
  std::shared_ptr<const engine::GameObjectTemplate> _itemDisplayPrefab;  // one reward display
  engine::Ref<engine::Button> _receiveButton;
  engine::Ref<engine::Text> _receiveButtonText;
  float _animationDuration = 0.3f;

  const std::shared_ptr<MailData>& Mail() const { return _mailData; }
  bool IsReceiving() const { return isReceived; }
  size_t RewardDisplayCount() const { return _rewardDisplayComponents.size(); }

  void OnReceiveClicked();
  void OnCloseClicked();

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  void SetupMail(std::shared_ptr<MailData> mail);
  void ClearRewardDisplays();
  void UpdateReceiveButton(bool canReceive);
  engine::Task<> MarkAsReadAsync(std::shared_ptr<MailData> mail);
  engine::Task<> ReceiveAsync();
  static std::string TableText(const char* key);
  static void Toast(const char* key);

  std::shared_ptr<MailData> _mailData;
  std::vector<engine::Ref<ItemDisplayComponent>> _rewardDisplayComponents;
  engine::SequencePtr _showSequence;
  engine::Ref<ServerManager> _serverManager;
  engine::Ref<UIManager> _uiManager;
  bool isReceived = false;
  MailListUpdateCallback _mailListUpdateCallback;
};

}  // namespace game
