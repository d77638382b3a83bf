// The town's pieces as merged low-poly meshes: one mesh per piece keeps the draw calls few, and
// vertex colours carry the detail (windows, markings) instead of textures.
#include "content/town_meshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/palette.h"

namespace game::content {
namespace {

using engine::render::Material;
using engine::render::MeshBuilder;
namespace pal = palette;

// Asphalt is drawn at height 0, so paint at the same height would flicker against it as the depths
// tie. Layers added over paint need a further step up, as the BUS letters take with 2 mm more.
constexpr float kMarkY = 0.015f;   // paint sits just above the asphalt
// Used for the box of a strip and for the joints on top of it, so a change here moves both
// together.
constexpr float kKerb = 0.15f;     // sidewalk height
constexpr float kTau = 6.28318530718f;

// A positive angle swings +z towards +x: 90 degrees takes +z to +x and -z to -x. Crossing arms,
// building doors and the roads of a grid all rely on this sense of turning.
glm::mat4 yaw(float degrees) { return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0, 1, 0)); }

// A cone standing on y = 0 (tree crowns).
void cone(MeshBuilder& b, const glm::vec3& base, float r, float h, int sides, const glm::vec4& color) {
    // Rim point i of the base circle. Point `sides` falls back on point 0, apart from rounding, so
    // the last face closes the ring without a special case.
    auto p = [&](int i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(sides);
        return base + glm::vec3(r * std::cos(a), 0, r * std::sin(a));
    };
    const glm::vec3 apex = base + glm::vec3(0, h, 0);
    // Each step adds a slanted face and a slice of the base, two triangles per side. Both run
    // counter-clockwise seen from outside, so the slanted face looks outward and the base looks
    // down; swapping two corners would turn a face inside out.
    for (int i = 0; i < sides; ++i) {
        b.triangle(p(i), apex, p(i + 1), color);
        b.triangle(base, p(i), p(i + 1), color);
    }
}

// A quad on a wall whose outward normal is `n` (horizontal), centred at `c`, `w` wide and `h` tall.
void wallQuad(MeshBuilder& b, const glm::vec3& c, const glm::vec3& n, float w, float h, const glm::vec4& color) {
    // For a unit `n` this is half the width, pointing to the right of someone facing the wall from
    // outside. The corners then go bottom left, bottom right, top right, top left, which keeps the
    // quad facing outward. A vertical `n` would make the cross product zero and the quad would
    // collapse.
    const glm::vec3 u = glm::cross(glm::vec3(0, 1, 0), n) * (w * 0.5f);
    const glm::vec3 v(0, h * 0.5f, 0);
    b.quad(c - u - v, c + u - v, c + u + v, c - u + v, color);
}

// `center` is on the ground, not in the middle of the slab: the box is raised by half its height
// so that it stands on the road's level.
void sidewalkStrip(MeshBuilder& b, const glm::vec3& center, float sx, float sz) {
    b.box(center + glm::vec3(0, kKerb * 0.5f, 0), glm::vec3(sx, kKerb, sz), pal::kerb, pal::sidewalk);
    // Slab joints every 2.5 m along the longer side.
    const bool alongZ = sz >= sx;
    // The length is cut into equal slabs, not into exact 2.5 m ones. A 10 m strip has 4 slabs with
    // lines at -2.5, 0 and 2.5; a 6 m strip has 2 slabs of 3 m; below 5 m there is no line.
    const float len = alongZ ? sz : sx;
    const int joints = static_cast<int>(len / 2.5f);
    // Starts at 1 and stops before `joints`, so no line is drawn at either end, where another
    // strip may continue.
    for (int i = 1; i < joints; ++i) {
        const float t = -len * 0.5f + len * static_cast<float>(i) / static_cast<float>(joints);
        const glm::vec3 at = center + (alongZ ? glm::vec3(0, kKerb + 0.005f, t) : glm::vec3(t, kKerb + 0.005f, 0));
        b.flat(at, alongZ ? sx : 0.06f, alongZ ? 0.06f : sz, pal::kerb);
    }
}

// The letters B, U, S as 3 x 5 blocks, top row first.
constexpr std::array<const char*, 3> kBus = {"110101110101110", "101101101101111", "111100111001111"};

}  // namespace

// The field is centred on the parent's origin. The tile count is rounded down and then the tiles
// are stretched to fill the size exactly: 100 m gives 2 tiles of 50 m, and anything under 80 m is
// a single tile.
engine::SceneObject& buildGround(engine::SceneObject& parent, float sizeX, float sizeZ) {
    MeshBuilder b;
    // Tiles of slightly different greens break up the large flat field.
    const int nx = std::max(1, static_cast<int>(sizeX / 40.0f)), nz = std::max(1, static_cast<int>(sizeZ / 40.0f));
    const float tx = sizeX / static_cast<float>(nx), tz = sizeZ / static_cast<float>(nz);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j) {
            // The shade depends on the tile's indices alone, so the same size gives the same
            // pattern on every build. A hash of 0.5 gives a shade of 0.98.
            const float shade = 0.94f + 0.08f * hash01(static_cast<std::uint32_t>(i * 73 + j * 7919));
            const glm::vec4 c(glm::vec3(pal::grass) * shade, 1.0f);
            // The field lies 3 cm under the roads' asphalt at height 0, so roads can be laid over
            // it without cutting holes.
            b.flat(glm::vec3(-sizeX * 0.5f + tx * (static_cast<float>(i) + 0.5f), -0.03f,
                             -sizeZ * 0.5f + tz * (static_cast<float>(j) + 0.5f)),
                   tx, tz, c);
        }
    engine::SceneObject& o = addMeshChild(parent, "Ground", b.build());
    o.getComponent<engine::render::MeshRenderer>()->castShadows = false;
    return o;
}

