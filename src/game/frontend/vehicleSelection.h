// Vehicle selection (scene 4), the garage: one bus on show at a time with its four property bars,
// the player's cash, a lock mark, price and buy button for a bus not owned, the purchase dialogs,
// and the way on to the play scene with an owned bus.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {
class SceneObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class SoundManager;

class vehicleSelection : public engine::Component {
public:
    engine::SceneObject* vehicle = nullptr;  // child i: the model of vehicle i; exactly one shown
    engine::SceneObject* vehiclelock = nullptr;
    engine::SceneObject* Buybtn = nullptr;
    std::vector<engine::ui::Text*> vehicleprice;  // the price of a bus on show that is not owned
    std::vector<engine::ui::Text*> cashtext;
    engine::SceneObject* lockedDialoge = nullptr;  // not enough cash
    engine::SceneObject* BuyDialoge = nullptr;
    engine::SceneObject* CongratsDialoge = nullptr;
    std::vector<std::int32_t> vehicleprices;
    std::vector<float> busPowers, busTorque, busHandling, busBrake;  // each 0..1
    engine::ui::Image* i_busPower = nullptr;
    engine::ui::Image* i_busTorque = nullptr;
    engine::ui::Image* i_busHandling = nullptr;
    engine::ui::Image* i_busBrake = nullptr;
    SoundManager* sound = nullptr;
    // Each shows the name of the bus on show.
    std::vector<engine::ui::Text*> vehiclename;
    std::vector<std::string> vehiclenames;

    std::int32_t vehiclecount = 0;  // the bus on show

    void setcash();
    void SetLock();
    void SetProperties(int vehiclenum);
    void NextVehicle(engine::SceneObject& obj);
    void PrevVehicle(engine::SceneObject& obj);
    void Play(engine::SceneObject& obj);
    void BuyBtn(engine::SceneObject& obj);
    void BuyDialogeBack();
    void lockedOKBtn(engine::SceneObject& obj);
    void CongratsOk();
    void Back(engine::SceneObject& obj);

protected:
    void start() override;
    void update() override;

private:
    void show(std::int32_t next);
    void SceneChange();
};

}  // namespace game
