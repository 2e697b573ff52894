#pragma once

#include <QString>

#include <optional>
#include <utility>

// A value or the text of what went wrong: how a failure travels as a value
// instead of an exception. The text is what a screen or a store shows.
template <typename T>
class Result {
public:
    static Result success(T value) { return Result(std::move(value), {}); }
    static Result failure(QString error) { return Result(std::nullopt, std::move(error)); }

    bool ok() const { return m_value.has_value(); }
    const T& value() const { return *m_value; }
    const QString& error() const { return m_error; }

    bool operator==(const Result&) const = default;

private:
    Result(std::optional<T> value, QString error) : m_value(std::move(value)), m_error(std::move(error)) {}

    std::optional<T> m_value;
    QString m_error;
};
