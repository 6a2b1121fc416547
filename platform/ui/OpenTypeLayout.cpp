// Reading the layout tables and applying their lookups. Every read is bounds-checked (a damaged font lays
// out unchanged, never out of its bytes) and nesting is limited.
#include "platform/ui/OpenTypeLayout.h"

#include <cstring>

namespace platform {
namespace {

// Depth starts at 0 for a lookup run from Substitute and grows by one per chained call, so a
// lookup that calls itself stops once depth reaches 7.
constexpr int MAX_NESTING = 6;
// A chained rule or ligature never spans more glyphs than this.
constexpr int MAX_CONTEXT = 32;
// Bits of a lookup's flag word. Its high byte is not a bit set but a mark attachment class, which
// Skipped reads separately.
constexpr std::uint16_t IGNORE_BASE = 0x2, IGNORE_LIGATURES = 0x4, IGNORE_MARKS = 0x8, USE_FILTER_SET = 0x10;
// Glyph classes as GDEF numbers them. ClassOf returns 0 for a glyph that has none.
constexpr int CLASS_BASE = 1, CLASS_LIGATURE = 2, CLASS_MARK = 3;

// The null ends the list for the loop in LoadTable. The order of the tags has no effect, because
// lookups run in the order of the font's lookup list.
const char* const GSUB_FEATURES[] = {"ccmp", "locl", "rlig", "liga", "clig", "calt", nullptr};
const char* const GPOS_FEATURES[] = {"kern", "mark", "mkmk", "abvm", "blwm", "dist", nullptr};

// Reads four bytes without a bounds check; callers first test that the whole record lies inside
// the file.
bool TagIs(const unsigned char* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

} // namespace

// Font data is big-endian. A read past the end, or with no font loaded, gives 0, which callers
// then meet as an empty count, a missing offset or an unknown format, so their loops and branches
// simply find nothing.
std::uint16_t OpenTypeLayout::U16(std::uint32_t at) const {
    if (!m_data || at + 2 > m_size) return 0;
    return static_cast<std::uint16_t>((m_data[at] << 8) | m_data[at + 1]);
}

// Each byte is widened before the shift; as a plain int, a top byte of 128 or more would not fit
// after moving 24 bits.
std::uint32_t OpenTypeLayout::U32(std::uint32_t at) const {
    if (!m_data || at + 4 > m_size) return 0;
    return (static_cast<std::uint32_t>(m_data[at]) << 24) |
           (static_cast<std::uint32_t>(m_data[at + 1]) << 16) |
           (static_cast<std::uint32_t>(m_data[at + 2]) << 8) | m_data[at + 3];
}

// Finds GDEF, GSUB and GPOS in the table directory and prepares their lookups for one script. When
// it returns early the object is empty, and Substitute and Position then have no lookups to run.
void OpenTypeLayout::Load(const FontFace& face, const char* script) {
    *this = OpenTypeLayout{};
    if (!face.loaded || !face.file || face.file->size() < 12) return;
    // This points into the bytes that face.file holds and copies nothing, so they must stay in
    // place for as long as the layout is used.
    m_data = face.file->data();
    m_size = static_cast<std::uint32_t>(face.file->size());
    // Not zero for a later font in a collection file. It places the table directory only: the
    // table offsets read below already count from the start of the file.
    const auto start = static_cast<std::uint32_t>(face.info.fontstart);
    const int tables = U16(start + 4);
    std::uint32_t gsub = 0, gpos = 0;
    for (int t = 0; t < tables; ++t) {
        // The directory follows a 12-byte header, with 16 bytes per table: tag, checksum, offset,
        // length.
        const std::uint32_t rec = start + 12 + 16 * static_cast<std::uint32_t>(t);
        if (rec + 16 > m_size) break;
        const std::uint32_t off = U32(rec + 8);
        if (TagIs(m_data + rec, "GDEF")) m_gdef = off;
        if (TagIs(m_data + rec, "GSUB")) gsub = off;
        if (TagIs(m_data + rec, "GPOS")) gpos = off;
    }
    // GDEF is optional. Without it every glyph has class 0, so Skipped passes over nothing and
    // Position treats no glyph as a mark.
    if (m_gdef) {
        // Offsets inside GDEF count from its own start, and 0 means absent. The member then stays
        // 0, which ClassOf answers with class 0.
        if (const std::uint16_t o = U16(m_gdef + 4)) m_glyphClassDef = m_gdef + o;
        if (const std::uint16_t o = U16(m_gdef + 10)) m_markAttachClassDef = m_gdef + o;
        // Version 1.2 adds the mark glyph sets.
        if (U32(m_gdef) >= 0x00010002u) {
            // Unlike the other offsets in GDEF, those to the single sets are 32 bits wide and
            // count from the start of the mark set table. Each leads to a coverage table, which
            // InMarkSet searches.
            if (const std::uint16_t o = U16(m_gdef + 12)) {
                const std::uint32_t sets = m_gdef + o;
                const int count = U16(sets + 2);
                for (int k = 0; k < count; ++k)
                    m_markSets.push_back(sets + U32(sets + 4 + 4 * static_cast<std::uint32_t>(k)));
            }
        }
    }
    if (gsub) LoadTable(m_gsub, gsub, script, GSUB_FEATURES, false);
    if (gpos) LoadTable(m_gpos, gpos, script, GPOS_FEATURES, true);
}

// Goes from script to default language to features to lookups, marks the lookups that are wanted,
// then loads the whole lookup list. `active` is what runs by itself; `lookups` holds everything.
void OpenTypeLayout::LoadTable(Table& table, std::uint32_t offset, const char* script,
                               const char* const* features, bool gpos) {
    table.offset = offset;
    const std::uint32_t scripts = offset + U16(offset + 4);
    const std::uint32_t featureList = offset + U16(offset + 6);
    const std::uint32_t lookupList = offset + U16(offset + 8);
    std::uint32_t chosen = 0;
    const int scriptCount = U16(scripts);
    // The order is the preference: the script asked for, then the font's default, then Latin. The
    // first one present wins, even if it turns out to have no features.
    for (const char* want : {script, "DFLT", "latn"}) {
        for (int s = 0; s < scriptCount && !chosen; ++s) {
            const std::uint32_t rec = scripts + 2 + 6 * static_cast<std::uint32_t>(s);
            if (rec + 6 <= m_size && TagIs(m_data + rec, want)) chosen = scripts + U16(rec + 4);
        }
        if (chosen) break;
    }
    // A flag per lookup removes duplicates when several features name the same one, and lets the
    // loop below list them in ascending order.
    std::vector<bool> wanted(U16(lookupList), false);
    // The first offset in a script table is its default language system; 0 means it has none, and
    // then no lookup becomes active. Language-specific systems are not consulted.
    if (chosen && U16(chosen)) {
        const std::uint32_t langSys = chosen + U16(chosen);
        const int required = U16(langSys + 2);
        const int count = U16(langSys + 4);
        // Marks the lookups of one feature as wanted. A feature is taken when its tag is in
        // `features`, or whatever its tag when `always` is set; an index outside the list is
        // ignored.
        auto take = [&](int featureIndex, bool always) {
            const std::uint32_t rec = featureList + 2 + 6 * static_cast<std::uint32_t>(featureIndex);
            if (featureIndex >= U16(featureList) || rec + 6 > m_size) return;
            bool on = always;
            for (const char* const* f = features; *f && !on; ++f)
                on = TagIs(m_data + rec, *f);
            if (!on) return;
            const std::uint32_t feature = featureList + U16(rec + 4);
            const int lookups = U16(feature + 2);
            for (int k = 0; k < lookups; ++k) {
                const int l = U16(feature + 4 + 2 * static_cast<std::uint32_t>(k));
                if (l < static_cast<int>(wanted.size())) wanted[static_cast<std::size_t>(l)] = true;
            }
        };
        // 0xFFFF stands for no required feature. One that is present applies whatever its tag,
        // hence `always`.
        if (required != 0xFFFF) take(required, true);
        for (int k = 0; k < count; ++k)
            take(U16(langSys + 6 + 2 * static_cast<std::uint32_t>(k)), false);
    }
    const int lookupCount = U16(lookupList);
    // Lookups that no chosen feature wants are kept as well, since chained rules call them by
    // their index in this list. Leaving them out would shift the indices.
    table.lookups.resize(static_cast<std::size_t>(lookupCount));
    const std::uint16_t extension = gpos ? 9 : 7;
    for (int l = 0; l < lookupCount; ++l) {
        Lookup& lk = table.lookups[static_cast<std::size_t>(l)];
        lk.offset = lookupList + U16(lookupList + 2 + 2 * static_cast<std::uint32_t>(l));
        lk.type = U16(lk.offset);
        lk.flag = U16(lk.offset + 2);
        const int subtables = U16(lk.offset + 4);
        // The filter set index follows the subtable offsets: with 3 subtables it sits at 6 + 2 * 3
        // = 12 bytes into the lookup.
        if (lk.flag & USE_FILTER_SET)
            lk.filterSet = U16(lk.offset + 6 + 2 * static_cast<std::uint32_t>(subtables));
        for (int k = 0; k < subtables; ++k) {
            std::uint32_t st = lk.offset + U16(lk.offset + 6 + 2 * static_cast<std::uint32_t>(k));
            if (lk.type == extension) {
                // Every subtable of an extension lookup has the same real type.
                lk.type = U16(st + 2);
                st += U32(st + 4);
            }
            lk.subtables.push_back(st);
        }
        // Filled in ascending index order, which is the order OpenType requires lookups to be
        // applied in.
        if (wanted[static_cast<std::size_t>(l)]) table.active.push_back(static_cast<std::uint16_t>(l));
    }
}

// Returns the glyph's position in the coverage table, or -1 when it is not covered. Callers use
// that position as an index into arrays that run parallel to the table. The search relies on the
// font storing its glyphs in ascending order.
int OpenTypeLayout::Coverage(std::uint32_t table, std::uint16_t glyph) const {
    const int format = U16(table);
    const int count = U16(table + 2);
    if (format == 1) {
        int lo = 0, hi = count - 1;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            const std::uint16_t g = U16(table + 4 + 2 * static_cast<std::uint32_t>(mid));
            if (g == glyph) return mid;
            if (g < glyph)
                lo = mid + 1;
            else
                hi = mid - 1;
        }
    } else if (format == 2) {
        int lo = 0, hi = count - 1;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            // A range record holds first glyph, last glyph and the index of the first. For 40 to
            // 45 starting at index 10, glyph 43 gives 10 + 3 = 13.
            const std::uint32_t rec = table + 4 + 6 * static_cast<std::uint32_t>(mid);
            const std::uint16_t first = U16(rec), last = U16(rec + 2);
            if (glyph < first)
                hi = mid - 1;
            else if (glyph > last)
                lo = mid + 1;
            else
                return U16(rec + 4) + (glyph - first);
        }
    }
    return -1;
}

