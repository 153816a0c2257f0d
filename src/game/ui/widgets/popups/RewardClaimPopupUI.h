#pragma once
// The popup that shows what the player has just received: one entry per reward (currency and
// item tiles in the map's order, then granted chips, equipment and Ark modules), sized to the
// number of entries, with an opening animation and sounds. A tap on an item tile opens its
// detail popup; the background tap closes: the caller's callback, then RewardPopupClosedMessage,
// then the popup hides (its closing publishes the message once more). The show operations grant
// nothing — callers credit the rewards themselves; ClaimRewards and ClaimTreasureBoxRewards grant.
//
// Open values (only read when the first is a reward map): (map) shows "Claim Rewards";
// (map, stage id, ETreasureBoxType, title?, description?, onClose?) the treasure-box form;
// otherwise (map, title?, description?, onClose?). The popup is kept and reused; every closing
// removes its entries.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tween/Sequence.h"
#include "game/battle/stage/ETreasureBoxType.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/equipment/Equipment.h"
#include "game/meta/currency/RewardMap.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

struct ArkModuleDataSO;
class ItemDisplayComponent;

class RewardClaimPopupUI : public UIBase {
 public:
  using OnCloseCallback = std::function<void()>;
  using ModuleList = std::vector<std::shared_ptr<const ArkModuleDataSO>>;

  static constexpr const char* DEFAULT_TITLE = "Claim Rewards";
  static constexpr const char* OPEN_SOUND = "RewardPopup";
  static constexpr const char* ITEM_APPEAR_SOUND = "RewardItemAppear";
  // The line at the panel's foot that tells the player how to close it (a tap on the background).
  static constexpr const char* TAP_TO_CLOSE_KEY = "reward_popup_tap_to_close";
  // Where the panel's middle stands, from the screen's middle.
  static constexpr float PANEL_Y = -29.0f;
  // The panel's rows, from its top edge down: the title band, the description (its middle
  // DESCRIPTION_TOP under the edge), the list (its top LIST_TOP under it, its height the popup's
  // scroll height); the panel's foot, FOOT_ROOM high, holds the closing line. Either height of the
  // panel leaves the foot its room under the list.
  static constexpr float DESCRIPTION_TOP = 95.0f;
  static constexpr float DESCRIPTION_HEIGHT = 42.0f;
  static constexpr float LIST_TOP = 116.0f;
  static constexpr float FOOT_ROOM = 68.0f;
  // How far below its place an entry starts its entrance, and the entrance times.
  static constexpr float ITEM_DROP_DISTANCE = 80.0f;
  static constexpr float ITEM_GROW_DURATION = 0.4f;
  static constexpr float ITEM_FADE_DURATION = 0.28f;
  // How much larger than their own size the entries of a short list may be drawn to fill the panel.
  static constexpr float MAX_TILE_SCALE = 2.0f;
  // A lone reward is the popup's moment: its tile drawn as large as the view holds over the room
  // its name takes under it (LONE_NAME_ROOM high, the name at LONE_NAME_FONT_SIZE, its middle
  // LONE_NAME_DROP under the tile, clear of the closing line below), the tile itself showing its
  // icon and amount.
  static constexpr float LONE_NAME_ROOM = 120.0f;
  static constexpr float LONE_NAME_DROP = 45.0f;
  static constexpr float LONE_NAME_FONT_SIZE = 48.0f;

  // ---- layout ----
  engine::Ref<engine::RectTransform> _popupContainer;
  engine::Ref<engine::Image> _dimBackground;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Text> _popupTitleText;
  engine::Ref<engine::Text> _popupDescriptionText;
  engine::Ref<engine::ScrollRect> _rewardScrollRect;
  // The line saying a tap closes the popup, at the panel's foot.
  engine::Ref<engine::Text> _tapToCloseText;
  // The light behind the tiles of a list that fits the view: centred on the rows and as large as
  // the panel holds round them (the panel's, not cut by the view); hidden for a list that scrolls.
  engine::Ref<engine::Image> _rewardGlow;
  // The name of a lone reward, under its tile; hidden for any other list.
  engine::Ref<engine::Text> _rewardNameText;
  engine::Ref<engine::RectTransform> _rewardScrollContent;
  std::shared_ptr<const engine::GameObjectTemplate> _itemDisplayPrefab;
  std::shared_ptr<const engine::GameObjectTemplate> _chipItemPrefab;
  std::shared_ptr<const engine::GameObjectTemplate> _equipmentItemPrefab;
  std::shared_ptr<const engine::GameObjectTemplate> _arkModuleIconPrefab;

