// The preloaded font files and the start-up check of them.
#include "app/web/WebFonts.h"

#include <string>
#include <utility>

#include <sys/stat.h>

#include "platform/log/Log.h"

namespace web {
namespace {

// Names the four preloaded faces and measures each with stat: a failed stat gives -1, which is
// logged as an error for that face, while only a missing Latin face makes the check return false.
long FileSize(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

} // namespace

platform::FontSources WebFontSources() {
    platform::FontSources s;
    s.latin = "/fonts/latin.ttf";
    s.thai = "/fonts/thai.ttf";
    s.cjk = "/fonts/cjk.ttc";
    s.icons = "/fonts/icons.ttf";
    return s;
}

bool CheckWebFonts() {
    const platform::FontSources s = WebFontSources();
    const long latin = FileSize(s.latin), thai = FileSize(s.thai), cjk = FileSize(s.cjk);
    const long icons = FileSize(s.icons);
    for (const auto& [path, size] :
         {std::pair{s.latin, latin}, {s.thai, thai}, {s.cjk, cjk}, {s.icons, icons}})
        if (size < 0) platform::LogError("web: the font %s is missing from the page's data", path.c_str());
    // Integer division turns the -1 of a missing face into 0 KB, as for a file under 1024 bytes;
    // the error lines above tell the two apart.
    platform::Log("web: fonts latin %ld KB, thai %ld KB, cjk %ld KB, icons %ld KB", latin / 1024, thai / 1024,
                  cjk / 1024, icons / 1024);
    return latin >= 0;
}

} // namespace web
