// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Picture loading: the loader's choice of decoder and its error texts, JPEG
// decoding and its refusals, a hidden control's JPEG decoded only when shown,
// the GIF sprite loader, and every file of the robustness corpus.
#include "Controls.h"
#include "Exception.h"
#include "Form.h"
#include "Peers.h"
#include "PictureDecoder.h"
#include "ProcessorTime.h"

#include <QDir>
#include <QPainter>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <jerror.h>

namespace {

// Builds the text the JPEG code throws, for libjpeg's JWRN_ warning codes as well as its JERR_
// ones, so the tests name the code and the wording stands in one place.
QString jpegError(int code)
{
    return QString("JPEG error #%1").arg(code);
}

// What a load gave: the picture's size, or the error's text.
// A GIF sprite as it shows: its frame on a transparent screen.
QImage shown(const GifSprite& sprite)
{
    QImage screen(sprite.screen, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Without this fill the parts the frame does not cover
    // could count as opaque in the smaller-frame test.
    screen.fill(Qt::transparent);
    // The painter is a temporary that ends with this statement, so nothing is painting on the
    // image any more when it is returned.
    QPainter(&screen).drawImage(sprite.at, sprite.frame);
    return screen;
}

// Loads through the sprite loader and flattens the result onto its screen. The caller's image is
// written only on Loaded; with any other result it keeps what it held.
GifLoad loadGif(const QString& path, QImage& image)
{
    GifSprite sprite;
    const GifLoad load = LoadGifFirstFrame(path.toStdString(), sprite);
    if (load == GifLoad::Loaded)
        image = shown(sprite);
    return load;
}

// Turns a load into one string that can be compared: a 32 by 16 picture gives "32x16", a null
// image "0x0", a thrown Exception its message. Other exception types pass through and fail the
// test.
QString outcome(const std::function<QImage()>& load)
{
    try {
        const QImage image = load();
        return QString("%1x%2").arg(image.width()).arg(image.height());
    } catch (const Exception& e) {
        return QString::fromStdString(e.Message());
    }
}

// A JPEG written by libjpeg whose rows are all row; settings runs after the
// defaults are set and before the compression starts.
QByteArray compressJpeg(int width, int height, J_COLOR_SPACE space, int components, std::vector<JSAMPLE> row,
    const std::function<void(jpeg_compress_struct&)>& settings)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    // The standard error handler ends the process on a fatal error, so settings that libjpeg
    // rejects stop the whole test program instead of failing one test. The handler lives on the
    // stack beside cinfo, which keeps a pointer to it.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    // A null buffer and a size of 0 make jpeg_mem_dest allocate the memory itself and grow it as
    // needed. It belongs to this function, which frees it below.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    // The defaults are derived from in_color_space, so that has to be set before this call. The
    // caller's settings come after it, or they would be overwritten.
    jpeg_set_defaults(&cinfo);
    settings(cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines moves next_scanline on by the rows it took, which is what ends the
    // loop. The same row is handed over each time, so row must hold width * components samples.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The pointer and size are final only after jpeg_finish_compress, and destroying cinfo does
    // not free the buffer. The bytes are copied before the free below.
    const QByteArray bytes(reinterpret_cast<const char*>(out), static_cast<qsizetype>(size));
    std::free(out);
    return bytes;
}

// A JPEG written by libjpeg: the left half of the picture in one colour, the
// right half in another, each given as the samples of the colour space.
QByteArray writeJpeg(int width, int height, J_COLOR_SPACE space, const std::vector<JSAMPLE>& left,
    const std::vector<JSAMPLE>& right, bool progressive = false)
{
    // The row is interleaved samples, pixel after pixel. With a width of 32, x from 0 to 15 takes
    // left and 16 to 31 takes right. Both colours need the same number of samples, since the size
    // of left is passed on as the component count.
    std::vector<JSAMPLE> row;
    for (int x = 0; x < width; ++x) {
        const std::vector<JSAMPLE>& colour = x < width / 2 ? left : right;
        row.insert(row.end(), colour.begin(), colour.end());
    }
    return compressJpeg(
        width, height, space, static_cast<int>(left.size()), row, [progressive](jpeg_compress_struct& cinfo) {
            // Quality 95 keeps flat colours close to what was asked for, within the tolerance of
            // near. TRUE holds the quantization tables to the 8-bit values baseline JPEG allows.
            jpeg_set_quality(&cinfo, 95, TRUE);
            if (progressive)
                jpeg_simple_progression(&cinfo);
        });
}

// A greyscale progressive JPEG of 1 + 2 * 63 scans: the DC, then each AC
// coefficient on its own, first its high bits, then its last bit.
QByteArray jpegOfManyScans()
{
    // The fields are the component count, the component indexes, the first and last coefficient,
    // and the high and low bit positions. This first scan sends coefficient 0 in full.
    std::vector<jpeg_scan_info> scans{{1, {0, 0, 0, 0}, 0, 0, 0, 0}};
    for (int k = 1; k < 64; ++k) {
        // The pair 0, 1 sends coefficient k without its lowest bit, and the pair 1, 0 on the next
        // line adds that bit. With k from 1 to 63 that makes 126 scans, 127 with the first.
        scans.push_back({1, {0, 0, 0, 0}, k, k, 0, 1});
        scans.push_back({1, {0, 0, 0, 0}, k, k, 1, 0});
    }
    return compressJpeg(16, 16, JCS_GRAYSCALE, 1, std::vector<JSAMPLE>(16, 128), [&scans](jpeg_compress_struct& cinfo) {
        // cinfo keeps only this pointer, so the vector has to outlive the compression. It does,
        // because compressJpeg finishes before it returns.
        cinfo.scan_info = scans.data();
        cinfo.num_scans = static_cast<int>(scans.size());
    });
}

QByteArray redBlueJpeg()
{
    // The colours meet at x = 16, on the edge of a 16-pixel block, so neither half bleeds into the
    // other. The tests probe at x = 4 and x = 28, well inside each half.
    return writeJpeg(32, 16, JCS_RGB, {255, 0, 0}, {0, 0, 255});
}

// A JPEG that says it is width x height (its frame header rewritten) while its
// data is that of a 16 x 16 picture.
QByteArray jpegDeclaring(int width, int height)
{
    QByteArray bytes = writeJpeg(16, 16, JCS_RGB, {0, 0, 0}, {0, 0, 0});
    // FF C0 is the frame header of a baseline JPEG, so the picture must not be written as
    // progressive. After the marker come two length bytes and one precision byte, which puts the
    // height at +5 and the width at +7.
    const qsizetype frame = bytes.indexOf("\xFF\xC0");
    // JPEG stores numbers high byte first: a height of 300, 0x012C, becomes 01 2C. Each side has
    // to fit in 16 bits.
    bytes[frame + 5] = static_cast<char>(height >> 8);
    bytes[frame + 6] = static_cast<char>(height & 0xFF);
    bytes[frame + 7] = static_cast<char>(width >> 8);
    bytes[frame + 8] = static_cast<char>(width & 0xFF);
    return bytes;
}

bool near(QRgb actual, QRgb expected)
{
    // JPEG loses precision, so each channel may be off by up to 24: 250, 3, 0 still passes for
    // 255, 0, 0. Alpha is not compared.
    const int tolerance = 24;
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance
        && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

void addLe16(QByteArray& bytes, int value)
{
    // Low byte first, as ICO and GIF store their numbers: 300 is appended as 2C 01. Only the low
    // 16 bits of the value are kept.
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>(value >> 8 & 0xFF));
}

void addLe32(QByteArray& bytes, uint32_t value)
{
    addLe16(bytes, static_cast<int>(value & 0xFFFF));
    addLe16(bytes, static_cast<int>(value >> 16));
}

// An ICO whose entries are square 32-bit DIBs, each of one colour.
QByteArray writeIco(const QList<QPair<int, QRgb>>& entries)
{
    // The images are built first because the directory, which comes before them in the file, needs
    // the size of each one.
    QList<QByteArray> images;
    for (const auto& [side, colour] : entries) {
        QByteArray dib;
        // 40 is the size of the bitmap header itself. The fields up to the bit depth take 16 bytes
        // and the 24 zeros below fill the rest, which also marks the pixels as uncompressed.
        addLe32(dib, 40);
        addLe32(dib, static_cast<uint32_t>(side));
        addLe32(dib, static_cast<uint32_t>(2 * side)); // the colour rows and the mask rows
        addLe16(dib, 1);
        addLe16(dib, 32);
        dib.append(QByteArray(24, '\0'));
        // A QRgb is 0xAARRGGBB, so written low byte first it gives blue, green, red, alpha, the
        // order a 32-bit DIB has. Rows are stored bottom up, which does not show with a single
        // colour.
        for (int i = 0; i < side * side; ++i)
            addLe32(dib, colour);
        // A mask row has one bit per pixel, padded to 4 bytes: a side of 16 needs 4 bytes a row
        // and 64 in all, a side of 48 needs 8 a row and 384 in all.
        dib.append(QByteArray((side + 31) / 32 * 4 * side, '\0')); // the AND mask: all shown
        images << dib;
    }
    QByteArray ico;
    addLe16(ico, 0);
    addLe16(ico, 1);
    addLe16(ico, static_cast<int>(entries.size()));
    // The first image follows the 6-byte header and one 16-byte directory entry per image: with
    // two entries it starts at 38. Each further offset adds the size of the image before it.
    uint32_t offset = static_cast<uint32_t>(6 + 16 * entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Width and height have one byte each in the directory. A side of 256 is written as 0,
        // which the ICO format reads as 256.
        ico.append(static_cast<char>(entries[i].first & 0xFF));
        ico.append(static_cast<char>(entries[i].first & 0xFF));
        addLe16(ico, 0);
        addLe16(ico, 1);
        addLe16(ico, 32);
        addLe32(ico, static_cast<uint32_t>(images[i].size()));
        addLe32(ico, offset);
        offset += static_cast<uint32_t>(images[i].size());
    }
    for (const QByteArray& image : images)
        ico.append(image);
    return ico;
}

// A GIF89a with a global table of four colours and one image per frame, each
// frame a string of colour indexes. Every pixel is one 3-bit code, with a clear
// code after each pair so that the code size never grows.
QByteArray writeGif(
    int width, int height, const QList<QRgb>& palette, const QList<QByteArray>& frames, int transparentIndex = -1)
{
    QByteArray gif("GIF89a");
    addLe16(gif, width);
    addLe16(gif, height);
    // The reader takes exactly 12 palette bytes after the screen header, so palette must hold four
    // colours; the tests fill unused places with 0.
    gif.append(static_cast<char>(0x81)); // a global table of 2^(1+1) colours
    gif.append('\0');
    gif.append('\0');
    for (QRgb colour : palette) {
        gif.append(static_cast<char>(qRed(colour)));
        gif.append(static_cast<char>(qGreen(colour)));
        gif.append(static_cast<char>(qBlue(colour)));
    }
    for (const QByteArray& pixels : frames) {
        // A graphic control extension goes before each frame. Its flag byte 01 says that the index
        // after the two delay bytes is the transparent one; the zero ends the block.
        if (transparentIndex >= 0)
            gif.append(QByteArray("\x21\xF9\x04\x01\x00\x00", 6) + char(transparentIndex) + '\0');
        gif.append('\x2C');
        addLe16(gif, 0);
        addLe16(gif, 0);
        addLe16(gif, width);
        addLe16(gif, height);
        gif.append('\0');
        // With a minimum code size of 2, codes 0 to 3 are colours, 4 clears the table, 5 ends the
        // data, and codes start 3 bits wide.
        gif.append('\x02'); // the LZW minimum code size
        // The pixels 0 1 2 3 become the codes 4 0 1 4 2 3 4 5. The second code of a pair adds
        // table entry 6; the clear then starts over before the table reaches the size where codes
        // become 4 bits wide.
        std::vector<int> codes{4};
        for (qsizetype i = 0; i < pixels.size(); ++i) {
            codes.push_back(pixels[i]);
            if (i % 2 == 1)
                codes.push_back(4);
        }
        codes.push_back(5);
        QByteArray data;
        unsigned bits = 0, count = 0;
        for (int code : codes) {
            // Codes are packed from the lowest bit up. The eight codes of the pixels 0 1 2 3 make
            // 24 bits, the bytes 44 A8 B1. At most 7 bits are left over when the next code is
            // added, so bits cannot overflow.
            bits |= static_cast<unsigned>(code) << count;
            count += 3;
            while (count >= 8) {
                data.append(static_cast<char>(bits & 0xFF));
                bits >>= 8;
                count -= 8;
            }
        }
        // The last bits go out padded with zeros: a single pixel gives three codes, 9 bits, and so
        // a second byte holding one bit.
        if (count > 0)
            data.append(static_cast<char>(bits & 0xFF));
        // GIF data comes in blocks of at most 255 bytes, each led by its length. The zero byte
        // after the loop is the empty block that ends the frame's data.
        for (qsizetype at = 0; at < data.size(); at += 255) {
            const QByteArray block = data.mid(at, 255);
            gif.append(static_cast<char>(block.size()));
            gif.append(block);
        }
        gif.append('\0');
    }
    gif.append('\x3B');
    return gif;
}

} // namespace

// Lets GifLoad be the type of a test data column, which travels through QVariant.
Q_DECLARE_METATYPE(GifLoad)

class PicturesTest : public QObject {
    Q_OBJECT

private:
    // One folder serves all the tests of this object and is removed with it. A name used twice is
    // the same file, so give a new test its own names unless it means to replace one.
    QTemporaryDir folder_;

