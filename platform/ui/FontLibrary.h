// The faces the interface writes with, one per script, and the order they are tried in for a language.
//
// Latin, Greek, Cyrillic and Vietnamese come from Noto Sans, Thai from Noto Sans Thai, Chinese, Japanese
// and Korean from one face of the Noto Sans CJK collection chosen by the language (ja JP, ko KR, zhHans
// SC, zhHant TC), icons (private-use code points) from an icon font. A character the first face lacks is
// taken from the next face that has it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/ui/FontFace.h"

namespace platform {

struct FontSources {
    std::string latin;
    std::string thai;
    // A collection whose faces 0..3 are JP, KR, SC, TC.
    std::string cjk;
    int cjkJapanese = 0;
    int cjkKorean = 1;
    int cjkSimplified = 2;
    int cjkTraditional = 3;
    // Tried when `latin` is missing, so a machine without Noto still shows Latin text.
    std::string latinFallback;
    // An icon font whose pictograms sit at private-use code points; missing, icons draw as the missing box.
    std::string icons;

    // Debian's fonts-noto-core, fonts-noto-cjk and fonts-material-design-icons-iconfont.
    static FontSources SystemDefaults();
};

class FontLibrary {
public:
    static constexpr int FACE_COUNT = static_cast<int>(FontScript::Count);
    static constexpr int MAX_CHAIN = FACE_COUNT;

    FontLibrary() = default;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Reads every file. A missing or unreadable file gives one error line and a substitute face (Latin for
    // the others, nothing when Latin itself is missing). False when no face at all could be loaded.
    bool Load(const FontSources& sources);
    bool anyLoaded() const;

    // The language code of the game ("en", "thai", "ja", "ko", "zhHans", "zhHant", ...).
    void SetLanguage(std::string_view code);
    const std::string& language() const { return m_language; }

    int faceCount() const { return FACE_COUNT; }
    const FontFace& face(int id) const { return m_faces[static_cast<std::size_t>(id)]; }
    const FontFace& face(FontScript s) const { return face(static_cast<int>(s)); }
    // The first face of the language's order: its line metrics set the line height.
    int primaryFace() const { return m_chain[0]; }

    // The face a code point is drawn with: the first face of the language's order that has it. Combining
    // marks stay with `previousFace` when it has them, so a base and its marks shape together.
    int FaceFor(char32_t cp, int previousFace) const;

private:
    bool LoadFile(const std::string& path, std::shared_ptr<const FontBytes>& out);
    bool InitFace(FontScript script, const std::shared_ptr<const FontBytes>& file, int index,
                  const std::string& path);
    void Substitute(FontScript script, FontScript with);

    std::array<FontFace, FACE_COUNT> m_faces{};
    std::array<int, MAX_CHAIN> m_chain{};
    int m_chainLength = 0;
    std::string m_language = "en";
};

// Characters that attach to the one before them (combining marks of the scripts the game writes).
bool IsCombiningMark(char32_t cp);

} // namespace platform
