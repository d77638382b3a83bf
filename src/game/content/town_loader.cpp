// The town file's fields one by one, then the checks of the town as a whole.
#include "content/town_loader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "content/street_graph.h"

namespace game::content {
namespace {

using engine::content::JsonValue;

// Distances along a street may reach twice this, since they follow the bends rather than one axis.
constexpr double kFar = 5000.0;  // no coordinate of the town lies further out

// Ids of one kind of thing, in file order.
class IdTable {
public:
    explicit IdTable(const char* kind) : kind_(kind) {}
    // The new index is the map's size before the insertion, so the first entry gets 0, the next 1.
    // The callers add each entry once and push its parsed form in the same order, which is what
    // lets an index from find() be used directly on the vectors in TownDescription. Adding an
    // entry twice or skipping a push would shift the later indices.
    void add(JsonValue& entry) {
        JsonValue idValue = entry.at("id");
        const std::string id = idValue.asText();
        if (!index_.emplace(id, static_cast<int>(index_.size())).second) idValue.fail("the " + kind_ + " id \"" + id + "\" is used twice");
    }
    int find(JsonValue& entry, std::string_view key) {
        JsonValue v = entry.at(key);
        return find(v);
    }
    // Takes the value itself, for lists of plain ids such as a route's intersections. An unknown
    // id is reported at the place that uses it.
    int find(const JsonValue& v) {
        const std::string id = v.asText();
        const auto it = index_.find(id);
        if (it == index_.end()) v.fail("names no " + kind_ + " (\"" + id + "\")");
        return it->second;
    }

private:
    std::string kind_;
    std::map<std::string, int> index_;
};

// There is no return after the last fail(), so this relies on fail() never coming back. Other
// spellings, upper case included, are refused.
StreetSide readSide(JsonValue& v, std::string_view key) {
    JsonValue s = v.at(key);
    const std::string t = s.asText();
    if (t == "right") return StreetSide::Right;
    if (t == "left") return StreetSide::Left;
    s.fail("must be \"right\" or \"left\", not \"" + t + "\"");
}

// The school yard is read without an id because nothing refers to it by name; parks carry one.
// rejectUnknown() closes the entry after the last field has been read.
Area readArea(JsonValue& v, bool withId) {
    Area a;
    if (withId) a.id = v.text("id");
    a.centre = v.vec2("centre", -kFar, kFar);
    a.size = v.vec2("size", 4.0, 1000.0);
    a.heading = static_cast<float>(v.numberOr("heading", -360.0, 360.0, 0.0));
    v.rejectUnknown();
    return a;
}

// Does not call rejectUnknown(), because both callers still have fields of their own to read from
// the same entry. The limit on distance is coarse: whether the bay fits its street is decided at
// the end of townFromJson(), once the graph exists.
BaySpot readBay(JsonValue& v, IdTable& streets) {
    BaySpot b;
    b.street = streets.find(v, "street");
    b.side = readSide(v, "side");
    b.distance = static_cast<float>(v.number("distance", 0.0, 2.0 * kFar));
    return b;
}

// Projects the offset from the centre onto the area's two axes and compares it with half the size;
// the edge counts as inside. With size (20, 40) and heading 0, a point 15 m along +x is outside,
// as 15 > 10. At heading 90 the long side lies along x, and the same point is inside, as 15 <= 20.
bool insideArea(const Area& a, const glm::vec2& p) {
    const float h = glm::radians(a.heading);
    const glm::vec2 d = p - a.centre;
    // The area's own axes: x across, z along its heading.
    const glm::vec2 along(std::sin(h), std::cos(h)), across(std::cos(h), -std::sin(h));
    return std::abs(glm::dot(d, across)) <= a.size.x * 0.5f && std::abs(glm::dot(d, along)) <= a.size.y * 0.5f;
}

// A town file is read in passes, in file order: intersections, streets (and how many meet at each
// intersection), stop zones, the final stop and parks, traffic routes, the spawn point; then the
// checks only the whole town can make. Each pass keeps the JSON values it read, so that a fault
// found by a later pass still names its place in the file, and the first fault in pass order is
// the one reported.
class TownReader {
public:
    explicit TownReader(JsonValue root) : root_(std::move(root)) {}

