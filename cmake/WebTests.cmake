# The unit tests of the web build run under node, one ctest test per program. What they cannot do
# there is listed here, once, with the reason; the desktop build runs all of it.

# Programs left to the desktop.
set(BUSGAME_WEB_DESKTOP_ONLY_PROGRAMS
  # They open an OpenGL context through SDL: node has no GL and no window (every program marked GL
  # in its folder is left out for the same reason).
  sdl_backend_tests
  # SDL_mixer opens an audio device; node has none.
  audio_mixer_tests
  # They run the game as a child process: node's emscripten has no fork or posix_spawn.
  program_tests autopilot_level_tests)

# Test folders left to the desktop: the menu scripts, the end-to-end levels and the recordings run
# the game program from a shell, one process per case (the levels are compared under node by
# scripts/test-web.sh instead).
set(BUSGAME_WEB_DESKTOP_ONLY_FOLDERS tests/scripts tests/e2e tests/recordings)

# Single cases left to the desktop, as a GoogleTest filter.
set(BUSGAME_WEB_DESKTOP_ONLY_CASES
  # Each case runs in a forked child (as another user, or killed mid-save).
  DataFolder.HostileAndDamagedFilesTable
  SettingsFile.AKilledWriterLeavesTheOldOrTheNewValues
  # They start a thread (the settings writer's, a song's worker, an ad SDK's caller): the web build has
  # none, and writes and composes on the main thread instead (tested there by the between-frames cases).
  SettingsWriter.ChangesMadeDuringAWriteBecomeOneWriteOfTheLatestValues
  DeferredClip.MadeOnceOnAWorkerWhenRequestedAndAtOnceByAWaiterOtherwise
  AudioSource.ASongPlayedWithoutSoundIsNeverMadeButEndsWhenItWould
  SdkFixture.EventsPostedFromAnotherThreadRunOnlyWhenTheFrameLoopDrains
  # flock() does nothing in emscripten's file systems; in the browser one tab at a time is the
  # page's own lock (web/pre.js), tested by the second-tab scenario.
  DataFolderLock.ASecondHolderIsRefusedUntilTheFirstLetsGo
  # A device node or a FIFO planted in a folder: a browser's storage has none, and node's raw file
  # system reports them as plain files.
  DataFolder.ADeviceAtSettingsTxtIsNeverOpened
  DebugLog.TheRunLogStartsAfreshKeepsTheLastAndOpensOnlyARegularFile
  OutsideFile.OnlyARegularFileWithinItsSizeIsRead)

set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
list(JOIN BUSGAME_WEB_DESKTOP_ONLY_CASES ":" web_skipped_cases)

# Called by busgame_test: whether the program is built at all, and its one test.
function(busgame_web_test_wanted name gl out)
  if(gl OR name IN_LIST BUSGAME_WEB_DESKTOP_ONLY_PROGRAMS)
    set(${out} FALSE PARENT_SCOPE)
  else()
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

function(busgame_web_test name)
  # The real file system (the source tree's content, the tests' temporary folders).
  target_link_options(${name} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1)
  # This emscripten fetches its wasm with fetch() where there is one, which node has for URLs only.
  add_test(NAME ${name} COMMAND node --no-experimental-fetch $<TARGET_FILE:${name}> --gtest_filter=-${web_skipped_cases})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endfunction()
