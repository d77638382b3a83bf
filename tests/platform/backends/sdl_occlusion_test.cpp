// The renderer leaves out a big mesh that nearer ones hid last frame, and draws it again at most
// a frame after what hid it has gone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "backends/sdl/sdl_backend.h"
#include "offscreen_scene_test.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"

using namespace engine;
using namespace engine::render;

namespace {

class SdlOcclusionTest : public OffscreenSceneTest {
protected:
    SceneObject* wall = nullptr;

    void build(SceneObject& root) override {
        // A wall across the whole view, and far behind it a row of posts merged into one mesh big
        // enough to be tested.
        MeshBuilder w;
        w.box({0, 10, 0}, {60, 20, 1}, glm::vec4(0.8f, 0.8f, 0.8f, 1));
        wall = &root.createChild("wall");
        wall->addComponent<MeshRenderer>(w.build(), Material::lit());
        MeshBuilder posts;
        for (int i = 0; i < 20; ++i)
            posts.box({-5.0f + 0.5f * static_cast<float>(i), 3, 40}, {0.5f, 6, 1}, glm::vec4(0.1f, 0.1f, 0.9f, 1));
        root.createChild("posts").addComponent<MeshRenderer>(posts.build(), Material{glm::vec4(1.0f), glm::vec3(0.0f), true});
        SceneObject& cam = root.createChild("camera");
        cam.setLocalPosition({0, 4, -9});
        cam.addComponent<Camera>();
    }
    bool postsShown() {
        engine.runFrame(1.0 / 60.0);
        const sdl::Picture p = backend->readPicture();
        const glm::vec3 s = mainCamera(engine)->worldToScreen({0.1f, 3, 39.4f}, {320, 180});
        const glm::u8vec4 c = p.at(static_cast<int>(s.x), 179 - static_cast<int>(s.y));
        return c.b > 200 && c.r < 60;
    }
};

}  // namespace

TEST_F(SdlOcclusionTest, AHiddenMeshIsLeftOutUntilWhatHidItGoes) {
    // What is drawn is asked whether it shows every few frames, in turns.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(postsShown());
    EXPECT_EQ(backend->stats().occluded, 1) << "the posts were found hidden behind the wall";
    wall->setActive(false);
    postsShown();  // the wall's last frame still hid them: their box is asked again
    EXPECT_TRUE(postsShown()) << "the posts are drawn the frame after";
    EXPECT_EQ(backend->stats().occluded, 0);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(postsShown()) << "seen posts stay drawn, frame " << i;
}
