// TrueType faces through stb_truetype (Debian's libstb carries its implementation) and a shelf
// packed alpha atlas of the glyphs the UI shows.
#include "engine/ui/font.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>

#include <stb_truetype.h>

#include "engine/ui/sprite.h"

namespace engine::ui {
namespace {

// Finds two font faces on disk, keeps them loaded, measures their glyphs and packs rasterised
// bitmaps into one texture. Metrics, glyph lookups and the atlas all go through face(), which
// loads on first use and throws if it cannot, so any of them may throw. Code points from
// decodeUtf8 become glyph indices, and those indices key advances, kerning and bitmaps. Advances
// and kerning are cached in font units and scaled on each call, while the atlas holds a separate
// bitmap per style and pixel size. Once the atlas is full, its user must clear or grow it and
// request the glyphs again.
const char* fileName(FontStyle style) {
    return style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

// The order is the priority, since findFontFile takes the first hit. The override folder is
// searched directly, without the subfolders tried under each XDG entry.
std::vector<std::filesystem::path> fontFolders() {
    std::vector<std::filesystem::path> dirs;
    if (const char* own = std::getenv("BUSGAME_FONT_DIR"); own && *own) dirs.emplace_back(own);
    std::string xdg = std::getenv("XDG_DATA_DIRS") ? std::getenv("XDG_DATA_DIRS") : "";
    if (xdg.empty()) xdg = "/usr/local/share:/usr/share";
    size_t from = 0;
    // With the default list the first colon is at 16, so the next search starts at 17, finds none
    // and is clamped to the length, 27; from then becomes 28 and the loop ends. Empty entries are
    // skipped.
    while (from <= xdg.size()) {
        const size_t colon = std::min(xdg.find(':', from), xdg.size());
        const std::string base = xdg.substr(from, colon - from);
        if (!base.empty()) {
            dirs.push_back(std::filesystem::path(base) / "fonts/truetype/dejavu");  // Debian, Ubuntu
            dirs.push_back(std::filesystem::path(base) / "fonts/dejavu");           // Fedora, Arch
            dirs.push_back(std::filesystem::path(base) / "fonts/TTF");
        }
        from = colon + 1;
    }
    return dirs;
}

struct Face {
    // The info below points into these bytes, so they must not be resized or freed while the Face
    // is in use.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    // Looked up once each: the font's tables are slow to search and text asks again every frame.
    std::unordered_map<char32_t, int> glyphs;
    std::unordered_map<int, int> advances;               // font units
    std::unordered_map<std::uint64_t, int> kerningPairs;  // font units
};

std::unique_ptr<Face>& faceSlot(FontStyle style) {
    static std::unique_ptr<Face> faces[2];
    return faces[style == FontStyle::Bold ? 1 : 0];
}

// The slot is filled only after a successful load, so a failed call leaves it empty and the next
// call searches the disk again.
Face& face(FontStyle style) {
    auto& slot = faceSlot(style);
    if (slot) return *slot;
    const std::filesystem::path path = findFontFile(style);
    if (path.empty()) {
        std::string where;
        for (const auto& d : fontFolders()) where += (where.empty() ? "" : ", ") + d.string();
        throw FontMissingError(std::string("the UI font ") + fileName(style) + " was not found (looked in " + where +
                               "); install the Debian package fonts-dejavu-core or point BUSGAME_FONT_DIR at a "
                               "folder that holds it");
    }
    auto f = std::make_unique<Face>();
    // Read in one go: a character at a time costs a hundredth of a second at every start.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so tellg gives the size. A file that fails to open or is
    // empty leaves no data, which becomes offset -1 and the same exception as a malformed font.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    f->data.resize(size > 0 ? static_cast<size_t>(size) : 0);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(f->data.data()), static_cast<std::streamsize>(f->data.size()))) f->data.clear();
    const int offset = f->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(f->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->info, f->data.data(), offset))
        throw FontMissingError("the UI font " + path.string() + " cannot be read as a TrueType font");
    slot = std::move(f);
    return *slot;
}

// The pixel size is that of the em square, not of ascent plus descent. In a face with 2048 units
// per em, size 32 gives 1/64, so an advance of 1024 units is 16 pixels.
float scaleFor(const Face& f, int pixelSize) {
    return stbtt_ScaleForMappingEmToPixels(&f.info, static_cast<float>(pixelSize));
}

}  // namespace

std::filesystem::path findFontFile(FontStyle style) {
    for (const auto& dir : fontFolders()) {
        // The error-code overload turns a folder that cannot be examined into a miss instead of an
        // exception, and the search goes on.
        std::error_code ec;
        const auto p = dir / fileName(style);
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

void requireFonts() {
    face(FontStyle::Regular);
    face(FontStyle::Bold);
}

FontMetrics fontMetrics(FontStyle style, int pixelSize) {
    const Face& f = face(style);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&f.info, &asc, &desc, &gap);
    const float s = scaleFor(f, pixelSize);
    return {asc * s, desc * s, gap * s};
}

int glyphIndex(FontStyle style, char32_t codepoint) {
    Face& f = face(style);
    auto it = f.glyphs.find(codepoint);
    if (it == f.glyphs.end())
        it = f.glyphs.emplace(codepoint, stbtt_FindGlyphIndex(&f.info, static_cast<int>(codepoint))).first;
    return it->second;
}

float glyphAdvance(FontStyle style, int pixelSize, int glyph) {
    Face& f = face(style);
    auto it = f.advances.find(glyph);
    if (it == f.advances.end()) {
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&f.info, glyph, &adv, &lsb);
        it = f.advances.emplace(glyph, adv).first;
    }
    return it->second * scaleFor(f, pixelSize);
}

float kerning(FontStyle style, int pixelSize, int leftGlyph, int rightGlyph) {
    Face& f = face(style);
    // Left index in the high half, right in the low, because kerning depends on the order of the
    // pair. The inner casts to 32 bits stop a negative index from spreading its sign over the
    // other half.
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(leftGlyph)) << 32) |
                              static_cast<std::uint32_t>(rightGlyph);
    auto it = f.kerningPairs.find(key);
    if (it == f.kerningPairs.end())
        it = f.kerningPairs.emplace(key, stbtt_GetGlyphKernAdvance(&f.info, leftGlyph, rightGlyph)).first;
    return it->second * scaleFor(f, pixelSize);
}

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length, and 0 marks a byte that cannot start a
        // sequence. For E2 82 AC the length is 3 and cp goes from 0x2 to 0x82 to 0x20AC.
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Skipping just one byte lets decoding resume at the next valid lead byte. A string cut
        // off after E2 82 therefore yields two replacement characters.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

