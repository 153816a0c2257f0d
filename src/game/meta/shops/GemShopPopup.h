#pragma once
// The gem shop popup (popup layer, kept when hidden): the gem pack rows of GemShopList, rebuilt at
// every opening; the close and background buttons hide it and publish GemShopUIClosedMessage.
// Hidden, it stays cached with its rows and subscriptions until Cleanup or its destruction.
//
// Elements: "GemShopContent", "CloseButton", "Background".

#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/ui/Selectable.h"
#include "game/meta/shops/ui/GemShopUI.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Transform;
}

namespace game {

class GemShopPopup : public UIBase {
 public:
  engine::Ref<engine::Transform> _contentParent;
  std::shared_ptr<const engine::GameObjectTemplate> _itemPrefab;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundButton;

  const std::vector<engine::Ref<GemShopItemUI>>& Rows() const { return _list.Rows(); }
  void Close();
  // Ends the five subscriptions and destroys the rows (a hidden popup otherwise keeps both).
  void Cleanup();

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void OnDestroy() override;

 private:
  GemShopList _list{GemShopList::Style::Popup};
};

}  // namespace game
