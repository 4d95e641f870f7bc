// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's pictures and sounds as committed: every file under its exact
// name, of the kind the game reads, at the size the play field expects.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A file that can't be opened reads as empty, just like an empty one, so a missing file shows up
// only in the checks that follow: a wrong signature, a marker or rate of 0, no samples.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The folder really lists the name with this letter case (the game's paths are
// resolved case-insensitively, but the files are named as the game spells them).
bool existsWithExactName(const QString& path)
{
    // The listing gives names as stored on disk and contains() compares letter case, so "pito.gif"
    // for "Pito.gif" fails here even where the file system would open it.
    const QFileInfo info(path);
    return info.dir().entryList(QDir::Files).contains(info.fileName());
}

// A read past the end gives 0 instead of failing, so the parsers below can ask for any offset from
// 0 up in a truncated file. The cast keeps bytes above 0x7F from turning negative where char is
// signed.
unsigned byteAt(const QByteArray& data, qsizetype at)
{
    return at < data.size() ? static_cast<unsigned char>(data[at]) : 0u;
}

// The byte order of JPEG: the bytes 01 A4 give 0x01A4 = 420, the height of a background.
unsigned bigEndian16(const QByteArray& data, qsizetype at)
{
    return (byteAt(data, at) << 8) | byteAt(data, at + 1);
}

// The byte order of GIF, WAVE and ICO: the bytes 32 00 give 0x0032 = 50, the width of a drink.
unsigned littleEndian16(const QByteArray& data, qsizetype at)
{
    return byteAt(data, at) | (byteAt(data, at + 1) << 8);
}

// The low half comes first: 22 56 00 00 gives 0x5622 = 22050, a sample rate.
unsigned littleEndian32(const QByteArray& data, qsizetype at)
{
    return littleEndian16(data, at) | (littleEndian16(data, at + 2) << 16);
}

// The frame header of a JPEG: which SOF marker, precision, size, components.
struct JpegFrame {
    // The marker stays 0 when no frame header was found, which no SOF marker equals, so the
    // caller's comparison with 0xC0 fails.
    unsigned marker = 0;
    unsigned precision = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned components = 0;
};

// Walks from segment to segment and returns the first frame header. The data must start with the
// SOI marker, which the caller checks beforehand; anything out of step gives an empty JpegFrame.
JpegFrame jpegFrameOf(const QByteArray& data)
{
    qsizetype at = 2; // past SOI
    // A marker and its length take four bytes; with fewer left there is no further segment.
    while (at + 4 <= data.size()) {
        if (byteAt(data, at) != 0xFF)
            return {};
        const unsigned marker = byteAt(data, at + 1);
        // A marker may have extra 0xFF bytes before it. Going on by one byte lets the second 0xFF
        // serve as the prefix of what follows.
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) // start of scan or end: no frame header seen
            return {};
        const unsigned length = bigEndian16(data, at + 2);
        // C4 (Huffman tables), C8 (reserved) and CC (arithmetic coding conditions) lie within the
        // SOF range but start no frame; taken as one, their contents would be read as a size.
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8
            && marker != 0xCC;
        if (startOfFrame) {
            JpegFrame frame;
            frame.marker = marker;
            // After the marker and the length, two bytes each, come the precision, then the height
            // before the width.
            frame.precision = byteAt(data, at + 4);
            frame.height = bigEndian16(data, at + 5);
            frame.width = bigEndian16(data, at + 7);
            frame.components = byteAt(data, at + 9);
            return frame;
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // puts the next one at 2 + 2 + 16 = 20.
        at += 2 + length;
    }
    return {};
}

// What the GIF blocks say: how many images and whether one colour is transparent.
struct GifFacts {
    // wellFormed is set only when the walk reaches the trailer byte, so a file cut short or out of
    // step keeps it false whatever was counted until then.
    int frames = 0;
    bool transparentColour = false;
    bool wellFormed = false;
};

// GIF data comes as runs, each a length byte and that many bytes, closed by a length of 0. Returns
// the offset after that 0: for 02 xx xx 00 at offset 0 it is 4. In truncated data the result lies
// past the end, which also stops the caller's loop.
qsizetype skipSubBlocks(const QByteArray& data, qsizetype at)
{
    while (at < data.size() && byteAt(data, at) != 0)
        at += 1 + byteAt(data, at);
    return at + 1;
}

