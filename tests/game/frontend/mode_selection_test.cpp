// Mode selection through its real scene: the mode flag, where play goes, the highlight, the
// loading panel and the ways back.
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "front_end_fixture.h"

namespace {
using namespace frontendtest;
using game::ModeSelection;

// The scene table numbers used throughout are 1 for the menu, 2 for mode selection, 3 for level
// selection and 4 for the garage.
struct ModeSelectionScene : FrontEnd {
    // Averages two opposite corners of the world rectangle, so the result is the middle of the
    // element wherever its pivot lies.
    glm::vec2 centre(const std::string& path) {
        const auto c = component<engine::ui::RectTransform>(path).worldCorners();
        return (c[0] + c[2]) * 0.5f;
    }
};

// With no choice made, freeMode must still be false. Play only asks for the change: the scene
// number stays 2 until one more frame has run.
TEST_F(ModeSelectionScene, PlayWithoutAChoiceRightAfterStartGoesToLevelSelection) {
    open(2);
    press("Canvas/Play");
    EXPECT_FALSE(find("loading").activeSelf());
    EXPECT_EQ(scene(), 2) << "the change waits for the next frame";
    frames(1);
    EXPECT_EQ(scene(), 3);
    EXPECT_FALSE(ModeSelection::freeMode);
}

TEST_F(ModeSelectionScene, FreeDriveShowsTheLoadingPanelAndSkipsLevelSelection) {
    open(2);
    press("Canvas/Free");
    EXPECT_TRUE(ModeSelection::freeMode);
    press("Canvas/Play");
    EXPECT_TRUE(find("loading").activeSelf());
    frames(1);
    EXPECT_EQ(scene(), 4);
}

// The second visit presses no mode button, so reaching scene 4 proves that reloading scene 2
// leaves the static flag as it was.
TEST_F(ModeSelectionScene, TheFreeChoiceOutlivesTheWayBackToTheMenu) {
    open(2);
    press("Canvas/Free");
    press("Canvas/Back");
    EXPECT_EQ(scene(), 1);
    open(2);
    press("Canvas/Play");
    frames(1);
    EXPECT_EQ(scene(), 4);
    EXPECT_TRUE(ModeSelection::freeMode);
}

TEST_F(ModeSelectionScene, TheHighlightFollowsTheLastChoiceAcrossAndKeepsItsHeight) {
    open(2);
    // Taken before a choice is made. The highlight's x may be off by 0.01, but its y must stay
    // exactly equal.
    const float height = centre("Canvas/selectedImage").y;
    press("Canvas/Free");
    EXPECT_NEAR(centre("Canvas/selectedImage").x, centre("Canvas/Free").x, 0.01f);
    press("Canvas/Career");
    EXPECT_NEAR(centre("Canvas/selectedImage").x, centre("Canvas/Career").x, 0.01f);
    EXPECT_EQ(centre("Canvas/selectedImage").y, height);
    EXPECT_TRUE(find("Canvas/selectedImage").activeSelf());
    press("Canvas/Play");
    frames(1);
    EXPECT_EQ(scene(), 3);
}

class ModeSelectionBack : public ModeSelectionScene, public ::testing::WithParamInterface<engine::PlatformKind> {};

TEST_P(ModeSelectionBack, TheBackButtonAndTheBackKeyLoadTheMenuOnEveryPlatform) {
    // Set before the scene opens, so its start-up already runs under the platform being tested.
    engine->platform().kind = GetParam();
    open(2);
    press("Canvas/Back");
    EXPECT_EQ(scene(), 1);
    open(2);
    key(engine::Key::Escape);
    EXPECT_EQ(scene(), 1);
}
INSTANTIATE_TEST_SUITE_P(Platforms, ModeSelectionBack,
                         ::testing::Values(engine::PlatformKind::Desktop, engine::PlatformKind::Android,
                                           engine::PlatformKind::IOS));

}  // namespace
