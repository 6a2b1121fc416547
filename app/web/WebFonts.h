// The interface's fonts in the browser build: the faces cut to the translation table's characters at build
// time (tools/subset_fonts.py) and preloaded under /fonts.
#pragma once

#include "platform/ui/FontLibrary.h"

namespace web {

// Where the preloaded faces are; the CJK collection keeps the font library's face order (JP, KR, SC, TC).
platform::FontSources WebFontSources();

// One line saying which faces arrived (an error line for any missing); false when Latin is missing.
bool CheckWebFonts();

} // namespace web
