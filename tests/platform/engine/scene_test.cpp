// Scenes by build number, persistent objects, the hierarchy and placements, tags.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/engine.h"
#include "engine/log.h"
#include "support/recorder.h"

using engine::Engine;
using engine::SceneObject;
using testsupport::Recorder;

namespace {
constexpr double kFrame = 1.0 / 60.0;

bool near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

struct Loader : engine::Component {
    int target = 1;
    void update() override { engine().loadScene(target); }
};
}  // namespace

TEST(SceneLoad, HappensAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    std::vector<std::string> journal;
    Engine engine;
    int builtOne = 0;
    engine.setSceneTable({
        [&](SceneObject& root) {
            root.createChild("loader").addComponent<Loader>();
            auto& keeper = root.createChild("keeper");
            keeper.addComponent<Recorder>(journal, "keeper").recordFrames = false;
            keeper.persistAcrossLoads();
            root.createChild("old").addComponent<Recorder>(journal, "old").recordFrames = false;
        },
        [&](SceneObject& root) {
            ++builtOne;
            root.createChild("new");
        },
    });
    engine.loadScene(0);
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    journal.clear();
    engine.runFrame(kFrame);  // the loader asks for scene 1 during update
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_EQ(builtOne, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"old.start", "keeper.start", "old.onDisable", "old.onDestroy"}));
    EXPECT_NE(engine.findByName("keeper"), nullptr);
    EXPECT_TRUE(engine.findByName("keeper")->persistent());
    EXPECT_EQ(engine.findByName("old"), nullptr);
    EXPECT_NE(engine.findByName("new"), nullptr);
}

TEST(SceneLoad, UnknownBuildNumberIsRefusedWithALogLine) {
    Engine engine;
    engine.setSceneTable({[](SceneObject&) {}});
    engine.loadScene(0);
    engine::LogCapture log;
    engine.loadScene(7);
    engine.runFrame(kFrame);
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    EXPECT_TRUE(log.contains("loadScene: there is no scene 7"));
}

TEST(Hierarchy, ChildrenByIndexNameAndPath) {
    Engine engine;
    SceneObject& bus = engine.createObject("bus");
    bus.createChild("campos").createChild("back");
    bus.createChild("Audio");
    EXPECT_EQ(bus.child(1).name(), "Audio");
    EXPECT_EQ(bus.findChild("campos/back")->name(), "back");
    EXPECT_EQ(bus.findChild("campos/none"), nullptr);
    EXPECT_EQ(bus.findChild("Audio")->siblingIndex(), 1u);
    EXPECT_EQ(bus.child(0).child(0).parent()->parent(), &bus);
    EXPECT_EQ(bus.parent(), nullptr);
}

TEST(Hierarchy, DetachToTopKeepsTheWorldPlacement) {
    Engine engine;
    SceneObject& stop = engine.createObject("stop");
    stop.setLocalPosition({10, 0, 5});
    stop.setLocalEulerDegrees({0, 90, 0});
    stop.setLocalScale(glm::vec3(2.0f));
    SceneObject& rider = stop.createChild("passenger");
    rider.setLocalPosition({1, 0, 0});
    const glm::vec3 before = rider.position();
    const glm::quat rotBefore = rider.rotation();
    EXPECT_TRUE(near(before, {10, 0, 3}));  // +X turned 90 degrees about Y points to -Z, scaled by 2
    rider.detachToTop();
    EXPECT_TRUE(rider.isTopLevel());
    EXPECT_TRUE(near(rider.position(), before));
    EXPECT_NEAR(std::abs(glm::dot(rider.rotation(), rotBefore)), 1.0f, 1e-5f);
    EXPECT_TRUE(near(rider.localScale(), glm::vec3(2.0f)));
}

TEST(Hierarchy, ReparentingUnderAHiddenParentHidesInHierarchyAndRefusesCycles) {
    Engine engine;
    SceneObject& a = engine.createObject("a");
    SceneObject& b = a.createChild("b");
    SceneObject& hidden = engine.createObject("hidden");
    hidden.setActive(false);
    b.setParent(&hidden);
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(b.activeInHierarchy());
    engine::LogCapture log;
    hidden.setParent(&b);  // b is hidden's own child
    EXPECT_EQ(hidden.parent(), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(Tags, FindWithTagSeesOnlyShownObjects) {
    Engine engine;
    SceneObject& hiddenBus = engine.createObject("hidden bus");
    hiddenBus.setTag("Player");
    hiddenBus.setActive(false);
    EXPECT_EQ(engine.findWithTag("Player"), nullptr);
    SceneObject& shown = engine.createObject("parent").createChild("bus");
    shown.setTag("Player");
    EXPECT_EQ(engine.findWithTag("Player"), &shown);
    hiddenBus.setActive(true);
    EXPECT_EQ(engine.findAllWithTag("Player").size(), 2u);
}

TEST(Templates, InstantiateBuildsTheWholeObjectBeforeWakingIt) {
    std::vector<std::string> journal;
    Engine engine;
    engine.registerTemplate("Adsmanager", [&](SceneObject& o) {
        o.addComponent<Recorder>(journal, "first");
        journal.push_back("built");
        o.createChild("child").addComponent<Recorder>(journal, "second");
    });
    SceneObject* made = engine.instantiate("Adsmanager");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"built", "first.awake", "first.onEnable", "second.awake",
                                                 "second.onEnable"}));
    engine::LogCapture log;
    EXPECT_EQ(engine.instantiate("Nothing"), nullptr);
    EXPECT_TRUE(log.contains("instantiate: no object template named Nothing"));
}

TEST(Templates, ATemplateMadeByAnotherTemplatesBuilderWakesWhenTheOuterOneIsDone) {
    std::vector<std::string> journal;
    Engine engine;
    engine.registerTemplate("inner", [&](SceneObject& o) { o.addComponent<Recorder>(journal, "inner"); });
    engine.registerTemplate("outer", [&](SceneObject& o) {
        o.addComponent<Recorder>(journal, "outer");
        o.engine().instantiate("inner");
        journal.push_back("outer built");
    });
    engine.instantiate("outer");
    EXPECT_EQ(journal, (std::vector<std::string>{"outer built", "outer.awake", "outer.onEnable", "inner.awake",
                                                 "inner.onEnable"}));
}
