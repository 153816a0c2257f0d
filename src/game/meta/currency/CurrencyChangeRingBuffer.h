#pragma once
// The log of the last ten gold changes (one per process, all state static). It is attached to the
// crash report when gold is about to be saved as 0 after a save of more than 0, and when the
// server sends an all-zero wallet, so such a report shows where the gold went.

#include <array>
#include <cstdint>
#include <string>

#include "engine/util/DateTime.h"

namespace game {

class CurrencyChangeRingBuffer {
 public:
  static constexpr int32_t CAPACITY = 10;
  static constexpr size_t RING_BUFFER_KEY_LIMIT = 1000;

  struct Entry {
    engine::DateTime TimeUtc;
    int32_t Before = 0;
    int32_t Delta = 0;
    int32_t After = 0;
    std::string Caller;
  };

  // Appends one change (an empty caller is written "unknown"), at the device's UTC time.
  static void Append(int32_t before, int32_t delta, int32_t after, const std::string& caller);
  // "(empty)", or one "HH:mm:ss.fff|caller|b=..|d=..|a=.." line per entry, oldest first.
  static std::string ToText();
  // Before a currency save: a save of 0 after a save above 0 attaches the log ("SaveZeroDetected")
  // and records the non-fatal SuspiciousGoldZeroException; then the last saved gold is `currentGold`.
  static void OnSaveCurrencyEntry(int32_t currentGold, const std::string& gamerId);
  // Sets the six "gold_…" custom keys of the crash report; a failure is swallowed.
  static void AttachToCrashReport(const std::string& trigger, int32_t currentGold, int32_t serverGold,
                                  const std::string& gamerId);

  static int32_t LastSavedGold() { return _lastSavedGold; }
  static int32_t Count() { return _count; }
  // Back to the start-of-process state (tests).
  static void Reset();

 private:
  static std::array<Entry, CAPACITY> _entries;
  static int32_t _writeIndex;
  static int32_t _count;
  static int32_t _lastSavedGold;
};

}  // namespace game
