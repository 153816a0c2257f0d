#include "engine/platform/DataDirectory.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace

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

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, mode_t mode, std::string* error) {
  const auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  if (!EnsureDataDirectory(folder, error)) return false;
  // A name of its own for every write, so writers of one file never share a temporary file.
  static std::atomic<uint64_t> writes{0};
  auto tmp = TemporaryPathFor(file);
  tmp += "-" + std::to_string(::getpid()) + "-" + std::to_string(writes.fetch_add(1));
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) {
    SetError(error, ErrnoText("cannot create", tmp));
    return false;
  }
  bool ok = ::fchmod(fd, mode) == 0;  // exactly `mode`, whatever the umask
  ok = ok && WriteAll(fd, content) && ::fsync(fd) == 0;
  if (!ok) SetError(error, ErrnoText("cannot write", tmp));
  if (::close(fd) != 0 && ok) {
    SetError(error, ErrnoText("cannot close", tmp));
    ok = false;
  }
  if (ok && ::rename(tmp.c_str(), file.c_str()) != 0) {
    SetError(error, ErrnoText("cannot replace", file));
    ok = false;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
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
