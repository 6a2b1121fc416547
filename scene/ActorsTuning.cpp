// The actors' built-in tuning and its reader: every value is checked, a bad one is logged and skipped.
#include "scene/ActorsTuning.h"

#include "platform/storage/TextFile.h"
#include "scene/TuningReader.h"

#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace scene {

using platform::AnimationCurve;
using platform::Color;
using platform::Keyframe;
using platform::MeshKind;
using platform::ParticleRange;
using platform::ParticleSettings;
using platform::ParticleShape;

namespace {

// Supplies the built-in effect presets and lays the values of a JSON text over them.
// ActorsTuning's constructor fills in all the defaults first; ParseActorsTuning then walks the
// sections, and each Reader method replaces its target only after the whole value has passed its
// checks. That order is what lets a file name just the keys it changes. ReadEffect does the same
// for one nested effect, and LoadActorsTuning joins file reading to parsing, so its callers get a
// complete tuning whatever happens to the file.
EffectTuning TurnSplash() {
    EffectTuning e;
    e.capacity = 40;
    ParticleSettings& s = e.settings;
    s.duration = 0.3f;
    s.startLifetime = {0.25f, 0.5f};
    s.startSpeed = {2.0f, 4.0f};
    s.startSize = {0.08f, 0.16f};
    s.gravityModifier = 1.0f;
    // burstCount has to agree with the entries filled in: one burst at time 0 with 16 particles,
    // well inside the capacity of 40.
    s.bursts[0] = {0.0f, 16};
    s.burstCount = 1;
    s.shape = ParticleShape::Hemisphere;
    s.radius = 0.2f;
    s.colorOverLifetimeEnd = Color(1.0f, 1.0f, 1.0f, 0.0f);
    s.sizeOverLifetimeEnd = 0.3f;
    return e;
}

// Solid boxes instead of the default billboarded spheres: billboard is turned off so that the
// start spin shows on a real box. There is no colour fade here; the pieces shrink to 0.2 over
// their lifetime instead.
EffectTuning KillSplash() {
    EffectTuning e;
    e.capacity = 60;
    e.mesh = MeshKind::Box;
    e.billboard = false;
    ParticleSettings& s = e.settings;
    s.duration = 0.5f;
    s.startLifetime = {0.6f, 1.0f};
    s.startSpeed = {3.0f, 7.0f};
    s.startSize = {0.12f, 0.3f};
    s.startSpin = {90.0f, 360.0f};
    s.gravityModifier = 1.5f;
    s.bursts[0] = {0.0f, 40};
    s.burstCount = 1;
    s.shape = ParticleShape::Sphere;
    s.radius = 0.3f;
    s.sizeOverLifetimeEnd = 0.2f;
    return e;
}

// Keeps the default mesh and billboard setting of EffectTuning, and leaves the size over lifetime
// at its default too, so only the colour's end value is changed, to transparent white.
EffectTuning CoinSplash() {
    EffectTuning e;
    e.capacity = 30;
    ParticleSettings& s = e.settings;
    s.duration = 0.3f;
    s.startLifetime = {0.3f, 0.6f};
    s.startSpeed = {2.0f, 5.0f};
    s.startSize = {0.06f, 0.12f};
    s.gravityModifier = 0.5f;
    s.bursts[0] = {0.0f, 20};
    s.burstCount = 1;
    s.shape = ParticleShape::Sphere;
    s.radius = 0.2f;
    s.colorOverLifetimeEnd = Color(1.0f, 1.0f, 1.0f, 0.0f);
    return e;
}

EffectTuning Confetti() {
    EffectTuning e;
    // Leaves 30 places spare over the single burst of 120.
    e.capacity = 150;
    e.mesh = MeshKind::Quad;
    e.billboard = false;
    ParticleSettings& s = e.settings;
    s.duration = 1.0f;
    // The level-complete screen animates in real time; the confetti goes with it.
    s.useUnscaledTime = true;
    // Pieces live longer than the effect's duration of 1 second: one born in the burst at time 0
    // can last until 2.5 seconds.
    s.startLifetime = {1.5f, 2.5f};
    s.startSpeed = {6.0f, 11.0f};
    s.startSize = {0.12f, 0.22f};
    s.startSpin = {180.0f, 540.0f};
    s.gravityModifier = 0.6f;
    s.drag = 1.2f;
    s.bursts[0] = {0.0f, 120};
    s.burstCount = 1;
    s.shape = ParticleShape::Cone;
    s.coneAngle = 35.0f;
    s.radius = 0.3f;
    s.startColors = {Color(1.0f, 0.35f, 0.37f),  Color(1.0f, 0.76f, 0.24f), Color(0.24f, 0.78f, 1.0f),
                     Color(0.49f, 0.88f, 0.36f), Color(0.69f, 0.49f, 1.0f), Color(1.0f, 1.0f, 1.0f)};
    // Must match the number of colours listed above; it is the count that Palette also writes when
    // a file replaces them.
    s.startColorCount = 6;
    s.colorOverLifetimeStart = Color(1.0f, 1.0f, 1.0f, 1.0f);
    s.colorOverLifetimeEnd = Color(1.0f, 1.0f, 1.0f, 0.0f);
    return e;
}

// The one preset that loops and plays on awake, and it has no burst: particles come from distance
// travelled. With 6 per unit and lifetimes up to 0.6 s, the 64 places cover about 10.6 units of
// travel within one lifetime, or roughly 17 units per second, counting distance emission alone. A
// higher rate or longer lifetime needs more capacity.
EffectTuning PlayerTrail() {
    EffectTuning e;
    e.capacity = 64;
    ParticleSettings& s = e.settings;
    s.duration = 1.0f;
    s.looping = true;
    s.playOnAwake = true;
    s.startLifetime = {0.4f, 0.6f};
    s.startSpeed = {0.0f, 0.3f};
    s.startSize = {0.12f, 0.2f};
    s.rateOverDistance = 6.0f;
    s.shape = ParticleShape::Sphere;
    s.radius = 0.1f;
    s.colorOverLifetimeEnd = Color(1.0f, 1.0f, 1.0f, 0.0f);
    s.sizeOverLifetimeEnd = 0.0f;
    return e;
}

using Json = nlohmann::json;

// A label for the reader and the root parser. The path that is opened is LoadActorsTuning's
// argument, so changing this text does not change which file is read.
constexpr const char* FILE_NAME = "actors.json";

struct MeshName {
    const char* name;
    MeshKind kind;
};
// The spellings a file may use, compared exactly and with case. A mesh kind without a row here can
// be set in code but not from the file.
constexpr MeshName MESH_NAMES[] = {
    {"Box", MeshKind::Box},       {"BevelBox", MeshKind::BevelBox}, {"Cylinder", MeshKind::Cylinder},
    {"Sphere", MeshKind::Sphere}, {"Prism", MeshKind::Prism},       {"Quad", MeshKind::Quad},
    {"Torus", MeshKind::Torus},   {"Ring", MeshKind::Ring},         {"Cone", MeshKind::Cone},
    {"Disc", MeshKind::Disc},
};

// The actors file's members: the shared reader plus ranges, colours, palettes and bursts.
class Reader : public TuningReader {
public:
    Reader(const Json& object, std::string where) : TuningReader(FILE_NAME, object, std::move(where)) {}

