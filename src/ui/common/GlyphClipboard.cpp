#include "ui/common/GlyphClipboard.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QImageReader>
#include <QMimeData>
#include <algorithm>

namespace orvex::glyphclipboard {

namespace {

constexpr quint32 kMagic = 0x4F475931;       // "OGY1"
constexpr quint32 kRangeMagic = 0x4F475231;  // "OGR1"
constexpr int kCodeCount = 256;

int RowBytes(int columns) {
    return (columns + 7) / 8;
}

// Dark enough to be ink, and not see-through: pixel editors often leave a transparent
// background whose colour is black.
bool IsDark(QRgb pixel) {
    return qAlpha(pixel) >= 128 && qGray(pixel) < 128;
}

// Refuses a picture wider or taller than a glyph can be, with its size and the limit: cutting
// it would lose what the user pasted without a word.
Status CheckPictureFits(QSize size) {
    if (size.width() <= kMaxImageExtent && size.height() <= kMaxImageExtent) return {};
    return Failure(ErrorKind::DoesNotFit,
                   QCoreApplication::translate(
                       "GlyphClipboard",
                       "The picture on the clipboard is %1 x %2 pixels, larger than a glyph can "
                       "be: at most %3 x %3 pixels.")
                       .arg(size.width())
                       .arg(size.height())
                       .arg(kMaxImageExtent)
                       .toStdString());
}

// The size a picture on the clipboard states in its file header, read without decoding it: a
// picture too large for Qt to decode in memory still has its size told.
QSize StatedPictureSize(const QMimeData& data) {
    for (const QString& format : data.formats()) {
        if (!format.startsWith(QStringLiteral("image/")) &&
            format != QStringLiteral("application/x-qt-image"))
            continue;
        QByteArray bytes = data.data(format);
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        if (const QSize size = reader.size(); size.isValid()) return size;
    }
    return {};
}

}  // namespace

// Magic, the four metrics, the grid's extent, then the grid row by row, eight cells a byte
// with the leftmost in the lowest bit.
QByteArray Encode(const Glyph& glyph) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << kMagic << qint16(glyph.Width) << qint16(glyph.Height) << qint16(glyph.ScreenX)
        << qint16(glyph.ScreenY) << qint32(glyph.Pixels.Columns()) << qint32(glyph.Pixels.Rows());
    const PixelGrid& grid = glyph.Pixels;
    for (int y = 0; y < grid.Rows(); ++y) {
        for (int byte = 0; byte < RowBytes(grid.Columns()); ++byte) {
            quint8 cells = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (grid.IsInk(byte * 8 + bit, y)) cells |= quint8(1u << bit);
            out << cells;
        }
    }
    return bytes;
}

std::optional<Glyph> Decode(const QByteArray& bytes) {
    QDataStream in(bytes);
    quint32 magic = 0;
    qint16 width = 0, height = 0, screenX = 0, screenY = 0;
    qint32 columns = 0, rows = 0;
    in >> magic >> width >> height >> screenX >> screenY >> columns >> rows;
    if (in.status() != QDataStream::Ok || magic != kMagic) return std::nullopt;
    if (columns < 0 || rows < 0 || columns > 32767 || rows > 32767) return std::nullopt;
    // The grid is made only once the bytes are known to hold all of it.
    const qint64 header = in.device()->pos();
    if (bytes.size() - header != qint64(RowBytes(columns)) * rows) return std::nullopt;

    Glyph glyph;
    glyph.Width = width;
    glyph.Height = height;
    glyph.ScreenX = screenX;
    glyph.ScreenY = screenY;
    glyph.Pixels = PixelGrid(columns, rows);
    const auto* cells = reinterpret_cast<const quint8*>(bytes.constData() + header);
    for (int y = 0; y < rows; ++y, cells += RowBytes(columns))
        for (int x = 0; x < columns; ++x)
            if (cells[x / 8] >> (x % 8) & 1u) glyph.Pixels.Set(x, y, PixelGrid::kInk);
    return glyph;
}