// Returns 0 both for a glyph that is not listed and for a missing table, as OpenType puts unlisted
// glyphs into class 0.
int OpenTypeLayout::ClassOf(std::uint32_t classDef, std::uint16_t glyph) const {
    if (!classDef) return 0;
    const int format = U16(classDef);
    if (format == 1) {
        // Format 1 is a plain array of classes for consecutive glyphs, starting at `first`.
        const std::uint16_t first = U16(classDef + 2);
        const int count = U16(classDef + 4);
        if (glyph >= first && glyph < first + count)
            return U16(classDef + 6 + 2 * static_cast<std::uint32_t>(glyph - first));
    } else if (format == 2) {
        int lo = 0, hi = U16(classDef + 2) - 1;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            const std::uint32_t rec = classDef + 4 + 6 * static_cast<std::uint32_t>(mid);
            if (glyph < U16(rec))
                hi = mid - 1;
            else if (glyph > U16(rec + 2))
                lo = mid + 1;
            else
                return U16(rec + 4);
        }
    }
    return 0;
}

int OpenTypeLayout::GlyphClass(std::uint16_t glyph) const {
    return ClassOf(m_glyphClassDef, glyph);
}

// A set index outside the font's list contains no glyph, so a lookup filtering by it skips every
// mark.
bool OpenTypeLayout::InMarkSet(int set, std::uint16_t glyph) const {
    if (set < 0 || set >= static_cast<int>(m_markSets.size())) return false;
    return Coverage(m_markSets[static_cast<std::size_t>(set)], glyph) >= 0;
}