    // Checks the low end against min and the high end against max; together with the order check
    // this keeps both ends inside the limits. For a lifetime limited to 0.01 to 60, [0.5, 0.2]
    // passes both limits but fails the order check, so the earlier range stays.
    void MinMax(const char* key, ParticleRange& value, float min, float max) const {
        const Json* j = Find(key);
        if (!j) return;
        // IsNumbers has to come first: it guards the indexing and the get<float> calls, which
        // throw on a value such as a string.
        if (!IsNumbers(*j, 2) || (*j)[0].get<float>() < min || (*j)[1].get<float>() > max ||
            (*j)[1].get<float>() < (*j)[0].get<float>())
            return Bad(key, "[min, max] of numbers within the allowed range, max not below min");
        value = ParticleRange{(*j)[0].get<float>(), (*j)[1].get<float>()};
    }
    // Unlike MinMax this sets no order between the two numbers, because they are a start and an
    // end: a size going from 1 down to 0.3 is valid.
    void Pair(const char* key, float& first, float& second, float min, float max) const {
        const Json* j = Find(key);
        if (!j) return;
        if (!IsNumbers(*j, 2) || !InRange((*j)[0], min, max) || !InRange((*j)[1], min, max))
            return Range(key, min, max);
        first = (*j)[0].get<float>();
        second = (*j)[1].get<float>();
    }
    // Decodes into a local colour, so the target is assigned only after the text has been
    // accepted.
    void Colour(const char* key, Color& value) const {
        const Json* j = Find(key);
        if (!j) return;
        Color c;
        if (!ToColor(*j, c)) return Bad(key, "a colour (\"#RRGGBB\" or \"#RRGGBBAA\")");
        value = c;
    }
    // Both colours must decode before either is stored; a good first colour with a bad second one
    // changes nothing.
    void ColourPair(const char* key, Color& first, Color& second) const {
        const Json* j = Find(key);
        if (!j) return;
        Color a, b;
        if (!j->is_array() || j->size() != 2 || !ToColor((*j)[0], a) || !ToColor((*j)[1], b))
            return Bad(key, "two colours");
        first = a;
        second = b;
    }
    // Takes 1 to N colours and replaces the palette as a whole. An empty list is refused, so a
    // successful read never leaves a count of 0. With three colours given, the first three slots
    // are set, the rest are reset to a default Color and count becomes 3.
    template <std::size_t N> void Palette(const char* key, std::array<Color, N>& value, int& count) const {
        const Json* j = Find(key);
        if (!j) return;
        std::array<Color, N> read{};
        if (!j->is_array() || j->empty() || j->size() > N) return BadCount(key, "colours", N);
        for (std::size_t i = 0; i < j->size(); ++i)
            if (!ToColor((*j)[i], read[i])) return BadCount(key, "colours", N);
        value = read;
        count = static_cast<int>(j->size());
    }
    // Replaces the whole burst list or none of it. An empty array is valid here, unlike in
    // Palette: it sets burstCount to 0 and so removes the built-in bursts.
    void Bursts(const char* key, ParticleSettings& s) const {
        const Json* j = Find(key);
        if (!j) return;
        const std::size_t n = ParticleSettings::MAX_BURSTS;
        if (!j->is_array() || j->size() > n) return BadCount(key, "[time, count] bursts", n);
        std::array<platform::ParticleBurst, ParticleSettings::MAX_BURSTS> read{};
        for (std::size_t i = 0; i < j->size(); ++i) {
            // The count must be written as an integer, so 16.0 is refused while 16 passes. It is
            // compared as long long before being read as int, so a number too large for int is
            // turned away instead of being cut down to a wrong count.
            const Json& b = (*j)[i];
            if (!IsNumbers(b, 2) || b[0].get<float>() < 0.0f || !b[1].is_number_integer() ||
                b[1].get<long long>() < 0 || b[1].get<long long>() > platform::ParticleSystem::MAX_CAPACITY)
                return BadCount(key, "[time, count] bursts (time and count from 0)", n);
            read[i] = {b[0].get<float>(), b[1].get<int>()};
        }
        s.bursts = read;
        s.burstCount = static_cast<int>(j->size());
    }
    // Names are lower case here, while mesh names are capitalised. A value that is not a string
    // matches none of them and ends in the same Bad call as an unknown name.
    void Shape(const char* key, ParticleShape& value) const {
        const Json* j = Find(key);
        if (!j) return;
        const std::string name = j->is_string() ? j->get<std::string>() : std::string();
        if (name == "sphere")
            value = ParticleShape::Sphere;
        else if (name == "hemisphere")
            value = ParticleShape::Hemisphere;
        else if (name == "cone")
            value = ParticleShape::Cone;
        else
            Bad(key, "\"sphere\", \"hemisphere\" or \"cone\"");
    }
    void Mesh(const char* key, MeshKind& value) const {
        const Json* j = Find(key);
        if (!j) return;
        // A match returns from inside the loop, so the Bad call below is reached both by a value
        // that is not a string and by a name outside the table.
        if (j->is_string())
            for (const MeshName& m : MESH_NAMES)
                if (j->get<std::string>() == m.name) {
                    value = m.kind;
                    return;
                }
        Bad(key, "a mesh name (Box, BevelBox, Cylinder, Sphere, Prism, Quad, Torus, Ring or Cone)");
    }
    void Curve(const char* key, AnimationCurve& value) const {
        const Json* j = Find(key);
        if (!j) return;
        AnimationCurve read;
        const std::string path = Path(key);
        // A curve that parses but holds no keys is refused as well, so a file cannot replace a
        // built-in curve with an empty one.
        if (!AnimationCurve::FromJson(*j, read, path) || read.length() == 0)
            return Bad(key, "a curve of keys");
        value = std::move(read);
    }
    // Needs exactly N numbers, each in range. For the ten digit widths, a list of nine is refused,
    // and one bad entry out of ten keeps all the earlier widths.
    template <std::size_t N>
    void Numbers(const char* key, std::array<float, N>& value, float min, float max) const {
        const Json* j = Find(key);
        if (!j) return;
        if (!IsNumbers(*j, N)) return BadCount(key, "numbers", N, true);
        std::array<float, N> read{};
        for (std::size_t i = 0; i < N; ++i) {
            if (!InRange((*j)[i], min, max)) return Range(key, min, max);
            read[i] = (*j)[i].get<float>();
        }
        value = read;
    }

private:
    // The type test must stay first, as get<std::string> throws on a value that is not a string.
    static bool ToColor(const Json& j, Color& out) {
        return j.is_string() && Color::FromHex(j.get<std::string>(), out);
    }
};

// Reads one effect over the preset already in e, so keys left out keep that effect's own values,
// not those of a plain EffectTuning. A missing section leaves the effect as it was.
void ReadEffect(const Reader& parent, const char* key, EffectTuning& e) {
    const Json* j = parent.Section(key);
    if (!j) return;
    // The nested reader gets the parent's path plus this key, so a message can tell the same key
    // apart in different effects.
    const Reader r(*j, parent.Path(key));
    ParticleSettings& s = e.settings;
    r.Integer("capacity", e.capacity, 1, platform::ParticleSystem::MAX_CAPACITY);
    r.Mesh("mesh", e.mesh);
    r.Flag("billboard", e.billboard);
    r.Number("duration", s.duration, 0.01f, 60.0f);
    r.Flag("looping", s.looping);
    r.Flag("playOnAwake", s.playOnAwake);
    r.Flag("unscaledTime", s.useUnscaledTime);
    r.MinMax("lifetime", s.startLifetime, 0.01f, 60.0f);
    r.MinMax("speed", s.startSpeed, 0.0f, 1000.0f);
    r.MinMax("size", s.startSize, 0.0f, 100.0f);
    r.MinMax("spin", s.startSpin, -7200.0f, 7200.0f);
    r.Palette("colors", s.startColors, s.startColorCount);
    r.Number("gravity", s.gravityModifier, -100.0f, 100.0f);
    r.Number("drag", s.drag, 0.0f, 100.0f);
    r.Number("rateOverTime", s.rateOverTime, 0.0f, 10000.0f);
    r.Number("rateOverDistance", s.rateOverDistance, 0.0f, 10000.0f);
    r.Bursts("bursts", s);
    r.Shape("shape", s.shape);
    r.Number("radius", s.radius, 0.0f, 100.0f);
    r.Number("coneAngle", s.coneAngle, 0.0f, 180.0f);
    r.ColourPair("colorOverLifetime", s.colorOverLifetimeStart, s.colorOverLifetimeEnd);
    r.Pair("sizeOverLifetime", s.sizeOverLifetimeStart, s.sizeOverLifetimeEnd, 0.0f, 100.0f);
}

} // namespace

