/*
 * Builds two admin dialogs over card lists: one enrols students into a batch, the other moves a
 * student to another batch. The enrol dialog takes ownership of a PeopleChecklistModel, sends each
 * search edit to the model's query and flips a row's tick on each card click; "Add" emits the
 * model's chosen ids only when at least one is ticked. The move dialog turns each batch record
 * into a fixed row of identifier, cut name and course • category line in MoveTargetListModel,
 * which MoveTargetDelegate paints as a card; a click emits that row's identifier and accepts. Both
 * dialogs share the title label and card-list setup from the helpers below.
 */
#include "presentation/features/admin/batches/student_dialogs.h"

#include "core/text/outside_text.h"
#include "presentation/features/admin/batches/people_checklist.h"
#include "widgets/icons.h"
#include "widgets/navigation/dialog_button_row.h"
#include "widgets/text_field.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Plain text format keeps any markup in an outside name from being read as rich text; word wrap
// lets a long title take more lines instead of widening the dialog.
QLabel* titleLabel(const QString& text)
{
    auto* title = new QLabel(text);
    title->setObjectName(QStringLiteral("title"));
    title->setTextFormat(Qt::PlainText);
    title->setFont(AppFonts::font(FontTokens::dialogTitle));
    title->setWordWrap(true);
    return title;
}

// Uniform item sizes let the view take one row's size for all rows rather than asking the delegate
// for every row, which keeps long lists cheap to lay out.
CardListView* cardList(const QString& name)
{
    auto* list = new CardListView;
    list->setObjectName(name);
    list->setUniformItemSizes(true);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setFrameShape(QFrame::NoFrame);
    Look::setSurface(list, Surface::clear);
    return list;
}

} // namespace

// Delegates to the model-taking constructor; the model is created with no parent and is adopted by
// the dialog there.
EnrolStudentsDialog::EnrolStudentsDialog(const QString& batchName, const QList<UserRecord>& candidates, QWidget* parent)
    : EnrolStudentsDialog(batchName, new PeopleChecklistModel(candidates), parent)
{
}

EnrolStudentsDialog::EnrolStudentsDialog(const QString& batchName, PeopleChecklistModel* candidates, QWidget* parent)
    : QDialog(parent), m_search(new TextField(QStringLiteral("Search Students"))), m_candidates(candidates),
      m_list(cardList(QStringLiteral("enrolmentList")))
{
    // Reparenting makes the dialog own the model whichever constructor ran, so a caller-supplied
    // model is deleted with the dialog.
    m_candidates->setParent(this);
    // The batch name is cut to a single line before it reaches the title; the window title and the
    // title label share this one string.
    const QString title = QStringLiteral("Enroll in ") + OutsideText::line(batchName);
    setObjectName(QStringLiteral("enrolStudentsDialog"));
    setWindowTitle(title);
    setMinimumWidth(420);
    m_search->setObjectName(QStringLiteral("searchStudents"));
    m_search->setLeadingIcon(AppIcon::search);
    // Every text change re-filters the candidates, with no delay between keystrokes.
    connect(m_search, &TextField::textChanged, m_candidates, &PeopleChecklistModel::setQuery);

    m_list->setModel(m_candidates);
    m_list->setCardDelegate(new PeopleChecklistDelegate(m_list));
    // No taller than its content.
    m_list->setMinimumHeight(PeopleChecklistDelegate::rowHeight * std::min(m_candidates->candidateCount(), 3));
    // The product is formed in 64 bits and clamped to QWIDGETSIZE_MAX so a very large candidate
    // count cannot overflow int. With no candidates the list still keeps room for one row, plus 2
    // pixels.
    m_list->setMaximumHeight(int(std::min<qint64>(QWIDGETSIZE_MAX, qint64(PeopleChecklistDelegate::rowHeight) * std::max(m_candidates->candidateCount(), 1) + 2)));
    // The row index comes from the view's index for that card and is passed straight to the
    // model's toggle; what chosen() returns follows from those toggles.
    connect(m_list, &CardListView::cardClicked, m_candidates, [this](const QModelIndex& index) { m_candidates->toggle(index.row()); });

    auto* buttons = new DialogButtonRow(this);
    QPushButton* add = buttons->addButton(QStringLiteral("Add"), QStringLiteral("add"));
    connect(add, &QPushButton::clicked, this, &EnrolStudentsDialog::submit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::lg);
    layout->setSpacing(Spacing::md);
    layout->addWidget(titleLabel(title));
    layout->addWidget(m_search);
    layout->addWidget(m_list, 1);
    // Once the list reaches its maximum height, this stretch takes the leftover space, so the
    // button row stays at the bottom instead of the list being pulled taller.
    layout->addStretch();
    layout->addLayout(buttons);
    resize(440, 520);
}

// Returns a reference into the model, which stays valid only as long as the dialog that owns the
// model.
const QStringList& EnrolStudentsDialog::chosen() const
{
    return m_candidates->chosen();
}

// With nothing ticked the dialog stays open and emits nothing. Otherwise the ids are emitted
// before accept(), so receivers handle them while the dialog is still open.
void EnrolStudentsDialog::submit()
{
    if (chosen().isEmpty())
        return;
    Q_EMIT submitted(chosen());
    accept();
}

