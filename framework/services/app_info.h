#pragma once
// The app's store identifiers, and the store and social links built from them on the first frame.
#include <string>

#include "framework/tools/persistent_singleton.h"

namespace QuarnelEngine::Scripts::Services {

class AppInfo : public Tools::PersistentSingleton<AppInfo> {
 public:
  std::string AppName = "[YOUR_APP_NAME]";
  std::string AppStoreId = "[YOUR_APPSTORE_ID]";
  std::string PlayStoreBundleId = "[YOUR_BUNDLE_ID]";
  // The link prefixes; after the first frame each holds the full link.
  std::string AppStoreBaseLink = "itms-apps://itunes.apple.com/app/id";
  std::string PlayStoreBaseLink = "market://details?id=";
  std::string AppstoreShareLink = "https://apps.apple.com/app/id";
  std::string PlaystoreShareLink = "https://play.google.com/store/apps/details?id=";
  std::string AppstoreHomepage = "[YOUR_APPSTORE_PUBLISHER_LINK]";
  std::string PlaystoreHomepage = "[YOUR_GOOGLEPLAY_PUBLISHER_NAME]";
  std::string FacebookId = "[YOUR_FACEBOOK_PAGE_ID]";
  std::string TwitterName = "[YOUR_TWITTER_PAGE_NAME]";
  std::string SupportEmail = "[YOUR_SUPPORT_EMAIL]";
  std::string FacebookBaseLink = "https://www.facebook.com/";
  std::string TwitterBaseLink = "https://twitter.com/";

 protected:
  void OnFirstFrame() override;
};

}  // namespace QuarnelEngine::Scripts::Services
