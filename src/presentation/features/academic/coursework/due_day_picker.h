#pragma once

#include "core/async/task.h"

#include <QDate>

#include <optional>

class QWidget;

// The one place the coursework screens ask for a due day: the design
// system's date picker (DatePickerDialog) over the window of `context`,
// offering `first` to `last` and starting at `initial`, or at the nearest
// day of that range when `initial` lies outside it. The task gives the
// picked day, or none when the picker was cancelled.
namespace DueDayPicker {

struct Options {
    QDate first;
    QDate last;
    QDate initial;
};

Task<std::optional<QDate>> pick(QWidget* context, const Options& options);

} // namespace DueDayPicker