    TownDescription read() {
        town_.buildingSeed = static_cast<std::uint32_t>(root_.integer("buildingSeed", 0, 4294967295LL));
        town_.edgeMargin = static_cast<float>(root_.numberOr("edgeMargin", 20.0, 500.0, 60.0));
        readIntersections();
        readStreets();
        checkStreetsMeeting();
        readStopZones();
        readFinalStop();
        readParks();
        readRoutes();
        readSpawn();
        root_.rejectUnknown();

        const StreetGraph graph(town_);
        checkBays(graph);
        checkSpawnOnRoad(graph);
        checkBaysReachable(graph);
        return std::move(town_);
    }

private:
    // A bay as the whole-town checks see it: where it is, where it was written, what to call it.
    struct PlacedBay {
        BaySpot spot;
        JsonValue* json;
        std::string name;
    };

    // The street of each pair of intersections, the smaller index first: a town of tens of
    // thousands of streets is checked in the time it takes to read it.
    static std::uint64_t pairKey(int a, int b) {
        return (static_cast<std::uint64_t>(std::min(a, b)) << 32) | static_cast<std::uint32_t>(std::max(a, b));
    }

    void readIntersections() {
        nodesJson_ = root_.list("intersections", 3);
        for (JsonValue& v : nodesJson_) {
            nodeIds_.add(v);
            Intersection n;
            n.id = v.text("id");
            n.position = v.vec2("position", -kFar, kFar);
            JsonValue kind = v.at("kind");
            const std::string k = kind.asText();
            if (k == "three-way") n.kind = IntersectionKind::ThreeWay;
            else if (k == "four-way") n.kind = IntersectionKind::FourWay;
            else kind.fail("must be \"three-way\" or \"four-way\", not \"" + k + "\"");
            JsonValue lights = v.object("lights");
            n.lights.green = static_cast<float>(lights.number("greenLightDelay", 1.0, 120.0));
            n.lights.yellow = static_cast<float>(lights.number("YellowLightDelay", 0.5, 20.0));
            n.lights.red = static_cast<float>(lights.number("RedLightDelay", 1.0, 120.0));
            lights.rejectUnknown();
            v.rejectUnknown();
            town_.intersections.push_back(n);
        }
    }

    void readStreets() {
        std::vector<JsonValue> streetsJson = root_.list("streets", 2);
        meeting_.assign(town_.intersections.size(), 0);
        for (std::size_t i = 0; i < streetsJson.size(); ++i) {
            JsonValue& v = streetsJson[i];
            streetIds_.add(v);
            Street s;
            s.id = v.text("id");
            s.from = nodeIds_.find(v, "from");
            s.to = nodeIds_.find(v, "to");
            if (s.from == s.to) v.at("to").fail("is the street's own start: a street joins two intersections");
            readBends(v, s);
            s.lanesPerDirection = static_cast<int>(v.integer("lanes", 1, 3));
            s.pavementWidth = static_cast<float>(v.number("pavement", 1.5, 8.0));
            s.median = static_cast<float>(v.numberOr("median", 0.0, 20.0, 0.0));
            v.rejectUnknown();
            if (const auto [it, fresh] = streetOfPair_.emplace(pairKey(s.from, s.to), static_cast<int>(i)); !fresh)
                v.at("to").fail("joins the same two intersections as street \"" + town_.streets[it->second].id + "\"");
            ++meeting_[s.from];
            ++meeting_[s.to];
            town_.streets.push_back(std::move(s));
        }
    }

