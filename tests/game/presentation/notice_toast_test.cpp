// The notice toast over every scene: a notice shows at once for its seconds of real time, paused
// game or not, the next one after it; a title said before is not said again.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_time.h"
#include "engine/player_notices.h"
#include "engine/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "presentation/NoticeToast.h"
#include "support/frames.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct ToastRun {
    engine::Engine engine;
    game::NoticeToast* toast = nullptr;
    ToastRun() {
        engine.adoptSystem(std::make_unique<engine::ui::UiSystem>(engine));
        toast = &game::spawnNoticeToast(engine.persistentRoot());
        engine.setSceneTable({[](engine::SceneObject&) {}, [](engine::SceneObject&) {}});
        engine.loadScene(0);
    }
    void frames(int n) { testsupport::runFrames(engine, n, kFrame); }
};

TEST(NoticeToast, ShowsEachNoticeOnceForItsSecondsOverEveryScene) {
    ToastRun run;
    run.frames(2);
    EXPECT_FALSE(run.toast->card->activeSelf()) << "nothing to say";
    auto& notices = engine::PlayerNotices::install(run.engine);
    notices.post({"PROGRESS NOT SAVED", "The data folder cannot be written (Read-only file system)."});
    notices.post({"SECOND", "after the first"});
    notices.post({"PROGRESS NOT SAVED", "said again"});
    run.engine.time().timeScale = 0.0f;  // paused: the toast counts real time
    run.frames(1);
    ASSERT_TRUE(run.toast->card->activeInHierarchy());
    EXPECT_EQ(run.toast->title->text(), "PROGRESS NOT SAVED");
    EXPECT_EQ(run.toast->detail->text(), "The data folder cannot be written (Read-only file system).");
    run.engine.loadScene(1);  // a scene load does not take it away
    run.frames(static_cast<int>(game::NoticeToast::kShownSeconds * 60) - 10);
    EXPECT_TRUE(run.toast->card->activeInHierarchy());
    EXPECT_EQ(run.toast->title->text(), "PROGRESS NOT SAVED");
    run.frames(20);
    EXPECT_EQ(run.toast->title->text(), "SECOND");
    run.frames(static_cast<int>(game::NoticeToast::kShownSeconds * 60) + 10);
    EXPECT_FALSE(run.toast->card->activeSelf()) << "the notice said twice is shown once";
}

}  // namespace
