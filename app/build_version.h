#pragma once
// The version of this build, as --version prints it and replay files carry it.
namespace app {
const char* BuildVersion();
}