// Hops from block to block without decoding any pixels, as the LZW data can be skipped by its
// lengths alone.
GifFacts gifFactsOf(const QByteArray& data)
{
    GifFacts facts;
    const unsigned screenFlags = byteAt(data, 10);
    // The signature takes 6 bytes and the screen descriptor 7; its flags are at offset 10.
    qsizetype at = 13;
    // The top bit says that a global colour table follows, the low three its size: 7 means 2^8 =
    // 256 colours of three bytes, so 768 bytes to skip.
    if (screenFlags & 0x80)
        at += 3 * (1 << ((screenFlags & 7) + 1));
    while (at < data.size()) {
        const unsigned block = byteAt(data, at);
        if (block == 0x3B) {
            facts.wellFormed = true;
            break;
        }
        if (block == 0x21) {
            // F9 is the graphic control extension. Its size byte is at + 2 and its flags at + 3,
            // where the lowest bit says that a transparent colour is set.
            if (byteAt(data, at + 1) == 0xF9 && (byteAt(data, at + 3) & 1))
                facts.transparentColour = true;
            // Past 0x21 and the label, every extension is a chain of sub-blocks, so kinds unknown
            // here are skipped the same way.
            at = skipSubBlocks(data, at + 2);
        } else if (block == 0x2C) {
            ++facts.frames;
            const unsigned imageFlags = byteAt(data, at + 9);
            // The image descriptor is 10 bytes with its 0x2C, the flags last. A local colour
            // table, sized like the global one, may come before the image data.
            at += 10;
            if (imageFlags & 0x80)
                at += 3 * (1 << ((imageFlags & 7) + 1));
            at = skipSubBlocks(data, at + 1); // past the LZW code size
        } else {
            // An unknown block has no known length, so the walk can't go on; wellFormed stays
            // false.
            break;
        }
    }
    return facts;
}

// A RIFF WAVE file's format and its sample data.
struct Wave {
    // All 0 until a "fmt " chunk is read. The samples are raw bytes as in the file, with the
    // channels interleaved.
    unsigned format = 0;
    unsigned channels = 0;
    unsigned rate = 0;
    unsigned bits = 0;
    QByteArray samples;
};