namespace {

// Appends one straight to `b`, running along the local z axis of `base` and centred on it. The
// builder's transform is overwritten and left at identity, so a caller with a transform of its own
// must set it again afterwards.
void roadStraight(MeshBuilder& b, const glm::mat4& base, float length, const RoadStyle& s) {
    b.setTransform(base);
    const float hw = s.roadWidth * 0.5f;
    b.flat(glm::vec3(0), s.roadWidth, length, pal::asphalt);
    for (float side : {-1.0f, 1.0f}) {
        // The edge line's middle is 0.35 m inside the kerb, so the paint covers the stretch from
        // 0.275 m to 0.425 m from it.
        b.flat(glm::vec3(side * (hw - 0.35f), kMarkY, 0), 0.15f, length, pal::laneWhite);
        if (s.sidewalkWidth > 0.0f)
            sidewalkStrip(b, glm::vec3(side * (hw + s.sidewalkWidth * 0.5f), 0, 0), s.sidewalkWidth, length);
    }
    if (s.centreLine) {
        // The dash count is rounded and the step then fitted, so the pattern fills the road
        // exactly. For 50 m, 50 / 6 rounds to 8 dashes with a step of 6.25 m: 3.125 m of paint,
        // the same of gap, and half a gap at each end. Two straights laid end to end thus keep an
        // unbroken rhythm.
        const int dashes = std::max(1, static_cast<int>(std::round(length / 6.0f)));
        const float step = length / static_cast<float>(dashes);
        for (int i = 0; i < dashes; ++i)
            b.flat(glm::vec3(0, kMarkY, -length * 0.5f + step * (static_cast<float>(i) + 0.5f)), 0.18f, step * 0.5f,
                   pal::laneYellow);
    }
    b.setTransform(glm::mat4(1.0f));
}

// The crossing is a square of `roadWidth` with a border one sidewalk wide: four corner slabs, and
// between them four sides that are either an open mouth or closed by sidewalk. Like roadStraight,
// it leaves the builder's transform at identity.
void roadCrossing(MeshBuilder& b, const glm::mat4& base, const RoadStyle& s, std::uint8_t arms) {
    b.setTransform(base);
    const float hw = s.roadWidth * 0.5f, sw = s.sidewalkWidth;
    const float half = hw + sw;
    b.flat(glm::vec3(0), s.roadWidth, s.roadWidth, pal::asphaltJoint);
    if (sw > 0.0f)
        for (float x : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f}) sidewalkStrip(b, glm::vec3(x * (hw + sw * 0.5f), 0, z * (hw + sw * 0.5f)), sw, sw);
    // Arms in the order +z, +x, -z, -x; each drawn as the -z arm turned into place.
    const float turns[4] = {180.0f, -90.0f, 0.0f, 90.0f};
    // Without a sidewalk the border has no depth, so no side is drawn and the crossing is just the
    // asphalt square, whatever `arms` says.
    for (int a = 0; a < 4 && sw > 0.0f; ++a) {
        // The turn is applied before `base`, so each arm swings about the crossing's own middle
        // and not about the parent's origin.
        b.setTransform(base * yaw(turns[a]));
        if (arms & (1u << a)) {
            b.flat(glm::vec3(0, 0, -(hw + sw * 0.5f)), s.roadWidth, sw, pal::asphalt);
            // Zebra stripes across the mouth, and the stop line of the lane that comes in (+x half).
            for (int i = 0; i < 6; ++i) {
                // Six stripes spread evenly, the outer two centred 0.9 m from the kerbs. On an 8 m
                // road they run from -3.1 to 3.1, 1.24 m apart.
                const float x = -hw + 0.9f + static_cast<float>(i) * (s.roadWidth - 1.8f) / 5.0f;
                // The stripes reach from 10% to 80% of the sidewalk's width, counted outward from
                // the square. With a 3 m sidewalk that leaves the last 0.6 m for the stop line,
                // which takes up 0.35 m of it.
                b.flat(glm::vec3(x, kMarkY, -(hw + sw * 0.45f)), 0.55f, sw * 0.7f, pal::laneWhite);
            }
            b.flat(glm::vec3(hw * 0.5f, kMarkY, -(half - 0.2f)), hw - 0.2f, 0.35f, pal::laneWhite);
        } else {
            // A side without an arm gets a strip that fills the gap between its two corner slabs,
            // so the sidewalk runs on past the crossing.
            sidewalkStrip(b, glm::vec3(0, 0, -(hw + sw * 0.5f)), s.roadWidth, sw);
        }
    }
    b.setTransform(glm::mat4(1.0f));
}

// Shared ending for road pieces: they lie on the ground with nothing beneath them to shade, so
// they are kept out of the shadow casters.
engine::SceneObject& flatChild(engine::SceneObject& parent, std::string name, MeshBuilder& b) {
    engine::SceneObject& o = addMeshChild(parent, std::move(name), b.build());
    o.getComponent<engine::render::MeshRenderer>()->castShadows = false;
    return o;
}

}  // namespace

// The road runs along the object's z axis with its middle at the origin; the caller moves and
// turns the returned object into place.
engine::SceneObject& buildRoadStraight(engine::SceneObject& parent, float length, const RoadStyle& s) {
    MeshBuilder b;
    roadStraight(b, glm::mat4(1.0f), length, s);
    return flatChild(parent, "Road", b);
}

// Bit 0 of `arms` opens the +z side, bit 1 +x, bit 2 -z and bit 3 -x. A value of 7 is therefore a
// three-way crossing closed towards -x.
engine::SceneObject& buildRoadCrossing(engine::SceneObject& parent, const RoadStyle& s, std::uint8_t arms) {
    MeshBuilder b;
    roadCrossing(b, glm::mat4(1.0f), s, arms);
    return flatChild(parent, "Crossing", b);
}

engine::SceneObject& buildRoadGrid(engine::SceneObject& parent, const RoadGrid& g) {
    // One mesh per crossing with the roads leaving it towards +z and +x: pieces small enough to
    // be left out when they are off screen, few enough to cost little to draw.
    engine::SceneObject& roads = parent.createChild("Roads");
    // `cross` is a crossing's full extent with both sidewalks. With an 8 m road, 3 m sidewalks and
    // 60 m spacing it is 14 m, which leaves a straight of 46 m from 7 m to 53 m. If the spacing is
    // no greater than `cross`, `segment` is not positive and no straights are laid.
    const float cross = g.style.roadWidth + 2.0f * g.style.sidewalkWidth;
    const float segment = g.spacing - cross;
    for (int i = 0; i < g.linesX; ++i)
        for (int j = 0; j < g.linesZ; ++j) {
            MeshBuilder b;
            // An arm is opened only where the grid has a neighbour on that side. The corner at i =
            // 0, j = 0 gets 1 and 2, making 3, while a crossing with neighbours all round gets 15.
            std::uint8_t arms = 0;
            if (j + 1 < g.linesZ) arms |= 1;
            if (i + 1 < g.linesX) arms |= 2;
            if (j > 0) arms |= 4;
            if (i > 0) arms |= 8;
            // The crossing and its two roads are built round the local origin; the object is moved
            // to its grid place afterwards. Only the +z and +x roads are added here, since the
            // other two belong to the neighbours on those sides and would otherwise be drawn
            // twice.
            roadCrossing(b, glm::mat4(1.0f), g.style, arms);
            if (segment > 0.0f && j + 1 < g.linesZ)
                roadStraight(b, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, g.spacing * 0.5f)), segment, g.style);
            if (segment > 0.0f && i + 1 < g.linesX)
                roadStraight(b, glm::translate(glm::mat4(1.0f), glm::vec3(g.spacing * 0.5f, 0, 0)) * yaw(90.0f), segment,
                             g.style);
            // `origin` is the middle of the crossing at i = 0, j = 0, not the centre of the grid.
            // Its y is the world's z.
            flatChild(roads, "Crossing", b)
                .setLocalPosition({g.origin.x + g.spacing * static_cast<float>(i), 0,
                                   g.origin.y + g.spacing * static_cast<float>(j)});
        }
    return roads;
}

