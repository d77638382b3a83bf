# The web build's libraries, under the names the desktop's find_package and pkg-config give them,
# so each folder's CMakeLists reads the same for both. scripts/web-deps.sh builds them into
# BUSGAME_WEB_DEPS: SDL2 and SDL2_mixer from Debian's sources, Bullet's unity files, and a staged
# copy of the header-only libraries (never /usr/include, whose other headers would leak in).
set(BUSGAME_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "scripts/web-deps.sh's prefix")
if(NOT EXISTS "${BUSGAME_WEB_DEPS}/.complete")
  message(FATAL_ERROR "no web libraries in ${BUSGAME_WEB_DEPS}: run scripts/web-deps.sh first")
endif()
set(web_include "${BUSGAME_WEB_DEPS}/include")
set(web_lib "${BUSGAME_WEB_DEPS}/lib")

function(busgame_web_library name)
  cmake_parse_arguments(L "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}"
                        INTERFACE_LINK_LIBRARIES "${L_LIBS}" INTERFACE_LINK_OPTIONS "${L_OPTIONS}")
endfunction()

busgame_web_library(glm::glm INCLUDES "${web_include}")
busgame_web_library(nlohmann_json::nlohmann_json INCLUDES "${web_include}")
# Debian's libstb holds the implementations; here backends/web/stb_implementation.cpp does.
add_library(busgame_web_stb STATIC "${CMAKE_SOURCE_DIR}/src/platform/backends/web/stb_implementation.cpp")
target_include_directories(busgame_web_stb SYSTEM PRIVATE "${web_include}/stb")
target_compile_options(busgame_web_stb PRIVATE -w)
busgame_web_library(PkgConfig::STB INCLUDES "${web_include}/stb" LIBS busgame_web_stb)
busgame_web_library(PkgConfig::BULLET INCLUDES "${web_include}/bullet" LIBS "${web_lib}/libBulletAll.a")
busgame_web_library(SDL2::SDL2 INCLUDES "${web_include}/SDL2" LIBS "${web_lib}/libSDL2.a")
busgame_web_library(SDL2_mixer::SDL2_mixer INCLUDES "${web_include}/SDL2" LIBS "${web_lib}/libSDL2_mixer.a")
# WebGL 2 is OpenGL ES 3.0: emscripten's own headers, no loader.
busgame_web_library(PkgConfig::EPOXY OPTIONS "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")
# No threads on the web: a static host cannot give the page the isolation they need.
busgame_web_library(Threads::Threads)
if(BUSGAME_TESTS)
  busgame_web_library(GTest::gtest INCLUDES "${web_include}" LIBS "${web_lib}/libgtest.a")
  busgame_web_library(GTest::gmock INCLUDES "${web_include}" LIBS "${web_lib}/libgmock.a")
  busgame_web_library(GTest::gtest_main LIBS "${web_lib}/libgtest_main.a")
endif()

# Exceptions are used (content errors, settings): the wasm way, not emscripten's slow JS one.
add_compile_options(-fwasm-exceptions)
# libc++ 13 has only <experimental/coroutine> (engine/coroutine.h), which clang 14 calls deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

if(BUSGAME_TESTS)
  include(${CMAKE_CURRENT_LIST_DIR}/WebTests.cmake)
endif()
