// The browser build has no libstb to link: the two stb libraries the engine uses (the font
// baker and the PNG writer) are compiled here instead. The desktop takes Debian's library.
#ifdef CARCHASE_STB_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_truetype.h>
#endif
