// The game's controllers on the game's figures: passengers walk, run and stand as their
// parameters say; the fade overlay dips for the length of the state it rests in.
#include <gtest/gtest.h>

#include "content/animations.h"
#include "content/prop_meshes.h"
#include "core/scene_names.h"
#include "engine/engine.h"
#include "engine/ui/image.h"

using engine::animation::Animator;

TEST(GameAnimations, PassengersWalkRunAndStandByTheirParameters) {
    engine::Engine e;
    auto& person = e.createObject("passenger");
    const auto parts = game::content::buildPassenger(person, 3);
    auto& animator = person.addComponent<Animator>(game::content::passengerController());
    struct Step {
        const char* set;
        bool value;
        const char* state;
    };
    // Parameters keep their values from step to step, so the order matters. The fourth step sets
    // isidle while isrun is still true, which shows that standing wins over running; the last
    // drops isrun and the state must not change.
    const Step steps[] = {{"iswalk", true, "walk"}, {"isrun", true, "walk"},  // walking wins
                          {"iswalk", false, "run"}, {"isidle", true, "idle"}, {"isrun", false, "idle"}};
    const glm::quat rest = parts.legL->localRotation();
    for (const Step& s : steps) {
        animator.setBool(s.set, s.value);
        // Half a second of frames, so the change of state has happened and the legs have moved
        // before they are compared with the pose taken ahead of the first frame.
        for (int i = 0; i < 30; ++i) e.runFrame(1.0 / 60.0);
        EXPECT_EQ(animator.currentState().name, s.state) << s.set << " " << s.value;
        if (std::string(s.state) != "idle") {
            EXPECT_NE(parts.legL->localRotation(), rest) << "legs swing";
        }
    }
}

TEST(GameAnimations, TheFadeOverlayDipsForTheLengthOfItsRestingState) {
    engine::Engine e;
    auto& overlay = e.createObject("fade");
    auto& image = overlay.addComponent<engine::ui::Image>();
    // Starts fully transparent, so any darkness measured below comes from the animator.
    image.colour = {0, 0, 0, 0};
    auto& animator = overlay.addComponent<Animator>(game::content::fadeOverlayController(0.8f));
    e.runFrame(1.0 / 60.0);
    animator.setBool(game::names::anim::fade, true);
    EXPECT_FLOAT_EQ(animator.currentState().length, 0.8f);
    float darkest = 0.0f;
    // 48 frames at 1/60 s are exactly the 0.8 s given to the controller; another length needs
    // another count. The peak is kept because the overlay must be clear again by the last frame.
    for (int i = 0; i < 48; ++i) {
        e.runFrame(1.0 / 60.0);
        darkest = std::max(darkest, image.colour.a);
    }
    EXPECT_GT(darkest, 0.95f);
    EXPECT_LT(image.colour.a, 0.05f);
}
