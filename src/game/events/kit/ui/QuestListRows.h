#pragma once
// Pieces an event's quest popup builds its list from (the burger pyramid's and the lucky events'):
// the title with its fallback, following the quest service while the popup is open, one row per
// picked quest from the row template, and emptying the list.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/RLog.h"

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
