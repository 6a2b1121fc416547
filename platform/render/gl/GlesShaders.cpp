// The programs' GLSL ES 3.00 text. The version line, a kind's "#define" (or KIND_UNIFORM), the precision line
// and the frame block are put in front when a program is built, so one text serves every kind and WebGL2 as
// well.
#include "platform/render/gl/GlesShaders.h"

namespace platform::gles {

// Every member is a mat4 or a vec4, so std140 adds no padding: the matrices sit at bytes 0, 64 and
// 128, cameraPos at 192, fog at 224, ground at 304, 320 bytes in all. The buffer filled on the CPU
// side must keep this order and these sizes, since a member moved here alone shifts the ones after
// it without any compile error. GLSL ES 3.00 cannot name a binding point in the text, so the block
// has to be tied to FRAME_BLOCK_BINDING after linking.
const char* const FRAME_BLOCK = R"(
layout(std140) uniform Frame {
    mat4 viewProj;
    mat4 view;
    mat4 lightViewProj;
    vec4 cameraPos;
    vec4 sky;
    // start, end, gradient depth, time
    vec4 fog;
    // toward the light; w: shadow strength, 0 with shadows off
    vec4 toLight;
    vec4 lightColor;
    vec4 ambient;
    // x: one texel of the shadow map
    vec4 shadowTexel;
    // x: the top of the opaque ground; y, z, w: the contact band's top, depth and strength (0: none)
    vec4 ground;
} frame;
)";

// A fragment stage in GLSL ES has no default precision for float, so this line must come before
// FRAME_BLOCK, whose vectors would not compile without it. Plain sampler2D is left at the
// language's lowp default.
const char* const HIGH_PRECISION = "precision highp float;\nprecision highp sampler2DShadow;\n";

// SHADOWS must be defined as 0 or 1 in front of this text, and the five kind numbers must match
// ShaderKind and the copy in WORLD_FRAGMENT. View depth is used with its sign as it is, so the
// view matrix must make z grow away from the camera or fog never appears. A model column is
// rotation times scale, so dividing the normal by the squared scale leaves one inverse scale:
// stretched 4 times along x, an x normal becomes 4 / 16 = 0.25 before it is normalized. The
// meaning of v_misc.x and v_misc.z changes with the kind, so both stages must agree.
const char* const WORLD_VERTEX = R"(
#define STANDARD 0
#define GRADIENT 1
#define UNLIT 2
#define SCROLLING 3
#define TRANSPARENT 4
#ifdef KIND_UNIFORM
uniform highp int u_kind;
#define KIND u_kind
#endif

layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
layout(location = 7) in vec4 a_color;
layout(location = 8) in vec4 a_color2;
layout(location = 9) in vec4 a_params;

#if SHADOWS
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_color2;
out vec4 v_params;
out float v_depth;
out vec4 v_light;
#else
// Without shadows the faces are flat-lit, so light and fog are worked out per vertex and only what varies
// across a face is handed on: a software renderer pays for every value it interpolates.
out vec3 v_rgb;
// The gradient's far colour, or the lit colour of the gate's stripes.
out vec3 v_rgb2;
// x: depth below the path in gradient lengths, y: fog, z: the stripes' coordinate, w: alpha; unclamped, so
// they interpolate exactly.
out vec4 v_misc;

// Faces away from the light take a little of the sky's hue, so every theme's shading is its own; a top
// takes none, so it shows the theme's colour as given whatever the sky.
vec3 Ambient(vec3 normal) {
    return frame.ambient.rgb * mix(vec3(1.0), frame.sky.rgb, 0.3 * (1.0 - max(normal.y, 0.0)));
}

vec3 Lit(vec3 base, vec3 normal) {
    float facing = max(dot(normal, frame.toLight.xyz), 0.0);
    vec3 ambient = Ambient(normal);
    return base * (ambient + frame.lightColor.rgb * facing);
}
#endif

