# The browser build's libraries, under emscripten (scripts/web configures it). Debian's emscripten
# can't build its own ports, so SDL2 and SDL2_mixer come from our prefix, built from Debian's
# source packages, and Bullet and Clipper compile from their Debian sources as our own static
# targets. The targets get the names the desktop build finds through pkg-config and CMake configs,
# so nothing else in the build differs.
set(DIGDANCE_WEB_PREFIX "" CACHE PATH "SDL2 and SDL2_mixer built for emscripten")
set(DIGDANCE_BULLET_SOURCE "" CACHE PATH "Debian's bullet source package, unpacked")
set(DIGDANCE_CLIPPER_SOURCE "" CACHE PATH "Debian's libpolyclipping source package, unpacked")
set(DIGDANCE_WEB_OUT "${CMAKE_BINARY_DIR}/www" CACHE PATH "Where the page goes")
foreach(dir DIGDANCE_WEB_PREFIX DIGDANCE_BULLET_SOURCE DIGDANCE_CLIPPER_SOURCE)
  if(NOT IS_DIRECTORY "${${dir}}")
    message(FATAL_ERROR "${dir} is not a folder (${${dir}}): build the browser version with scripts/web")
  endif()
endforeach()

# One exception mode everywhere: Clipper and nlohmann/json throw.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The header-only libraries from Debian's /usr/include, one link each: the whole folder would
# bring the desktop's C library headers in.
set(web_include "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${web_include}")
foreach(name glm nlohmann stb tweeny utf8cpp)
  file(CREATE_LINK "/usr/include/${name}" "${web_include}/${name}" SYMBOLIC)
endforeach()
file(CREATE_LINK "${DIGDANCE_CLIPPER_SOURCE}/cpp" "${web_include}/polyclipping" SYMBOLIC)
# What emscripten 3.1.6's C++ library lacks of C++20 and the code uses (scripts/web_compat).
include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/scripts/web_compat" "${web_include}")
# Its clang 14 warns that the experimental coroutines it accepts go away in LLVM 15.
add_compile_options(-Wno-deprecated-experimental-coroutine)

add_library(web_bullet STATIC
  "${DIGDANCE_BULLET_SOURCE}/src/btBulletCollisionAll.cpp"
  "${DIGDANCE_BULLET_SOURCE}/src/btBulletDynamicsAll.cpp"
  "${DIGDANCE_BULLET_SOURCE}/src/btLinearMathAll.cpp")
target_include_directories(web_bullet SYSTEM PUBLIC "${DIGDANCE_BULLET_SOURCE}/src")
add_library(web_clipper STATIC "${DIGDANCE_CLIPPER_SOURCE}/cpp/clipper.cpp")
# Debian's libstb is these headers' implementations, compiled once. Written only when it differs,
# so configuring again rebuilds nothing.
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/web_stb.cpp" CONTENT "#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
")
add_library(web_stb STATIC "${CMAKE_BINARY_DIR}/web_stb.cpp")

# The sysroot's include/SDL is SDL 1.3: SDL comes from the prefix only.
foreach(target PkgConfig::BULLET PkgConfig::SDL2 PkgConfig::SDL2_MIXER PkgConfig::EPOXY PkgConfig::STB
        PkgConfig::POLYCLIPPING glm::glm nlohmann_json::nlohmann_json utf8cpp)
  add_library(${target} INTERFACE IMPORTED)
endforeach()
target_link_libraries(PkgConfig::BULLET INTERFACE web_bullet)
target_link_libraries(PkgConfig::POLYCLIPPING INTERFACE web_clipper)
target_link_libraries(PkgConfig::STB INTERFACE web_stb)
target_include_directories(PkgConfig::SDL2 INTERFACE "${DIGDANCE_WEB_PREFIX}/include")
target_link_libraries(PkgConfig::SDL2 INTERFACE "${DIGDANCE_WEB_PREFIX}/lib/libSDL2.a")
target_link_libraries(PkgConfig::SDL2_MIXER INTERFACE "${DIGDANCE_WEB_PREFIX}/lib/libSDL2_mixer.a" PkgConfig::SDL2)

# The font with only the glyphs the game draws (Latin-1, as engine/ui/font.cpp bakes them), at the
# path the game opens: the whole font is most of the page's bytes.
set(DIGDANCE_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(DIGDANCE_WEB_FONT "${CMAKE_BINARY_DIR}/web-font/DejaVuSans.ttf")
add_custom_command(OUTPUT "${DIGDANCE_WEB_FONT}"
  COMMAND pyftsubset "${DIGDANCE_FONT}" --unicodes=U+0020-00FF --no-hinting "--output-file=${DIGDANCE_WEB_FONT}"
  DEPENDS "${DIGDANCE_FONT}" COMMENT "Font subset for the page" VERBATIM)
add_custom_target(web_font DEPENDS "${DIGDANCE_WEB_FONT}")

# The page: index.html (our own shell: the canvas, the loading screen and the page's messages), its
# script, the wasm and the data file with the font, in DIGDANCE_WEB_OUT; then the icons, the
# manifest, the service worker and the compressed copies (scripts/web_page.mjs).
function(digdance_web_page target)
  set(web "${CMAKE_SOURCE_DIR}/app/web")
  add_dependencies(${target} web_font)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY "${DIGDANCE_WEB_OUT}"
                        LINK_DEPENDS "${web}/shell.html;${web}/share.js;${web}/storage.js;${web}/sw.js;${web}/link_functions.rsp;${CMAKE_SOURCE_DIR}/scripts/web_page.mjs;${DIGDANCE_WEB_FONT}")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
    -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sMINIFY_HTML=0 -lidbfs.js
    "SHELL:--shell-file ${web}/shell.html" "SHELL:--pre-js ${web}/share.js" "SHELL:--pre-js ${web}/storage.js"
    "SHELL:--preload-file ${DIGDANCE_WEB_FONT}@${DIGDANCE_FONT}"
    # CMake would double the `$` of these names: they come from a response file.
    "@${web}/link_functions.rsp")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND node "${CMAKE_SOURCE_DIR}/scripts/web_page.mjs" "${DIGDANCE_WEB_OUT}" VERBATIM)
endfunction()