// Tells whether a lookup must act as if the glyph were not there. The order matters: ignoring all
// marks comes before the filter set, and the filter set replaces the attachment class.
bool OpenTypeLayout::Skipped(const Lookup& lookup, std::uint16_t glyph) const {
    const int cls = GlyphClass(glyph);
    if ((lookup.flag & IGNORE_BASE) && cls == CLASS_BASE) return true;
    if ((lookup.flag & IGNORE_LIGATURES) && cls == CLASS_LIGATURE) return true;
    if (cls != CLASS_MARK) return false;
    if (lookup.flag & IGNORE_MARKS) return true;
    if (lookup.flag & USE_FILTER_SET) return !InMarkSet(lookup.filterSet, glyph);
    // With flag 0x0200 only marks of attachment class 2 are seen. Class 0 in the flag means no
    // such restriction.
    const int attach = lookup.flag >> 8;
    return attach != 0 && ClassOf(m_markAttachClassDef, glyph) != attach;
}

// Walks from i in steps of 1 or -1 to the next glyph the lookup can see, not counting i itself,
// and returns -1 at either end of the run. This lets rules match across marks they ignore.
int OpenTypeLayout::Next(const Lookup& lookup, const std::vector<LayoutGlyph>& glyphs, int i,
                         int step) const {
    for (int k = i + step; k >= 0 && k < static_cast<int>(glyphs.size()); k += step)
        if (!Skipped(lookup, glyphs[static_cast<std::size_t>(k)].glyph)) return k;
    return -1;
}

