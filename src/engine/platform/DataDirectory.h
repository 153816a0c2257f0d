#pragma once
// The user's data folder and the careful file writing every store in it uses.
//
// Location: $VORDAN_DATA_DIR when set, else $XDG_DATA_HOME/vordan, else $HOME/.local/share/vordan
// (read on every call, so tests point it at a temporary folder by setting VORDAN_DATA_DIR).
// The folder is created on demand, readable only by its owner.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <sys/types.h>

namespace engine {

std::filesystem::path DataDirectory();

// Creates the folder (and parents) with owner-only permissions when missing.
bool EnsureDataDirectory(const std::filesystem::path& folder, std::string* error = nullptr);

// Writes `content` to a temporary file of its own, "<file>.tmp-<process>-<n>" (created with
// exactly `mode`), flushes it to disk, renames it over `file` and flushes the folder, so a crash
// leaves either the old or the new file, never a torn one, and concurrent writers never share a
// temporary file (the last rename wins).
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, mode_t mode,
                         std::string* error = nullptr);

// One file of a group written by WriteFilesAtomically; `ok` and `error` tell how it went.
struct AtomicFileWrite {
  std::filesystem::path file;
  std::string_view content;
  mode_t mode = 0600;
  bool ok = false;
  std::string error;
};
// Writes each file as WriteFileAtomically does, with the same promise per file (whole old or
// whole new after a crash, on disk once this returns ok), but the disk work of the group
// together: every temporary file is written and its transfer started, then the files are flushed
// (several at once, from threads of this call) and each renamed once it is on disk, and each
// folder is flushed once at the end. A file that fails leaves the others be.
void WriteFilesAtomically(std::vector<AtomicFileWrite>& writes);

// How many flushes to disk (fsync of a file or a folder) the writes above have asked for in this
// process: what a store's durability costs, for tests and measurements.
uint64_t DiskFlushCount();

// The whole file, or std::nullopt when it does not exist or cannot be read (error says which;
// empty when it does not exist). With followLinks false a symbolic link is not read through.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* error = nullptr,
                                         bool followLinks = true);

// Renames a file that failed to read to "<file>.corrupt-<yyyyMMddTHHmmssZ>" (with "-N" added when
// taken) and returns the new path, or std::nullopt when the rename failed.
std::optional<std::filesystem::path> MoveAsideCorrupt(const std::filesystem::path& file);

// "<file>.tmp": where the temporary files of WriteFileAtomically begin.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& file);
// Removes the temporary files an interrupted write of `file` left ("<file>.tmp", "<file>.tmp-*");
// true when there was one. Only for a moment no write of the file is under way.
bool RemoveTemporaryFiles(const std::filesystem::path& file);

// An exclusive advisory lock (flock) on `lockFile`, created owner-only when missing, held until
// destruction; it blocks until no other holder (in any process) has it. Check Locked().
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& lockFile, std::string* error = nullptr);
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();
  bool Locked() const { return _fd >= 0; }

  // The lock file's own content, a small note its holders share: read and replaced in place
  // while locked, never flushed, so it outlives the end of a process (a crash or a kill
  // included) but not the loss of power, after which it may be old, empty or torn. Empty when
  // not locked or unreadable; Replace is false when not locked or not written.
  std::string Content() const;
  bool Replace(std::string_view content);

 private:
  int _fd = -1;
};

// The lazily opened process-wide instance of a store kept in the data folder (T is built from
// the file's path). Reset() forgets it, so the next Get() opens the current data folder again.
template <class T>
class DataFolderInstance {
 public:
  static T& Get(const char* fileName) {
    std::lock_guard lock(Mutex());
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<T>(DataDirectory() / fileName);
    return *slot;
  }
  static void Reset() {
    std::lock_guard lock(Mutex());
    Slot().reset();
  }
  // The instance when it has been opened, else nullptr (nothing is opened).
  static T* IfOpen() {
    std::lock_guard lock(Mutex());
    return Slot().get();
  }

 private:
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> instance;
    return instance;
  }
};

}  // namespace engine
