#!/usr/bin/python3
"""Cuts the interface's fonts to the characters of the translation table, for the browser build.

Writes latin.ttf, thai.ttf and cjk.ttc (faces JP, KR, SC, TC, in the order the font library expects) into
OUT/fonts, and icons.ttf: the icon font cut to the pictograms the screens draw (listed in --icons). Debian's python3 (/usr/bin/python3) has fontTools; the python3 first on PATH may not.
"""
import argparse
import json
import os
import re
import string
import sys
import unicodedata

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

LATIN = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"
THAI = "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf"
CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
ICONS = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"
# The collection's faces and the languages each one writes.
CJK_FACES = [("ja",), ("ko",), ("zhHans",), ("zhHant",)]


def table_texts(path, langs=None):
    with open(path, encoding="utf-8") as f:
        table = json.load(f)
    for entry in table.get("list", []):
        if langs is None:
            yield entry.get("original", "")
        for t in entry.get("translations", []):
            if langs is None or t.get("lang") in langs:
                yield t.get("text", "")


def characters(texts):
    chars = set(string.printable)
    for text in texts:
        chars.update(text)
        chars.update(text.upper())
        chars.update(text.lower())
    # Upper case the way the game writes Turkish and Greek.
    chars.update("İIıi")
    chars.update("…–—‘’“”•×÷·")
    # Spaces that are not "printable" to Python (no-break, narrow no-break, thin) are written all the same.
    return {c for c in chars if unicodedata.category(c) not in ("Cc", "Cs", "Co", "Cn")}


def is_thai(c):
    return 0x0E00 <= ord(c) <= 0x0E7F


def is_cjk(c):
    o = ord(c)
    return (0x2E80 <= o <= 0x9FFF or 0xAC00 <= o <= 0xD7AF or 0xF900 <= o <= 0xFAFF or 0xFF00 <= o <= 0xFFEF
            or 0x1100 <= o <= 0x11FF or 0x3130 <= o <= 0x318F)


def options(all_features):
    o = subset.Options()
    # Thai keeps every shaping feature (its marks need them); the CJK faces keep the default set, since their
    # vertical and regional alternates would pull in thousands of glyphs.
    if all_features:
        o.layout_features = ["*"]
    o.name_IDs = ["*"]
    o.hinting = False
    o.notdef_outline = True
    o.glyph_names = False
    return o


def cut(font, chars, all_features=True):
    s = subset.Subsetter(options(all_features))
    s.populate(unicodes=[ord(c) for c in chars])
    s.subset(font)
    return font


def icon_code_points(path):
    """The private-use code points named in the screens' icon list (0xE... and 0xF... values)."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    points = {int(h, 16) for h in re.findall(r"\b0x([EF][0-9A-Fa-f]{3})\b", text)}
    return {chr(p) for p in points if 0xE000 <= p <= 0xF8FF}


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--table", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--icons", required=True, help="the header listing the icons' code points")
    args = ap.parse_args()
    chars = characters(table_texts(args.table))
    ascii_chars = set(string.printable)
    out = os.path.join(args.out, "fonts")
    os.makedirs(out, exist_ok=True)
    missing = [p for p in (LATIN, THAI, CJK, ICONS) if not os.path.exists(p)]
    if missing:
        sys.exit("subset_fonts: missing " + ", ".join(missing) +
                 " (fonts-noto-core fonts-noto-cjk fonts-material-design-icons-iconfont)")

    latin = {c for c in chars if not is_thai(c) and not is_cjk(c)}
    cut(TTFont(LATIN), latin).save(os.path.join(out, "latin.ttf"))
    thai = {c for c in chars if is_thai(c)} | ascii_chars
    # A Thai shaper writes SARA AM as NIKHAHIT and SARA AA, so both must be in the character map.
    if "\u0e33" in thai:
        thai |= {"\u0e4d", "\u0e32"}
    cut(TTFont(THAI), thai).save(os.path.join(out, "thai.ttf"))
    collection = TTCollection()
    for i, langs in enumerate(CJK_FACES):
        own = {c for c in characters(table_texts(args.table, langs)) if is_cjk(c)} | ascii_chars
        collection.fonts.append(cut(TTFont(CJK, fontNumber=i), own, all_features=False))
    collection.save(os.path.join(out, "cjk.ttc"))
    icons = icon_code_points(args.icons)
    if not icons:
        sys.exit("subset_fonts: no icon code points found in " + args.icons)
    # Only the code points: the font's ligatures (icon names as words) would pull in every icon.
    cut(TTFont(ICONS), icons, all_features=False).save(os.path.join(out, "icons.ttf"))
    for name in ("latin.ttf", "thai.ttf", "cjk.ttc", "icons.ttf"):
        print("subset_fonts: %s %d bytes" % (name, os.path.getsize(os.path.join(out, name))))


if __name__ == "__main__":
    main()