// ---------------------------------------------------------------- substitution

void OpenTypeLayout::Substitute(std::vector<LayoutGlyph>& glyphs) const {
    // Each lookup passes over the whole run before the next one starts, so later lookups see the
    // glyphs the earlier ones made.
    for (std::uint16_t l : m_gsub.active) {
        const Lookup& lookup = m_gsub.lookups[l];
        // The size is read again on each turn because substitutions change it. When a lookup
        // applies it has moved i past its own output itself, so i advances here only when nothing
        // happened.
        for (int i = 0; i < static_cast<int>(glyphs.size());) {
            if (Skipped(lookup, glyphs[static_cast<std::size_t>(i)].glyph) ||
                !ApplySubst(lookup, glyphs, i, 0))
                ++i;
        }
    }
}

// Tries the subtables in order and stops at the first that applies. It returns true only then,
// with i moved behind the result; on false both the glyphs and i are unchanged.
bool OpenTypeLayout::ApplySubst(const Lookup& lookup, std::vector<LayoutGlyph>& glyphs, int& i,
                                int depth) const {
    if (depth > MAX_NESTING) return false;
    for (std::uint32_t st : lookup.subtables)
        if (ApplySubstSubtable(lookup, lookup.type, st, glyphs, i, depth)) return true;
    return false;
}

