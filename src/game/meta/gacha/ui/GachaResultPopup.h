#pragma once
// The chips of a chip draw, one cell after the other (0.1 s apart, each growing from nothing),
// with buttons to draw the same gacha again (one or ten). The draw effect popup opens it with
// [EGachaType, list of chips] once its reveal has run, or hands an open one the next result
// (DisplayGachaResult). A draw again hides this popup and resets the effect popup, which brings
// it back with the new chips. Closing (close or background) closes the effect popup with it; a
// running cell creation ends with the opening that started it.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/assets/Asset.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/gacha/EGachaType.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class ChipInventoryItem;
class CurrencyManager;
class GachaManager;
class UIManager;

class GachaResultPopup : public UIBase {
 public:
  using ChipList = std::vector<std::shared_ptr<Chip>>;

  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::RectTransform> _chipDisplayArea;
  std::shared_ptr<const engine::GameObjectTemplate> _chipItemPrefab;
  engine::Ref<engine::Button> _singleGachaButton;
  engine::Ref<engine::Button> _tenGachaButton;
  engine::Ref<engine::Text> _singleGachaDescText;
  engine::Ref<engine::Text> _tenGachaDescText;
  engine::Ref<engine::Text> _singleGachaCostText;
  engine::Ref<engine::Text> _tenGachaCostText;
  engine::Ref<engine::Image> _singleGachaCostIcon;
  engine::Ref<engine::Image> _tenGachaCostIcon;

  float _chipAppearDelay = 0.1f;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  engine::Task<> DisplayGachaResult(ChipList chips);
  void OnAdditionalGachaButtonClicked(int32_t count);
  void OnCloseButtonClicked();

  EGachaType CurrentGachaType() const { return _currentGachaType; }
  const std::vector<engine::Ref<ChipInventoryItem>>& ChipItems() const { return _chipItems; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Task<> CreateChipItems(ChipList chips, engine::CancellationToken token);
  engine::Task<> DrawAgainAsync(int32_t count);
  void UpdateAdditionalGachaButtons();
  void OnAdditionalGachaResult(EGachaType type, const ChipList& chips);
  void OnChipItemClicked(ChipInventoryItem* item);
  void CancelChipCreation();
  void DestroyChipItems();
  void LoadIcons();
  void Subscribe();
  void Unsubscribe();

  EGachaType _currentGachaType = EGachaType::Rare;
  std::vector<engine::Ref<ChipInventoryItem>> _chipItems;
  std::map<ECurrencyType, std::shared_ptr<const engine::Sprite>> _currencyIcons;
  std::optional<engine::CancellationTokenSource> _lifetimeCts;
  std::shared_ptr<engine::CancellationTokenSource> _chipCreationCts;
  engine::SequencePtr _animationSequence;
  bool _subscribed = false;
};

}  // namespace game
