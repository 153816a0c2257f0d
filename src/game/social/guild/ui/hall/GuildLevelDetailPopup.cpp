/*
 * Pages through the rows of the guild level table, showing up to four effects for one level at a
 * time. Opening builds the lines, binds the buttons, subscribes to guild messages and then shows
 * the page of the guild's level; closing undoes all of this. Every page change goes through
 * ShowPage, which clamps the level, fills the lines and hands a direction to PlaySlide. A slide
 * switches the layout group off while it moves the lines, so whatever ends a slide on a living
 * popup has to switch it on again.
 */
#include "game/social/guild/ui/hall/GuildLevelDetailPopup.h"

#include <algorithm>
#include <functional>

#include "engine/object/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/GuildMessages.h"
#include "game/core/util/RLog.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/ui/hall/GuildLevelEffectSlot.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {
GuildLevelTableModule* LevelTable() {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  return guild != nullptr ? guild->LevelTable() : nullptr;
}
// Borrowed from the manager's cache and fetched anew for each use; null without a manager or a
// cached guild.
const Guild* CachedGuild() {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  return guild != nullptr ? guild->CachedMyGuild().get() : nullptr;
}
}  // namespace

void GuildLevelDetailPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

GuildLevelEffectSlot* GuildLevelDetailPopup::Line(int index) const {
  return index >= 0 && index < SlotCount ? _spawnedSlots[static_cast<size_t>(index)].Get() : nullptr;
}

void GuildLevelDetailPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Zero means no page has been shown yet, which keeps the first page from sliding in.
  _currentPageLevel = 0;
  // The lines must exist before ShowGuildLevelPage at the end, since ShowPage skips missing ones.
  CreateLines();
  auto close = [] {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GuildLevelDetailPopup>();
  };
  GuildUtils::BindButton(_prevButton.Get(), [this] { OnPrevClicked(); });
  GuildUtils::BindButton(_nextButton.Get(), [this] { OnNextClicked(); });
  GuildUtils::BindButton(_closeButton.Get(), close);
  GuildUtils::BindButton(_backgroundButton.Get(), close);
  Subscribe();
  ShowGuildLevelPage();
}

// Lines, buttons and subscriptions are still in place from Opened, so only the content is drawn
// again, from the guild's level and without a slide.
void GuildLevelDetailPopup::OnShowWhileOpen(const UIParams& param) {
  UIBase::OnShowWhileOpen(param);
  ShowGuildLevelPage();
}

void GuildLevelDetailPopup::ShowGuildLevelPage() {
  const Guild* guild = CachedGuild();
  DrawHeader(guild);
  // ShowPage clamps to this range, so it has to be read first. Without a guild the lowest level is
  // shown.
  ReadLevelRange();
  ShowPage(guild != nullptr ? guild->Level : _minLevel, false);
}

void GuildLevelDetailPopup::Closed(const UIParams& param) {
  // The slide goes first, as its tweens work on the lines destroyed below.
  StopSlide();
  Unsubscribe();
  for (const auto& button : {_prevButton, _nextButton, _closeButton, _backgroundButton}) GuildUtils::UnbindButton(button.Get());
  for (auto& line : _spawnedSlots) {
    if (GuildLevelEffectSlot* slot = line.Get()) engine::Object::Destroy(slot->gameObject());
    // An emptied reference is what makes CreateLines build the line again at the next opening.
    line.Reset();
  }
  for (auto& group : _slotCanvasGroups) group.Reset();
  UIBase::Closed(param);
}

void GuildLevelDetailPopup::OnDestroy() {
  Unsubscribe();
  // Only the sequence is killed here; unlike StopSlide, this leaves the layout group and the
  // canvas groups untouched during destruction.
  if (_slotSequence) _slotSequence->Kill();
  _slotSequence.reset();
}