  float _animationDuration = 0.3f;
  float _itemAnimationDelay = 0.1f;
  float _smallPopupHeight = 750.9f;
  float _smallScrollHeight = 565.422f;
  float _largePopupHeight = 1056.0f;
  float _largeScrollHeight = 869.88f;
  int32_t _itemCountThreshold = 10;

  // ---- show operations (store, write the texts, rebuild the entries; grant nothing) ----
  // title is shown as given; description is a localisation key (empty hides the text).
  void ShowAlreadyClaimedRewards(const RewardMap& rewards, const std::string& title = {},
                                 const std::string& description = {}, OnCloseCallback onClose = {});
  void ShowAlreadyClaimedRewards(const RewardMap& rewards, std::vector<Chip> grantedChips,
                                 std::vector<Equipment> grantedEquipments, const std::string& title = {},
                                 const std::string& description = {}, OnCloseCallback onClose = {});
  void ShowAlreadyClaimedRewards(const RewardMap& rewards, std::vector<Chip> grantedChips,
                                 std::vector<Equipment> grantedEquipments, ModuleList grantedModules,
                                 const std::string& title, const std::string& description, OnCloseCallback onClose);
  // The title is always the localised "purchase_completed"; the title argument is not used.
  void ShowPurchaseCompletionRewards(const RewardMap& rewards, const std::string& title = {},
                                     const std::string& description = {}, OnCloseCallback onClose = {});
  void ShowPurchaseCompletionRewards(const RewardMap& rewards, std::vector<Chip> grantedChips,
                                     std::vector<Equipment> grantedEquipments, const std::string& title,
                                     const std::string& description, OnCloseCallback onClose);
  void ShowRewards(const RewardMap& rewards, const std::string& title = {}, const std::string& description = {},
                   OnCloseCallback onClose = {});
  // Also remembers the stage's treasure box for ClaimTreasureBoxRewards.
  void ShowTreasureBoxRewards(const RewardMap& rewards, int32_t stageID, ETreasureBoxType boxType,
                              const std::string& title = {}, const std::string& description = {},
                              OnCloseCallback onClose = {});

  // ---- granting ----
  void ClaimRewards();
  void ClaimTreasureBoxRewards();

  // The callback, RewardPopupClosedMessage, then the popup hides.
  void ClosePopup();
  // The background tap: ClosePopup, then the click sound.
  void OnBackgroundClicked();

  static bool IsRandomChip(ECurrencyType type);
  static bool IsRandomEquipment(ECurrencyType type);
  std::shared_ptr<const CurrencyDataSO> GetCurrencyData(ECurrencyType type) const;

  // ---- state (tests, derived screens) ----
  const RewardMap& Rewards() const { return _rewards; }
  const std::vector<engine::Ref<ItemDisplayComponent>>& ItemDisplays() const { return _itemDisplayComponents; }
  const std::vector<engine::Ref<engine::GameObject>>& OtherEntries() const { return _otherComponents; }
  const std::vector<Chip>& GeneratedChips() const { return _generatedChips; }
  const std::vector<Equipment>& GeneratedEquipments() const { return _generatedEquipments; }
  const std::string& PopupTitle() const { return _popupTitle; }
  int32_t StageID() const { return _stageID; }
  ETreasureBoxType BoxType() const { return _boxType; }

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Present(const RewardMap& rewards, std::vector<Chip> chips, std::vector<Equipment> equipments,
               ModuleList modules, const std::string& title, const std::string& description, OnCloseCallback onClose);
  void ReadParams(const UIParams& param);
  void ApplyTexts();
  void RebuildEntries();
  void ClearEntries();
  void AddChipEntries();
  void AddEquipmentEntries();
  void AddModuleEntries();
  void ApplyLayoutSize();
  void PlayShowAnimation();
  void HoldGridDuring(engine::Sequence& sequence, bool hold);
  void OnRewardItemClicked(ECurrencyType type, int32_t amount);
  static engine::Task<> ResetScrollPositionAsync(engine::Ref<RewardClaimPopupUI> popup);

  RewardMap _rewards;
  std::vector<Chip> _generatedChips;
  std::vector<Equipment> _generatedEquipments;
  ModuleList _generatedModules;
  std::string _popupTitle;
  std::string _popupDescription;
  OnCloseCallback _onCloseCallback;
  int32_t _stageID = 0;
  ETreasureBoxType _boxType = ETreasureBoxType::FirstClear;
  std::vector<engine::Ref<ItemDisplayComponent>> _itemDisplayComponents;
  std::vector<engine::Ref<engine::GameObject>> _otherComponents;
  engine::SequencePtr _showSequence;
  bool _shouldRestoreTutorialBlocker = false;
};

}  // namespace game
