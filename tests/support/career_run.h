// One career level played to its end by the autopilot inside the test's own process, on the game's
// real scene table and services, with what happened written down frame by frame from the outside:
// the zones the level opened, each stop served (and whether the school's bay was up by then), each
// waiting passenger who boarded (seen on the walker itself: switched on, then gone) with the cash
// before and after that frame, and the ad SDK's calls from the level's end on. Nothing in the game
// reports to it; it reads the scene as a player sees it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_sdk.h"
#include "autopilot/Autopilot.h"
#include "content/game_content.h"
#include "core/Constants.h"
#include "core/scene_names.h"
#include "level/GameCompleteScript.h"
#include "level/LevelManager.h"
#include "level/VehicleManager.h"
#include "core/progress_rules.h"
#include "core/settings_keys.h"
#include "engine/content/content_folder.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/text.h"
#include "frontend/ModeSelection.h"
#include "scenes/scene_table.h"
#include "services/AdsManager.h"
#include "services/services_setup.h"
#include "stops/characterMovement.h"
#include "stops/checkparking.h"
#include "support/temp_folder.h"

namespace testsupport {

// Loaded once for the whole test program.
inline const game::content::GameContent& gameContent() {
    static const game::content::GameContent c = game::content::loadGameContent(engine::content::contentFolder());
    return c;
}

struct CareerRunSpec {
    int level = 1;
    int bus = 0;
    std::uint64_t seed = 1;
    int cash = 1000;  // stored before the level starts
};

// A waiting passenger who boarded: its walker had been switched on and its figure went away.
struct Boarding {
    size_t zone = 0;       // in the town's pool order
    size_t passenger = 0;  // among the zone's waiting passengers
    std::int64_t frame = 0;
    float doorDistance = 0.0f;  // from the bus's door, on the frame it went
};

// A frame in which the stored cash changed, with the passengers who boarded in it.
struct CashStep {
    std::int64_t frame = 0;
    int before = 0, after = 0;
    int boarded = 0;
    std::string shown;  // the HUD's cash readout after the frame
};

struct ServedStop {
    std::optional<size_t> zone;  // empty: the final stop
    std::int64_t frame = 0;
    int count = 0;                   // stops the bus has served, this one included
    bool finalShownBefore = false;   // the school's bay was up in the frame before
};

struct CareerRun {
    CareerRunSpec spec;
    game::autopilot::Verdict verdict;
    std::vector<std::string> zoneIds;  // the pool, in the town's order
    std::vector<size_t> waiting;       // passengers waiting at each zone of the pool
    std::vector<size_t> opened;        // zones open once the level has started, in the order drawn
    int ordinaryStops = 0;             // as the level manager set it
    std::vector<ServedStop> served;
    std::vector<Boarding> boardings;
    std::vector<CashStep> cashSteps;
    std::vector<std::string> oddities;    // what should never be seen, said as it was seen
    std::vector<std::string> autopilotLines;  // what the autopilot wrote to the log, for a failure's message
    std::int64_t finalShown = -1;         // frame the school's bay first came up
    std::int64_t completed = -1;          // frame the level was decided as completed
    std::int64_t frames = 0;
    int cashBefore = 0, cashAfter = 0;
    struct AdCall {
        std::int64_t frame = 0;
        std::string call;
    };
    std::vector<AdCall> adCallsFromEnd;  // the SDK's journal from the frame the level ended

