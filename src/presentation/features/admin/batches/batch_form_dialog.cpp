/*
 * Builds the create-or-edit dialog for a batch around a BatchForm it holds by value. Each input
 * writes straight into m_form as the user acts: dropdowns on activation, the mentor checklist
 * through its toggled signal, day chips through BatchForm::toggle, and the date and time pickers
 * through setStartDate and an accepted handler. showDate and showTimes then refresh the visible
 * labels. submit copies the text fields in, validates them and checks missing(), and only when
 * both pass does it emit submitted with the form and accept. m_context supplies the window for
 * sizing, the theme colour for the clock icons, and the parent of the message bar.
 */
#include "presentation/features/admin/batches/batch_form_dialog.h"

#include "core/text/outside_text.h"
#include "presentation/features/admin/batches/batch_times.h"
#include "presentation/features/admin/batches/people_checklist.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/date_picker/date_picker_dialog.h"
#include "widgets/dropdown_field.h"
#include "widgets/icons.h"
#include "widgets/navigation/dialog_button_row.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/text_field.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Bounds of the date picker. The current start date is clamped into this range before the picker
// opens.
const QDate firstDay(2020, 1, 1);
const QDate lastDay(2030, 1, 1);

// The heading above each input group, in the form-section font.
QLabel* sectionLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setFont(AppFonts::font(FontTokens::formSection));
    return label;
}

// A small modal time picker: `editor` above "Cancel" and "OK".
QDialog* pickerDialog(const QString& title, QWidget* editor)
{
    // Created without a parent. Only OK is connected here, to accept, and the caller reads the
    // editor once accepted fires.
    auto* dialog = new QDialog;
    dialog->setWindowTitle(title);
    auto* buttons = new DialogButtonRow(dialog, QString());
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QStringLiteral("pick"));
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(Spacing::lg, Spacing::lg, Spacing::lg, Spacing::md);
    layout->addWidget(editor);
    layout->addLayout(buttons);
    return dialog;
}

} // namespace

// The column order is fixed: choices, mentors, days, start date, class times, then the link. The
// column sits in a scroll area so a short window can still reach every field.
BatchFormDialog::BatchFormDialog(BatchForm form, const QList<CourseRecord>& courses,
                                 const QList<BatchCategoryRecord>& categories, const QList<UserRecord>& tutors,
                                 const QList<UserRecord>& mentors, QWidget* context)
    : m_form(std::move(form)), m_context(context), m_link(new TextField(QStringLiteral("Class Link (URL)"))),
      m_date(new QLabel), m_start(new QPushButton), m_end(new QPushButton)
{
    const bool editing = m_form.isEditing;
    const QString title = editing ? QStringLiteral("Edit Batch Details") : QStringLiteral("Create New Batch");
    setObjectName(QStringLiteral("batchFormDialog"));
    setWindowTitle(title);
    setMinimumWidth(440);

    auto* fields = new QWidget;
    auto* column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, Spacing::sm, 0);
    column->setSpacing(Spacing::sm);
    addChoices(column, courses, categories, tutors);
    addMentors(column, mentors);
    addDays(column);
    addStartDate(column);
    addClassTimes(column);
    m_link->setObjectName(QStringLiteral("classLink"));
    m_link->setValidator(TextField::required);
    m_link->setText(m_form.classLink);
    column->addWidget(m_link);
    column->addStretch();

    auto* scroll = new QScrollArea;
    scroll->setWidget(fields);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    Look::setSurface(scroll, Surface::clear);

    auto* heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("title"));
    heading->setFont(AppFonts::font(FontTokens::dialogTitle));
    auto* buttons = new DialogButtonRow(this);
    // The button reads Save when editing and Create otherwise. It runs submit rather than accept,
    // so the dialog closes only after the checks pass.
    QPushButton* confirm =
        buttons->addButton(editing ? QStringLiteral("Save") : QStringLiteral("Create"), QStringLiteral("confirm"));
    connect(confirm, &QPushButton::clicked, this, &BatchFormDialog::submit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::lg, Spacing::lg);
    layout->setSpacing(Spacing::md);
    layout->addWidget(heading);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);
    // context must not be null, since its window is read here. The height is capped at 760 and at
    // the window's height less 48: a 700-pixel window gives 652.
    const QWidget* window = context->window();
    resize(480, std::min(760, window->height() - 48));

    // Fills the date label and time buttons from the initial form, so an edited batch shows its
    // values at once.
    showDate();
    showTimes();
}