    // Writes the file, making its folders first and replacing one of the same name. The QFile
    // closes on return, so the bytes are on disk before a loader opens the path. A failed write
    // aborts the program, as no test result would mean anything after it.
    QString put(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder_.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // Without the variable the path is relative, as are the sprites under img, so the tests have
    // to start in the folder that holds both.
    static QString corpus() { return qEnvironmentVariable("CORPUS_DIR", "tests/data/corpus"); }

private slots:
    void anUnknownExtensionIsRefusedBeforeTheFileIsLookedFor_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        // The sprite test further down opens img/Tuplak.gif successfully, so this refusal rests on
        // the extension alone. GIFs go through LoadGifFirstFrame instead.
        QTest::newRow("gif") << ".\\img\\Tuplak.gif"
                             << "Unknown picture file extension (.gif)";
        QTest::newRow("as written") << ".\\img\\foto.PNG"
                                    << "Unknown picture file extension (.PNG)";
        QTest::newRow("none") << ".\\img\\obrazek"
                              << "Unknown picture file extension (.)";
        // Only a dot after the last separator starts an extension. The one in img.old must not
        // give "old\obrazek" as the extension.
        QTest::newRow("dot in a folder only") << ".\\img.old\\obrazek"
                                              << "Unknown picture file extension (.)";
        QTest::newRow("ends in a dot") << ".\\img\\obrazek."
                                       << "Unknown picture file extension (.)";
    }