void GuildLevelDetailPopup::Subscribe() {
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  // The flag prevents double subscription. It stays false when there is no broker, so Unsubscribe
  // then has nothing to do.
  if (broker == nullptr || _subscribed) return;
  broker->Subscribe<GuildLeftMessage>(this, std::function<void(const GuildLeftMessage&)>([](const GuildLeftMessage&) {
                                        if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GuildLevelDetailPopup>();
                                      }));
  // Guild changes redraw the header only; the page the player is reading stays where it is.
  broker->Subscribe<GuildUpdatedMessage>(
      this, std::function<void(const GuildUpdatedMessage&)>([this](const GuildUpdatedMessage& m) { DrawHeader(m.Guild.get()); }));
  broker->Subscribe<GuildLevelUpMessage>(
      this, std::function<void(const GuildLevelUpMessage&)>([this](const GuildLevelUpMessage&) { DrawHeader(CachedGuild()); }));
  _subscribed = true;
}

void GuildLevelDetailPopup::Unsubscribe() {
  if (!_subscribed) return;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Unsubscribe<GuildLeftMessage>(this);
    broker->Unsubscribe<GuildUpdatedMessage>(this);
    broker->Unsubscribe<GuildLevelUpMessage>(this);
  }
  _subscribed = false;
}

void GuildLevelDetailPopup::CreateLines() {
  if (!_slotTemplate || !_slotContent) {
    RLog::LogError("[GuildLevelDetailPopup] 효과 슬롯 템플릿 또는 부모가 설정되지 않았습니다.");
    return;
  }
  if (!_slotContentLayout) _slotContentLayout.Reset(_slotContent->GetComponent<engine::LayoutGroup>());
  for (int i = 0; i < SlotCount; ++i) {
    auto& line = _spawnedSlots[static_cast<size_t>(i)];
    // Lines that are still alive are kept, so a repeated call fills only the gaps.
    if (line) continue;
    engine::GameObject* go = engine::Object::Instantiate(*_slotTemplate, _slotContent->transform());
    go->SetName("GuildLevelEffectSlot_" + std::to_string(i + 1));
    auto* group = go->GetComponent<engine::CanvasGroup>();
    // The fade needs a canvas group, so one is added when the template brings none.
    if (group == nullptr) group = go->AddComponent<engine::CanvasGroup>();
    line.Reset(go->GetComponent<GuildLevelEffectSlot>());
    _slotCanvasGroups[static_cast<size_t>(i)].Reset(group);
  }
}

// Takes the first and last rows as the bounds, which relies on the table being in ascending level
// order. Without a usable table the range is 1 to 1.
void GuildLevelDetailPopup::ReadLevelRange() {
  GuildLevelTableModule* table = LevelTable();
  if (table == nullptr || table->All().empty() || !table->All().front() || !table->All().back()) {
    _minLevel = _maxLevel = 1;
    return;
  }
  _minLevel = table->All().front()->clanLevel;
  _maxLevel = table->All().back()->clanLevel;
}

void GuildLevelDetailPopup::DrawHeader(const Guild* guild) {
  GuildUtils::BindLevelExp(guild, _levelText.Get(), _expText.Get(), _expSlider.Get());
}

void GuildLevelDetailPopup::ShowPage(int32_t level, bool animate) {
  // With a range of 1 to 10, a request for 12 shows 10. The inner max keeps the upper bound from
  // falling below the lower one, which std::clamp does not allow.
  level = std::clamp(level, _minLevel, std::max(_minLevel, _maxLevel));
  const int32_t previous = _currentPageLevel;
  _currentPageLevel = level;
  GuildLevelTableModule* table = LevelTable();
  const ClanLevelDataData* row = table != nullptr ? table->GetByLevel(level) : nullptr;
  GuildUtils::SetText(_pageLevelText.Get(), engine::Format("Lv.{0}", level));
  for (int i = 0; i < SlotCount; ++i) {
    GuildLevelEffectSlot* line = Line(i);
    if (line == nullptr) continue;
    // A level without a row still gets its page number, but all its lines are hidden.
    if (row == nullptr) {
      line->Clear();
      continue;
    }
    switch (i) {
      case 0: line->Bind(row->clanLevelDesc, row->arg1); break;
      case 1: line->Bind(row->clanLevelDesc2, row->arg2); break;
      case 2: line->Bind(row->clanLevelDesc3, row->arg3); break;
      default: line->Bind(row->clanLevelDesc4, row->arg4); break;
    }
  }
  // Only the previous button is disabled at its end. The next button stays usable on the last
  // level because OnNextClicked answers there with a toast.
  GuildUtils::SetInteractable(_prevButton.Get(), level > _minLevel);
  int direction = 0;
  // Going from 3 to 4 gives 1, from 4 to 3 gives -1; the same level, a first page or an unanimated
  // call gives 0.
  if (animate && previous != 0) direction = level > previous ? 1 : level < previous ? -1 : 0;
  // Called even for 0, because PlaySlide first stops any slide still running from the page before.
  PlaySlide(direction);
}

