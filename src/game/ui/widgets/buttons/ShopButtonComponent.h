#pragma once
// A purchase button: a title, a currency icon and a price that reads red ("#FF0000") while the
// balance of that currency is below it, white otherwise (TextUtility::FormatCurrency). A tap on
// the button raises OnButtonClicked (the handler given to Initialize is its only one); a tap on
// the icon opens where that currency comes from (CostUIComponent::OpenCurrencySource).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"
#include "game/meta/currency/ECurrencyType.h"

namespace engine {
class GameObject;
}

namespace game {

struct CurrencyDataSO;

class ShopButtonComponent : public engine::Component {
 public:
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Button> _currencyIconButton;
  engine::Ref<engine::Image> _currencyIcon;
  engine::Ref<engine::Text> _costText;

  engine::Event<> OnButtonClicked;

  void Initialize(const std::string& title, std::shared_ptr<const CurrencyDataSO> currencyData, int32_t cost,
                  std::function<void()> callback);
  void SetTitle(const std::string& title);
  void SetCurrencyIcon(std::shared_ptr<const CurrencyDataSO> currencyData);
  void UpdateCostDisplay();
  void SetCost(int32_t cost);
  void SetActive(bool active);

  ECurrencyType CurrencyType() const { return _currencyType; }
  int32_t Cost() const { return _cost; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void HandleButtonClicked();
  void HandleCurrencyIconClicked();

  ECurrencyType _currencyType = static_cast<ECurrencyType>(-1);
  int32_t _cost = 0;
  std::shared_ptr<const CurrencyDataSO> _currencyData;
  bool _isInteractable = true;
  bool _bound = false;
};

}  // namespace game
