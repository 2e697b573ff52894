#include "presentation/features/academic/coursework/due_day_picker.h"

#include "widgets/navigation/dialogs.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace DueDayPicker {

Task<std::optional<QDate>> pick(QWidget* context, const Options& options)
{
    auto* dialog = new QDialog;
    dialog->setObjectName(QStringLiteral("dueDayPicker"));
    dialog->setWindowTitle(QStringLiteral("Select date"));
    auto* calendar = new QCalendarWidget;
    calendar->setObjectName(QStringLiteral("dueDayCalendar"));
    calendar->setDateRange(options.first, options.last);
    calendar->setSelectedDate(std::clamp(options.initial, options.first, options.last));
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setGridVisible(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("dueDayOk"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QObject::connect(calendar, &QCalendarWidget::activated, dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(calendar);
    layout->addWidget(buttons);

    // The day is read as the dialog accepts, before it is deleted.
    auto chosen = std::make_shared<std::optional<QDate>>();
    QObject::connect(dialog, &QDialog::accepted, dialog, [chosen, calendar] { *chosen = calendar->selectedDate(); });
    Promise<std::optional<QDate>> picked;
    Dialogs::show(context, dialog).then(context, [picked, chosen](int) { picked.finish(*chosen); });
    return picked.task();
}

} // namespace DueDayPicker
