#include "presentation/features/academic/notes/note_review_dialog.h"

#include "domain/stored_files.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/themed_label.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

NoteReviewDialog::NoteReviewDialog(const NoteSubmission& note, const QStringList& criteria, QWidget* parent)
    : QDialog(parent), m_model(new NoteReviewModel(note, criteria, this)), m_save(new QPushButton(QStringLiteral("Save Review")))
{
    setObjectName(QStringLiteral("noteReview"));
    const QString heading = QStringLiteral("Review: ") + note.studentName();
    setWindowTitle(heading);
    setMinimumWidth(460);

    auto* title = new ThemedLabel(heading);
    title->setObjectName(QStringLiteral("reviewTitle"));
    title->setFont(AppFonts::font(TextRole::title));

    auto* file = new QPushButton(QStringLiteral("File: ") + StoredFiles::displayName(note.fileUrl()));
    file->setObjectName(QStringLiteral("reviewFile"));
    file->setCursor(Qt::PointingHandCursor);
    Look::setButton(file, ButtonVariant::text, ButtonShape::link);
    connect(file, &QPushButton::clicked, this, &NoteReviewDialog::fileRequested);

    auto* criteriaHeading = new ThemedLabel(QStringLiteral("Criteria Review (Y/N):"));
    criteriaHeading->setFont(AppFonts::font(TextRole::label));

    auto* rows = new QWidget;
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(Spacing::xs);
    for (qsizetype i = 0; i < criteria.size(); ++i) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("criterion"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* text = new ThemedLabel(criteria.at(i));
        text->setFont(AppFonts::font(TextRole::body));
        text->setWordWrap(true);
        auto* yes = new QRadioButton(QStringLiteral("Yes (Y)"));
        yes->setObjectName(QStringLiteral("yes"));
        auto* no = new QRadioButton(QStringLiteral("No (N)"));
        no->setObjectName(QStringLiteral("no"));
        auto* group = new QButtonGroup(row);
        group->addButton(yes);
        group->addButton(no);
        (m_model->valueOf(int(i)) == QLatin1String("Y") ? yes : no)->setChecked(true);
        connect(yes, &QRadioButton::toggled, this, [this, i](bool on) {
            m_model->setValue(int(i), on ? QStringLiteral("Y") : QStringLiteral("N"));
        });
        line->addWidget(text, 1);
        line->addWidget(yes);
        line->addWidget(no);
        rowsLayout->addWidget(row);
    }
    rowsLayout->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Look::setSurface(scroll, Surface::clear);
    scroll->setWidget(rows);
    scroll->setMinimumHeight(qMin(360, rows->sizeHint().height() + 4));

    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelReview"));
    cancel->setCursor(Qt::PointingHandCursor);
    Look::setButton(cancel, ButtonVariant::text, ButtonShape::dialog);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_save->setObjectName(QStringLiteral("saveReview"));
    m_save->setCursor(Qt::PointingHandCursor);
    Look::setButton(m_save, ButtonVariant::filled, ButtonShape::dialog);
    connect(m_save, &QPushButton::clicked, this, &NoteReviewDialog::save);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::xl, Spacing::lg, Spacing::xl, Spacing::lg);
    layout->setSpacing(Spacing::sm);
    layout->addWidget(title);
    layout->addWidget(file, 0, Qt::AlignLeft);
    layout->addWidget(criteriaHeading);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);
}

void NoteReviewDialog::save()
{
    if (m_saving)
        return;
    m_saving = true;
    m_model->save().then(this, [this](bool saved) {
        m_saving = false;
        if (saved)
            accept();
        else
            MessageBar::show(this, QStringLiteral("Failed to save review"), AppColors::darkGrey);
    });
}
