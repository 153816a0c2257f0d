#pragma once
// The client's save sequence of each account, kept in the data folder beside the credentials.
// Every save write and every request whose effect must not happen twice takes the next number
// before it is sent. A number is never handed out twice for an account of one data folder, after
// a crash, a kill or a loss of power included, and the numbers of every run on the folder rise in
// the order they were taken, so a later write always carries a higher number than every write
// before it. A login tells the account's last number the server applied (RaiseTo), so a device
// that lost its files goes on above it.
//
// Two records, both read and written under "<file>.lock":
//  - "save-sequence.json" ({"<gamerId>": R}, readable by its owner only, written atomically and
//    flushed to disk before a number above the old R is given): the account's reservation, the
//    highest number that may have been handed out. It grows SEQUENCE_BLOCK numbers at a time, so
//    only one number in SEQUENCE_BLOCK waits on the disk.
//  - the lock file's note ({"boot": "<boot id>", "last": {"<gamerId>": N}}; engine::FileLock),
//    replaced at every number and never flushed: the last number handed out. It outlives a crash
//    or a kill but not a loss of power, so it is believed only in the boot of the machine that
//    wrote it; without a note to believe, counting goes on above the reservation (the numbers
//    skip, they never repeat).
// Where the boot cannot be told or the lock cannot be taken, each number is reserved on its own.
//
// Static: two runs on one data folder never hand out the same number; the process also keeps the
// highest number it handed out per account, so its numbers keep rising when no file can be
// written. A file that cannot be read as such a record is logged, moved aside, and counting starts
// again from the note or the server's number at the next login. Main thread or not: each call is
// complete in itself.

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class SaveSequenceStore {
 public:
  static constexpr const char* FILE_NAME = "save-sequence.json";
  // The numbers one flushed reservation covers.
  static constexpr int64_t SEQUENCE_BLOCK = 256;

  // The next number of the account (1 for its first), reserved on disk; when it cannot be kept the
  // failure is logged and the number is still given (the next login's RaiseTo repairs the count).
  static int64_t Next(std::string_view gamerId);
  // The account's last number handed out (0: none); where no note of this boot tells it, its
  // reservation.
  static int64_t Last(std::string_view gamerId);
  // Makes the account's count at least `value` (a number the server applied).
  static void RaiseTo(std::string_view gamerId, int64_t value);

  // "<prefix>-<device>-<n>": an id that names the write numbered n of this device.
  static std::string WriteId(std::string_view prefix, int64_t number);

  // Forgets the numbers this process handed out, as a new process starts (the files stay). For
  // tests.
  static void ForgetProcessCounts();
};

}  // namespace game
