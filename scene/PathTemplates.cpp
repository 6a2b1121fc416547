// The path's tuning file and its templates, built in code from nodes, components and the shared materials.
//
// Proportions: the path's top lies at y = 0 of each segment, `pathWidth` wide and `pathThickness` deep. A
// segment's visible top runs from its in point (x = 0, the centre of the previous corner square) to x =
// length (the outer edge of its own corner square) in both mesh forms, so a gate at x = length closes it
// cleanly and no straight runs on past a corner. Pillars are wide columns whose tops sit just under the slab:
// at the resting offset of a moving pillar (1.63 sideways) one stands under the path.
#include "scene/PathTemplates.h"

#include "platform/storage/TextFile.h"
#include "scene/TuningReader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "actors/Coin.h"
#include "actors/CoinFace.h"
#include "actors/ContactShadow.h"
#include "actors/Obstacle.h"
#include "actors/ObstacleTrigger.h"
#include "actors/Pillar.h"
#include "actors/RopeBase.h"
#include "actors/Teleport.h"
#include "actors/VisibilityChecker.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "run/Controller.h"
#include "run/LevelManager.h"
#include "scene/GameMaterials.h"

namespace scene {

using platform::AnimationCurve;
using platform::Keyframe;
using platform::MeshKind;
using platform::Node;

// ---------------------------------------------------------------- tuning

PathTuning::PathTuning() {
    // A parabola peaking 2.2 above the resting height halfway through the jump.
    jumpCurve = AnimationCurve{Keyframe(0.0f, 0.0f, 8.8f, 8.8f), Keyframe(0.5f, 2.2f, 0.0f, 0.0f),
                               Keyframe(1.0f, 0.0f, -8.8f, -8.8f)};
    // Stretch on take-off, a small squash, then rest.
    jumpScaleCurve = AnimationCurve{Keyframe(0.0f, -0.2f), Keyframe(0.15f, 0.1f), Keyframe(0.35f, 0.0f)};
    spillCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    coinBob = AnimationCurve{Keyframe(0.0f, 0.0f), Keyframe(0.5f, 0.25f), Keyframe(1.0f, 0.0f)};
}

namespace {

using Json = nlohmann::json;

constexpr const char* FILE_NAME = "path.json";

// The path file's members: the shared reader plus vectors, ranges and curves.
class Reader : public TuningReader {
public:
    explicit Reader(const Json& root) : TuningReader(FILE_NAME, root) {}

