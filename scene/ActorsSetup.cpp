// Building the run actors from nodes, components, the shared materials and the actors' tuning.
//
// Proportions: the ground's top lies well below the path (the pillars stand in it and fade into the fog),
// its tiles are wide enough that three of them cover the view at any angle the camera takes. The flag is a
// pole on a base with a cloth at its top, its score text facing the camera's default view (toward -x).
#include "scene/ActorsSetup.h"

#include <cstdio>

#include "actors/HighscoreFlag.h"
#include "actors/Number3D.h"
#include "actors/Player.h"
#include "actors/ProceduralGround.h"
#include "actors/Text3D.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "run/Controller.h"
#include "run/TrajectoryRecorder.h"
#include "scene/GameMaterials.h"

namespace scene {

using platform::MeshKind;
using platform::Node;

namespace {

constexpr const char* FILE_NAME = "actors.json";
// The players' trail sits this far down the shape's height, so it runs along the paint.
constexpr float TRAIL_HEIGHT_SHARE = 0.4f;

// The flag's parts, in the flag's frame: y up from the ground it stands on, the cloth along +z.
constexpr glm::vec3 FLAG_BASE_SIZE{0.6f, 0.15f, 0.6f};
constexpr glm::vec3 FLAG_POLE_SIZE{0.1f, 3.0f, 0.1f};
constexpr glm::vec3 FLAG_CLOTH_SIZE{0.05f, 0.9f, 1.5f};
// The text and the number stand just in front of the cloth, turned to read from -x.
constexpr float FLAG_FACE_X = -0.06f;
constexpr glm::vec3 FLAG_FACE_EULER{0.0f, 90.0f, 0.0f};
constexpr float FLAG_NUMBER_SCALE = 0.5f;

Node* MeshNode(platform::Scene& scene, const char* name, Node* parent, MeshKind kind, platform::Material* mat,
               const glm::vec3& position, const glm::vec3& size) {
    Node* n = scene.CreateNode(name, parent);
    n->SetLocalPosition(position);
    n->SetLocalScale(size);
    n->AddComponent<platform::MeshRenderer>(kind, mat);
    return n;
}

// A loose part of the flag: a mesh with a box body that physics leaves alone until it is knocked over.
Node* FlagPart(platform::Scene& scene, const char* name, Node* flag, MeshKind kind, platform::Material* mat,
               const glm::vec3& position, const glm::vec3& size) {
    Node* n = MeshNode(scene, name, flag, kind, mat, position, size);
    n->AddComponent<platform::BoxCollider>(glm::vec3(1.0f));
    n->AddComponent<platform::Rigidbody>()->SetKinematic(true);
    return n;
}

Node* GroundTile(platform::Scene& scene, Node* holder, GameMaterials& materials, const ActorsTuning& t) {
    materials.groundMat->SetColor("_Color", t.groundColor);
    materials.groundMat->SetColor("_Color2", t.groundFarColor);
    // The ground takes the theme's fog colour, so each theme's own backdrop fills the view and the pillars
    // fade into it.
    Node* tile = MeshNode(scene, "GroundTile", holder, MeshKind::Box, materials.fogMat.get(),
                          glm::vec3(0.0f, t.groundTop - 0.5f * t.groundThickness, 0.0f),
                          glm::vec3(t.groundTileSize, t.groundThickness, t.groundTileSize));
    auto* renderer = tile->GetComponent<platform::MeshRenderer>();
    renderer->castShadows = false;
    renderer->ground = true;
    // The player dies when its falling body touches this layer.
    tile->SetLayer(platform::Layers::Define("Ground"));
    tile->AddComponent<platform::BoxCollider>(glm::vec3(1.0f));
    return tile;
}

platform::ParticleSystem* Effect(platform::Scene& scene, const char* name, Node* parent,
                                 const EffectTuning& e, platform::Material* material) {
    Node* n = scene.CreateNode(name, parent);
    auto* ps = n->AddComponent<platform::ParticleSystem>(e.capacity);
    ps->settings = e.settings;
    ps->mesh = e.mesh;
    ps->billboard = e.billboard;
    ps->material = material;
    // Added to an active node: an effect that plays on activation starts now.
    if (ps->settings.playOnAwake) ps->Play();
    return ps;
}

void AddPlayerTrails(platform::Scene& scene, Node* shapeTemplates, const ActorsTuning& t,
                     platform::Material* material, ActorsSetup& out) {
    if (!shapeTemplates) return;
    for (Node* shape = shapeTemplates->firstChild(); shape; shape = shape->nextSibling()) {
        if (!shape->GetComponent<Player>()) continue;
        if (shape->GetComponentInChildren<platform::ParticleSystem>(true)) {
            platform::LogWarning("actors: the player template '%s' has a trail already",
                                 shape->name().c_str());
            continue;
        }
        auto* box = shape->GetComponent<platform::BoxCollider>();
        const float height = box ? box->size.y : 1.0f;
        platform::ParticleSystem* trail = Effect(scene, "Trail", shape, t.playerTrail, material);
        trail->node().SetLocalPosition(glm::vec3(0.0f, -TRAIL_HEIGHT_SHARE * height, 0.0f));
        out.playerTrails.push_back(trail);
    }
}

void BuildTrajectory(platform::Scene& scene, const ActorsTuning& t, TrajectoryRecorder* existing,
                     ActorsSetup& out) {
    out.trajectory = existing ? existing : scene.CreateNode("Trajectory")->AddComponent<TrajectoryRecorder>();
    out.trajectory->minDistance = t.trajectoryMinDistance;
    Node& n = out.trajectory->node();
    out.trajectoryLine = n.GetComponent<platform::LineRenderer>();
    if (!out.trajectoryLine)
        out.trajectoryLine = n.AddComponent<platform::LineRenderer>(TrajectoryRecorder::MAX_POINTS);
    out.lineMat = std::make_unique<platform::Material>("TrajectoryLine", "Transparent");
    out.lineMat->SetColor("_Color", t.trajectoryColor);
    platform::LineRenderer& line = *out.trajectoryLine;
    line.material = out.lineMat.get();
    line.startWidth = t.trajectoryWidth;
    line.endWidth = t.trajectoryWidth;
}

void BuildNumber(platform::Scene& scene, Node* flag, Node* holder, GameMaterials& materials,
                 const ActorsTuning& t, ActorsSetup& out) {
    Node* digit = scene.CreateNode("Digit", holder);
    auto* renderer = digit->AddComponent<platform::MeshRenderer>(MeshKind::Custom, materials.textMat.get());
    renderer->customMesh = "digit_0";
    renderer->castShadows = false;

    Node* n = scene.CreateNode("Number", flag);
    n->SetLocalPosition(glm::vec3(FLAG_FACE_X, 0.4f * FLAG_POLE_SIZE.y, 0.5f * FLAG_CLOTH_SIZE.z));
    n->SetLocalEulerAngles(FLAG_FACE_EULER);
    n->SetLocalScale(glm::vec3(FLAG_NUMBER_SCALE));
    out.number = n->AddComponent<Number3D>();
    Number3D& number = *out.number;
    number.digitTemplate = digit;
    number.capacity = t.numberCapacity;
    number.spacing = t.numberSpacing;
    char name[32];
    for (std::size_t d = 0; d < number.meshes.size(); ++d) {
        std::snprintf(name, sizeof name, "digit_%zu", d);
        number.meshes[d] = Number3D::DigitMesh{name, t.digitWidths[d]};
    }
    number.Init();
}

void BuildFlag(platform::Scene& scene, Node* root, Node* holder, GameMaterials& materials,
               const ActorsTuning& t, ActorsSetup& out) {
    materials.flagMat->SetColor("_Color", t.flagColor);
    materials.textMat->SetColor("_Color", t.flagTextColor);
    platform::Material* mat = materials.flagMat.get();

    Node* flag = scene.CreateNode("HighscoreFlag", root);
    FlagPart(scene, "Base", flag, MeshKind::Box, mat, glm::vec3(0.0f, 0.5f * FLAG_BASE_SIZE.y, 0.0f),
             FLAG_BASE_SIZE);
    FlagPart(scene, "Pole", flag, MeshKind::Cylinder, mat, glm::vec3(0.0f, 0.5f * FLAG_POLE_SIZE.y, 0.0f),
             FLAG_POLE_SIZE);
    const float clothY = FLAG_POLE_SIZE.y - 0.5f * FLAG_CLOTH_SIZE.y;
    FlagPart(scene, "Cloth", flag, MeshKind::Box, mat, glm::vec3(0.0f, clothY, 0.5f * FLAG_CLOTH_SIZE.z),
             FLAG_CLOTH_SIZE);

    Node* text = scene.CreateNode("FlagText", flag);
    text->SetLocalPosition(glm::vec3(FLAG_FACE_X, clothY, 0.5f * FLAG_CLOTH_SIZE.z));
    text->SetLocalEulerAngles(FLAG_FACE_EULER);
    out.flagText = text->AddComponent<Text3D>();
    out.flagText->material = materials.textMat.get();
    out.flagText->characterSize = t.flagTextSize;

    out.flag = flag->AddComponent<HighscoreFlag>();
    HighscoreFlag& f = *out.flag;
    f.anim = HandyUtilities::CurvedAnimation(t.flagFall, t.flagFallSpeed, false);
    f.scaleAnim = HandyUtilities::CurvedAnimation(t.flagScale, t.flagScaleSpeed, false);
    f.rotationSpeed = t.flagRotationSpeed;
    f.dropHeight = t.flagDropHeight;
    f.textMesh = out.flagText;
    BuildNumber(scene, flag, holder, materials, t, out);
    f.number = out.number;
    // Never placed in this game: it waits below the play area from the start.
    flag->SetPosition(glm::vec3(0.0f, HighscoreFlag::PARK_Y, 0.0f));
}

// The controller's flag field may be the flag itself or, in older wiring, its node.
[[maybe_unused]] void AssignFlag(HighscoreFlag*& field, HighscoreFlag* flag) {
    field = flag;
}
[[maybe_unused]] void AssignFlag(Node*& field, HighscoreFlag* flag) {
    field = flag ? flag->nodePtr() : nullptr;
}

} // namespace

ActorsSetup BuildActors(platform::Engine& engine, GameMaterials& materials, const std::string& assetsDir,
                        const ActorsLinks& links) {
    ActorsSetup out;
    out.tuning = LoadActorsTuning(assetsDir + "/" + FILE_NAME);
    const ActorsTuning& t = out.tuning;
    platform::Scene& scene = engine.scene();

    // Templates are never drawn or updated: they live under an inactive holder.
    out.templates = scene.CreateNode("ActorTemplates");
    out.templates->SetActive(false);
    out.root = scene.CreateNode("Actors");

    out.ground = links.ground ? links.ground : scene.CreateNode("Ground")->AddComponent<ProceduralGround>();
    out.ground->tileTemplate = GroundTile(scene, out.templates, materials, t);

    BuildTrajectory(scene, t, links.trajectory, out);

    Node* effects = scene.CreateNode("Effects", out.root);
    // The splashes take the colours of what they splash: the paint, the player, the coin.
    out.turnSplash = Effect(scene, "TurnSplash", effects, t.turnSplash, materials.paintMat.get());
    out.killSplash = Effect(scene, "KillSplash", effects, t.killSplash, materials.playerMat.get());
    out.coinSplash = Effect(scene, "CoinSplash", effects, t.coinSplash, materials.coinMat.get());
    // Confetti carries its own colours on a white material.
    out.confettiMat = std::make_unique<platform::Material>("Confetti", "Unlit");
    out.confetti = Effect(scene, "Confetti", effects, t.confetti, out.confettiMat.get());
    AddPlayerTrails(scene, links.shapeTemplates, t, materials.paintMat.get(), out);

    BuildFlag(scene, out.root, out.templates, materials, t, out);

    if (links.controller) WireActors(out, *links.controller);
    return out;
}

void WireActors(const ActorsSetup& actors, Controller& controller) {
    controller.settings.ground = actors.ground;
    AssignFlag(controller.settings.flag, actors.flag);
    controller.settings.turnSplash = actors.turnSplash;
    controller.settings.killSplash = actors.killSplash;
    controller.settings.coinSplash = actors.coinSplash;
    controller.settings.confetti = actors.confetti;
}

} // namespace scene
