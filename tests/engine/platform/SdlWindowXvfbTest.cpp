// Only in builds with the SDL backend (the sanitizer preset has none).
#ifdef VORDAN_HAS_SDL
// Runs the built game in a real X window on a private Xvfb server and checks its screenshot. The
// server's screen is shorter than the game's, so the window opens smaller and the screenshot
// still has the game's size.
// Skipped only where Xvfb is not installed (scripts/setup-deps.sh installs it).

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/sdl/SdlFonts.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "support/TempDir.h"

// Starts a private X server, runs the built game against it as a child process, then loads the PNG
// the game wrote and checks its size and first pixel. Both children go through the same spawn
// helper and get an environment stripped of display settings, so the desktop of whoever runs the
// test has no influence. The server object must outlive the game run: its constructor waits for a
// display number, the test passes that on as DISPLAY, and its destructor stops the server.
extern char** environ;

namespace {

// Returns the first executable match in PATH order, or an empty path, which the test turns into a
// skip. Empty PATH entries are passed over.
std::filesystem::path FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::filesystem::path candidate = std::filesystem::path(dir) / name;
    if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// build/<preset>/tests/engine_tests -> build/<preset>/app/vordan
std::filesystem::path VordanBinary() {
  // The link names the running test executable, so the result does not depend on the working
  // directory.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  return self.parent_path().parent_path() / "app" / "vordan";
}

pid_t Spawn(std::vector<std::string> args, const std::vector<std::string>& env,
            posix_spawn_file_actions_t* actions = nullptr) {
  std::vector<char*> argv;
  // The pointers refer to the strings' own buffers, so args and envCopy must stay unchanged until
  // the spawn call returns. Both are copies because the call wants non-const char pointers.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envCopy = env;
  std::vector<char*> envp;
  for (auto& e : envCopy) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawn does not search PATH, so args[0] must be a usable file path. Failure is reported
  // as -1, a value callers test with pid > 0.
  if (posix_spawn(&pid, args[0].c_str(), actions, nullptr, argv.data(), envp.data()) != 0) return -1;
  return pid;
}

// The environment without the variables that pick a display or a video driver.
std::vector<std::string> CleanEnvironment() {
  std::vector<std::string> out;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    // rfind with position 0 matches at the start only, so an entry that merely contains "DISPLAY="
    // further on is kept.
    if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
        entry.rfind("SDL_VIDEODRIVER=", 0) == 0 || entry.rfind("XAUTHORITY=", 0) == 0) {
      continue;
    }
    out.push_back(entry);
  }
  return out;
}

class XvfbServer {
 public:
  explicit XvfbServer(const std::filesystem::path& xvfb) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child keeps the write end, whose number it gets as an argument, and drops the read end.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // -displayfd: the server takes the first free display and writes its number to the pipe.
    _pid = Spawn({xvfb.string(), "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten",
                  "tcp"},
                 CleanEnvironment(), &actions);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, a server that exits early gives end of file on the pipe,
    // and the loop below stops at once instead of waiting out its 20 seconds.
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (_pid > 0 && std::chrono::steady_clock::now() < until) {
      // The 200 ms limit lets the loop check the deadline again while the server is silent.
      if (poll(&p, 1, 200) <= 0) continue;
      char buffer[32];
      const ssize_t n = read(fds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      number.append(buffer, static_cast<size_t>(n));
      // The number may arrive in pieces: "9" and then "9\n" become "99", and the display ":99".
      // The newline marks it complete.
      if (number.find('\n') != std::string::npos) break;
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
    if (!number.empty()) _display = ":" + number;
  }
  ~XvfbServer() {
    if (_pid > 0) {
      kill(_pid, SIGTERM);
      // Reaps the child so that no zombie process remains.
      waitpid(_pid, nullptr, 0);
    }
  }
  const std::string& display() const { return _display; }

 private:
  pid_t _pid = -1;
  std::string _display;
};

TEST(SdlWindowXvfbTest, AWindowRunWritesItsScreenshot) {
  const std::filesystem::path xvfb = FindOnPath("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup-deps.sh installs xvfb)";
  const std::filesystem::path vordan = VordanBinary();
  ASSERT_TRUE(std::filesystem::exists(vordan)) << "no game executable at " << vordan;
  XvfbServer server(xvfb);
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not report a display";

  support::TempDir dir;
  const std::string shot = (dir.Path() / "window.png").string();
  std::vector<std::string> env = CleanEnvironment();
  env.push_back("DISPLAY=" + server.display());
  // Keeps the game's data inside the temporary folder.
  env.push_back("VORDAN_DATA_DIR=" + (dir.Path() / "data").string());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const pid_t game = Spawn({vordan.string(), "--frames", "30", "--screenshot", shot}, env, &actions);
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_GT(game, 0);
  int status = -1;
  waitpid(game, &status, 0);
  // A game killed by a signal fails here, since an exit status has meaning only after a normal
  // exit.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  engine::EnsureSdlLibraries();
  SDL_Surface* image = IMG_Load(shot.c_str());
  ASSERT_NE(image, nullptr) << IMG_GetError();
  EXPECT_EQ(image->w, 540);
  EXPECT_EQ(image->h, 1140);
  // RGBA32 fixes the byte order as red, green, blue, alpha on every platform, so p[0] to p[2] can
  // be compared by channel.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(rgba, nullptr);
  // Drawn by the game: the corner shows the window's background.
  const auto* p = static_cast<const uint8_t*>(rgba->pixels);
  // The colour is scaled to 0..255 with room for rounding: a channel of 0.1 gives 25.5, so bytes
  // 24 to 27 pass.
  EXPECT_NEAR(p[0], engine::SdlRenderer::kBackground.r * 255, 2);
  EXPECT_NEAR(p[1], engine::SdlRenderer::kBackground.g * 255, 2);
  EXPECT_NEAR(p[2], engine::SdlRenderer::kBackground.b * 255, 2);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(image);
}

}  // namespace
#endif