    void Vector(const char* key, glm::vec3& value) const {
        const Json* j = Find(key);
        if (!j) return;
        if (!IsNumbers(*j, 3)) return Bad(key, "three numbers");
        value = glm::vec3((*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>());
    }
    void IntRange(const char* key, HandyUtilities::RandomIntRange& value, int min) const {
        const Json* j = Find(key);
        if (!j) return;
        if (!IsNumbers(*j, 2) || !(*j)[0].is_number_integer() || !(*j)[1].is_number_integer() ||
            (*j)[0].get<int>() < min || (*j)[1].get<int>() <= (*j)[0].get<int>())
            return Bad(key, "[min, max) of whole numbers with max above min");
        value = HandyUtilities::RandomIntRange((*j)[0].get<int>(), (*j)[1].get<int>());
    }
    void FloatRange(const Json& parent, const char* key, HandyUtilities::RandomFloatRange& value) const {
        auto it = parent.find(key);
        if (it == parent.end()) {
            platform::LogWarning("%s: spillSettings '%s' is missing; the built-in range is used", FILE_NAME,
                                 key);
            return;
        }
        if (!IsNumbers(*it, 2) || (*it)[0].get<float>() < 0.0f ||
            (*it)[1].get<float>() < (*it)[0].get<float>())
            return Bad(key, "[min, max] of numbers, 0 or more, max not below min");
        value = HandyUtilities::RandomFloatRange((*it)[0].get<float>(), (*it)[1].get<float>());
    }
    void Curve(const Json& parent, const char* key, AnimationCurve& value) const {
        auto it = parent.find(key);
        if (it == parent.end()) {
            platform::LogWarning("%s: curve '%s' is missing; the built-in curve is used", FILE_NAME, key);
            return;
        }
        AnimationCurve read;
        if (!AnimationCurve::FromJson(*it, read, key) || read.length() == 0) {
            platform::LogError("%s: curve '%s' is unusable; the built-in curve is used", FILE_NAME, key);
            return;
        }
        value = std::move(read);
    }
};

const Json* Section(const Json& root, const char* key) {
    auto it = root.find(key);
    if (it == root.end()) {
        platform::LogWarning("%s: '%s' is missing; its built-in values are used", FILE_NAME, key);
        return nullptr;
    }
    if (!it->is_object()) {
        platform::LogError("%s: '%s' must be an object; its built-in values are used", FILE_NAME, key);
        return nullptr;
    }
    return &*it;
}

} // namespace

bool ParsePathTuning(std::string_view text, PathTuning& out) {
    Json root;
    if (!ReadTuningRoot(FILE_NAME, text, root)) return false;
    const Reader r(root);
    r.Integer("ropePoolSize", out.ropePoolSize, 6, 100);
    r.Number("firstPathLenght", out.firstPathLenght, 5.0f, 1000.0f);
    r.IntRange("teleportSpawnRate", out.teleportSpawnRate, 1);
    r.Integer("spillAmount", out.spillAmount, 1, 1000);
    r.Flag("isShowingIntro", out.isShowingIntro);
    r.Flag("pathSwitch", out.pathSwitch);
    r.Number("speed", out.speed, 0.1f, 100.0f);
    r.Number("jumpSpeed", out.jumpSpeed, 0.1f, 10.0f);
    r.Flag("autoTurn", out.autoTurn);
    r.Number("tutorialFingerTapSpeed", out.tutorialFingerTapSpeed, 0.0f, 1000.0f);
    r.Number("tutorialObstacleDelay", out.tutorialObstacleDelay, 0.0f, 100.0f);
    r.Vector("introCamOffset", out.introCamOffset);
    r.Vector("cameraPosition", out.cameraPosition);
    r.Vector("cameraEuler", out.cameraEuler);
    r.Number("orthographicSize", out.orthographicSize, 1.0f, 100.0f);
    r.Number("cameraMinHalfWidth", out.cameraMinHalfWidth, 0.0f, 100.0f);
    r.Number("pathWidth", out.pathWidth, 0.5f, 5.0f);
    r.Number("pathThickness", out.pathThickness, 0.05f, 5.0f);
    r.Number("coinYPos", out.coinYPos, 0.0f, 10.0f);
    r.Number("coinRotateSpeed", out.coinRotateSpeed, -3600.0f, 3600.0f);
    r.Number("coinBobSpeed", out.coinBobSpeed, 0.0f, 100.0f);
    if (const Json* spill = Section(root, "spillSettings")) {
        r.FloatRange(*spill, "length", out.spillLength);
        r.FloatRange(*spill, "speed", out.spillSpeed);
        r.FloatRange(*spill, "width", out.spillWidth);
    }
    if (const Json* curves = Section(root, "curves")) {
        r.Curve(*curves, "jumpCurve", out.jumpCurve);
        r.Curve(*curves, "jumpScaleCurve", out.jumpScaleCurve);
        r.Curve(*curves, "spillCurve", out.spillCurve);
        r.Curve(*curves, "coinBob", out.coinBob);
    }
    return true;
}

PathTuning LoadPathTuning(const std::string& file) {
    PathTuning tuning;
    std::string text;
    if (!platform::ReadTextFile(file, text)) {
        platform::LogError("path tuning '%s' cannot be read; the built-in tuning is used", file.c_str());
        return tuning;
    }
    ParsePathTuning(text, tuning);
    return tuning;
}

// ---------------------------------------------------------------- templates

namespace {

constexpr float PILLAR_WIDTH = 3.4f;
constexpr float PILLAR_DEPTH = 40.0f;
// A pillar's top, in its own frame: just under the slab (pillars hang at y = -2.85).
constexpr float PILLAR_TOP = 2.85f - 0.65f;
constexpr float OBSTACLE_ZONE_REACH = 4.0f;

struct Builder {
    platform::Scene& scene;
    GameMaterials& mats;
    const PathTuning& tuning;
    int obstacleLayer;
    int coinLayer;
    int zoneLayer;

