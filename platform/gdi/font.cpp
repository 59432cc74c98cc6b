/*
 * Turns a LOGFONT into a font file, pixel metrics and one-bit glyphs. Creating a font only stores
 * its description; RealizedFont does the work at first use, through Realize, which finds a file
 * with fontconfig and builds or reuses a RealFont. The RealFont constructor opens that file with
 * FreeType and sets size, slant and emboldening before it measures characters, because a glyph
 * once rendered is kept. File lookups, realised fonts and the FreeType library last until the
 * process ends, so references handed out stay valid.
 */
#include "gdi/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <strings.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <tuple>

#include "base/codepage.h"
#include "base/platformini.h"
#include "gdi/gdiobj.h"

namespace platform::gdi {

namespace {

// Decides which substitute families FindFontFile tries.
enum class Look { Sans, Serif, Mono };

// The faces that programs of the platform ask for, by the look they have.
Look LookOf(const char* face, bool fixedPitch) {
    static const char* const mono[] = {"courier", "courier new", "terminal", "fixedsys", "lucida console"};
    static const char* const serif[] = {"times new roman", "tms rmn", "times", "ms serif", "roman"};
    for (const char* name : mono)
        if (strcasecmp(face, name) == 0) return Look::Mono;
    for (const char* name : serif)
        if (strcasecmp(face, name) == 0) return Look::Serif;
    // The requested pitch matters only for a face in neither list.
    return fixedPitch ? Look::Mono : Look::Sans;
}

// FindFontFile does not look these names up as installed families. Without a setting for them they
// go straight to the substitutes for their look.
bool IsPlatformFace(const char* face) {
    static const char* const names[] = {
        "ms sans serif", "helv",     "system", "courier", "courier new", "terminal", "fixedsys",    "times new roman",
        "tms rmn",       "ms serif", "arial",  "modern",  "roman",       "script",   "small fonts", "symbol"};
    for (const char* name : names)
        if (strcasecmp(face, name) == 0) return true;
    return false;
}

// A font can carry several family names, so each is compared until the index runs out.
bool HasFamily(FcPattern* p, const std::string& family) {
    FcChar8* s = nullptr;
    for (int i = 0; FcPatternGetString(p, FC_FAMILY, i, &s) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(s), family.c_str()) == 0) return true;
    return false;
}

// The best file of a family; with `exact`, none when fontconfig would
// substitute another family for it.
bool Match(const std::string& family, bool bold, bool italic, bool exact, FontFile* out) {
    // Runs once, and a failure is remembered: later calls return false without trying again.
    static const bool ready = [] {
        if (!FcInit()) return false;
        // Keeps no fontconfig object of its own, so its caches can go at exit
        // (and leak checkers stay quiet).
        std::atexit(FcFini);
        return true;
    }();
    if (!ready) return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // fontconfig expects both substitutions to be applied to a pattern before FcFontMatch is
    // called.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    bool ok = false;
    // The string belongs to match, so it has to be copied into *out before match is destroyed.
    FcChar8* file = nullptr;
    // FcFontMatch returns the nearest font it has, whatever its family, so an exact request must
    // check the name.
    if ((!exact || HasFamily(match, family)) && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // These values stand when the match lacks a property. The weight and slant read here
        // describe the file found, not the request, which is how RealFont knows what it must
        // imitate.
        int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        FcChar8* name = nullptr;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(match, FC_SLANT, 0, &slant);
        FcPatternGetString(match, FC_FAMILY, 0, &name);
        *out = FontFile{reinterpret_cast<const char*>(file), index, name ? reinterpret_cast<const char*>(name) : "",
                        weight >= FC_WEIGHT_DEMIBOLD, slant != FC_SLANT_ROMAN};
        ok = true;
    }
    FcPatternDestroy(match);
    return ok;
}

}  // namespace

