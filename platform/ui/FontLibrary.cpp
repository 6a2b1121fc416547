// Loading the faces, substituting for missing files, and the per-language order of faces.
#include "platform/ui/FontLibrary.h"

#include <cstdio>
#include <iterator>

#include "platform/log/Log.h"

namespace platform {
namespace {

// Turns a set of font paths into one face per FontScript and answers which face draws a code
// point. Load reads the files, sets up faces through InitFace and fills gaps among the text
// scripts with copies of the Latin face, so Latin has to come first. It ends in SetLanguage, which
// builds m_chain, the search order without duplicates. FaceFor walks that chain and relies on it
// being built, as its last resort is the first entry.
constexpr const char* SCRIPT_NAMES[] = {"Latin", "Thai", "CJK JP", "CJK KR", "CJK SC", "CJK TC", "icons"};
// The table is indexed by the enum's value. This catches a missing name but not a wrong order.
static_assert(std::size(SCRIPT_NAMES) == static_cast<std::size_t>(FontScript::Count));

// Covers the private use area of the basic plane, not the supplementary private use planes.
bool IsPrivateUse(char32_t cp) {
    return cp >= 0xE000 && cp <= 0xF8FF;
}

const char* ScriptName(FontScript s) {
    return SCRIPT_NAMES[static_cast<int>(s)];
}

} // namespace

FontSources FontSources::SystemDefaults() {
    FontSources s;
    s.latin = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
    s.thai = "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf";
    s.cjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    s.latinFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    s.icons = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
    return s;
}

// Besides combining diacritics this takes in variation selectors (FE00 to FE0F) and the Thai vowel
// signs and tone marks that sit above or below a consonant. U+0E33 falls between the Thai ranges
// and is not counted.
bool IsCombiningMark(char32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
           (cp >= 0x1DC0 && cp <= 0x1DFF) || (cp >= 0x20D0 && cp <= 0x20FF) ||
           (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xFE20 && cp <= 0xFE2F) || cp == 0x0E31 ||
           (cp >= 0x0E34 && cp <= 0x0E3A) || (cp >= 0x0E47 && cp <= 0x0E4E);
}

// On failure the output keeps its old value, so in Load the shared variable may still hold the
// previous font; the result must be checked before using it.
bool FontLibrary::LoadFile(const std::string& path, std::shared_ptr<const FontBytes>& out) {
    std::shared_ptr<const FontBytes> bytes = FontBytes::FromFile(path);
    if (!bytes) return false;
    out = std::move(bytes);
    return true;
}

// Needs a file that is not null. The slot is reset first, so a failure leaves a face that is not
// loaded and answers glyph 0 for every code point, not remains of an earlier load.
bool FontLibrary::InitFace(FontScript script, const std::shared_ptr<const FontBytes>& file, int index,
                           const std::string& path) {
    FontFace& face = m_faces[static_cast<std::size_t>(script)];
    face = FontFace{};
    face.script = script;
    // The offset is negative when the file has no face with this index.
    const int offset = stbtt_GetFontOffsetForIndex(file->data(), index);
    if (offset < 0 || !stbtt_InitFont(&face.info, file->data(), offset)) {
        LogError("FontLibrary: '%s' has no usable face %d for %s", path.c_str(), index, ScriptName(script));
        return false;
    }
    // stb_truetype keeps a pointer into the font data and makes no copy, so the face must share
    // ownership of the bytes for as long as its info is used.
    face.file = file;
    face.collectionIndex = index;
    face.name = path + (index > 0 ? "#" + std::to_string(index) : "");
    face.loaded = true;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
    // The scale that maps one em to one pixel is 1 / unitsPerEm, so its inverse gives the units.
    // With 1000 units per em the scale is 0.001, and an ascent of 880 becomes 0.88 em.
    const float em = 1.0f / stbtt_ScaleForMappingEmToPixels(&face.info, 1.0f);
    face.unitsPerEm = em;
    face.ascent = static_cast<float>(ascent) / em;
    face.descent = static_cast<float>(descent) / em;
    face.lineGap = static_cast<float>(gap) / em;
    return true;
}

void FontLibrary::Substitute(FontScript script, FontScript with) {
    FontFace& face = m_faces[static_cast<std::size_t>(script)];
    // The copy shares the source's file bytes, so its info stays valid. If the source is not
    // loaded, neither is the copy.
    face = m_faces[static_cast<std::size_t>(with)];
    face.script = script;
    face.substitute = true;
}

bool FontLibrary::Load(const FontSources& sources) {
    std::shared_ptr<const FontBytes> file;
    bool latin = false;
    // The first path that yields a usable face wins. An empty path is passed over without an error
    // line of its own.
    for (const std::string* path : {&sources.latin, &sources.latinFallback}) {
        if (LoadFile(*path, file) && InitFace(FontScript::Latin, file, 0, *path)) {
            latin = true;
            break;
        }
        if (!path->empty()) LogError("FontLibrary: cannot read the Latin font '%s'", path->c_str());
    }
    if (!latin) {
        // Index 0 is the Latin slot. Clearing it also removes a face left by an earlier Load, so
        // the substitutes below do not copy an old font.
        m_faces[0] = FontFace{};
        LogError("FontLibrary: no Latin font could be read; texts are not drawn");
    }

    if (!(LoadFile(sources.thai, file) && InitFace(FontScript::Thai, file, 0, sources.thai))) {
        LogError("FontLibrary: cannot read the Thai font '%s'; Thai is drawn with the Latin face",
                 sources.thai.c_str());
        Substitute(FontScript::Thai, FontScript::Latin);
    }

    const struct {
        FontScript script;
        int index;
    } cjk[] = {{FontScript::Japanese, sources.cjkJapanese},
               {FontScript::Korean, sources.cjkKorean},
               {FontScript::SimplifiedChinese, sources.cjkSimplified},
               {FontScript::TraditionalChinese, sources.cjkTraditional}};
    // Read once; the four faces share these bytes and differ by their index in the collection.
    const bool haveCjk = LoadFile(sources.cjk, file);
    if (!haveCjk)
        LogError(
            "FontLibrary: cannot read the CJK collection '%s'; Chinese, Japanese and Korean are drawn with "
            "the Latin face",
            sources.cjk.c_str());
    // Faces are tried one by one, so a bad index replaces that script alone and the others keep
    // their own glyphs.
    for (const auto& c : cjk)
        if (!haveCjk || !InitFace(c.script, file, c.index, sources.cjk))
            Substitute(c.script, FontScript::Latin);

    // No substitute for icons: another face has nothing at their code points.
    FontFace& icons = m_faces[static_cast<std::size_t>(FontScript::Icons)];
    // InitFace is not reached when the file cannot be read, so the slot is reset here to drop
    // icons from an earlier load.
    icons = FontFace{};
    icons.script = FontScript::Icons;
    if (!(LoadFile(sources.icons, file) && InitFace(FontScript::Icons, file, 0, sources.icons)))
        LogError("FontLibrary: cannot read the icon font '%s'; icons are drawn as missing-glyph boxes",
                 sources.icons.c_str());

    // Builds the chain for the language already set. The chain lists faces whether or not they
    // loaded.
    SetLanguage(m_language);
    // True as soon as one face of any script loaded, so it does not promise that Latin text can be
    // drawn.
    return anyLoaded();
}

bool FontLibrary::anyLoaded() const {
    for (const FontFace& f : m_faces)
        if (f.loaded) return true;
    return false;
}

void FontLibrary::SetLanguage(std::string_view code) {
    m_language.assign(code);
    FontScript first = FontScript::Latin;
    // Decides which regional forms Han characters get when the language itself is not Chinese,
    // Japanese or Korean.
    FontScript cjk = FontScript::SimplifiedChinese;
    if (code == "ja")
        first = cjk = FontScript::Japanese;
    else if (code == "ko")
        first = cjk = FontScript::Korean;
    else if (code == "zhHans")
        first = cjk = FontScript::SimplifiedChinese;
    else if (code == "zhHant")
        first = cjk = FontScript::TraditionalChinese;
    else if (code == "thai")
        first = FontScript::Thai;
    m_chainLength = 0;
    // Repeats are dropped below: "ja" gives Japanese, Latin, Thai, icons; "thai" gives Thai,
    // Latin, Simplified Chinese, icons. One CJK face at most is in the chain, so the other three
    // are not searched.
    const FontScript order[] = {first, FontScript::Latin, FontScript::Thai, cjk, FontScript::Icons};
    for (FontScript s : order) {
        const int id = static_cast<int>(s);
        bool seen = false;
        for (int i = 0; i < m_chainLength; ++i)
            seen = seen || m_chain[static_cast<std::size_t>(i)] == id;
        if (!seen) m_chain[static_cast<std::size_t>(m_chainLength++)] = id;
    }
}

int FontLibrary::FaceFor(char32_t cp, int previousFace) const {
    // A mark stays in the face of the character before it when that face has it, so both can be
    // shaped together. A negative previousFace means there is none.
    if (previousFace >= 0 && IsCombiningMark(cp) && face(previousFace).Has(cp)) return previousFace;
    // Text faces may carry their own private-use glyphs; an icon always comes from the icon font.
    if (IsPrivateUse(cp) && face(FontScript::Icons).loaded && face(FontScript::Icons).Has(cp))
        return static_cast<int>(FontScript::Icons);
    // Faces that are not loaded report no glyphs and are passed over.
    for (int i = 0; i < m_chainLength; ++i) {
        const int id = m_chain[static_cast<std::size_t>(i)];
        if (face(id).Has(cp)) return id;
    }
    // Nobody has it: the primary face draws its missing-glyph box.
    return m_chain[0];
}

} // namespace platform
