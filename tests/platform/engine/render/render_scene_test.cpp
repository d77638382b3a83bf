// What a frame draws: only shown objects with switched-on renderers, at their world placement,
// through the first camera, lit by the first light whose shadows follow its switch.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"
#include "support/one_scene_engine.h"

using namespace engine;
using namespace engine::render;

namespace {

MeshPtr unitBox() {
    MeshBuilder b;
    b.box({0, 0, 0}, {1, 1, 1}, glm::vec4(1));
    return b.build();
}

// The engine comes from the second base and the mesh is shared by the boxes a test adds. Tests
// build their objects, call collect() and then read the frame.
struct RenderSceneTest : ::testing::Test, testsupport::OneSceneEngine {
    MeshPtr box = unitBox();
    FrameScene frame;

    // A scene is loaded before the test body runs, so createObject has somewhere to put its
    // objects.
    void SetUp() override { loadScene(); }
    SceneObject& addBox(SceneObject& parent, const std::string& name, glm::vec3 at) {
        SceneObject& o = parent.createChild(name);
        o.setLocalPosition(at);
        o.addComponent<MeshRenderer>(box, Material::lit());
        return o;
    }
    // The same frame is filled again on each call and the earlier contents are replaced, so a test
    // can change the scene and collect repeatedly.
    void collect() { collectScene(engine, 16.0f / 9.0f, frame); }
};

}  // namespace

TEST_F(RenderSceneTest, OnlyShownObjectsWithRenderersOnAreDrawn) {
    SceneObject& root = engine.createObject("root");
    addBox(root, "a", {1, 0, 0});
    SceneObject& hiddenParent = addBox(root, "b", {2, 0, 0});
    // This box is itself active and has a working renderer; it drops out because its parent is
    // hidden.
    addBox(hiddenParent, "b child", {0, 0, 0});
    hiddenParent.setActive(false);
    SceneObject& off = addBox(root, "c", {3, 0, 0});
    // The object stays shown here and just the renderer is off, which is the other way to leave a
    // frame.
    off.getComponent<MeshRenderer>()->setEnabled(false);
    collect();
    ASSERT_EQ(frame.items.size(), 1u);
    // The fourth column of a world matrix holds its position, which identifies the one remaining
    // item as box a.
    EXPECT_EQ(glm::vec3(frame.items[0].world[3]), glm::vec3(1, 0, 0));

    hiddenParent.setActive(true);
    off.getComponent<MeshRenderer>()->setEnabled(true);
    collect();
    // Box a, b, the child of b and c. The child comes back with its parent without being switched
    // on itself.
    EXPECT_EQ(frame.items.size(), 4u);
}

TEST_F(RenderSceneTest, PlacementsComposeDownTheTree) {
    SceneObject& parent = engine.createObject("parent");
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalEulerDegrees({0, 90, 0});
    parent.setLocalScale(glm::vec3(2));
    SceneObject& child = addBox(parent, "child", {0, 0, 1});
    collect();
    ASSERT_EQ(frame.items.size(), 1u);
    // The item's matrix is compared with the object's own world matrix, so the two ways of
    // reaching a placement cannot drift apart.
    const glm::mat4 expected = child.worldMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(frame.items[0].world[c][r], expected[c][r], 1e-5f);
    // A yaw of 90 degrees turns +z to +x: the child sits 2 m (scaled) to the parent's +x.
    EXPECT_NEAR(frame.items[0].center.x, 12.0f, 1e-4f);
    // The bounding radius has to grow with the parent's scale of 2, although the mesh itself is
    // unchanged.
    EXPECT_NEAR(frame.items[0].radius, 2.0f * box->bounds().radius(), 1e-4f);
}

