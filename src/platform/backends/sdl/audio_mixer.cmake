# The SDL2_mixer audio output, a target of its own beside the window backend.
if(NOT TARGET SDL2_mixer::SDL2_mixer)
  find_package(SDL2_mixer CONFIG REQUIRED)
endif()
add_library(busgame_sdl_audio STATIC ${CMAKE_CURRENT_LIST_DIR}/audio_mixer.cpp)
target_include_directories(busgame_sdl_audio PUBLIC ${CMAKE_SOURCE_DIR}/src/platform)
target_link_libraries(busgame_sdl_audio PUBLIC busgame_audio PRIVATE SDL2::SDL2 SDL2_mixer::SDL2_mixer)
