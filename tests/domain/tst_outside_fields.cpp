/*
 * Checks that texts read from a server reply are cut to a line or a page, and that a text that
 * fits comes through unchanged. A data table pairs each JSON key with a reader lambda that builds
 * a record and returns the field as a plain string, along with the limit that field should keep.
 * One test function runs every row against a huge value and a value of exactly the limit. A
 * separate test feeds raw reply bytes through the performance reader.
 */
#include "core/text/outside_text.h"
#include "domain/records/batch_category_record.h"
#include "domain/records/batch_performances.h"
#include "domain/records/exam.h"
#include "domain/records/performance_report.h"
#include "domain/records/user_record.h"
#include "domain/records/worksheet.h"

#include <QTest>

#include <functional>

namespace {

JsonObject objectWith(const QString& key, const QString& text)
{
    // Besides the field under test, every row's object carries the same `_id` of "r1".
    return JsonObject{{key, text}, {QStringLiteral("_id"), QStringLiteral("r1")}};
}

using Read = std::function<QString(const JsonObject&)>;

} // namespace

// Texts from the server reach the screens held to a line (names, titles) or
// a page (descriptions): a field of megabytes costs a card no more than that,
// and a text that fits comes through unchanged.
class OutsideFieldsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void recordsCutTheirTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<Read>("read");
        QTest::addColumn<int>("limit");
        // The limits are cast to int because the table column holding them is an int.
        const int line = int(OutsideText::lineChars);
        const int page = int(OutsideText::pageChars);
        QTest::newRow("user name") << QStringLiteral("name")
                                   << Read([](const JsonObject& o) { return UserRecord(o).name().value_or(QString()); }) << line;
        QTest::newRow("user phone") << QStringLiteral("phone")
                                    << Read([](const JsonObject& o) { return UserRecord(o).phone().value_or(QString()); }) << line;
        QTest::newRow("category name")
            << QStringLiteral("name") << Read([](const JsonObject& o) { return BatchCategoryRecord(o).name().value_or(QString()); })
            << line;
        QTest::newRow("worksheet title") << QStringLiteral("title")
                                         << Read([](const JsonObject& o) { return Worksheet(o).title(); }) << line;
        QTest::newRow("worksheet description")
            << QStringLiteral("description") << Read([](const JsonObject& o) { return Worksheet(o).description(); }) << page;
        QTest::newRow("exam title") << QStringLiteral("title")
                                    << Read([](const JsonObject& o) { return Exam(o).title().value_or(QString()); }) << line;
        QTest::newRow("exam description")
            << QStringLiteral("description") << Read([](const JsonObject& o) { return Exam(o).description(); }) << page;
        // The JSON key differs from the accessor's name, so the row names the key the record
        // actually reads.
        QTest::newRow("chapter name") << QStringLiteral("subject_display")
                                      << Read([](const JsonObject& o) { return SubjectPerformance(o).name(); }) << line;
        QTest::newRow("topic") << QStringLiteral("topic")
                               << Read([](const JsonObject& o) { return TopicPerformance(o).topic(); }) << line;
    }
    void recordsCutTheirTexts()
    {
        QFETCH(QString, key);
        QFETCH(Read, read);
        QFETCH(int, limit);
        // Three million characters is far past either limit, so every row must cut.
        const QString huge(3000000, u'x');
        const QString cut = read(objectWith(key, huge));
        // For a limit L the result is L characters: the first L-1 of the input, then the ellipsis
        // character U+2026, as the next two checks confirm.
        QCOMPARE(cut.size(), limit);
        QVERIFY(cut.endsWith(QChar(0x2026)));
        QVERIFY(huge.startsWith(cut.chopped(1)));
        // This is the boundary case: exactly L characters must come back whole, with no ellipsis
        // added.
        const QString fits(limit, u'y');
        QCOMPARE(read(objectWith(key, fits)), fits);
    }

    // The performance grid's rows, read straight from the reply's text.
    void performanceRowsCutTheirTexts()
    {
        const QByteArray huge(1000000, 'T');
        // The second assignment has no status or score, and its short title must still be read
        // unchanged.
        const QByteArray reply = "{\"students\":[{\"_id\":\"s1\",\"name\":\"" + huge + "\",\"email\":\"a@b\"}],"
                                 "\"assignments\":[{\"student\":\"s1\",\"itemTitle\":\"" + huge + "\",\"itemType\":\"quiz\",\"status\":\"completed\",\"score\":3,\"totalQuestions\":4},"
                                 "{\"student\":\"s1\",\"itemTitle\":\"Short\",\"itemType\":\"quiz\"}]}";
        const Result<BatchPerformances> read = BatchPerformances::read(reply);
        QVERIFY(read.ok());
        // The student name is optional, so its size is reached through `->`.
        QCOMPARE(read.value().students.first().name->size(), OutsideText::lineChars);
        QCOMPARE(read.value().assignments.first().itemTitle.size(), OutsideText::lineChars);
        QCOMPARE(read.value().assignments.last().itemTitle, QStringLiteral("Short"));
    }
};

QTEST_GUILESS_MAIN(OutsideFieldsTest)
#include "tst_outside_fields.moc"
