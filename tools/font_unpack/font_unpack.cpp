// font-unpack: writes a font file as plain OpenType, as FreeType reads it.
//
//     font-unpack IN OUT
//
// The typefaces come as WOFF, whose tables are compressed: every program
// start would inflate them again. FreeType reads a WOFF file into the
// OpenType font it was packed from; that font is written out unchanged, so
// the program compiles in fonts it can read without unpacking.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: font-unpack IN OUT\n");
        return 2;
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &face) != 0) {
        std::fprintf(stderr, "font-unpack: %s is not a font FreeType can read\n", argv[1]);
        return 1;
    }
    // Tag 0 stands for the whole font rather than one of its tables.
    FT_ULong length = 0;
    std::vector<FT_Byte> font;
    if (FT_Load_Sfnt_Table(face, 0, 0, nullptr, &length) == 0 && length > 0) {
        font.resize(length);
        if (FT_Load_Sfnt_Table(face, 0, 0, font.data(), &length) != 0)
            font.clear();
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (font.empty()) {
        std::fprintf(stderr, "font-unpack: %s holds no OpenType font\n", argv[1]);
        return 1;
    }
    FILE* out = std::fopen(argv[2], "wb");
    if (!out || std::fwrite(font.data(), 1, font.size(), out) != font.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "font-unpack: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
