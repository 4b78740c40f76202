// The program's pictures: every SVG compiled into the program loads, and the button pictures come
// out of their SVG files at their own pixel size, actually drawn (a missing or misnamed resource
// gives an empty picture without any error).
#include "TestSupport.h"
#include "help/HelpPictures.h"
#include "pupils/ArchivePictures.h"

#include <QDirIterator>
#include <QSvgRenderer>
#include <algorithm>

// Qt Test runs each private slot as one test, and a slot ending in _data supplies the rows for the
// slot of the same name without it.
class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void everySvgResourceLoads()
    {
        QStringList seen;
        // The iterator walks the resource tree from the root ":/" through every subdirectory,
        // taking only files whose names end in .svg.
        QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.svg")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            seen << path;
            QSvgRenderer svg(path);
            QVERIFY2(svg.isValid(), qPrintable(path));
            // A picture with an empty default size would be drawn at no size at all, so a file
            // that parses but has no extent fails here as well.
            QVERIFY2(!svg.defaultSize().isEmpty(), qPrintable(path));
        }
        // Each of the three areas must hold at least one SVG, so a resource set left out of the
        // build fails the test instead of passing because the loop found nothing.
        for (const char *area : {":/app/", ":/help/", ":/pupils/"}) {
            const QString prefix = QString::fromLatin1(area);
            QVERIFY2(std::any_of(seen.cbegin(), seen.cend(),
                                 [&](const QString &p) { return p.startsWith(prefix); }),
                     area);
        }
    }

    void buttonPicture_data()
    {
        QTest::addColumn<QPixmap>("picture");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("ground"); // at the top left corner
        QTest::addColumn<QPoint>("inside");
        QTest::addColumn<QColor>("insideColour");
        // Each row gives the expected pixel size, the ground colour checked at two opposite
        // corners, and one inner point with the colour drawn there.
        QTest::newRow("manual") << ManualButtonPicture() << QSize(55, 70)
                                << QColor(0xD4, 0xD0, 0xC8) << QPoint(10, 10) << QColor(Qt::yellow);
        QTest::newRow("exit") << ExitButtonPicture() << QSize(55, 70) << QColor(Qt::red)
                              << QPoint(20, 30) << QColor(150, 150, 150);
        QTest::newRow("zoom smaller") << ZoomSmallerPicture() << QSize(41, 27) << QColor(0, 160, 0)
                                      << QPoint(25, 13) << QColor(Qt::red);
        QTest::newRow("zoom larger") << ZoomLargerPicture() << QSize(41, 27) << QColor(0, 160, 0)
                                     << QPoint(16, 13) << QColor(Qt::blue);
        QTest::newRow("help") << HelpPicture() << QSize(55, 55) << QColor(0, 0, 0xC0)
                              << QPoint(27, 39) << QColor(Qt::yellow);
        QTest::newRow("door") << DoorPicture() << QSize(55, 55) << QColor(0xC0, 0, 0)
                              << QPoint(20, 30) << QColor(0xC0, 0x80, 0x40);
        QTest::newRow("delete") << DeletePicture() << QSize(55, 55) << QColor(0xC0, 0xC0, 0xC0)
                                << QPoint(27, 27) << QColor(0xE0, 0, 0);
    }
    void buttonPicture()
    {
        QFETCH(QPixmap, picture);
        QFETCH(QSize, size);
        QFETCH(QColor, ground);
        QFETCH(QPoint, inside);
        QFETCH(QColor, insideColour);
        QCOMPARE(picture.size(), size);
        // A ratio of 1.0 makes the pixmap's pixels its logical size, so the corner and inner
        // coordinates below address real pixels.
        QCOMPARE(picture.devicePixelRatio(), 1.0);
        const QImage image = picture.toImage();
        QCOMPARE(image.pixelColor(0, 0), ground);
        // The opposite corner is (size - 1) on each axis, for example (54, 69) for the 55 x 70
        // buttons.
        QCOMPARE(image.pixelColor(size.width() - 1, size.height() - 1), ground);
        // A colour at an inner point, distinct from the ground, shows that the SVG's drawing was
        // actually rendered, not just the background.
        QCOMPARE(image.pixelColor(inside), insideColour);
    }
};

MARELO_TEST_MAIN(TestPictures)
#include "tst_pictures.moc"
