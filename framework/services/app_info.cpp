/*
 * Appends each identifier to its link in place, so running it twice would repeat the identifier in
 * every link.
 */
#include "framework/services/app_info.h"

namespace QuarnelEngine::Scripts::Services {

void AppInfo::OnFirstFrame() {
  AppStoreBaseLink += AppStoreId;
  PlayStoreBaseLink += PlayStoreBundleId;
  AppstoreShareLink += AppStoreId;
  PlaystoreShareLink += PlayStoreBundleId;
  FacebookBaseLink += FacebookId;
  TwitterBaseLink += TwitterName;
}

}  // namespace QuarnelEngine::Scripts::Services