// Each row is computed once here: identifier, name cut to a line, and the course • category line.
// The model has no setters, so its rows stay fixed after construction.
MoveTargetListModel::MoveTargetListModel(const QList<BatchRecord>& targets, QObject* parent) : QAbstractListModel(parent)
{
    m_targets.reserve(targets.size());
    for (const BatchRecord& target : targets)
        m_targets.append(Target{.id = target.idPreferringId(), .name = OutsideText::line(target.name()), .line = MoveStudentDialog::targetLine(target)});
}

int MoveTargetListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_targets.size());
}

QVariant MoveTargetListModel::data(const QModelIndex& index, int role) const
{
    // Rows past the end produce an empty value rather than an out-of-range access.
    if (!index.isValid() || index.row() >= m_targets.size())
        return {};
    // Only the name is exposed through roles; the delegate reads the detail line directly through
    // lineAt().
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_targets.at(index.row()).name;
    return {};
}

// The row height is fixed and the width follows the view, which fits the uniform item sizes set on
// the list.
QSize MoveTargetDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), rowHeight};
}

void MoveTargetDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Paints nothing for any other model or for a row the model no longer holds.
    const auto* model = qobject_cast<const MoveTargetListModel*>(index.model());
    if (!model || index.row() >= model->rowCount())
        return;
    const ThemeContextExtension theme(option.widget);
    const QRect box = cardRect(option.rect);
    const QFont nameFont = AppFonts::font(FontTokens::cardTitle);
    const QFont lineFont = AppFonts::font(FontTokens::detail);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    paintCard(*painter, box, option.widget, option.state.testFlag(QStyle::State_MouseOver));
    constexpr int chevron = 20;
    // A 20-pixel chevron square, inset from the card's right edge by Spacing::sm and centred
    // vertically; the 0.5 offset centres it on the card's middle pixel row.
    const QRectF mark(box.right() - Spacing::sm - chevron, box.center().y() + 0.5 - chevron / 2.0, chevron, chevron);
    Icons::paint(*painter, AppIcon::chevronRight, mark, theme.textColor70());
    const qreal left = box.left() + Spacing::md;
    // The text column ends Spacing::sm before the chevron, so elided text never runs under it.
    const qreal width = mark.left() - Spacing::sm - left;
    // The two-line block is one name line, a 2-pixel gap and one detail line; y is placed so the
    // block is centred vertically in the card.
    const qreal height = lineHeight(nameFont) + 2 + lineHeight(lineFont);
    qreal y = box.center().y() + 0.5 - height / 2;
    // Each text is elided to the column width so it fits on one line. y advances by the height
    // drawLines returns plus the same 2-pixel gap counted in the block height.
    y += drawLines(*painter, {QFontMetricsF(nameFont).elidedText(model->nameAt(index.row()), Qt::ElideRight, width)}, {left, y}, width,
                   nameFont, theme.textColor()) + 2;
    drawLines(*painter, {QFontMetricsF(lineFont).elidedText(model->lineAt(index.row()), Qt::ElideRight, width)}, {left, y}, width,
              lineFont, theme.textColor70());
    painter->restore();
}

// The model is parented to the dialog and is deleted with it.
MoveStudentDialog::MoveStudentDialog(const QString& studentName, const QList<BatchRecord>& targets, QWidget* parent)
    : QDialog(parent), m_targets(new MoveTargetListModel(targets, this)), m_list(cardList(QStringLiteral("moveTargets")))
{
    const QString title = QStringLiteral("Move ") + OutsideText::line(studentName);
    setObjectName(QStringLiteral("moveStudentDialog"));
    setWindowTitle(title);
    setFixedWidth(400);

    m_list->setModel(m_targets);
    m_list->setCardDelegate(new MoveTargetDelegate(m_list));
    // Shows up to two rows at its minimum height; with no targets the minimum height is zero.
    m_list->setMinimumHeight(MoveTargetDelegate::rowHeight * std::min(m_targets->rowCount(), 2));
    // A click picks immediately: there is no confirm button, and the button row gets no extra
    // buttons here.
    connect(m_list, &CardListView::cardClicked, this, [this](const QModelIndex& index) { choose(m_targets->idAt(index.row())); });

    auto* buttons = new DialogButtonRow(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::lg);
    layout->setSpacing(Spacing::md);
    layout->addWidget(titleLabel(title));
    layout->addWidget(new QLabel(QStringLiteral("Select target batch to transfer this student to:")));
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
}

// Missing parts fall back independently. For example, a batch with no course but a category named
// Science gives "Unknown Course • Science"; a batch with no category, or a category with no name,
// ends in "General".
QString MoveStudentDialog::targetLine(const BatchRecord& batch)
{
    const std::optional<BatchCategoryRecord> category = batch.category();
    return OutsideText::line(batch.courseName().value_or(QStringLiteral("Unknown Course"))) + QStringLiteral(" • ") +
           OutsideText::line((category ? category->name() : std::nullopt).value_or(QStringLiteral("General")));
}

// Emits before accepting, so receivers see the choice while the dialog is still open.
void MoveStudentDialog::choose(const QString& batchId)
{
    Q_EMIT chosen(batchId);
    accept();
}
