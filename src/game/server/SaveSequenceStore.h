#pragma once
// The client's save sequence of each account, kept in the data folder beside the credentials
// ("save-sequence.json": {"<gamerId>": N}, readable by its owner only). Every save write and every
// request whose effect must not happen twice takes the next number before it is sent, and the
// number is on disk before Next returns, so a write of a later run (after a crash included) always
// carries a higher number than every write before it. A login tells the account's last number the
// server applied (RaiseTo), so a device that lost the file goes on above it.
//
// Static: every call reads the file and writes it back under "<file>.lock", so two runs on one
// data folder never hand out the same number; the process also keeps the highest number it
// handed out per account, so its numbers keep rising when the file cannot be written. A file that
// cannot be read as such a record is logged, moved aside, and counting starts again from the
// server's number at the next login. Main thread or not: each call is complete in itself.

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class SaveSequenceStore {
 public:
  static constexpr const char* FILE_NAME = "save-sequence.json";

  // The next number of the account (1 for its first), already kept; when it cannot be kept the
  // failure is logged and the number is still given (the next login's RaiseTo repairs the count).
  static int64_t Next(std::string_view gamerId);
  // The account's last number handed out (0: none).
  static int64_t Last(std::string_view gamerId);
  // Makes the account's count at least `value` (a number the server applied).
  static void RaiseTo(std::string_view gamerId, int64_t value);

  // "<prefix>-<device>-<n>": an id that names the write numbered n of this device.
  static std::string WriteId(std::string_view prefix, int64_t number);

  // Forgets the numbers this process handed out, as a new process starts (the file stays). For
  // tests.
  static void ForgetProcessCounts();
};

}  // namespace game
