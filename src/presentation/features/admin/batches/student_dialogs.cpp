#include "presentation/features/admin/batches/student_dialogs.h"

#include "widgets/icons.h"
#include "widgets/text_field.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel* titleLabel(const QString& text)
{
    auto* title = new QLabel(text);
    title->setObjectName(QStringLiteral("title"));
    title->setTextFormat(Qt::PlainText);
    title->setFont(AppFonts::font(FontTokens::dialogTitle));
    title->setWordWrap(true);
    return title;
}

QScrollArea* scrolling(QWidget* content)
{
    auto* scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    Look::setSurface(scroll, Surface::clear);
    return scroll;
}

} // namespace

EnrolStudentsDialog::EnrolStudentsDialog(const QString& batchName, const QList<UserRecord>& candidates, QWidget* parent)
    : QDialog(parent), m_search(new TextField(QStringLiteral("Search Students"))), m_candidates(candidates)
{
    setObjectName(QStringLiteral("enrolStudentsDialog"));
    setWindowTitle(QStringLiteral("Enroll in ") + batchName);
    setMinimumWidth(420);
    m_search->setObjectName(QStringLiteral("searchStudents"));
    m_search->setLeadingIcon(AppIcon::search);
    connect(m_search, &TextField::textChanged, this, &EnrolStudentsDialog::filter);

    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(Spacing::xs);
    for (const UserRecord& student : m_candidates) {
        const QString id = student.id().value_or(QString());
        // The name and the address are the server's: shown as they are, never as markup.
        auto* row = new QCheckBox(student.name().value_or(QString()) + QLatin1Char('\n') + student.email().value_or(QString()));
        row->setObjectName(QStringLiteral("student:") + id);
        connect(row, &QCheckBox::toggled, this, [this, id] {
            if (!m_chosen.removeOne(id))
                m_chosen.append(id);
        });
        rows->addWidget(row);
        m_rows.append(row);
    }
    rows->addStretch();

    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setFlat(true);
    auto* add = new QPushButton(QStringLiteral("Add"));
    add->setObjectName(QStringLiteral("add"));
    Look::setButton(add, ButtonVariant::filled, ButtonShape::dialog);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, &EnrolStudentsDialog::submit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(add);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::lg);
    layout->setSpacing(Spacing::md);
    layout->addWidget(titleLabel(QStringLiteral("Enroll in ") + batchName));
    layout->addWidget(m_search);
    layout->addWidget(scrolling(list), 1);
    layout->addLayout(buttons);
    resize(440, 520);
}

void EnrolStudentsDialog::filter(const QString& text)
{
    const QString query = text.toLower();
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows.at(i)->setVisible(m_candidates.at(i).name().value_or(QString()).toLower().contains(query));
}

void EnrolStudentsDialog::submit()
{
    if (m_chosen.isEmpty())
        return;
    Q_EMIT submitted(m_chosen);
    accept();
}

MoveStudentDialog::MoveStudentDialog(const QString& studentName, const QList<BatchRecord>& targets, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("moveStudentDialog"));
    setWindowTitle(QStringLiteral("Move ") + studentName);
    setFixedWidth(400);

    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(Spacing::xs);
    for (const BatchRecord& target : targets) {
        const QString id = target.idPreferringId();
        auto* card = new QPushButton;
        card->setObjectName(QStringLiteral("target:") + id);
        card->setCursor(Qt::PointingHandCursor);
        Look::setButton(card, ButtonVariant::tonal, ButtonShape::panel);
        auto* line = new QHBoxLayout(card);
        line->setContentsMargins(Spacing::md, Spacing::sm, Spacing::sm, Spacing::sm);
        auto* texts = new QVBoxLayout;
        auto* name = new QLabel(target.name().value_or(QString()));
        name->setTextFormat(Qt::PlainText);
        name->setFont(AppFonts::font(FontTokens::cardTitle));
        auto* detail = new QLabel(targetLine(target));
        detail->setTextFormat(Qt::PlainText);
        detail->setFont(AppFonts::font(FontTokens::cardDetail));
        texts->addWidget(name);
        texts->addWidget(detail);
        line->addLayout(texts, 1);
        auto* chevron = new QLabel;
        chevron->setPixmap(Icons::pixmap(AppIcon::chevronRight, 20, palette().color(QPalette::WindowText), devicePixelRatioF()));
        line->addWidget(chevron);
        card->setMinimumHeight(64);
        connect(card, &QPushButton::clicked, this, [this, id] { choose(id); });
        rows->addWidget(card);
    }
    rows->addStretch();

    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setFlat(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::lg);
    layout->setSpacing(Spacing::md);
    layout->addWidget(titleLabel(QStringLiteral("Move ") + studentName));
    layout->addWidget(new QLabel(QStringLiteral("Select target batch to transfer this student to:")));
    layout->addWidget(scrolling(list), 1);
    layout->addLayout(buttons);
}

QString MoveStudentDialog::targetLine(const BatchRecord& batch)
{
    const std::optional<BatchCategoryRecord> category = batch.category();
    return batch.courseName().value_or(QStringLiteral("Unknown Course")) + QStringLiteral(" • ") +
           (category ? category->name() : std::nullopt).value_or(QStringLiteral("General"));
}

void MoveStudentDialog::choose(const QString& batchId)
{
    Q_EMIT chosen(batchId);
    accept();
}
