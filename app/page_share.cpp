#include "app/page_share.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <utility>
#endif

namespace app {

#ifdef __EMSCRIPTEN__

namespace {

std::function<bool()> g_shareable;
std::function<std::string()> g_record;
// The record the page took last, until it takes another.
std::string g_bytes;

}  // namespace

void OfferRunToPage(std::function<bool()> shareable, std::function<std::string()> record) {
  g_shareable = std::move(shareable);
  g_record = std::move(record);
}

#else

void OfferRunToPage(std::function<bool()>, std::function<std::string()>) {}

#endif

}  // namespace app

#ifdef __EMSCRIPTEN__
// Called by the page (app/web/share.js).
extern "C" {

// 1 while a won level shows whose run can be shared.
EMSCRIPTEN_KEEPALIVE int PageRunShareable() { return app::g_shareable && app::g_shareable() ? 1 : 0; }

// Takes the record of the run for PageRunRecordBytes; returns its size, 0 when there is none.
EMSCRIPTEN_KEEPALIVE int PageRunRecord() {
  app::g_bytes = app::g_record ? app::g_record() : std::string();
  return static_cast<int>(app::g_bytes.size());
}

EMSCRIPTEN_KEEPALIVE const char* PageRunRecordBytes() { return app::g_bytes.data(); }

}  // extern "C"
#endif