    void anUnknownExtensionIsRefusedBeforeTheFileIsLookedFor()
    {
        QFETCH(QString, path);
        QFETCH(QString, message);
        QCOMPARE(outcome([&] { return LoadPicture(path.toStdString()); }), message);
    }

    void aMissingFileIsReportedWithTheGamePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("jpg") << ".\\img\\level9\\Vodnak.jpg";
        QTest::newRow("bmp in capitals") << ".\\img\\NIC.BMP";
        QTest::newRow("emf, forward slashes") << "./img/vlastni/nic.emf";
        QTest::newRow("ico") << "nic.ico";
    }

    void aMissingFileIsReportedWithTheGamePath()
    {
        QFETCH(QString, path);
        // The message repeats the path exactly as it was passed, with its backslashes and
        // capitals, not the form used to open the file.
        QCOMPARE(outcome([&] { return LoadPicture(path.toStdString()); }), "Cannot open file " + path);
    }

    void theGamePathAndItsExtensionMatchInAnyLetterCase()
    {
        put("img/level1/foo.jpg", redBlueJpeg());
        // The current folder belongs to the whole process and later tests use relative paths. It
        // is put back before the comparison, since a failing QCOMPARE returns at once and would
        // leave it changed.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder_.path()));
        const QString result = outcome([] { return LoadPicture(".\\IMG\\Level1\\Foo.JPG"); });
        QDir::setCurrent(before);
        QCOMPARE(result, QString("32x16"));
    }

