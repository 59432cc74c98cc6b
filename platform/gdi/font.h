// Fonts: a LOGFONT realised as a free TrueType face found through
// fontconfig at a pixel size, with its Windows-style metrics and a cache of
// the glyphs it has rendered.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "win16/gdi.h"

namespace platform::gdi {

// One rendered character: coverage 0 or 255 a pixel, placed relative to
// the pen on the baseline (`top` rows above it, `left` columns right of it).
struct Glyph {
    int advance = 0;
    int left = 0, top = 0;
    int width = 0, height = 0;
    std::vector<uint8_t> coverage;
};

struct FontMetrics {
    int height = 0;  // the cell: ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    bool fixedPitch = false;
    BYTE family = FF_SWISS;
    int underlineTop = 0;  // rows below the cell's top
    int underlineHeight = 1;
    int strikeTop = 0;
    int strikeHeight = 1;
};

// Where a face name leads: a font file and the style it has of its own.
struct FontFile {
    std::string path;
    int index = 0;
    std::string family;
    bool bold = false;
    bool italic = false;
};

// The file that fontconfig finds for a face name; empty path when the
// system has no font at all.
FontFile FindFontFile(const char* face, bool bold, bool italic, bool fixedPitch);

class RealFont {
public:
    RealFont(const FontFile& file, const LOGFONT& log);
    ~RealFont();
    RealFont(const RealFont&) = delete;
    RealFont& operator=(const RealFont&) = delete;

    const FontMetrics& Metrics() const { return metrics_; }
    const FontFile& File() const { return file_; }
    // A character of code page 1252.
    const Glyph& GlyphOf(unsigned char c) const;
    int Advance(unsigned char c) const { return GlyphOf(c).advance; }

private:
    struct Face;
    Glyph Render(unsigned char c) const;

    FontFile file_;
    std::unique_ptr<Face> face_;
    bool emboldenSelf_ = false;
    FontMetrics metrics_;
    mutable std::array<std::unique_ptr<Glyph>, 256> glyphs_;
};

// Realised fonts are shared by every LOGFONT that asks for the same face,
// size and style, and live as long as the program.
const RealFont& Realize(const LOGFONT& log);

// The font selected into a DC (the system font for a handle that is none).
const RealFont& RealizedFont(HFONT font);

}  // namespace platform::gdi
