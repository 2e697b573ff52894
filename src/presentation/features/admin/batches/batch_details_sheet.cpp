#include "presentation/features/admin/batches/batch_details_sheet.h"

#include "widgets/icon_button.h"
#include "widgets/icon_view.h"
#include "widgets/themed_label.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

BatchDetailsSheet::BatchDetailsSheet(const BatchRecord& batch, Actions actions, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("batchDetailsSheet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::xl, Spacing::lg, Spacing::xl, Spacing::lg);
    layout->setSpacing(Spacing::sm);
    const auto addFact = [&](const QString& text, TextTone tone, TextRole role, const QString& name) {
        auto* label = new ThemedLabel(text, tone);
        label->setObjectName(name);
        label->setFont(AppFonts::font(role));
        label->setWordWrap(true);
        layout->addWidget(label);
        m_facts.append(text);
    };

    addFact(batch.name().value_or(QString()), TextTone::text, TextRole::title, QStringLiteral("batchName"));
    if (const auto category = batch.category()) {
        const auto number = [](std::optional<qint64> value) { return value ? QString::number(*value) : QString(); };
        addFact(category->name().value_or(QString()) + QStringLiteral(" (Max: ") + number(category->maxMembers()) +
                    QStringLiteral(" | Fees: ") + number(category->fees()) + QLatin1Char(')'),
                TextTone::primary, TextRole::label, QStringLiteral("categoryChip"));
    }
    addFact(QStringLiteral("Course: ") + batch.courseName().value_or(QString()), TextTone::text70, TextRole::bodyLarge,
            QStringLiteral("course"));
    auto* divider = new QFrame;
    Look::setSurface(divider, Surface::divider);
    divider->setFixedHeight(1);
    layout->addWidget(divider);
    addFact(QStringLiteral("Schedule: ") + batch.daysOfWeek() + QStringLiteral(" | ") + batch.timePeriod().value_or(QString()),
            TextTone::text, TextRole::body, QStringLiteral("schedule"));
    const std::optional<UserRecord> tutor = batch.tutor();
    addFact(QStringLiteral("Lead Tutor: ") + (tutor ? tutor->name().value_or(QString()) + QStringLiteral(" (") +
                                                          tutor->email().value_or(QString()) + QLatin1Char(')')
                                                    : QString()),
            TextTone::text, TextRole::body, QStringLiteral("tutor"));
    const QList<UserRecord> mentors = batch.mentors();
    if (!mentors.isEmpty()) {
        QStringList names;
        for (const UserRecord& mentor : mentors)
            names.append(mentor.name().value_or(QString()));
        addFact(QStringLiteral("Mentors: ") + names.join(QStringLiteral(", ")), TextTone::text, TextRole::body,
                QStringLiteral("mentors"));
    }

    const QList<UserRecord> students = batch.students();
    auto* header = new QHBoxLayout;
    auto* count = new ThemedLabel(QStringLiteral("Enrolled Students (") + QString::number(students.size()) + QLatin1Char(')'));
    count->setObjectName(QStringLiteral("studentCount"));
    count->setFont(AppFonts::font(TextRole::heading));
    m_facts.append(count->text());
    auto* add = new QPushButton(QStringLiteral("Add Student"));
    add->setObjectName(QStringLiteral("addStudent"));
    Look::setButton(add, ButtonVariant::tonal, ButtonShape::compact);
    QObject::connect(add, &QPushButton::clicked, this, [actions] {
        if (actions.addStudents)
            actions.addStudents();
    });
    header->addWidget(count, 1);
    header->addWidget(add);
    layout->addSpacing(Spacing::sm);
    layout->addLayout(header);

    if (students.isEmpty()) {
        addFact(QStringLiteral("No students enrolled yet"), TextTone::text54, TextRole::body, QStringLiteral("noStudents"));
        layout->addStretch();
        return;
    }
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(Spacing::xs);
    for (const UserRecord& student : students) {
        auto* row = new QHBoxLayout;
        row->setSpacing(Spacing::sm);
        auto* avatar = new IconView(AppIcon::person, 28);
        row->addWidget(avatar);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto* name = new ThemedLabel(student.name().value_or(QString()));
        name->setFont(AppFonts::font(FontTokens::cardTitle));
        auto* email = new ThemedLabel(student.email().value_or(QString()), TextTone::text60);
        texts->addWidget(name);
        texts->addWidget(email);
        row->addLayout(texts, 1);
        const QString id = student.id().value_or(QString());
        auto* change = new IconButton(AppIcon::swipe, IconButton::regular, QStringLiteral("Change Batch"));
        change->setObjectName(QStringLiteral("changeBatch:") + id);
        auto* remove = new IconButton(AppIcon::bin, IconButton::regular, QStringLiteral("Remove from Batch"));
        remove->setObjectName(QStringLiteral("removeStudent:") + id);
        QObject::connect(change, &QAbstractButton::clicked, this, [actions, student] {
            if (actions.changeBatch)
                actions.changeBatch(student);
        });
        QObject::connect(remove, &QAbstractButton::clicked, this, [actions, student] {
            if (actions.removeStudent)
                actions.removeStudent(student);
        });
        row->addWidget(change);
        row->addWidget(remove);
        rows->addLayout(row);
    }
    rows->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumHeight(std::min<int>(int(students.size()), 4) * 52);
    Look::setSurface(scroll, Surface::clear);
    layout->addWidget(scroll, 1);
}

QStringList BatchDetailsSheet::facts() const
{
    return m_facts;
}