// Tries the configured family, then the requested face, then two families of the same look, and
// last a generic name. "Arial" with no setting goes to Liberation Sans, DejaVu Sans and then
// sans-serif. If nothing matches, the result has an empty path, which RealFont accepts.
FontFile FindFontFile(const char* face, bool bold, bool italic, bool fixedPitch) {
    face = face ? face : "";
    std::vector<std::string> exact;
    if (*face) {
        std::string chosen = PlatformSetting("Fonts", face, "");
        // An absolute path bypasses fontconfig. Its style is unknown here and reported as plain,
        // so a bold or italic request is imitated on top of the file.
        if (!chosen.empty() && chosen[0] == '/') return FontFile{chosen, 0, chosen, false, false};
        if (!chosen.empty()) exact.push_back(chosen);
        if (!IsPlatformFace(face)) exact.push_back(face);
    }
    Look look = LookOf(face, fixedPitch);
    const char* generic = "sans-serif";
    if (look == Look::Sans) exact.insert(exact.end(), {"Liberation Sans", "DejaVu Sans"});
    if (look == Look::Serif) {
        exact.insert(exact.end(), {"Liberation Serif", "DejaVu Serif"});
        generic = "serif";
    }
    if (look == Look::Mono) {
        exact.insert(exact.end(), {"Liberation Mono", "DejaVu Sans Mono"});
        generic = "monospace";
    }
    FontFile file;
    for (const std::string& family : exact)
        if (Match(family, bold, italic, true, &file)) return file;
    // Not exact, so whatever fontconfig substitutes is accepted.
    if (Match(generic, bold, italic, false, &file)) return file;
    return FontFile{};
}

namespace {

// Null when FreeType cannot start; RealFont then keeps a layout but draws nothing.
FT_Library Library() {
    struct Holder {
        FT_Library lib = nullptr;
        Holder() {
            if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        }
    };
    // Left to the end of the process: realised fonts live as long.
    static Holder* holder = new Holder;
    return holder->lib;
}

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int Round(double v) { return int(std::lround(v)); }

}  // namespace

// Owns the FreeType face, which may be null. Library is never torn down, so it outlives each face
// released here.
struct RealFont::Face {
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

RealFont::RealFont(const FontFile& file, const LOGFONT& log) : file_(file), face_(std::make_unique<Face>()) {
    // Realize uses the same threshold, so the file was looked up for the boldness judged here.
    bool bold = log.lfWeight >= 600;
    metrics_.weight = log.lfWeight > 0 ? log.lfWeight : FW_NORMAL;
    metrics_.italic = log.lfItalic != 0;
    metrics_.fixedPitch = (log.lfPitchAndFamily & 3) == FIXED_PITCH;
    metrics_.family = BYTE(log.lfPitchAndFamily & 0xF0);

    // A height of 0 asks for the usual size, that of the system font.
    int requested = log.lfHeight == 0 ? 16 : log.lfHeight;
    requested = std::clamp(requested, -512, 512);

    FT_Library lib = Library();
    FT_Face face = nullptr;
    if (lib && !file.path.empty() && FT_New_Face(lib, file.path.c_str(), file.index, &face) == 0)
        face_->face = face;
    else
        face = nullptr;

    // Proportions used when no face could be opened: a height of 16 then gives an em of 16, an
    // ascent of 13 and a descent of 3.
    double ascUnits = 0.8, descUnits = 0.2, upem = 1.0, lineGap = 0;
    if (face && face->units_per_EM > 0) {
        upem = face->units_per_EM;
        ascUnits = face->ascender;
        // FreeType gives the descender as negative below the baseline; here it is a positive
        // depth.
        descUnits = -face->descender;
        auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
        // FreeType marks a missing OS/2 table with version 0xFFFF. The sum must be above zero
        // because it becomes a divisor below.
        if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
            ascUnits = os2->usWinAscent;
            descUnits = os2->usWinDescent;
        }
        // Only the part of the line gap that the cell does not already cover counts. With a gap of
        // 100, a cell of 1200 and an ascender to descender distance of 1100, nothing is left.
        if (hhea)
            lineGap = std::max(0.0, hhea->Line_Gap - ((ascUnits + descUnits) - (hhea->Ascender - hhea->Descender)));
    }

    // Negative heights are character heights (the em), positive ones whole
    // cells. The em is a whole number of pixels, so that the hints put every
    // stem and baseline on a pixel and the strokes come out as crisp as the
    // bitmap fonts of the time.
    double ppem;
    // With 1000 units to the em, an ascent of 900 and a descent of 300, a height of -16 gives an
    // em of 16, an ascent of 14 and a descent of 5, so the cell is 19 high.
    if (requested < 0) {
        ppem = -requested;
        metrics_.ascent = Round(ascUnits * ppem / upem);
        metrics_.descent = Round(descUnits * ppem / upem);
    } else {
        // With the same units a height of 16 gives an em of 13 and an ascent of 12. The descent is
        // the remainder, 4, so that rounding cannot change the requested cell height.
        ppem = std::max(1, Round(requested * upem / (ascUnits + descUnits)));
        metrics_.ascent = std::min(requested, Round(ascUnits * ppem / upem));
        metrics_.descent = requested - metrics_.ascent;
    }
    metrics_.height = metrics_.ascent + metrics_.descent;
    metrics_.internalLeading = std::max(0, metrics_.height - Round(ppem));
    metrics_.externalLeading = Round(lineGap * ppem / upem);

