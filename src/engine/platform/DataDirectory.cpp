#include "engine/platform/DataDirectory.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include "engine/util/DateTime.h"

namespace engine {
namespace {

std::string ErrnoText(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

bool WriteAll(int fd, std::string_view content) {
  const char* data = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

// Whether `file` is a plain file (no link) of exactly `mode` that already holds `content`.
bool HoldsContent(const std::filesystem::path& file, std::string_view content, mode_t mode) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & 07777) != mode ||
      static_cast<std::size_t>(info.st_size) != content.size()) {
    return false;
  }
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  std::string held(content.size(), '\0');
  std::size_t got = 0;
  while (got < held.size()) {
    const ssize_t n = ::read(fd, held.data() + got, held.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  char extra = 0;
  const bool atEnd = got == held.size() && ::read(fd, &extra, 1) == 0;
  ::close(fd);
  return atEnd && held == content;
}

std::atomic<uint64_t>& DiskFlushes() {
  static std::atomic<uint64_t> flushes{0};
  return flushes;
}

// The flushes of one group of writes that wait on the disk at once.
constexpr std::size_t MAX_PARALLEL_FLUSHES = 16;

int FlushToDisk(int fd) {
  DiskFlushes().fetch_add(1, std::memory_order_relaxed);
  return ::fsync(fd);
}

}  // namespace

uint64_t DiskFlushCount() { return DiskFlushes().load(std::memory_order_relaxed); }

std::filesystem::path DataDirectory() {
  if (const char* dir = std::getenv("VORDAN_DATA_DIR"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "vordan";
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local" / "share" / "vordan";
  return std::filesystem::path(".vordan");
}

bool EnsureDataDirectory(const std::filesystem::path& folder, std::string* error) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  const auto parent = folder.parent_path();
  if (!parent.empty() && !std::filesystem::exists(parent, ec)) {
    std::filesystem::create_directories(parent, ec);
    if (ec) {
      SetError(error, "cannot create " + parent.string() + ": " + ec.message());
      return false;
    }
  }
  if (::mkdir(folder.c_str(), 0700) == 0) return true;
  if (errno != EEXIST) {
    SetError(error, ErrnoText("cannot create", folder));
    return false;
  }
  if (!std::filesystem::is_directory(folder, ec)) {  // a file of that name is in the way
    SetError(error, folder.string() + " is not a folder");
    return false;
  }
  return true;
}

std::filesystem::path TemporaryPathFor(const std::filesystem::path& file) {
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  return tmp;
}

bool RemoveTemporaryFiles(const std::filesystem::path& file) {
  const auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  const std::string prefix = TemporaryPathFor(file).filename().string();
  bool removed = false;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name == prefix || name.rfind(prefix + "-", 0) == 0) removed |= std::filesystem::remove(it->path(), ec);
  }
  return removed;
}

FileLock::FileLock(const std::filesystem::path& lockFile, std::string* error) {
  const auto folder = lockFile.parent_path().empty() ? std::filesystem::path(".") : lockFile.parent_path();
  if (!EnsureDataDirectory(folder, error)) return;
  _fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (_fd < 0) {
    SetError(error, ErrnoText("cannot open the lock", lockFile));
    return;
  }
  while (::flock(_fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    SetError(error, ErrnoText("cannot lock", lockFile));
    ::close(_fd);
    _fd = -1;
    return;
  }
}

FileLock::~FileLock() {
  if (_fd >= 0) ::close(_fd);  // closing releases the lock
}

std::string FileLock::Content() const {
  std::string content;
  if (_fd < 0) return content;
  char buffer[4096];
  for (off_t offset = 0;;) {
    const ssize_t got = ::pread(_fd, buffer, sizeof(buffer), offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {};
    if (got == 0) return content;
    content.append(buffer, static_cast<std::size_t>(got));
    offset += got;
  }
}

bool FileLock::Replace(std::string_view content) {
  if (_fd < 0) return false;
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t written = ::pwrite(_fd, content.data() + done, content.size() - done, static_cast<off_t>(done));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return ::ftruncate(_fd, static_cast<off_t>(content.size())) == 0;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, mode_t mode, std::string* error) {
  std::vector<AtomicFileWrite> writes(1);
  writes[0].file = file;
  writes[0].content = content;
  writes[0].mode = mode;
  WriteFilesAtomically(writes);
  if (!writes[0].ok) SetError(error, std::move(writes[0].error));
  return writes[0].ok;
}

void WriteFilesAtomically(std::vector<AtomicFileWrite>& writes) {
  // A name of its own for every write, so writers of one file never share a temporary file.
  static std::atomic<uint64_t> counter{0};
  struct Pending {
    AtomicFileWrite* write;
    std::filesystem::path folder;
    std::filesystem::path tmp;
    int fd;
  };
  std::vector<Pending> pending;
  pending.reserve(writes.size());
  std::vector<std::filesystem::path> folders;  // to flush once each at the end
  auto fail = [](Pending& p, std::string text) {
    p.write->ok = false;
    p.write->error = std::move(text);
    if (p.fd >= 0) ::close(p.fd);
    p.fd = -1;
    ::unlink(p.tmp.c_str());
  };
  // Every temporary file written, and its transfer to disk started, before the first flush
  // waits: the flushes then find most of the work done.
  for (AtomicFileWrite& w : writes) {
    w.ok = false;
    w.error.clear();
    auto folder = w.file.parent_path().empty() ? std::filesystem::path(".") : w.file.parent_path();
    if (!EnsureDataDirectory(folder, &w.error)) continue;
    // A file that already holds the content is left as it is (its folder is still flushed, so
    // an earlier replacement of it is on disk when this returns), unless the group writes it
    // before as well: then the later content must win.
    const bool earlierInGroup =
        std::any_of(writes.data(), &w, [&](const AtomicFileWrite& o) { return o.file.native() == w.file.native(); });
    if (!earlierInGroup && HoldsContent(w.file, w.content, w.mode)) {
      w.ok = true;
      if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
      continue;
    }
    auto tmp = TemporaryPathFor(w.file);
    tmp += "-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, w.mode);
    if (fd < 0) {
      w.error = ErrnoText("cannot create", tmp);
      continue;
    }
    Pending& p = pending.emplace_back(Pending{&w, std::move(folder), std::move(tmp), fd});
    // Exactly `mode`, whatever the umask.
    if (::fchmod(fd, w.mode) != 0 || !WriteAll(fd, w.content)) {
      fail(p, ErrnoText("cannot write", p.tmp));
      continue;
    }
#ifdef SYNC_FILE_RANGE_WRITE
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);  // a hint only; the flush below is the promise
#endif
  }
  const auto flushAndRename = [&fail](Pending& p) {
    if (p.fd < 0) return;
    if (FlushToDisk(p.fd) != 0) {
      fail(p, ErrnoText("cannot write", p.tmp));
      return;
    }
    const int fd = std::exchange(p.fd, -1);
    if (::close(fd) != 0) {
      fail(p, ErrnoText("cannot close", p.tmp));
      return;
    }
    if (::rename(p.tmp.c_str(), p.write->file.c_str()) != 0) {
      fail(p, ErrnoText("cannot replace", p.write->file));
      return;
    }
    p.write->ok = true;
  };
  // The flushes of a group wait on the disk together: the file system commits the flushes that
  // wait at once in one go, where one after another each waits for a commit of its own. Each
  // file is flushed before its own rename, so the promise per file stays as it is. A group that
  // writes one file twice renames in its order, so the later content wins.
  std::vector<std::string_view> targets;
  for (const Pending& p : pending) targets.push_back(p.write->file.native());
  std::sort(targets.begin(), targets.end());
  const bool distinct = std::adjacent_find(targets.begin(), targets.end()) == targets.end();
  const std::size_t flushers = distinct ? std::min<std::size_t>(pending.size(), MAX_PARALLEL_FLUSHES) : 1;
  if (flushers <= 1) {
    for (Pending& p : pending) flushAndRename(p);
  } else {
    std::atomic<std::size_t> next{0};
    const auto flushSome = [&] {
      for (std::size_t i = next.fetch_add(1); i < pending.size(); i = next.fetch_add(1)) flushAndRename(pending[i]);
    };
    std::vector<std::thread> threads;
    threads.reserve(flushers - 1);
    for (std::size_t t = 1; t < flushers; ++t) threads.emplace_back(flushSome);
    flushSome();
    for (std::thread& thread : threads) thread.join();
  }
  for (const Pending& p : pending)
    if (p.write->ok && std::find(folders.begin(), folders.end(), p.folder) == folders.end()) folders.push_back(p.folder);
  for (const auto& folder : folders) {
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
      FlushToDisk(dirFd);
      ::close(dirFd);
    }
  }
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* error, bool followLinks) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
  if (fd < 0) {
    SetError(error, errno == ENOENT ? std::string()
                    : errno == ELOOP ? file.string() + " is a symbolic link; not reading through it"
                                     : ErrnoText("cannot open", file));
    return std::nullopt;
  }
  std::string content;
  char buffer[16384];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof(buffer));
    if (got < 0) {
      if (errno == EINTR) continue;
      SetError(error, ErrnoText("cannot read", file));
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    content.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return content;
}

std::optional<std::filesystem::path> MoveAsideCorrupt(const std::filesystem::path& file) {
  const std::string stamp = DateTime::UtcNow().ToString("yyyyMMdd'T'HHmmss'Z'").value_or("unknown");
  std::filesystem::path target = file;
  target += ".corrupt-" + stamp;
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(target, ec) && n < 1000; ++n) {
    target = file;
    target += ".corrupt-" + stamp + "-" + std::to_string(n);
  }
  if (::rename(file.c_str(), target.c_str()) != 0) return std::nullopt;
  return target;
}

}  // namespace engine