namespace {
// A building's near and far meshes, placed by each builder's current transform.
void buildingMeshes(MeshBuilder& b, MeshBuilder& far, const glm::vec3& size, std::uint32_t seed) {
    static const glm::vec4 walls[] = {
        {0.86f, 0.56f, 0.44f, 1}, {0.92f, 0.82f, 0.60f, 1}, {0.62f, 0.72f, 0.86f, 1}, {0.78f, 0.77f, 0.72f, 1},
        {0.95f, 0.70f, 0.48f, 1}, {0.58f, 0.70f, 0.62f, 1}, {0.88f, 0.88f, 0.84f, 1}, {0.74f, 0.52f, 0.50f, 1},
    };
    // The 8 has to match the number of entries in `walls`: a larger one would read past the table,
    // a smaller one would leave colours unused.
    const glm::vec4 wall = walls[hash(seed) % 8];
    const glm::vec4 trim(glm::vec3(wall) * 0.72f, 1.0f);
    const glm::vec4 roof(0.40f, 0.40f, 0.42f, 1.0f);
    const glm::vec3 h = size * 0.5f;
    // The footprint is centred on the local origin and the box raised by half its height, so y = 0
    // is street level for everything added below.
    b.box(glm::vec3(0, h.y, 0), size, wall, roof);
    // Ledge around the roof and a plinth at the street.
    b.box(glm::vec3(0, size.y - 0.2f, 0), glm::vec3(size.x + 0.3f, 0.4f, size.z + 0.3f), trim, roof);
    b.box(glm::vec3(0, 0.3f, 0), glm::vec3(size.x + 0.1f, 0.6f, size.z + 0.1f), trim);

    const float floorH = 3.2f;
    // The metre held back keeps the top windows below the roof ledge. A 10 m building has 9 / 3.2,
    // so 2 storeys, and its upper window frames end at 6.075 m. A building too low for one storey
    // still gets one, so that it has a door.
    const int floors = std::max(1, static_cast<int>((size.y - 1.0f) / floorH));
    // One wall: its outward normal, its width, and its distance from the building's middle. The
    // order of `faces` matters, since index 0, the -z wall, is the one that gets the door.
    struct Face { glm::vec3 n; float width; float depth; };
    const Face faces[4] = {{{0, 0, -1}, size.x, h.z}, {{1, 0, 0}, size.z, h.x}, {{0, 0, 1}, size.x, h.z},
                           {{-1, 0, 0}, size.z, h.x}};
    // Each feature draws from a different multiple and offset of the seed, so that wall colour,
    // shop front and roof box do not follow one another. The products may overflow, which for
    // unsigned numbers simply wraps.
    const bool shopFront = hash(seed * 31u + 7u) % 3 == 0;
    for (int f = 0; f < 4; ++f) {
        const Face& face = faces[f];
        // The same direction wallQuad takes for its width, so columns are counted along the wall
        // the way their quads are drawn.
        const glm::vec3 u = glm::cross(glm::vec3(0, 1, 0), face.n);
        // Columns are about 3 m wide and stretched to fit: a 10 m wall has 3 of 3.33 m. A wall
        // under 3 m keeps one column.
        const int cols = std::max(1, static_cast<int>(face.width / 3.0f));
        const float colStep = face.width / static_cast<float>(cols);
        for (int fl = 0; fl < floors; ++fl) {
            const bool ground = fl == 0;
            // Window middles are at 1.6 m on the ground floor, then 5.2 m, 8.4 m and so on, one
            // storey apart from the second floor up.
            const float y = ground ? 1.6f : 1.0f + floorH * static_cast<float>(fl) + 1.0f;
            for (int c = 0; c < cols; ++c) {
                const float along = -face.width * 0.5f + colStep * (static_cast<float>(c) + 0.5f);
                // Panes stand 3 cm off the wall, and their frames 1 cm behind them, so neither
                // shares a plane with the wall or with the other. Without these steps the surfaces
                // would flicker.
                const glm::vec3 at = face.n * (face.depth + 0.03f) + u * along + glm::vec3(0, y, 0);
                // The door takes the middle column, or with an even count the one just past the
                // middle. A single column gives index 0, so every building has a door. The
                // `continue` below keeps a window from being drawn over it.
                if (ground && f == 0 && c == cols / 2) {
                    wallQuad(b, at + glm::vec3(0, -0.35f, 0), face.n, 1.5f, 2.3f, glm::vec4(0.36f, 0.24f, 0.16f, 1));
                    // The canopy over the door. The absolute values turn `u` and the normal, which
                    // can point along a negative axis, into a positive box size: 2.2 m along the
                    // wall and 1 m out from it.
                    b.box(at + face.n * 0.5f + glm::vec3(0, 0.95f, 0),
                          glm::abs(u) * 2.2f + glm::abs(face.n) * 1.0f + glm::vec3(0, 0.15f, 0), trim);
                    continue;
                }
                // The key keeps windows apart by wall, storey and column, so lit panes look
                // scattered yet stay the same for a given seed. Windows whose keys coincide,
                // possible with more than 37 columns or some 27 storeys, would only share a shade.
                const bool lightPane = hash(seed + static_cast<std::uint32_t>(f * 1000 + fl * 37 + c)) % 4 == 0;
                const glm::vec4 pane = lightPane ? pal::glassLight : pal::glass;
                if (ground && shopFront) {
                    // Shop windows scale with the column instead of having a fixed width. At 86%
                    // of the step, neighbouring frames leave a strip of wall between them.
                    wallQuad(b, at + face.n * -0.01f, face.n, colStep * 0.86f, 2.1f, pal::frame);
                    wallQuad(b, at, face.n, colStep * 0.8f, 1.9f, pane);
                } else {
                    wallQuad(b, at + face.n * -0.01f, face.n, 1.4f, 1.75f, pal::frame);
                    wallQuad(b, at, face.n, 1.2f, 1.55f, pane);
                }
            }
        }
    }
    // Something on the roof on most buildings.
    if (hash(seed * 7u + 3u) % 4 != 0) {
        // With hash01 between 0 and 1, the box's middle stays within a quarter of the footprint
        // from the centre. It is at most 30% of the footprint wide, so it reaches no further than
        // 40% and never hangs over the edge, which is at 50%.
        const glm::vec3 at(size.x * (hash01(seed * 11u) - 0.5f) * 0.5f, size.y, size.z * (hash01(seed * 13u) - 0.5f) * 0.5f);
        b.box(at + glm::vec3(0, 0.6f, 0), glm::vec3(std::min(3.0f, size.x * 0.3f), 1.2f, std::min(2.4f, size.z * 0.3f)),
              pal::metal, glm::vec4(0.65f, 0.66f, 0.68f, 1));
    }
    // Far away and in the shadow map the windows do not show: the same outline without them.
    far.box(glm::vec3(0, h.y, 0), size, glm::mix(wall, pal::glass, 0.25f), roof);
    // The ledge is kept because it shapes the outline against the sky; plinth, door, canopy and
    // roof box are left out. The far wall's colour above has a quarter of the glass mixed in to
    // stand for the missing windows.
    far.box(glm::vec3(0, size.y - 0.2f, 0), glm::vec3(size.x + 0.3f, 0.4f, size.z + 0.3f), trim, roof);
}
}  // namespace

