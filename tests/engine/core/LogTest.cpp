#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/BuildTree.h"
#include "engine/core/Log.h"

TEST(LogTest, SinkCapturesAndRestores) {
  std::vector<std::string> seen;
  auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view msg) {
    seen.push_back(std::string(engine::Log::LevelName(level)) + ":" + std::string(msg));
  });
  engine::Log::Warning("[Test] 경고");
  engine::Log::SetSink(std::move(previous));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "Warning:[Test] 경고");
}

TEST(LogTest, StderrFoldsALineRepeatedRightAfterItself) {
  testing::internal::CaptureStderr();
  for (int i = 0; i < 4; ++i) engine::Log::Error("[Test] no reply");
  engine::Log::Warning("[Test] no reply");  // another level is another line
  engine::Log::Warning("[Test] other");
  engine::Log::Warning("[Test] other");
  engine::Log::SetSink({});  // a sink change writes the count that waits
  engine::Log::Warning("[Test] other");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[Error] [Test] no reply\n"
            "[Error] … repeated 3 times\n"
            "[Warning] [Test] no reply\n"
            "[Warning] [Test] other\n"
            "[Warning] … repeated once\n"
            "[Warning] [Test] other\n");
}

// A source file is named from the checkout's root on, whatever folders lie above the checkout
// (a parent named "src", "app" or "tools" included) and whether the compiler saw its name as
// absolute or relative to the build tree.
TEST(LogTest, AFileIsNamedFromTheCheckoutsRootWhereverTheCheckoutLives) {
  struct Case {
    const char* file;
    const char* root;
    const char* build;
    const char* named;
  };
  const Case cases[] = {
      {"/home/dev/src/vordan/tests/game/ShopTest.cpp", "/home/dev/src/vordan", "/home/dev/src/vordan/build/dev",
       "tests/game/ShopTest.cpp"},
      {"/home/dev/src/vordan/src/game/Shop.cpp", "/home/dev/src/vordan", "/home/dev/src/vordan/build/dev",
       "src/game/Shop.cpp"},
      {"/srv/tools/app/src/x/app/Main.cpp", "/srv/tools/app/src/x", "/srv/tools/app/src/x/build/dev", "app/Main.cpp"},
      {"../../tests/game/ShopTest.cpp", "/home/dev/src/vordan", "/home/dev/src/vordan/build/dev",
       "tests/game/ShopTest.cpp"},
      {"../src/game/Shop.cpp", "/home/dev/src/vordan/", "/home/dev/src/vordan/out", "src/game/Shop.cpp"},
      {"/home/dev/src/vordan/build/dev/_deps/gtest/gtest.cc", "/home/dev/src/vordan", "/home/dev/src/vordan/build/dev",
       "build/dev/_deps/gtest/gtest.cc"},
      // Outside the checkout, or only beginning with its name: the name as given.
      {"/usr/include/c++/12/bits/stl_vector.h", "/home/dev/src/vordan", "/home/dev/src/vordan/build/dev",
       "/usr/include/c++/12/bits/stl_vector.h"},
      {"/home/dev/src/vordanium/src/a.cpp", "/home/dev/src/vordan", "/home/dev/src/vordan/build/dev",
       "/home/dev/src/vordanium/src/a.cpp"},
      {"../../../other/src/a.cpp", "/home/dev/src/vordan", "/home/dev/src/vordan/build/dev", "../../../other/src/a.cpp"},
      {"", "/home/dev/src/vordan", "/home/dev/src/vordan/build/dev", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::ProjectFileName(c.file, c.root, c.build), c.named) << c.file;

  // This build's own checkout, named absolutely or as its compiles see it.
  const std::string root = engine::SourceRootDir();
  EXPECT_EQ(engine::Log::PlaceText("Run", root + "/src/game/modes/patrol/PatrolUI.cpp", 88),
            "Run (at src/game/modes/patrol/PatrolUI.cpp:88)");
  const std::string fromBuildTree =
      (std::filesystem::path(root).lexically_relative(engine::BuildTreeDir()) / "tests/x/T.cpp").generic_string();
  EXPECT_EQ(engine::Log::PlaceText("Run", fromBuildTree, 3), engine::Log::PlaceText("Run", root + "/tests/x/T.cpp", 3))
      << fromBuildTree;
  EXPECT_EQ(engine::Log::PlaceText("Run", root + "/tests/x/T.cpp", 3), "Run (at tests/x/T.cpp:3)");
}