bool OpenTypeLayout::ApplySubstSubtable(const Lookup& lookup, std::uint16_t type, std::uint32_t st,
                                        std::vector<LayoutGlyph>& glyphs, int& i, int depth) const {
    // This reference ends with any insertion or removal at or before i, which is why the cases
    // below are careful about when they use it.
    LayoutGlyph& g = glyphs[static_cast<std::size_t>(i)];
    const int format = U16(st);
    switch (type) {
    case 1: {
        // One glyph for one. Format 1 adds a signed difference, wrapping at 16 bits; format 2
        // looks up the replacement by coverage index.
        const int c = Coverage(st + U16(st + 2), g.glyph);
        if (c < 0) return false;
        if (format == 1)
            g.glyph = static_cast<std::uint16_t>(g.glyph + S16(st + 4));
        else if (format == 2 && c < U16(st + 4))
            g.glyph = U16(st + 6 + 2 * static_cast<std::uint32_t>(c));
        else
            return false;
        ++i;
        return true;
    }
    case 2: {
        const int c = Coverage(st + U16(st + 2), g.glyph);
        if (c < 0 || c >= U16(st + 4)) return false;
        const std::uint32_t seq = st + U16(st + 6 + 2 * static_cast<std::uint32_t>(c));
        const int n = U16(seq);
        if (n == 0 || n > MAX_CONTEXT) return false;
        // Copied because the erase below invalidates g. Each output glyph starts from this copy,
        // so it inherits the other fields of the glyph it replaces.
        const LayoutGlyph base = g;
        glyphs.erase(glyphs.begin() + i);
        for (int k = 0; k < n; ++k) {
            LayoutGlyph out = base;
            out.glyph = U16(seq + 2 + 2 * static_cast<std::uint32_t>(k));
            glyphs.insert(glyphs.begin() + i + k, out);
        }
        // Moves past all n outputs, so this lookup does not expand its own result again.
        i += n;
        return true;
    }
    // Several glyphs become one. The coverage index of the first glyph selects a set of
    // candidates, and the first candidate that matches wins, so the font's order decides, for
    // example, whether ffi is tried before ff.
    case 4: {
        const int c = Coverage(st + U16(st + 2), g.glyph);
        if (c < 0 || c >= U16(st + 4)) return false;
        const std::uint32_t set = st + U16(st + 6 + 2 * static_cast<std::uint32_t>(c));
        const int ligatures = U16(set);
        for (int k = 0; k < ligatures; ++k) {
            const std::uint32_t lig = set + U16(set + 2 + 2 * static_cast<std::uint32_t>(k));
            // The count includes the first glyph, which coverage has already matched, so the font
            // lists only components - 1 further glyphs and component m is at index m - 1.
            const int components = U16(lig + 2);
            if (components < 1 || components > MAX_CONTEXT) continue;
            int at[MAX_CONTEXT];
            at[0] = i;
            bool match = true;
            for (int m = 1; m < components && match; ++m) {
                // Skipped glyphs may stand between the components; they stay in the run and end up
                // behind the ligature.
                at[m] = Next(lookup, glyphs, at[m - 1], 1);
                match = at[m] >= 0 && glyphs[static_cast<std::size_t>(at[m])].glyph ==
                                          U16(lig + 4 + 2 * static_cast<std::uint32_t>(m - 1));
            }
            if (!match) continue;
            g.glyph = U16(lig);
            // Removing from the back keeps the smaller positions in at[] valid. All of them lie
            // after i, so g and the ligature are not disturbed.
            for (int m = components - 1; m >= 1; --m)
                glyphs.erase(glyphs.begin() + at[m]);
            ++i;
            return true;
        }
        return false;
    }
    case 6:
        // Of the chained contexts only format 3, with one coverage table per position, is applied;
        // the other formats leave the glyphs unchanged.
        return format == 3 && ChainContext(lookup, st, glyphs, i, depth);
    default:
        return false;
    }
}