// The object's origin is the middle of the footprint at street level, with the door towards -z, so
// a heading given to the object turns the door with it.
engine::SceneObject& buildBuilding(engine::SceneObject& parent, const glm::vec3& size, std::uint32_t seed) {
    MeshBuilder b, far;
    buildingMeshes(b, far, size, seed);
    engine::SceneObject& o = addMeshChild(parent, "Building", b.build());
    o.getComponent<engine::render::MeshRenderer>()->farMesh = far.build();
    return o;
}

// All the buildings share one renderer, so they change between near and far mesh together.
// Buildings put in one group should therefore stand close to each other.
engine::SceneObject& buildBuildingGroup(engine::SceneObject& parent, const std::vector<BuildingPlacement>& buildings) {
    MeshBuilder b, far;
    for (const BuildingPlacement& p : buildings) {
        // The building is turned about its own middle first and moved second; the other order
        // would swing it round the group's origin. A heading of 90 turns the door from -z to -x.
        const glm::mat4 m = glm::translate(glm::mat4(1.0f), p.at) * yaw(p.heading);
        b.setTransform(m);
        // Both builders need the same transform, or a building would jump as the far mesh takes
        // over.
        far.setTransform(m);
        buildingMeshes(b, far, p.size, p.seed);
    }
    if (b.empty()) b.box(glm::vec3(0, -1, 0), glm::vec3(0.01f), pal::grass);  // out of sight, keeps the child drawable
    engine::SceneObject& o = addMeshChild(parent, "Buildings", b.build());
    // With an empty list the far builder has nothing in it, and the renderer is left without a far
    // mesh.
    if (!far.empty()) o.getComponent<engine::render::MeshRenderer>()->farMesh = far.build();
    return o;
}

namespace {
void treeMesh(MeshBuilder& b, const glm::mat4& base, float height, std::uint32_t seed) {
    b.setTransform(base);
    const float trunkH = height * 0.3f;
    // The trunk runs 0.3 m up into the lower cone, so no gap can show where the two meet.
    b.cylinderY(glm::vec3(0), 0.18f, trunkH + 0.3f, 6, glm::vec4(0.42f, 0.30f, 0.20f, 1), glm::vec4(0.42f, 0.3f, 0.2f, 1));
    // The brightness is drawn from the tree's seed. buildTreeGroup repeats this formula for the
    // far cone, so a change in one place needs the same change in the other, or trees would shift
    // colour with distance.
    const float g = 0.85f + 0.3f * hash01(seed);
    const glm::vec4 leaf(0.24f * g, 0.52f * g, 0.22f * g, 1.0f);
    const glm::vec4 leafDark(0.19f * g, 0.43f * g, 0.19f * g, 1.0f);
    const float crown = height - trunkH;
    cone(b, glm::vec3(0, trunkH, 0), height * 0.28f, crown * 0.65f, 7, leafDark);
    cone(b, glm::vec3(0, trunkH + crown * 0.38f, 0), height * 0.22f, crown * 0.62f, 7, leaf);
    b.setTransform(glm::mat4(1.0f));
}
}  // namespace

// A tree by itself, without a far mesh; buildTreeGroup is the one that adds the simpler cones.
engine::SceneObject& buildTree(engine::SceneObject& parent, float height, std::uint32_t seed) {
    MeshBuilder b;
    treeMesh(b, glm::mat4(1.0f), height, seed);
    return addMeshChild(parent, "Tree", b.build());
}

namespace {
// Trees in rows along the four edges of a block, with random gaps so the rows do not look planted
// by a machine; none within `keepClear` of the centre.
std::vector<TreePlacement> blockTreeSpots(float size, float step, float keepClear, std::uint32_t seed) {
    // The rows go round a square ring 1.5 m inside the block's edge. For a size of 43 and a step
    // of 8, `edge` is 20 and each side has 5 places 8 m apart.
    std::vector<TreePlacement> spots;
    const float edge = size * 0.5f - 1.5f;
    const int n = std::max(1, static_cast<int>(2.0f * edge / step));
    // Counts every place, including those skipped below, so a tree's seed depends on where it
    // stands and not on how many trees came before it.
    int k = 0;
    for (int side = 0; side < 4; ++side)
        for (int i = 0; i < n; ++i, ++k) {
            // Each side begins at its first corner and stops one step short of the next, which the
            // following side begins with. Every corner is thus visited once and no two trees share
            // it.
            const float t = -edge + 2.0f * edge * static_cast<float>(i) / static_cast<float>(n);
            const glm::vec3 at = side == 0 ? glm::vec3(t, 0, -edge)
                                 : side == 1 ? glm::vec3(edge, 0, t)
                                 : side == 2 ? glm::vec3(-t, 0, edge)
                                             : glm::vec3(-edge, 0, -t);
            // The larger of the two offsets measures the clear zone as a square. Places on the
            // ring have one coordinate at `edge`, so a `keepClear` beyond `edge` leaves the block
            // empty, while a smaller one removes nothing.
            if (std::max(std::abs(at.x), std::abs(at.z)) < keepClear) continue;
            const std::uint32_t s = seed * 131u + static_cast<std::uint32_t>(k);
            // A place is left empty when its hash divides by 5, so the same seed leaves the same
            // gaps.
            if (hash(s) % 5 == 0) continue;
            // With hash01 between 0 and 1 the trees are 5 m to 8 m tall.
            spots.push_back({at, 5.0f + 3.0f * hash01(s + 1), s});
        }
    return spots;
}
}  // namespace

// Each tree is turned by an angle from its own seed, so that the seven-sided crowns do not all
// line up. As with buildings, the whole group shares one renderer and changes to its far mesh as
// one.
engine::SceneObject& buildTreeGroup(engine::SceneObject& parent, const std::vector<TreePlacement>& spots) {
    MeshBuilder b;
    for (const TreePlacement& t : spots)
        treeMesh(b, glm::translate(glm::mat4(1.0f), t.at) * yaw(360.0f * hash01(t.seed + 2)), t.height, t.seed);
    if (b.empty()) b.box(glm::vec3(0, -1, 0), glm::vec3(0.01f), pal::grass);  // out of sight, keeps the child drawable
    engine::SceneObject& o = addMeshChild(parent, "Trees", b.build());
    // From afar one plain cone a tree: the same outline at a fifth of the triangles.
    MeshBuilder far;
    for (const TreePlacement& t : spots) {
        const float g = 0.85f + 0.3f * hash01(t.seed);
        // The cone begins at a quarter of the height and covers the other three quarters, so its
        // tip meets that of the near tree. Its trunk is left out.
        cone(far, t.at + glm::vec3(0, t.height * 0.25f, 0), t.height * 0.27f, t.height * 0.75f, 5,
             glm::vec4(0.21f * g, 0.47f * g, 0.2f * g, 1.0f));
    }
    if (!far.empty()) {
        auto* r = o.getComponent<engine::render::MeshRenderer>();
        r->farMesh = far.build();
        // The distance is set only along with a far mesh; an empty group keeps the renderer's own
        // value.
        r->farDistance = 60.0f;
    }
    return o;
}

