#pragma once

#include "core/async/task.h"

#include <QDate>

#include <optional>

class QWidget;

// The one place the coursework screens ask for a due day: a modal calendar
// over the window of `context`, offering `first` to `last` and starting at
// `initial` (brought into that range). The task gives the picked day, or
// none when the picker was cancelled.
namespace DueDayPicker {

struct Options {
    QDate first;
    QDate last;
    QDate initial;
};

Task<std::optional<QDate>> pick(QWidget* context, const Options& options);

} // namespace DueDayPicker
