/*
 * Builds the attendance dialog over an AttendanceSheet it holds by value. Each student gets a
 * RowPanel with name, status and present switch, and while present a second line with Late and the
 * sweets candies. Every control writes back to m_sheet by row index, then re-reads the sheet to
 * redraw the status and candies. Panels are built in slices of panelsPerSlice, inserted before the
 * layout's trailing stretch whenever the scroll bar nears its end or its range changes. m_shown
 * counts the rows built, and the accessors find a row's controls by object name, giving null until
 * that row exists.
 */
#include "presentation/features/academic/schedules/dialogs/attendance_dialog.h"

#include "presentation/features/academic/schedules/dialogs/dialog_parts.h"
#include "widgets/entry_effect.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/themed_label.h"
#include "widgets/toggle_switch.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// openMs is the open and close time of a panel's second line; staggerMs is the delay between
// panels of the first slice, so panel 3 starts 150 ms in.
constexpr int openMs = 300;
constexpr int staggerMs = 50;

// The rounded panel of one student.
class RowPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ThemeContextExtension theme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(theme.glassBorder(), 1));
        painter.setBrush(theme.glassBg());
        // The half-pixel inset keeps the 1-pixel border crisp; corners have a radius of 14.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }
};

} // namespace

CandyButton::CandyButton(QWidget* parent) : QAbstractButton(parent)
{
    // The button is fixed at its 38-by-38 size hint and takes focus from Tab only.
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(sizeHint());
}

void CandyButton::setLit(bool lit)
{
    // Repaints only when the state actually changes.
    if (m_lit == lit)
        return;
    m_lit = lit;
    update();
}

void CandyButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The focus ring is drawn before the opacity drops, so it shows at full strength even on a
    // faint candy.
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(withOpacity(AppColors::primary, 0.5), 2));
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    // Unlit candies are drawn at 30% opacity.
    painter.setOpacity(m_lit ? 1.0 : 0.3);
    QFont font = DialogParts::emojiFont(26);
    painter.setFont(font);
    painter.setPen(ThemeContextExtension(this).textColor());
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("🍬"));
}

AttendanceDialog::AttendanceDialog(AttendanceSheet sheet, QWidget* parent) : QDialog(parent), m_sheet(std::move(sheet))
{
    setObjectName(QStringLiteral("attendanceDialog"));
    setWindowTitle(QStringLiteral("Mark Attendance"));

    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("attendanceRows"));
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(10);
    // The trailing stretch keeps the panels packed at the top; every panel is inserted before it.
    m_rows->addStretch();
    m_scroll = DialogParts::scrollArea(list);
    // The first slice is built at once, since with m_shown at 0 the scroll position is not
    // checked.
    addPanelsNearEnd();
    // rangeChanged also triggers a slice: while the content is shorter than the view, maximum and
    // value are both 0, so the check below passes and slices keep coming until the list can scroll
    // past the threshold.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &AttendanceDialog::addPanelsNearEnd);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &AttendanceDialog::addPanelsNearEnd);

    auto* save = DialogParts::primaryButton(QStringLiteral("Save Attendance"), QStringLiteral("save"));
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    DialogParts::layOut(this, QStringLiteral("Mark Attendance"), m_scroll, {DialogParts::cancelButton(this), save});
}

void AttendanceDialog::addPanelsNearEnd()
{
    // Every row is already built.
    if (m_shown >= m_sheet.rows().size())
        return;
    const QScrollBar* bar = m_scroll->verticalScrollBar();
    // Later slices come only within sliceDistance of the end: with a maximum of 2000, a value of
    // 1300 waits, and 1450 builds the next slice.
    if (m_shown > 0 && bar->value() < bar->maximum() - sliceDistance)
        return;
    // With 45 rows and 30 shown, end is 45, so the last slice holds 15 panels.
    const int end = int(qMin<qsizetype>(m_sheet.rows().size(), m_shown + panelsPerSlice));
    for (; m_shown < end; ++m_shown) {
        QWidget* built = buildPanel(m_shown);
        m_rows->insertWidget(m_rows->count() - 1, built);   // before the stretch
        // The first slice comes in one panel after another; later ones at once.
        EntryEffect::play(built, {.ms = 250, .delayMs = m_shown < panelsPerSlice ? m_shown * staggerMs : 0});
    }
}