engine::SceneObject& buildBlockTrees(engine::SceneObject& parent, float size, float step, float keepClear,
                                     std::uint32_t seed) {
    return buildTreeGroup(parent, blockTreeSpots(size, step, keepClear, seed));
}

// The pole stands on the origin and the arm reaches out towards +x, so the object has to be turned
// with +x over the road.
engine::SceneObject& buildStreetLamp(engine::SceneObject& parent) {
    MeshBuilder b;
    b.cylinderY(glm::vec3(0), 0.09f, 6.0f, 6, pal::darkMetal, pal::darkMetal);
    b.box(glm::vec3(0.7f, 5.95f, 0), glm::vec3(1.5f, 0.1f, 0.1f), pal::darkMetal);
    b.box(glm::vec3(1.4f, 5.85f, 0), glm::vec3(0.5f, 0.16f, 0.28f), pal::darkMetal, pal::darkMetal);
    engine::SceneObject& o = addMeshChild(parent, "StreetLamp", b.build());
    MeshBuilder lamp;
    // The glowing plate sticks 3 cm out of the underside of the lamp's housing, so it is seen from
    // below. It is an object of its own because it needs a different material from the pole.
    lamp.box(glm::vec3(1.4f, 5.76f, 0), glm::vec3(0.4f, 0.04f, 0.22f), glm::vec4(1.0f, 0.95f, 0.8f, 1));
    addMeshChild(o, "lamp", lamp.build(), Material{glm::vec4(1.0f), glm::vec3(0.0f), true});
    return o;
}

// Builds the pole as the root, the head as its child and the three lit faces as children of the
// head. The head looks towards the root's -z.
TrafficLightParts buildTrafficLight(engine::SceneObject& parent, float poleHeight) {
    TrafficLightParts parts;
    MeshBuilder b;
    b.cylinderY(glm::vec3(0), 0.09f, poleHeight, 8, pal::darkMetal, pal::darkMetal);
    b.box(glm::vec3(0, 0.15f, 0), glm::vec3(0.4f, 0.3f, 0.4f), pal::darkMetal);
    engine::SceneObject& root = addMeshChild(parent, "TrafficLight", b.build());
    parts.root = &root;

    // The head: a housing with three dark lamp faces and visors; the lit faces are its children.
    MeshBuilder h;
    const glm::vec4 housing(0.14f, 0.15f, 0.13f, 1.0f);
    h.box(glm::vec3(0, 0, 0), glm::vec3(0.46f, 1.30f, 0.34f), housing);
    h.box(glm::vec3(0, 0, 0.02f), glm::vec3(0.62f, 1.46f, 0.04f), glm::vec4(0.95f, 0.85f, 0.15f, 1));  // backboard
    const float ys[3] = {0.40f, 0.0f, -0.40f};
    // A disc is laid out flat, facing up; this turns its face from +y to -z, the front of the
    // head.
    const glm::mat4 faceMinusZ = glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), glm::vec3(1, 0, 0));
    for (float y : ys) {
        // The housing's front is at z = -0.17. The dark face lies just before it at -0.175 and the
        // lit one at -0.185, so a lamp that is switched on covers its dark face.
        h.setTransform(glm::translate(glm::mat4(1.0f), glm::vec3(0, y, -0.175f)) * faceMinusZ);
        h.disc(glm::vec3(0), 0.14f, 10, pal::lampOff);
        // The visor is placed in the head's own axes, so the disc's transform must be dropped
        // first.
        h.setTransform(glm::mat4(1.0f));
        h.box(glm::vec3(0, y + 0.15f, -0.26f), glm::vec3(0.36f, 0.03f, 0.18f), housing);
    }
    engine::SceneObject& head = addMeshChild(root, "head", h.build());
    // The housing is 1.3 m tall and centred 0.55 m above the pole's top, so it overlaps the pole
    // by 0.1 m and does not float.
    head.setLocalPosition(glm::vec3(0, poleHeight + 0.55f, 0));

    const glm::vec3 colours[3] = {pal::red, pal::amber, pal::green};
    const char* names[3] = {"red", "yellow", "green"};
    engine::SceneObject* lamps[3] = {};
    // `ys`, `colours` and `names` share this index, red at the top to green at the bottom, and the
    // assignments to `parts` below depend on the same order.
    for (int i = 0; i < 3; ++i) {
        MeshBuilder l;
        l.setTransform(glm::translate(glm::mat4(1.0f), glm::vec3(0, ys[i], -0.185f)) * faceMinusZ);
        l.disc(glm::vec3(0), 0.135f, 10, glm::vec4(1.0f));
        lamps[i] = &addMeshChild(head, names[i], l.build(), Material{glm::vec4(colours[i], 1.0f), glm::vec3(0.0f), true});
        lamps[i]->getComponent<engine::render::MeshRenderer>()->castShadows = false;
        // All three lamps start dark; the caller has to activate one through the returned
        // pointers.
        lamps[i]->setActive(false);
    }
    parts.red = lamps[0];
    parts.yellow = lamps[1];
    parts.green = lamps[2];
    return parts;
}

