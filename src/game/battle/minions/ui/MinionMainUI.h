#pragma once
// The lobby's minion screen (opened by the headquarter hub's minion door, without parameters).
//  - MinionMainUI: two tabs (always opens on the gacha tab) under a currency bar; the total
//    elite-boss bonus shows on the management tab only. Gem and ticket changes refresh the gacha
//    tab while it is shown; nothing else does. The close button does nothing while the gacha
//    shop plays a draw presentation.
//  - MinionManagement: the two equip-slot panels and the sorted minion icons. In the edit mode
//    only unlocked minions are listed and a tap equips (first free slot) or unequips; outside it
//    a tap opens MinionUpgradeUI (on its promotion tab when a promotion is affordable).
//  - MinionInfomation: one equip-slot panel (preview, "{name} LV.{level}", four stars).
//  - MinionDisplayIcon: one list cell; also the guild rental office's cell (Initialize only).
// Elements: "GachaTabButton", "ManagementTabButton", "CloseButton", "EditButton", "DetailButton",
// and the icons "MinionIcon_{id}". All minion state is read and changed through MinionManager.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/ui/Color.h"
#include "game/battle/minions/ui/MinionPreview.h"
#include "game/data/PlainDataRecords.h"
#include "game/data/meta/MinionAssetRecords.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CurrencyManager;
class MinionGachaShop;
class MinionManager;
class RedDotComponent;
class RedDotManager;
class TopCurrencyBoxComponent;
struct CurrencyChangedEventData;

enum class MinionTabType : int32_t { MinionGacha = 0, MinionManagement = 1 };

inline constexpr const char* MINION_MANAGEMENT_NODE = "Lobby.Headquarter.Minion.MinionManagement";
inline constexpr const char* MINION_GACHA_NODE = "Lobby.Headquarter.Minion.MinionGacha";
// "Lobby.Headquarter.Minion.MinionManagement.{id}"
std::string MinionNodeId(int32_t minionId);

class MinionInfomation : public engine::Component {
 public:
  engine::Ref<MinionPreview> mpRenderer;
  engine::Ref<engine::Text> nameText;
  std::vector<engine::Ref<engine::Image>> starImages;
  std::shared_ptr<const engine::Sprite> starSprite;
  std::shared_ptr<const engine::Sprite> emptyStarSprite;
  std::string none = "minion_unEquipped";

  MinionPreview* MPRenderer() const { return mpRenderer.Get(); }
  void ShowPreview(int32_t minionId);
  void ClearPreview() { ClearInfo(); }
  void SetInfo(int32_t minionId);
  void ClearInfo();
  void UpdateStarDisplay(int32_t rank);
  void ClearStarDisplay();
};

class MinionDisplayIcon : public engine::Component {
 public:
  using DataPtr = std::shared_ptr<const MinionDataSO>;
  using ClickCallback = std::function<void(const DataPtr&, const MinionSaveData*)>;

  engine::Ref<engine::Button> thisIconButton;
  engine::Ref<engine::Image> _iconImage;
  engine::Ref<engine::Image> _rarityBackground;
  engine::Ref<engine::GameObject> _equippedOverlay, _levelOverlay, _lockedOverlay, _starOverlay;
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::Slider> _fragmentSlider;
  engine::Ref<engine::Text> _fragmentText;
  engine::Ref<engine::Image> _fragmentImage;
  std::vector<engine::Ref<engine::Image>> _starImages;
  std::shared_ptr<const engine::Sprite> _starSprite;
  std::shared_ptr<const engine::Sprite> _emptyStarSprite;
  engine::Ref<RedDotComponent> _unlockRedDot;

  void Initialize(DataPtr baseData, const MinionSaveData* saveData, ClickCallback onClickIcon);
  void RefreshUI();
  int32_t MinionId() const { return _baseData ? _baseData->id : 0; }
  bool IsOwned() const;
  int32_t GetCurrentFragments() const;
  int32_t GetRequiredFragmentsForUnlock() const;
  void OnIconClicked();

 protected:
  void OnDisable() override;

 private:
  void SetupRedDot();
  void LoadIcon();
  void LoadRarityBackground();
  void UpdateFragmentProgress();
  void UpdateStarDisplay(int32_t rank);
  void ClearStarDisplay();

  DataPtr _baseData;
  std::optional<MinionSaveData> _saveData;  // a copy: the record may be the manager's or a rental's
  ClickCallback _onClickIcon;
  RedDotManager* _redDotManager = nullptr;
};