QWidget* AttendanceDialog::buildPanel(int i)
{
    const AttendanceSheet::Row& row = m_sheet.rows().at(i);
    auto* panel = new RowPanel;
    // The object names here are what rowPanel and the accessors search for.
    panel->setObjectName(QStringLiteral("attendanceRow%1").arg(i));
    auto* name = new ThemedLabel(row.name);
    name->setFont(AppFonts::font(FontTokens::cardTitle));
    auto* status = new ThemedLabel(QString());
    status->setObjectName(QStringLiteral("status"));
    status->setFont(AppFonts::font(TextRole::caption));
    auto* present = new ToggleSwitch;
    present->setObjectName(QStringLiteral("present"));
    present->setOnColor(AppColors::success);
    present->setChecked(row.present);
    present->setAccessibleName(row.name + QStringLiteral(" present"));

    auto* late = new QCheckBox(QStringLiteral("Late"));
    late->setObjectName(QStringLiteral("late"));
    late->setChecked(row.isLate);
    auto* sweetsLabel = new ThemedLabel(QStringLiteral("Sweets: "), TextTone::text70);
    sweetsLabel->setFont(AppFonts::font(TextRole::body));
    QList<CandyButton*> candies;
    auto* details = new QWidget;
    details->setObjectName(QStringLiteral("details"));
    auto* detailRow = new QHBoxLayout(details);
    detailRow->setContentsMargins(0, 6, 0, 0);
    detailRow->setSpacing(4);
    detailRow->addWidget(late);
    detailRow->addSpacing(16);
    detailRow->addWidget(sweetsLabel);
    for (int mark = 1; mark <= AttendanceSheet::maxSweets; ++mark) {
        auto* candy = new CandyButton;
        candy->setObjectName(QStringLiteral("candy%1").arg(mark));
        candy->setToolTip(mark == 1 ? QStringLiteral("1 sweet") : QStringLiteral("%1 sweets").arg(mark));
        candies.append(candy);
        detailRow->addWidget(candy);
    }
    detailRow->addStretch();

    // Reads the row from the sheet each time rather than the `row` captured above, because the
    // switch and candies change it; candies 1 to sweets are lit, so 2 sweets lights the first two.
    const auto showStatus = [this, i, status, candies] {
        const AttendanceSheet::Row& now = m_sheet.rows().at(i);
        status->setText(now.present ? QStringLiteral("Present") : QStringLiteral("Absent"));
        status->setTone(now.present ? TextTone::success : TextTone::error);
        for (int mark = 1; mark <= candies.size(); ++mark)
            candies.at(mark - 1)->setLit(mark <= now.sweets);
    };
    showStatus();

    // The second line opens and closes over 300 ms.
    details->setMaximumHeight(row.present ? QWIDGETSIZE_MAX : 0);
    auto* open = new QPropertyAnimation(details, "maximumHeight", details);
    open->setDuration(openMs);
    open->setEasingCurve(QEasingCurve::InOutCubic);
    // After an opening run ends, the cap is lifted to QWIDGETSIZE_MAX so the line is no longer
    // held to the height it opened to; after a close it stays at 0.
    connect(open, &QPropertyAnimation::finished, details, [details, open] {
        if (open->endValue().toInt() > 0)
            details->setMaximumHeight(QWIDGETSIZE_MAX);
    });
    // Stopping first lets a new toggle take over from a run in progress; opening runs from 0 to
    // the line's size hint, and closing from its current height to 0.
    connect(present, &ToggleSwitch::toggled, this, [this, i, details, open, showStatus](bool on) {
        m_sheet.setPresent(i, on);
        showStatus();
        open->stop();
        open->setStartValue(on ? 0 : details->height());
        open->setEndValue(on ? details->sizeHint().height() : 0);
        open->start();
    });
    // Late only writes to the sheet; neither the status nor the candies show it.
    connect(late, &QCheckBox::toggled, this, [this, i](bool on) { m_sheet.setLate(i, on); });
    for (int mark = 1; mark <= candies.size(); ++mark) {
        // Each candy passes its own mark to tapSweet; the count that results is whatever the sheet
        // keeps, and showStatus redraws from it.
        connect(candies.at(mark - 1), &CandyButton::clicked, this, [this, i, mark, showStatus] {
            m_sheet.tapSweet(i, mark);
            showStatus();
        });
    }

    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    text->addWidget(name);
    text->addWidget(status);
    auto* top = new QHBoxLayout;
    top->addLayout(text, 1);
    top->addWidget(present, 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 12, 12, 12);
    column->setSpacing(0);
    column->addLayout(top);
    column->addWidget(details);
    return panel;
}

namespace {

// findChild searches the whole dialog for the panel named after the row and gives null if that row
// hasn't been built yet.
QWidget* rowPanel(const QDialog* dialog, int row) { return dialog->findChild<QWidget*>(QStringLiteral("attendanceRow%1").arg(row)); }

} // namespace

ToggleSwitch* AttendanceDialog::presentSwitch(int row) const
{
    QWidget* panel = rowPanel(this, row);
    return panel ? panel->findChild<ToggleSwitch*>(QStringLiteral("present")) : nullptr;
}

QCheckBox* AttendanceDialog::lateBox(int row) const
{
    QWidget* panel = rowPanel(this, row);
    return panel ? panel->findChild<QCheckBox*>(QStringLiteral("late")) : nullptr;
}

QAbstractButton* AttendanceDialog::candy(int row, int mark) const
{
    QWidget* panel = rowPanel(this, row);
    // Candies are named candy1 to candy{maxSweets}, so a mark outside that range finds nothing and
    // gives null.
    return panel ? panel->findChild<CandyButton*>(QStringLiteral("candy%1").arg(mark)) : nullptr;
}