    // The bends of a street and its end, each at least 10 m from the point before it.
    void readBends(JsonValue& v, Street& s) {
        glm::vec2 last = town_.intersections[s.from].position;
        if (auto bends = v.optionalAt("bends")) {
            std::vector<JsonValue> points = bends->asList(0, 16);
            for (JsonValue& p : points) {
                s.bends.push_back(p.asVec2(-kFar, kFar));
                if (glm::length(s.bends.back() - last) < 10.0f) p.fail("lies within 10 m of the point before it");
                last = s.bends.back();
            }
        }
        if (glm::length(town_.intersections[s.to].position - last) < 10.0f)
            v.at("to").fail("lies within 10 m of the point before it");
    }

    void checkStreetsMeeting() {
        for (std::size_t n = 0; n < town_.intersections.size(); ++n) {
            const int want = armCount(town_.intersections[n].kind);
            if (meeting_[n] != want)
                nodesJson_[n].at("kind").fail("is " + std::string(want == 3 ? "a three-way" : "a four-way") + " intersection, but " +
                                              std::to_string(meeting_[n]) + " streets meet there");
        }
    }

    void readStopZones() {
        zonesJson_ = root_.list("stopZones", 1);
        for (JsonValue& v : zonesJson_) {
            zoneIds_.add(v);
            StopZone z;
            z.id = v.text("id");
            z.bay = readBay(v, streetIds_);
            z.passengers = static_cast<int>(v.integer("passengers", 1, 4));
            z.shelter = v.booleanOr("shelter", true);
            v.rejectUnknown();
            town_.stopZones.push_back(z);
        }
        if (static_cast<int>(town_.stopZones.size()) < kLargestStopCount)
            root_.at("stopZones").fail("holds " + std::to_string(town_.stopZones.size()) + " zones, but a level can ask for " +
                                       std::to_string(kLargestStopCount));
    }

    void readFinalStop() {
        finalJson_ = root_.object("finalStop");
        town_.finalStop.bay = readBay(*finalJson_, streetIds_);
        JsonValue yardJson = finalJson_->object("schoolYard");
        town_.finalStop.schoolYard = readArea(yardJson, false);
        town_.finalStop.dropPoint = finalJson_->vec2("dropPoint", -kFar, kFar);
        if (!insideArea(town_.finalStop.schoolYard, town_.finalStop.dropPoint))
            finalJson_->at("dropPoint").fail("lies outside the school yard");
        finalJson_->rejectUnknown();
    }

    void readParks() {
        if (auto parks = root_.optionalAt("parks")) {
            IdTable parkIds("park");
            for (JsonValue& v : parks->asList()) {
                parkIds.add(v);
                town_.parks.push_back(readArea(v, true));
            }
        }
    }

    // Each route runs round its intersections in order, every step along a street and none
    // straight back the way it came.
    void readRoutes() {
        IdTable routeIds("route");
        std::vector<JsonValue> routesJson = root_.list("trafficRoutes", 1);
        for (JsonValue& v : routesJson) {
            routeIds.add(v);
            TrafficRoute r;
            r.id = v.text("id");
            std::vector<JsonValue> stops = v.list("intersections", 3, 64);
            for (JsonValue& s : stops) r.intersections.push_back(nodeIds_.find(s));
            r.cars = static_cast<int>(v.integerOr("cars", 0, 16, 4));
            v.rejectUnknown();
            const std::size_t n = r.intersections.size();
            for (std::size_t i = 0; i < n; ++i) {
                const int a = r.intersections[i], b = r.intersections[(i + 1) % n], c = r.intersections[(i + 2) % n];
                if (!streetOfPair_.contains(pairKey(a, b)))
                    stops[(i + 1) % n].fail("is not joined by a street to \"" + town_.intersections[a].id +
                                            "\", the intersection before it on the route");
                if (a == c) stops[(i + 1) % n].fail("turns the route back the way it came");
            }
            town_.routes.push_back(std::move(r));
        }
    }

    void readSpawn() {
        spawnJson_ = root_.object("spawn");
        town_.spawn.street = streetIds_.find(*spawnJson_, "street");
        JsonValue dir = spawnJson_->at("direction");
        const std::string d = dir.asText();
        if (d == "forward") town_.spawn.travel = Travel::Forward;
        else if (d == "backward") town_.spawn.travel = Travel::Backward;
        else dir.fail("must be \"forward\" or \"backward\", not \"" + d + "\"");
        town_.spawn.distance = static_cast<float>(spawnJson_->number("distance", 0.0, 2.0 * kFar));
        spawnJson_->rejectUnknown();
    }

