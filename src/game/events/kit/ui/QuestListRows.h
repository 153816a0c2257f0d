#pragma once
// Pieces an event's quest popup builds its list from (the burger pyramid's and the lucky events'):
// the title with its fallback, following the quest service while the popup is open, one row per
// picked quest from the row template, and emptying the list; and the popup frame both share.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/core/UIManager.h"

namespace game {

// The title's localised text, "이벤트 퀘스트" while the key has none.
inline void SetQuestPopupTitle(engine::Text& title, const std::string& key) {
  const std::string text = LocalizationManager::GetLocalizedText(key);
  title.SetText(text.empty() || text == key ? std::string("이벤트 퀘스트") : text);
}

// Stops following the service the popup follows (if any).
template <class Service>
void StopFollowingQuests(Service*& followed, const void* owner) {
  if (followed != nullptr) {
    followed->OnQuestProgressChanged.RemoveAll(owner);
    followed->OnQuestClaimed.RemoveAll(owner);
  }
  followed = nullptr;
}

// Follows the service's progress changes and claims: `rebuild` runs on each, until stopped.
template <class Progress, class Service>
void FollowQuests(Service*& followed, Service& service, const void* owner, const std::function<void()>& rebuild) {
  StopFollowingQuests(followed, owner);
  followed = &service;
  service.OnQuestProgressChanged.Add(owner, [rebuild](int32_t, const Progress&) { rebuild(); });
  service.OnQuestClaimed.Add(owner, [rebuild](int32_t) { rebuild(); });
}

// An event's quest popup (Popup layer): its title, the close and dim buttons (both only hide it),
// the list's root and its scroll view. While open it follows the quest service it showed and
// rebuilds the list on each change or claim; closing stops following and empties the list, and
// destroying it also lets go of its buttons.
template <class Progress, class Service>
class QuestListPopup : public UIBase {
 public:
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;
  engine::Ref<engine::Transform> _contentRoot;
  engine::Ref<engine::ScrollRect> _scrollRect;

  virtual void BuildList() = 0;
  virtual void ClearList() = 0;

  void OnClickClose() {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
  }

 protected:
  void OnCreate() override {
    UIBase::OnCreate();
    uiPosition = eUIPosition::Popup;
    for (const auto* button : {&_closeButton, &_backgroundCloseButton})
      if (*button) (*button)->onClick.Add(this, [this] { OnClickClose(); });
  }

  void Closed(const UIParams& param) override {
    UIBase::Closed(param);
    Unsubscribe();
    ClearList();
  }

  void OnDestroy() override {
    for (const auto* button : {&_closeButton, &_backgroundCloseButton})
      if (*button) (*button)->onClick.RemoveAll(this);
    Unsubscribe();
    UIBase::OnDestroy();
  }

  // The opened list: the title of `titleKey`, the rows, then following `service` (without one,
  // following stops).
  void ShowQuests(Service* service, const std::string& titleKey) {
    if (_titleText) SetQuestPopupTitle(*_titleText, titleKey);
    BuildList();
    if (service != nullptr) FollowQuests<Progress>(_subscribed, *service, this, [this] { BuildList(); });
    else Unsubscribe();
  }

  void Unsubscribe() { StopFollowingQuests(_subscribed, this); }
  // A built list starts at its top row.
  void ScrollListToTop() {
    if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(1.0f);
  }
  // Fits the popup's panel to `rowsHeight` of rows: the list grows up to the height it was built
  // with (beyond that it scrolls) and never shrinks under room for a couple of rows.
  void FitPanelToRows(float rowsHeight) {
    auto* list = _scrollRect ? _scrollRect->gameObject()->template GetComponent<engine::RectTransform>() : nullptr;
    auto* panel = list != nullptr ? dynamic_cast<engine::RectTransform*>(list->parent()) : nullptr;
    if (panel == nullptr) return;
    if (_fullListHeight <= 0.0f) _fullListHeight = list->sizeDelta().y;
    FitPanelAroundArea(*panel, *list, std::clamp(rowsHeight, MIN_LIST_HEIGHT, _fullListHeight));
  }

  static constexpr float MIN_LIST_HEIGHT = 320.0f;

 private:
  Service* _subscribed = nullptr;
  float _fullListHeight = 0.0f;
};

// Destroys every row under the list's root (last first).
inline void DestroyQuestRows(engine::Transform* root) {
  if (root == nullptr) return;
  for (int32_t i = root->childCount() - 1; i >= 0; --i)
    if (engine::Transform* child = root->GetChild(i)) engine::Object::Destroy(child->gameObject());
}

// One row from the template under `root`, named `name`; null (logged as `missing`, the copy
// destroyed) when the template has no `Row`.
template <class Row>
Row* InstantiateQuestRow(const engine::GameObjectTemplate& prefab, engine::Transform* root, const char* missing,
                         const std::string& name) {
  engine::GameObject* created = engine::Object::Instantiate(prefab, root);
  auto* row = created != nullptr ? created->GetComponent<Row>() : nullptr;
  if (row == nullptr) {
    RLog::LogError(missing);
    if (created != nullptr) engine::Object::Destroy(created);
    return nullptr;
  }
  created->SetName(name);
  return row;
}

}  // namespace game
