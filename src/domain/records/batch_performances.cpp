#include "domain/records/batch_performances.h"

#include "core/json/json.h"

#include <simdjson.h>

#include <memory>

namespace {

using Element = simdjson::dom::element;

QString text(std::string_view view) { return QString::fromUtf8(view.data(), qsizetype(view.size())); }

// A field's value; none when the key is missing or null.
std::optional<Element> field(simdjson::dom::object object, std::string_view key)
{
    Element value;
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
        return QString::number(qint64(int64_t(*value)));
    case simdjson::dom::element_type::UINT64:
        return QString::number(quint64(uint64_t(*value)));
    case simdjson::dom::element_type::DOUBLE:
        return Json::numberText(double(*value));
    default:
        return std::nullopt;
    }
}

std::optional<QString> onlyText(const std::optional<Element>& value)
{
    return value && value->is_string() ? std::optional(text(std::string_view(*value))) : std::nullopt;
}

std::optional<double> asNumber(const std::optional<Element>& value)
{
    if (!value || !value->is_number())
        return std::nullopt;
    double number = 0;
    if (value->get_double().get(number) != simdjson::SUCCESS)
        return std::nullopt;
    return number;
}

PerformanceStudent readStudent(simdjson::dom::object object)
{
    return {asText(field(object, "_id")), asText(field(object, "name")), onlyText(field(object, "email")).value_or(QString())};
}

PerformanceAssignment readAssignment(simdjson::dom::object object)
{
    PerformanceAssignment assignment;
    if (const std::optional<Element> student = field(object, "student")) {
        simdjson::dom::object record;
        assignment.student = student->get(record) == simdjson::SUCCESS ? asText(field(record, "_id")) : asText(student);
    }
    assignment.itemTitle = asText(field(object, "itemTitle")).value_or(QString());
    assignment.itemType = onlyText(field(object, "itemType")).value_or(QString());
    assignment.status = onlyText(field(object, "status")).value_or(QString());
    assignment.score = asNumber(field(object, "score"));
    assignment.totalQuestions = asNumber(field(object, "totalQuestions"));
    return assignment;
}

// Reads the list under `key` with `read`; false when it is of another kind.
template <typename Row, typename Read>
bool readList(simdjson::dom::object root, std::string_view key, QList<Row>& rows, Read read)
{
    const std::optional<Element> value = field(root, key);
    if (!value)
        return true;
    simdjson::dom::array array;
    if (value->get(array) != simdjson::SUCCESS)
        return false;
    rows.reserve(qsizetype(array.size()));
    for (Element entry : array) {
        simdjson::dom::object object;
        if (entry.get(object) == simdjson::SUCCESS)
            rows.append(read(object));
    }
    return true;
}

} // namespace

Result<BatchPerformances> BatchPerformances::read(QByteArrayView reply)
{
    using Outcome = Result<BatchPerformances>;
    // A large reply gets a parser of its own, so its memory goes with it.
    constexpr size_t keptCapacity = 4 * 1024 * 1024;
    thread_local simdjson::dom::parser kept;
    std::unique_ptr<simdjson::dom::parser> own;
    simdjson::dom::parser* parser = &kept;
    if (size_t(reply.size()) > keptCapacity) {
        own = std::make_unique<simdjson::dom::parser>();
        parser = own.get();
    }
    Element root;
    if (reply.isEmpty() || parser->parse(reply.data(), size_t(reply.size())).get(root) != simdjson::SUCCESS)
        return Outcome::failure(QStringLiteral("the reply is not JSON"));
    simdjson::dom::object object;
    if (root.get(object) != simdjson::SUCCESS)
        return Outcome::failure(QStringLiteral("the reply is not a JSON object"));
    BatchPerformances performances;
    if (!readList(object, "students", performances.students, readStudent))
        return Outcome::failure(QStringLiteral("\"students\" is not a list"));
    if (!readList(object, "assignments", performances.assignments, readAssignment))
        return Outcome::failure(QStringLiteral("\"assignments\" is not a list"));
    return Outcome::success(std::move(performances));
}
