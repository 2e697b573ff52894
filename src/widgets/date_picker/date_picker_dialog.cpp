/*
 * A dialog for picking one day from a month grid, backed by a DatePickerModel that holds the shown
 * month, the selection and which days can be picked. The month buttons, the keys and clicks on the
 * grid each change the model and then call refresh. refresh copies the model into the headline,
 * the month title and the enabled state of the buttons, then repaints the grid. The grid is built
 * on the dialog's model, only reads it, and reports clicks through dayClicked. pick wraps the
 * dialog in a Task that yields the chosen day on accept, or nothing otherwise.
 */
#include "widgets/date_picker/date_picker_dialog.h"

#include "widgets/icon_button.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/themed_label.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Height of the row of weekday initials; origin() starts the day cells below it.
constexpr int weekdayRowHeight = 32;

// A fixed locale, so day and month names do not follow the system's; the static is built on first
// use.
const QLocale& usEnglish()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

} // namespace

DatePickerDialog::DatePickerDialog(DatePickerOptions options, QWidget* parent)
    : QDialog(parent), m_model(std::move(options)), m_selectedText(new ThemedLabel(QString())),
      m_monthTitle(new ThemedLabel(QString(), TextTone::text70)), m_previous(new IconButton(AppIcon::chevronLeft)),
      m_next(new IconButton(AppIcon::chevronRight)), m_grid(new MonthGrid(m_model)),
      m_confirm(new QPushButton(m_model.options().confirmText))
{
    setObjectName(QStringLiteral("datePicker"));
    setWindowTitle(m_model.options().title);
    // This dialog takes the dark theme whatever the application's theme is.
    if (m_model.options().alwaysDark)
        AppTheme::applyTo(this, AppTheme::darkTheme());

    auto* title = new ThemedLabel(m_model.options().title, TextTone::text60);
    title->setObjectName(QStringLiteral("title"));
    title->setFont(AppFonts::font(TextRole::caption));
    m_selectedText->setObjectName(QStringLiteral("selectedDate"));
    m_selectedText->setFont(AppFonts::font(FontTokens::datePickerHeadline));
    m_monthTitle->setObjectName(QStringLiteral("monthTitle"));
    m_monthTitle->setFont(AppFonts::font(TextRole::label));
    m_previous->setObjectName(QStringLiteral("previousMonth"));
    m_previous->setToolTip(QStringLiteral("Previous month"));
    m_next->setObjectName(QStringLiteral("nextMonth"));
    m_next->setToolTip(QStringLiteral("Next month"));
    m_grid->setObjectName(QStringLiteral("monthGrid"));

    auto* cancel = new QPushButton(m_model.options().cancelText);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setFlat(true);
    m_confirm->setObjectName(QStringLiteral("confirm"));
    m_confirm->setFlat(true);
    m_confirm->setDefault(true);

    // These buttons change only the shown month, not the selection; refresh disables each one at
    // the model's limit.
    connect(m_previous, &IconButton::clicked, this, [this] {
        m_model.showPreviousMonth();
        refresh();
    });
    connect(m_next, &IconButton::clicked, this, [this] {
        m_model.showNextMonth();
        refresh();
    });
    // The grid emits only days the model calls selectable, and select still decides.
    connect(m_grid, &MonthGrid::dayClicked, this, [this](const QDate& day) { selectDay(day); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);

    auto* monthRow = new QHBoxLayout;
    monthRow->setContentsMargins(8, 0, 0, 0);
    monthRow->addWidget(m_monthTitle, 1);
    monthRow->addWidget(m_previous);
    monthRow->addWidget(m_next);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_confirm);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 14);
    layout->setSpacing(8);
    layout->addWidget(title);
    layout->addWidget(m_selectedText);
    layout->addSpacing(8);
    layout->addLayout(monthRow);
    layout->addWidget(m_grid, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);
    setFocusPolicy(Qt::StrongFocus);
    // The first refresh gives the texts and buttons the model's starting state, so confirm is
    // disabled while nothing is selected.
    refresh();
}

Task<std::optional<QDate>> DatePickerDialog::pick(const QWidget* context, DatePickerOptions options)
{
    // The dialog is built without a parent, and Dialogs::show is given `context`.
    auto* dialog = new DatePickerDialog(std::move(options));
    Promise<std::optional<QDate>> promise;
    // The day is read before the dialog goes (it is deleted when it closes).
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, promise](int result) {
        const QDate day = dialog->model().selected();
        // Only an accepted dialog with a valid selection yields a day.
        promise.finish(result == QDialog::Accepted && day.isValid() ? std::optional(day) : std::nullopt);
    });
    Dialogs::show(context, dialog);
    return promise.task();
}

bool DatePickerDialog::selectDay(const QDate& day)
{
    // When the model refuses the day, nothing is repainted and the caller gets false.
    if (!m_model.select(day))
        return false;
    refresh();
    return true;
}

void DatePickerDialog::keyPressEvent(QKeyEvent* event)
{
    // The arrows move the selection by a day, or by a week up and down, since rows are seven days
    // wide. The page keys change the month and leave the selection alone. Other keys go to
    // QDialog.
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Left: step = -1; break;
    case Qt::Key_Right: step = 1; break;
    case Qt::Key_Up: step = -7; break;
    case Qt::Key_Down: step = 7; break;
    case Qt::Key_PageUp:
        m_model.showPreviousMonth();
        refresh();
        return;
    case Qt::Key_PageDown:
        m_model.showNextMonth();
        refresh();
        return;
    default:
        QDialog::keyPressEvent(event);
        return;
    }
    // No refresh when the model does not move the selection.
    if (m_model.moveSelection(step))
        refresh();
}