// Sets the colours, effects, curves and digit widths; the plain numbers have their initial values
// in the header. An ActorsTuning is therefore usable as soon as it is constructed, without any
// parse.
ActorsTuning::ActorsTuning()
    : groundColor(0.18f, 0.2f, 0.25f), groundFarColor(0.3f, 0.34f, 0.42f),
      trajectoryColor(1.0f, 1.0f, 1.0f, 0.6f), turnSplash(TurnSplash()), killSplash(KillSplash()),
      coinSplash(CoinSplash()), confetti(Confetti()), playerTrail(PlayerTrail()),
      flagColor(0.91f, 0.31f, 0.36f), flagTextColor(1.0f, 1.0f, 1.0f) {
    // Falls in with a little bounce at the end.
    flagFall = AnimationCurve{Keyframe(0.0f, 0.0f, 0.0f, 0.0f), Keyframe(0.7f, 1.05f, 1.5f, 1.5f),
                              Keyframe(1.0f, 1.0f, 0.0f, 0.0f)};
    // Pops up from flat, overshoots, settles at full height.
    flagScale = AnimationCurve{Keyframe(0.0f, 0.0f), Keyframe(0.6f, 1.15f), Keyframe(1.0f, 1.0f)};
    // Index 1 is the digit 1, the narrowest at 0.38.
    digitWidths = {0.62f, 0.38f, 0.6f, 0.6f, 0.64f, 0.6f, 0.62f, 0.58f, 0.62f, 0.62f};
}