void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec4 world = model * vec4(a_position, 1.0);
    // The columns sink into the ground: cut where it hides them, so their unseen depth is never filled.
    // Exact for upright sides, which every gradient mesh has below the ground.
    if (KIND == GRADIENT) world.y = max(world.y, frame.ground.x);
    // Normals go through the inverse scale (model = rotation * scale), which keeps them right on
    // stretched boxes without a matrix inverse per vertex.
    vec3 s2 = vec3(dot(a_model0.xyz, a_model0.xyz), dot(a_model1.xyz, a_model1.xyz),
                   dot(a_model2.xyz, a_model2.xyz));
    vec3 normal = mat3(model) * (a_normal / max(s2, vec3(1e-10)));
    float depth = (frame.view * world).z;
#if SHADOWS
    v_normal = normal;
    v_world = world.xyz;
    v_uv = a_uv;
    v_color = a_color;
    v_color2 = a_color2;
    v_params = a_params;
    v_depth = depth;
    v_light = frame.lightViewProj * world;
#else
    vec3 n = normalize(normal);
    v_rgb2 = vec3(0.0);
    v_misc = vec4(0.0, (depth - frame.fog.x) / max(frame.fog.y - frame.fog.x, 0.001), 0.0, a_color.a);
    if (KIND == STANDARD) {
        v_rgb = Lit(a_color.rgb, n);
    } else if (KIND == GRADIENT) {
        v_rgb = Lit(a_color.rgb, n);
        v_rgb2 = a_color2.rgb;
        v_misc.x = -world.y / (frame.fog.z * max(a_params.x, 0.01));
        // Below the path's slab a soft band of shade, where it rests on what holds it up.
        v_misc.z = (frame.ground.y - world.y) / max(frame.ground.z, 0.001);
    } else if (KIND == SCROLLING) {
        v_rgb = Lit(a_color.rgb, n);
        v_rgb2 = Lit(mix(a_color.rgb, a_color2.rgb, 0.75), n);
        v_misc.z = a_uv.x * 12.0 + a_uv.y * 0.5 - a_params.y * 2.0;
    } else if (KIND == TRANSPARENT) {
        v_rgb = a_color.rgb;
        // A soft-edged material fades out from its middle: the face's coordinates go to the fragments.
        v_rgb2 = vec3(a_params.w, 0.0, 0.0);
        v_misc.x = a_uv.x;
        v_misc.z = a_uv.y;
    } else {
        v_rgb = a_color.rgb;
    }
#endif
    gl_Position = frame.viewProj * world;
}
)";

const char* const WORLD_FRAGMENT = R"(
#define STANDARD 0
#define GRADIENT 1
#define UNLIT 2
#define SCROLLING 3
#define TRANSPARENT 4
#ifdef KIND_UNIFORM
uniform highp int u_kind;
#define KIND u_kind
#endif

out vec4 o_color;

#if SHADOWS
uniform highp sampler2DShadow u_shadowMap;

in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_color2;
in vec4 v_params;
in float v_depth;
in vec4 v_light;

// 1 in the light, 0 in full shadow; four taps of the hardware-compared map.
float Sunlight() {
    if (frame.toLight.w <= 0.0) return 1.0;
    vec3 p = v_light.xyz / v_light.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float t = frame.shadowTexel.x;
    float z = p.z - 0.0004;
    float s = texture(u_shadowMap, vec3(p.xy + vec2(-0.5, -0.5) * t, z)) +
              texture(u_shadowMap, vec3(p.xy + vec2(0.5, -0.5) * t, z)) +
              texture(u_shadowMap, vec3(p.xy + vec2(-0.5, 0.5) * t, z)) +
              texture(u_shadowMap, vec3(p.xy + vec2(0.5, 0.5) * t, z));
    return mix(1.0, 0.25 * s, frame.toLight.w);
}

vec3 Lit(vec3 base) {
    vec3 n = normalize(v_normal);
    float facing = max(dot(n, frame.toLight.xyz), 0.0);
    float sun = facing > 0.0 ? Sunlight() : 0.0;
    // Faces away from the light take a little of the sky's hue; a top takes none, so it shows the theme's
    // colour as given whatever the sky.
    vec3 ambient = frame.ambient.rgb * mix(vec3(1.0), frame.sky.rgb, 0.3 * (1.0 - max(n.y, 0.0)));
    return base * (ambient + frame.lightColor.rgb * facing * sun);
}

