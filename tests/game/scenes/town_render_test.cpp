// The town drawn offscreen from a few places a player sees it: above the middle, behind the bus at
// its spawn point, at a light, at an open stop and at the school. BUSGAME_TEST_PICTURES keeps them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "content/street_graph.h"
#include "content/town_loader.h"
#include "engine/content/content_folder.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "scenes/town_builder.h"
#include "support/offscreen_view.h"

using namespace engine;

namespace {

// Builds the whole town from its description file and takes pictures of it from eight camera
// places. SetUp opens the offscreen view and builds the scene, keeping the created objects in
// parts. The test then works out camera positions from those objects and from the street graph, so
// most close views follow the town data if it changes. Each picture must have the requested size
// and a wide range of colours; the content itself is not compared.
class TownRenderTest : public testsupport::OffscreenView {
protected:
    static constexpr glm::ivec2 kSize{960, 540};
    const game::content::TownDescription town = game::content::loadTown(engine::content::contentFolder() / game::content::kTownFile);
    game::TownParts parts;

    void SetUp() override {
        openView(kSize);
        // With no backend the scene is not built, and parts stays as it was constructed.
        if (!backend) return;
        build([this](SceneObject& root) { parts = game::buildTown(root, town); }, 55.0f);
    }
    sdl::Picture look(const glm::vec3& from, const glm::vec3& at, const std::string& name) {
        return OffscreenView::look(from, at, "town-" + name);
    }
};

using testsupport::distinctColours;

}  // namespace

TEST_F(TownRenderTest, LooksLikeATownFromEveryWhereAPlayerStands) {
    const game::content::StreetGraph graph(town);
    const glm::vec3 spawn = parts.spawnPoint->position(), ahead = parts.spawnPoint->forward();
    const glm::vec3 centre(0, 0, -10);
    const auto& light = parts.intersections.at(13).groups.at(0);  // town hall, on the boulevard
    // The lamp point is 4.6 above the signal's base. The "light" view starts 2.5 below it, so
    // about 2.1 above the base, and 30 out along the signal's forward direction.
    const glm::vec3 lamp = light.red->parent()->position() + glm::vec3(0, 4.6f, 0);
    const game::content::BayPlacement bay = graph.bay(town.stopZones.at(0).bay);
    // The stop and the school are made active before the first picture, so all views show the same
    // state.
    parts.stopZones.at(0).root->setActive(true);
    parts.finalStop.root->setActive(true);
    const game::content::BayPlacement school = graph.bay(town.finalStop.bay);
    struct View {
        const char* name;
        glm::vec3 from, at;
    };
    const View views[] = {
        {"overview", centre + glm::vec3(-120, 170, -190), centre + glm::vec3(0, 0, 40)},
        {"spawn", spawn - ahead * 14.0f + glm::vec3(0, 5, 0), spawn + ahead * 30.0f},
        {"light", lamp + light.root->forward() * 30.0f + glm::vec3(0, -2.5f, 0), lamp},
        {"stop", bay.centre - bay.heading * 22.0f - bay.kerbward * 7.0f + glm::vec3(0, 6, 0), bay.centre},
        {"junction", glm::vec3(-110, 45, 30), glm::vec3(-140, 0, 50)},
        {"tjunction", glm::vec3(-40, 35, -240), glm::vec3(-70, 0, -214)},
        {"bend", glm::vec3(-240, 40, -170), glm::vec3(-280, 0, -210)},
        {"school", school.centre - school.kerbward * 30.0f + glm::vec3(0, 22, 0), school.centre + school.kerbward * 25.0f},
    };
    for (const View& v : views) {
        const sdl::Picture p = look(v.from, v.at, v.name);
        ASSERT_EQ(p.size, kSize);
        // A picture cleared to one colour would count 1. This check lets the loop go on to the
        // next view, while a wrong size ends the test.
        EXPECT_GT(distinctColours(p), 250u) << v.name << ": not a blank picture";
    }
}
