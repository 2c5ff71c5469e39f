// The font loader: the bytes as the interface's TrueType file, checked and baked into the atlas
// as the game does at its first text. Whatever the bytes, the answer is a font or an error line,
// never a crash inside stb_truetype.
#include "engine/ui/Font.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::LoadAsFile("font.ttf", data, size, [](const std::string& path) {
        engine::Font font(path);
        (void)font.MeasureLine("Progress cannot be saved", 40.0f);
    });
    return 0;
}