// The contact band: darkest just under its top, gone by its depth (t from 0 to 1 across it).
float Contact(float t) {
    return t < 0.0 ? 1.0 : 1.0 - frame.ground.w * (1.0 - smoothstep(0.0, 1.0, t));
}

// A soft-edged material's coverage: full in the middle of its face, none at the rim.
float Soft(vec2 uv, float soft) {
    return soft > 0.5 ? 1.0 - smoothstep(0.3, 1.0, length(uv * 2.0 - 1.0)) : 1.0;
}

// Flat surfaces without shading still darken in a shadow, so paint and path agree.
vec3 Shadowed(vec3 base) {
    return base * (1.0 - 0.45 * (1.0 - Sunlight()));
}

void main() {
    vec4 c = v_color;
    vec3 rgb;
#if KIND == STANDARD
    rgb = Lit(c.rgb);
#elif KIND == GRADIENT
    rgb = Lit(c.rgb) * Contact((frame.ground.y - v_world.y) / max(frame.ground.z, 0.001));
    // Toward the far colour with depth below the path, so pillars and sides sink into the sky.
    float below = clamp(-v_world.y / (frame.fog.z * max(v_params.x, 0.01)), 0.0, 1.0);
    rgb = mix(rgb, v_color2.rgb, below);
#elif KIND == UNLIT
    rgb = Shadowed(c.rgb);
#elif KIND == SCROLLING
    // Stripes round the shape, moved along by the texture offset.
    float stripe = step(0.5, fract(v_uv.x * 12.0 + v_uv.y * 0.5 - v_params.y * 2.0));
    rgb = Lit(mix(c.rgb, v_color2.rgb, 0.75 * stripe));
#else
    rgb = Shadowed(c.rgb);
#endif
    float fog = clamp((v_depth - frame.fog.x) / max(frame.fog.y - frame.fog.x, 0.001), 0.0, 1.0);
    rgb = mix(rgb, frame.sky.rgb, fog);
#if KIND == TRANSPARENT
    o_color = vec4(rgb, c.a * Soft(v_uv, v_params.w));
#else
    o_color = vec4(rgb, 1.0);
#endif
}

#else
in vec3 v_rgb;
in vec3 v_rgb2;
in vec4 v_misc;

void main() {
    vec3 rgb = v_rgb;
    if (KIND == GRADIENT) {
        // The contact band under the path's slab: darkest just under its top, gone by its depth.
        if (v_misc.z > 0.0) rgb *= 1.0 - frame.ground.w * (1.0 - smoothstep(0.0, 1.0, v_misc.z));
        // Toward the far colour with depth below the path, so pillars and sides sink into the sky.
        rgb = mix(rgb, v_rgb2, clamp(v_misc.x, 0.0, 1.0));
    } else if (KIND == SCROLLING) {
        // Stripes round the shape, moved along by the texture offset.
        rgb = mix(rgb, v_rgb2, step(0.5, fract(v_misc.z)));
    }
    rgb = mix(rgb, frame.sky.rgb, clamp(v_misc.y, 0.0, 1.0));
    float a = 1.0;
    if (KIND == TRANSPARENT) {
        a = v_misc.w;
        // A soft-edged material (a contact shadow) fades out from the middle of its face.
        if (v_rgb2.x > 0.5) a *= 1.0 - smoothstep(0.3, 1.0, length(vec2(v_misc.x, v_misc.z) * 2.0 - 1.0));
    }
    o_color = vec4(rgb, a);
}
#endif
)";

// Uses the same attribute slots as the world's position and model columns, so the same vertex
// arrays and instance data can feed it. Its transform must stay equal to the one behind v_light in
// WORLD_VERTEX, or the depths compared in Sunlight no longer belong to the same point. Gradient
// meshes are not cut at the ground here, so they cast from their full length.
const char* const SHADOW_VERTEX = R"(
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;

