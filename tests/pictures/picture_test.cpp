/*
 * Checks the pictures library on sample WMF and EMF metafiles and on a small in-memory PNG. The
 * kind is detected from the bytes, Picture::fromBytes keeps a metafile's bytes and physical size,
 * and damaged input gives a null picture. Rendering is checked by counting dark pixels in chosen
 * areas of the image produced by toImage or painted by draw. main sets the offscreen platform when
 * none is given, so QGuiApplication starts without a display.
 */
#include "metafile_samples.h"
#include "picture.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>

#include <gtest/gtest.h>

using pictures::Kind;
using pictures::Picture;

namespace {

// An 8 × 4 red image encoded as PNG into a byte array, giving bitmap bytes without a file.
QByteArray pngBytes()
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// QRect's right and bottom are inclusive, so the loops cover the whole area. A pixel counts when
// its gray level is below 100 and its alpha above 128, so transparent pixels never count.
int darkPixels(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100 && qAlpha(image.pixel(x, y)) > 128)
                ++n;
    return n;
}

} // namespace

TEST(Pictures, KindIsReadFromTheContent)
{
    const struct {
        const char* name;
        QByteArray bytes;
        Kind kind;
    } cases[] = {
        {"placeable wmf", sampleWmf(), Kind::Wmf},
        {"bare wmf", pictures::bareWmf(sampleWmf()), Kind::Wmf},
        {"emf", sampleEmf(), Kind::Emf},
        {"png", pngBytes(), Kind::Bitmap},
        {"empty", QByteArray(), Kind::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pictures::sniff(c.bytes), c.kind) << c.name;
    // A placeable WMF has a 22-byte header in front of the bare metafile, and bareWmf removes
    // exactly that.
    EXPECT_EQ(pictures::bareWmf(sampleWmf()).size(), sampleWmf().size() - 22);
}

TEST(Pictures, MetafilesKeepTheirBytesAndTheirSize)
{
    for (const QByteArray& bytes : {sampleWmf(), sampleEmf()}) {
        const Picture p = Picture::fromBytes(bytes);
        ASSERT_FALSE(p.isNull());
        EXPECT_TRUE(p.isVector());
        EXPECT_EQ(p.bytes(), bytes);
        // Both samples measure 40 × 20 mm, within half a millimetre.
        EXPECT_NEAR(p.sizeMm().width(), 40.0, 0.5);
        EXPECT_NEAR(p.sizeMm().height(), 20.0, 0.5);
        // 40 mm at 254 dots per inch is 40 / 25.4 × 254 = 400 pixels, and 20 mm is 200.
        EXPECT_EQ(p.pixelSize(254), QSize(400, 200));
    }
    const Picture bitmap = Picture::fromBytes(pngBytes());
    ASSERT_FALSE(bitmap.isNull());
    EXPECT_FALSE(bitmap.isVector());
    EXPECT_EQ(bitmap.pixelSize(), QSize(8, 4));
}

TEST(Pictures, BrokenFilesAreRefused)
{
    // Two truncated metafiles, plain text and a cut PNG. A failure is labelled with the hex of the
    // first 8 bytes.
    const QByteArray cases[] = {sampleWmf().left(60), sampleEmf().left(100), QByteArray("not a picture at all"),
                                pngBytes().left(20)};
    for (const QByteArray& bytes : cases)
        EXPECT_TRUE(Picture::fromBytes(bytes).isNull()) << bytes.left(8).toHex().constData();
}

TEST(Pictures, MetafilesDrawTheirFrameAndTheirWord)
{
    for (const QByteArray& bytes : {sampleWmf(), sampleEmf()}) {
        const QImage image = Picture::fromBytes(bytes).toImage(QSize(400, 200), true);
        ASSERT_EQ(image.size(), QSize(400, 200));
        // Each area check needs a minimum count of dark pixels: the top band, the left band and
        // the middle of the image. The band under the word must be empty.
        EXPECT_GT(darkPixels(image, QRect(0, 0, 400, 30)), 200) << "the frame's top edge";
        EXPECT_GT(darkPixels(image, QRect(0, 0, 30, 200)), 100) << "the frame's left edge";
        EXPECT_GT(darkPixels(image, QRect(60, 60, 280, 90)), 300) << "the word";
        EXPECT_EQ(darkPixels(image, QRect(50, 160, 300, 15)), 0) << "nothing under the word";
    }
}

TEST(Pictures, DrawingKeepsProportionsInAWiderBox)
{
    QImage canvas(800, 200, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        // The painter is scoped so it ends before the canvas is read.
        Picture::fromBytes(sampleEmf()).draw(painter, QRectF(0, 0, 800, 200));
    }
    // A 2:1 picture in an 800 × 200 box is scaled to 400 × 200 and centred, leaving 200 blank
    // pixels on each side. Columns 0–179 stay white and columns 200–599 hold the drawing.
    EXPECT_EQ(darkPixels(canvas, QRect(0, 0, 180, 200)), 0) << "centred: the left margin is blank";
    EXPECT_GT(darkPixels(canvas, QRect(200, 0, 400, 200)), 500);
}

int main(int argc, char** argv)
{
    // A platform set in the environment is kept. Offscreen is only the default.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