    void aJpegDecodesToItsSizeAndColours_data()
    {
        QTest::addColumn<QByteArray>("jpeg");
        QTest::addColumn<QRgb>("left");
        QTest::addColumn<QRgb>("right");
        QTest::newRow("colour") << redBlueJpeg() << qRgb(255, 0, 0) << qRgb(0, 0, 255);
        QTest::newRow("progressive") << writeJpeg(32, 16, JCS_RGB, {255, 0, 0}, {0, 0, 255}, true) << qRgb(255, 0, 0)
                                     << qRgb(0, 0, 255);
        QTest::newRow("greyscale") << writeJpeg(32, 16, JCS_GRAYSCALE, {40}, {200}) << qRgb(40, 40, 40)
                                   << qRgb(200, 200, 200);
        // Adobe's inverted CMYK: 255 is no ink.
        QTest::newRow("cmyk") << writeJpeg(32, 16, JCS_CMYK, {255, 0, 0, 255}, {255, 255, 0, 128}) << qRgb(255, 0, 0)
                              << qRgb(128, 128, 0);
    }

    void aJpegDecodesToItsSizeAndColours()
    {
        QFETCH(QByteArray, jpeg);
        QFETCH(QRgb, left);
        QFETCH(QRgb, right);
        // For the CMYK row each colour sample is scaled by the black one: 255, 255, 0 with black
        // 128 gives 255 * 128 / 255 = 128, 128 and 0.
        const QImage image = DecodeJpeg(jpeg);
        QCOMPARE(image.size(), QSize(32, 16));
        // Greyscale and CMYK pictures have to come out as RGB32 too, so code that uses a decoded
        // JPEG meets one format only.
        QCOMPARE(image.format(), QImage::Format_RGB32);
        QVERIFY2(near(image.pixel(4, 8), left), qPrintable(QString::number(image.pixel(4, 8), 16)));
        QVERIFY2(near(image.pixel(28, 8), right), qPrintable(QString::number(image.pixel(28, 8), 16)));
    }

    void aDamagedJpegIsAnErrorWithLibjpegsCode_data()
    {
        QTest::addColumn<QByteArray>("jpeg");
        QTest::addColumn<int>("code");
        const QByteArray good = writeJpeg(64, 64, JCS_RGB, {250, 10, 10}, {10, 10, 250});
        // libjpeg treats the JWRN_ conditions as warnings and would go on with a patched-up
        // picture. DecodeJpeg has to turn them into errors.
        QTest::newRow("cut in the middle") << good.left(good.size() / 2) << int(JWRN_JPEG_EOF);
        // The last two bytes are the end marker FF D9, so the picture data itself is complete here
        // and the load must still fail.
        QTest::newRow("end marker missing") << good.left(good.size() - 2) << int(JWRN_JPEG_EOF);
        // FF DB starts a quantization table. Three bytes put in front of it lie where the reader
        // expects a marker, so it has to skip them to go on.
        const qsizetype tables = good.indexOf("\xFF\xDB");
        QTest::newRow("stray bytes between segments")
            << good.left(tables) + QByteArray("\x12\x34\x56", 3) + good.mid(tables) << int(JWRN_EXTRANEOUS_DATA);
        QTest::newRow("empty") << QByteArray() << int(JERR_INPUT_EMPTY);
        QTest::newRow("not a JPEG") << QByteArray("GIF89a and more") << int(JERR_NO_SOI);
        // Each scan is a pass over the picture: thousands would take minutes.
        QTest::newRow("127 scans") << jpegOfManyScans() << int(JWRN_BOGUS_PROGRESSION);
    }

    void aDamagedJpegIsAnErrorWithLibjpegsCode()
    {
        QFETCH(QByteArray, jpeg);
        QFETCH(int, code);
        QCOMPARE(outcome([&] { return DecodeJpeg(jpeg); }), jpegError(code));
        // The check of a hidden control's picture finds every fault decoding finds.
        QCOMPARE(outcome([&] { return QImage(CheckJpeg(jpeg), QImage::Format_RGB32); }), jpegError(code));
    }

