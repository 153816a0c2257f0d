#pragma once
// The chip gacha section of the shop's general tab: a Rare and an Epic panel, each with its
// single, ten and daily ad draw, the prices, the gacha's name, the guaranteed-draw counter and a
// probability button. The general tab calls Initialize at every opening of the shop screen and
// Cleanup at its closing. A paid draw opens the draw effect popup first and then asks the
// gacha manager; the drawn chips reach the effect popup through the manager's OnGachaResult.
// The panels follow currency changes of gems and both keys, and the ad countdown messages.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/gacha/EGachaType.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace pellum {
class IMessageBrokerService;
}

namespace game {

struct AdGachaCountdownData;
struct CurrencyChangedEventData;

class GachaUI : public engine::Component {
 public:
  using ChipList = std::vector<std::shared_ptr<Chip>>;

  engine::Ref<engine::Button> _rareSingleGachaButton, _rareTenGachaButton, _rareAdGachaButton, _rareProbabilityButton;
  engine::Ref<engine::Text> _rareSingleButtonText, _rareTenButtonText, _rareSingleCostText, _rareTenCostText;
  engine::Ref<engine::Image> _rareSingleCostIcon, _rareTenCostIcon;
  engine::Ref<engine::Text> _rareGuaranteedText;
  engine::Ref<engine::GameObject> _rareAdCountdownPanel;
  engine::Ref<engine::Text> _rareAdCountdownText, _rareGachaNameText;

  engine::Ref<engine::Button> _epicSingleGachaButton, _epicTenGachaButton, _epicAdGachaButton, _epicProbabilityButton;
  engine::Ref<engine::Text> _epicSingleButtonText, _epicTenButtonText, _epicSingleCostText, _epicTenCostText;
  engine::Ref<engine::Image> _epicSingleCostIcon, _epicTenCostIcon;
  engine::Ref<engine::Text> _epicGuaranteedText;
  engine::Ref<engine::GameObject> _epicAdCountdownPanel;
  engine::Ref<engine::Text> _epicAdCountdownText, _epicGachaNameText;

  engine::Ref<engine::RectTransform> _rareGuaranteedBox, _epicGuaranteedBox, _relicGuaranteedBox;

  void Initialize();
  void UpdateUI();
  void Cleanup();

  void OnGachaButtonClicked(EGachaType type, int32_t count);
  void OnAdGachaButtonClicked(EGachaType type);
  void OnProbabilityButtonClicked(EGachaType type);
  void OnGachaResult(EGachaType type, const ChipList& chips);
  void OnAdGachaCountdownUpdate(const AdGachaCountdownData& message);
  void OnCurrencyChange(const CurrencyChangedEventData& message);

  // "00:00:00" below one second, else hours, minutes and seconds in two digits each.
  static std::string FormatCountdownTime(int32_t seconds);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Panel {
    engine::Button* single;
    engine::Button* ten;
    engine::Button* ad;
    engine::Text* singleText;
    engine::Text* tenText;
    engine::Text* singleCost;
    engine::Text* tenCost;
    engine::Image* singleIcon;
    engine::Image* tenIcon;
    engine::Text* guaranteed;
    engine::GameObject* countdownPanel;
    engine::Text* countdownText;
    engine::Text* name;
  };
  Panel PanelOf(EGachaType type) const;
  void UpdateGachaUI(EGachaType type);
  void UpdateAdGachaUI(EGachaType type);
  void LoadIcons();
  engine::Task<> PaidDrawAsync(EGachaType type, int32_t count);
  engine::Task<> AdDrawAsync(EGachaType type);
  engine::Task<> RebuildLayoutAsync();
  void SubscribeResult();
  void UnsubscribeResult();
  void BindButtonsOnce();

  std::map<ECurrencyType, std::shared_ptr<const engine::Sprite>> _currencyIcons;
  pellum::IMessageBrokerService* _messageBroker = nullptr;
  bool _resultSubscribed = false;
  bool _buttonsBound = false;
};

}  // namespace game