// Matches the input glyphs from i on, then what stands before and after them, and only then runs
// the nested lookups. Nothing is changed until the whole context has matched.
bool OpenTypeLayout::ChainContext(const Lookup& lookup, std::uint32_t st, std::vector<LayoutGlyph>& glyphs,
                                  int& i, int depth) const {
    std::uint32_t p = st + 2;
    // The three lists follow each other, each behind its count, so each must be measured to find
    // the next. With 1 backtrack, 2 input and 1 lookahead glyph, the counts sit at st + 2, st + 6
    // and st + 12, and the record count at st + 16.
    const int backtrack = U16(p);
    const std::uint32_t backtrackAt = p + 2;
    p += 2 + 2 * static_cast<std::uint32_t>(backtrack);
    const int input = U16(p);
    const std::uint32_t inputAt = p + 2;
    p += 2 + 2 * static_cast<std::uint32_t>(input);
    const int lookahead = U16(p);
    const std::uint32_t lookaheadAt = p + 2;
    p += 2 + 2 * static_cast<std::uint32_t>(lookahead);
    // Keeps at[] within its size and makes sure that at[input - 1] exists.
    if (input < 1 || input > MAX_CONTEXT) return false;
    int at[MAX_CONTEXT];
    at[0] = i;
    for (int k = 0; k < input; ++k) {
        if (k > 0) at[k] = Next(lookup, glyphs, at[k - 1], 1);
        if (at[k] < 0 || Coverage(st + U16(inputAt + 2 * static_cast<std::uint32_t>(k)),
                                  glyphs[static_cast<std::size_t>(at[k])].glyph) < 0)
            return false;
    }
    // Backtrack tables are stored from the input outwards: the first one describes the glyph just
    // before i.
    for (int k = 0, j = i; k < backtrack; ++k) {
        j = Next(lookup, glyphs, j, -1);
        if (j < 0 || Coverage(st + U16(backtrackAt + 2 * static_cast<std::uint32_t>(k)),
                              glyphs[static_cast<std::size_t>(j)].glyph) < 0)
            return false;
    }
    // Lookahead starts behind the last matched input glyph, not behind i, since the input can span
    // several glyphs.
    for (int k = 0, j = at[input - 1]; k < lookahead; ++k) {
        j = Next(lookup, glyphs, j, 1);
        if (j < 0 || Coverage(st + U16(lookaheadAt + 2 * static_cast<std::uint32_t>(k)),
                              glyphs[static_cast<std::size_t>(j)].glyph) < 0)
            return false;
    }
    // The nested lookups act on the matched input; a multiple substitution may lengthen it, so the end
    // of the match is followed.
    int end = at[input - 1] + 1;
    const int records = U16(p);
    for (int r = 0; r < records; ++r) {
        const std::uint32_t rec = p + 2 + 4 * static_cast<std::uint32_t>(r);
        const int sequence = U16(rec);
        const int index = U16(rec + 2);
        // A record that names a position outside the input or a lookup that does not exist is
        // passed over; the others still run.
        if (sequence >= input || index >= static_cast<int>(m_gsub.lookups.size())) continue;
        // A copy, because the nested lookup moves the index it is given, while at[] must keep the
        // matched positions.
        int pos = at[sequence];
        if (pos >= static_cast<int>(glyphs.size())) continue;
        const std::size_t before = glyphs.size();
        ApplySubst(m_gsub.lookups[static_cast<std::size_t>(index)], glyphs, pos, depth + 1);
        // Zero when the nested lookup did not apply or replaced one glyph by one, negative when it
        // formed a ligature.
        const int grew = static_cast<int>(glyphs.size()) - static_cast<int>(before);
        end += grew;
        // Later input glyphs shift with the change. For input at 3, 4, 5, when the first becomes
        // two glyphs the others move to 5 and 6, and `end` from 6 to 7.
        for (int k = sequence + 1; k < input; ++k)
            at[k] += grew;
    }
    // Continues behind the input only. The lookahead glyphs are not consumed and can start a match
    // of their own.
    i = end;
    // True even when no record changed anything: fonts use rules without records to keep later
    // subtables from touching a sequence.
    return true;
}

// ---------------------------------------------------------------- positioning

void OpenTypeLayout::Position(std::vector<LayoutGlyph>& glyphs) const {
    const int n = static_cast<int>(glyphs.size());
    // Marks must not move the pen. This happens before the lookups, so an advance that a lookup
    // adds to a mark still counts.
    for (LayoutGlyph& g : glyphs)
        if (GlyphClass(g.glyph) == CLASS_MARK) g.advance = 0;
    // One entry per glyph, -1 for not attached. The indices stay valid because positioning neither
    // adds nor removes glyphs.
    std::vector<int> attachedTo(static_cast<std::size_t>(n), -1);
    std::vector<int> anchorDx(static_cast<std::size_t>(n), 0), anchorDy(static_cast<std::size_t>(n), 0);
    for (std::uint16_t l : m_gpos.active)
        ApplyPos(m_gpos.lookups[l], glyphs, attachedTo, anchorDx, anchorDy);
    // A mark sits at its anchor from the glyph it hangs on, wherever that glyph was put; marks come after
    // what they attach to, so one pass in order settles chains of marks.
    std::vector<int> pen(static_cast<std::size_t>(n) + 1, 0);
    for (int k = 0; k < n; ++k)
        pen[static_cast<std::size_t>(k) + 1] =
            pen[static_cast<std::size_t>(k)] + glyphs[static_cast<std::size_t>(k)].advance;
    for (int k = 0; k < n; ++k) {
        const int to = attachedTo[static_cast<std::size_t>(k)];
        if (to < 0 || to >= k) continue;
        LayoutGlyph& m = glyphs[static_cast<std::size_t>(k)];
        const LayoutGlyph& b = glyphs[static_cast<std::size_t>(to)];
        // The pen has already moved on from the base, so that distance is taken back. With a base
        // advance of 600 and an anchor difference of 250, the mark gets 250 - 600 = -350. Offsets
        // it had before are replaced.
        m.xOffset = b.xOffset + anchorDx[static_cast<std::size_t>(k)] -
                    (pen[static_cast<std::size_t>(k)] - pen[static_cast<std::size_t>(to)]);
        m.yOffset = b.yOffset + anchorDy[static_cast<std::size_t>(k)];
    }
}

