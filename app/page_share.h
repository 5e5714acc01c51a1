#pragma once
// The browser page's share control: a window run offers the page the record of its run, which the
// page takes through the exports in page_share.cpp to share a won level as a link. Elsewhere the
// offer goes nowhere.
#include <functional>
#include <string>

namespace app {

// `shareable` says, cheaply (the page asks every frame), whether a won level shows whose run can be
// shared; `record` gives the record of that run as a file, or nothing when it cannot be shared.
void OfferRunToPage(std::function<bool()> shareable, std::function<std::string()> record);

}  // namespace app