// Takes the "fmt " and "data" chunks in whatever order they come and passes over the others. Data
// without the RIFF and WAVE tags gives an empty Wave, which fails the callers' checks of format or
// rate.
Wave waveOf(const QByteArray& data)
{
    Wave wave;
    if (!data.startsWith("RIFF") || data.mid(8, 4) != "WAVE")
        return wave;
    qsizetype at = 12;
    while (at + 8 <= data.size()) {
        const QByteArray id = data.mid(at, 4);
        const unsigned size = littleEndian32(data, at + 4);
        if (id == "fmt ") {
            // The chunk's contents start at + 8: format at 0, channels at 2, rate at 4 and bits at
            // 14, hence + 22. The byte rate and block size between them are not read.
            wave.format = littleEndian16(data, at + 8);
            wave.channels = littleEndian16(data, at + 10);
            wave.rate = littleEndian32(data, at + 12);
            wave.bits = littleEndian16(data, at + 22);
        } else if (id == "data") {
            // mid() stops at the end of the file, so a size larger than what is left gives only
            // the bytes that are there.
            wave.samples = data.mid(at + 8, size);
        }
        // Chunks start at even offsets: one of 5 bytes is followed by a pad byte its size doesn't
        // count, so the step is 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return wave;
}

// Expects 16-bit samples and doesn't check the format itself. The int16_t cast restores the sign:
// the bytes FF FF are read as 65535 and become -1.
std::vector<int> firstChannelOf(const Wave& wave)
{
    std::vector<int> out;
    // Bytes from one sample of the first channel to the next: 2 in mono, 4 in stereo, where
    // offsets 0, 4, 8 are read. With no channels it is 0, and the loop must not start, as it would
    // never move on.
    const qsizetype frame = 2 * static_cast<qsizetype>(wave.channels);
    for (qsizetype at = 0; frame > 0 && at + 1 < wave.samples.size(); at += frame)
        out.push_back(static_cast<int16_t>(littleEndian16(wave.samples, at)));
    return out;
}

// WCAG relative luminance of a colour (0 black .. 1 white).
double relativeLuminance(QRgb colour)
{
    // Undoes the sRGB curve, since luminance adds up only in linear light. Channels 0 to 10 fall
    // on the straight piece near black, 11 and up on the power curve.
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white gives exactly 1. Green counts most, blue least.
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

// The contrast ratio of black text on the darkest pixel of the rectangle.
double blackTextContrastOver(const QImage& picture, const QRect& area)
{
    // Starts at white, the highest luminance, so any darker pixel replaces it. The rectangle must
    // lie inside the picture and not be empty, or the result is that of white.
    double darkest = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            darkest = std::min(darkest, relativeLuminance(picture.pixel(x, y)));
    // Black has luminance 0, so only the 0.05 of the WCAG formula is left below the line. White
    // gives 1.05 / 0.05 = 21; a ratio of 4.5 needs a luminance of at least 0.175.
    return (darkest + 0.05) / 0.05;
}

// A level as the player sees it: the background 50 px left of the field, the
// villain's strip over field x 0..99 and the hero's over x 580..679.
class LevelScene {
public:
    // The strings are paths: each image is loaded here, and one that can't be read stays null.
    LevelScene(const QString& background, const QString& villain, const QString& hero)
        : background_(background), villain_(villain), hero_(hero)
    {
    }
    // To be checked before any pixel is asked for, since a null image has none.
    bool isValid() const { return !background_.isNull() && !villain_.isNull() && !hero_.isNull(); }
    // Takes field coordinates, x 0..679 and y 0..419. Field x 99 is the villain's last column, 100
    // is background column 150, 579 is background column 629 and 580 the hero's column 0.
    QRgb pixel(int x, int y) const
    {
        if (x < 100)
            return villain_.pixel(x, y);
        if (x >= 580)
            return hero_.pixel(x - 580, y);
        return background_.pixel(x + 50, y);
    }
    // Mean colour difference (|dR| + |dG| + |dB|) between field columns x and x + 1.
    double columnStep(int x) const
    {
        // Averaged over the full height, so a seam that runs all the way down counts in full while
        // a detail of a few rows hardly does. x may go up to 678, as x + 1 is read too.
        double sum = 0;
        for (int y = 0; y < 420; ++y) {
            const QRgb a = pixel(x, y);
            const QRgb b = pixel(x + 1, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
        return sum / 420;
    }
    // Steps from 'from' up to but not including 'to', which must be greater, or the division is by
    // zero. The last step read is to - 1, which reaches column 'to'.
    double meanColumnStep(int from, int to) const
    {
        double sum = 0;
        for (int x = from; x < to; ++x)
            sum += columnStep(x);
        return sum / (to - from);
    }

private:
    QImage background_;
    QImage villain_;
    QImage hero_;
};

// A sample no louder than this (-40 dBFS) is silence.
constexpr int Silence = 328;

// RMS level in dBFS from the first to the last sample louder than silence.
double loudnessOf(const std::vector<int>& samples)
{
    // Quiet at either end is left out so that a lead-in or a fade's tail doesn't lower the level;
    // quiet stretches in between still count.
    const auto loud = [](int s) { return std::abs(s) > Silence; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    // base() of a reverse iterator points one past the sample it found, so the range up to 'last'
    // includes the last loud sample.
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    // With no loud sample, or none at all, 'first' is the end and 'last' the beginning. The early
    // return avoids a mean over an empty range and gives a level far below any real one.
    if (first >= last)
        return -120.0;
    double power = 0;
    for (auto it = first; it != last; ++it)
        power += double(*it) * double(*it);
    power /= double(last - first);
    // 10 and not 20 times the logarithm, because this is power, amplitude squared. A steady
    // amplitude of 3276.8, a tenth of full scale, gives -20 dBFS.
    return 10.0 * std::log10(power / (32768.0 * 32768.0));
}

// Counts samples from the end back to the last loud one: 441 of them at 22050 Hz are 0.02 s. If
// nothing is loud it is the whole length. The rate must not be 0.
double secondsOfTrailingSilence(const std::vector<int>& samples, unsigned rate)
{
    const auto loud = std::find_if(samples.rbegin(), samples.rend(), [](int s) { return std::abs(s) > Silence; });
    return double(loud - samples.rbegin()) / rate;
}

// A missing or unreadable file comes out as -120, like silence.
double loudnessOfFile(const QString& path)
{
    return loudnessOf(firstChannelOf(waveOf(contentsOf(path))));
}

// Converted to ARGB32 so that alpha and colour can be compared exactly, however the PNG stores
// them. Each call reads the file again.
QImage cursorImage()
{
    return QImage(QStringLiteral("resources/crterc.png")).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table, and the test of
// that name runs once per row, taking the columns by name with QFETCH. The tests share no state
// and only read files. The paths are relative, so the working directory must be the one that holds
// img, snd and resources.
class AssetsTest : public QObject {
    Q_OBJECT

private slots:
    // The level files start with a capital and the custom ones don't; the spelling matters, as the
    // test looks for the exact name.
    void everyJpegIsABaselineColourPictureOfItsSize_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("menu") << "img/menu.jpg" << 680 << 420;
        for (int level = 1; level <= 6; ++level) {
            const QString folder = QStringLiteral("img/level%1/").arg(level);
            QTest::addRow("level %d background", level) << folder + "Pozadi.jpg" << 680 << 420;
            QTest::addRow("level %d villain", level) << folder + "Vodnak.jpg" << 100 << 420;
            QTest::addRow("level %d hero", level) << folder + "Bumbal.jpg" << 100 << 420;
        }
        QTest::newRow("custom background") << "img/vlastni/pozadi.jpg" << 680 << 420;
        QTest::newRow("custom villain") << "img/vlastni/vodnak.jpg" << 100 << 420;
        QTest::newRow("custom hero") << "img/vlastni/bumbal.jpg" << 100 << 420;
        for (int bonus = 1; bonus <= 5; ++bonus)
            QTest::addRow("bonus %d", bonus) << QStringLiteral("resources/bonus%1.jpg").arg(bonus) << 592 << 400;
    }

    void everyJpegIsABaselineColourPictureOfItsSize()
    {
        QFETCH(QString, path);
        QFETCH(int, width);
        QFETCH(int, height);
        QVERIFY2(existsWithExactName(path), qPrintable(path));
        const QByteArray data = contentsOf(path);
        // Checked first because jpegFrameOf starts after these two bytes without looking at them.
        QVERIFY(data.startsWith("\xFF\xD8"));
        const JpegFrame frame = jpegFrameOf(data);
        QCOMPARE(frame.marker, 0xC0u); // baseline, not progressive (0xC2)
        QCOMPARE(frame.precision, 8u);
        // Three components mean colour; a greyscale JPEG has one.
        QCOMPARE(frame.components, 3u);
        QCOMPARE(int(frame.width), width);
        QCOMPARE(int(frame.height), height);
        // The header alone can be right while the picture data is damaged, so the whole picture is
        // decoded too.
        QImageReader reader(path);
        QCOMPARE(reader.size(), QSize(width, height));
        QVERIFY(!reader.read().isNull());
    }

    // The names ending in .jpg hold GIF data as well, so they go through the same checks.
    void spritesAreSingleGifsWithATransparentBackground_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("drink") << "img/Pito.gif" << 50 << 25;
        QTest::newRow("drink named as a jpeg") << "img/Pito.jpg" << 50 << 25;
        QTest::newRow("mug") << "img/Tuplak.gif" << 80 << 100;
        QTest::newRow("custom drink") << "img/vlastni/pito.jpg" << 50 << 25;
        QTest::newRow("custom mug") << "img/vlastni/tuplak.jpg" << 80 << 100;
    }

    void spritesAreSingleGifsWithATransparentBackground()
    {
        QFETCH(QString, path);
        QFETCH(int, width);
        QFETCH(int, height);
        QVERIFY2(existsWithExactName(path), qPrintable(path));
        const QByteArray data = contentsOf(path);
        QVERIFY(data.startsWith("GIF89a") || data.startsWith("GIF87a"));
        // The logical screen size follows the six bytes of the signature, width first.
        QCOMPARE(int(littleEndian16(data, 6)), width);
        QCOMPARE(int(littleEndian16(data, 8)), height);
        const GifFacts facts = gifFactsOf(data);
        QVERIFY(facts.wellFormed);
        QCOMPARE(facts.frames, 1);
        QVERIFY(facts.transparentColour);

        // The format is given because some of these names end in .jpg. The ARGB32 copy makes the
        // transparent colour readable as alpha 0.
        QImageReader reader(path, "gif");
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(width, height));
        // The four corners must be see-through and two pixels by the middle solid: for a 50 x 25
        // drink those are (25, 12) and (21, 12). This catches a transparent colour that is set but
        // not used for the background, or used inside the figure.
        for (const QPoint corner :
            {QPoint(0, 0), QPoint(width - 1, 0), QPoint(0, height - 1), QPoint(width - 1, height - 1)})
            QCOMPARE(qAlpha(image.pixel(corner)), 0);
        QCOMPARE(qAlpha(image.pixel(width / 2, height / 2)), 255);
        QCOMPARE(qAlpha(image.pixel(width / 2 - 4, height / 2)), 255);
    }

    void theDrinkUnderItsJpegNameIsTheVerySameGif()
    {
        const QByteArray gif = contentsOf(QStringLiteral("img/Pito.gif"));
        // Two missing files would both read as empty and compare equal.
        QVERIFY(!gif.isEmpty());
        QCOMPARE(contentsOf(QStringLiteral("img/Pito.jpg")), gif);
    }

    // The background is drawn 50 px left of the field and the strips over it:
    // the villain's strip (field x 0..99) over background columns 50..149, the
    // hero's (field x 580..679) from background column 630 on. Beside the
    // character a strip shows the same scenery as the background under it.
    void stripsContinueTheirBackground_data()
    {
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("strip");
        QTest::addColumn<int>("backgroundColumn");
        QTest::addColumn<int>("stripColumn");
        // Only column 0 of each strip is compared. The villain's lies over background column 50
        // and the hero's over 580 + 50 = 630.
        for (int level = 1; level <= 6; ++level) {
            const QString folder = QStringLiteral("img/level%1/").arg(level);
            QTest::addRow("level %d villain", level) << folder + "Pozadi.jpg" << folder + "Vodnak.jpg" << 50 << 0;
            QTest::addRow("level %d hero", level) << folder + "Pozadi.jpg" << folder + "Bumbal.jpg" << 630 << 0;
        }
        QTest::newRow("custom villain") << "img/vlastni/pozadi.jpg"
                                        << "img/vlastni/vodnak.jpg" << 50 << 0;
        QTest::newRow("custom hero") << "img/vlastni/pozadi.jpg"
                                     << "img/vlastni/bumbal.jpg" << 630 << 0;
    }

    void stripsContinueTheirBackground()
    {
        QFETCH(QString, background);
        QFETCH(QString, strip);
        QFETCH(int, backgroundColumn);
        QFETCH(int, stripColumn);
        const QImage scene(background);
        const QImage figure(strip);
        QVERIFY(!scene.isNull() && !figure.isNull());
        std::vector<int> differences;
        for (int y = 0; y < 420; ++y) {
            const QRgb a = scene.pixel(backgroundColumn, y);
            const QRgb b = figure.pixel(stripColumn, y);
            differences.push_back(
                std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)));
        }
        // The median lets the character reach into the column: of 420 rows, up to 209 may differ
        // by any amount as long as the other 211 stay under the limit. A mean would be thrown off
        // by them.
        std::nth_element(differences.begin(), differences.begin() + differences.size() / 2, differences.end());
        // 24 is the sum over three channels, so about 8 of 255 in each.
        QVERIFY2(differences[differences.size() / 2] < 24, qPrintable(strip));
    }

    // Every panel, button and caption of the menu lies in x 120..545 (the
    // credits memo is the widest, the path caption reaches up to y 16, the
    // difficulty buttons down to y 393): that whole band, top to bottom, stays
    // light and plain, so no part of the picture's story hides under a panel.
    void theMenuMiddleIsLightAndCalm()
    {
        const QImage menu = QImage(QStringLiteral("img/menu.jpg")).convertToFormat(QImage::Format_Grayscale8);
        QCOMPARE(menu.size(), QSize(680, 420));
        // The sum and the sum of squares are enough for mean and deviation in one pass. Half 170
        // and half 190 give a mean of 180 and a mean square of 32500; 32500 - 180 * 180 = 100, so
        // the deviation is 10.
        double sum = 0, squares = 0;
        int count = 0;
        for (int y = 0; y < 420; ++y)
            for (int x = 120; x < 546; ++x) {
                const double v = menu.pixelColor(x, y).value();
                sum += v;
                squares += v * v;
                ++count;
            }
        const double mean = sum / count;
        const double deviation = std::sqrt(squares / count - mean * mean);
        QVERIFY2(mean > 170, qPrintable(QString::number(mean)));
        QVERIFY2(deviation < 14, qPrintable(QString::number(deviation)));
    }

    // The menu's transparent captions, where the menu places them on its
    // picture: black text on every pixel under each reads at WCAG's 4.5 : 1.
    void blackCaptionsReadOnTheMenuPicture_data()
    {
        QTest::addColumn<QRect>("caption");
        QTest::newRow("Obtížnost:") << QRect(280, 248, 104, 29);
        QTest::newRow("Nejlepší Skore:") << QRect(256, 32, 151, 29);
        QTest::newRow("Cesty k souborům:") << QRect(288, 16, 91, 15);
        // The tops are 80, 112, 144, 176 and 208; at 23 pixels high the last row ends at y 230.
        for (int row = 0; row < 5; ++row) {
            const int top = 80 + 32 * row;
            QTest::addRow("table row %d, difficulty", row + 1) << QRect(228, top, 40, 23);
            QTest::addRow("table row %d, score", row + 1) << QRect(328, top, 10, 23);
            QTest::addRow("table row %d, name", row + 1) << QRect(376, top, 98, 23);
        }
    }

    void blackCaptionsReadOnTheMenuPicture()
    {
        QFETCH(QRect, caption);
        const QImage menu(QStringLiteral("img/menu.jpg"));
        QVERIFY(!menu.isNull());
        // The darkest pixel decides, so a single dark spot under a caption is enough to fail it.
        const double contrast = blackTextContrastOver(menu, caption);
        QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
    }

    // Where a strip meets the background the colours step no more than they
    // do from column to column inside the background, near the edge or over
    // the whole field: no edge shows.
    void levelStripsMeetTheirBackgroundWithoutAnEdge_data()
    {
        // The names must stand in the order background, villain, hero, as LevelScene takes them.
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("names");
        const QStringList standard = {"Pozadi.jpg", "Vodnak.jpg", "Bumbal.jpg"};
        for (int level = 1; level <= 6; ++level)
            QTest::addRow("level %d", level) << QStringLiteral("img/level%1/").arg(level) << standard;
        QTest::newRow("custom set") << "img/vlastni/" << QStringList{"pozadi.jpg", "vodnak.jpg", "bumbal.jpg"};
    }

    void levelStripsMeetTheirBackgroundWithoutAnEdge()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, names);
        const LevelScene scene(folder + names[0], folder + names[1], folder + names[2]);
        QVERIFY(scene.isValid());
        // From 100 to 579 every step lies between two background columns, so neither seam gets
        // into the mean it is measured against.
        const double wholeField = scene.meanColumnStep(100, 579);
        // The 16 steps beside each seam stay inside the background too: 100..115 for the villain
        // and 563..578 for the hero, just short of the seam at 579.
        const struct {
            const char* strip;
            int edge;     // the step from column edge to edge + 1
            int nearFrom; // the background's own steps beside it
        } edges[] = {{"villain", 99, 100}, {"hero", 579, 563}};
        for (const auto& edge : edges) {
            const double step = scene.columnStep(edge.edge);
            // The larger of the two is the limit, so a seam in a busy part of a calm picture is
            // judged by its surroundings, and one in a calm part by the whole field.
            const double inside = std::max(wholeField, scene.meanColumnStep(edge.nearFrom, edge.nearFrom + 16));
            QVERIFY2(step <= inside,
                qPrintable(QStringLiteral("%1 edge %2 against %3").arg(edge.strip).arg(step).arg(inside)));
        }
    }

    void soundsArePcm16OfTheirLengths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<double>("shortest");
        QTest::addColumn<double>("longest");
        QTest::addColumn<bool>("loops");
        QTest::newRow("music") << "snd/music.wav" << 20.0 << 40.0 << true;
        QTest::newRow("cannon") << "snd/bum.wav" << 0.05 << 0.6 << false;
        QTest::newRow("level start") << "snd/level.wav" << 1.0 << 2.0 << false;
        QTest::newRow("win") << "snd/vyhra.wav" << 2.0 << 4.0 << false;
        QTest::newRow("loss") << "snd/prohra.wav" << 2.0 << 4.0 << false;
    }

    void soundsArePcm16OfTheirLengths()
    {
        QFETCH(QString, path);
        QFETCH(double, shortest);
        QFETCH(double, longest);
        QFETCH(bool, loops);
        QVERIFY2(existsWithExactName(path), qPrintable(path));
        const Wave wave = waveOf(contentsOf(path));
        QCOMPARE(wave.format, 1u); // PCM
        QCOMPARE(wave.bits, 16u);
        QVERIFY(wave.channels == 1 || wave.channels == 2);
        QVERIFY(wave.rate == 22050 || wave.rate == 44100);
        // Two bytes per sample and channel: 220500 bytes of mono at 22050 Hz are 5 seconds. The
        // channels and the rate are checked above, so the divisor is not 0.
        const double seconds = double(wave.samples.size()) / (2.0 * wave.channels * wave.rate);
        QVERIFY2(seconds >= shortest && seconds <= longest, qPrintable(QString::number(seconds)));

        const std::vector<int> samples = firstChannelOf(wave);
        int peak = 0;
        for (const int s : samples)
            peak = std::max(peak, std::abs(s));
        // set by loudness (below), never clipping
        QVERIFY2(peak > 8000 && peak < 31500, qPrintable(QString::number(peak)));
        // front() and back() need at least one sample; the shortest length of each row, checked
        // above, is more than 0. The limits below are about a tenth of full scale for the loop's
        // seam and a hundredth for the ends of an effect.
        const int first = samples.front();
        const int last = samples.back();
        if (loops) {
            // the end flows into the start: no jump at the seam
            QVERIFY2(std::abs(last - first) < 3300, qPrintable(QStringLiteral("%1 -> %2").arg(last).arg(first)));
        } else {
            // faded in and out: no click when it starts or stops
            QVERIFY(std::abs(first) < 330);
            QVERIFY(std::abs(last) < 330);
        }
    }

    // Heard one after another over the music: the hit, the level jingle, the
    // win and the loss equally loud while they sound, the music a little
    // under the quietest of them.
    void effectsAreEquallyLoudAndTheMusicSitsUnderThem()
    {
        const QString effects[] = {"snd/bum.wav", "snd/level.wav", "snd/vyhra.wav", "snd/prohra.wav"};
        // Each starts at the opposite end of the scale, 0 being full scale and -120 what
        // loudnessOf gives for silence, so the first effect replaces both.
        double quietest = 0, loudest = -120;
        for (const QString& effect : effects) {
            const double loudness = loudnessOfFile(effect);
            quietest = std::min(quietest, loudness);
            loudest = std::max(loudest, loudness);
        }
        QVERIFY2(loudest - quietest <= 3.0, qPrintable(QStringLiteral("%1 .. %2 dBFS").arg(quietest).arg(loudest)));
        // Also catches all the effects missing or silent: each would be -120, and the spread above
        // would be 0.
        QVERIFY2(quietest > -22.0, qPrintable(QString::number(quietest)));
        const double music = loudnessOfFile(QStringLiteral("snd/music.wav"));
        // With the quietest effect at -18 dBFS, the music must lie between -24 and -18.
        QVERIFY2(music < quietest && music > quietest - 6.0,
            qPrintable(QStringLiteral("music %1, effects from %2 dBFS").arg(music).arg(quietest)));
    }

    // The music is left out, as it loops and has no end of its own.
    void effectsEndWhenTheyStopSounding_data()
    {
        QTest::addColumn<QString>("path");
        for (const char* effect : {"snd/bum.wav", "snd/level.wav", "snd/vyhra.wav", "snd/prohra.wav"})
            QTest::newRow(effect) << effect;
    }

    void effectsEndWhenTheyStopSounding()
    {
        QFETCH(QString, path);
        const Wave wave = waveOf(contentsOf(path));
        // The rate divides below, and it is 0 if the file couldn't be read.
        QVERIFY(wave.rate > 0);
        const double silence = secondsOfTrailingSilence(firstChannelOf(wave), wave.rate);
        QVERIFY2(silence <= 0.05, qPrintable(QString::number(silence)));
    }

    // A rest in the music decays; the music never drops out: every 25 ms of
    // the loop, across the seam too, is louder than -50 dBFS.
    void theMusicNeverFallsSilent()
    {
        const Wave wave = waveOf(contentsOf(QStringLiteral("snd/music.wav")));
        std::vector<int> samples = firstChannelOf(wave);
        // A fortieth of a second in whole samples: 551 at 22050 Hz, 1102 at 44100 Hz.
        const size_t window = wave.rate / 40;
        QVERIFY(samples.size() > window);
        // The loop's own length, taken before its first window is added at the end. Windows
        // starting near the end then run on into the start as in play, while each start is still
        // tried once.
        const size_t size = samples.size();
        samples.insert(samples.end(), samples.begin(), samples.begin() + window);
        // The limit as a sum of squares over a whole window, so no root or logarithm is needed per
        // step. -50 dBFS is an amplitude of about 104.
        const double floor = window * std::pow(32768.0 * std::pow(10.0, -50.0 / 20.0), 2.0);
        double power = 0;
        for (size_t i = 0; i < window; ++i)
            power += double(samples[i]) * samples[i];
        // Slides by one sample at a time: the square that enters is added and the one that leaves
        // is taken off, instead of summing the window anew. The squares are whole numbers small
        // enough for a double to hold exactly, so no rounding error builds up.
        for (size_t start = 0; start < size; ++start) {
            QVERIFY2(power > floor, qPrintable(QStringLiteral("at %1 s").arg(double(start) / wave.rate)));
            power += double(samples[start + window]) * samples[start + window]
                - double(samples[start]) * samples[start];
        }
    }

    void theMusicLoopIsWholeBars()
    {
        const Wave wave = waveOf(contentsOf(QStringLiteral("snd/music.wav")));
        const qsizetype frames = wave.samples.size() / (2 * qsizetype(wave.channels));
        // 2/4 bars of 20000 samples at 22050 Hz (or twice that at 44100 Hz)
        const qsizetype bar = wave.rate == 44100 ? 40000 : 20000;
        // Any remainder would bring the first beat of the repeat in early or late. 30 bars, for
        // example, are 600000 frames at 22050 Hz, about 27 seconds.
        QCOMPARE(frames % bar, qsizetype(0));
    }

    void cursorPixelsAreEitherTransparentOrOpaqueWhite()
    {
        const QImage cursor = cursorImage();
        QCOMPARE(cursor.size(), QSize(32, 32));
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb pixel = cursor.pixel(x, y);
                // The colour stored under a fully transparent pixel is never seen, so it may be
                // anything.
                if (qAlpha(pixel) == 0)
                    continue;
                // A half-transparent pixel, as smoothed edges would leave, fails here.
                QCOMPARE(qAlpha(pixel), 255);
                QCOMPARE(pixel, qRgba(255, 255, 255, 255));
            }
    }

    // The points are measured from the hot spot (15, 15): the outer circle has a radius of 11, the
    // inner one of 6. (7, 23) is 8 across and 8 down, about 11.3 away; (20, 20) is about 7.1 away
    // and so between the two.
    void cursorShowsRingsDiamondAndLinesAroundItsHotSpot_data()
    {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<bool>("opaque");
        QTest::newRow("top left corner") << QPoint(0, 0) << false;
        QTest::newRow("top right corner") << QPoint(31, 0) << false;
        QTest::newRow("bottom left corner") << QPoint(0, 31) << false;
        QTest::newRow("bottom right corner") << QPoint(31, 31) << false;
        QTest::newRow("line from the top edge") << QPoint(15, 0) << true;
        QTest::newRow("line from the left edge") << QPoint(0, 15) << true;
        QTest::newRow("line from the bottom edge") << QPoint(15, 31) << true;
        QTest::newRow("line from the right edge") << QPoint(31, 15) << true;
        QTest::newRow("outer circle, top") << QPoint(15, 4) << true;
        QTest::newRow("outer circle, right") << QPoint(26, 15) << true;
        QTest::newRow("outer circle, lower left") << QPoint(7, 23) << true;
        QTest::newRow("between the circles") << QPoint(20, 20) << false;
        QTest::newRow("inner circle, top") << QPoint(15, 9) << true;
        QTest::newRow("inner circle, left") << QPoint(9, 15) << true;
        QTest::newRow("line stops at the inner circle, above") << QPoint(15, 10) << false;
        QTest::newRow("ring gap above the diamond") << QPoint(15, 12) << false;
        QTest::newRow("ring gap right of the diamond") << QPoint(19, 15) << false;
        QTest::newRow("line stops at the inner circle, below") << QPoint(15, 20) << false;
        QTest::newRow("hot spot") << QPoint(15, 15) << true;
        QTest::newRow("diamond tip") << QPoint(15, 13) << true;
        QTest::newRow("beside the diamond's tip") << QPoint(14, 13) << false;
    }

    void cursorShowsRingsDiamondAndLinesAroundItsHotSpot()
    {
        QFETCH(QPoint, pixel);
        QFETCH(bool, opaque);
        // Only full alpha counts as opaque; a partly transparent pixel is taken as not drawn.
        QCOMPARE(qAlpha(cursorImage().pixel(pixel)) == 255, opaque);
    }

    void cursorIsSymmetricAboutItsHotSpot()
    {
        const QImage cursor = cursorImage();
        // Mirrored about 15, x goes to 30 - x: 4 to 26, 0 to 30. Column and row 31 have no partner
        // in the 32-pixel picture and are left out.
        for (int y = 0; y <= 30; ++y)
            for (int x = 0; x <= 30; ++x) {
                const int here = qAlpha(cursor.pixel(x, y));
                QCOMPARE(qAlpha(cursor.pixel(30 - x, y)), here);
                QCOMPARE(qAlpha(cursor.pixel(x, 30 - y)), here);
            }
    }

    void iconIsASixteenColourIconOf32Pixels()
    {
        const QByteArray ico = contentsOf(QStringLiteral("resources/vodnak2.ico"));
        // The file starts with a reserved 0, the type and the number of images; the first image's
        // entry follows at offset 6 with width, height and colour count.
        QCOMPARE(littleEndian16(ico, 0), 0u);
        QCOMPARE(littleEndian16(ico, 2), 1u); // an icon, not a cursor
        QVERIFY(littleEndian16(ico, 4) >= 1u);
        QCOMPARE(byteAt(ico, 6), 32u);
        QCOMPARE(byteAt(ico, 7), 32u);
        QCOMPARE(byteAt(ico, 8), 16u);
        QCOMPARE(littleEndian16(ico, 12), 4u); // bits per pixel
        // The entry's last field says where in the file its bitmap starts.
        const unsigned bitmap = littleEndian32(ico, 18);
        // 40 is the size of a BITMAPINFOHEADER and its first field, so an entry stored as PNG
        // fails here. The bit depth at + 14 must agree with the one in the entry.
        QCOMPARE(littleEndian32(ico, bitmap), 40u);
        QCOMPARE(littleEndian16(ico, bitmap + 14), 4u);
        const QImage image(QStringLiteral("resources/vodnak2.ico"));
        QCOMPARE(image.size(), QSize(32, 32));
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        // A corner is see-through and the body solid, so the icon's mask is applied when Qt reads
        // it.
        QCOMPARE(qAlpha(argb.pixel(0, 31)), 0);
        QCOMPARE(qAlpha(argb.pixel(16, 20)), 255);
    }

    void iconAlsoComesLargeAndScalable()
    {
        QCOMPARE(QImage(QStringLiteral("resources/vodnak2-48.png")).size(), QSize(48, 48));
        // The SVG is only searched as text, not drawn. The viewBox is what lets it scale to any
        // size.
        const QByteArray svg = contentsOf(QStringLiteral("resources/vodnak2.svg"));
        QVERIFY(svg.contains("<svg"));
        QVERIFY(svg.contains("viewBox"));
    }
};

// Makes the main() that runs the class. The .moc include after it is needed because a Q_OBJECT
// class is declared in this .cpp and not in a header.
QTEST_MAIN(AssetsTest)
#include "test_assets.moc"