void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    gl_Position = frame.lightViewProj * (model * vec4(a_position, 1.0));
}
)";

// An ES 3.0 program does not link without a fragment stage, so an empty one is supplied. Depth is
// written by the pipeline itself, and with no float in the text no precision line is needed.
const char* const SHADOW_FRAGMENT = R"(
void main() {}
)";

// Positions are already in world space, so there is no model matrix. Slot 1 holds a colour here,
// where the world programs have the normal, so lines need a vertex array of their own.
const char* const LINE_VERTEX = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
out vec4 v_color;
out float v_depth;

void main() {
    vec4 world = vec4(a_position, 1.0);
    v_color = a_color;
    v_depth = (frame.view * world).z;
    gl_Position = frame.viewProj * world;
}
)";

// The same fog as the world's, so a line fades with the surfaces beside it: with fog from 20 to
// 120, depth 45 gives 0.25. The floor of 0.001 prevents a division by zero when start and end are
// equal. Alpha is not fogged, so a distant line turns sky-coloured and keeps its own opacity.
const char* const LINE_FRAGMENT = R"(
in vec4 v_color;
in float v_depth;
out vec4 o_color;

void main() {
    float fog = clamp((v_depth - frame.fog.x) / max(frame.fog.y - frame.fog.x, 0.001), 0.0, 1.0);
    o_color = vec4(mix(v_color.rgb, frame.sky.rgb, fog), v_color.a);
}
)";

// Needs no vertex buffer, just a draw of three vertices: ids 0, 1 and 2 give (0,0), (2,0) and
// (0,2), which land at (-1,-1), (3,-1) and (-1,3) in clip space. The parts beyond 1 are clipped,
// leaving v_uv running exactly from 0 to 1 over the screen, with no diagonal seam as two triangles
// would have.
const char* const POST_VERTEX = R"(
out vec2 v_uv;

void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The hashes depend on the row and the jump number alone, so a torn picture holds still for a
// third of a second. At full strength about 3 in 10 of the 28 bands shift by up to 0.07 of the
// width, and about 8 in 100 of the 260 fine lines by up to 0.02 more. Shifted coordinates can
// leave 0 to 1, so the scene texture's wrap mode decides what shows at the edges. Pixel centres
// lie at half steps, so the last factor darkens every second row: row 0 gives 0.25, row 1 gives
// 0.75.
const char* const POST_FRAGMENT = R"(
uniform sampler2D u_scene;
// x: strength (0: a straight copy), y: time in seconds, z: 1 for a plain fade in place of the tearing.
uniform vec4 u_glitch;
in vec2 v_uv;
out vec4 o_color;

float Hash(float n) { return fract(sin(n) * 43758.5453); }

void main() {
    float k = u_glitch.x;
    vec3 scene = texture(u_scene, v_uv).rgb;
    if (k <= 0.0) {
        o_color = vec4(scene, 1.0);
        return;
    }
    if (u_glitch.z > 0.5) {
        // Calm motion: the picture dims and greys a little, steadily, so the rewind still reads as one.
        float grey = dot(scene, vec3(0.2126, 0.7152, 0.0722));
        o_color = vec4(mix(scene, vec3(grey) * 0.55, 0.6 * k), 1.0);
        return;
    }
    // The tear pattern jumps three times a second: faster changes are flashes some players cannot bear.
    float jump = floor(u_glitch.y * 3.0);
    vec2 uv = v_uv;
    float band = floor(uv.y * 28.0);
    float tear = step(0.7, Hash(band * 13.1 + jump * 7.7)) * (Hash(band + jump * 3.3) - 0.5) * 0.14 * k;
    float line = floor(uv.y * 260.0);
    float fine = step(0.92, Hash(line * 0.37 + jump)) * (Hash(line + jump * 1.9) - 0.5) * 0.04 * k;
    uv.x += tear + fine;
    float split = (0.006 + 0.014 * Hash(jump * 1.7)) * k;
    vec3 c;
    c.r = texture(u_scene, uv + vec2(split, 0.0)).r;
    c.g = texture(u_scene, uv).g;
    c.b = texture(u_scene, uv - vec2(split, 0.5 * split)).b;
    c *= 1.0 - 0.1 * k * step(0.5, fract(gl_FragCoord.y * 0.5));
    o_color = vec4(c, 1.0);
}
)";

