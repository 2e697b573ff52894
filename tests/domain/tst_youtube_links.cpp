/*
 * Checks two separate rules for pulling an 11-character video id out of a YouTube link, plus the
 * thumbnail address built from an id. Each rule has a data table of links and the id it should
 * give, run by one test function. The tables differ: the tutorial rule keeps the first 11 of 12
 * characters and takes the dot literally, while the syllabus rule rejects 12 characters, lets any
 * character stand for the dot, and uses the last marker.
 */
#include "domain/youtube_links.h"

#include <QTest>

// The two ways of reading a YouTube link, each as one table of links.
class TestYoutubeLinks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tutorialRule_data()
    {
        QTest::addColumn<QString>("address");
        // An empty expected id means the rule gives no value.
        QTest::addColumn<QString>("id");   // empty: none

        QTest::newRow("watch") << "https://www.youtube.com/watch?v=dQw4w9WgXcQ" << "dQw4w9WgXcQ";
        QTest::newRow("watch with extra parameters") << "https://youtube.com/watch?feature=share&v=dQw4w9WgXcQ&t=42"
                                                     << "dQw4w9WgXcQ";
        QTest::newRow("short link") << "https://youtu.be/dQw4w9WgXcQ?si=abc" << "dQw4w9WgXcQ";
        QTest::newRow("embed") << "https://www.youtube.com/embed/dQw4w9WgXcQ" << "dQw4w9WgXcQ";
        QTest::newRow("v/") << "http://www.youtube.com/v/dQw4w9WgXcQ?version=3" << "dQw4w9WgXcQ";
        QTest::newRow("e/") << "youtube.com/e/dQw4w9WgXcQ" << "dQw4w9WgXcQ";
        QTest::newRow("two-level path (shorts-like)") << "https://www.youtube.com/user/name/dQw4w9WgXcQ"
                                                      << "dQw4w9WgXcQ";
        QTest::newRow("upper-case host and path word") << "HTTPS://WWW.YOUTUBE.COM/EMBED/dQw4w9WgXcQ" << "dQw4w9WgXcQ";
        // The tutorial rule keeps only the first 11 of 12 characters; the syllabus table's row
        // with the same link expects nothing.
        QTest::newRow("12 characters: the first 11") << "https://youtu.be/dQw4w9WgXcQX" << "dQw4w9WgXcQ";
        QTest::newRow("10 characters: none") << "https://youtu.be/dQw4w9WgXc" << "";
        QTest::newRow("10 characters then a slash: none") << "https://youtu.be/dQw4w9WgXc/" << "";
        // A path with only one level after the host gives no id under this rule, unlike the
        // two-level user path above.
        QTest::newRow("shorts path is one level: none") << "https://www.youtube.com/shorts/dQw4w9WgXcQ" << "";
        // Here "youtuXbe" is refused, while the syllabus rule accepts "youtu-be".
        QTest::newRow("dot taken literally") << "https://youtuXbe/dQw4w9WgXcQ" << "";
        QTest::newRow("drive link") << "https://drive.google.com/file/d/1AbCdEfGhIjKlMnOp/view" << "";
        QTest::newRow("not an address") << "lesson 4 video" << "";
        QTest::newRow("empty") << "" << "";
    }

    void tutorialRule()
    {
        QFETCH(QString, address);
        QFETCH(QString, id);
        // `value_or(QString())` turns a missing id into an empty string, so it matches the empty
        // expected ids.
        QCOMPARE(YoutubeLinks::tutorialVideoId(address).value_or(QString()), id);
    }

    void syllabusRule_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("id");   // empty: none

        QTest::newRow("youtu.be") << "https://youtu.be/dQw4w9WgXcQ" << "dQw4w9WgXcQ";
        QTest::newRow("any character for the dot") << "https://youtu-be/dQw4w9WgXcQ" << "dQw4w9WgXcQ";
        QTest::newRow("v/") << "https://www.youtube.com/v/dQw4w9WgXcQ" << "dQw4w9WgXcQ";
        QTest::newRow("u/1/") << "https://www.youtube.com/u/1/dQw4w9WgXcQ" << "dQw4w9WgXcQ";
        QTest::newRow("embed/") << "https://www.youtube.com/embed/dQw4w9WgXcQ?rel=0" << "dQw4w9WgXcQ";
        QTest::newRow("watch?v=") << "https://www.youtube.com/watch?v=dQw4w9WgXcQ" << "dQw4w9WgXcQ";
        QTest::newRow("&v=") << "https://www.youtube.com/watch?feature=x&v=dQw4w9WgXcQ" << "dQw4w9WgXcQ";
        // The link has a youtu.be marker with an id of A's, then a later `&v=` marker, and the
        // later marker's id is the one returned.
        QTest::newRow("the last marker wins") << "https://youtu.be/AAAAAAAAAAA?x=1&v=dQw4w9WgXcQ" << "dQw4w9WgXcQ";
        // The markers are matched in upper case, but the id comes back with its letters exactly as
        // written.
        QTest::newRow("letters as written, markers in any case") << "HTTPS://WWW.YOUTUBE.COM/WATCH?V=dQw4w9WgXcQ"
                                                                 << "dQw4w9WgXcQ";
        // Everything from `#` onward is dropped before the id is checked.
        QTest::newRow("cut at #") << "https://youtu.be/dQw4w9WgXcQ#t=30" << "dQw4w9WgXcQ";
        QTest::newRow("10 characters: none") << "https://youtu.be/dQw4w9WgXc" << "";
        QTest::newRow("12 characters: none") << "https://youtu.be/dQw4w9WgXcQX" << "";
        QTest::newRow("no marker") << "https://example.org/video.mp4" << "";
        QTest::newRow("empty") << "" << "";
    }

    void syllabusRule()
    {
        QFETCH(QString, link);
        QFETCH(QString, id);
        QCOMPARE(YoutubeLinks::syllabusVideoId(link).value_or(QString()), id);
    }

    void thumbnailAddress()
    {
        // The id goes between `/vi/` and `/mqdefault.jpg` on the image host.
        QCOMPARE(YoutubeLinks::thumbnailAddress(QStringLiteral("dQw4w9WgXcQ")),
                 QStringLiteral("https://img.youtube.com/vi/dQw4w9WgXcQ/mqdefault.jpg"));
    }
};

QTEST_GUILESS_MAIN(TestYoutubeLinks)
#include "tst_youtube_links.moc"
