#pragma once

#include "core/text/outside_text.h"

#include <QString>

#include <optional>

// The texts a record hands on, held to what a person reads (OutsideText):
// a name or a title to a line, a description or a remark to a page. A
// server's text of megabytes then costs a screen no more than a page. The
// first cut of each record kind and field is logged, once for the run.
namespace OutsideFields {

// `text` cut to `maxChars`; `field` names the record kind and field ("UserRecord.name").
QString cut(const QString& text, qsizetype maxChars, const char* field);
std::optional<QString> cut(const std::optional<QString>& text, qsizetype maxChars, const char* field);

template <typename Text>
Text line(const Text& text, const char* field)
{
    return cut(text, OutsideText::lineChars, field);
}

template <typename Text>
Text page(const Text& text, const char* field)
{
    return cut(text, OutsideText::pageChars, field);
}

} // namespace OutsideFields
