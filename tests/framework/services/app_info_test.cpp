/*
 * Checks that AppInfo, on its first frame, completes its store and social links by appending the
 * identifiers to prefixes it already holds, and that later frames leave the links alone.
 */
#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "framework/services/app_info.h"

namespace {

using QuarnelEngine::Scripts::Services::AppInfo;

TEST(AppInfoTest, TheFirstFrameAppendsTheIdentifiersToTheLinkPrefixes) {
  engine::Engine engine;
  AppInfo* info = nullptr;
  // The identifiers are set inside Load because the first Step is what appends them.
  engine.GetScene().Load([&](engine::Scene& s) {
    info = s.CreateObject("AppInfo")->AddComponent<AppInfo>();
    info->AppStoreId = "123456789";
    info->PlayStoreBundleId = "com.example.digdance";
    info->FacebookId = "digdance.page";
    info->TwitterName = "digdance";
  });
  // The component is already the shared instance here, before a frame has run.
  EXPECT_EQ(AppInfo::Instance(), info);
  engine.Step();
  EXPECT_EQ(info->AppStoreBaseLink, "itms-apps://itunes.apple.com/app/id123456789");
  EXPECT_EQ(info->PlayStoreBaseLink, "market://details?id=com.example.digdance");
  EXPECT_EQ(info->AppstoreShareLink, "https://apps.apple.com/app/id123456789");
  EXPECT_EQ(info->PlaystoreShareLink, "https://play.google.com/store/apps/details?id=com.example.digdance");
  EXPECT_EQ(info->FacebookBaseLink, "https://www.facebook.com/digdance.page");
  EXPECT_EQ(info->TwitterBaseLink, "https://twitter.com/digdance");
  // A second append would leave the link ending in "digdancedigdance".
  engine.RunFrames(3);
  EXPECT_EQ(info->TwitterBaseLink, "https://twitter.com/digdance") << "appended once";
  EXPECT_EQ(info->AppName, "[YOUR_APP_NAME]");
  EXPECT_EQ(info->SupportEmail, "[YOUR_SUPPORT_EMAIL]");
}

}  // namespace