// The back is at +x and the open side at -x, so the shelter is placed with -x towards the road.
engine::SceneObject& buildBusStopShelter(engine::SceneObject& parent) {
    MeshBuilder b, far;  // far away: no bench legs, a square sign pole
    const glm::vec4 frameC(0.20f, 0.42f, 0.62f, 1.0f), signC(0.10f, 0.55f, 0.30f, 1);
    const float w = 1.6f, len = 4.0f, hgt = 2.6f;
    // The foot of the sign's pole, 0.4 m before the posts and 0.6 m past the +z end. Both meshes
    // and both kinds of pole use it.
    const glm::vec3 sign(-w * 0.5f - 0.4f, 0, len * 0.5f + 0.6f);
    // Parts common to both meshes are added in one loop, so the near and far outlines cannot drift
    // apart.
    for (MeshBuilder* m : {&b, &far}) {
        for (float x : {-w * 0.5f, w * 0.5f})
            for (float z : {-len * 0.5f, len * 0.5f}) m->box(glm::vec3(x, hgt * 0.5f, z), glm::vec3(0.1f, hgt, 0.1f), frameC);
        m->box(glm::vec3(0.1f, hgt + 0.08f, 0), glm::vec3(w + 0.6f, 0.16f, len + 0.4f), frameC, glm::vec4(0.85f, 0.86f, 0.88f, 1));
        // Bench along the back.
        m->box(glm::vec3(0.35f, 0.48f, 0), glm::vec3(0.45f, 0.06f, len * 0.8f), glm::vec4(0.62f, 0.42f, 0.25f, 1));
        // The sign on its own pole at the road end.
        m->box(sign + glm::vec3(0, 2.85f, 0), glm::vec3(0.06f, 0.6f, 0.6f), signC);
        // The white panel sits on the -x face of the sign only; buildBusStopSign puts one on both
        // faces.
        m->box(sign + glm::vec3(-0.04f, 2.85f, 0), glm::vec3(0.02f, 0.3f, 0.36f), pal::white);
    }
    for (float z : {-len * 0.3f, len * 0.3f}) b.box(glm::vec3(0.35f, 0.23f, z), glm::vec3(0.08f, 0.46f, 0.08f), pal::darkMetal);
    b.cylinderY(sign, 0.05f, 2.8f, 6, pal::metal, pal::metal);
    far.box(sign + glm::vec3(0, 1.4f, 0), glm::vec3(0.1f, 2.8f, 0.1f), pal::metal);
    engine::SceneObject& o = addMeshChild(parent, "Shelter", b.build());
    o.getComponent<engine::render::MeshRenderer>()->farMesh = far.build();
    // Glass back and sides, drawn see-through.
    MeshBuilder g;
    g.box(glm::vec3(w * 0.5f, 1.35f, 0), glm::vec3(0.03f, 2.1f, len - 0.1f), glm::vec4(0.75f, 0.88f, 0.95f, 1));
    for (float z : {-len * 0.5f, len * 0.5f}) g.box(glm::vec3(0.1f, 1.35f, z), glm::vec3(w - 0.4f, 2.1f, 0.03f), glm::vec4(0.75f, 0.88f, 0.95f, 1));
    // The panes need a see-through material, so they form a child of their own. They cast no
    // shadow, or the clear walls would darken the ground like solid ones.
    engine::SceneObject& glassObj = addMeshChild(o, "glass", g.build(), Material{glm::vec4(1, 1, 1, 0.35f), glm::vec3(0.0f), false});
    glassObj.getComponent<engine::render::MeshRenderer>()->castShadows = false;
    return o;
}

// The bay is centred on the origin with its length along z. The lines are centred on its edges, so
// half their width lies outside the given size.
engine::SceneObject& buildBayMarkings(engine::SceneObject& parent, float length, float width) {
    MeshBuilder b;
    const float hl = length * 0.5f, hw = width * 0.5f, line = 0.2f;
    for (float x : {-hw, hw}) b.flat(glm::vec3(x, kMarkY, 0), line, length, pal::laneYellow);
    // The end lines are longer by one line width, which fills the square notch at each corner.
    for (float z : {-hl, hl}) b.flat(glm::vec3(0, kMarkY, z), width + line, line, pal::laneYellow);
    // Hatching across both ends.
    for (float end : {-1.0f, 1.0f})
        for (int i = 0; i < 3; ++i) {
            // The three stripes lie 0.6 m, 1.3 m and 2 m in from each end. The factor `end` also
            // reverses their slant, so the two ends mirror each other.
            const float z = end * (hl - 0.6f - static_cast<float>(i) * 0.7f);
            b.setTransform(glm::translate(glm::mat4(1.0f), glm::vec3(0, kMarkY, z)) * yaw(35.0f * end));
            b.flat(glm::vec3(0), width * 0.9f, 0.22f, pal::laneYellow);
        }
    b.setTransform(glm::mat4(1.0f));
    // BUS, read by a driver coming along +z: the top row of each letter is the farthest.
    const float px = std::min(0.32f, width / 12.0f);
    // Letters are 3 cells wide with one empty cell between, 11 cells in all, and subtracting 5
    // centres the word. A cell is at most a twelfth of the width, so the word fits: a 3 m bay has
    // cells of 0.25 m and a word of 2.75 m.
    for (int letter = 0; letter < 3; ++letter)
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col) {
                if (kBus[letter][row * 3 + col] != '1') continue;
                const float x = (static_cast<float>(letter) * 4.0f + static_cast<float>(col) - 5.0f) * px;
                // Rows are 1.6 times as long as a cell is wide, stretching the letters along the
                // road, where they are seen at a flat angle. Row 2 is the middle one and lies at z
                // = 0.
                const float z = (2.0f - static_cast<float>(row)) * px * 1.6f;
                b.flat(glm::vec3(x, kMarkY + 0.002f, z), px, px * 1.6f, pal::laneYellow);
            }
    engine::SceneObject& o = addMeshChild(parent, "BayMarkings", b.build());
    o.getComponent<engine::render::MeshRenderer>()->castShadows = false;
    return o;
}

namespace {
// Shared by buildSignalLamps and addSignalPole: the lit lamps cover the dark faces only while both
// place them with the same spacing, radius and head height.
constexpr float kLampSpacing = 0.46f;   // between the lamps' centres on a signal head
constexpr float kLampRadius = 0.17f;
// Turns a disc's face from +y to +z, the opposite of the head in buildTrafficLight.
const glm::mat4 kFacePlusZ = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
}  // namespace