void BatchFormDialog::addChoices(QVBoxLayout* column, const QList<CourseRecord>& courses,
                                 const QList<BatchCategoryRecord>& categories, const QList<UserRecord>& tutors)
{
    const bool editing = m_form.isEditing;
    // Name and course exist only when creating, which matches editBody leaving them out.
    if (!editing) {
        m_name = new TextField(QStringLiteral("Batch Name"));
        m_name->setObjectName(QStringLiteral("batchName"));
        m_name->setValidator(TextField::required);
        column->addWidget(m_name);
        auto* course = new DropdownField(QStringLiteral("Course"));
        course->setObjectName(QStringLiteral("course"));
        QList<std::pair<QString, QVariant>> items;
        for (const CourseRecord& record : courses)
            items.append({OutsideText::cut(record.name(), OutsideText::lineChars), record.id()});
        course->setItems(items, m_form.courseId);
        // activated fires only on a user's choice, so the preset given to setItems does not write
        // back, and m_form keeps the value it started with.
        connect(course, &QComboBox::activated, this, [this, course] { m_form.courseId = course->currentValue().toString(); });
        column->addWidget(course);
    }
    // When editing, an empty category list hides the field. When creating it is always shown, and
    // if nothing can be chosen missing() reports the absent category.
    if (!editing || !categories.isEmpty()) {
        auto* category = new DropdownField(QStringLiteral("Category"));
        category->setObjectName(QStringLiteral("category"));
        QList<std::pair<QString, QVariant>> items;
        for (const BatchCategoryRecord& record : categories)
            items.append({OutsideText::cut(record.name().value_or(QString()), OutsideText::lineChars), record.id().value_or(QString())});
        category->setItems(items, m_form.categoryId.value_or(QString()));
        connect(category, &QComboBox::activated, this, [this, category] { m_form.categoryId = category->currentValue().toString(); });
        column->addWidget(category);
    }
    auto* tutor = new DropdownField(QStringLiteral("Lead Tutor"));
    tutor->setObjectName(QStringLiteral("tutor"));
    QList<std::pair<QString, QVariant>> tutorItems;
    for (const UserRecord& record : tutors)
        tutorItems.append({OutsideText::cut(record.name().value_or(QString()), OutsideText::lineChars), record.id().value_or(QString())});
    tutor->setItems(tutorItems, m_form.tutorId.value_or(QString()));
    connect(tutor, &QComboBox::activated, this, [this, tutor] { m_form.tutorId = tutor->currentValue().toString(); });
    column->addWidget(tutor);
}

void BatchFormDialog::addMentors(QVBoxLayout* column, const QList<UserRecord>& mentors)
{
    column->addWidget(sectionLabel(QStringLiteral("Select Mentors:")));
    // One list over the mentors, never a widget each; a chosen mentor the list lacks stays chosen.
    auto* mentorRows = new PeopleChecklistModel(mentors, m_form.mentorIds, this);
    m_mentors = new CardListView;
    m_mentors->setObjectName(QStringLiteral("mentors"));
    m_mentors->setModel(mentorRows);
    m_mentors->setCardDelegate(new PeopleChecklistDelegate(m_mentors));
    m_mentors->setUniformItemSizes(true);
    m_mentors->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_mentors->setFrameShape(QFrame::NoFrame);
    // The fixed height shows up to four rows. With no mentors the list is zero pixels tall.
    m_mentors->setFixedHeight(PeopleChecklistDelegate::rowHeightOf(*mentorRows) * int(std::min<qsizetype>(mentors.size(), 4)));
    Look::setSurface(m_mentors, Surface::clear);
    // A click on a card toggles that row in the model, and the model's toggled signal then updates
    // the form.
    connect(m_mentors, &CardListView::cardClicked, mentorRows, [mentorRows](const QModelIndex& index) { mentorRows->toggle(index.row()); });
    connect(mentorRows, &PeopleChecklistModel::toggled, this, [this, mentorRows] { m_form.mentorIds = mentorRows->chosen(); });
    column->addWidget(m_mentors);
}

void BatchFormDialog::addDays(QVBoxLayout* column)
{
    column->addWidget(sectionLabel(QStringLiteral("Select Days of Week:")));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(Spacing::xs);
    for (const QString& day : BatchForm::weekDays()) {
        // Chips show the first three letters, e.g. "Mon", and start checked from m_form.days.
        // setChecked runs before the connect, so the initial ticks do not toggle the form again.
        // Later ticks append in click order, not week order.
        auto* chip = new QPushButton(day.left(3));
        chip->setObjectName(QStringLiteral("day:") + day);
        chip->setCheckable(true);
        chip->setChecked(m_form.days.contains(day));
        Look::setButton(chip, ButtonVariant::tonal, ButtonShape::chip);
        connect(chip, &QPushButton::toggled, this, [this, day] { BatchForm::toggle(m_form.days, day); });
        chips->addWidget(chip);
    }
    chips->addStretch();
    column->addLayout(chips);
}

