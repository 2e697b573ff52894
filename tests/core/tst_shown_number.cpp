/*
 * Tests how ShownNumber turns a JSON value, possibly from a broken or hostile server, into a
 * number held to the range of a figure (percentage, count, amount or marks). Each data row feeds
 * one value through of, countText, countOf and writtenText. Clamped values come out at the
 * figure's ends, and values that are no number at all come out empty, or as 0 for a count. A clamp
 * logs a warning, while an in-range value logs nothing.
 */
#include "core/json/json.h"
#include "core/json/shown_number.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <limits>
#include <optional>

// QTest data columns and QFETCH need these types registered with the meta-type system.
Q_DECLARE_METATYPE(JsonValue)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// Every literal passed here is valid JSON, so the parse result is unwrapped with value() without a
// check.
JsonValue parsed(const char* json) { return Json::parse(QByteArray(json)).value(); }

// JSON text cannot spell NaN or infinity, so the rows that need them build a JsonValue from these
// doubles directly.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

} // namespace

// What a figure from outside may show: each value a hostile or broken server
// may send, held to the range of the figure it is.
class ShownNumberTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A clamp says so in the log, naming the figure and both numbers (first:
    // the log tells of the first clamps of a run only).
    void aClampIsLogged()
    {
        // The expected message must be registered before the call that logs it; the number shows
        // in %g form and the bounds with one decimal.
        QTest::ignoreMessage(QtWarningMsg, "Out of range for a percentage: 1e+308 is shown as 100.0 (0.0 to 100.0)");
        QCOMPARE(ShownNumber::of(parsed("1e308"), ShownNumber::percentage), std::optional(100.0));
        // A number inside its range says nothing (a message here fails the test).
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QCOMPARE(ShownNumber::of(parsed("50"), ShownNumber::percentage), std::optional(50.0));
    }

    void valuesAreHeldToWhatTheyCanMean_data()
    {
        QTest::addColumn<JsonValue>("value");
        QTest::addColumn<std::optional<double>>("percentage");
        QTest::addColumn<QString>("count");
        // An empty amount marks a value with no number; a count has no such case and falls back to
        // "0".
        QTest::addColumn<QString>("amount");   // as written when it fits
        const auto none = std::optional<double>();
        // A count drops the fraction (82.5 gives 82), while a percentage and an amount keep it.
        QTest::newRow("ordinary") << parsed("82.5") << std::optional(82.5) << "82" << "82.5";
        QTest::newRow("whole") << parsed("1500") << std::optional(100.0) << "1500" << "1500";
        // Only the amount keeps the ".0" as written; the count shows the whole number.
        QTest::newRow("written with a point") << parsed("1500.0") << std::optional(100.0) << "1500" << "1500.0";
        // Counts and amounts top out at 1000000000 and percentages at 100.
        QTest::newRow("1e308") << parsed("1e308") << std::optional(100.0) << "1000000000" << "1000000000";
        QTest::newRow("-1") << parsed("-1") << std::optional(0.0) << "0" << "0";
        // Below the smallest 32-bit int, the value still clamps to 0 rather than wrapping.
        QTest::newRow("-2147483649") << parsed("-2147483649") << std::optional(0.0) << "0" << "0";
        QTest::newRow("huge integer") << parsed("123456789012345678901234567890") << std::optional(100.0) << "1000000000"
                                      << "1000000000";
        QTest::newRow("largest integer") << parsed("9223372036854775807") << std::optional(100.0) << "1000000000"
                                         << "1000000000";
        QTest::newRow("NaN") << JsonValue(notANumber) << none << "0" << "";
        QTest::newRow("Infinity") << JsonValue(infinity) << std::optional(100.0) << "1000000000" << "1000000000";
        QTest::newRow("-Infinity") << JsonValue(-infinity) << std::optional(0.0) << "0" << "0";
        // Text holding a number, spaces around it included, is read as that number.
        QTest::newRow("number as text") << parsed(R"(" 12.5 ")") << std::optional(12.5) << "12" << "12.5";
        QTest::newRow("word") << parsed(R"("lots")") << none << "0" << "";
        // The word NaN in text is not taken as a number.
        QTest::newRow("NaN as text") << parsed(R"("NaN")") << none << "0" << "";
        QTest::newRow("empty text") << parsed(R"("")") << none << "0" << "";
        QTest::newRow("null") << parsed("null") << none << "0" << "";
        QTest::newRow("missing") << JsonValue() << none << "0" << "";
        QTest::newRow("boolean") << parsed("true") << none << "0" << "";
        QTest::newRow("list") << parsed("[5]") << none << "0" << "";
    }

    void valuesAreHeldToWhatTheyCanMean()
    {
        QFETCH(JsonValue, value);
        QFETCH(std::optional<double>, percentage);
        QFETCH(QString, count);
        QFETCH(QString, amount);
        QCOMPARE(ShownNumber::of(value, ShownNumber::percentage), percentage);
        QCOMPARE(ShownNumber::countText(value), count);
        // countOf must agree with countText; "0" reads back as 0 for every value with no number.
        QCOMPARE(ShownNumber::countOf(value), count.toLongLong());
        QCOMPARE(ShownNumber::writtenText(value, ShownNumber::amount), amount);
    }

    void heldNumbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<std::optional<double>>("marks");
        QTest::newRow("inside") << 7.5 << std::optional(7.5);
        QTest::newRow("ends") << 1e6 << std::optional(1e6);
        // The data sets the marks range as 0 to 1e6; anything past an end lands on that end.
        QTest::newRow("above") << 1e6 + 1 << std::optional(1e6);
        QTest::newRow("below") << -0.5 << std::optional(0.0);
        QTest::newRow("NaN") << notANumber << std::optional<double>();
        QTest::newRow("Infinity") << infinity << std::optional(1e6);
        QTest::newRow("-Infinity") << -infinity << std::optional(0.0);
    }

    void heldNumbers()
    {
        QFETCH(double, value);
        QFETCH(std::optional<double>, marks);
        QCOMPARE(ShownNumber::held(value, ShownNumber::marks), marks);
        QCOMPARE(ShownNumber::held(std::optional(value), ShownNumber::marks), marks);
        // An empty optional passes through as empty rather than being clamped.
        QCOMPARE(ShownNumber::held(std::optional<double>(), ShownNumber::marks), std::optional<double>());
    }

};

QTEST_GUILESS_MAIN(ShownNumberTest)
#include "tst_shown_number.moc"
