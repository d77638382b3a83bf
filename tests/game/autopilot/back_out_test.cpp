// Backing out the way it came: with the real buses on a flat ground, the autopilot's reverse
// steering keeps the rear axle on the path behind it, on a straight it starts beside and on a bend.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "autopilot/path_follower.h"
#include "controls/DriverControls.h"
#include "platform/vehicle/vehicle_fixture.h"

namespace {

namespace ap = game::autopilot;

struct Case {
    const char* name;
    std::vector<glm::vec3> path;
    float startAlong;  // where on the path the rear axle starts
    float sideways;    // and how far to the right of it
};

std::vector<glm::vec3> straight() {
    std::vector<glm::vec3> points;
    for (int z = -40; z <= 10; ++z) points.push_back({0.0f, 0.0f, static_cast<float>(z)});
    return points;
}

// Bending right as it runs, radius 25 m.
std::vector<glm::vec3> bend() {
    std::vector<glm::vec3> points;
    for (float a = -1.0f; a <= 0.5f; a += 0.04f) points.push_back({25.0f - 25.0f * std::cos(a), 0.0f, 25.0f * std::sin(a)});
    return points;
}

TEST(BackingOut, TheRearAxleStaysOnThePathBehindIt) {
    const std::vector<Case> cases = {{"beside a straight", straight(), 40.0f, 1.0f}, {"on a bend", bend(), 30.0f, 0.0f}};
    for (size_t vehicle : {0u, 3u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " with " + vehicle_test::buses().at(vehicle).name);
            const ap::DrivePath path(c.path, {});
            const ap::BusGeometry geometry = ap::BusGeometry::of(vehicle_test::buses().at(vehicle));
            vehicle_test::Drive drive(vehicle);
            const glm::vec3 ahead = path.directionAt(c.startAlong);
            const glm::vec3 right(ahead.z, 0.0f, -ahead.x);
            const glm::vec3 rear = path.pointAt(c.startAlong) + right * c.sideways;
            drive.bus->setRotation(glm::angleAxis(std::atan2(ahead.x, ahead.z), glm::vec3(0, 1, 0)));
            drive.bus->setPosition(rear - ahead * geometry.rearAxle + glm::vec3(0, 0.1f, 0));
            drive.settle();
            ap::PathFollower follower(&path, geometry);
            float furthestOff = 0.0f;
            for (int f = 0; f < 60 * 8; ++f) {
                const glm::vec3 fw = drive.bus->forward();
                const ap::Pose pose{drive.bus->position() * glm::vec3(1, 0, 1), glm::normalize(glm::vec3(fw.x, 0.0f, fw.z))};
                follower.track(pose);
                const ap::Pedals p = follower.backOut({pose, drive.car->speedKmh() / 3.6f, drive.car->maxSteerDegreesNow()}, 0.6f);
                // The pedals reach the bus as the game's controls hand them on.
                game::DriverControls controls;
                controls.steerInput = p.steer;
                controls.forwardInput = p.forward;
                controls.reverseInput = p.reverse;
                const game::ThrottleAndBrake pedals = game::continuousForwardAndReverse(controls, drive.car->speedKmh());
                drive.steps(1, p.steer, pedals.throttle, pedals.brake);
                if (f > 60 * 4) furthestOff = std::max(furthestOff, follower.offPath());
            }
            const glm::vec3 endRear = drive.bus->position() + drive.bus->forward() * geometry.rearAxle;
            EXPECT_GT(glm::distance(endRear * glm::vec3(1, 0, 1), rear), 8.0f) << "it backed a good way";
            EXPECT_LT(furthestOff, 0.5f) << "on the path once it had found it";
        }
    }
}

}  // namespace
