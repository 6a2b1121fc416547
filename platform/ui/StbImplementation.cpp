// The one place stb_rect_pack and stb_truetype are compiled (the glyph atlas and the font library use them).
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
