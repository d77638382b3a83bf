// How long the menu's music takes from the moment a scene plays it to the moment it can be heard:
// the song is composed on a worker thread then, so this is the wait a player has for it. A song
// is made once a run, so each run of this program measures once.
//   music_start_bench
#include <chrono>
#include <cstdio>
#include <thread>

#include "content/sounds.h"

int main() {
    const engine::audio::DeferredClipPtr song = game::content::menuMusicClip();
    const auto t0 = std::chrono::steady_clock::now();
    song->request();  // what an audio output that is heard does when the menu plays it
    while (!song->ready()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("menu music ready %.0f ms after it is first played (target <= 1000)\n", ms);
    return 0;
}