    Node* Empty(const char* name, Node* parent, glm::vec3 pos = glm::vec3(0.0f)) const {
        Node* n = scene.CreateNode(name, parent);
        n->SetLocalPosition(pos);
        return n;
    }
    Node* Mesh(const char* name, Node* parent, MeshKind kind, platform::Material* mat, glm::vec3 pos,
               glm::vec3 scale, glm::vec3 euler = glm::vec3(0.0f)) const {
        Node* n = Empty(name, parent, pos);
        n->SetLocalScale(scale);
        n->SetLocalEulerAngles(euler);
        n->AddComponent<platform::MeshRenderer>(kind, mat);
        return n;
    }

    RopeBase* Segment(Node* parent) const {
        const float w = tuning.pathWidth;
        const float t = tuning.pathThickness;
        Node* root = Empty("Segment", parent);
        Node* in = Empty("In", root);
        Node* out = Empty("Out", root, glm::vec3(1.0f - 0.5f * w, 0.0f, 0.0f));
        Node* rope = Empty("Rope", root);
        // The visible piece: its slab fills the first tenth of its own span, so the long form (10 times)
        // reaches exactly the segment's end and the short form its first tenth.
        Node* mesh = Empty("Mesh", rope, glm::vec3(0.5f, 0.0f, 0.0f));
        mesh->SetLocalScale(glm::vec3(1.0f, t, w));
        Mesh("Slab", mesh, MeshKind::Box, mats.pathMat.get(), glm::vec3(-0.45f, -0.5f, 0.0f),
             glm::vec3(0.1f, 1.0f, 1.0f));
        // The rest of the span in both forms, so the short form still ends cleanly at x = length.
        Mesh("Tail", rope, MeshKind::Box, mats.pathMat.get(), glm::vec3(0.55f, -0.5f * t, 0.0f),
             glm::vec3(0.9f, t, w));
        Node* painted = Empty("PaintedRope", root, glm::vec3(-0.5f * w, RopeBase::PARKED_OVERLAY_Y, 0.0f));
        painted->SetLocalScale(glm::vec3(0.5f * w, 1.0f, 1.0f));
        Mesh("Overlay", painted, MeshKind::Box, mats.paintMat.get(), glm::vec3(0.5f, 0.002f, 0.0f),
             glm::vec3(1.0f, 0.004f, w + 0.01f));
        // A brace under the middle of the span.
        Node* lines = Empty("Lines", root, glm::vec3(0.5f, 0.0f, 0.0f));
        Mesh("Brace", lines, MeshKind::Box, mats.pillarMat.get(), glm::vec3(0.0f, -t - 0.1f, 0.0f),
             glm::vec3(0.3f, 0.2f, 0.7f * w));
        auto* seg = root->AddComponent<RopeBase>();
        seg->SetParts({in, out, rope, painted, lines});
        seg->pathSwitch = tuning.pathSwitch;
        return seg;
    }