// Tries the subtables at each glyph and stops at the first that applies. Pair adjustment (2), mark
// to base (4) and mark to mark (6) are handled; other types leave the glyphs as they are.
void OpenTypeLayout::ApplyPos(const Lookup& lookup, std::vector<LayoutGlyph>& glyphs,
                              std::vector<int>& attachedTo, std::vector<int>& anchorDx,
                              std::vector<int>& anchorDy) const {
    for (int i = 0; i < static_cast<int>(glyphs.size()); ++i) {
        if (Skipped(lookup, glyphs[static_cast<std::size_t>(i)].glyph)) continue;
        for (std::uint32_t st : lookup.subtables) {
            bool done = false;
            if (lookup.type == 2)
                done = PairPos(lookup, st, glyphs, i);
            else if (lookup.type == 4 || lookup.type == 6)
                done = MarkAttach(lookup, lookup.type, st, glyphs, i, attachedTo, anchorDx, anchorDy);
            if (done) break;
        }
    }
}

// Only the fields whose bits are set are stored, so `at` must advance past each one present to
// reach the next. Values add to what earlier lookups left.
void OpenTypeLayout::ValueRecord(std::uint32_t at, std::uint16_t format, LayoutGlyph& g) const {
    // XPlacement, YPlacement, XAdvance, YAdvance; the device tables after them are for hinting.
    if (format & 0x1) {
        g.xOffset += S16(at);
        at += 2;
    }
    if (format & 0x2) {
        g.yOffset += S16(at);
        at += 2;
    }
    if (format & 0x4) g.advance += S16(at);
}

// Adjusts glyph i and the next glyph the lookup can see. Returns false when there is no second
// glyph or no entry for the pair, so the next subtable gets its turn.
bool OpenTypeLayout::PairPos(const Lookup& lookup, std::uint32_t st, std::vector<LayoutGlyph>& glyphs,
                             int i) const {
    const int c = Coverage(st + U16(st + 2), glyphs[static_cast<std::size_t>(i)].glyph);
    if (c < 0) return false;
    const int j = Next(lookup, glyphs, i, 1);
    if (j < 0) return false;
    const std::uint16_t second = glyphs[static_cast<std::size_t>(j)].glyph;
    const std::uint16_t f1 = U16(st + 4), f2 = U16(st + 6);
    // Size in bytes of a value record: two for each bit set in the low byte, so format 0x5 takes
    // 4. The device table bits count too, as their fields take up room even though ValueRecord
    // does not read them.
    auto size = [](std::uint16_t f) {
        int s = 0;
        for (int b = 0; b < 8; ++b)
            s += (f >> b) & 1;
        return 2 * s;
    };
    const int s1 = size(f1), s2 = size(f2);
    // Stays 0 until an entry is found, which is the test for both formats below.
    std::uint32_t rec = 0;
    if (U16(st) == 1) {
        if (c >= U16(st + 8)) return false;
        const std::uint32_t set = st + U16(st + 10 + 2 * static_cast<std::uint32_t>(c));
        const int count = U16(set);
        // Format 1 lists single pairs, sorted by second glyph: its id in two bytes, then both
        // value records. With s1 = 2 and s2 = 0 an entry takes 4 bytes.
        const int recSize = 2 + s1 + s2;
        int lo = 0, hi = count - 1;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            const std::uint32_t r = set + 2 + static_cast<std::uint32_t>(recSize * mid);
            const std::uint16_t g = U16(r);
            if (g == second) {
                rec = r + 2;
                break;
            }
            if (g < second)
                lo = mid + 1;
            else
                hi = mid - 1;
        }
    } else if (U16(st) == 2) {
        // Format 2 is a table of class pairs. Class 0 is a real row here, covering glyphs with no
        // listed class, so only the coverage test above tells whether the first glyph belongs to
        // this subtable.
        const int class1 = ClassOf(st + U16(st + 8), glyphs[static_cast<std::size_t>(i)].glyph);
        const int class2 = ClassOf(st + U16(st + 10), second);
        const int count1 = U16(st + 12), count2 = U16(st + 14);
        if (class1 >= count1 || class2 >= count2) return false;
        // Rows are first classes, columns second classes. With 5 second classes and records of 2
        // bytes, classes 2 and 3 give entry 2 * 5 + 3 = 13, at 16 + 26 = 42 bytes into the
        // subtable.
        rec = st + 16 + static_cast<std::uint32_t>((class1 * count2 + class2) * (s1 + s2));
    }
    if (!rec) return false;
    ValueRecord(rec, f1, glyphs[static_cast<std::size_t>(i)]);
    // The second record follows the first directly. With format 0 it is empty and changes nothing.
    ValueRecord(rec + static_cast<std::uint32_t>(s1), f2, glyphs[static_cast<std::size_t>(j)]);
    return true;
}

