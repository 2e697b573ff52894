/*
 * Reads the batch performances reply with simdjson's tree straight into compact student and
 * assignment rows, without building Qt JSON values. `read` parses once, checks that the root is an
 * object, then fills `students` and `assignments` through `readList`, building each row with
 * `readStudent` or `readAssignment`. One `Texts` cache, shared by both lists, makes each repeated
 * text once, so equal texts share one QString. Its keys are views into the parser's copy of the
 * reply. `AssignmentTexts` keeps the last title, type and status across assignments, so a run of
 * equal values skips the map.
 */
#include "domain/records/batch_performances.h"

#include "domain/records/outside_fields.h"

#include "core/json/json.h"
#include "core/json/json_parser.h"
#include "core/json/shown_number.h"

#include <simdjson.h>

#include <memory>
#include <string_view>
#include <unordered_map>

namespace {

using Element = simdjson::dom::element;

QString text(std::string_view view) { return QString::fromUtf8(view.data(), qsizetype(view.size())); }

// A field's value; none when the key is missing or null.
std::optional<Element> field(simdjson::dom::object object, std::string_view key)
{
    Element value;
    // `at_key` fails on a missing key, and null is folded in, so callers see one kind of "none"
    // for both.
    if (object.at_key(key).get(value) != simdjson::SUCCESS || value.is_null())
        return std::nullopt;
    return value;
}

// Text as text, a number in digits, anything else as none.
std::optional<QString> asText(const std::optional<Element>& value)
{
    if (!value)
        return std::nullopt;
    switch (value->type()) {
    case simdjson::dom::element_type::STRING:
        return text(std::string_view(*value));
    case simdjson::dom::element_type::INT64:
        // `INT64` and `UINT64` are kept apart so an unsigned value above the signed range prints
        // in exact digits.
        return QString::number(qint64(int64_t(*value)));
    case simdjson::dom::element_type::UINT64:
        return QString::number(quint64(uint64_t(*value)));
    case simdjson::dom::element_type::DOUBLE:
        return Json::numberText(double(*value));
    default:
        return std::nullopt;
    }
}

// Unlike `asText`, a number here reads as none, so an `email` sent as 5 becomes empty in
// `readStudent`.
std::optional<QString> onlyText(const std::optional<Element>& value)
{
    return value && value->is_string() ? std::optional(text(std::string_view(*value))) : std::nullopt;
}

std::optional<double> asNumber(const std::optional<Element>& value)
{
    if (!value || !value->is_number())
        return std::nullopt;
    double number = 0;
    // `get_double` accepts all three number kinds, widening whole numbers to double.
    if (value->get_double().get(number) != simdjson::SUCCESS)
        return std::nullopt;
    return number;
}

// The texts a reply repeats (identifiers, titles, types, states) made once
// each, cut to a line, and shared: a large batch repeats a few hundred texts
// a hundred thousand times.
class Texts {
public:
    QString of(std::string_view view)
    {
        // The lookup is by view, so only a text's first appearance decodes UTF-8 and runs
        // `OutsideFields::line`.
        auto found = m_texts.find(view);
        if (found == m_texts.end())
            found = m_texts.emplace(view, OutsideFields::line(text(view), "BatchPerformances text")).first;
        return found->second;
    }
    std::optional<QString> of(const std::optional<Element>& value)
    {
        if (value && value->is_string())
            return of(std::string_view(*value));
        // A number is not cached: `asText` builds its digits anew at each call.
        return asText(value);
    }
    // The text last read for one key: titles, types and states come in runs,
    // and a run's texts are compared rather than looked up.
    struct Recent {
        std::string_view view;
        QString text;
    };
    QString of(std::string_view view, Recent& recent)
    {
        // A null `recent.text` means nothing has been read yet. Otherwise, for a run of equal
        // titles, each row costs one byte comparison and the map is reached only when the text
        // changes.
        if (recent.text.isNull() || view != recent.view)
            recent = {view, of(view)};
        return recent.text;
    }

private:
    // The views point into the parser's copy of the reply, alive while it is read.
    std::unordered_map<std::string_view, QString> m_texts;
};

struct AssignmentTexts {
    Texts::Recent title;
    Texts::Recent type;
    Texts::Recent status;
};

PerformanceStudent readStudent(simdjson::dom::object object, Texts& texts)
{
    // Only the identifier goes through the cache. A name or email is read once per student.
    return {texts.of(field(object, "_id")), OutsideFields::line(asText(field(object, "name")), "PerformanceStudent.name"),
            OutsideFields::line(onlyText(field(object, "email")).value_or(QString()), "PerformanceStudent.email")};
}

// One pass over the assignment's keys: a large reply holds a hundred thousand.
PerformanceAssignment readAssignment(simdjson::dom::object object, Texts& texts, AssignmentTexts& recent)
{
    PerformanceAssignment assignment;
    // One walk over the entries, instead of one `at_key` search per field.
    for (const simdjson::dom::key_value_pair entry : object) {
        const std::string_view key = entry.key;
        const Element value = entry.value;
        // Null is skipped, which leaves the default: none for the optional numbers and the
        // student, empty for the texts.
        if (value.is_null())
            continue;
        const std::optional<Element> present(value);
        if (key == "student") {
            simdjson::dom::object record;
            // An object gives its `_id` (none when it has no `_id`); any other value is taken as
            // the identifier itself.
            assignment.student = texts.of(value.get(record) == simdjson::SUCCESS ? field(record, "_id") : present);
        } else if (key == "itemTitle") {
            // A non-text title such as 7 reads as "7" through `asText`; an object or list reads as
            // empty.
            assignment.itemTitle = value.is_string() ? texts.of(std::string_view(value), recent.title)
                                                     : texts.of(present).value_or(QString());
        } else if (key == "itemType") {
            if (value.is_string())
                assignment.itemType = texts.of(std::string_view(value), recent.type);
        } else if (key == "status") {
            if (value.is_string())
                assignment.status = texts.of(std::string_view(value), recent.status);
        } else if (key == "score") {
            // A non-number gives none through `asNumber`; a number is held to the marks range.
            assignment.score = ShownNumber::held(asNumber(present), ShownNumber::marks);
        } else if (key == "totalQuestions") {
            assignment.totalQuestions = ShownNumber::held(asNumber(present), ShownNumber::marks);
        }
    }
    return assignment;
}

// Reads the list under `key` with `read`; false when it is of another kind.
template <typename Row, typename Read>
bool readList(simdjson::dom::object root, std::string_view key, QList<Row>& rows, Read read)
{
    const std::optional<Element> value = field(root, key);
    // A missing or null list counts as read, leaving `rows` empty.
    if (!value)
        return true;
    simdjson::dom::array array;
    if (value->get(array) != simdjson::SUCCESS)
        return false;
    // The reserve counts every entry, but entries that are not objects are skipped, so `rows` may
    // end up shorter.
    rows.reserve(qsizetype(array.size()));
    for (Element entry : array) {
        simdjson::dom::object object;
        if (entry.get(object) == simdjson::SUCCESS)
            rows.append(read(object));
    }
    return true;
}

} // namespace

