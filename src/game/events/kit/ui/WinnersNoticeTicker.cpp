/*
 * Writes the winners' messages in turn into two text lines and slides the lines past each other.
 * Start gives the RunAsync coroutine its own list and shares the current sequence and the pass
 * counter with it, so the coroutine never touches the ticker object and may outlast it. Stop
 * reaches it through the cancellation token and that shared sequence.
 */
#include "game/events/kit/ui/WinnersNoticeTicker.h"

#include <string>
#include <utility>

#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/kit/ui/LuckyEventPanel.h"
#include "game/meta/currency/CurrencyManager.h"

namespace game {

void WinnersNoticeTicker::Start(engine::Ref<engine::Text> line1, engine::Ref<engine::Text> line2,
                                std::vector<EventRecordListItem> list) {
  Stop();
  if (!line1 || !line2 || list.empty()) return;
  _cts.emplace();
  RunAsync(std::move(line1), std::move(line2), std::move(list), _sequence, _passes, _cts->Token()).Forget();
}

void WinnersNoticeTicker::Stop() {
  // Cancelling the token ends only the coroutine's wait; a slide under way has to be killed
  // separately.
  if (*_sequence) (*_sequence)->Kill();
  *_sequence = nullptr;
  if (_cts) {
    _cts->Cancel();
    _cts->Dispose();
    _cts.reset();
  }
}

engine::Task<> WinnersNoticeTicker::RunAsync(engine::Ref<engine::Text> line1, engine::Ref<engine::Text> line2,
                                             std::vector<EventRecordListItem> list,
                                             std::shared_ptr<engine::SequencePtr> sequence, std::shared_ptr<int32_t> passes,
                                             engine::CancellationToken token) {
  bool isFirst = true;
  try {
    while (!token.IsCancellationRequested()) {
      bool shownAny = false;
      for (const EventRecordListItem& entry : list) {
        if (token.IsCancellationRequested() || !line1 || !line2) co_return;
        if (!entry.rewardItem) continue;
        const auto currency = engine::EnumTryParse<ECurrencyType>(entry.rewardItem->item_id);
        CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
        const auto data = currency && wallet != nullptr ? wallet->GetCurrencyData(*currency) : nullptr;
        // An item id that does not parse, an absent wallet and a currency without data all end
        // here, and the record is passed over without a hold.
        if (data == nullptr) continue;
        const std::string message = LocalizationManager::GetLocalizedTextFormat(
            LocalizationManager::Table("LocalizationTables"), "goldenzergling_announce",
            LuckyEventPanel::EscapeRichText(entry.nick_name), LocalizationManager::GetLocalizedText(data->currencyName));
        // While isFirst is true, line1 is on show and line2 comes in. The flag flips only after a
        // hold, so skipped records do not upset the alternation.
        engine::Text* incoming = isFirst ? line2.Get() : line1.Get();
        engine::Text* outgoing = isFirst ? line1.Get() : line2.Get();
        incoming->SetText(message);
        if (*sequence) (*sequence)->Kill();
        auto* in = dynamic_cast<engine::RectTransform*>(incoming->transform());
        auto* out = dynamic_cast<engine::RectTransform*>(outgoing->transform());
        if (in != nullptr && out != nullptr) {
          engine::SequencePtr slide = engine::Tweens::Sequence();
          slide->Append(engine::Tweens::AnchorPos(out, {out->anchoredPosition().x, NoticeOffset}, NoticeSlideSeconds));
          // Join runs this tween alongside the one before it: the old line goes to 120 while the
          // new one goes to 0, each keeping its own x.
          slide->Join(engine::Tweens::AnchorPos(in, {in->anchoredPosition().x, 0.0f}, NoticeSlideSeconds));
          engine::Ref<engine::RectTransform> leaving(out);
          // Once above at 120, the old line jumps to -120 so that its next entry starts from
          // below.
          slide->AppendCallback([leaving] {
            if (leaving) leaving->SetAnchoredPosition({leaving->anchoredPosition().x, -NoticeOffset});
          });
          *sequence = slide;
        }
        shownAny = true;
        ++*passes;
        co_await engine::Delay(NoticeHoldMs, engine::DelayType::Scaled, token);
        isFirst = !isFirst;
      }
      if (!shownAny) {
        ++*passes;
        co_await engine::Delay(NoticeHoldMs, engine::DelayType::Scaled, token);
      }
    }
  } catch (const engine::OperationCanceled&) {
  }
}

}  // namespace game
