// The town's scene objects. Geometry comes from the street graph and the block layout; this file
// only turns them into objects, meshes and colliders.
#include "scenes/town_builder.h"

#include <cmath>
#include <map>

#include <glm/gtc/quaternion.hpp>

#include "content/street_graph.h"
#include "content/town_blocks.h"
#include "content/town_meshes.h"
#include "content/town_street_meshes.h"
#include "core/scene_names.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"

namespace game {
namespace {

using engine::SceneObject;
namespace c = content;

glm::quat yawDegrees(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }
glm::quat facing(const glm::vec3& heading) { return glm::angleAxis(std::atan2(heading.x, heading.z), glm::vec3(0, 1, 0)); }

void buildBayFurniture(SceneObject& parent, const c::BayPlacement& bay, bool shelter, const std::string& name) {
    SceneObject& stop = parent.createChild(name);
    stop.setLocalPosition(bay.centre);
    stop.setLocalRotation(facing(bay.heading));
    c::buildBayMarkings(stop, c::BayShape::length - 0.6f, c::BayShape::width - 0.4f);
    const float kerb = c::BayShape::width * 0.5f;
    if (shelter) {
        c::buildBusStopShelter(stop).setLocalPosition({kerb + 1.05f, 0.15f, -4.5f});
    } else {
        c::buildBusStopSign(stop).setLocalPosition({kerb + 0.5f, 0.15f, 6.0f});
    }
}

// The school yard turned so that its gate (its -z side) faces the final stop's bay.
c::Area yardFacing(const c::Area& yard, const glm::vec3& bay) {
    c::Area best = yard;
    float bestDot = -2.0f;
    for (int k = 0; k < 4; ++k) {
        c::Area a = yard;
        a.heading = yard.heading + 90.0f * static_cast<float>(k);
        if (k % 2 == 1) a.size = {yard.size.y, yard.size.x};
        const c::GroundRect r = c::rectOf(a);
        const glm::vec2 toBay = glm::normalize(glm::vec2(bay.x, bay.z) - a.centre);
        const float d = glm::dot(-r.axisZ(), toBay);
        if (d > bestDot) {
            bestDot = d;
            best = a;
        }
    }
    return best;
}

void buildSchool(SceneObject& parent, const c::Area& yard, std::uint32_t seed, std::vector<SceneObject*>& buildings) {
    SceneObject& school = parent.createChild("School");
    school.setLocalPosition({yard.centre.x, 0, yard.centre.y});
    school.setLocalRotation(yawDegrees(yard.heading));
    c::buildSchoolYard(school, yard.size);
    // The railings stop a bus as a wall would: one box along each run, taller than the rails so
    // a bus cannot ride up over them.
    SceneObject& fence = school.createChild("Yard fence");
    for (const c::RailingRun& run : c::schoolYardRailings(yard.size)) {
        const glm::vec3 d = run.to - run.from;
        const bool alongX = std::abs(d.x) > std::abs(d.z);
        const float length = glm::length(d) + 0.3f;
        const glm::vec3 box = alongX ? glm::vec3(length, 2.0f, 0.3f) : glm::vec3(0.3f, 2.0f, length);
        fence.addComponent<engine::BoxCollider>(box, (run.from + run.to) * 0.5f + glm::vec3(0, 1.0f, 0));
    }
    const glm::vec3 size(std::min(yard.size.x * 0.7f, 48.0f), 11.0f, std::min(yard.size.y * 0.3f, 16.0f));
    SceneObject& building = school.createChild("School building");
    building.setLocalPosition({0, 0, yard.size.y * 0.5f - size.z * 0.5f - 3.0f});
    building.addComponent<engine::BoxCollider>(size, glm::vec3(0, size.y * 0.5f, 0));
    c::buildBuilding(building, size, seed);
    buildings.push_back(&building);
}

void buildEdge(SceneObject& parent, const c::TownBlocks& blocks) {
    SceneObject& edge = parent.createChild("Edge");
    const glm::vec2 lo = blocks.edgeMin, hi = blocks.edgeMax;
    const glm::vec2 mid = (lo + hi) * 0.5f, size = hi - lo;
    struct Side {
        glm::vec2 at;
        float length;
        float heading;
    };
    const Side sides[4] = {{{mid.x, lo.y}, size.x, 0.0f}, {{mid.x, hi.y}, size.x, 0.0f},
                           {{lo.x, mid.y}, size.y, 90.0f}, {{hi.x, mid.y}, size.y, 90.0f}};
    for (const Side& s : sides) {
        SceneObject& wall = edge.createChild("Edge wall");
        wall.setLocalPosition({s.at.x, 0, s.at.y});
        wall.setLocalRotation(yawDegrees(s.heading));
        // Higher than the hedge: a bus that climbs the hedge still cannot leave.
        wall.addComponent<engine::BoxCollider>(glm::vec3(s.length + 2.0f, 6.0f, 1.6f), glm::vec3(0, 3.0f, 0));
        c::buildHedge(wall, s.length + 1.6f);
    }
}

// Houses and trees are gathered into square cells, one mesh each: few things to draw, and cells
// out of sight cost nothing. Small enough that the far meshes and the view's edges take most of
// the town; a 120 m cell was nearly always partly near and partly in sight.
std::pair<int, int> cellOf(const glm::vec2& p) {
    constexpr float kCell = 60.0f;
    return {static_cast<int>(std::floor(p.x / kCell)), static_cast<int>(std::floor(p.y / kCell))};
}

void buildTrees(SceneObject& parent, const std::vector<c::TreeSpot>& trees) {
    std::map<std::pair<int, int>, std::vector<c::TreePlacement>> cells;
    for (const c::TreeSpot& t : trees) cells[cellOf(t.at)].push_back({glm::vec3(t.at.x, 0, t.at.y), t.height, t.seed});
    SceneObject& all = parent.createChild("Trees");
    for (const auto& [key, spots] : cells) c::buildTreeGroup(all, spots);
}

}  // namespace

TownParts buildTown(SceneObject& root, const c::TownDescription& town) {
    const c::StreetGraph graph(town);
    const c::TownBlocks blocks = c::layOutTownBlocks(graph);
    TownParts parts;
    SceneObject& t = root.createChild("Town");
    parts.root = &t;

    engine::render::Environment env;
    // Far enough to see down a street, near enough that the far town costs little to draw.
    env.fogStart = 110.0f;
    env.fogEnd = 320.0f;
    t.createChild("Environment").addComponent<engine::render::RenderSettings>(env);
    parts.sun = &t.createChild("Sun");
    parts.sun->setLocalEulerDegrees({50, -35, 0});
    parts.sun->addComponent<engine::render::Light>();

    // Ground: one collider under the whole town and grass well beyond its edge.
    const glm::vec2 mid = (blocks.edgeMin + blocks.edgeMax) * 0.5f, size = blocks.edgeMax - blocks.edgeMin;
    parts.ground = &t.createChild("Ground");
    parts.ground->setLocalPosition({mid.x, 0, mid.y});
    parts.ground->addComponent<engine::BoxCollider>(glm::vec3(size.x + 200.0f, 1.0f, size.y + 200.0f), glm::vec3(0, -0.5f, 0));
    c::buildGround(*parts.ground, size.x + 500.0f, size.y + 500.0f);

    // Roads.
    std::vector<c::BaySpot> bays;
    for (const c::StopZone& z : town.stopZones) bays.push_back(z.bay);
    bays.push_back(town.finalStop.bay);
    SceneObject& roads = t.createChild("Roads");
    for (size_t s = 0; s < town.streets.size(); ++s) c::buildStreetMesh(roads, graph, static_cast<int>(s), bays);
    for (size_t n = 0; n < town.intersections.size(); ++n) c::buildIntersectionMesh(roads, graph, static_cast<int>(n));

    // Houses: their colliders on one object for each way houses face (a street's houses share
    // it), their looks merged by cell like the trees. Few objects keep every frame's walk short.
    SceneObject& houses = t.createChild("Buildings");
    std::map<long, SceneObject*> byHeading;
    std::map<std::pair<int, int>, std::vector<c::BuildingPlacement>> cells;
    for (const c::BuildingLot& lot : blocks.buildings) {
        const long key = std::lround(lot.heading * 100.0f);
        SceneObject*& side = byHeading[key];
        if (!side) {
            side = &houses.createChild("Buildings facing " + std::to_string(key / 100));
            side->setLocalRotation(yawDegrees(static_cast<float>(key) / 100.0f));
            parts.buildings.push_back(side);
        }
        const glm::vec3 centre = side->inverseTransformPoint(glm::vec3(lot.centre.x, lot.size.y * 0.5f, lot.centre.y));
        side->addComponent<engine::BoxCollider>(lot.size, centre);
        cells[cellOf(lot.centre)].push_back({glm::vec3(lot.centre.x, 0, lot.centre.y), static_cast<float>(key) / 100.0f, lot.size, lot.seed});
    }
    SceneObject& looks = t.createChild("Houses");
    for (const auto& [key, placed] : cells) c::buildBuildingGroup(looks, placed);

    // Parks, the school, trees and the edge.
    SceneObject& parks = t.createChild("Parks");
    for (const c::Area& a : town.parks) {
        SceneObject& p = parks.createChild(a.id);
        p.setLocalPosition({a.centre.x, 0, a.centre.y});
        p.setLocalRotation(yawDegrees(a.heading));
        c::buildParkGround(p, a.size, static_cast<std::uint32_t>(a.centre.x * 13.0f + a.centre.y));
    }
    const c::BayPlacement finalBay = graph.bay(town.finalStop.bay);
    buildSchool(t, yardFacing(town.finalStop.schoolYard, finalBay.centre), town.buildingSeed, parts.buildings);
    buildTrees(t, blocks.trees);
    buildEdge(t, blocks);

    // Stops: the painted bays and shelters always stand; the zones' markers wait hidden in the pool.
    SceneObject& furniture = t.createChild("Stops");
    parts.parkingpos = &t.createChild(names::object::stopPool);
    for (size_t i = 0; i < town.stopZones.size(); ++i) {
        const c::StopZone& z = town.stopZones[i];
        const c::BayPlacement bay = graph.bay(z.bay);
        buildBayFurniture(furniture, bay, z.shelter, z.id);
        StopZoneSpec spec;
        spec.name = z.id;
        spec.bay = bay;
        spec.passengers = z.passengers;
        spec.seed = town.buildingSeed + static_cast<std::uint32_t>(i) * 17u;
        parts.stopZones.push_back(spawnStopZone(*parts.parkingpos, spec));
    }
    buildBayFurniture(furniture, finalBay, false, "school stop");
    parts.finalStop = spawnFinalStop(t, {finalBay, glm::vec3(town.finalStop.dropPoint.x, 0, town.finalStop.dropPoint.y)});

    // Light groups, one object per intersection holding a group per approach.
    SceneObject& signals = t.createChild("Signals");
    for (size_t n = 0; n < town.intersections.size(); ++n) {
        IntersectionParts ip;
        ip.root = &signals.createChild(town.intersections[n].id);
        ip.root->setLocalPosition({town.intersections[n].position.x, 0, town.intersections[n].position.y});
        for (size_t a = 0; a < graph.arms(static_cast<int>(n)).size(); ++a) {
            SignalGroupSpec spec;
            spec.name = "group " + std::to_string(a);
            spec.line = graph.stopLine(static_cast<int>(n), static_cast<int>(a));
            ip.groups.push_back(spawnSignalGroup(*ip.root, spec));
        }
        parts.intersections.push_back(std::move(ip));
    }

    const c::RoadPoint spawn = graph.spawnPoint();
    parts.spawnPoint = &t.createChild("SpawnPoint");
    parts.spawnPoint->setLocalPosition(spawn.position);
    parts.spawnPoint->setLocalRotation(facing(spawn.heading));
    return parts;
}

}  // namespace game
