// The page keeps what the browser reports in Module.busgame (web/pre.js); a frame reads it here.
#include "backends/web/web_platform.h"

#include <emscripten.h>

#include <cmath>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/engine.h"
#include "engine/engine_system.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/player_notices.h"

namespace engine::web {
namespace {

// Gravity in the screen's axes (x right, y up, z out of the screen), in g; false until the page
// has heard from a motion sensor.
EM_JS(int, readGravity, (float* out), {
    var b = Module.busgame;
    if (!b || !b.gravity) return 0;
    HEAPF32[(out >> 2) + 0] = b.gravity[0];
    HEAPF32[(out >> 2) + 1] = b.gravity[1];
    HEAPF32[(out >> 2) + 2] = b.gravity[2];
    return 1;
});

// The safe area's insets in CSS pixels, the window's own (left, bottom, right, top); false until
// the page has measured them.
EM_JS(int, readSafeArea, (float* out), {
    var b = Module.busgame;
    if (!b || !b.safeArea) return 0;
    for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = b.safeArea[i];
    return 1;
});

// Presses of the back gesture (or the browser's back button) and times the page was hidden since
// the last call.
EM_JS(int, takeBackPresses, (), {
    var b = Module.busgame;
    if (!b) return 0;
    var n = b.backPresses | 0;
    b.backPresses = 0;
    return n;
});
EM_JS(int, takeHidden, (), {
    var b = Module.busgame;
    if (!b) return 0;
    var n = b.hiddenCount | 0;
    b.hiddenCount = 0;
    return n;
});
// Why the browser first refused to store the progress (a full disk, storage taken away), once;
// false before that and after it was taken.
EM_JS(int, takeStoreFailure, (char* out, int size), {
    var b = Module.busgame;
    if (!b || typeof b.storeFailure !== "string" || b.storeFailureTaken) return 0;
    b.storeFailureTaken = true;
    stringToUTF8(b.storeFailure, out, size);
    return 1;
});
EM_JS(int, pageOwnsProgress, (), { return Module.busgame && Module.busgame.owner === false ? 0 : 1; });
EM_JS(int, pageKeepsStorage, (), { return Module.busgame && Module.busgame.storage === false ? 0 : 1; });
EM_JS(void, openInNewTab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});

class WebInput : public EngineSystem {
public:
    explicit WebInput(Engine& engine) : engine_(engine) {}

    void pollInput(Input& input) override {
        if (char why[128]; takeStoreFailure(why, sizeof why)) {
            // What was stored before stays stored: the browser's transaction is whole or nothing.
            debugLog(std::string("web: the browser refused to store the progress (") + why + ")");
            if (PlayerNotices* notices = PlayerNotices::of(engine_))
                notices->post({"PROGRESS NOT SAVED", std::string("The browser refused to store the progress (") + why +
                                                         "). Play goes on and the game keeps trying."});
        }
        if (float inset[4]; readSafeArea(inset)) {
            input.safeInsetMin = glm::vec2(inset[0], inset[1]);
            input.safeInsetMax = glm::vec2(inset[2], inset[3]);
        }
        float g[3];
        if (readGravity(g)) input.acceleration = glm::vec3(g[0], g[1], g[2]);
        // A back press is a key that goes down in one frame and up in the next.
        if (backHeld_) {
            input.setKey(Key::Escape, false);
            backHeld_ = false;
        } else if (takeBackPresses() > 0) {
            input.setKey(Key::Escape, true);
            backHeld_ = true;
        }
        if (takeHidden() > 0) {
            input.setFocusLost();
            debugLog("web: the page was hidden");
        }
    }

private:
    Engine& engine_;
    bool backHeld_ = false;
};

}  // namespace

void install(Engine& engine) {
    engine.adoptSystem(std::make_unique<WebInput>(engine));
    engine.platform().setLinkHandler([](const std::string& url) {
        openInNewTab(url.c_str());
        return true;
    });
}

bool ownsProgress() { return pageOwnsProgress() != 0; }
bool storageKept() { return pageKeepsStorage() != 0; }

}  // namespace engine::web
