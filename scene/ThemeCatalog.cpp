// Reading themes.json: one object per theme, colours as "#RRGGBB" or "#RRGGBBAA".
#include "scene/ThemeCatalog.h"
#include "platform/storage/TextFile.h"

#include <fstream>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/storage/JsonText.h"

namespace scene {
namespace {

using platform::Color;
using platform::OrderedJson;

// The result of FromHex is not checked here, so each caller has to pass a well-formed literal.
// Text from the theme file goes through ReadColor instead, which reports a colour it cannot read.
Color Hex(const char* text) {
    Color c;
    Color::FromHex(text, c);
    return c;
}

// A colour member; a missing or unreadable one keeps `out` (the built-in colour) and says so.
void ReadColor(const OrderedJson& object, const char* member, Color& out, const std::string& where) {
    const auto it = object.find(member);
    if (it == object.end()) {
        platform::LogWarning("%s: no \"%s\"; the built-in colour is used", where.c_str(), member);
        return;
    }
    if (!it->is_string() || !Color::FromHex(it->get<std::string>(), out))
        platform::LogWarning("%s: \"%s\" is not a colour like \"#RRGGBB\"; the built-in colour is used",
                             where.c_str(), member);
}

// Fills `theme` by laying the file's members over a full copy of the built-in theme, so a member
// that is absent or unusable already holds its fallback. On false, `theme` may be half filled and
// the caller has to drop it.
bool ReadTheme(const OrderedJson& object, const std::string& where, Theme& theme) {
    if (!object.is_object()) {
        platform::LogError("%s: a theme must be an object; it is left out", where.c_str());
        return false;
    }
    theme = ThemeCatalog::DefaultTheme();
    // The built-in pairs are removed, so the emptiness test at the end sees only pairs that came
    // from the file.
    theme.paintColors.clear();
    if (const auto it = object.find("name"); it != object.end() && it->is_string())
        theme.name = it->get<std::string>();
    // Built after the name is read so that each later warning carries it. A theme without a usable
    // name keeps the built-in one, both here and in the catalogue.
    const std::string label = where + " (" + theme.name + ")";
    ReadColor(object, "path", theme.path, label);
    ReadColor(object, "pillar", theme.pillar, label);
    ReadColor(object, "obstacle0", theme.obstacle0, label);
    ReadColor(object, "obstacle1", theme.obstacle1, label);
    ReadColor(object, "paint", theme.paint, label);
    ReadColor(object, "fog", theme.fog, label);
    ReadColor(object, "camera", theme.camera, label);
    ReadColor(object, "coin", theme.coin, label);
    ReadColor(object, "arrow", theme.arrow, label);
    // This colour is optional: the check keeps ReadColor from warning about a theme that simply
    // omits it.
    if (object.contains("uiMainColor")) ReadColor(object, "uiMainColor", theme.uiMainColor, label);
    if (const auto it = object.find("offsetX"); it != object.end()) {
        if (it->is_number())
            theme.offsetX = it->get<float>();
        else
            platform::LogWarning("%s: \"offsetX\" is not a number; 1 is used", label.c_str());
    }
    const auto pairs = object.find("paintColors");
    if (pairs != object.end() && pairs->is_array()) {
        for (std::size_t i = 0; i < pairs->size(); ++i) {
            const OrderedJson& pair = (*pairs)[i];
            const std::string pairLabel = label + " paintColors[" + std::to_string(i) + "]";
            if (!pair.is_object()) {
                platform::LogWarning("%s is not an object; it is left out", pairLabel.c_str());
                continue;
            }
            // Both halves start as the theme's own paint colour, so "paint" has to be read before
            // this loop. A pair with only "spill" therefore gets that paint colour as its top.
            Theme::SpillColor spill{theme.paint, theme.paint};
            ReadColor(pair, "spill", spill.spill, pairLabel);
            ReadColor(pair, "top", spill.top, pairLabel);
            theme.paintColors.push_back(spill);
        }
    }
    // A "paintColors" member that is missing, not an array, or without a single object ends up
    // here too, as none of them adds a pair.
    if (theme.paintColors.empty()) {
        platform::LogError(
            "%s: no paint pairs in \"paintColors\"; the theme cannot be applied and is left out",
            label.c_str());
        return false;
    }
    return true;
}

// The index in `current` stays at its default of 0, which is the one theme added here.
ThemeCatalogData Fallback() {
    ThemeCatalogData data;
    data.themes.push_back(ThemeCatalog::DefaultTheme());
    return data;
}

} // namespace

// Serves both as the base that ReadTheme overlays and as the only theme of Fallback. Fallback
// skips the test for paint pairs, so this list must keep at least one.
Theme ThemeCatalog::DefaultTheme() {
    Theme t;
    t.name = "Lagoon";
    t.path = Hex("#1D4E6E");
    t.pillar = Hex("#173F5A");
    t.obstacle0 = Hex("#FF6B5E");
    t.obstacle1 = Hex("#FFF4E0");
    t.paint = Hex("#5EE0D3");
    t.fog = Hex("#8FDDF5");
    t.camera = Hex("#8FDDF5");
    t.coin = Hex("#FFD23F");
    t.arrow = Hex("#FFFFFF");
    t.uiMainColor = Hex("#103349");
    t.paintColors = {
        {Hex("#2EC4B6"), Hex("#5EE0D3")}, {Hex("#7B61FF"), Hex("#A593FF")}, {Hex("#8BD12F"), Hex("#B4EA5E")}};
    t.offsetX = 1.0f;
    return t;
}

ThemeCatalogData ThemeCatalog::Parse(std::string_view text, std::string_view source) {
    const std::string where(source);
    OrderedJson doc;
    std::string error;
    if (!platform::ParseJsonText(text, doc, &error)) {
        platform::LogError("%s is not JSON (%s); the built-in theme is used", where.c_str(), error.c_str());
        return Fallback();
    }
    const auto list = doc.is_object() ? doc.find("themes") : doc.end();
    // The tests run in this order because `list` may only be dereferenced once it is known not to
    // be the end iterator.
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        platform::LogError("%s has no \"themes\" list; the built-in theme is used", where.c_str());
        return Fallback();
    }
    ThemeCatalogData data;
    for (std::size_t i = 0; i < list->size(); ++i) {
        Theme theme;
        // The label uses the position in the file, which can differ from the index in data.themes
        // once an earlier theme has been left out.
        if (ReadTheme((*list)[i], where + " themes[" + std::to_string(i) + "]", theme))
            data.themes.push_back(std::move(theme));
    }
    if (data.themes.empty()) {
        platform::LogError("%s: no usable theme; the built-in theme is used", where.c_str());
        return Fallback();
    }
    // Looked up only after unusable themes are gone, so the index fits data.themes. If the file
    // lists A, B and C, A is left out and "current" is "C", the result is 1. With equal names the
    // first one wins, and without the member the index stays 0 with no warning.
    if (const auto it = doc.find("current"); it != doc.end()) {
        const std::string wanted = it->is_string() ? it->get<std::string>() : std::string();
        bool found = false;
        for (std::size_t i = 0; i < data.themes.size() && !found; ++i)
            if (data.themes[i].name == wanted) {
                data.current = static_cast<int>(i);
                found = true;
            }
        if (!found)
            platform::LogWarning("%s: \"current\" names no theme; the first one is used", where.c_str());
    }
    return data;
}

ThemeCatalogData ThemeCatalog::Load(const std::string& path) {
    std::string text;
    if (!platform::ReadTextFile(path, text)) {
        platform::LogError("%s cannot be opened; the built-in theme is used", path.c_str());
        return Fallback();
    }
    return Parse(text, path);
}

} // namespace scene