Result<BatchPerformances> BatchPerformances::read(const QByteArray& reply)
{
    using Outcome = Result<BatchPerformances>;
    Json::ThreadParser parser;
    Element root;
    if (parser.parse(reply, root, Json::ThreadParser::roomAfter(reply)) != simdjson::SUCCESS)
        return Outcome::failure(QStringLiteral("the reply is not JSON"));
    simdjson::dom::object object;
    if (root.get(object) != simdjson::SUCCESS)
        return Outcome::failure(QStringLiteral("the reply is not a JSON object"));
    BatchPerformances performances;
    // Declared before both lists, so a student's `_id` and the same text in an assignment's
    // `student` share one QString.
    Texts texts;
    const auto readStudentOf = [&texts](simdjson::dom::object entry) { return readStudent(entry, texts); };
    if (!readList(object, "students", performances.students, readStudentOf))
        return Outcome::failure(QStringLiteral("\"students\" is not a list"));
    // Kept across all assignments; its views stay valid because `parser` lives until `read`
    // returns.
    AssignmentTexts recent;
    const auto readOne = [&texts, &recent](simdjson::dom::object entry) { return readAssignment(entry, texts, recent); };
    if (!readList(object, "assignments", performances.assignments, readOne))
        return Outcome::failure(QStringLiteral("\"assignments\" is not a list"));
    // Every QString here is a decoded copy, so the result outlives the parser and its views.
    return Outcome::success(std::move(performances));
}