QImage ToImage(const Glyph& glyph) {
    if (glyph.IsEmpty()) return {};
    QImage image(glyph.Width, glyph.Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < glyph.Height; ++y)
        for (int x = 0; x < glyph.Width; ++x)
            if (glyph.Pixels.IsInk(x, y)) image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

Result<Glyph> FromImage(const QImage& image) {
    const int width = image.width();
    const int height = image.height();
    if (Status fits = CheckPictureFits(image.size()); !fits) return fits.failure();
    Glyph glyph;
    glyph.Width = std::int16_t(width);
    glyph.Height = std::int16_t(height);
    glyph.Pixels = PixelGrid(width, height);
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (IsDark(line[x])) glyph.Pixels.Set(x, y, PixelGrid::kInk);
    }
    return glyph;
}

std::unique_ptr<QMimeData> ToMimeData(const Glyph& glyph) {
    auto data = std::make_unique<QMimeData>();
    data->setData(kMimeType, Encode(glyph));
    if (const QImage image = ToImage(glyph); !image.isNull()) data->setImageData(image);
    return data;
}

Result<Glyph> FromMimeData(const QMimeData* data) {
    if (data != nullptr && data->hasFormat(kMimeType)) {
        if (std::optional<Glyph> glyph = Decode(data->data(kMimeType))) return *glyph;
    }
    if (data != nullptr && data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull()) return FromImage(image);
        if (Status fits = CheckPictureFits(StatedPictureSize(*data)); !fits) return fits.failure();
    }
    return Failure(ErrorKind::NotFound,
                   QCoreApplication::translate("GlyphClipboard",
                                               "The clipboard holds no glyph or picture to paste.")
                       .toStdString());
}

// Magic, the count, then each glyph's distance and its bytes as Encode gives them, after
// their length.
QByteArray EncodeRange(const GlyphRange& range) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << kRangeMagic << quint16(range.size());
    for (const RangeGlyph& each : range) out << quint8(each.offset) << Encode(each.glyph);
    return bytes;
}

std::optional<GlyphRange> DecodeRange(const QByteArray& bytes) {
    QDataStream in(bytes);
    quint32 magic = 0;
    quint16 count = 0;
    in >> magic >> count;
    if (in.status() != QDataStream::Ok || magic != kRangeMagic) return std::nullopt;
    if (count < 1 || count > kCodeCount) return std::nullopt;
    GlyphRange range;
    for (int i = 0; i < count; ++i) {
        quint8 offset = 0;
        QByteArray glyphBytes;
        in >> offset >> glyphBytes;
        if (in.status() != QDataStream::Ok) return std::nullopt;
        // Distances ascend from 0, so no code is given twice and none lies past the last.
        if (i == 0 ? offset != 0 : int(offset) <= range.back().offset) return std::nullopt;
        std::optional<Glyph> glyph = Decode(glyphBytes);
        if (!glyph) return std::nullopt;
        range.push_back({int(offset), *std::move(glyph)});
    }
    if (!in.atEnd()) return std::nullopt;
    return range;
}

std::unique_ptr<QMimeData> ToMimeData(const GlyphRange& range) {
    if (range.empty()) return std::make_unique<QMimeData>();
    std::unique_ptr<QMimeData> data = ToMimeData(range.front().glyph);
    if (range.size() > 1) data->setData(kRangeMimeType, EncodeRange(range));
    return data;
}

Result<GlyphRange> RangeFromMimeData(const QMimeData* data) {
    if (data != nullptr && data->hasFormat(kRangeMimeType))
        if (std::optional<GlyphRange> range = DecodeRange(data->data(kRangeMimeType)))
            return *std::move(range);
    Result<Glyph> glyph = FromMimeData(data);
    if (!glyph) return glyph.failure();
    return GlyphRange{{0, std::move(glyph).value()}};
}

}  // namespace orvex::glyphclipboard