void GuildLevelDetailPopup::OnPrevClicked() {
  if (_currentPageLevel > _minLevel) ShowPage(_currentPageLevel - 1, true);
}

void GuildLevelDetailPopup::OnNextClicked() {
  if (_currentPageLevel < _maxLevel) {
    ShowPage(_currentPageLevel + 1, true);
  } else {
    GuildUtils::Toast("max_level_toast");
  }
}

// Restores the resting look after a cut: the layout group takes over the positions again and every
// line is fully opaque.
void GuildLevelDetailPopup::StopSlide() {
  if (_slotSequence) _slotSequence->Kill();
  _slotSequence.reset();
  if (engine::LayoutGroup* layout = _slotContentLayout.Get()) layout->SetEnabled(true);
  for (const auto& group : _slotCanvasGroups)
    if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(1.0f);
}

void GuildLevelDetailPopup::PlaySlide(int direction) {
  StopSlide();
  engine::GameObject* content = _slotContent.Get();
  if (direction == 0 || content == nullptr) return;
  // Filling the page may have shown or hidden lines, so the layout is settled now; the positions
  // read below are the ones the slide must end on.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content->GetComponent<engine::RectTransform>());
  // Left on, the layout group could put the lines back in place during the slide.
  if (engine::LayoutGroup* layout = _slotContentLayout.Get()) layout->SetEnabled(false);
  _slotSequence = engine::Tweens::Sequence();
  // The callbacks hold a reference they can test instead of a bare this, as the popup may be
  // destroyed before they run.
  engine::Ref<GuildLevelDetailPopup> self(this);
  _slotSequence->SetLink([self] { return static_cast<bool>(self); });
  for (int i = 0; i < SlotCount; ++i) {
    GuildLevelEffectSlot* line = Line(i);
    if (line == nullptr || !line->gameObject()->activeSelf()) continue;
    auto* rect = line->GetComponent<engine::RectTransform>();
    engine::CanvasGroup* group = _slotCanvasGroups[static_cast<size_t>(i)].Get();
    if (rect == nullptr) continue;
    const engine::Vector2 rest = rect->anchoredPosition();
    // Forward, a line resting at x 100 starts at 340 and moves left; backward it starts at -140
    // and moves right.
    rect->SetAnchoredPosition({rest.x + SlotSlideDistance * static_cast<float>(direction), rest.y});
    if (group != nullptr) group->SetAlpha(0.0f);
    const float delay = static_cast<float>(direction < 0 ? i : SlotCount - 1 - i) * SlotAnimStagger;
    auto slide = engine::Tweens::AnchorPos(rect, rest, SlotAnimDuration);
    slide->SetEase(engine::Ease::OutQuint);
    _slotSequence->Insert(delay, slide);
    if (group != nullptr) {
      auto fade = engine::Tweens::Fade(group, 1.0f, SlotFadeDuration);
      fade->SetEase(engine::Ease::OutQuad);
      _slotSequence->Insert(delay, fade);
    }
  }
  _slotSequence->OnComplete([self] {
    GuildLevelDetailPopup* popup = self.Get();
    if (popup == nullptr) return;
    if (engine::LayoutGroup* layout = popup->_slotContentLayout.Get()) layout->SetEnabled(true);
    // Dropping the sequence is also what makes IsSliding return false.
    popup->_slotSequence.reset();
  });
}

}  // namespace game
