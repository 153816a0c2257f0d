#pragma once
// The gem packs, in two places with the same rows ("GemShopItem_{itemID}", by pack id): the gem
// section of the General page (GemShopUI, built at the page's Initialize, destroyed at Cleanup)
// and the gem shop popup (GemShopPopup, rebuilt at every opening; its close and background buttons
// hide it and publish GemShopUIClosedMessage). Both redraw a row on its purchase message, every row
// on currency changes and when the store becomes ready, and toast failed store purchases (the
// section with the failure's own text, the popup with "iap_purchase_failed") and a store that
// cannot be set up. A row's request starts the pack's store purchase; the gems come only with the
// purchase service's completion.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "game/meta/shops/ui/GemShopItemUI.h"

namespace engine {
class Transform;
}

namespace pellum {
class IMessageBrokerService;
}

namespace game {

// The rows and subscriptions both screens share.
class GemShopList {
 public:
  enum class Style { Section, Popup };
  static constexpr const char* ROW_NAME_PREFIX = "GemShopItem_";
  static constexpr const char* LOG_PREFIX = "[GemShopUI] ";

  explicit GemShopList(Style style) : _style(style) {}
  void Build(engine::Component& owner, engine::Transform* parent, const engine::GameObjectTemplate* rowTemplate);
  void Subscribe(engine::Component& owner);
  void Unsubscribe(engine::Component& owner);
  void DestroyRows();
  void UpdateAll();
  const std::vector<engine::Ref<GemShopItemUI>>& Rows() const { return _rows; }
  // The failure text of a store purchase for this screen.
  std::string FailureText(const std::string& errorKey) const;
  // The toast of a failure whose own text could not be shown.
  std::string FallbackFailureText() const;

 private:
  Style _style;
  std::vector<engine::Ref<GemShopItemUI>> _rows;
  pellum::IMessageBrokerService* _broker = nullptr;
};

class GemShopUI : public engine::Component {
 public:
  engine::Ref<engine::Transform> _contentParent;
  std::shared_ptr<const engine::GameObjectTemplate> _itemPrefab;

  void Initialize();
  void Cleanup();
  const std::vector<engine::Ref<GemShopItemUI>>& Rows() const { return _list.Rows(); }
  static engine::Task<> OnItemPurchaseRequested(int32_t itemID);

 protected:
  void OnDestroy() override;

 private:
  GemShopList _list{GemShopList::Style::Section};
};

}  // namespace game
