// The garage through its real scene and the shipped vehicles: what it writes on every visit, the
// wrap-around and the stored "vehicle" on each step, the bars' tweens, buying at the price and
// refusing one below it, and the ways on and back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/settings_keys.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "front_end_fixture.h"
#include "support/temp_folder.h"

namespace {
using namespace frontendtest;
namespace keys = game::keys;

// Plays through the garage with clicks and reads the result from the models on the stand, the
// texts, the bars and the store. The index of a model on the stand, the value under keys::vehicle
// and the number in the lock key are one and the same, counted from 0. Cash and ownership live in
// the store, so tests put cash there before open(4); the bars move over several frames and have to
// be given time.
struct Garage : FrontEnd {
    bool shows(const std::string& path) { return find(path).activeInHierarchy(); }
    // Gives the index of the active model, or -1 if there is none. A second active model is
    // reported as a failure, and the last one found is returned.
    int shownModel() {
        int shown = -1;
        engine::SceneObject& stand = find("vehicle");
        for (size_t i = 0; i < stand.childCount(); ++i)
            if (stand.child(i).activeSelf()) {
                EXPECT_EQ(shown, -1) << "two models show";
                shown = static_cast<int>(i);
            }
        return shown;
    }
    std::string text(const std::string& path) { return find(path).getComponentInChildren<engine::ui::Text>()->text(); }
    float bar(const std::string& name) { return component<engine::ui::Image>("Canvas/Properties/" + name + "/fill").fillAmount(); }
    // Read from the shipped content, so the tests follow a price changed there. It does not look
    // at the fixture's content pointer and so has no price for a bus that a test adds.
    int price(int v) { return shippedContent().garage[static_cast<size_t>(v)].price; }
};

TEST_F(Garage, EveryVisitOpensOnTheFirstBusOwnedWhateverWasDrivenLast) {
    // -1 leaves the store untouched for a first visit; 3 is a bus driven earlier, which the visit
    // must replace by 0.
    for (int driven : {-1, 3}) {
        if (driven >= 0) store().set(keys::vehicle, driven);
        open(4);
        EXPECT_EQ(store().get(keys::vehicle), 0);
        EXPECT_EQ(store().get(keys::vehicleLock(0)), keys::kOwned);
        EXPECT_EQ(shownModel(), 0);
        EXPECT_FALSE(shows("Canvas/vehiclelock"));
        EXPECT_FALSE(shows("Canvas/Buybtn"));
        EXPECT_EQ(text("Canvas/Cash/Value"), "0");
        press("Canvas/Play");
        frames(1);
        EXPECT_EQ(scene(), 5);
    }
}

TEST_F(Garage, BrowsingWrapsBothWaysAndStoresEveryBusShown) {
    open(4);
    const int count = static_cast<int>(find("vehicle").childCount());
    ASSERT_EQ(count, 5);
    for (int expected : {1, 2, 3, 4, 0}) {
        press("Canvas/Next");
        EXPECT_EQ(shownModel(), expected);
        EXPECT_EQ(store().get(keys::vehicle), expected);
        EXPECT_EQ(text("Canvas/Properties/Name"), shippedContent().vehicles[static_cast<size_t>(expected)].name);
    }
    // Stepping back from 0 gives 4. That bus is still locked and is stored all the same, so the
    // stored number does not prove ownership.
    press("Canvas/Previous");
    EXPECT_EQ(shownModel(), 4);
    EXPECT_EQ(store().get(keys::vehicle), 4);
    EXPECT_TRUE(shows("Canvas/vehiclelock"));
    EXPECT_EQ(text("Canvas/vehiclelock/Price"), std::to_string(price(4)));
}

TEST_F(Garage, EachStepTweensTheBarsFromWhereTheyStand) {
    open(4);
    seconds(1);
    const auto& from = shippedContent().garage[0].bars;
    const auto& to = shippedContent().garage[2].bars;
    EXPECT_FLOAT_EQ(bar("Power"), from.power);
    press("Canvas/Next");
    press("Canvas/Next");  // a second step while the first one's tweens still run
    frames(18);            // 0.3 s after the second step
    // Torque and brake arrive within 0.3 s, power and handling later, but by 0.5 s after 18 + 12
    // frames. A tween left over from the first step would pull a bar towards bus 1 and away from
    // these values.
    EXPECT_FLOAT_EQ(bar("Torque"), to.torque);
    EXPECT_FLOAT_EQ(bar("Brake"), to.brake);
    EXPECT_NE(bar("Power"), to.power);
    EXPECT_NE(bar("Handling"), to.handling);
    frames(12);
    EXPECT_FLOAT_EQ(bar("Power"), to.power);
    EXPECT_FLOAT_EQ(bar("Handling"), to.handling);
}

TEST_F(Garage, CashEqualToThePriceBuysTheBusAndLeavesNothing) {
    store().set(keys::cash, price(1));
    open(4);
    press("Canvas/Next");
    // Play on a bus not yet owned opens the purchase dialog; once it is bought, the same button
    // goes on to the next scene.
    press("Canvas/Play");
    EXPECT_TRUE(shows("BuyDialoge"));
    EXPECT_EQ(text("BuyDialoge/Card/Message"), std::to_string(price(1)));
    press("BuyDialoge/Card/Buy");
    EXPECT_EQ(store().get(keys::cash), 0);
    EXPECT_EQ(store().get(keys::vehicleLock(1)), keys::kOwned);
    EXPECT_FALSE(shows("BuyDialoge"));
    EXPECT_TRUE(shows("CongratsDialoge"));
    EXPECT_FALSE(shows("Canvas/vehiclelock"));
    EXPECT_FALSE(shows("Canvas/Buybtn"));
    EXPECT_EQ(text("Canvas/Cash/Value"), "0");
    press("CongratsDialoge/Card/OK");
    press("Canvas/Play");
    frames(1);
    EXPECT_EQ(scene(), 5);
    EXPECT_EQ(store().get(keys::vehicle), 1);
}

TEST_F(Garage, CashOneBelowThePriceIsRefusedAndChangesNothing) {
    store().set(keys::cash, price(1) - 1);
    open(4);
    press("Canvas/Next");
    press("Canvas/Buybtn");
    EXPECT_TRUE(shows("lockedDialoge"));
    EXPECT_FALSE(shows("BuyDialoge"));
    press("lockedDialoge/Card/OK");
    EXPECT_FALSE(shows("lockedDialoge"));
    // The buy confirmation checks again, should it ever be reached with too little cash.
    find("BuyDialoge").setActive(true);
    press("BuyDialoge/Card/Buy");
    EXPECT_TRUE(shows("lockedDialoge"));
    // Unlike a purchase, a refusal leaves the confirmation open.
    EXPECT_TRUE(shows("BuyDialoge"));
    EXPECT_EQ(store().get(keys::cash), price(1) - 1);
    // This asks for more than a value other than owned: the lock key must not have been written at
    // all.
    EXPECT_FALSE(store().has(keys::vehicleLock(1)));
    EXPECT_EQ(scene(), 4);
}

TEST_F(Garage, AnInterstitialIsAskedForOncePerVisit) {
    for (size_t visit = 1; visit <= 2; ++visit) {
        open(4);
        seconds(2);
        EXPECT_EQ(journalCount("isInterstitialReady interstitial-unit"), visit);
    }
}

TEST_F(Garage, BackAndTheBackKeyLeadToLevelSelectionInFreeDriveToo) {
    // Set here because the fixture's constructor clears it. The flag is static and would reach the
    // next test, so the destructor clears it again.
    game::ModeSelection::freeMode = true;
    open(4);
    press("Canvas/Back");
    EXPECT_EQ(scene(), 3);
    open(4);
    key(engine::Key::Escape);
    EXPECT_EQ(scene(), 3);
}

}  // namespace