    Coin* MakeCoin(Node* parent) const {
        Node* root = Empty("Coin", parent);
        root->SetLayer(coinLayer);
        auto* trigger = root->AddComponent<platform::SphereCollider>(0.45f);
        trigger->isTrigger = true;
        // The node that spins and bobs; its face turns to the camera on its own, so the coin never shows
        // its edge, and it is drawn large with a halo so it reads at a glance on every path.
        Node* mesh = Empty("Mesh", root);
        Node* faceNode = Empty("Face", mesh);
        auto* face = faceNode->AddComponent<CoinFace>();
        Node* disc = Mesh("Disc", faceNode, MeshKind::Cylinder, mats.coinMat.get(), glm::vec3(0.0f),
                          glm::vec3(1.0f, 0.1f, 1.0f));
        Node* glow = Mesh("Glow", faceNode, MeshKind::Cylinder, mats.coinGlowMat.get(),
                          glm::vec3(0.0f, -0.06f, 0.0f), glm::vec3(1.35f, 0.02f, 1.35f));
        face->shine = Mesh("Shine", faceNode, MeshKind::Box, mats.coinGlowMat.get(),
                           glm::vec3(0.0f, 0.06f, 0.0f), glm::vec3(0.34f, 0.02f, 0.34f));
        face->parts = {disc->GetComponent<platform::MeshRenderer>(),
                       glow->GetComponent<platform::MeshRenderer>(),
                       face->shine->GetComponent<platform::MeshRenderer>()};
        face->radius = 0.68f;
        auto* checker = mesh->AddComponent<VisibilityChecker>();
        checker->renderer = face->parts[0];
        auto* coin = root->AddComponent<Coin>();
        coin->yPos = tuning.coinYPos;
        coin->rotateSpeed = tuning.coinRotateSpeed;
        coin->mesh = mesh;
        coin->coinMesh = checker;
        coin->jumpAnim = HandyUtilities::CurvedAnimation(tuning.coinBob, tuning.coinBobSpeed, true);
        return coin;
    }

    Teleport* Gate(Node* parent) const {
        Node* root = Empty("Teleport", parent);
        Node* center = Empty("Center", root, glm::vec3(0.0f, 1.1f, 0.0f));
        // The ring stands across the path, its axis along the segment.
        Node* mesh = Mesh("Mesh", root, MeshKind::Torus, mats.teleportMat.get(), glm::vec3(0.0f, 1.1f, 0.0f),
                          glm::vec3(2.4f, 0.3f, 2.4f), glm::vec3(0.0f, 0.0f, 90.0f));
        auto* gate = root->AddComponent<Teleport>();
        gate->center = center;
        gate->mesh = mesh;
        return gate;
    }

    // One obstacle standing on the top: `size` is its box, centred over x = 0. At least 1 high, so the
    // player's contact sphere (0.3 round its centre, which rests its half-height above the top) meets it for
    // every shape up to a half-height of 1.
    Obstacle* MakeObstacle(const char* name, Node* parent, MeshKind kind, platform::Material* mat,
                           glm::vec3 size, bool canMove, bool canJump) const {
        Node* root = Empty(name, parent);
        root->SetLayer(obstacleLayer);
        Mesh("Mesh", root, kind, mat, glm::vec3(0.0f, 0.5f * size.y, 0.0f), size);
        // Kept within the path's width, so none of it hangs over the sky beside the path.
        Node* shadow = Mesh("ContactShadow", root, MeshKind::Quad, mats.contactShadowMat.get(),
                            glm::vec3(0.0f), glm::vec3(1.0f));
        auto* contact = shadow->AddComponent<ContactShadow>();
        contact->renderer = shadow->GetComponent<platform::MeshRenderer>();
        contact->size = glm::vec3(size.x + 1.6f, 1.0f, std::min(size.z, tuning.pathWidth) * 0.98f);
        root->AddComponent<platform::BoxCollider>(size, glm::vec3(0.0f, 0.5f * size.y, 0.0f));
        auto* obstacle = root->AddComponent<Obstacle>();
        obstacle->canMove = canMove;
        obstacle->canJump = canJump;
        if (canJump) {
            // Entered a little before the obstacle, so it leaps away in time.
            Node* zone = Empty("Zone", root, glm::vec3(-0.5f * OBSTACLE_ZONE_REACH, 1.0f, 0.0f));
            zone->SetLayer(zoneLayer);
            auto* box = zone->AddComponent<platform::BoxCollider>(
                glm::vec3(OBSTACLE_ZONE_REACH, 2.0f, tuning.pathWidth + 1.0f));
            box->isTrigger = true;
            zone->AddComponent<ObstacleTrigger>()->obstacle = obstacle;
        }
        return obstacle;
    }