    double scale = ppem / upem;
    int ulPos = 1, ulThick = 1, stPos = metrics_.ascent / 3, stThick = 1;
    if (face) {
        // The size is in 64ths of a point, and at 72 dots an inch a point is a pixel: an em of 16
        // is passed as 1024.
        FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(ppem * 64)), 72, 72);
        if (metrics_.italic && !file.italic) {
            // FreeType matrices are 16.16 fixed point, so 0x03800 moves a point right by 0.21875
            // of its height: 3.5 pixels at 16 above the baseline.
            FT_Matrix shear{0x10000, 0x03800, 0, 0x10000};
            FT_Set_Transform(face, &shear, nullptr);
        }
        emboldenSelf_ = bold && !file.bold;
        // The font's position is negative below the baseline, so it is negated into a distance
        // downwards, of at least one pixel.
        ulPos = std::max(1, Round(-face->underline_position * scale));
        ulThick = std::max(1, Round(face->underline_thickness * scale));
        if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
            stPos = std::max(1, Round(os2->yStrikeoutPosition * scale));
            stThick = std::max(1, Round(os2->yStrikeoutSize * scale));
        }
    }
    metrics_.underlineHeight = ulThick;
    // The position marks the middle of the line, hence half the thickness is taken off. The line
    // is first kept inside the cell and then below the baseline; the second rule wins when the
    // descent is too small for both.
    metrics_.underlineTop = std::min(metrics_.ascent + ulPos - ulThick / 2, metrics_.height - ulThick);
    metrics_.underlineTop = std::max(metrics_.underlineTop, metrics_.ascent);
    metrics_.strikeHeight = stThick;
    metrics_.strikeTop = std::max(0, metrics_.ascent - stPos);

    int letters = 0;
    // Has to follow the size, shear and emboldenSelf_ settings above, since they shape the glyphs
    // that GlyphOf keeps.
    for (unsigned c = 'a'; c <= 'z'; ++c) letters += Advance(BYTE(c)) + Advance(BYTE(c - 'a' + 'A'));
    // Adding half of 52 rounds to the nearest pixel: a sum of 390, or 7.5 a letter, gives 8.
    metrics_.aveCharWidth = (letters + 26) / 52;
    for (unsigned c = 0x20; c <= 0xFF; ++c) metrics_.maxCharWidth = std::max(metrics_.maxCharWidth, Advance(BYTE(c)));
}

// Defined here because the unique_ptr can delete Face only where that type is complete.
RealFont::~RealFont() = default;

// Renders a character at its first use. The glyph has its own allocation, and the reference is
// good as long as this font.
const Glyph& RealFont::GlyphOf(unsigned char c) const {
    if (!glyphs_[c]) glyphs_[c] = std::make_unique<Glyph>(Render(c));
    return *glyphs_[c];
}

