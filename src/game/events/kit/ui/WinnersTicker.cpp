/*
 * Shows winner messages on two text lines that trade places, using either fixed offsets or heights
 * measured from the layout. Start passes LoopAsync copies of the settings and of the measured
 * heights, so MeasureRestHeights affects only a later Start. For each record the loop takes the
 * text from MessageOf, slides the lines and waits one hold. The sequence and the pass count sit in
 * a State shared by ticker and loop, which lets Stop kill the slide and lets the coroutine do
 * without the ticker object.
 */
#include "game/events/kit/ui/WinnersTicker.h"

#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/kit/ui/LuckyEventPanel.h"
#include "game/meta/currency/CurrencyManager.h"

namespace game {

namespace {

// Gives null for a missing text or a transform of another type; callers then leave out the
// movement.
engine::RectTransform* TickerRectOf(engine::Text* text) {
  return text != nullptr ? dynamic_cast<engine::RectTransform*>(text->transform()) : nullptr;
}

void SetTickerHeight(engine::Text* text, float y) {
  if (engine::RectTransform* rect = TickerRectOf(text)) rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}

}  // namespace

// Every failed lookup returns an empty text, which LoopAsync takes as the sign to skip the record
// without a hold.
std::string WinnersTicker::MessageOf(const EventRecordListItem& entry) {
  if (!entry.rewardItem) return {};
  const auto currency = engine::EnumTryParse<ECurrencyType>(entry.rewardItem->item_id);
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  const auto data = currency && wallet != nullptr ? wallet->GetCurrencyData(*currency) : nullptr;
  if (data == nullptr) return {};
  return LocalizationManager::GetLocalizedTextFormat(LocalizationManager::Table("LocalizationTables"),
                                                     "goldenzergling_announce",
                                                     LuckyEventPanel::EscapeRichText(entry.nick_name),
                                                     LocalizationManager::GetLocalizedText(data->currencyName));
}

// This serves the fixed heights; with measured ones LoopAsync places both lines itself when it
// starts.
void WinnersTicker::ResetLines(engine::Text* first, engine::Text* second) const {
  SetTickerHeight(first, 0.0f);
  SetTickerHeight(second, -_settings.offset);
}

void WinnersTicker::MeasureRestHeights(engine::Text* first, engine::Text* second) {
  // Slides move the lines away from their layout places, so a later reading could take a height in
  // mid-slide for a resting one.
  if (_rest) return;
  engine::RectTransform* shown = TickerRectOf(first);
  engine::RectTransform* waiting = TickerRectOf(second);
  if (shown == nullptr || waiting == nullptr) return;
  const float visible = shown->anchoredPosition().y;
  const float hidden = waiting->anchoredPosition().y;
  // The leaving height mirrors the waiting one about the shown one: shown at 10 and waiting at -90
  // gives 10 + 100 = 110.
  _rest = RestHeights{visible, hidden, visible + (visible - hidden)};
}

void WinnersTicker::Start(engine::Ref<engine::Text> first, engine::Ref<engine::Text> second,
                          std::vector<EventRecordListItem> list) {
  Stop();
  _cts.emplace();
  LoopAsync(_state, _settings, std::move(first), std::move(second), std::move(list), _rest, _cts->Token()).Forget();
}

void WinnersTicker::Stop() {
  if (_state->sequence) _state->sequence->Kill();
  _state->sequence = nullptr;
  if (_cts) {
    _cts->Cancel();
    _cts->Dispose();
    _cts.reset();
  }
}

engine::Task<> WinnersTicker::LoopAsync(std::shared_ptr<State> state, Settings settings, engine::Ref<engine::Text> first,
                                        engine::Ref<engine::Text> second, std::vector<EventRecordListItem> list,
                                        std::optional<RestHeights> rest, engine::CancellationToken token) {
  // Unusable input is turned away here rather than in Start, which has stopped the previous run by
  // then.
  if (!first || !second || list.empty()) co_return;
  if (rest) {
    SetTickerHeight(first.Get(), rest->shown);
    SetTickerHeight(second.Get(), rest->waiting);
  }
  // Without measured heights and with the default offset, the shown line rests at 0 and leaves to
  // 120.
  const float shownY = rest ? rest->shown : 0.0f;
  const float leavingY = rest ? rest->leaving : settings.offset;
  bool isFirst = true;
  try {
    while (!token.IsCancellationRequested()) {
      bool shownAny = false;
      for (const EventRecordListItem& entry : list) {
        if (token.IsCancellationRequested() || !first || !second) co_return;
        const std::string message = MessageOf(entry);
        if (message.empty()) continue;
        engine::Text* incoming = isFirst ? second.Get() : first.Get();
        engine::Text* outgoing = isFirst ? first.Get() : second.Get();
        incoming->SetText(message);
        // The previous slide ends before either line is moved, so that two sequences do not pull
        // on the same line.
        if (state->sequence) state->sequence->Kill();
        // With measured heights this line is still above from its last exit, and without this step
        // it would come back in from the top.
        if (rest) SetTickerHeight(incoming, rest->waiting);
        engine::RectTransform* in = TickerRectOf(incoming);
        engine::RectTransform* out = TickerRectOf(outgoing);
        if (in != nullptr && out != nullptr) {
          engine::SequencePtr sequence = engine::Tweens::Sequence();
          sequence->Append(engine::Tweens::AnchorPos(out, {out->anchoredPosition().x, leavingY}, settings.slideSeconds));
          sequence->Join(engine::Tweens::AnchorPos(in, {in->anchoredPosition().x, shownY}, settings.slideSeconds));
          // Fixed heights: the leaving line drops below at once; measured ones: it stays above
          // until its next turn puts it at the waiting height.
          if (!rest) {
            engine::Ref<engine::RectTransform> leaving(out);
            const float below = -settings.offset;
            // The callback holds its own reference and height, so it needs neither the coroutine's
            // locals nor the ticker.
            sequence->AppendCallback([leaving, below] {
              if (leaving) leaving->SetAnchoredPosition({leaving->anchoredPosition().x, below});
            });
          }
          state->sequence = sequence;
        }
        shownAny = true;
        ++state->passes;
        co_await engine::Delay(settings.holdMs, settings.clock, token);
        // The roles swap only after a shown message, so the line just filled becomes the one that
        // leaves next.
        isFirst = !isFirst;
      }
      if (!shownAny) {
        // The list is fixed for the run, but the wallet is looked up again for each record, so a
        // later walk can succeed where this one found nothing, unless the settings end the ticker
        // here.
        if (settings.endWhenNothingShown) co_return;
        // A walk that found nothing to show waits one hold before the next, never spinning in place.
        ++state->passes;
        co_await engine::Delay(settings.holdMs, settings.clock, token);
      }
    }
  } catch (const engine::OperationCanceled&) {
  }
}

}  // namespace game
