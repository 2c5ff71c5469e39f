/*
 * Builds road pieces and plain ground tiles as flat layers of coloured rectangles with raised
 * kerbs. A piece starts from the same ground layer as an empty lot, then gets asphalt, painted
 * marks and kerbs, all steered by four flags that say which edges the road reaches: north is +z
 * and east is +x. Meshes are cached by road type and district, and the Attach methods only hang a
 * static renderer with the cached mesh under the caller's transform.
 */
#include "game/art/RoadArt.h"

#include <map>
#include <string>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/Palette.h"

namespace game {

using engine::MeshBuilder;
using engine::Vector4;

namespace {

constexpr float H = RoadArt::kPieceSize * 0.5f;  // half a piece
constexpr float R = RoadArt::kRoadWidth * 0.5f;  // half the road
// Layers are kept apart by small heights so they do not flicker or hide one another: ground at 0,
// paving joints at 0.004, asphalt at 0.006, marks at 0.012. A new layer needs a height of its own
// in this order.
constexpr float kMarkY = 0.012f;

Vector4 GroundColor(AreaType a) {
    return a == AreaType::Town ? Palette::sidewalk : a == AreaType::Suburbs ? Palette::grass : Palette::sand;
}
Vector4 RoadColor(AreaType a) {
    return a == AreaType::Desert ? Palette::asphaltDesert : Palette::asphalt;
}
Vector4 CentreColor(AreaType a) {
    return a == AreaType::Town ? Palette::laneWhite : Palette::laneYellow;
}

// Dashes along z at x, from z0 to z1.
void DashesZ(MeshBuilder& b, float x, float z0, float z1, float w, const Vector4& c) {
    // Only whole dashes are drawn. From -8 to 8 they start at -7.5, -4.3, -1.1, 2.1 and 5.3; the
    // last ends at 6.9, and the 1.1 left over plus the next piece's 0.5 equals the normal 1.6 gap,
    // so the line runs on evenly.
    for (float z = z0 + 0.5f; z + 1.6f <= z1; z += 3.2f) b.GroundRect(x - w / 2, z, x + w / 2, z + 1.6f, kMarkY, c);
}
void DashesX(MeshBuilder& b, float z, float x0, float x1, float w, const Vector4& c) {
    for (float x = x0 + 0.5f; x + 1.6f <= x1; x += 3.2f) b.GroundRect(x, z - w / 2, x + 1.6f, z + w / 2, kMarkY, c);
}

void Ground(MeshBuilder& b, AreaType area) {
    b.GroundRect(-H, -H, H, H, 0.0f, GroundColor(area));
    if (area == AreaType::Town) {
        // Paving joints.
        for (float x : {-H + 2.0f, H - 2.0f}) b.GroundRect(x - 0.05f, -H, x + 0.05f, H, 0.004f, Palette::Rgb(0xa7a297));
    }
}

// Takes the same flags as the asphalt in BuildPiece. An open side gets two kerbs along its arm, a
// closed side gets one across the centre square, so the kerb line has no break at the square's
// edge.
void Curbs(MeshBuilder& b, AreaType area, bool north, bool south, bool east, bool west) {
    if (area == AreaType::Desert) return;  // desert roads run straight onto the sand
    Vector4 c = area == AreaType::Town ? Palette::curb : Palette::Rgb(0x9b9b93);
    // Kerbs are 0.25 wide and centred 0.12 beyond the road's edge, so they overlap the asphalt by
    // 5 mm and leave no slit.
    auto curbZ = [&](float x, float z0, float z1) { b.Box({x, 0.06f, (z0 + z1) / 2}, {0.25f, 0.12f, z1 - z0}, c); };
    auto curbX = [&](float z, float x0, float x1) { b.Box({(x0 + x1) / 2, 0.06f, z}, {x1 - x0, 0.12f, 0.25f}, c); };
    // Along the sides of the road arms that exist.
    if (north) {
        curbZ(-R - 0.12f, R, H);
        curbZ(R + 0.12f, R, H);
    }
    if (south) {
        curbZ(-R - 0.12f, -H, -R);
        curbZ(R + 0.12f, -H, -R);
    }
    if (east) {
        curbX(-R - 0.12f, R, H);
        curbX(R + 0.12f, R, H);
    }
    if (west) {
        curbX(-R - 0.12f, -H, -R);
        curbX(R + 0.12f, -H, -R);
    }
    // Closed sides of the centre square.
    if (!north) curbX(R + 0.12f, -R, R);
    if (!south) curbX(-R - 0.12f, -R, R);
    // A straight piece has this side and the west one closed; these two kerbs from -4 to 4 join
    // those of its north and south arms into unbroken lines.
    if (!east) curbZ(R + 0.12f, -R, R);
    if (!west) curbZ(-R - 0.12f, -R, R);
}

// The type must be 0 to 3, because it indexes the name table at the end; PieceMesh ensures this
// before calling.
engine::MeshPtr BuildPiece(int type, AreaType area) {
    MeshBuilder b;
    Ground(b, area);
    Vector4 road = RoadColor(area), centre = CentreColor(area), edge = Palette::laneWhite;
    const float y = 0.006f;
    bool north = false, south = false, east = false, west = false;
    switch (type) {
        case 0:
            north = south = true;
            break;
        case 1:
            south = east = true;
            break;
        case 2:
            north = south = east = west = true;
            break;
        default:
            east = west = north = true;
            break;
    }
    // Asphalt: the centre square plus each arm.
    b.GroundRect(-R, -R, R, R, y, road);
    // Each arm begins where the centre square ends, so the rectangles meet without overlapping at
    // the same height.
    if (north) b.GroundRect(-R, R, R, H, y, road);
    if (south) b.GroundRect(-R, -H, R, -R, y, road);
    if (east) b.GroundRect(R, -R, H, R, y, road);
    if (west) b.GroundRect(-H, -R, -R, R, y, road);
    if (type == 1) {
        // Round the inside of the corner with a wedge of asphalt.
        b.TriangleFacing({R, y, -R}, {R + 2.0f, y, -R}, {R, y, -R - 2.0f}, road, engine::Vec3::up);
    }
    // Marks.
    const float lw = 0.15f;
    if (type == 0) {
        DashesZ(b, 0, -H, H, lw, centre);
        b.GroundRect(-R + 0.3f, -H, -R + 0.3f + lw, H, kMarkY, edge);
        b.GroundRect(R - 0.3f - lw, -H, R - 0.3f, H, kMarkY, edge);
    } else if (type == 1) {
        DashesZ(b, 0, -H, 0, lw, centre);
        DashesX(b, 0, 0, H, lw, centre);
        // Only the outer side of the bend gets an edge line: this one along the west side and the
        // next along the north, meeting at x = -3.7, z = 3.7.
        b.GroundRect(-R + 0.3f, -H, -R + 0.3f + lw, R - 0.3f, kMarkY, edge);
        b.GroundRect(-R + 0.3f, R - 0.3f - lw, H, R - 0.3f, kMarkY, edge);
    } else {
        // Stop lines and zebra crossings on every arm.
        auto arm = [&](float dx, float dz) {
            // Seven stripes 0.7 wide with centres from -3.3 to 3.3 cover -3.65 to 3.65, just
            // inside the 8 m road. They lie between 4.6 and 6.4 m from the piece's centre.
            for (int i = -3; i <= 3; ++i) {
                float o = float(i) * 1.1f;
                if (dz != 0)
                    b.GroundRect(o - 0.35f, dz * (R + 0.6f), o + 0.35f, dz * (R + 2.4f), kMarkY, edge);
                else
                    b.GroundRect(dx * (R + 0.6f), o - 0.35f, dx * (R + 2.4f), o + 0.35f, kMarkY, edge);
            }
            if (dz != 0)
                DashesZ(b, 0, dz > 0 ? R + 2.6f : -H, dz > 0 ? H : -R - 2.6f, lw, centre);
            else
                DashesX(b, 0, dx > 0 ? R + 2.6f : -H, dx > 0 ? H : -R - 2.6f, lw, centre);
        };
        // Exactly one argument is non-zero; it picks the axis, and its sign picks the side.
        if (north) arm(0, 1);
        if (south) arm(0, -1);
        if (east) arm(1, 0);
        if (west) arm(-1, 0);
        // Of the types that get here only the T piece has no south arm, so this line closes its -z
        // side.
        if (!south) b.GroundRect(-R + 0.3f, -R + 0.3f, R - 0.3f, -R + 0.3f + lw, kMarkY, edge);
    }
    Curbs(b, area, north, south, east, west);
    static const char* names[] = {"Straight", "Corner", "Intersection", "TIntersection"};
    return b.Build(std::string(names[type]) + " Road");
}

}  // namespace

engine::MeshPtr RoadArt::PieceMesh(int roadType, AreaType area) {
    static std::map<std::pair<int, int>, engine::MeshPtr> cache;
    // An unknown type becomes Straight before the key is made, so 7 and -1 share the entry of type
    // 0 and never reach the name table.
    int t = roadType < 0 || roadType > 3 ? 0 : roadType;
    engine::MeshPtr& m = cache[{t, int(area)}];
    if (!m) m = BuildPiece(t, area);
    return m;
}

engine::GameObject* RoadArt::AttachRoadPiece(engine::Scene& scene, engine::Transform* piece, int roadType,
                                             AreaType area) {
    engine::GameObject* go = scene.Create("Road Visual", piece);
    go->AddComponent<engine::MeshRenderer>(PieceMesh(roadType, area))->SetStatic(true);
    return go;
}

// Uses the same Ground helper as the road pieces, so a lot and the verge of a neighbouring road
// have matching colour and joints.
engine::MeshPtr RoadArt::GroundMesh(AreaType area) {
    static std::map<int, engine::MeshPtr> cache;
    engine::MeshPtr& m = cache[int(area)];
    if (!m) {
        MeshBuilder b;
        Ground(b, area);
        m = b.Build("Ground");
    }
    return m;
}

engine::GameObject* RoadArt::AttachGround(engine::Scene& scene, engine::Transform* tile, AreaType area) {
    engine::GameObject* go = scene.Create("Ground Visual", tile);
    go->AddComponent<engine::MeshRenderer>(GroundMesh(area))->SetStatic(true);
    return go;
}

}  // namespace game
