#include "font/FontFile.h"

#include <array>
#include <string>

#include "font/ByteOrder.h"
#include "font/FileTransaction.h"

namespace orvex {

namespace {

using std::to_string;

std::string GlyphPrefix(int code) {
    return "glyph " + to_string(code) + ": ";
}

std::string RowPrefix(int code, int y) {
    return "glyph " + to_string(code) + ", row " + to_string(y) + ": ";
}

Status DecodeGlyph(ByteSource& source, int code, Glyph& glyph) {
    std::array<std::uint8_t, 4> entry{};
    if (!source.Read(4 * std::int64_t(code), entry))
        return Status::Failure(GlyphPrefix(code) + "the file ends inside the block table");
    const std::int32_t offset = BytesToLong(entry);
    if (offset < 0)
        return Status::Failure(GlyphPrefix(code) + "its block offset " + to_string(offset) +
                               " is negative");
    std::array<std::uint8_t, 4> header{};
    if (!source.Read(offset, header))
        return Status::Failure(GlyphPrefix(code) + "its block at offset " + to_string(offset) +
                               " lies past the end of the file (" + to_string(source.Size()) +
                               " bytes)");
    glyph.Width = header[0];
    glyph.Height = header[1];
    glyph.ScreenX = header[2];
    glyph.ScreenY = header[3];
    glyph.Pixels = PixelGrid(glyph.Width, glyph.Height);

    std::int64_t at = std::int64_t(offset) + 4;
    std::array<std::uint8_t, 256> runs{};
    for (int y = 0; y < glyph.Height; ++y) {
        if (!source.Read(at, std::span(runs).first(1)))
            return Status::Failure(RowPrefix(code, y) + "the file ends before the row");
        const int count = runs[0];
        if (!source.Read(at + 1, std::span(runs).first(count)))
            return Status::Failure(RowPrefix(code, y) + "the file ends inside the row");
        at += 1 + count;
        int x = 0;
        bool ink = false;
        for (int i = 0; i < count; ++i, ink = !ink) {
            const int length = runs[i];
            if (x + length > glyph.Width)
                return Status::Failure(RowPrefix(code, y) +
                                       "its runs add up to more than its width " +
                                       to_string(glyph.Width));
            if (ink) glyph.Pixels.FillInk(x, y, length);
            x += length;
        }
    }
    return {};
}

Status CheckGlyphFits(const Glyph& glyph, int code) {
    const std::pair<const char*, int> values[] = {{"Width", glyph.Width},
                                                  {"Height", glyph.Height},
                                                  {"Screen X", glyph.ScreenX},
                                                  {"Screen Y", glyph.ScreenY}};
    for (const auto& [name, value] : values) {
        if (value < 0 || value > fontfile::kMaxValue)
            return Status::Failure(GlyphPrefix(code) + name + " is " + to_string(value) +
                                   ", and the font file holds only 0 to 255");
    }
    // Only a row of Width 255 can need more than 255 runs: one that starts with ink and
    // changes colour at every pixel.
    if (glyph.Width == fontfile::kMaxValue) {
        std::vector<std::uint8_t> row;
        for (int y = 0; y < glyph.Height; ++y) {
            row.clear();
            EncodeRow(glyph, y, row);
            if (row.size() > 1 + std::size_t(fontfile::kMaxValue))
                return Status::Failure(RowPrefix(code, y) +
                                       "it needs 256 runs, and the font file holds at most 255");
        }
    }
    return {};
}

}  // namespace

Result<GlyphTable> DecodeFont(ByteSource& source) {
    GlyphTable table;
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        if (Status decoded = DecodeGlyph(source, code, table[code]); !decoded) return decoded;
    }
    return table;
}

Result<GlyphTable> DecodeFont(std::span<const std::uint8_t> bytes) {
    MemorySource source(bytes);
    return DecodeFont(source);
}

Status CheckFontFits(const GlyphTable& table) {
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        if (Status fits = CheckGlyphFits(table[code], code); !fits) return fits;
    }
    return {};
}

void EncodeRow(const Glyph& glyph, int y, std::vector<std::uint8_t>& out) {
    const std::size_t countAt = out.size();
    out.push_back(0);
    const int width = glyph.Width;
    const bool gridCoversRow = glyph.Pixels.Columns() >= width && y < glyph.Pixels.Rows();
    int x = 0;
    bool ink = false;
    int runs = 0;
    while (x < width) {
        int end;
        if (gridCoversRow) {
            end = glyph.Pixels.NextChange(x, y, ink);
        } else {  // cells outside the grid read as transparent
            end = x;
            while (end < width && glyph.Pixels.IsInk(end, y) == ink) ++end;
        }
        out.push_back(std::uint8_t(end - x));
        ++runs;
        x = end;
        ink = !ink;
    }
    out[countAt] = std::uint8_t(runs);  // a count of 256 wraps; CheckFontFits refuses it first
}

Result<std::vector<std::uint8_t>> EncodeFont(const GlyphTable& table, FontWriteProgress* progress) {
    if (Status fits = CheckFontFits(table); !fits) return fits;
    std::vector<std::uint8_t> out(fontfile::kHeaderSize, 0);
    if (progress) progress->SetMin(0);
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        const Glyph& glyph = table[code];
        const std::size_t blockAt = out.size();
        out.push_back(std::uint8_t(glyph.Width));
        out.push_back(std::uint8_t(glyph.Height));
        out.push_back(std::uint8_t(glyph.ScreenX));
        out.push_back(std::uint8_t(glyph.ScreenY));
        if (progress) progress->SetMax(float(glyph.Height - 1));
        for (int y = 0; y < glyph.Height; ++y) {
            if (progress) progress->SetValue(float(y));
            EncodeRow(glyph, y, out);
        }
        if (progress) progress->SetValue(0);
        const auto entry = LongToBytes(std::int32_t(blockAt));
        std::copy(entry.begin(), entry.end(), out.begin() + 4 * code);
    }
    const auto end = LongToBytes(std::int32_t(out.size()));
    std::copy(end.begin(), end.end(), out.begin() + fontfile::kBlockTableSize);
    return out;
}

Result<GlyphTable> LoadFontFile(const std::filesystem::path& path) {
    Result<FileSource> source = FileSource::Open(path);
    if (!source) return source.status();
    return DecodeFont(source.value());
}

Status SaveFontFile(const std::filesystem::path& path, const GlyphTable& table,
                    FontWriteProgress* progress) {
    Result<std::vector<std::uint8_t>> bytes = EncodeFont(table, progress);
    if (!bytes) return bytes.status();
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    Result<NewFile> file = NewFile::Create(folder, "." + path.filename().string() + ".", 8, ".tmp");
    if (!file) return file.status();
    if (Status written = file->Write(bytes.value()); !written) return written;
    return file->CommitAs(path);
}

}  // namespace orvex
