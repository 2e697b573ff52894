#include "core/json/json.h"
#include "core/json/json_scan.h"
#include "core/json/json_parser.h"
#include "core/json/json_record.h"

#include <QTest>
#include <QThread>

namespace {

// A record as the screens see one: typed fields over the JSON it came with.
class Sample : public JsonRecord {
public:
    using JsonRecord::JsonRecord;
    QString name() const { return text(QLatin1String("name"), QStringLiteral("none")); }
    qint64 marks() const { return integer(QLatin1String("marks"), 1); }
    double ratio() const { return number(QLatin1String("ratio"), 0.5); }
    bool isActive() const { return flag(QLatin1String("active"), true); }
    QStringList answers() const { return textList(QLatin1String("answers")); }
    QString code() const { return textOf(QLatin1String("code")); }
    void setName(const QString& name) { set(QLatin1String("name"), name); }
    void setAnswers(const QStringList& answers) { setTextList(QLatin1String("answers"), answers); }
    // What the other records read, through the base's own accessors.
    JsonValue field(QLatin1String key) const { return value(key); }
    QList<Sample> items() const { return records<Sample>(QLatin1String("items")); }
    qsizetype sizeOf(QLatin1String key) const { return arraySize(key); }
    bool listAt(QLatin1String key) const { return isList(key); }
    std::optional<QString> id(Json::IdFirst first) const { return identifier(first); }
};

// `body` as a record over its text, as a reply gives it.
Sample overText(const QByteArray& body) { return Sample(body, QByteArrayView(body).trimmed()); }

// Makes `object` (JSON text of an object) large enough to be read member by member.
QByteArray padded(QByteArray object)
{
    object.chop(1);
    return object + ",\"pad\":\"" + QByteArray(JsonRecord::memberwiseFrom, 'p') + "\"}";
}

} // namespace

class JsonTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parseAcceptsOneValueAndRejectsTheRest_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("object") << QByteArray(R"({"a":1})") << true;
        QTest::newRow("array") << QByteArray("[1,2]") << true;
        QTest::newRow("null") << QByteArray("null") << true;
        QTest::newRow("number") << QByteArray("42") << true;
        QTest::newRow("text") << QByteArray(R"("x")") << true;
        QTest::newRow("white space around") << QByteArray(" \n{ } \t") << true;
        QTest::newRow("empty") << QByteArray("") << false;
        QTest::newRow("html") << QByteArray("<html>502</html>") << false;
        QTest::newRow("two values") << QByteArray("1,2") << false;
        QTest::newRow("truncated") << QByteArray(R"({"a":)") << false;
        QTest::newRow("trailing comma") << QByteArray("[1,]") << false;
        QTest::newRow("bad escape") << QByteArray(R"("\q")") << false;
        QTest::newRow("invalid utf-8") << QByteArray("\"\xff\"") << false;
        QTest::newRow("nested too deep") << QByteArray(5000, '[') + QByteArray(5000, ']') << false;
        QTest::newRow("a huge number in a broken list") << QByteArray("[1e400,]") << false;
        QTest::newRow("a huge number after a leading zero") << QByteArray("[01e400]") << false;
        QTest::newRow("a huge number in a list") << QByteArray("[1, 1e400, 18446744073709551616]") << true;
        QTest::newRow("every kind in an object")
            << QByteArray("{\"a\\u00e9\":[true,false,null,-0.5e-3,\"x\\n\\\"y\\ud83d\\ude00\"],\"b\":{}}") << true;
        QTest::newRow("missing comma") << QByteArray("[1 2]") << false;
        QTest::newRow("missing colon") << QByteArray("{\"a\" 1}") << false;
        QTest::newRow("trailing comma in an object") << QByteArray("{\"a\":1,}") << false;
        QTest::newRow("bad literal") << QByteArray("[nul]") << false;
        QTest::newRow("literal run on") << QByteArray("[truex]") << false;
        QTest::newRow("bad number") << QByteArray("[1.]") << false;
        QTest::newRow("number run on") << QByteArray("[1x]") << false;
        QTest::newRow("leading zero") << QByteArray("[012]") << false;
        QTest::newRow("bad escape in a key") << QByteArray("{\"\\q\":1}") << false;
        QTest::newRow("lone surrogate escape") << QByteArray("[\"\\ud800x\"]") << false;
        QTest::newRow("control character in a string") << QByteArray("[\"a\tb\"]") << false;
        QTest::newRow("trailing content") << QByteArray("{} x") << false;
        QTest::newRow("two lists") << QByteArray("[1][2]") << false;
        QTest::newRow("unclosed") << QByteArray("[[1]") << false;
        QTest::newRow("closed too often") << QByteArray("[1]]") << false;
        QTest::newRow("key not text") << QByteArray("{1:2}") << false;
    }

    // Numbers beyond the 64-bit integers or too large for a double are read
    // as doubles, as JavaScript reads them; the rest of the text as usual.
    void numbersOutOfRangeAreReadAsDoubles_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<double>>("numbers");
        QTest::newRow("too large for a double") << QByteArray("[1e400]") << QList<double>{qInf()};
        QTest::newRow("too large, negative") << QByteArray("[-1.5e999]") << QList<double>{-qInf()};
        QTest::newRow("past the unsigned integers") << QByteArray("[18446744073709551616]")
                                                    << QList<double>{18446744073709551616.0};
        QTest::newRow("past the signed integers") << QByteArray("[-9223372036854775809]")
                                                  << QList<double>{-9223372036854775808.0};
        QTest::newRow("400 digits") << QByteArray("[1" + QByteArray(400, '0') + "]") << QList<double>{qInf()};
        QTest::newRow("among others") << QByteArray("[1, 2e999 ,3.5e1, 99999999999999999999999, -7]")
                                      << QList<double>{1, qInf(), 35, 1e23, -7};
        QTest::newRow("tiny") << QByteArray("[1e-400]") << QList<double>{0.0};
    }

    void numbersOutOfRangeAreReadAsDoubles()
    {
        QFETCH(QByteArray, text);
        QFETCH(QList<double>, numbers);
        const std::optional<JsonArray> array = Json::parseArray(text);
        QVERIFY(array);
        QCOMPARE(array->size(), numbers.size());
        for (qsizetype i = 0; i < numbers.size(); ++i)
            QCOMPARE(array->at(i).toDouble(), numbers[i]);
    }

    void aHugeNumberLeavesTheRestAsItWas()
    {
        const std::optional<JsonObject> object = Json::parseObject(
            R"({"text":"1e400","n":1e400,"whole":7,"list":[18446744073709551616,2,"-1e999"],"after":{"x":-1e400}})");
        QVERIFY(object);
        QCOMPARE(object->value(QLatin1String("text")).toString(), QStringLiteral("1e400"));
        QVERIFY(object->value(QLatin1String("n")).isDouble());
        QCOMPARE(object->value(QLatin1String("whole")).toInteger(), 7);
        const JsonArray list = object->value(QLatin1String("list")).toArray();
        QCOMPARE(list.at(0).toDouble(), 18446744073709551616.0);
        QVERIFY(list.at(1).isInteger());
        QCOMPARE(list.at(2).toString(), QStringLiteral("-1e999"));
        QCOMPARE(object->value(QLatin1String("after")).toMap().value(QLatin1String("x")).toDouble(), -qInf());
        QCOMPARE(Json::parse("123456789012345678901234567890")->toDouble(), 1.2345678901234568e29);
    }

    void parseAcceptsOneValueAndRejectsTheRest()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        QCOMPARE(Json::parse(text).has_value(), valid);
        // The check without a document agrees, whether the text has room for simdjson's padding or is copied.
        QByteArray roomy = text;
        roomy.reserve(text.size() + 256);
        for (const QByteArray& copy : {text, roomy})
            QCOMPARE(Json::check(copy) != Json::Kind::notJson, valid);
    }

    // What comes in goes out unchanged: key order, nesting, whole and
    // fractional numbers, escapes and non-ASCII text.
    void writeGivesBackWhatWasRead_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("key order") << QByteArray(R"({"z":1,"a":2,"m":{"y":true,"b":null}})");
        QTest::newRow("whole and fractional") << QByteArray(R"([30,30.0,37.5,-0.25,0,1e-7,1.5e+21])");
        // (Not a raw string: the meta-object compiler misreads escaped quotes in one.)
        QTest::newRow("escapes") << QByteArray("{\"q\":\"say \\\"hi\\\"\\\\ \\n\\t\\u0001\",\"u\":\"é ∑ 😀\"}");
        QTest::newRow("empty containers") << QByteArray(R"({"a":[],"b":{}})");
        QTest::newRow("large whole number") << QByteArray("[9007199254740993]");
    }

    void writeGivesBackWhatWasRead()
    {
        QFETCH(QByteArray, text);
        const auto value = Json::parse(text);
        QVERIFY(value);
        QCOMPARE(Json::write(*value), text);
    }

    void writeHandlesWhatJsonCannotHold()
    {
        JsonArray values{qQNaN(), qInf(), JsonValue(), 2.0};
        QCOMPARE(Json::write(values), QByteArray("[null,null,null,2.0]"));
        JsonObject body{{QStringLiteral("score"), 7}, {QStringLiteral("total"), 10}};
        body.insert(QStringLiteral("score"), 8); // replaced in place
        QCOMPARE(Json::write(body), QByteArray(R"({"score":8,"total":10})"));
    }

    void aKeyGivenTwiceKeepsItsFirstValue()
    {
        const auto object = Json::parseObject(R"({"a":1,"a":2})");
        QVERIFY(object);
        QCOMPARE(object->value(QLatin1String("a")).toInteger(), 1);
    }

    void textOfWritesValuesAsTheyAreShown_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("text") << QByteArray(R"("2")") << QStringLiteral("2");
        QTest::newRow("whole") << QByteArray("2") << QStringLiteral("2");
        QTest::newRow("whole written fractional") << QByteArray("2.0") << QStringLiteral("2.0");
        QTest::newRow("fraction") << QByteArray("0.1") << QStringLiteral("0.1");
        QTest::newRow("small") << QByteArray("0.0000001") << QStringLiteral("1e-7");
        QTest::newRow("large") << QByteArray("1e21") << QStringLiteral("1e+21");
        QTest::newRow("negative") << QByteArray("-12") << QStringLiteral("-12");
        QTest::newRow("boolean") << QByteArray("true") << QStringLiteral("true");
        QTest::newRow("null") << QByteArray("null") << QString();
        QTest::newRow("list") << QByteArray("[1]") << QString();
    }

    void textOfWritesValuesAsTheyAreShown()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        QCOMPARE(Json::textOf(Json::parse(value).value()), text);
    }

    // Missing keys and values of the wrong kind give the record's defaults;
    // fractional numbers are cut toward zero; lists are read entry by entry.
    void recordsReadFieldsWithDefaults_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("marks");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("all there") << QByteArray(R"({"name":"A","marks":3,"ratio":0.25,"active":false,"answers":["0","2"]})")
                                   << "A" << qint64(3) << 0.25 << false << QStringList{"0", "2"};
        QTest::newRow("missing") << QByteArray("{}") << "none" << qint64(1) << 0.5 << true << QStringList{};
        QTest::newRow("wrong kinds") << QByteArray(R"({"name":5,"marks":"3","ratio":"x","active":"false","answers":"0"})")
                                     << "none" << qint64(1) << 0.5 << true << QStringList{};
        QTest::newRow("fractional marks") << QByteArray(R"({"marks":2.7})") << "none" << qint64(2) << 0.5 << true
                                          << QStringList{};
        QTest::newRow("negative fraction") << QByteArray(R"({"marks":-2.7})") << "none" << qint64(-2) << 0.5 << true
                                           << QStringList{};
        QTest::newRow("numbers as text") << QByteArray(R"({"answers":[0,2,2.5,true,null,{}]})") << "none" << qint64(1)
                                         << 0.5 << true << QStringList{"0", "2", "2.5", "true", "", ""};
        QTest::newRow("huge marks") << QByteArray(R"({"marks":1e300})") << "none" << qint64(1) << 0.5 << true
                                    << QStringList{};
    }

    void recordsReadFieldsWithDefaults()
    {
        QFETCH(QByteArray, json);
        const Sample sample(Json::parseObject(json).value());
        QTEST(sample.name(), "name");
        QTEST(sample.marks(), "marks");
        QTEST(sample.ratio(), "ratio");
        QTEST(sample.isActive(), "active");
        QTEST(sample.answers(), "answers");
    }

    // The identifier's one rule, `_id` else `id` (or `id` first), over an
    // object, a record, and a record read member by member from its text.
    void theIdentifierIsReadByOneRule_data()
    {
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<QString>("underscoreFirst");   // "-": none
        QTest::addColumn<QString>("idFirst");
        QTest::newRow("_id only") << QByteArray(R"({"_id":"u"})") << "u" << "u";
        QTest::newRow("id only") << QByteArray(R"({"id":"i"})") << "i" << "i";
        QTest::newRow("both") << QByteArray(R"({"id":"i","_id":"u"})") << "u" << "i";
        QTest::newRow("neither") << QByteArray(R"({"name":"n"})") << "-" << "-";
        QTest::newRow("_id not text") << QByteArray(R"({"_id":7,"id":"i"})") << "i" << "i";
        QTest::newRow("id not text") << QByteArray(R"({"_id":"u","id":null})") << "u" << "u";
        QTest::newRow("neither text") << QByteArray(R"({"_id":{"x":1},"id":[1]})") << "-" << "-";
        QTest::newRow("empty text counts") << QByteArray(R"({"_id":"","id":"i"})") << "" << "i";
    }

    void theIdentifierIsReadByOneRule()
    {
        QFETCH(QByteArray, object);
        QFETCH(QString, underscoreFirst);
        QFETCH(QString, idFirst);
        const auto expected = [](const QString& text) { return text == QLatin1String("-") ? std::nullopt : std::optional(text); };
        const JsonObject json = *Json::parseObject(object);
        const QByteArray large = padded(object);
        for (const auto& [first, wanted] : {std::pair(Json::IdFirst::underscoreId, underscoreFirst), std::pair(Json::IdFirst::id, idFirst)}) {
            QCOMPARE(Json::identifier(json, first), expected(wanted));
            QCOMPARE(Sample(json).id(first), expected(wanted));
            QCOMPARE(overText(large).id(first), expected(wanted));
        }
        QCOMPARE(Json::identifier(json), expected(underscoreFirst));   // `_id` first unless told
    }

    void editingARecordKeepsEveryOtherKeyInPlace()
    {
        Sample sample(Json::parseObject(R"({"_id":"q1","name":"old","extra":{"b":1,"a":2},"answers":[1]})").value());
        sample.setName(QStringLiteral("new"));
        sample.setAnswers({QStringLiteral("0"), QStringLiteral("2")});
        QCOMPARE(sample.toJson(), QByteArray(R"({"_id":"q1","name":"new","extra":{"b":1,"a":2},"answers":["0","2"]})"));

        Sample made;
        made.setAnswers({});
        made.setName(QStringLiteral("n"));
        QCOMPARE(made.toJson(), QByteArray(R"({"answers":[],"name":"n"})"));
    }

    void listsOfRecordsKeepTheirPositions()
    {
        const auto list = JsonRecord::listOf<Sample>(Json::parseArray(R"([{"name":"a"}, 3, {"name":"c"}])").value());
        QCOMPARE(list.size(), 3);
        QCOMPARE(list[1].name(), QStringLiteral("none"));
        QCOMPARE(list[2].name(), QStringLiteral("c"));
    }

    // A list grouped by a member of its entries, built only group by group,
    // reads as the list itself would: the order in each group, every kind
    // of value, and numbers past the range before, inside and after it.
    void aGroupedListReadsAsTheListWould()
    {
        const QByteArray text = R"({"before":1e400,"rows":[{"g":"a","n":1},{"g":"b","big":18446744073709551616},7,
            {"g":2},{"g":"a","n":2,"x":[true,null,"t",-3,2.5,{"deep":-1e999}]},{"n":3}],"after":[99999999999999999999999]})";
        const std::optional<Json::GroupedObject> read = Json::parseGrouped(text, QLatin1String("rows"), QLatin1String("g"));
        QVERIFY(read && read->isObject);
        QCOMPARE(read->list, Json::GroupedObject::List::list);
        QCOMPARE(read->object.keys().size(), 2);   // "before" and "after"; the list is not among them
        QCOMPARE(read->object.value(QLatin1String("before")).toDouble(), qInf());
        QCOMPARE(read->object.value(QLatin1String("after")).toArray().at(0).toDouble(), 1e23);
        QCOMPARE(read->groups.groupCount(), 2);   // 7, {"g":2} and {"n":3} belong to none
        const JsonArray a = read->groups.group(QStringLiteral("a"));
        QCOMPARE(Json::write(a), QByteArray(R"([{"g":"a","n":1},{"g":"a","n":2,"x":[true,null,"t",-3,2.5,{"deep":null}]}])"));
        QCOMPARE(a.at(1).toMap().value(QLatin1String("x")).toArray().at(5).toMap().value(QLatin1String("deep")).toDouble(), -qInf());
        QCOMPARE(read->groups.group(QStringLiteral("b")).at(0).toMap().value(QLatin1String("big")).toDouble(), 18446744073709551616.0);
        QVERIFY(read->groups.group(QStringLiteral("none")).isEmpty());

        // A null or missing list is missing; any other kind is no list; JSON that is no object is told apart.
        QCOMPARE(Json::parseGrouped(R"({"rows":null})", QLatin1String("rows"), QLatin1String("g"))->list, Json::GroupedObject::List::missing);
        QCOMPARE(Json::parseGrouped(R"({"rows":{"g":"a"}})", QLatin1String("rows"), QLatin1String("g"))->list,
                 Json::GroupedObject::List::notList);
        QVERIFY(!Json::parseGrouped("[1]", QLatin1String("rows"), QLatin1String("g"))->isObject);
        QVERIFY(!Json::parseGrouped("{\"rows\":[", QLatin1String("rows"), QLatin1String("g")));
    }

    // A reply's body keeps room past its end, and a large one is parsed
    // where it lies: whatever that room holds (here the rest of a longer
    // text) is no part of it, at any size.
    void aTextReadWhereItLiesEndsAtItsEnd_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("small") << 2;
        QTest::newRow("over a megabyte") << 60000;
    }

    void aTextReadWhereItLiesEndsAtItsEnd()
    {
        QFETCH(int, rows);
        QByteArray text = R"({"rows":[)";
        for (int n = 0; n < rows; ++n)
            text += QByteArray(n ? "," : "") + R"({"g":"a","n":)" + QByteArray::number(n) + "}";
        text += "]}";
        const qsizetype size = text.size();
        text.reserve(size + 64);
        // What the buffer still holds past the end, where the text's closing
        // zero would otherwise be (put back before the text is used again).
        const QByteArray past = R"(,"more":[1,2)";
        const auto withRestPast = [&](qsizetype end) {
            text.truncate(end);
            std::copy(past.cbegin(), past.cend(), text.data() + end);
        };
        withRestPast(size);
        QVERIFY(Json::ThreadParser::roomAfter(text) >= 64);
        const std::optional<Json::GroupedObject> read = Json::parseGrouped(text, QLatin1String("rows"), QLatin1String("g"));
        text.data()[size] = '\0';
        QVERIFY(read && read->isObject);
        QCOMPARE(read->groups.group(QStringLiteral("a")).size(), rows);

        // Cut short, the same buffer is no JSON.
        withRestPast(size - 1);
        QVERIFY(Json::ThreadParser::roomAfter(text) >= 64);
        QVERIFY(!Json::parseGrouped(text, QLatin1String("rows"), QLatin1String("g")));
        text.data()[size - 1] = '\0';
    }

    // A list is checked whole and cut into the text of each element; strings holding brackets, commas and
    // escaped quotes do not cut it.
    void listsAreCutIntoTheTextOfEachElement_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QList<QByteArray>>("elements");
        const int list = int(Json::ListText::Outcome::list);
        QTest::newRow("objects") << QByteArray(R"([{"a":1},{"b":[2,3]}])") << list
                                 << QList<QByteArray>{R"({"a":1})", R"({"b":[2,3]})"};
        QTest::newRow("white space around") << QByteArray(" \n[ {\"a\" : 1} ,\t{ }\r\n] ") << list
                                            << QList<QByteArray>{"{\"a\" : 1}", "{ }"};
        QTest::newRow("strings with brackets and quotes")
            << QByteArray("[{\"t\":\"],{\\\"x\\\":[}\"},\"a,b\",[[\"]\"]],-1.5e3,null]") << list
            << QList<QByteArray>{"{\"t\":\"],{\\\"x\\\":[}\"}", "\"a,b\"", "[[\"]\"]]", "-1.5e3", "null"};
        // An even run of backslashes before a quote escapes only itself: the string ends there.
        QTest::newRow("strings ending in backslashes")
            << QByteArray("[{\"p\":\"a\\\\\"},\"\\\\\\\",]\",{\"q\":\"\\\\\\\\\"}]") << list
            << QList<QByteArray>{"{\"p\":\"a\\\\\"}", "\"\\\\\\\",]\"", "{\"q\":\"\\\\\\\\\"}"};
        // Longer than the 64 bytes the scanner takes at once: escapes and brackets in strings on either side of a boundary.
        const QByteArray longObject = "{\"t\":\"" + QByteArray(58, 'x') + "\\\\\",\"u\":[\"]}\\\"" + QByteArray(70, '[') + "\",{\"v\":[[]]}],\"w\":\"" + QByteArray(61, 'y') + "\\\"\"}";
        QTest::newRow("long elements") << "[" + longObject + "," + longObject + ",\"" + QByteArray(63, 'z') + "\\\\\"]" << list
                                       << QList<QByteArray>{longObject, longObject, "\"" + QByteArray(63, 'z') + "\\\\\""};
        QTest::newRow("empty") << QByteArray("[ ]") << list << QList<QByteArray>{};
        QTest::newRow("a number beyond 64 bits") << QByteArray(R"([{"n":123456789012345678901234567890}])") << list
                                                 << QList<QByteArray>{R"({"n":123456789012345678901234567890})"};
        QTest::newRow("an object") << QByteArray(R"({"a":[1]})") << int(Json::ListText::Outcome::notList) << QList<QByteArray>{};
        QTest::newRow("broken inside") << QByteArray(R"([{"a":1},{"b":}])") << int(Json::ListText::Outcome::notJson)
                                       << QList<QByteArray>{};
        QTest::newRow("unfinished") << QByteArray(R"([{"a":1})") << int(Json::ListText::Outcome::notJson) << QList<QByteArray>{};
        QTest::newRow("nothing") << QByteArray() << int(Json::ListText::Outcome::notJson) << QList<QByteArray>{};
    }
    void listsAreCutIntoTheTextOfEachElement()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, outcome);
        QFETCH(QList<QByteArray>, elements);
        const Json::ListText cut = Json::cutList(text);
        QCOMPARE(int(cut.outcome), outcome);
        QList<QByteArray> found;
        for (const QByteArrayView element : cut.elements)
            found.append(element.toByteArray());
        QCOMPARE(found, elements);
        if (outcome != int(Json::ListText::Outcome::list))
            return;
        // The same scanner cuts the text piece by piece as it comes, wherever the pieces end.
        for (const qsizetype pieceSize : {qsizetype(1), qsizetype(7), qsizetype(64), text.size()}) {
            JsonScan::ListScanner scanner;
            for (qsizetype at = 0; at < text.size(); at += pieceSize)
                scanner.scan(text.constData() + at, std::min(pieceSize, text.size() - at), at);
            QCOMPARE(scanner.outcome(), JsonScan::ListScanner::Outcome::list);
            QList<QByteArray> scanned;
            for (size_t n = 0; n < scanner.starts.size(); ++n)
                scanned.append(text.mid(scanner.starts[n], scanner.ends[n] - scanner.starts[n]));
            QCOMPARE(scanned, elements);
        }
    }

    // A record over its text is read when first asked, writes back its text as it came until it is changed,
    // and compares by value with a record built the usual way.
    void recordsOverTextAreReadOnDemand()
    {
        const QByteArray reply = R"([{"name" : "a\u00e9", "marks": 3, "ratio": 2.0}, {"name":"b"}])";
        const Json::ListText cut = Json::cutList(reply);
        QCOMPARE(cut.elements.size(), 2);
        Sample first(cut.text, cut.elements.at(0));
        const Sample copy = first;
        QCOMPARE(first.toJson(), QByteArray(R"({"name" : "a\u00e9", "marks": 3, "ratio": 2.0})"));
        QCOMPARE(copy.name(), QStringLiteral("aé"));
        QCOMPARE(first.marks(), 3);
        QCOMPARE(first.ratio(), 2.0);
        QVERIFY(first == Sample(Json::parseObject(R"({"name":"aé","marks":3,"ratio":2.0})").value()));
        QVERIFY(first != Sample(cut.text, cut.elements.at(1)));

        first.setName(QStringLiteral("c"));
        QCOMPARE(first.toJson(), QByteArray(R"({"name":"c","marks":3,"ratio":2.0})"));
        // The copy keeps its own text.
        QCOMPARE(copy.name(), QStringLiteral("aé"));
        QCOMPARE(copy.toJson(), QByteArray(R"({"name" : "a\u00e9", "marks": 3, "ratio": 2.0})"));
    }

    // The members of an object are cut as they are written; strings holding
    // braces, escaped quotes and a closing escaped backslash do not cut it.
    void objectsAreCutIntoTheirMembers_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<QByteArray>>("members");   // key, value, key, value...
        QTest::newRow("values of every kind") << QByteArray(R"({"a":1,"b":"x","c":-1.5e3,"d":true,"e":null,"f":[1,{"g":2}]})")
                                              << QList<QByteArray>{"a", "1", "b", "\"x\"", "c", "-1.5e3", "d", "true",
                                                                   "e", "null", "f", R"([1,{"g":2}])"};
        QTest::newRow("white space") << QByteArray(" {\n \"a\" :\t[1, 2] ,\"b\":{ } } ")
                                     << QList<QByteArray>{"a", "[1, 2]", "b", "{ }"};
        QTest::newRow("strings that look like structure")
            << QByteArray("{\"t\\\"k\":\"a\\\\\",\"u\":\"}\\\",{\",\"v\":{\"w\":\"]}\"},\"x\":0}")
            << QList<QByteArray>{"t\\\"k", "\"a\\\\\"", "u", "\"}\\\",{\"", "v", "{\"w\":\"]}\"}", "x", "0"};
        QTest::newRow("a key given twice, twice") << QByteArray(R"({"a":1,"a":[2]})") << QList<QByteArray>{"a", "1", "a", "[2]"};
        QTest::newRow("empty") << QByteArray("{ }") << QList<QByteArray>{};
    }
    void objectsAreCutIntoTheirMembers()
    {
        QFETCH(QByteArray, text);
        QFETCH(QList<QByteArray>, members);
        QCOMPARE(Json::check(text), Json::Kind::object);
        QList<QByteArray> found;
        for (const Json::MemberText& member : Json::cutMembers(text))
            found << member.key.toByteArray() << member.value.toByteArray();
        QCOMPARE(found, members);
    }

    // A record over text reads as the record built from the same object,
    // whether it is built whole (small) or read member by member (large):
    // every kind of value, numbers past the range, a key given twice, an
    // escaped key, lists of records (kept as their own texts) and a change.
    void recordsOverTextReadAsTheirObject_data()
    {
        QTest::addColumn<QByteArray>("body");
        const QByteArray rich = "{\"name\":\"a\\\"\\u00e9\\\\\","
                                R"("marks":2.7,"code":123456789012345678901234567890,"active":false,)"
                                "\"none\":null,\"answers\":[0,\"x\",true],\"extra\":{\"b\":[1,{\"c\":\"}\"}],\"a\":2},"
                                R"("items":[{"name":"i1"} , 5,{"name":"i2","marks":3}],"dup":[1],"dup":2,)"
                                "\"k\\u0065y\":\"escaped\"}";
        QTest::newRow("small") << rich;
        QTest::newRow("large") << padded(rich);
        // The list's own entries large too: each is read member by member in turn.
        QTest::newRow("large, with large entries")
            << padded(R"({"name":"n","items":[)" + padded(R"({"name":"i1"})") + R"(,5,)" + padded(R"({"name":"i2","marks":3})")
                      + R"(],"ratio":1e400})");
        // Keys told apart only once read: the object is built whole.
        QTest::newRow("keys differing in their escapes") << padded("{\"name\":\"first\",\"na\\u006de\":\"second\",\"items\":[]}");
        // Texts long enough to be kept decoded, escapes in them and in a key.
        QByteArray longText;
        while (longText.size() < JsonRecord::longTextFrom)
            longText += "word \\\"\\u00e9\\n\\ud83d\\ude00 ";
        QTest::newRow("long texts") << "{\"name\":\"" + longText + "\",\"code\":\"" + longText + "\",\"marks\":2,\"items\":[]}";
        QTest::newRow("a long text under an escaped key") << "{\"na\\u006de\":\"" + longText + "\",\"marks\":2}";
    }
    void recordsOverTextReadAsTheirObject()
    {
        QFETCH(QByteArray, body);
        const JsonObject object = Json::parseObject(body).value();
        const Sample built(object);
        for (const bool ahead : {false, true}) {
            const Sample read = overText(body);
            if (ahead) {
                // Read ahead on another thread, as a reply of megabytes is.
                std::unique_ptr<QThread> thread(QThread::create([&read] { read.readAhead(); }));
                thread->start();
                QVERIFY(thread->wait(20000));
            }
            for (const char* key : {"name", "marks", "code", "active", "none", "answers", "extra", "items", "dup", "key", "ratio",
                                    "missing"}) {
                const QLatin1String name(key);
                QVERIFY2(read.field(name) == built.field(name), key);
                QCOMPARE(read.contains(name), built.contains(name));
                QCOMPARE(read.sizeOf(name), built.sizeOf(name));
                QCOMPARE(read.listAt(name), built.listAt(name));
            }
            QCOMPARE(read.name(), built.name());
            QCOMPARE(read.marks(), built.marks());
            QCOMPARE(read.ratio(), built.ratio());
            QCOMPARE(read.isActive(), built.isActive());
            QCOMPARE(read.answers(), built.answers());
            QCOMPARE(read.isEmpty(), false);

            const QList<Sample> items = read.items();
            QCOMPARE(items, built.items());
            if (items.size() == 3) {
                QCOMPARE(items.at(0).name(), QStringLiteral("i1"));
                // Read member by member, an entry keeps its own text and writes it back as it came.
                QCOMPARE(items.at(0).holdsText(), body.size() >= JsonRecord::memberwiseFrom);
                QVERIFY(items.at(0).toJson().startsWith(R"({"name":"i1")"));
                QVERIFY(items.at(1).isEmpty());   // not an object: an empty record in its place
                QCOMPARE(items.at(2).marks(), 3);
            }

            QCOMPARE(read.json(), object);
            QCOMPARE(read.toJson(), body);
            Sample changed = read;
            changed.setName(QStringLiteral("new"));
            JsonObject expected = object;
            expected.insert(QLatin1String("name"), QStringLiteral("new"));
            QCOMPARE(changed.toJson(), Json::write(expected));
            QCOMPARE(read.toJson(), body);
        }
    }

    // Records nested in a large record (in its lists, or as an object member)
    // are cut and their long texts decoded when the record is read ahead, on
    // the reading thread, level by level down to a bound; the window's thread
    // then reads them without cutting or decoding anything again, and every
    // read hands out the same records and texts.
    void nestedRecordsAreReadAhead()
    {
        QByteArray longText;
        while (longText.size() < JsonRecord::longTextFrom)
            longText += "long \\u00e9 ";
        const auto named = [&](const char* level) { return "\"" + longText + level + "\""; };
        const QByteArray body = "{\"name\":\"course\",\"items\":[{\"name\":" + named("1") + ",\"items\":[{\"name\":" + named("2")
                                + ",\"items\":[{\"name\":" + named("3") + "}]}]},5,{\"name\":\"small\"}],\"extra\":{\"name\":"
                                + named("x") + ",\"marks\":4}}";
        const QString expected = Json::parse("\"" + longText + "\"")->toString();
        const Sample read = overText(body);
        const qint64 before = JsonRecord::memberwiseCuts();
        Qt::HANDLE cutOn = nullptr;
        std::unique_ptr<QThread> thread(QThread::create([&] {
            read.readAhead();
            cutOn = QThread::currentThreadId();
        }));
        thread->start();
        QVERIFY(thread->wait(20000));
        QVERIFY(cutOn != QThread::currentThreadId());
        // The course, its first item, that item's item and its item, and the object member; not the small item.
        QCOMPARE(JsonRecord::memberwiseCuts() - before, 5);

        const qint64 ahead = JsonRecord::memberwiseCuts();
        const QList<Sample> items = read.items();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(0).name(), expected + QLatin1Char('1'));
        const Sample second = items.at(0).items().value(0);
        QCOMPARE(second.name(), expected + QLatin1Char('2'));
        QCOMPARE(second.items().value(0).name(), expected + QLatin1Char('3'));
        QVERIFY(items.at(1).isEmpty());
        QCOMPARE(items.at(2).name(), QStringLiteral("small"));
        const JsonObject extra = read.field(QLatin1String("extra")).toMap();
        QCOMPARE(extra.value(QLatin1String("marks")).toInteger(), 4);
        // The same text, decoded once, at every read of the same record.
        QCOMPARE(read.items().at(0).name().constData(), items.at(0).name().constData());
        QCOMPARE(read.items().at(0).items().at(0).name().constData(), second.name().constData());
        QCOMPARE(JsonRecord::memberwiseCuts(), ahead);   // small items are parsed, not cut
        QVERIFY(read.items().at(0) == items.at(0));
        QCOMPARE(read.toJson(), body);

        // Nesting deeper than the bound is cut when it is first read, not ahead.
        QByteArray deep = "{\"name\":\"bottom\",\"pad\":\"" + QByteArray(JsonRecord::memberwiseFrom, 'p') + "\"}";
        const int levels = JsonRecord::readAheadLevels + 2;
        for (int level = 1; level < levels; ++level)
            deep = "{\"name\":\"n" + QByteArray::number(level) + "\",\"items\":[" + deep + "]}";
        const Sample chain = overText(deep);
        const qint64 chainBefore = JsonRecord::memberwiseCuts();
        chain.readAhead();
        QCOMPARE(JsonRecord::memberwiseCuts() - chainBefore, JsonRecord::readAheadLevels + 1);
        Sample bottom = chain;
        for (int level = 1; level < levels; ++level)
            bottom = bottom.items().value(0);
        QCOMPARE(bottom.name(), QStringLiteral("bottom"));
        QCOMPARE(JsonRecord::memberwiseCuts() - chainBefore, levels);
    }

    // A read within another on the same thread (a record read while a reply's
    // document is walked) leaves the outer document whole.
    void aReadWithinAnotherLeavesItsDocumentWhole()
    {
        Json::ThreadParser outer;
        simdjson::dom::element root;
        QCOMPARE(outer.parse(QByteArrayView(R"({"a":[1,2,3],"b":"outer"})"), root), simdjson::SUCCESS);
        QCOMPARE(Json::parseObject(R"({"b":"inner","c":[4,5,6,7,8]})")->value(QLatin1String("b")).toString(), QStringLiteral("inner"));
        std::string_view text;
        QCOMPARE(root["b"].get(text), simdjson::SUCCESS);
        QCOMPARE(QByteArray(text.data(), qsizetype(text.size())), QByteArray("outer"));
        int64_t last = 0;
        QCOMPARE(root["a"].at(2).get(last), simdjson::SUCCESS);
        QCOMPARE(last, 3);
    }

    // A record that holds its text writes that text back, in a list too,
    // until it is changed; then it writes its object.
    void recordsWithKnownTextWriteItBack()
    {
        const JsonObject object{{QStringLiteral("name"), QStringLiteral("a")}, {QStringLiteral("marks"), 3}};
        // A text differing from the object's own writing shows which one is written.
        Sample known(object, QByteArray(R"({"name": "a", "marks": 3})"));
        QVERIFY(known.holdsText());
        QCOMPARE(known.name(), QStringLiteral("a"));
        QVERIFY(known == Sample(object));
        const Sample plain(JsonObject{{QStringLiteral("name"), QStringLiteral("b")}});
        QVERIFY(!plain.holdsText());
        QCOMPARE(JsonRecord::writeArrayOf(QList<Sample>{known, plain}), QByteArray(R"([{"name": "a", "marks": 3},{"name":"b"}])"));
        QCOMPARE(JsonRecord::writeArrayOf(QList<Sample>{}), QByteArray("[]"));

        known.setName(QStringLiteral("c"));
        QVERIFY(!known.holdsText());
        QCOMPARE(JsonRecord::writeArrayOf(QList<Sample>{known}), QByteArray(R"([{"name":"c","marks":3}])"));
    }

    // A body of many small objects and one object of many keys are read in
    // time linear in their size (a quadratic read of the latter would take minutes).
    void largeDocumentsAreRead()
    {
        QByteArray wide = "{";
        for (int i = 0; i < 200000; ++i)
            wide += (i ? ",\"k" : "\"k") + QByteArray::number(i) + "\":" + QByteArray::number(i);
        wide += "}";
        const auto object = Json::parseObject(wide);
        QVERIFY(object);
        QCOMPARE(object->size(), 200000);
        QCOMPARE(object->value(QLatin1String("k199999")).toInteger(), 199999);
    }
};

QTEST_GUILESS_MAIN(JsonTest)
#include "tst_json.moc"