// The garage is as long as the vehicle file: a sixth bus added there can be shown, chosen and bought.
TEST_F(Garage, ASixthBusInTheVehicleFileCanBeChosenAndBought) {
    testsupport::TempFolder folder("garage");
    for (const char* file : {"town.json", "ads.json", "levels.json"})
        std::filesystem::copy_file(std::filesystem::path(BUSGAME_SOURCE_DIR) / "data" / file, folder / file);
    nlohmann::json vehicles = nlohmann::json::parse(std::ifstream(std::string(BUSGAME_SOURCE_DIR) + "/data/vehicles.json"));
    // A deep copy of the fifth bus, so the new entry has the same fields; just its id, name and
    // price are changed.
    nlohmann::json sixth = vehicles["vehicles"][4];
    sixth["id"] = "sixth";
    sixth["name"] = "Sixth Bus";
    sixth["game"]["price"] = 200000;
    vehicles["vehicles"].push_back(sixth);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before loadGameContent reads the folder.
    std::ofstream(folder / "vehicles.json") << vehicles.dump(1);
    const game::content::GameContent six = game::content::loadGameContent(folder.path());
    ASSERT_EQ(six.vehicles.size(), 6u);
    content = &six;

    store().set(keys::cash, 200000);
    open(4);
    // Five steps from 0 end on 5; wrapping at a fixed count of five would end on 0.
    for (int i = 0; i < 5; ++i) press("Canvas/Next");
    EXPECT_EQ(shownModel(), 5);
    EXPECT_EQ(store().get(keys::vehicle), 5);
    EXPECT_EQ(text("Canvas/vehiclelock/Price"), "200000");
    EXPECT_TRUE(shows("Canvas/vehiclelock"));
    press("Canvas/Buybtn");
    press("BuyDialoge/Card/Buy");
    EXPECT_EQ(store().get(keys::cash), 0);
    EXPECT_EQ(store().get(keys::vehicleLock(5)), keys::kOwned);
    EXPECT_EQ(keys::vehicleLock(5).name, "vehicle5lock");
    press("CongratsDialoge/Card/OK");
    press("Canvas/Next");
    EXPECT_EQ(shownModel(), 0) << "the sixth is the last: next wraps to the first";
    press("Canvas/Previous");
    press("Canvas/Play");
    frames(1);
    EXPECT_EQ(scene(), 5);
    EXPECT_EQ(store().get(keys::vehicle), 5);
}