    Node* PillarTemplate(const char* name, Node* parent, MeshKind kind, bool moving) const {
        Node* root = Empty(name, parent);
        if (moving) root->SetTag("MovingPillar");
        Mesh("Column", root, kind, mats.pillarMat.get(),
             glm::vec3(0.0f, PILLAR_TOP - 0.5f * PILLAR_DEPTH, 0.0f),
             glm::vec3(PILLAR_WIDTH, PILLAR_DEPTH, PILLAR_WIDTH));
        root->AddComponent<Pillar>();
        return root;
    }

    // A moving pillar carrying a blade across the path at the player's height once it has slid in.
    Node* SpikePillar(Node* parent) const {
        Node* root = PillarTemplate("SpikePillar", parent, MeshKind::Box, true);
        const float reach = 2.0f * (RopeBase::MOVED_PILLAR_Z + 0.5f * tuning.pathWidth) + 0.2f;
        const glm::vec3 size(0.3f, 1.2f, reach);
        Node* blade = Mesh("Blade", root, MeshKind::Prism, mats.obstacleMat0.get(),
                           glm::vec3(0.0f, -RopeBase::PILLAR_HEIGHT + 0.5f * size.y, 0.0f), size);
        blade->SetLayer(obstacleLayer);
        blade->AddComponent<platform::BoxCollider>(glm::vec3(1.0f));
        return root;
    }

    // A chevron lying on the corner square, pointing toward local -z (the arrow's scale turns it).
    Node* Arrow(Node* parent) const {
        Node* root = Empty("Arrow", parent);
        const glm::vec3 bar(0.45f, 0.01f, 0.12f);
        Mesh("Right", root, MeshKind::Box, mats.arrowMat.get(), glm::vec3(0.15f, 0.005f, -0.15f), bar,
             glm::vec3(0.0f, -45.0f, 0.0f));
        Mesh("Left", root, MeshKind::Box, mats.arrowMat.get(), glm::vec3(-0.15f, 0.005f, -0.15f), bar,
             glm::vec3(0.0f, 45.0f, 0.0f));
        return root;
    }

    // Spans local x 0 to 1 on the top; its scale x is the strip's length.
    Node* PaintStrip(Node* parent) const {
        Node* root = Empty("PaintStrip", parent);
        Mesh("Mesh", root, MeshKind::Box, mats.paintMat.get(), glm::vec3(0.5f, 0.004f, 0.0f),
             glm::vec3(1.0f, 0.008f, 0.7f * tuning.pathWidth));
        return root;
    }