    // The start-up pass loads the first level's pictures into hidden controls:
    // their JPEGs are read through at the load, faults reported there, but
    // decoded only when painted. A shown control's picture is decoded at once.
    void aHiddenControlsJpegIsDecodedWhenFirstPainted()
    {
        const QString path = put("hidden/villain.jpg", redBlueJpeg());
        TForm form;
        form.SetClientSize(100, 50);
        auto* hidden = new TImage(&form, "hidden");
        auto* shown = new TImage(&form, "shown");
        hidden->SetBounds(0, 0, 32, 16);
        shown->SetBounds(50, 0, 32, 16);
        // Hiding has to come before the load, because whether to decode is settled when the file
        // is loaded.
        hidden->Hide();
        hidden->Picture.LoadFromFile(path.toStdString());
        shown->Picture.LoadFromFile(path.toStdString());
        // A null image means nothing is decoded yet. The control must still know its picture's
        // size and not count as empty, and both come from the check made at the load.
        QVERIFY(PlatformSide::data(hidden)->image.isNull());
        QCOMPARE(QSize(hidden->Picture.Width(), hidden->Picture.Height()), QSize(32, 16));
        QVERIFY(!hidden->Picture.Empty());
        QCOMPARE(PlatformSide::data(shown)->image.size(), QSize(32, 16));

        QCOMPARE(outcome([&] {
            // Cutting off 40 bytes removes the end marker and some data. Were the fault missed,
            // the null image returned here would read "0x0" and the comparison would fail.
            hidden->Picture.LoadFromFile(put("hidden/broken.jpg", redBlueJpeg().chopped(40)).toStdString());
            return QImage();
        }),
            jpegError(JWRN_JPEG_EOF));
        QVERIFY(PlatformSide::data(hidden)->image.isNull()); // the old picture stays, still waiting

        hidden->Show();
        // Grabbing the form paints its children, and that is what decodes the waiting JPEG. Both
        // probes lie in the first control, which ends at x = 32; the other one starts at 50. Red
        // and blue also show that the failed load did not replace the waiting picture.
        const QImage shot = WidgetOf(&form)->grab().toImage();
        QVERIFY(near(shot.pixel(4, 8), qRgb(255, 0, 0)));
        QVERIFY(near(shot.pixel(28, 8), qRgb(0, 0, 255)));
        QCOMPARE(PlatformSide::data(hidden)->image, PlatformSide::data(shown)->image);
    }

    void aJpegDeclaringAHugeSizeIsRefusedBeforeDecoding_data()
    {
        QTest::addColumn<QByteArray>("jpeg");
        QTest::addColumn<bool>("refused");
        QFile bomb(corpus() + "/jpeg/issue205.jpg");
        QVERIFY(bomb.open(QIODevice::ReadOnly));
        QTest::newRow("64250 x 64250 in 1407 bytes") << bomb.readAll() << true;
        // These rows pin the limits: MaxPictureSide is allowed for one side, one more is refused,
        // and both sides at the limit are refused for their product. If the limits change, the
        // last row must still fit in memory.
        QTest::newRow("one wider than the largest") << jpegDeclaring(MaxPictureSide + 1, 16) << true;
        QTest::newRow("one taller than the largest") << jpegDeclaring(16, MaxPictureSide + 1) << true;
        QTest::newRow("largest both ways: too much memory") << jpegDeclaring(MaxPictureSide, MaxPictureSide) << true;
        QTest::newRow("largest one way") << jpegDeclaring(MaxPictureSide, 16) << false;
    }

    void aJpegDeclaringAHugeSizeIsRefusedBeforeDecoding()
    {
        QFETCH(QByteArray, jpeg);
        QFETCH(bool, refused);
        ProcessorTimer timer;
        const QString result = outcome([&] { return DecodeJpeg(jpeg); });
        // Only the too-big error counts. The accepted row declares far more pixels than its data
        // holds, so it may still end in another error, and that is no failure here.
        QCOMPARE(result == jpegError(JERR_IMAGE_TOO_BIG), refused);
        // One bit per pixel keeps the wrapping image small when the declared side is
        // MaxPictureSide.
        QCOMPARE(outcome([&] { return QImage(CheckJpeg(jpeg), QImage::Format_Mono); }) == jpegError(JERR_IMAGE_TOO_BIG),
            refused);
        QVERIFY2(timer.elapsedMs() < 2000, qPrintable(QString("%1 ms of processor time").arg(timer.elapsedMs())));
    }

    void anIconShowsItsLargestEntry_data()
    {
        QTest::addColumn<QByteArray>("ico");
        // Only the 48-pixel entry is blue, so a wrong choice shows in the colour as well as the
        // size. It stands last here and first in the next row, so picking by position fails one of
        // them.
        QTest::newRow("largest last") << writeIco(
            {{16, qRgb(255, 0, 0)}, {48, qRgb(0, 0, 255)}, {32, qRgb(255, 0, 0)}});
        QTest::newRow("largest first") << writeIco({{48, qRgb(0, 0, 255)}, {16, qRgb(255, 0, 0)}});
    }

    void anIconShowsItsLargestEntry()
    {
        QFETCH(QByteArray, ico);
        const QImage image = LoadPicture(put("ikona.ico", ico).toStdString());
        QCOMPARE(image.size(), QSize(48, 48));
        QCOMPARE(image.pixel(24, 24), qRgb(0, 0, 255));
    }

    void anIconWithAnEntryDeclaringAHugeSizeIsNotValid()
    {
        QByteArray ico = writeIco({{16, qRgb(255, 0, 0)}, {16, qRgb(0, 0, 255)}});
        // Where the second image starts: 6 + 32 bytes of header and directory, then the first
        // image's 40 + 1024 + 64, which makes 1166. Its width lies 4 bytes further on.
        const qsizetype second = 6 + 2 * 16 + (40 + 16 * 16 * 4 + 4 * 16);
        // The bytes 01 41, low byte first, are 0x4101 = 16641. The directory still says 16 and the
        // first entry is sound, yet the whole icon has to be refused.
        ico[second + 4] = '\x01';
        ico[second + 5] = '\x41'; // 16641 wide
        QCOMPARE(outcome([&] { return LoadPicture(put("velka.ico", ico).toStdString()); }),
            QString("Icon image is not valid"));
    }