Glyph RealFont::Render(unsigned char c) const {
    Glyph g;
    if (c < 0x20) return g;  // control characters take no room
    FT_Face face = face_->face;
    if (!face) {
        // No font on the system: keep the text's layout, draw nothing.
        g.advance = std::max(1, metrics_.height / 2);
        return g;
    }
    // The text is in the ANSI code page while the font is asked by Unicode. A character the font
    // lacks gives index 0, which loads the font's missing-glyph shape instead of failing.
    FT_UInt index = FT_Get_Char_Index(face, FT_ULong(UnicodeFromAnsi(c)));
    // Hinted for one bit a pixel: every pixel is ink or paper, as on the
    // screens of the time, with no blended edge.
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) != 0) return g;
    FT_GlyphSlot slot = face->glyph;
    int extra = 0;
    if (emboldenSelf_ && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // Outlines are in 64ths of a pixel, so this thickens strokes by one pixel sideways and not
        // upwards. The slot's advance does not grow with it, which extra makes up for.
        FT_Outline_EmboldenXY(&slot->outline, 64, 0);
        extra = 1;
    }
    // Rounds 64ths to whole pixels: 480, or 7.5 pixels, gives 8. Set before rendering, so that a
    // glyph that fails to render still takes its room in the line.
    g.advance = int((slot->advance.x + 32) >> 6) + extra;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return g;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.pixel_mode != FT_PIXEL_MODE_MONO) return g;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int(bm.width);
    g.height = int(bm.rows);
    // One byte a pixel, 0 or 255, with rows packed from the top down.
    g.coverage.resize(size_t(g.width) * size_t(g.height));
    for (int y = 0; y < g.height; ++y) {
        // With a negative pitch the top row lies last in memory. For 3 rows and a pitch of -2, y =
        // 0 reads at offset 4 and y = 2 at offset 0.
        const unsigned char* row = bm.buffer + (bm.pitch >= 0 ? y : y - g.height + 1) * bm.pitch;
        uint8_t* out = g.coverage.data() + size_t(y) * size_t(g.width);
        // Mono rows hold eight pixels a byte, leftmost in the highest bit: x = 10 is bit 5 of byte
        // 1. Gray values are cut at 128, so no partial coverage remains.
        for (int x = 0; x < g.width; ++x)
            out[x] = bm.pixel_mode == FT_PIXEL_MODE_GRAY ? (row[x] >= 128 ? 255 : 0)
                                                         : ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255;
    }
    return g;
}

const RealFont& Realize(const LOGFONT& log) {
    bool bold = log.lfWeight >= 600;
    bool italic = log.lfItalic != 0;
    bool fixed = (log.lfPitchAndFamily & 3) == FIXED_PITCH;
    char face[LF_FACESIZE + 1] = {};
    // The buffer is one byte longer than the field, so the name ends in a zero even if it fills
    // the field.
    std::memcpy(face, log.lfFaceName, LF_FACESIZE);
    std::string name = face;
    // Face names are compared without regard to case, so spellings of one name share an entry.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    using FileKey = std::tuple<std::string, bool, bool, bool>;
    static auto* files = new std::map<FileKey, FontFile>;
    FileKey fileKey{name, bold, italic, fixed};
    auto found = files->find(fileKey);
    // An empty result is stored too, so a failed search is not repeated.
    if (found == files->end()) found = files->emplace(fileKey, FindFontFile(face, bold, italic, fixed)).first;
    const FontFile& file = found->second;

    using Key = std::tuple<std::string, int, int, bool, bool, bool, BYTE>;
    static auto* cache = new std::map<Key, std::unique_ptr<RealFont>>;
    // Keyed by the file found and not by the face asked for, so two names that lead to one file
    // can share a font. Width, escapement, underline and strikeout are left out, as the
    // constructor does not read them.
    Key key{file.path, file.index, log.lfHeight, bold, italic, fixed, BYTE(log.lfPitchAndFamily & 0xF0)};
    auto& slot = (*cache)[key];
    if (!slot) slot = std::make_unique<RealFont>(file, log);
    return *slot;
}

const RealFont& RealizedFont(HFONT font) {
    auto* data = FindObjectData<FontData>(font);
    // A handle that is no font draws with the system font, which must therefore exist as a font
    // object.
    if (!data) data = FindObjectData<FontData>(GetStockObject(SYSTEM_FONT));
    // The pointer can be kept in the object because Realize never removes a font from its cache.
    if (!data->real) data->real = &Realize(data->log);
    return *data->real;
}

}  // namespace platform::gdi

using namespace platform::gdi;

HFONT WINAPI CreateFontIndirect(const LOGFONT FAR* font) {
    if (!font) return 0;
    LOGFONT lf = *font;
    // Ends the name in the copy; the caller's structure stays as it was.
    lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    return AddObject(GdiObject{FontData{lf}});
}

HFONT WINAPI CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                        BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                        BYTE pitchAndFamily, LPCSTR face) {
    LOGFONT lf{};
    // Narrowing keeps the sign of 16-bit values: 65520 becomes -16, a character height and not a
    // cell height.
    lf.lfHeight = int16_t(height);
    lf.lfWidth = int16_t(width);
    lf.lfEscapement = int16_t(escapement);
    lf.lfOrientation = int16_t(orientation);
    lf.lfWeight = int16_t(weight);
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    // The structure starts zeroed and its last byte is not written, so a long name is cut and
    // still terminated. A null face leaves the name empty, and the pitch then decides the look.
    if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}
