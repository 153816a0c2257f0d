/*
 * Keeps recent gold changes in a fixed array that overwrites its oldest entry, and copies them as
 * text into crash report keys. Append moves the write position, and ToText uses that position and
 * the count to find the oldest entry. All state is static and has no lock here, so callers must
 * not use it from several threads at once.
 */
#include "game/meta/currency/CurrencyChangeRingBuffer.h"

#include "engine/platform/VendorServices.h"

namespace game {

std::array<CurrencyChangeRingBuffer::Entry, CurrencyChangeRingBuffer::CAPACITY> CurrencyChangeRingBuffer::_entries{};
int32_t CurrencyChangeRingBuffer::_writeIndex = 0;
int32_t CurrencyChangeRingBuffer::_count = 0;
// -1 means no save yet, so a first save of 0 raises no report.
int32_t CurrencyChangeRingBuffer::_lastSavedGold = -1;

namespace {

std::string OrUnknown(const std::string& text) { return text.empty() ? std::string("unknown") : text; }

}  // namespace

void CurrencyChangeRingBuffer::Append(int32_t before, int32_t delta, int32_t after, const std::string& caller) {
  _entries[static_cast<size_t>(_writeIndex)] = Entry{engine::DateTime::UtcNow(), before, delta, after, OrUnknown(caller)};
  // The position wraps from 9 to 0, while the count stops at 10.
  _writeIndex = (_writeIndex + 1) % CAPACITY;
  if (_count < CAPACITY) ++_count;
}

std::string CurrencyChangeRingBuffer::ToText() {
  if (_count == 0) return "(empty)";
  std::string text;
  // Once full, the next slot to be written holds the oldest entry. With _writeIndex 3 the order is
  // 3 to 9, then 0 to 2; before that, reading starts at 0.
  const int32_t start = _count == CAPACITY ? _writeIndex : 0;
  for (int32_t i = 0; i < _count; ++i) {
    const Entry& entry = _entries[static_cast<size_t>((start + i) % CAPACITY)];
    if (!text.empty()) text += '\n';
    text += entry.TimeUtc.ToString("HH:mm:ss.fff").value_or(std::string()) + "|" + entry.Caller +
            "|b=" + std::to_string(entry.Before) + "|d=" + std::to_string(entry.Delta) +
            "|a=" + std::to_string(entry.After);
  }
  return text;
}

void CurrencyChangeRingBuffer::OnSaveCurrencyEntry(int32_t currentGold, const std::string& gamerId) {
  if (currentGold == 0 && _lastSavedGold > 0) {
    // A failing reporter must not stop the save that called this.
    try {
      AttachToCrashReport("SaveZeroDetected", 0, -1, gamerId);
      engine::CrashReporterServices::Reporter().RecordException(
          "SuspiciousGoldZeroException",
          "SaveCurrencyDataAsync detected gold=0 (lastSavedGold=" + std::to_string(_lastSavedGold) + ")", "");
    } catch (...) {
    }
  }
  // Updated after the report, so gold_lastSaved still shows the amount before the drop. A second
  // save of 0 in a row then reports nothing.
  _lastSavedGold = currentGold;
}

void CurrencyChangeRingBuffer::AttachToCrashReport(const std::string& trigger, int32_t currentGold, int32_t serverGold,
                                                   const std::string& gamerId) {
  try {
    engine::ICrashReporter& reporter = engine::CrashReporterServices::Reporter();
    reporter.SetCustomKey("gold_trigger", OrUnknown(trigger));
    reporter.SetCustomKey("gold_current", std::to_string(currentGold));
    reporter.SetCustomKey("gold_server", std::to_string(serverGold));
    reporter.SetCustomKey("gold_lastSaved", std::to_string(_lastSavedGold));
    reporter.SetCustomKey("gold_gamerId", OrUnknown(gamerId));
    std::string ring = ToText();
    if (ring.size() > RING_BUFFER_KEY_LIMIT) ring.resize(RING_BUFFER_KEY_LIMIT);
    reporter.SetCustomKey("gold_ringBuffer", ring);
  } catch (...) {
  }
}

void CurrencyChangeRingBuffer::Reset() {
  _entries = {};
  _writeIndex = 0;
  _count = 0;
  _lastSavedGold = -1;
}

}  // namespace game