GlyphAtlas::GlyphAtlas(int size) {
    texture_.id = allocateTextureId();
    texture_.width = texture_.height = size;
    texture_.format = TextureFormat::Alpha8;
    texture_.pixels.assign(static_cast<size_t>(size) * size, 0);
    texture_.version = 1;
}

// Pointers returned by glyph() and texture coordinates copied from them are invalid after this.
// The version goes up so that a holder of the texture can tell its pixels changed.
void GlyphAtlas::clear() {
    glyphs_.clear();
    std::fill(texture_.pixels.begin(), texture_.pixels.end(), 0);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    full_ = false;
    ++texture_.version;
}

void GlyphAtlas::grow() {
    const int size = std::min(4096, texture_.width * 2);
    texture_.width = texture_.height = size;
    texture_.pixels.assign(static_cast<size_t>(size) * size, 0);
    clear();
}

// In an empty atlas a 20x30 glyph lands at (1,1) and moves shelfX_ to 21, so its neighbour starts
// at 22 and column 21 stays blank. The next shelf begins 31 rows down, placing its glyphs at y 32.
bool GlyphAtlas::place(glm::ivec2 size, glm::ivec2& at) {
    constexpr int kPad = 1;  // a blank texel between glyphs keeps filtering from bleeding
    if (shelfX_ + size.x + kPad > texture_.width) {
        shelfY_ += shelfHeight_ + kPad;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + size.y + kPad > texture_.height || size.x + kPad > texture_.width) return false;
    at = {shelfX_ + kPad, shelfY_ + kPad};
    shelfX_ += size.x + kPad;
    shelfHeight_ = std::max(shelfHeight_, size.y);
    return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::glyph(FontStyle style, int pixelSize, int index) {
    // Style, pixel size and index occupy separate bit ranges, so one glyph at two sizes gets two
    // entries. Only the low 16 bits of the size take part.
    const std::uint64_t key = (static_cast<std::uint64_t>(style) << 56) |
                              (static_cast<std::uint64_t>(pixelSize & 0xFFFF) << 32) |
                              static_cast<std::uint32_t>(index);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    const Face& f = face(style);
    const float s = scaleFor(f, pixelSize);
    Glyph g;
    g.advance = glyphAdvance(style, pixelSize, index);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&f.info, index, s, s, &x0, &y0, &x1, &y1);
    g.size = {std::max(0, x1 - x0), std::max(0, y1 - y0)};
    g.offset = {x0, y0};
    // Blanks such as a space take no room in the atlas but are still cached for their advance.
    if (g.size.x > 0 && g.size.y > 0) {
        glm::ivec2 at;
        // Nothing is cached on failure, so the same request can succeed after clear() or grow().
        if (!place(g.size, at)) {
            full_ = true;
            return nullptr;
        }
        stbtt_MakeGlyphBitmap(&f.info, &texture_.pixels[static_cast<size_t>(at.y) * texture_.width + at.x], g.size.x,
                              g.size.y, texture_.width, s, s, index);
        const glm::vec2 texSize(texture_.width, texture_.height);
        g.uvMin = glm::vec2(at) / texSize;
        g.uvMax = glm::vec2(at + g.size) / texSize;
        ++texture_.version;
    }
    // Map nodes do not move on a rehash, so this pointer survives later insertions.
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace engine::ui