void BatchFormDialog::addStartDate(QVBoxLayout* column)
{
    column->addWidget(sectionLabel(QStringLiteral("Start Date:")));
    auto* dateRow = new QHBoxLayout;
    m_date->setObjectName(QStringLiteral("startDate"));
    auto* pickDate = new QPushButton(QStringLiteral("Pick Date"));
    pickDate->setObjectName(QStringLiteral("pickDate"));
    Look::setButton(pickDate, ButtonVariant::text, ButtonShape::pill);
    connect(pickDate, &QPushButton::clicked, this, [this] {
        // The picker opens on the set start date in local time, or today when none is set, held
        // within firstDay..lastDay.
        const QDate current = m_form.startDate.isValid() ? m_form.startDate.toLocalTime().date() : QDate::currentDate();
        const DatePickerOptions options{.first = firstDay, .last = lastDay, .initial = std::clamp(current, firstDay, lastDay)};
        // The result arrives asynchronously. No day leaves the date unchanged, and a chosen day
        // becomes midnight on that day.
        DatePickerDialog::pick(this, options).then(this, [this](const std::optional<QDate>& day) {
            if (day)
                setStartDate(QDateTime(*day, QTime(0, 0)));
        });
    });
    dateRow->addWidget(m_date, 1);
    dateRow->addWidget(pickDate);
    column->addLayout(dateRow);
}

void BatchFormDialog::addClassTimes(QVBoxLayout* column)
{
    column->addWidget(sectionLabel(QStringLiteral("Class Time Period:")));
    auto* timeRow = new QHBoxLayout;
    for (QPushButton* button : {m_start, m_end}) {
        const bool isStart = button == m_start;
        button->setObjectName(isStart ? QStringLiteral("startTime") : QStringLiteral("endTime"));
        // The clock icon is tinted with the context's accent text colour at this dialog's pixel
        // ratio.
        button->setIcon(QIcon(Icons::pixmap(AppIcon::clock, 18, ThemeContextExtension(m_context).accentText(), devicePixelRatioF())));
        Look::setButton(button, ButtonVariant::outlined);
        connect(button, &QPushButton::clicked, this, [this, isStart] {
            // The editor opens on the set time, or on the current time when none is set, shown in
            // the locale's short time format.
            auto* editor = new QTimeEdit(isStart ? m_form.startTime.value_or(QTime::currentTime())
                                                 : m_form.endTime.value_or(QTime::currentTime()));
            editor->setDisplayFormat(QLocale().timeFormat(QLocale::ShortFormat));
            QDialog* picker = pickerDialog(isStart ? QStringLiteral("Start Time") : QStringLiteral("End Time"), editor);
            connect(picker, &QDialog::accepted, this, [this, editor, isStart] {
                (isStart ? m_form.startTime : m_form.endTime) = editor->time();
                showTimes();
            });
            Dialogs::show(this, picker);
        });
        timeRow->addWidget(button);
    }
    column->addLayout(timeRow);
}

void BatchFormDialog::setStartDate(const QDateTime& moment)
{
    m_form.startDate = moment;
    showDate();
}

void BatchFormDialog::setTimes(QTime start, QTime end)
{
    // Sets both ends at once and refreshes the buttons.
    m_form.startTime = start;
    m_form.endTime = end;
    showTimes();
}

void BatchFormDialog::showDate()
{
    // Shown as year, month and day with no zero padding, converted to local time first.
    m_date->setText(m_form.startDate.isValid() ? m_form.startDate.toLocalTime().date().toString(QStringLiteral("yyyy-M-d"))
                                               : QStringLiteral("No date selected"));
}

void BatchFormDialog::showTimes()
{
    const QLocale locale;
    // An unset time shows the button's own label instead of a time.
    m_start->setText(m_form.startTime ? locale.toString(*m_form.startTime, QLocale::ShortFormat) : QStringLiteral("Start Time"));
    m_end->setText(m_form.endTime ? locale.toString(*m_form.endTime, QLocale::ShortFormat) : QStringLiteral("End Time"));
}

void BatchFormDialog::submit()
{
    // m_name exists only when creating, so editing validates the link alone.
    if (m_name)
        m_form.name = m_name->text();
    m_form.classLink = m_link->text();
    const bool fieldsPass = m_name ? TextField::validateAll({m_name, m_link}) : m_link->validate();
    // The days are asked for even while a field is wrong; other missing values once the fields pass.
    const std::optional<QString> missing = m_form.missing();
    // When days are empty, missing() returns a value, because days are checked first, so the
    // dereference holds. Missing days are reported even while a field fails. Any other gap is
    // shown only once the fields pass.
    if (m_form.days.isEmpty() || (fieldsPass && missing)) {
        MessageBar::show(m_context, *missing, AppColors::slate700);
        return;
    }
    // Reached when days are set but a text field failed validation. The dialog stays open with no
    // message bar.
    if (!fieldsPass)
        return;
    // The form is emitted before accept closes the dialog.
    Q_EMIT submitted(m_form);
    accept();
}