// Adds only the three lamps to `group`; the pole and housing come from addSignalPole, which must
// be given the same `headHeight`. For a height of 5 the lamps are at 5.46, 5 and 4.54.
SignalLampParts buildSignalLamps(engine::SceneObject& group, float headHeight) {
    const glm::vec3 colours[3] = {pal::red, pal::amber, pal::green};
    const char* names[3] = {"red", "yellow", "green"};
    engine::SceneObject* lamps[3] = {};
    for (int i = 0; i < 3; ++i) {
        const float y = headHeight + kLampSpacing * static_cast<float>(1 - i);
        // Far away the lamp and its glow are a few pixels across: fewer sides make the same spot,
        // each disc a little wider so that it covers what the round one does.
        auto lamp = [&](int sides, bool sameArea) {
            auto radius = [&](float r, int n) {
                if (!sameArea) return r;
                // The area of a regular polygon with n corners on a circle of radius 1. For 6
                // sides it is 2.598 against the circle's 3.142, so the radius grows by the square
                // root of their ratio, about 1.1, and 0.17 becomes 0.187.
                const float polygon = 0.5f * static_cast<float>(n) * std::sin(2.0f * glm::pi<float>() / static_cast<float>(n));
                return r * std::sqrt(glm::pi<float>() / polygon);
            };
            // The wide outer glow gets a third more sides, as its corners show more: 16 for the
            // near mesh and 8 for the far one.
            const int glowSides = sides + sides / 3;
            MeshBuilder l;
            // The lit face is at z = 0.2, just before the dark face that addSignalPole puts at
            // 0.195.
            l.setTransform(glm::translate(glm::mat4(1.0f), glm::vec3(0, y, 0.2f)) * kFacePlusZ);
            l.disc(glm::vec3(0), radius(kLampRadius, sides), sides, glm::vec4(1.0f));
            // A glow round the lit lamp, reaching past the housing, carries it further than its own
            // size would: a driver reads it from 100 m. It lies behind the dark faces of the other
            // two, so which lamp is lit still shows by its place.
            l.setTransform(glm::translate(glm::mat4(1.0f), glm::vec3(0, y, 0.19f)) * kFacePlusZ);
            l.disc(glm::vec3(0), radius(kLampRadius * 1.45f, sides), sides, glm::vec4(0.9f, 0.9f, 0.9f, 1.0f));
            // The small offset along the disc's axis turns into 5 mm further back, so the dim
            // outer ring stays behind the brighter inner one instead of fighting with it.
            l.disc(glm::vec3(0, -0.005f, 0), radius(kLampRadius * 2.7f, glowSides), glowSides, glm::vec4(0.6f, 0.6f, 0.6f, 1.0f));
            return l.build();
        };
        lamps[i] = &addMeshChild(group, names[i], lamp(12, false),
                                 engine::render::Material{glm::vec4(colours[i], 1.0f), colours[i], true});
        auto* renderer = lamps[i]->getComponent<engine::render::MeshRenderer>();
        // The far lamp halves the sides of the three discs together, from 40 to 20.
        renderer->farMesh = lamp(6, true);
        renderer->castShadows = false;
        // Red starts lit, so a signal shows a valid light before anything has switched it.
        lamps[i]->setActive(i == 0);
    }
    return {lamps[0], lamps[1], lamps[2]};
}

// Puts the renderer on `group` itself rather than on a new child. `headHeight` is the middle of
// the head and must exceed 0.8 m, the part taken off to get the pole's length.
void addSignalPole(engine::SceneObject& group, float headHeight) {
    MeshBuilder b, far;
    const glm::vec4 housing(0.14f, 0.15f, 0.13f, 1.0f);
    b.cylinderY(glm::vec3(0), 0.1f, headHeight - 0.8f, 8, pal::darkMetal, pal::darkMetal);
    // Far away the pole is a pixel wide and the dark lamp faces and visors melt into the housing.
    far.box(glm::vec3(0, (headHeight - 0.8f) * 0.5f, 0), glm::vec3(0.2f, headHeight - 0.8f, 0.2f), pal::darkMetal);
    for (MeshBuilder* m : {&b, &far}) {
        m->box(glm::vec3(0, 0.15f, 0), glm::vec3(0.4f, 0.3f, 0.4f), pal::darkMetal);
        m->box(glm::vec3(0, headHeight, 0.02f), glm::vec3(0.56f, kLampSpacing * 3.0f + 0.14f, 0.34f), housing);
        // A yellow-edged backboard frames the head against the sky.
        m->box(glm::vec3(0, headHeight, -0.17f), glm::vec3(0.78f, kLampSpacing * 3.0f + 0.34f, 0.04f),
               glm::vec4(0.95f, 0.85f, 0.15f, 1));
    }
    for (int i = 0; i < 3; ++i) {
        const float y = headHeight + kLampSpacing * static_cast<float>(1 - i);
        // The dark faces have to stay between the glow at 0.19 and the lit lamp at 0.2. Further
        // back they would let the glow cover them; further forward they would hide the lit lamp.
        b.setTransform(glm::translate(glm::mat4(1.0f), glm::vec3(0, y, 0.195f)) * kFacePlusZ);
        b.disc(glm::vec3(0), kLampRadius, 12, pal::lampOff);
        b.setTransform(glm::mat4(1.0f));
        b.box(glm::vec3(0, y + 0.19f, 0.32f), glm::vec3(0.42f, 0.03f, 0.26f), housing);
    }
    // Only the pole and head are in this mesh; the lamps keep renderers of their own so that they
    // can be switched one by one.
    group.addComponent<engine::render::MeshRenderer>(b.build(), engine::render::Material{}).farMesh = far.build();
}

engine::SceneObject& buildBusStopSign(engine::SceneObject& parent) {
    MeshBuilder b;
    b.cylinderY(glm::vec3(0), 0.05f, 2.8f, 6, pal::metal, pal::metal);
    b.box(glm::vec3(0, 2.85f, 0), glm::vec3(0.06f, 0.6f, 0.6f), glm::vec4(0.10f, 0.55f, 0.30f, 1));
    // The panels stick 1.5 cm out of each face of the plate, so the sign can be read from both
    // directions.
    for (float x : {-0.035f, 0.035f}) b.box(glm::vec3(x, 2.85f, 0), glm::vec3(0.02f, 0.3f, 0.36f), pal::white);
    b.box(glm::vec3(0, 1.5f, 0), glm::vec3(0.04f, 0.5f, 0.36f), glm::vec4(0.95f, 0.95f, 0.9f, 1));  // timetable
    return addMeshChild(parent, "StopSign", b.build());
}

// The ground is a stack of thin layers: lawn at 5 mm, the two paths at 12 and 13 mm, the pond's
// ring at 14 mm and the water at 20 mm. They overlap, so each needs a height of its own.
engine::SceneObject& buildParkGround(engine::SceneObject& parent, const glm::vec2& size, std::uint32_t seed) {
    MeshBuilder b;
    const glm::vec4 lawn(0.46f, 0.70f, 0.34f, 1.0f), path(0.83f, 0.76f, 0.60f, 1.0f), water(0.28f, 0.52f, 0.72f, 1.0f);
    b.flat(glm::vec3(0, 0.005f, 0), size.x, size.y, lawn);
    b.flat(glm::vec3(0, 0.012f, 0), size.x, 3.0f, path);
    b.flat(glm::vec3(0, 0.013f, 0), 3.0f, size.y, path);
    // The pond, a little off the crossing, with a ring of path round it.
    const glm::vec3 pond(size.x * 0.18f, 0.0f, size.y * 0.18f);
    // The radius follows the shorter side so that the pond stays in a narrow park. A park of 60 by
    // 40 m has a pond of 6.4 m radius centred at (10.8, 7.2).
    const float r = std::min(size.x, size.y) * 0.16f;
    b.disc(pond + glm::vec3(0, 0.014f, 0), r + 1.6f, 18, path);
    b.disc(pond + glm::vec3(0, 0.02f, 0), r, 18, water);
    // Benches along the paths.
    const glm::vec4 wood(0.62f, 0.42f, 0.25f, 1);
    for (int i = 0; i < 6; ++i) {
        // Places the three benches of a path at -0.25, 0 and 0.25 of its length. The first three
        // go beside the path along x, the others beside the one along z.
        const float t = (static_cast<float>(i % 3) + 1.0f) / 4.0f - 0.5f;
        const bool alongX = i < 3;
        const glm::vec3 at = alongX ? glm::vec3(t * size.x + 2.0f * hash01(seed + i), 0, 2.2f) : glm::vec3(-2.2f, 0, t * size.y);
        b.setTransform(glm::translate(glm::mat4(1.0f), at) * yaw(alongX ? 0.0f : 90.0f));
        b.box(glm::vec3(0, 0.45f, 0), glm::vec3(1.8f, 0.08f, 0.45f), wood);
        b.box(glm::vec3(0, 0.75f, 0.22f), glm::vec3(1.8f, 0.4f, 0.06f), wood);
        for (float x : {-0.75f, 0.75f}) b.box(glm::vec3(x, 0.22f, 0), glm::vec3(0.08f, 0.44f, 0.4f), pal::darkMetal);
        // The next bench sets its own transform, but the builder is returned to identity so that
        // parts added after the loop are not turned with the last bench.
        b.setTransform(glm::mat4(1.0f));
    }
    engine::SceneObject& o = addMeshChild(parent, "Park", b.build());
    o.getComponent<engine::render::MeshRenderer>()->castShadows = false;
    return o;
}