    // The stop zones' bays in file order, then the final stop's.
    std::vector<PlacedBay> placedBays() {
        std::vector<PlacedBay> bays;
        for (std::size_t i = 0; i < town_.stopZones.size(); ++i)
            bays.push_back({town_.stopZones[i].bay, &zonesJson_[i], "stop zone \"" + town_.stopZones[i].id + "\""});
        bays.push_back({town_.finalStop.bay, &*finalJson_, "the final stop"});
        return bays;
    }

    // Every bay fits on its street's road, on a straight, and overlaps no bay before it.
    void checkBays(const StreetGraph& graph) {
        const std::vector<PlacedBay> bays = placedBays();
        const float half = BayShape::span() * 0.5f;
        // The bays checked so far on each side of each street, by distance: an overlap is looked up,
        // not searched for among every bay before.
        std::map<std::pair<int, StreetSide>, std::multimap<float, std::size_t>> placed;
        for (std::size_t i = 0; i < bays.size(); ++i) {
            const BaySpot& b = bays[i].spot;
            const float lo = graph.roadStart(b.street) + 1.0f, hi = graph.roadEnd(b.street) - 1.0f;
            if (b.distance - half < lo || b.distance + half > hi) {
                char what[200];
                std::snprintf(what, sizeof what,
                              "a bay of %.0f m does not fit here: the street's road between the intersections' mouths runs from "
                              "%.1f m to %.1f m",
                              BayShape::span(), lo, hi);
                bays[i].json->at("distance").fail(what);
            }
            if (!graph.straightBetween(b.street, b.distance - half, b.distance + half))
                bays[i].json->at("distance").fail("the bay lies on a bend of the street");
            auto& side = placed[{b.street, b.side}];
            std::size_t first = bays.size();  // the earliest in the file of those it overlaps
            for (auto it = side.upper_bound(b.distance - BayShape::span()); it != side.end() && it->first < b.distance + BayShape::span(); ++it)
                first = std::min(first, it->second);
            if (first < bays.size()) bays[i].json->at("distance").fail("the bay overlaps the bay of " + bays[first].name);
            side.emplace(b.distance, i);
        }
    }

    void checkSpawnOnRoad(const StreetGraph& graph) {
        if (town_.spawn.distance < graph.roadStart(town_.spawn.street) || town_.spawn.distance > graph.roadEnd(town_.spawn.street))
            spawnJson_->at("distance").fail("lies beyond the street's road, inside an intersection or past its end");
    }

    // Every bay must be a drive away from where the bus starts, or a level that opens it can never
    // be won: a stop on streets joined to nothing else, say.
    void checkBaysReachable(const StreetGraph& graph) {
        const RoadPoint spawn = graph.spawnPoint();
        const Reachable reachable = graph.reachableFrom(spawn);
        for (const PlacedBay& b : placedBays())
            if (!reachable.reaches(graph.bay(b.spot).entry))
                b.json->at("street").fail(b.name + " cannot be reached: no drive from the spawn point leads to its bay");
    }

    JsonValue root_;
    TownDescription town_;
    IdTable nodeIds_{"intersection"};
    IdTable streetIds_{"street"};
    IdTable zoneIds_{"stop zone"};
    std::vector<JsonValue> nodesJson_;
    std::vector<JsonValue> zonesJson_;
    std::optional<JsonValue> finalJson_;
    std::optional<JsonValue> spawnJson_;
    std::vector<int> meeting_;  // streets meeting at each intersection
    std::unordered_map<std::uint64_t, int> streetOfPair_;
};

}  // namespace

TownDescription loadTown(const std::filesystem::path& path) { return townFromJson(engine::content::readJsonFile(path)); }

TownDescription townFromJson(JsonValue root) { return TownReader(std::move(root)).read(); }

}  // namespace game::content
