#pragma once
// The popup that lists the cards a hero or unit upgrade has just unlocked, shown in the lobby by
// the upgrade managers: the "ui_newcard" title, a message by the number of cards and one card cell
// per card. It fades and scales in on scaled time and takes taps only once fully shown; a tap
// anywhere (the background button) hides it again. An open tutorial blocker is hidden while the
// popup is up and brought back when it closes; the close action, when one was given, runs after.
//
// Open values: (card or card list, unit name?, close action?); any other first value shows
// nothing. The popup is kept and reused: every ShowCardsUnlock replaces the cells. Install binds
// the popup's opener as ICardUnlockPopup, so the upgrade managers' requests open it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tween/Sequence.h"
#include "game/meta/upgrades/CardUnlockPopupRequest.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

struct CardDataSO;
class UnitCardItem;

class CardUnlockPopupUI : public UIBase {
 public:
  using CardList = std::vector<std::shared_ptr<CardDataSO>>;
  using OnCloseCallback = std::function<void()>;

  static constexpr const char* DEFAULT_UNIT_NAME = "Unit";
  static constexpr const char* TITLE_KEY = "ui_newcard";

  // ---- layout ----
  engine::Ref<engine::RectTransform> _popupContainer;
  engine::Ref<engine::CanvasGroup> _backgroundCanvasGroup;
  engine::Ref<engine::CanvasGroup> _popupCanvasGroup;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _messageText;
  engine::Ref<engine::Transform> _cardContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _cardItemPrefab;
  float _showDuration = 0.3f;
  float _hideDuration = 0.2f;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  void ShowCardsUnlock(const CardList* cards, const std::string* unitName, OnCloseCallback onClose);
  void ShowCardsUnlock(const CardList& cards, const std::string& unitName, OnCloseCallback onClose) {
    ShowCardsUnlock(&cards, &unitName, std::move(onClose));
  }
  void ShowCardUnlock(std::shared_ptr<CardDataSO> card, const std::string* unitName, OnCloseCallback onClose);

  // The message for a number of cards and a unit name.
  static std::string BuildMessage(size_t count, const std::string& unitName);

  const CardList& UnlockedCards() const { return _unlockedCards; }
  const std::vector<engine::Ref<UnitCardItem>>& SpawnedCardItems() const { return _spawnedCardItems; }
  bool ShouldRestoreTutorialBlocker() const { return _shouldRestoreTutorialBlocker; }
  void OnConfirmClicked();

  // Binds the opener that shows this popup for the upgrade managers (once; later calls do nothing).
  static void Install();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void PlayShowAnimation();
  void PlayHideAnimation();
  void StopAnimation();
  void ClearCardItems();

  engine::SequencePtr _animationSequence;
  OnCloseCallback _onCloseCallback;
  std::vector<engine::Ref<UnitCardItem>> _spawnedCardItems;
  CardList _unlockedCards;
  std::string _unitName;
  bool _shouldRestoreTutorialBlocker = false;
};

}  // namespace game