    size_t boardedAt(size_t zone) const {
        return static_cast<size_t>(std::count_if(boardings.begin(), boardings.end(), [&](const Boarding& b) { return b.zone == zone; }));
    }
    size_t zoneIndex(const std::string& id) const {
        return static_cast<size_t>(std::find(zoneIds.begin(), zoneIds.end(), id) - zoneIds.begin());
    }
};

namespace career_run_detail {

template <class T>
T* findComponent(engine::SceneObject& root) {
    T* found = nullptr;
    root.visit([&](engine::SceneObject& o) {
        if (!found) found = o.getComponent<T>();
    });
    return found;
}

}  // namespace career_run_detail

// Plays the level as the program's --autopilot does, after the ad service has come up as the
// loading scene brings it up, and goes on for two seconds after the end so that the level's
// interstitial, shown after its loading card, is asked for. At most `frameLimit` frames.
inline CareerRun runCareerLevel(const CareerRunSpec& spec, std::int64_t frameLimit = 60 * 60 * 15) {
    using namespace career_run_detail;
    namespace keys = game::keys;
    constexpr double kFrame = 1.0 / 60.0;
    const game::content::GameContent& content = gameContent();

    CareerRun run;
    run.spec = spec;
    TempFolder data("busgame-career");
    game::ModeSelection::freeMode = false;
    game::Constants::passenger = 0;
    {
        engine::LogCapture log;  // kept off the terminal; the autopilot's own lines go into the run
        engine::Engine engine;
        // A player who has opened this level and owns every bus, through the menus' writes.
        engine::SettingsStore& store = engine.settings();
        store.set(keys::unlocklevelno, std::max(spec.level, 1));
        store.set(keys::cash, spec.cash);
        game::progress::applyMainMenuFirstValues(store);
        game::progress::applyLevelSelectionFirstValues(store);
        store.set(keys::levelno, spec.level);
        game::progress::applyVehicleSelectionStart(store);
        for (int v = 1; v < static_cast<int>(content.vehicles.size()); ++v) store.set(keys::vehicleLock(v), keys::kOwned);
        store.set(keys::vehicle, spec.bus);
        engine.random().reseed(spec.seed);

        game::registerScenes(engine, content, {.autopilot = true, .verdict = &run.verdict, .quitWhenDone = true});
        game::setUpServices(engine, content.services, {data.path(), true, false});
        // Every load fills, so that the level's end always finds an interstitial ready.
        engine::ads::AdSdk::of(engine)->setFillRate(1.0);
        // The service first, its SDK initialised and its first ads loaded, as the loading scene
        // leaves them for the play scene.
        game::AdsManager::instance(engine);
        for (int i = 0; i < 60; ++i) engine.runFrame(kFrame);
        engine::ads::AdSdk* sdk = engine::ads::AdSdk::of(engine);

        // Built at the end of the next frame and started in the one after: in between, every zone
        // still waits in the pool.
        engine.loadScene(game::sceneNumbers::play);
        engine.runFrame(kFrame);
        engine::SceneObject& root = engine.sceneRoot();
        engine::SceneObject* pool = engine.findByName(game::names::object::stopPool);
        engine::SceneObject* school = engine.findByName(game::names::object::finalStop);
        if (!pool || !school) {
            run.oddities.push_back("the play scene has no stop-zone pool or no final stop");
            return run;
        }
        std::vector<engine::SceneObject*> zones;
        std::vector<std::vector<engine::SceneObject*>> people;
        for (size_t i = 0; i < pool->childCount(); ++i) {
            engine::SceneObject& zone = pool->child(i);
            zones.push_back(&zone);
            run.zoneIds.push_back(zone.name());
            people.emplace_back();
            if (engine::SceneObject* group = zone.findChild(game::names::child::waitingPassengers))
                for (size_t j = 0; j < group->childCount(); ++j) people.back().push_back(&group->child(j));
            run.waiting.push_back(people.back().size());
        }
        auto zoneOf = [&](const engine::SceneObject* o) -> std::optional<size_t> {
            for (size_t i = 0; i < zones.size(); ++i)
                if (zones[i] == o) return i;
            return std::nullopt;
        };

        auto* outcome = findComponent<game::GameCompleteScript>(root);
        auto* vehicles = findComponent<game::VehicleManager>(root);
        engine::ui::Text* cashText = nullptr;
        for (auto& group : people)
            for (auto* p : group)
                if (auto* w = p->getComponent<game::characterMovement>(); w && !cashText) cashText = w->cashtext;

        std::vector<std::vector<glm::vec3>> lastPlace(zones.size());
        std::vector<std::vector<bool>> gone(zones.size());
        for (size_t i = 0; i < zones.size(); ++i) {
            for (auto* p : people[i]) lastPlace[i].push_back(p->position());
            gone[i].assign(people[i].size(), false);
        }

        run.cashBefore = store.get(keys::cash);
        int servedSoFar = 0;
        bool finalWasShown = false;
        std::int64_t endFrame = -1;
        for (std::int64_t frame = 0; frame < frameLimit; ++frame) {
            const int cashBefore = store.get(keys::cash);
            const size_t journalBefore = sdk ? sdk->journal().size() : 0;
            const bool doneBefore = outcome && outcome->done;
            engine.runFrame(kFrame);
            run.frames = frame + 1;

            if (frame == 0) {
                // Opened zones leave the pool for the top level, each appended as it is drawn.
                for (size_t i = 0; i < root.childCount(); ++i)
                    if (auto z = zoneOf(&root.child(i)); z && root.child(i).activeSelf()) run.opened.push_back(*z);
                run.ordinaryStops = game::Constants::passenger;
            }
            engine::SceneObject* bus = vehicles ? vehicles->selectedVehicle : nullptr;
            engine::SceneObject* door = engine.findWithTag(game::names::tag::door);

            // Passengers: a walker that has been switched on and whose figure went away boarded.
            int boardedNow = 0;
            for (size_t i = 0; i < zones.size(); ++i)
                for (size_t j = 0; j < people[i].size(); ++j) {
                    engine::SceneObject& p = *people[i][j];
                    auto* walker = p.getComponent<game::characterMovement>();
                    const bool open = zones[i]->isTopLevel();  // drawn out of the pool
                    if (!open && p.position() != lastPlace[i][j])
                        run.oddities.push_back("a passenger of the closed zone " + run.zoneIds[i] + " moved");
                    lastPlace[i][j] = p.position();
                    if (gone[i][j]) {
                        if (p.activeSelf()) run.oddities.push_back("a passenger of " + run.zoneIds[i] + " came back after boarding");
                        continue;
                    }
                    if (p.activeSelf()) continue;
                    gone[i][j] = true;
                    if (!walker || !walker->enabled())
                        run.oddities.push_back("a passenger of " + run.zoneIds[i] + " went away without walking");
                    ++boardedNow;
                    run.boardings.push_back(
                        {i, j, frame, door ? glm::length(p.position() - door->position()) : -1.0f});
                }
            const int cashAfter = store.get(keys::cash);
            if (cashAfter != cashBefore || boardedNow > 0)
                run.cashSteps.push_back({frame, cashBefore, cashAfter, boardedNow, cashText ? cashText->text() : ""});

            // Stops: the bus's count of served stops, and the zone whose volumes it touched last.
            if (auto* park = bus ? bus->getComponent<game::checkparking>() : nullptr; park && park->passengerloadcount != servedSoFar) {
                servedSoFar = park->passengerloadcount;
                ServedStop s;
                const engine::SceneObject* touched = park->parkingobj.get();
                s.zone = touched == school ? std::nullopt : zoneOf(touched);
                if (touched != school && !s.zone) run.oddities.push_back("a stop was served at an unknown place");
                s.frame = frame;
                s.count = servedSoFar;
                s.finalShownBefore = finalWasShown;
                run.served.push_back(s);
            }
            if (school->activeSelf() && !finalWasShown) run.finalShown = frame;
            finalWasShown = school->activeSelf();

            if (outcome && outcome->done && !doneBefore && outcome->LevelCompDialog && outcome->LevelCompDialog->activeSelf())
                run.completed = frame;
            if (outcome && outcome->done && sdk)
                for (size_t k = journalBefore; k < sdk->journal().size(); ++k) run.adCallsFromEnd.push_back({frame, sdk->journal()[k]});
            if (run.verdict.decided && endFrame < 0) endFrame = frame + 120;
            if (endFrame >= 0 && frame >= endFrame) break;
        }
        run.cashAfter = store.get(keys::cash);
        for (const std::string& line : log.lines())
            if (line.rfind("autopilot: ", 0) == 0) run.autopilotLines.push_back(line);
    }
    game::ModeSelection::freeMode = false;
    return run;
}

}  // namespace testsupport
