// Keeping screens clear of the ads: a dialog card fitted into the space an MRec leaves, shrunk
// only when it must, and left where it was drawn when nothing covers it.
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "services/AdClearance.h"

namespace {

using engine::ui::Rect;
using game::AdClearance;

bool overlaps(const Rect& a, const Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

TEST(AdClearance, ACardFitsBesideTheMRecAndShrinksOnlyWhenItMust) {
    // Canvas units: the game's canvases are 720 high; an MRec on the left edge, centred.
    const Rect leftMRec{{0, 235}, {300, 250}};
    const Rect rightMRec{{980, 235}, {300, 250}};
    struct Case {
        const char* what;
        glm::vec2 card, canvas;
        std::vector<Rect> ads;
        glm::vec2 centre;  // expected, to a unit
        float scale;
    };
    const Case cases[] = {
        {"nothing covers it: where it was drawn", {860, 500}, {1280, 720}, {}, {640, 360}, 1.0f},
        {"too wide for a 4:3 screen: shrunk in place", {1060, 420}, {960, 720}, {}, {480, 360}, (960 - 24) / 1060.0f},
        {"small enough: moved right of the MRec", {700, 360}, {1280, 720}, {leftMRec}, {790, 360}, 1.0f},
        {"the control modes: beside it, shrunk", {1060, 420}, {1280, 720}, {leftMRec}, {790, 360}, (980 - 24) / 1060.0f},
        {"clear of the MRec where it is: stays", {500, 300}, {1280, 720}, {leftMRec}, {640, 360}, 1.0f},
        {"an MRec on the right: left of it", {700, 360}, {1280, 720}, {rightMRec}, {490, 360}, 1.0f},
        {"a wide phone: clear of it where it is", {860, 500}, {1600, 720}, {leftMRec}, {800, 360}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AdClearance::Fit f = AdClearance::fit(c.card, c.canvas, c.ads);
        EXPECT_NEAR(f.centre.x, c.centre.x, 1.0f);
        EXPECT_NEAR(f.centre.y, c.centre.y, 1.0f);
        EXPECT_NEAR(f.scale, c.scale, 1e-3f);
        const glm::vec2 size = c.card * f.scale;
        const Rect placed{f.centre - size * 0.5f, size};
        EXPECT_GE(placed.min.x, 0.0f);
        EXPECT_GE(placed.min.y, 0.0f);
        EXPECT_LE(placed.max().x, c.canvas.x);
        EXPECT_LE(placed.max().y, c.canvas.y);
        for (const Rect& ad : c.ads) EXPECT_FALSE(overlaps(placed, ad));
    }
}

}  // namespace
