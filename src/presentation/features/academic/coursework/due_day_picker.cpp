#include "presentation/features/academic/coursework/due_day_picker.h"

#include "widgets/date_picker/date_picker_dialog.h"

namespace DueDayPicker {

Task<std::optional<QDate>> pick(QWidget* context, const Options& options)
{
    // The design system's picker, in the application's theme: days outside
    // the range are dimmed and cannot be picked, and an opening day outside
    // it (an overdue assignment's) gives way to the nearest day that can.
    return DatePickerDialog::pick(context, {.first = options.first, .last = options.last, .initial = options.initial});
}

} // namespace DueDayPicker