TEST_F(RenderSceneTest, FirstShownCameraAndLightCount) {
    collect();
    // A scene without a camera or a light is valid and leaves both unset, so whoever draws the
    // frame must test them first.
    EXPECT_FALSE(frame.camera);
    EXPECT_FALSE(frame.sun);

    SceneObject& hiddenCam = engine.createObject("hidden camera");
    // The hidden camera is created first and has another field of view, so picking it by order
    // alone would show up as 30.
    hiddenCam.addComponent<Camera>().fieldOfView = 30.0f;
    hiddenCam.setActive(false);
    SceneObject& cam = engine.createObject("camera");
    cam.setLocalPosition({0, 2, -10});
    cam.addComponent<Camera>().fieldOfView = 50.0f;
    SceneObject& sun = engine.createObject("sun");
    sun.setLocalEulerDegrees({50, 30, 0});
    Light& light = sun.addComponent<Light>();
    collect();
    ASSERT_TRUE(frame.camera);
    EXPECT_EQ(frame.camera->fieldOfView, 50.0f);
    EXPECT_EQ(frame.camera->position, glm::vec3(0, 2, -10));
    ASSERT_TRUE(frame.sun);
    // A new light casts shadows until told otherwise.
    EXPECT_TRUE(frame.sun->shadows);
    EXPECT_LT(frame.sun->direction.y, 0.0f) << "pitched down 50 degrees, the sun shines downwards";

    light.shadows = LightShadows::None;
    collect();
    EXPECT_FALSE(frame.sun->shadows);
    // The lookups used outside the frame must choose the same camera and light as the collected
    // frame does.
    EXPECT_EQ(mainCamera(engine), cam.getComponent<Camera>());
    EXPECT_EQ(mainLight(engine), &light);
}

// The follow camera, a cutscene and a closing view compete for the picture: the one made current
// last wins while it is shown and on, and the first shown camera stands in otherwise.
TEST_F(RenderSceneTest, TheFrameIsDrawnThroughTheCurrentCamera) {
    Camera& follow = engine.createObject("follow").addComponent<Camera>();
    follow.fieldOfView = 50.0f;
    Camera& cutscene = engine.createObject("cutscene").addComponent<Camera>();
    cutscene.fieldOfView = 35.0f;
    // Each camera has its own field of view, so this number tells which one was used; 0 means
    // there was none.
    auto drawnWith = [&] {
        collect();
        return frame.camera ? frame.camera->fieldOfView : 0.0f;
    };
    EXPECT_EQ(drawnWith(), 50.0f) << "none current: the first shown camera";
    cutscene.makeCurrent();
    EXPECT_TRUE(cutscene.isCurrent());
    EXPECT_EQ(drawnWith(), 35.0f);
    EXPECT_EQ(mainCamera(engine), &cutscene);
    follow.makeCurrent();
    EXPECT_FALSE(cutscene.isCurrent());
    EXPECT_EQ(drawnWith(), 50.0f);
    cutscene.makeCurrent();
    // Hiding the current camera does not take its place away. When it is shown again below, it
    // wins without another makeCurrent().
    cutscene.object().setActive(false);
    EXPECT_EQ(drawnWith(), 50.0f) << "a hidden current camera gives way";
    cutscene.object().setActive(true);
    EXPECT_EQ(drawnWith(), 35.0f);
    cutscene.object().destroy();
    // A frame is run after destroy() so that the removal is complete before the lookups, which
    // must not hand out the destroyed camera.
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(drawnWith(), 50.0f) << "a destroyed one too";
    EXPECT_EQ(Camera::current(engine), nullptr);
}

TEST_F(RenderSceneTest, CameraLooksAlongItsForwardWithRightOnTheRight) {
    SceneObject& cam = engine.createObject("camera");
    cam.setLocalPosition({0, 0, -10});
    Camera& c = cam.addComponent<Camera>();
    const glm::vec2 size(1280, 720);
    // The camera stands at z = -10 and looks along +z, so the origin lies straight ahead and lands
    // in the middle of 1280 by 720, at 640 and 360.
    const glm::vec3 ahead = c.worldToScreen({0, 0, 0}, size);
    EXPECT_NEAR(ahead.x, 640.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 360.0f, 1e-3f);
    EXPECT_GT(ahead.z, 0.0f);
    EXPECT_GT(c.worldToScreen({1, 0, 0}, size).x, 640.0f) << "+x is to the right";
    EXPECT_GT(c.worldToScreen({0, 1, 0}, size).y, 360.0f) << "+y is up (origin bottom left)";
    // At z = -20 the point is 10 behind the camera. The sign of z is what tells it apart from a
    // point in front.
    EXPECT_LT(c.worldToScreen({0, 0, -20}, size).z, 0.0f) << "behind the camera";
}
