/*
 * Builds the assign sheet's widgets over an AssignSheetModel that it adopts as a child, and wires
 * each widget to the model. The drop-downs pass the chosen row index, the due date field opens the
 * day picker, and "Confirm Assignment" calls confirm(). render() copies the due date text and the
 * submitting state back after each changed(). On assigned() the sheet shows a success message and
 * closes with true; on failed() it shows the error and keeps every choice.
 */
#include "presentation/features/academic/learning_path/assign_sheet.h"

#include "presentation/features/academic/coursework/due_day_picker.h"
#include "presentation/features/academic/learning_path/assign_sheet_model.h"
#include "widgets/dropdown_field.h"
#include "widgets/field_outline.h"
#include "widgets/icons.h"
#include "widgets/navigation/bottom_sheet.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/primary_button.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/themed_label.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

// The due date as a field in the look of the drop-downs: "Due Date" on its
// edge, the date, and a calendar icon at the end.
class DueDateField : public QAbstractButton {
public:
    // The height of the outlined box alone; the widget adds the label headroom above it for the
    // "Due Date" caption on the edge.
    static constexpr int outlineHeight = 52;

    DueDateField()
    {
        setObjectName(QStringLiteral("dueDateField"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(FieldOutline::labelHeadroom + outlineHeight);
        setAccessibleName(QStringLiteral("Due Date"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const ThemeContextExtension theme(this);
        // The half-pixel insets put the one-pixel antialiased outline on pixel centres, so its
        // edges stay sharp.
        const QRectF outline(0.5, FieldOutline::labelHeadroom, width() - 1.0, outlineHeight - 0.5);
        FieldOutline::paint(painter, this, outline, hasFocus(), QStringLiteral("Due Date"));
        painter.setFont(AppFonts::font(TextRole::bodyLarge));
        painter.setPen(theme.textColor());
        // The text starts 16 px in and stops 56 px before the right edge, which leaves room for
        // the 22 px calendar icon placed 40 px from that edge.
        painter.drawText(outline.adjusted(16, 0, -56, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
        Icons::paint(painter, AppIcon::calendar, QRectF(outline.right() - 40, outline.center().y() - 11, 22, 22),
                     theme.accentText());
    }
};

} // namespace

AssignSheet::AssignSheet(AssignSheetModel* model, QWidget* parent)
    : QWidget(parent), m_model(model), m_type(new DropdownField(QStringLiteral("Resource Type"))),
      m_assignee(new DropdownField(QStringLiteral("Assign To"))), m_due(new DueDateField),
      m_confirm(new PrimaryButton(QStringLiteral("Confirm Assignment")))
{
    setObjectName(QStringLiteral("assignSheet"));
    // Reparenting makes the sheet own the model, so the model is deleted with the sheet.
    m_model->setParent(this);
    auto* heading = new ThemedLabel(m_model->heading());
    heading->setObjectName(QStringLiteral("assignHeading"));
    heading->setFont(AppFonts::font(FontTokens::sheetTitle));
    heading->setWordWrap(true);

    m_type->setObjectName(QStringLiteral("resourceType"));
    QList<std::pair<QString, QVariant>> types;
    // Each item's data is its index in choices(). activated() passes the row index, so
    // chooseType() gets the same index as long as the rows keep this order.
    for (int i = 0; i < m_model->choices().size(); ++i)
        types.append({m_model->choices().at(i).label, i});
    m_type->setItems(types, m_model->chosenType());
    connect(m_type, &QComboBox::activated, m_model, &AssignSheetModel::chooseType);

    m_assignee->setObjectName(QStringLiteral("assignTo"));
    QList<std::pair<QString, QVariant>> assignees;
    // Rows follow assignees() in order, so row 0 is "Whole Batch" and the index passed to
    // chooseAssignee() matches the model's list.
    for (int i = 0; i < m_model->assignees().size(); ++i)
        assignees.append({m_model->assignees().at(i).name, i});
    m_assignee->setItems(assignees, m_model->chosenAssignee());
    connect(m_assignee, &QComboBox::activated, m_model, &AssignSheetModel::chooseAssignee);

    connect(m_due, &QAbstractButton::clicked, this, &AssignSheet::pickDueDate);
    m_confirm->setObjectName(QStringLiteral("confirmAssignment"));
    connect(m_confirm, &QPushButton::clicked, m_model, &AssignSheetModel::confirm);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(heading);
    layout->addSpacing(4);
    layout->addWidget(m_type);
    layout->addWidget(m_assignee);
    layout->addWidget(m_due);
    layout->addSpacing(8);
    layout->addWidget(m_confirm);

    connect(m_model, &AssignSheetModel::changed, this, &AssignSheet::render);
    connect(m_model, &AssignSheetModel::assigned, this, [this] {
        MessageBar::showSuccess(this, AssignSheetModel::successText);
        BottomSheet::close(this, true);
    });
    connect(m_model, &AssignSheetModel::failed, this, [this](const QString& text) { MessageBar::showError(this, text); });
    // One render() up front shows the default due date before any changed() arrives.
    render();
}

// The width is fixed at 560; the height is whatever the layout asks for.
QSize AssignSheet::sizeHint() const { return {560, QWidget::sizeHint().height()}; }

void AssignSheet::render()
{
    m_due->setText(m_model->dueDateShown());
    m_due->update();
    m_confirm->setLoading(m_model->isSubmitting());
}

void AssignSheet::pickDueDate()
{
    // The picker offers today to a year ahead and opens on the current due day. A dismissed picker
    // gives no day and leaves the due date as it was.
    DueDayPicker::pick(this, {m_model->firstDay(), m_model->lastDay(), m_model->dueDate().date()})
        .then(this, [this](const std::optional<QDate>& day) {
            if (day)
                m_model->pickDay(*day);
        });
}
