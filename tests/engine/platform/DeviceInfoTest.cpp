/*
 * Checks what the engine reports about the device: a random-looking id kept in the data folder,
 * the language taken from environment variables, and the model, system and version texts. The id
 * and the language override are process-wide state, so tests reset or clear them between steps to
 * tell a remembered value from one worked out anew.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/DeviceInfo.h"
#include "TempDataDirectory.h"
#include "support/ScopedEnv.h"

namespace {

using engine::DeviceInfo;

using support::ScopedEnv;

TEST(DeviceInfoTest, UniqueIdIsCreatedOnceAndKept) {
  test::TempDataDirectory dir;
  const std::string id = DeviceInfo::UniqueIdentifier();
  ASSERT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(DeviceInfo::UniqueIdentifier(), id);
  DeviceInfo::ResetForTests();
  EXPECT_EQ(DeviceInfo::UniqueIdentifier(), id);  // read back from the data folder

  // Text that is not 32 lowercase hex digits must be replaced by a new id, with a log message, and
  // not returned.
  std::ofstream(dir.Path() / "device-id") << "not-an-id\n";
  DeviceInfo::ResetForTests();
  const std::string replaced = DeviceInfo::UniqueIdentifier();
  EXPECT_NE(replaced, id);
  EXPECT_EQ(replaced.size(), 32u);
  EXPECT_TRUE(dir.Logged("malformed"));

  // The id belongs to the data folder: once a second folder takes over, a different id comes back
  // without an explicit reset.
  test::TempDataDirectory other;
  EXPECT_NE(DeviceInfo::UniqueIdentifier(), replaced);
}

TEST(DeviceInfoTest, SystemLanguageFromTheEnvironment) {
  test::TempDataDirectory dir;
  // The first three fields are the environment, in order of precedence, and the last three the
  // expected answers. An empty variable is passed over like an absent one, and "C" or no setting
  // gives English. For "de_DE@euro" the part from "@" is dropped and "_" becomes "-", giving
  // "de-DE"; Chinese needs the region to pick its name.
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* code;
    const char* name;
    const char* locale;
  };
  const Case cases[] = {
      {nullptr, nullptr, "ko_KR.UTF-8", "ko", "Korean", "ko-KR"},
      {"ja_JP.UTF-8", nullptr, "ko_KR.UTF-8", "ja", "Japanese", "ja-JP"},
      {nullptr, "fr_FR", "ko_KR.UTF-8", "fr", "French", "fr-FR"},
      {nullptr, nullptr, "zh_TW.UTF-8", "zh", "ChineseTraditional", "zh-TW"},
      {nullptr, nullptr, "zh_CN", "zh", "ChineseSimplified", "zh-CN"},
      {nullptr, nullptr, "C", "en", "English", "en"},
      {nullptr, nullptr, nullptr, "en", "English", "en"},
      {nullptr, nullptr, "xx_YY", "xx", "Unknown", "xx-YY"},
      {"", nullptr, "de_DE@euro", "de", "German", "de-DE"},
  };
  for (const auto& c : cases) {
    // These guards last for one iteration, so no row sees the variables of the row before.
    ScopedEnv all("LC_ALL", c.lcAll);
    ScopedEnv messages("LC_MESSAGES", c.lcMessages);
    ScopedEnv lang("LANG", c.lang);
    EXPECT_EQ(DeviceInfo::SystemLanguage(), c.code) << (c.lang ? c.lang : "-");
    EXPECT_EQ(DeviceInfo::SystemLanguageName(), c.name) << (c.lang ? c.lang : "-");
    EXPECT_EQ(DeviceInfo::SystemLocale(), c.locale) << (c.lang ? c.lang : "-");
  }
  ScopedEnv lang("LANG", "ko_KR.UTF-8");
  DeviceInfo::SetSystemLanguageOverride("en_US");
  EXPECT_EQ(DeviceInfo::SystemLanguage(), "en");
  // An empty optional removes the override, and LANG counts again.
  DeviceInfo::SetSystemLanguageOverride(std::nullopt);
  EXPECT_EQ(DeviceInfo::SystemLanguage(), "ko");
}

TEST(DeviceInfoTest, ModelSystemAndVersionTexts) {
  test::TempDataDirectory dir;
  EXPECT_FALSE(DeviceInfo::Model().empty());
  EXPECT_FALSE(DeviceInfo::OperatingSystem().empty());
  EXPECT_FALSE(DeviceInfo::AppVersion().empty());
  DeviceInfo::SetAppVersion("1.2.3");
  EXPECT_EQ(DeviceInfo::AppVersion(), "1.2.3");
}

}  // namespace
