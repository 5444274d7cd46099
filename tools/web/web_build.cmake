# The browser build's side of CMakeLists.txt, for emcmake (tools/build-web.sh sets the cache
# values below). The libraries come from the prefix that build_deps.sh fills; data/ and the font
# are packed into the page's files, the sprites only by name (they are fetched: sprite_loader.js).
set(SKYGUARD_WEB_PREFIX "" CACHE PATH "The browser libraries (tools/web/build_deps.sh)")
set(SKYGUARD_WEB_PACKAGE "" CACHE PATH "The folder packed into the page: data/, assets/sprites/ (names), fonts/; sprite_order.js")
set(SKYGUARD_WEB_CONTENT_ROOT "/skyguard" CACHE STRING "Where the packed content is mounted in the page's file system")
if(NOT SKYGUARD_WEB_PREFIX OR NOT SKYGUARD_WEB_PACKAGE)
  message(FATAL_ERROR "SKYGUARD_WEB_PREFIX and SKYGUARD_WEB_PACKAGE are needed: build through tools/build-web.sh")
endif()

# Desktop only: librsvg and cairo. Their browser forms are the *_web.cpp files.
set(SKYGUARD_DESKTOP_ONLY_SOURCES "/(sprite_assets_svg|sprite_export|png_writer)\\.cpp$")

# One thread (threads would need cross-origin isolation headers from every server), C++
# exceptions, and tail calls for the coroutines' symmetric transfer.
set(SKYGUARD_WEB_FLAGS -fexceptions -mtail-call)
add_compile_options(${SKYGUARD_WEB_FLAGS})
# libc++ 13 has only the Coroutines TS (platform/std_coroutine.h maps it); clang says so per file.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Box2D is a static library here: its own b2Timer is linked, not the engine's stand-in
# (physics_system.cpp), which only replaces the shared library's.
add_compile_definitions(SKYGUARD_BOX2D_PROFILE)

add_library(skyguard_web_libraries INTERFACE)
target_include_directories(skyguard_web_libraries INTERFACE
  "${SKYGUARD_WEB_PREFIX}/include" "${SKYGUARD_WEB_PREFIX}/include/SDL2")
target_link_libraries(skyguard_web_libraries INTERFACE
  "${SKYGUARD_WEB_PREFIX}/lib/libSDL2_ttf.a" "${SKYGUARD_WEB_PREFIX}/lib/libfreetype.a"
  "${SKYGUARD_WEB_PREFIX}/lib/libSDL2_image.a" "${SKYGUARD_WEB_PREFIX}/lib/libSDL2.a"
  "${SKYGUARD_WEB_PREFIX}/lib/libbox2d.a" "${SKYGUARD_WEB_PREFIX}/lib/libsqlite3.a" "${SKYGUARD_WEB_PREFIX}/lib/libz.a")
# Header-only: the same headers the desktop build uses, copied into the prefix.
add_library(CLI11::CLI11 INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)

function(skyguard_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set(web "${CMAKE_SOURCE_DIR}/tools/web")
  target_link_options(${target} PRIVATE ${SKYGUARD_WEB_FLAGS}
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
    -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=1
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency']"
    # SDL's browser audio calls runtime helpers that emscripten links only when asked; their
    # names start with '$', which a response file keeps from the shell.
    "@${web}/sdl_runtime_helpers.rsp"
    -sMINIFY_HTML=0
    "--shell-file=${web}/shell.html" "--pre-js=${web}/page_options.js"
    "--pre-js=${SKYGUARD_WEB_PACKAGE}/sprite_order.js" "--pre-js=${web}/sprite_loader.js"
    "--preload-file=${SKYGUARD_WEB_PACKAGE}/content@${SKYGUARD_WEB_CONTENT_ROOT}"
    "--preload-file=${SKYGUARD_WEB_PACKAGE}/fonts@/usr/share/fonts/opentype/dosis")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    "${web}/shell.html" "${web}/page_options.js" "${web}/sprite_loader.js" "${web}/sdl_runtime_helpers.rsp"
    "${SKYGUARD_WEB_PACKAGE}/sprite_order.js")
endfunction()