// Positions are in canvas units from the top left with y downward, so y is flipped: on a 1920 by
// 1080 canvas (480, 270) becomes (-0.5, 0.5). Neither side of u_canvas may be zero. Depth is the
// same for every vertex, so only the order of drawing can put one element over another.
const char* const UI_VERTEX = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_canvas;
out vec2 v_uv;
out vec4 v_color;

void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position.x / u_canvas.x * 2.0 - 1.0, 1.0 - a_position.y / u_canvas.y * 2.0, 0.0, 1.0);
}
)";

// A one-channel texture samples as (r, 0, 0, 1), so the plain product would turn text red and lose
// its coverage; the glyph branch therefore scales alpha alone, 0.5 * 0.4 = 0.2 for a
// half-transparent glyph at coverage 0.4. Colour is not premultiplied by alpha in either branch,
// which the blend function must match. The choice is a uniform, so glyphs and images cannot share
// a draw call.
const char* const UI_FRAGMENT = R"(
uniform sampler2D u_texture;
// 1 for a one-channel glyph atlas: the texture is coverage, the colour comes from the vertex.
uniform float u_alphaOnly;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;

void main() {
    vec4 t = texture(u_texture, v_uv);
    o_color = u_alphaOnly > 0.5 ? vec4(v_color.rgb, v_color.a * t.r) : v_color * t;
}
)";

// The outline batches: there a vertex's colour is the bitmap's uv rect, and it carries the taps' reach.
const char* const UI_OUTLINE_VERTEX = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_reach;
uniform vec2 u_canvas;
out vec2 v_uv;
flat out vec4 v_cell;
flat out vec2 v_reach;

void main() {
    v_uv = a_uv;
    v_cell = a_color;
    v_reach = a_reach;
    gl_Position = vec4(a_position.x / u_canvas.x * 2.0 - 1.0, 1.0 - a_position.y / u_canvas.y * 2.0, 0.0, 1.0);
}
)";

// The eight taps are the eight copies the outline used to be drawn as, composed in one pass: each copy
// lets through 1 - alpha * coverage of what is under it. Built after "#define FILTERED 0" for glyphs drawn
// at about a texel a pixel, whose taps read the nearest texel: a software renderer filters at four times
// the cost, and at that size the difference does not show.
const char* const UI_OUTLINE_FRAGMENT = R"(
uniform sampler2D u_texture;
uniform vec4 u_outline;
in vec2 v_uv;
flat in vec4 v_cell;
flat in vec2 v_reach;
out vec4 o_color;

float Tap(vec2 d) {
    // Clamped into the bitmap's blank border: a tap beyond it reads nothing, never a neighbour.
    vec2 p = clamp(v_uv + d, v_cell.xy, v_cell.zw);
#if FILTERED
    float c = texture(u_texture, p).r;
#else
    float c = texelFetch(u_texture, ivec2(p * vec2(textureSize(u_texture, 0))), 0).r;
#endif
    return 1.0 - u_outline.a * c;
}

void main() {
    vec2 a = v_reach, d = 0.70710678 * v_reach;
    float through = Tap(vec2(a.x, 0.0)) * Tap(vec2(d.x, d.y)) * Tap(vec2(0.0, a.y)) * Tap(vec2(-d.x, d.y)) *
                    Tap(vec2(-a.x, 0.0)) * Tap(vec2(-d.x, -d.y)) * Tap(vec2(0.0, -a.y)) * Tap(vec2(d.x, -d.y));
    o_color = vec4(u_outline.rgb, 1.0 - through);
}
)";

} // namespace platform::gles
