// The case tables of the Latin, Greek and Cyrillic blocks and the UTF-8 walk that applies them.
#include "services/TextCase.h"

#include <array>

namespace {

// Lower-case letters first..last whose capitals sit `delta` code points away.
struct ShiftRange {
    char32_t first;
    char32_t last;
    int delta;
};

// Blocks where capitals and small letters alternate: first is a capital, first + 1 its small letter, and so
// on up to last (a small letter).
struct PairRange {
    char32_t first;
    char32_t last;
};

// Pairs outside any pattern. One-way pairs serve only one direction: ı upper-cases to I, but I lower-cases
// to i.
enum class Way { Both, UpperOnly, LowerOnly };
struct SinglePair {
    char32_t lower;
    char32_t upper;
    Way way;
};

constexpr std::array<ShiftRange, 10> SHIFTS{{
    {0x0061, 0x007A, -32}, // a-z
    {0x00E0, 0x00F6, -32}, // à-ö
    {0x00F8, 0x00FE, -32}, // ø-þ
    {0x03AD, 0x03AF, -37}, // έ ή ί
    {0x03B1, 0x03C1, -32}, // α-ρ
    {0x03C3, 0x03CB, -32}, // σ-ϋ
    {0x03CD, 0x03CE, -63}, // ύ ώ
    {0x0430, 0x044F, -32}, // а-я
    {0x0450, 0x045F, -80}, // ѐ-џ
    {0xFF41, 0xFF5A, -32}, // full-width a-z
}};

// clang-format off
constexpr std::array<PairRange, 20> PAIRS{{
    {0x0100, 0x012F}, // Latin Extended-A
    {0x0132, 0x0137},
    {0x0139, 0x0148},
    {0x014A, 0x0177},
    {0x0179, 0x017E},
    {0x01A0, 0x01A5}, // Latin Extended-B: Vietnamese ơ among them
    {0x01AF, 0x01B0}, // ư
    {0x01CD, 0x01DC},
    {0x01DE, 0x01EF},
    {0x01F8, 0x021F}, // Romanian ș ț among them
    {0x0222, 0x0233},
    {0x03D8, 0x03EF}, // archaic Greek and Coptic
    {0x0460, 0x0481}, // Cyrillic extensions
    {0x048A, 0x04BF},
    {0x04C1, 0x04CE},
    {0x04D0, 0x052F},
    {0x1E00, 0x1E95}, // Latin Extended Additional: Vietnamese tone marks
    {0x1EA0, 0x1EFF},
    {0x2C80, 0x2CE3}, // Coptic
    {0xA640, 0xA66D}, // Cyrillic Extended-B
}};
// clang-format on

constexpr std::array<SinglePair, 19> SINGLES{{
    {0x00FF, 0x0178, Way::Both},                                   // ÿ Ÿ
    {0x00B5, 0x039C, Way::UpperOnly},                              // micro sign → Μ
    {0x0131, 0x0049, Way::UpperOnly},                              // ı → I
    {0x0069, 0x0130, Way::LowerOnly},                              // İ → i
    {0x017F, 0x0053, Way::UpperOnly},                              // long s → S
    {0x00DF, 0x1E9E, Way::LowerOnly},                              // ẞ → ß (ß itself upper-cases to SS)
    {0x0180, 0x0243, Way::Both},                                   // ƀ Ƀ
    {0x01C6, 0x01C4, Way::Both},                                   // ǆ Ǆ
    {0x01C5, 0x01C4, Way::UpperOnly}, {0x01C9, 0x01C7, Way::Both}, // ǉ Ǉ
    {0x01C8, 0x01C7, Way::UpperOnly}, {0x01CC, 0x01CA, Way::Both}, // ǌ Ǌ
    {0x01CB, 0x01CA, Way::UpperOnly}, {0x01F3, 0x01F1, Way::Both}, // ǳ Ǳ
    {0x01F2, 0x01F1, Way::UpperOnly}, {0x03C2, 0x03A3, Way::UpperOnly}, // final sigma → Σ
    {0x03AC, 0x0386, Way::Both},                                        // ά Ά
    {0x03CC, 0x038C, Way::Both},                                        // ό Ό
    {0x04CF, 0x04C0, Way::Both},                                        // ӏ Ӏ
}};

// Greek capitals with tonos and their bare forms.
struct Untoned {
    char32_t toned;
    char32_t bare;
};
constexpr std::array<Untoned, 9> GREEK_TONOS{{
    {0x0386, 0x0391}, // Ά
    {0x0388, 0x0395}, // Έ
    {0x0389, 0x0397}, // Ή
    {0x038A, 0x0399}, // Ί
    {0x038C, 0x039F}, // Ό
    {0x038E, 0x03A5}, // Ύ
    {0x038F, 0x03A9}, // Ώ
    {0x0390, 0x03AA}, // ΐ: the dialytika stays
    {0x03B0, 0x03AB}, // ΰ
}};

constexpr char32_t GREEK_CAPITAL_IOTA = 0x0399;
constexpr char32_t GREEK_CAPITAL_UPSILON = 0x03A5;
constexpr char32_t GREEK_IOTA_DIALYTIKA = 0x03AA;
constexpr char32_t GREEK_UPSILON_DIALYTIKA = 0x03AB;

char32_t RemoveTonos(char32_t upper) {
    for (const Untoned& u : GREEK_TONOS)
        if (u.toned == upper) return u.bare;
    return upper;
}

// Capital vowels with tonos that form a diphthong with a following ι (Ά Έ Ό Ύ) or υ (Ά Έ Ή Ό).
bool JoinsIota(char32_t tonedUpper) {
    return tonedUpper == 0x0386 || tonedUpper == 0x0388 || tonedUpper == 0x038C || tonedUpper == 0x038E;
}
bool JoinsUpsilon(char32_t tonedUpper) {
    return tonedUpper == 0x0386 || tonedUpper == 0x0388 || tonedUpper == 0x0389 || tonedUpper == 0x038C;
}

} // namespace