// The result tells only whether the text had a usable root. It is true even if individual values
// were refused, so it does not mean that every key was applied.
bool ParseActorsTuning(std::string_view text, ActorsTuning& out) {
    Json root;
    // Returns before any write to out, which is what keeps it untouched on failure.
    if (!ReadTuningRoot(FILE_NAME, text, root)) return false;
    const Reader r(root, "");
    if (const Json* g = r.Section("ground")) {
        const Reader ground(*g, "ground");
        ground.Number("tileSize", out.groundTileSize, 1.0f, 10000.0f);
        // The upper limit of 0 stops a file from raising the ground's top above world height 0.
        ground.Number("top", out.groundTop, -1000.0f, 0.0f);
        ground.Number("thickness", out.groundThickness, 0.01f, 100.0f);
        ground.Colour("color", out.groundColor);
        ground.Colour("farColor", out.groundFarColor);
    }
    if (const Json* t = r.Section("trajectory")) {
        const Reader line(*t, "trajectory");
        line.Number("minDistance", out.trajectoryMinDistance, 0.0f, 100.0f);
        line.Number("width", out.trajectoryWidth, 0.001f, 10.0f);
        line.Colour("color", out.trajectoryColor);
    }
    if (const Json* e = r.Section("effects")) {
        const Reader effects(*e, "effects");
        ReadEffect(effects, "turnSplash", out.turnSplash);
        ReadEffect(effects, "killSplash", out.killSplash);
        ReadEffect(effects, "coinSplash", out.coinSplash);
        ReadEffect(effects, "confetti", out.confetti);
        ReadEffect(effects, "playerTrail", out.playerTrail);
    }
    if (const Json* f = r.Section("flag")) {
        const Reader flag(*f, "flag");
        flag.Number("dropHeight", out.flagDropHeight, 0.0f, 1000.0f);
        // Negative speeds are allowed, so a file can reverse the turn.
        flag.Number("rotationSpeed", out.flagRotationSpeed, -3600.0f, 3600.0f);
        flag.Colour("color", out.flagColor);
        flag.Colour("textColor", out.flagTextColor);
        flag.Number("textSize", out.flagTextSize, 0.01f, 100.0f);
        flag.Curve("fall", out.flagFall);
        // The lower limit keeps the speed above zero, and so does the one for scaleSpeed below.
        flag.Number("fallSpeed", out.flagFallSpeed, 0.01f, 100.0f);
        flag.Curve("scale", out.flagScale);
        flag.Number("scaleSpeed", out.flagScaleSpeed, 0.01f, 100.0f);
        flag.Integer("numberCapacity", out.numberCapacity, 1, 64);
        flag.Number("numberSpacing", out.numberSpacing, 0.0f, 100.0f);
        flag.Numbers("digitWidths", out.digitWidths, 0.01f, 100.0f);
    }
    return true;
}

ActorsTuning LoadActorsTuning(const std::string& file) {
    ActorsTuning tuning;
    std::string text;
    if (!platform::ReadTextFile(file, text)) {
        platform::LogError("actors tuning '%s' cannot be read; the built-in tuning is used", file.c_str());
        return tuning;
    }
    // The result can be ignored: on failure tuning still holds the built-in values from its
    // constructor.
    ParseActorsTuning(text, tuning);
    return tuning;
}

} // namespace scene