class MinionManagement : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> _plusObjects;
  std::vector<engine::Ref<MinionInfomation>> minionInfos;
  engine::Ref<engine::Button> detailPopupButton;
  engine::Ref<engine::Text> _eliteBonusText;
  engine::Ref<engine::Transform> _contentRoot;
  std::shared_ptr<const engine::GameObjectTemplate> _iconPrefab;
  engine::Ref<engine::Button> _editButton;
  engine::Ref<engine::Image> _editButtonImage;
  engine::Ref<engine::Text> _editButtonText;
  std::shared_ptr<const engine::Sprite> _normalSprite, _editingSprite;
  std::string _normalTextKey = "sortie_edit";
  std::string _editingTextKey = "minion_edit_done";
  std::string statPopupTitleKey = "minion_profile_attack_power";

  void Initialize(MinionManager* minionManager);
  void Refresh();
  bool IsEquipState() const { return _isEquipState; }
  // The icons shown, in list order.
  std::vector<MinionDisplayIcon*> VisibleIcons() const;
  void OnEditButtonClicked();
  void OnClickIcon(const MinionDisplayIcon::DataPtr& baseData, const MinionSaveData* saveData);
  void OnClickDetailButton();

 protected:
  void OnDisable() override;

 private:
  void RefreshDisplay();
  void BuildSlots();
  MinionDisplayIcon* GetOrCreateIcon();
  void ClearContents();
  void ClearPreviews();
  void ShowEliteBonus();
  void UpdateEditButtonVisuals();

  bool _isEquipState = false;
  std::vector<engine::Ref<MinionDisplayIcon>> _iconPool;
  MinionManager* _manager = nullptr;
  RedDotManager* _redDotManager = nullptr;
};

class MinionMainUI : public UIBase {
 public:
  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;
  engine::Ref<MinionGachaShop> _gachaShop;
  engine::Ref<MinionManagement> _minionManagement;
  engine::Ref<engine::GameObject> _minionEliteBonusTotalRoot;
  engine::Ref<engine::Button> _GachaTab, _ManagementTab;
  engine::Ref<RedDotComponent> _gachaTabRedDot, _managementTabRedDot;
  engine::Ref<engine::Image> _gachaTabBgImage, _gachaTabIcon;
  engine::Ref<engine::Text> _gachaTabText;
  engine::Ref<engine::Image> _managementTabBgImage, _managementTabIcon;
  engine::Ref<engine::Text> _managementTabText;
  engine::Color _activeBgColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _inactiveBgColor{0.6f, 0.6f, 0.6f, 1.0f};
  engine::Color _activeIconColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _inactiveIconColor{0.7f, 0.7f, 0.7f, 1.0f};
  engine::Color _activeTextColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _inactiveTextColor{0.7f, 0.7f, 0.7f, 1.0f};
  engine::Ref<engine::Button> _closeButton;
  std::vector<ECurrencyType> gachaCurrency{ECurrencyType::Gold, ECurrencyType::Gem, ECurrencyType::MinionGachaCurrency,
                                           ECurrencyType::MinionUpgradeCurrency};
  std::vector<ECurrencyType> managementCurrency{ECurrencyType::Gold, ECurrencyType::Gem, ECurrencyType::MinionGachaCurrency,
                                                ECurrencyType::MinionUpgradeCurrency};

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void ChangeTab(MinionTabType tab);
  void OnGachaTabClicked() { ChangeTab(MinionTabType::MinionGacha); }
  void OnManagementTabClicked() { ChangeTab(MinionTabType::MinionManagement); }
  void Refresh();
  void SetGachaPlaying(bool isPlaying) { _isGachaPlaying = isPlaying; }
  bool IsGachaPlaying() const { return _isGachaPlaying; }
  MinionTabType ActiveTab() const { return activeTab; }
  void OnCurrencyChanged(const CurrencyChangedEventData& data);
  void OnCloseButtonClicked();

 private:
  void UpdateTabVisuals();
  void SetButtonVisual(engine::Image* bg, engine::Image* icon, engine::Text* text, bool isActive) const;

  MinionManager* minionManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  RedDotManager* _redDotManager = nullptr;
  MinionTabType activeTab = MinionTabType::MinionGacha;
  bool _isGachaPlaying = false;
};

}  // namespace game
