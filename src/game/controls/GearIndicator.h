// The gear or direction on the speedometer, D, R or N, so a driver with automatic transmission
// can tell whether the bus will roll forward or back: the brake pedal of an automatic bus
// reverses it once it stands, and nothing else on the screen says so.
#pragma once

#include "engine/component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class DrivingPanel;
class PlayerVehicle;

class GearIndicator : public engine::Component {
public:
    PlayerVehicle* vehicles = nullptr;
    DrivingPanel* panel = nullptr;         // its gear selector, with manual transmission
    engine::ui::Text* letter = nullptr;
    engine::ui::Image* badge = nullptr;   // coloured by the letter

    struct State {
        int traction = 1;          // the stored transmission: 1 automatic, 2 manual
        int gearNo = 0;            // the panel's gear selector: 0 drive, 1 reverse
        float speedKmh = 0.0f;     // signed: negative rolling backwards
        float forwardInput = 0.0f;
        float reverseInput = 0.0f;
    };
    // Manual: what the selector is set to. Otherwise the way the bus goes: rolling forward D,
    // backwards R; standing, the pedal held says where it is about to go, and none N.
    static char gearLetter(const State& s);

protected:
    void start() override;
    void update() override;

private:
    char shown_ = '\0';
};

}  // namespace game
