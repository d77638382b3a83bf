# Adds each listed folder, every one of which must have a CMakeLists.txt: a folder renamed or
# removed without its entry here stops the configure rather than quietly leaving its code out.
function(busgame_add_folders)
  foreach(folder IN LISTS ARGN)
    if(NOT EXISTS "${CMAKE_SOURCE_DIR}/${folder}/CMakeLists.txt")
      message(FATAL_ERROR "busgame_add_folders: ${folder} has no CMakeLists.txt")
    endif()
    add_subdirectory("${CMAKE_SOURCE_DIR}/${folder}" "${CMAKE_BINARY_DIR}/${folder}")
  endforeach()
endfunction()

# Mesa's leaks are not ours: programs that open an OpenGL context link this in to tell the
# sanitizer build's leak checker so (the game itself does in sanitizer builds only).
set(BUSGAME_GL_LEAK_CHECK_OFF ${CMAKE_SOURCE_DIR}/src/platform/backends/sdl/gl_leak_check_off.cpp)

# busgame_test(NAME [GL] SOURCES... LIBS ...): one test executable discovered by CTest, with no
# sound device (SDL's dummy driver). GL marks programs that open an OpenGL context.
function(busgame_test name)
  cmake_parse_arguments(T "GL" "" "SOURCES;LIBS" ${ARGN})
  if(EMSCRIPTEN)
    busgame_web_test_wanted(${name} "${T_GL}" wanted)  # cmake/WebTests.cmake
    if(NOT wanted)
      return()
    endif()
  endif()
  add_executable(${name} ${T_SOURCES})
  if(T_GL)
    target_sources(${name} PRIVATE ${BUSGAME_GL_LEAK_CHECK_OFF})
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE BUSGAME_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # One variable only: gtest_discover_tests splits a list of them into separate properties.
  # GL tests choose SDL's offscreen video driver themselves.
  if(EMSCRIPTEN)
    busgame_web_test(${name})
    return()
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endfunction()
