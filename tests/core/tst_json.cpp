#include "core/json/json.h"
#include "core/json/ordered_json_object.h"

#include <QJsonArray>
#include <QTest>

class JsonTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void orderedObjectKeepsInsertionOrder()
    {
        OrderedJsonObject body{{QStringLiteral("score"), 7}, {QStringLiteral("totalQuestions"), 10}};
        body.insert(QStringLiteral("nested"), OrderedJsonObject{{QStringLiteral("z"), 1}, {QStringLiteral("a"), true}});
        body.insert(QStringLiteral("score"), 8); // replaced in place
        QCOMPARE(body.toJson(), QByteArray(R"({"score":8,"totalQuestions":10,"nested":{"z":1,"a":true}})"));
        QCOMPARE(OrderedJsonObject().toJson(), QByteArray("{}"));
    }

    void orderedObjectEscapesKeysAndValues()
    {
        const OrderedJsonObject body{{QStringLiteral("a\"b"), QStringLiteral("line\nbreak \u00e9")}};
        QCOMPARE(Json::decodeObject(body.toJson())->value(QStringLiteral("a\"b")).toString(),
                 QStringLiteral("line\nbreak \u00e9"));
    }

    void decodeReadsAnyValueAndRejectsTheRest_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("object") << QByteArray(R"({"a":1})") << true;
        QTest::newRow("array") << QByteArray("[1,2]") << true;
        QTest::newRow("null") << QByteArray("null") << true;
        QTest::newRow("number") << QByteArray("42") << true;
        QTest::newRow("empty") << QByteArray("") << false;
        QTest::newRow("html") << QByteArray("<html>502</html>") << false;
        QTest::newRow("two values") << QByteArray("1,2") << false;
        QTest::newRow("truncated") << QByteArray(R"({"a":)") << false;
    }

    void decodeReadsAnyValueAndRejectsTheRest()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        QCOMPARE(Json::decode(text).has_value(), valid);
    }

    void textFieldIgnoresOtherTypes()
    {
        const QJsonObject object{{QStringLiteral("s"), QStringLiteral("x")}, {QStringLiteral("n"), 3}};
        QCOMPARE(Json::text(object, QStringLiteral("s")), std::optional<QString>(QStringLiteral("x")));
        QVERIFY(!Json::text(object, QStringLiteral("n")));
        QVERIFY(!Json::text(object, QStringLiteral("missing")));
    }
};

QTEST_GUILESS_MAIN(JsonTest)
#include "tst_json.moc"