char32_t TextCase::UpperOf(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    for (const SinglePair& s : SINGLES)
        if (s.way != Way::LowerOnly && s.lower == c) return s.upper;
    for (const ShiftRange& r : SHIFTS)
        if (c >= r.first && c <= r.last) return static_cast<char32_t>(static_cast<int>(c) + r.delta);
    for (const PairRange& r : PAIRS)
        if (c >= r.first && c <= r.last) return ((c - r.first) % 2 == 1) ? c - 1 : c;
    return c;
}

char32_t TextCase::LowerOf(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    for (const SinglePair& s : SINGLES)
        if (s.way != Way::UpperOnly && s.upper == c) return s.lower;
    for (const ShiftRange& r : SHIFTS) {
        const auto first = static_cast<char32_t>(static_cast<int>(r.first) + r.delta);
        const auto last = static_cast<char32_t>(static_cast<int>(r.last) + r.delta);
        if (c >= first && c <= last) return static_cast<char32_t>(static_cast<int>(c) - r.delta);
    }
    for (const PairRange& r : PAIRS)
        if (c >= r.first && c <= r.last) return ((c - r.first) % 2 == 0) ? c + 1 : c;
    return c;
}

bool TextCase::IsWhiteSpace(char32_t c) {
    return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

bool TextCase::NextCodePoint(std::string_view text, std::size_t& pos, char32_t& out) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    int extra = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        out = lead;
        ++pos;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++pos;
        return false;
    }
    for (int i = 1; i <= extra; ++i) {
        const std::size_t at = pos + static_cast<std::size_t>(i);
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        value = (value << 6) | (static_cast<unsigned char>(text[at]) & 0x3F);
    }
    // Over-long forms, surrogates and values past Unicode are not characters.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++pos;
        return false;
    }
    out = value;
    pos += static_cast<std::size_t>(extra) + 1;
    return true;
}

void TextCase::AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string TextCase::ToUpper(std::string_view text, Rules rules) {
    std::string out;
    out.reserve(text.size());
    // The capital just written when it lost its tonos, for the dialytika rule.
    char32_t lostTonos = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        char32_t c = 0;
        if (!NextCodePoint(text, pos, c)) {
            out += text[start];
            lostTonos = 0;
            continue;
        }
        if (c == 0x00DF) {
            out += "SS";
            lostTonos = 0;
            continue;
        }
        char32_t upper = (rules == Rules::Turkish && c == 'i') ? char32_t{0x0130} : UpperOf(c);
        if (rules == Rules::Greek) {
            if (upper == GREEK_CAPITAL_IOTA && JoinsIota(lostTonos)) {
                upper = GREEK_IOTA_DIALYTIKA;
                lostTonos = 0;
            } else if (upper == GREEK_CAPITAL_UPSILON && JoinsUpsilon(lostTonos)) {
                upper = GREEK_UPSILON_DIALYTIKA;
                lostTonos = 0;
            } else {
                const char32_t bare = RemoveTonos(upper);
                lostTonos = bare != upper ? upper : 0;
                upper = bare;
            }
        }
        AppendUtf8(out, upper);
    }
    return out;
}

std::string TextCase::ToLower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        char32_t c = 0;
        if (!NextCodePoint(text, pos, c)) {
            out += text[start];
            continue;
        }
        AppendUtf8(out, LowerOf(c));
    }
    return out;
}