    // Child 0 is the drip (x 0 to 1 along the path, hanging down by its scale y), child 1 the drop at its
    // end.
    Node* SpillMarker(Node* parent) const {
        Node* root = Empty("SpillMarker", parent);
        Node* quad = Empty("Quad", root);
        Mesh("Mesh", quad, MeshKind::Quad, mats.spillMat.get(), glm::vec3(0.5f, -0.5f, 0.0f),
             glm::vec3(1.0f));
        Node* circle = Empty("Circle", root);
        Mesh("Mesh", circle, MeshKind::Disc, mats.spillMat.get(), glm::vec3(0.5f, 0.0f, 0.0f),
             glm::vec3(1.0f));
        quad->SetLocalScale(glm::vec3(1.0f, 0.0f, 1.0f));
        circle->SetLocalScale(glm::vec3(1.0f, 0.0f, 1.0f));
        return root;
    }
};

Node* MakeCamera(platform::Scene& scene) {
    Node* n = scene.CreateNode("Main Camera");
    auto* camera = n->AddComponent<platform::Camera>();
    if (!platform::Camera::main) platform::Camera::main = camera;
    return n;
}

} // namespace

PathSetup BuildPath(platform::Engine& engine, GameMaterials& materials, const std::string& assetsDir,
                    Node* camera) {
    PathSetup setup;
    setup.tuning = LoadPathTuning(assetsDir + "/" + FILE_NAME);
    const PathTuning& t = setup.tuning;
    platform::Scene& scene = engine.scene();

    const Builder b{scene,
                    materials,
                    t,
                    platform::Layers::Define("Obstacle"),
                    platform::Layers::Define("Coin"),
                    platform::Layers::Define("ObstacleZone")};

    setup.camera = camera ? camera : MakeCamera(scene);
    setup.camera->SetPosition(t.cameraPosition);
    setup.camera->SetEulerAngles(t.cameraEuler);
    if (auto* cam = setup.camera->GetComponent<platform::Camera>()) {
        cam->orthographicSize = t.orthographicSize;
        cam->minHalfWidth = t.cameraMinHalfWidth;
    }

    // Templates are never drawn or updated: they live under an inactive holder.
    Node* holder = scene.CreateNode("PathTemplates");
    holder->SetActive(false);
    setup.templates = holder;

    setup.root = scene.CreateNode("Path");
    setup.ropeContainer = scene.CreateNode("Ropes", setup.root);
    auto* levels = setup.root->AddComponent<LevelManager>();
    auto* c = setup.root->AddComponent<Controller>();
    setup.controller = c;
    c->settings.levelManager = levels;

    c->settings.ropePoolSize = t.ropePoolSize;
    c->settings.firstPathLenght = t.firstPathLenght;
    c->settings.teleportSpawnRate = t.teleportSpawnRate;
    c->settings.spillAmount = t.spillAmount;
    c->intro.isShowingIntro = t.isShowingIntro;
    c->settings.speed = t.speed;
    c->settings.jumpSpeed = t.jumpSpeed;
    c->settings.jumpCurve = t.jumpCurve;
    c->settings.jumpScaleCurve = t.jumpScaleCurve;
    c->settings.autoTurn = t.autoTurn;
    c->settings.tutorialFingerTapSpeed = t.tutorialFingerTapSpeed;
    c->settings.tutorialObstacleDelay = t.tutorialObstacleDelay;
    c->camera.introCamOffset = t.introCamOffset;
    c->paint.spillSettings.length = t.spillLength;
    c->paint.spillSettings.speed = t.spillSpeed;
    c->paint.spillSettings.width = t.spillWidth;
    c->paint.spillCurve = t.spillCurve;
    c->settings.obstacleMask =
        platform::LayerMask::FromLayer(b.obstacleLayer) | platform::LayerMask::FromLayer(b.coinLayer);
    c->settings.teleportMat = materials.teleportMat.get();
    c->settings.ropeContainer = setup.ropeContainer;
    c->camera.camTransform = setup.camera;

    Controller::Templates& tpl = c->settings.templates;
    tpl.rope = b.Segment(holder);
    tpl.coin = b.MakeCoin(holder);
    tpl.teleport = b.Gate(holder);
    platform::Material* m0 = materials.obstacleMat0.get();
    platform::Material* m1 = materials.obstacleMat1.get();
    platform::Material* mg = materials.obstacleGradient.get();
    const float w = t.pathWidth;
    tpl.obstacles = {
        b.MakeObstacle("Block", holder, MeshKind::Box, m0, glm::vec3(0.6f, 1.0f, w), false, false),
        b.MakeObstacle("Hopper", holder, MeshKind::BevelBox, m1, glm::vec3(0.8f, 1.0f, w), false, true),
        b.MakeObstacle("Spikes", holder, MeshKind::Prism, mg, glm::vec3(0.9f, 1.0f, w), false, false),
        b.MakeObstacle("Slider", holder, MeshKind::Box, m1, glm::vec3(0.6f, 1.1f, w), true, false),
        b.MakeObstacle("Roller", holder, MeshKind::Cylinder, mg, glm::vec3(1.0f, 1.0f, w), true, false),
        b.MakeObstacle("LeapingSlider", holder, MeshKind::BevelBox, m0, glm::vec3(0.8f, 1.0f, w), true, true),
    };
    tpl.arrow = b.Arrow(holder);
    tpl.pillars = {
        b.PillarTemplate("Pillar", holder, MeshKind::Box, false),
        b.PillarTemplate("RoundPillar", holder, MeshKind::Cylinder, false),
        b.PillarTemplate("MovingPillar", holder, MeshKind::BevelBox, true),
    };
    tpl.pillarSpike = b.SpikePillar(holder);
    tpl.paint = b.PaintStrip(holder);
    tpl.spill = b.SpillMarker(holder);
    return setup;
}

} // namespace scene