    void aGifKeepsItsTransparentPixelsTransparent()
    {
        // The four pixels use one colour each, and index 0 is the transparent one. The length is
        // given because the string starts with a zero byte.
        const QString path = put("sprite.gif",
            writeGif(2, 2, {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)},
                {QByteArray("\0\1\2\3", 4)}, 0));
        QImage image;
        QCOMPARE(loadGif(path, image), GifLoad::Loaded);
        QCOMPARE(image.size(), QSize(2, 2));
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(image.pixel(1, 0), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(0, 1), qRgb(0, 255, 0));
        QCOMPARE(image.pixel(1, 1), qRgb(0, 0, 255));
    }

    // A frame smaller than its screen: the sprite keeps the frame's pixels and
    // where they lie, as Qt's reader places them (a frame that does not fit is
    // moved onto the screen, or cut where it is larger; a side of 0 is the
    // frame's far edge), and the rest of the screen is transparent.
    void aGifFrameSmallerThanItsScreenKeepsOnlyItsOwnPixels_data()
    {
        QTest::addColumn<QSize>("declaredScreen");
        QTest::addColumn<QPoint>("declaredAt");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("width"); // of the frame kept; its height is 1
        // The frame is 2 by 1 in every row. Here 1 + 2 is within 5, so it stays where it was
        // declared.
        QTest::newRow("inside the screen") << QSize(5, 4) << QPoint(1, 2) << QSize(5, 4) << QPoint(1, 2) << 2;
        // 2 + 2 = 4 goes past the screen's 3, so the frame moves left to x = 1 and keeps both
        // pixels.
        QTest::newRow("past the right edge") << QSize(3, 3) << QPoint(2, 0) << QSize(3, 3) << QPoint(1, 0) << 2;
        // A frame of 2 cannot fit a screen of 1 wherever it is moved, so one pixel is cut off.
        QTest::newRow("wider than the screen") << QSize(1, 2) << QPoint(0, 1) << QSize(1, 2) << QPoint(0, 1) << 1;
        // With no width of its own the screen reaches to the frame's far edge: 3 + 2 = 5.
        QTest::newRow("screen 0 wide") << QSize(0, 1) << QPoint(3, 0) << QSize(5, 1) << QPoint(3, 0) << 2;
    }

    void aGifFrameSmallerThanItsScreenKeepsOnlyItsOwnPixels()
    {
        QFETCH(QSize, declaredScreen);
        QFETCH(QPoint, declaredAt);
        QFETCH(QSize, screen);
        QFETCH(QPoint, at);
        QFETCH(int, width);
        QByteArray gif = writeGif(
            2, 1, {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 0, 0)}, {QByteArray("\1\2", 2)});
        // The signature and screen header take 13 bytes and the palette 12, so the image
        // descriptor is at 25. That holds only because no transparent index was given, which would
        // put an extension in between; the next line checks it.
        const qsizetype descriptor = 13 + 4 * 3;
        QCOMPARE(gif[descriptor], '\x2C');
        // Only the low bytes are rewritten and the high ones stay 0, so the declared sizes and
        // positions must be below 256.
        gif[6] = static_cast<char>(declaredScreen.width());
        gif[8] = static_cast<char>(declaredScreen.height());
        gif[descriptor + 1] = static_cast<char>(declaredAt.x());
        gif[descriptor + 3] = static_cast<char>(declaredAt.y());
        GifSprite sprite;
        QCOMPARE(LoadGifFirstFrame(put("posunuty.gif", gif).toStdString(), sprite), GifLoad::Loaded);
        QCOMPARE(sprite.screen, screen);
        QCOMPARE(sprite.at, at);
        QCOMPARE(sprite.frame.size(), QSize(width, 1));
        QCOMPARE(sprite.frame.pixel(0, 0), qRgb(255, 0, 0));
        const QImage image = shown(sprite);
        // The kept frame is one pixel high, so the opaque pixels must number exactly its width.
        // More would mean that something was painted outside the frame.
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                opaque += qAlpha(image.pixel(x, y)) != 0;
        QCOMPARE(opaque, width);
        QCOMPARE(image.pixel(at), qRgb(255, 0, 0));
    }

    // The game's own sprites, whose frames fill their screens, show exactly
    // what Qt's reader makes of the whole file.
    void theGamesOwnSpritesShowWhatTheWholeFileHolds_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("drink") << "img/Pito.gif";
        QTest::newRow("mug") << "img/Tuplak.gif";
    }

    void theGamesOwnSpritesShowWhatTheWholeFileHolds()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QImage whole = ReadWithQt(file.readAll(), "gif");
        QVERIFY(!whole.isNull());
        GifSprite sprite;
        QCOMPARE(LoadGifFirstFrame(path.toStdString(), sprite), GifLoad::Loaded);
        QCOMPARE(sprite.at, QPoint(0, 0));
        QCOMPARE(sprite.screen, whole.size());
        QCOMPARE(sprite.frame, whole);
    }

    // Sprites loaded from the same bytes share one decoded frame, whatever the
    // path; a file changed between two loads is read and decoded again.
    void spritesOfTheSameBytesShareOneDecodedFrame()
    {
        const QByteArray red = writeGif(1, 1, {qRgb(0, 0, 0), qRgb(255, 0, 0), 0, 0}, {QByteArray("\1", 1)});
        const QByteArray blue = writeGif(1, 1, {qRgb(0, 0, 0), qRgb(0, 0, 255), 0, 0}, {QByteArray("\1", 1)});
        GifSprite first, second, other;
        QCOMPARE(LoadGifFirstFrame(put("a.gif", red).toStdString(), first), GifLoad::Loaded);
        QCOMPARE(LoadGifFirstFrame(put("jinde/b.gif", red).toStdString(), second), GifLoad::Loaded);
        // QImages have equal cache keys when they share the same pixel data, so this tells one
        // shared frame from two equal copies.
        QCOMPARE(second.frame.cacheKey(), first.frame.cacheKey());
        // Same path and same length as the red file, as only palette bytes differ. Neither is
        // enough to reuse the earlier frame, and the sprite that holds that frame must stay red.
        QCOMPARE(LoadGifFirstFrame(put("a.gif", blue).toStdString(), other), GifLoad::Loaded);
        QVERIFY(other.frame.cacheKey() != first.frame.cacheKey());
        QCOMPARE(other.frame.pixel(0, 0), qRgb(0, 0, 255));
        QCOMPARE(first.frame.pixel(0, 0), qRgb(255, 0, 0));
    }

    void aGifLoadsOnlyItsFirstFrame()
    {
        // The first frame is all red and the second all blue, so a later frame drawn over the
        // first would show at once.
        const QString path = put("frames.gif",
            writeGif(2, 1, {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 0, 0)},
                {QByteArray("\1\1", 2), QByteArray("\2\2", 2)}));
        QImage image;
        QCOMPARE(loadGif(path, image), GifLoad::Loaded);
        QCOMPARE(image.pixel(0, 0), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(1, 0), qRgb(255, 0, 0));
    }

    void gifDataLoadsWhateverTheExtension()
    {
        const QString path = put("vlastni/pito.jpg",
            writeGif(2, 1, {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 0, 0)}, {QByteArray("\2\2", 2)}));
        QImage image;
        QCOMPARE(loadGif(path, image), GifLoad::Loaded);
        QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 255));
    }

    void aGifThatCannotBeLoadedLeavesTheImageAlone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<GifLoad>("result");
        QTest::newRow("missing") << "nic.gif" << QByteArray() << GifLoad::Missing;
        QTest::newRow("a JPEG") << "pito.gif" << redBlueJpeg() << GifLoad::Undecodable;
        QTest::newRow("empty") << "prazdny.gif" << QByteArray("") << GifLoad::Undecodable;
        QTest::newRow("a screen but no image")
            << "bez.gif" << QByteArray("GIF89a\x02\x00\x02\x00\x00\x00\x00\x3B", 14) << GifLoad::Undecodable;
        // The width bytes 01 41 are 0x4101 = 16641, on a screen declared as 2 by 2, and the file
        // ends right after the code size.
        QTest::newRow("an image too wide")
            << "siroky.gif"
            << QByteArray("GIF89a\x02\x00\x02\x00\x00\x00\x00\x2C\x00\x00\x00\x00\x01\x41\x01\x00\x00\x02", 24)
            << GifLoad::Undecodable;
    }

    void aGifThatCannotBeLoadedLeavesTheImageAlone()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(GifLoad, result);
        // The missing case must not go through put, which would create the file.
        const QString path = result == GifLoad::Missing ? folder_.filePath(name) : put(name, bytes);
        // The sprite starts with values that none of these files could give, so any field written
        // before the load fails shows up below.
        GifSprite sprite{QImage(3, 3, QImage::Format_RGB32), QPoint(1, 2), QSize(4, 5)};
        sprite.frame.fill(Qt::green);
        QCOMPARE(LoadGifFirstFrame(path.toStdString(), sprite), result);
        QCOMPARE(sprite.frame.size(), QSize(3, 3));
        QCOMPARE(sprite.frame.pixel(1, 1), qRgb(0, 255, 0));
        QCOMPARE(sprite.at, QPoint(1, 2));
        QCOMPARE(sprite.screen, QSize(4, 5));
    }

    // Each file of the corpus through the loader of its kind: a picture or a
    // clean error, never a crash or a hang. Where we know the answer, it is
    // checked: a size, an error text ("JPEG error" for any code), or for GIF
    // the load's result.
    void everyCorpusFileLoadsOrFailsCleanly_data()
    {
        const QString bmp = "Bitmap image is not valid";
        const QString ico = "Icon image is not valid";
        const QString metafile = "Metafile is not valid";
        // The keys are folder and file name, joined with a slash as the loop below does it. A file
        // that is not listed gets an empty expectation and is checked only for time, size and
        // format.
        const QMap<QString, QString> known{
            {"bmp/badbitcount.bmp", bmp},
            {"bmp/badheadersize.bmp", bmp},
            {"bmp/badpalettesize.bmp", bmp},
            {"bmp/bmp-line-overflow.bmp", bmp},
            {"bmp/cve-2015-4491.bmp", bmp},
            {"bmp/reallybig.bmp", bmp},
            {"bmp/rgb24jpeg.bmp", bmp},
            {"bmp/pal4rle.bmp", "127x64"},
            {"bmp/pal8os2.bmp", "127x64"},
            {"bmp/rgba16-4444.bmp", "127x64"},
            {"ico/bad-header.ico", ico},
            {"ico/bug776040.ico", ico},
            {"ico/crash-981fee302fe0fc543ee48292cc3d6ace7e97e633.ico", ico},
            {"ico/crash.ico", ico},
            {"ico/decompression_bomb.ico", ico},
            {"ico/oom-0d0085eb7f66ea55d9119206235cd29e089b9140.ico", ico},
            {"ico/pillow.ico", "256x256"}, // the largest of five entries
            {"ico/png-32bpp-alpha.ico", "32x32"},
            {"ico/png_l8.ico", "32x32"},
            {"ico/smile.ico", "32x32"},
            {"jpeg/testorig.jpg", "227x149"},
            {"jpeg/progressive_test.jpg", "32x23"},
            {"jpeg/pil_sample_cmyk.jpg", "100x100"},
            {"jpeg/hopper_gray.jpg", "128x128"},
            {"jpeg/hopper_16bit_qtables.jpg", "128x128"},
            {"jpeg/truncated_jpeg.jpg", jpegError(JWRN_JPEG_EOF)},
            {"jpeg/premature-end.jpg", jpegError(JWRN_JPEG_EOF)},
            {"jpeg/issue205.jpg", jpegError(JERR_IMAGE_TOO_BIG)},
            {"jpeg/CVE-2017-2862.jpg", "JPEG error"},
            {"jpeg/bug775697.jpg", "JPEG error"},
            {"jpeg/oss-fuzz-36829.jpeg", "JPEG error"},
            {"jpeg/monkey12.jpg", "JPEG error"},
            {"wmf/drawing.wmf", "110x110"},
            {"wmf/p0000016.wmf", "8192x608"},
            {"emf/drawing.emf", "110x110"},
            {"emf/bad_corrupted_2014-12-02-215338.emf", metafile},
            {"emf/bad_corrupted_2014-12-02-215425.emf", metafile},
            {"gif/chi.gif", "Loaded 320x240"},
            {"gif/decompression_bomb.gif", "Undecodable"},
            {"gif/decompression_bomb_extents.gif", "Loaded 100x100"},
            {"gif/hang_114.gif", "Undecodable"},
            {"gif/interlace.gif", "Loaded 16x16"},
            {"gif/issue-101-infinite-empty-loop.gif", "Undecodable"},
            {"gif/max-codes.gif", "Loaded 100x100"},
            {"gif/max-size.gif", "Undecodable"},
            {"gif/transparent.gif", "Loaded 2x2"},
            {"gif/zero-size.gif", "Undecodable"},
        };
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        const QDir root(corpus());
        int files = 0;
        for (const QString kind : {"bmp", "emf", "gif", "ico", "jpeg", "wmf"}) {
            const QDir folder(root.filePath(kind));
            for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
                const QString key = kind + "/" + name;
                QTest::newRow(qPrintable(key)) << folder.filePath(name) << known.value(key);
                ++files;
            }
        }
        // A missing folder lists no files and would leave nothing to test. The minimum count makes
        // a wrong corpus path fail instead of passing unnoticed.
        QVERIFY2(files >= 60, qPrintable(QString("%1 files in %2").arg(files).arg(root.absolutePath())));
    }

    void everyCorpusFileLoadsOrFailsCleanly()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        ProcessorTimer timer;
        QString result;
        QImage image;
        if (path.endsWith(".gif")) {
            GifSprite sprite;
            const GifLoad load = LoadGifFirstFrame(path.toStdString(), sprite);
            // The path comes from a folder listing, so Missing could only mean that the loader
            // looked somewhere else.
            QVERIFY(load != GifLoad::Missing);
            // The size reported is the screen's, while the frame kept may be smaller.
            result = load == GifLoad::Loaded
                ? QString("Loaded %1x%2").arg(sprite.screen.width()).arg(sprite.screen.height())
                : QString("Undecodable");
            image = sprite.frame; // the pixels kept
        } else {
            try {
                image = LoadPicture(path.toStdString());
                result = QString("%1x%2").arg(image.width()).arg(image.height());
            } catch (const Exception& e) {
                result = QString::fromStdString(e.Message());
            }
        }
        // The timer has covered the load alone; the JPEG check further down is outside this limit.
        QVERIFY2(timer.elapsedMs() < 5000, qPrintable(QString("%1 ms of processor time").arg(timer.elapsedMs())));
        // The image is null when the load failed, as a failed GIF load leaves the new sprite
        // untouched. What did load has to respect the size limit and be in one of two formats.
        if (!image.isNull()) {
            QVERIFY(PictureSizeAllowed(image.width(), image.height()));
            QVERIFY(image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied);
        }
        if (path.endsWith(".jpg") || path.endsWith(".jpeg")) {
            // A hidden control's check gives the very same outcome.
            QString checked;
            try {
                // Works on the bytes as read from disk, without decoding. A size or an error text
                // that differs from the full load would let a hidden control accept a picture that
                // fails when painted.
                const QSize size = CheckJpeg(ReadPictureFile(path.toStdString()).bytes);
                checked = QString("%1x%2").arg(size.width()).arg(size.height());
            } catch (const Exception& e) {
                checked = QString::fromStdString(e.Message());
            }
            QCOMPARE(checked, result);
        }
        if (expected == "JPEG error")
            QVERIFY2(result.startsWith("JPEG error #"), qPrintable(result));
        else if (!expected.isEmpty())
            QCOMPARE(result, expected);
    }
};

// Creates the application object before any test runs; the form and controls of the hidden-picture
// test are widgets and cannot exist without it.
QTEST_MAIN(PicturesTest)
#include "test_pictures.moc"
