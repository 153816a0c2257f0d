#pragma once
// The clear guide (a popup the lobby queues for a player who keeps losing a standard stage): up to
// five boxes, each closing the popup and opening a way past the stage: the stage's clear list and
// the elite stages always, then enhancing equipment, upgrading the hero and upgrading a unit only
// while the player can do so now. The list shrinks from the bottom with fewer boxes (bottom inset
// 20 + (5 - n) x 280). Every layout reference is optional. Main thread only.

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UIBase.h"

namespace game {

class ClearGuideBox;
struct ClearGuideData;
class ResourceManager;
class UIManager;

class ClearGuidePopup : public UIBase {
 public:
  static constexpr float cellSizeOfBox = 280.0f;
  static constexpr float originalBottom = 20.0f;
  static constexpr int32_t MAX_BOXES = 5;

  std::shared_ptr<const engine::GameObjectTemplate> boxPrefab;
  engine::Ref<engine::Transform> boxParent;
  engine::Ref<engine::Button> exitButton;
  engine::Ref<engine::RectTransform> bgImage;
  engine::Ref<engine::RectTransform> scrollView;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void Hide();
  void ClearBoxs();
  void CreateAndEnqueueBox(std::function<void()> action, const std::string& iconPath, const std::string& textKey);
  void EnqueueClearList();
  void EnqueueEliteStage();
  void EnqueueEnhance();
  void EnqueueHeroUpgrade();
  void EnqueueUnitUpgrade();
  void TryEnqueueEnhance();
  void TryEnqueueHeroUpgrade();
  void TryEnqueueUnitUpgrade();
  // Some equipped item can be enhanced now (false without the equipment manager).
  bool CanEnhance() const;
  bool CanHeroUpgrade() const;
  bool CanUnitUpgrade() const;
  void ChangeSize();
  void ResetSize();
  void OpenClearList();
  void OpenEliteStage();
  void OpenEnhance();
  void OpenHeroUpgrade();
  void OpenUnitUpgrade();

  const std::deque<engine::Ref<ClearGuideBox>>& Boxes() const { return boxQueue; }

 private:
  std::shared_ptr<const ClearGuideData> clearGuideData;
  std::deque<engine::Ref<ClearGuideBox>> boxQueue;
  ResourceManager* resourceManager = nullptr;
  UIManager* uiManager = nullptr;
};

}  // namespace game