void DatePickerDialog::refresh()
{
    const QDate selected = m_model.selected();
    // For example "Tue, Mar 5"; a dash stands in while no day is selected.
    m_selectedText->setText(selected.isValid() ? usEnglish().toString(selected, QStringLiteral("ddd, MMM d")) : QStringLiteral("—"));
    m_monthTitle->setText(usEnglish().toString(m_model.shownMonth(), QStringLiteral("MMMM yyyy")));
    m_previous->setEnabled(m_model.canShowPreviousMonth());
    m_next->setEnabled(m_model.canShowNextMonth());
    m_confirm->setEnabled(selected.isValid());
    m_grid->updateGeometry();
    // The grid draws straight from the model, so it must repaint after every change.
    m_grid->update();
}

MonthGrid::MonthGrid(const DatePickerModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

// Room for six week rows, the most a month can span with Sunday first, so the dialog keeps one
// size from month to month.
QSize MonthGrid::sizeHint() const { return {7 * cellSize, weekdayRowHeight + 6 * cellSize}; }

// Centres the seven columns in the widget's width.
QPoint MonthGrid::origin() const { return {(width() - 7 * cellSize) / 2, weekdayRowHeight}; }

// Entry n of the grid sits in column n % 7 and row n / 7: entry 9 is column 2, row 1. The validity
// check keeps an invalid date from matching a blank entry.
QRect MonthGrid::dayRect(const QDate& day) const
{
    const QList<QDate> grid = m_model.monthGrid();
    const qsizetype index = grid.indexOf(day);
    if (!day.isValid() || index < 0)
        return {};
    return QRect(origin() + QPoint(int(index % 7) * cellSize, int(index / 7) * cellSize), QSize(cellSize, cellSize));
}

QDate MonthGrid::dayAt(const QPoint& position) const
{
    const QPoint local = position - origin();
    if (local.x() < 0 || local.y() < 0 || local.x() >= 7 * cellSize)
        return {};
    const QList<QDate> grid = m_model.monthGrid();
    const int index = (local.y() / cellSize) * 7 + local.x() / cellSize;
    return index < grid.size() ? grid.at(index) : QDate();
}

void MonthGrid::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QPoint start = origin();

    painter.setFont(AppFonts::font(TextRole::caption));
    painter.setPen(theme.textColor54());
    for (int column = 0; column < 7; ++column) {
        // Sunday first: Qt counts Monday as 1 and Sunday as 7.
        const QString initial = usEnglish().dayName(column == 0 ? 7 : column, QLocale::NarrowFormat);
        painter.drawText(QRect(start.x() + column * cellSize, 0, cellSize, weekdayRowHeight), Qt::AlignCenter, initial);
    }

    const QDate today = QDate::currentDate();
    const QList<QDate> grid = m_model.monthGrid();
    const QFont dayFont = AppFonts::font(TextRole::body);
    const QFont selectedFont = AppFonts::font(FontTokens::compactLabel);
    for (qsizetype i = 0; i < grid.size(); ++i) {
        const QDate day = grid.at(i);
        // Invalid entries are blank cells.
        if (!day.isValid())
            continue;
        const QRectF cell(start.x() + (i % 7) * cellSize, start.y() + (i / 7) * cellSize, cellSize, cellSize);
        const QRectF circle = cell.adjusted(3, 3, -3, -3);
        const bool selectable = m_model.isSelectable(day);
        const bool selected = day == m_model.selected();
        // A selected day is filled; otherwise only a selectable hovered day is tinted. The today
        // ring is drawn only on an unselected day, inset half a pixel so the 1 px pen stays inside
        // the circle.
        if (selected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(AppColors::primary);
            painter.drawEllipse(circle);
        } else if (selectable && day == m_hovered) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(withOpacity(theme.textColor(), 0.08));
            painter.drawEllipse(circle);
        }
        if (day == today && !selected) {
            painter.setPen(QPen(theme.accentText(), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
        }
        QColor ink = selected ? AppColors::onAccent : (day == today ? theme.accentText() : theme.textColor());
        // An unselectable day is dimmed to 30 %, over the selected and today colours.
        if (!selectable)
            ink = withOpacity(theme.textColor(), 0.3);
        painter.setFont(selected ? selectedFont : dayFont);
        painter.setPen(ink);
        painter.drawText(cell, Qt::AlignCenter, QString::number(day.day()));
    }
}

void MonthGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QDate day = dayAt(event->position().toPoint());
    // The day is taken at release; a position the model does not call selectable emits nothing.
    if (m_model.isSelectable(day))
        Q_EMIT dayClicked(day);
}

void MonthGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QDate day = dayAt(event->position().toPoint());
    // Only selectable days count as hovered and get the hand cursor, and the grid repaints only
    // when the hovered day changes.
    const QDate hovered = m_model.isSelectable(day) ? day : QDate();
    setCursor(hovered.isValid() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (hovered != m_hovered) {
        m_hovered = hovered;
        update();
    }
}

void MonthGrid::leaveEvent(QEvent*)
{
    // Leaving the grid clears the hover tint.
    m_hovered = QDate();
    update();
}