void OpenTypeLayout::Anchor(std::uint32_t at, int& x, int& y) const {
    // Formats 1 to 3 all start with the design coordinates.
    x = S16(at + 2);
    y = S16(at + 4);
}

// Finds the glyph that mark i hangs on and records it with the distance between the two anchors;
// Position turns that into offsets. Types 4 and 6 share one table layout and differ only in how
// the target is found. A later lookup that applies replaces the earlier attachment.
bool OpenTypeLayout::MarkAttach(const Lookup& lookup, std::uint16_t type, std::uint32_t st,
                                std::vector<LayoutGlyph>& glyphs, int i, std::vector<int>& attachedTo,
                                std::vector<int>& anchorDx, std::vector<int>& anchorDy) const {
    if (U16(st) != 1) return false;
    const std::uint16_t mark = glyphs[static_cast<std::size_t>(i)].glyph;
    const int markIndex = Coverage(st + U16(st + 2), mark);
    if (markIndex < 0) return false;
    // The glyph it hangs on: for a base, the closest earlier glyph that is not a mark; for a mark, the
    // closest earlier glyph the lookup does not skip, which must itself be a mark.
    int target = -1;
    if (type == 4) {
        for (int k = i - 1; k >= 0 && target < 0; --k)
            if (GlyphClass(glyphs[static_cast<std::size_t>(k)].glyph) != CLASS_MARK) target = k;
    } else {
        // The lookup's flags can hide marks in between. If the closest glyph left is not a mark
        // there is nothing to stack on, and the search does not go further back.
        target = Next(lookup, glyphs, i, -1);
        if (target >= 0 && GlyphClass(glyphs[static_cast<std::size_t>(target)].glyph) != CLASS_MARK)
            target = -1;
    }
    if (target < 0) return false;
    const int baseIndex = Coverage(st + U16(st + 4), glyphs[static_cast<std::size_t>(target)].glyph);
    if (baseIndex < 0) return false;
    const int classCount = U16(st + 6);
    const std::uint32_t markArray = st + U16(st + 8);
    const std::uint32_t baseArray = st + U16(st + 10);
    if (markIndex >= U16(markArray) || baseIndex >= U16(baseArray)) return false;
    // A mark record is 4 bytes: the mark's anchor class, then the offset of its own anchor,
    // counted from the mark array.
    const std::uint32_t markRec = markArray + 2 + 4 * static_cast<std::uint32_t>(markIndex);
    const int cls = U16(markRec);
    if (cls >= classCount) return false;
    // The base array is a grid with a row per base and a column per anchor class. With 2 classes,
    // base 3 and class 1 give entry 3 * 2 + 1 = 7, at 2 + 14 = 16 bytes.
    const std::uint16_t baseAnchor =
        U16(baseArray + 2 + 2 * static_cast<std::uint32_t>(baseIndex * classCount + cls));
    // A zero offset means this base has no anchor for the class. Without the test, the array's own
    // first bytes would be read as coordinates.
    if (baseAnchor == 0) return false;
    int mx = 0, my = 0, bx = 0, by = 0;
    Anchor(markArray + U16(markRec + 2), mx, my);
    Anchor(baseArray + baseAnchor, bx, by);
    attachedTo[static_cast<std::size_t>(i)] = target;
    // Moving the mark by this much lays its anchor on the base's: with 300 on the base and 50 on
    // the mark, it goes 250 to the right of the base's origin.
    anchorDx[static_cast<std::size_t>(i)] = bx - mx;
    anchorDy[static_cast<std::size_t>(i)] = by - my;
    return true;
}

} // namespace platform