namespace {
// Used for the gap in the railings and for the gate posts, which must agree.
constexpr float kYardGate = 8.0f;
}

std::vector<RailingRun> schoolYardRailings(const glm::vec2& size) {
    // Round three sides and both ends of the front, with a gate in the middle of the front.
    const float hx = size.x * 0.5f, hz = size.y * 0.5f, g = kYardGate * 0.5f;
    return {{{-hx, 0, -hz}, {-g, 0, -hz}}, {{g, 0, -hz}, {hx, 0, -hz}}, {{hx, 0, -hz}, {hx, 0, hz}},
            {{hx, 0, hz}, {-hx, 0, hz}},   {{-hx, 0, hz}, {-hx, 0, -hz}}};
}

engine::SceneObject& buildSchoolYard(engine::SceneObject& parent, const glm::vec2& size) {
    // Far away a post is under a pixel wide: the far mesh is the same yard without the posts.
    MeshBuilder b, far;
    const glm::vec4 tarmac(0.42f, 0.43f, 0.45f, 1.0f), paint(0.95f, 0.95f, 0.95f, 1.0f), red(0.78f, 0.26f, 0.22f, 1.0f);
    const glm::vec4 rail(0.20f, 0.42f, 0.30f, 1.0f);
    const float hx = size.x * 0.5f, hz = size.y * 0.5f;
    // The court grows with the yard up to 28 by 15 m; a yard of 40 by 30 m has one of 16 by 13.5
    // m.
    const float cw = std::min(size.x * 0.4f, 28.0f), cl = std::min(size.y * 0.45f, 15.0f);
    const glm::vec3 court(-hx * 0.4f, 0.02f, -hz * 0.1f);
    for (MeshBuilder* m : {&b, &far}) {
        m->flat(glm::vec3(0, 0.01f, 0), size.x, size.y, tarmac);
        // A court and a hopscotch near the gate.
        for (float x : {-cw * 0.5f, cw * 0.5f}) m->flat(court + glm::vec3(x, 0, 0), 0.12f, cl, paint);
        // The line at 0 divides the court in two; the others close its ends.
        for (float z : {-cl * 0.5f, 0.0f, cl * 0.5f}) m->flat(court + glm::vec3(0, 0, z), cw, 0.12f, paint);
        m->disc(court + glm::vec3(0, 0.001f, 0), 1.8f, 16, red);
        // Six squares of 0.9 m, 1.1 m apart, the first centred 6 m inside the front. Colours
        // alternate, beginning with white.
        for (int i = 0; i < 6; ++i)
            m->flat(glm::vec3(hx * 0.35f, 0.02f, -hz + 6.0f + 1.1f * static_cast<float>(i)), 0.9f, 0.9f, i % 2 ? red : paint);
    }
    const float gate = kYardGate;
    auto railing = [&](glm::vec3 a, glm::vec3 c) {
        const glm::vec3 d = c - a;
        const float len = glm::length(d);
        // Counts the gaps, so there is one post more, with one at each end. A run of 16 m has 6
        // gaps of 2.67 m and 7 posts.
        const int posts = std::max(1, static_cast<int>(len / 2.5f));
        for (int i = 0; i <= posts; ++i)
            b.box(a + d * (static_cast<float>(i) / static_cast<float>(posts)) + glm::vec3(0, kRailingHeight * 0.5f, 0),
                  glm::vec3(0.08f, kRailingHeight, 0.08f), rail);
        const glm::vec3 mid = (a + c) * 0.5f;
        // The rails are single boxes along x or z, so a run must follow one of the axes, as those
        // from schoolYardRailings do; a slanting run would get rails that miss its posts.
        const bool alongX = std::abs(d.x) > std::abs(d.z);
        for (float y : {0.3f, 1.15f})
            for (MeshBuilder* m : {&b, &far})
                m->box(mid + glm::vec3(0, y, 0), alongX ? glm::vec3(len, 0.06f, 0.06f) : glm::vec3(0.06f, 0.06f, len), rail);
    };
    // The runs come from the same function callers can use, so what is drawn matches what they get
    // from it.
    for (const RailingRun& run : schoolYardRailings(size)) railing(run.from, run.to);
    // Gate posts with the school's colours.
    for (float x : {-gate * 0.5f, gate * 0.5f})
        for (MeshBuilder* m : {&b, &far}) m->box(glm::vec3(x, 1.0f, -hz), glm::vec3(0.4f, 2.0f, 0.4f), red, paint);
    engine::SceneObject& o = addMeshChild(parent, "SchoolYard", b.build());
    auto* renderer = o.getComponent<engine::render::MeshRenderer>();
    renderer->farMesh = far.build();
    renderer->farMeshCastsShadow = false;  // the posts' shadows show across the yard
    return o;
}

engine::SceneObject& buildHedge(engine::SceneObject& parent, float length) {
    MeshBuilder b;
    const glm::vec4 leaf(0.22f, 0.45f, 0.22f, 1.0f), leafTop(0.27f, 0.52f, 0.25f, 1.0f);
    // The planter reaches up to 0.5 m and the leaves stand on it up to 2 m. It is 0.3 m deeper
    // than the hedge, which leaves a rim of 0.15 m on either side.
    b.box(glm::vec3(0, 0.25f, 0), glm::vec3(length, 0.5f, 1.6f), glm::vec4(0.62f, 0.58f, 0.52f, 1));
    b.box(glm::vec3(0, 1.25f, 0), glm::vec3(length, 1.5f, 1.3f), leaf, leafTop);
    return addMeshChild(parent, "Hedge", b.build());
}

}  // namespace game::content
