#pragma once
// Confirms sending one gift box of a grade the player holds (opened with its ClanGiftDataData
// row; without one it closes itself): the box, what claimers share and how many may claim. Send
// posts the box to the guild chat behind the loading popup, one request at a time; success takes
// one box locally and closes, a refusal toasts and leaves the popup usable.

#include <optional>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/guild/GuildTableRecords.h"
#include "game/ui/core/UIBase.h"

namespace game {

class GuildGiftSendConfirmPopup : public UIBase {
 public:
  engine::Ref<engine::Image> _boxImage;
  engine::Ref<engine::Image> _rewardCurrencyImage;
  engine::Ref<engine::Text> _rewardAmountText;
  engine::Ref<engine::Text> _maxClaimersText;
  engine::Ref<engine::Button> _sendButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundButton;

  void Bind(const ClanGiftDataData& row);
  void OnSendClicked();
  bool IsSending() const { return _isSending; }
  const std::optional<ClanGiftDataData>& Row() const { return _row; }

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void OnShowWhileOpen(const UIParams& param) override;

 private:
  static std::optional<ClanGiftDataData> ParseRow(const UIParams& param);
  engine::Task<> SendAsync(ClanGiftDataData row);
  void OnCloseClicked();

  std::optional<ClanGiftDataData> _row;
  bool _isSending = false;
};

}  // namespace game
