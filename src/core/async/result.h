#pragma once

#include <QString>

#include <optional>
#include <utility>

// A value or what went wrong: how a failure travels as a value instead of an
// exception. The error is the text a screen or a store shows, unless the
// producer says more (the REST clients give an ApiError, worded by the
// screen or store that shows it).
template <typename T, typename E = QString>
class Result {
public:
    using Value = T;
    using Error = E;

    static Result success(T value) { return Result(std::move(value), {}); }
    static Result failure(E error) { return Result(std::nullopt, std::move(error)); }

    bool ok() const { return m_value.has_value(); }
    const T& value() const { return *m_value; }
    const E& error() const { return m_error; }

    bool operator==(const Result&) const = default;

private:
    Result(std::optional<T> value, E error) : m_value(std::move(value)), m_error(std::move(error)) {}

    std::optional<T> m_value;
    E m_error;
};
