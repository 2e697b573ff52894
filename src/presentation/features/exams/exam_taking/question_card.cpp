/*
 * Builds one question's card: its text, the type and marks tags, a number badge, and an answer
 * area. The answer area is a text field for short answers, option rows for choice questions, or an
 * error label for any other type. Edits go straight into the session, and the session's changed
 * signal comes back to re-tick the rows and to disable the inputs while a submission runs. Option
 * rows are added in slices as the surrounding scroll area nears its end. The math button only
 * emits mathRequested; insertMath then writes the formula at the remembered selection.
 */
#include "presentation/features/exams/exam_taking/question_card.h"

#include "core/text/outside_text.h"
#include "presentation/features/exams/exam_taking/answer_option_row.h"
#include "presentation/features/exams/exam_taking/exam_session_model.h"
#include "widgets/icons.h"
#include "widgets/number_badge.h"
#include "widgets/text_area_field.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"
#include "widgets/themed_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int questionBadgeSize = 36;

// A small rounded label in an accent colour.
QLabel* tag(const QString& text, Accent accent)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(AppFonts::font(TextRole::caption));
    Look::setSurface(label, Surface::tag, accent);
    return label;
}

} // namespace

QString QuestionCard::typeLabel(const CourseQuestion& question)
{
    switch (question.type()) {
    case CourseQuestionType::singleChoice:
        return QStringLiteral("Single Choice");
    case CourseQuestionType::multiChoice:
        return QStringLiteral("Multi Choice");
    case CourseQuestionType::trueFalse:
        return QStringLiteral("True / False");
    case CourseQuestionType::shortAnswer:
        return QStringLiteral("Short Answer");
    case CourseQuestionType::unknown:
        // An unrecognised type shows the type's text as received.
        return question.typeText();
    }
    // Reached only by a value outside the listed enumerators.
    return question.typeText();
}

QuestionCard::QuestionCard(ExamSessionModel* session, int index, QWidget* parent)
    : QWidget(parent), m_session(session), m_question(session->questions().at(index)), m_index(index)
{
    setObjectName(QStringLiteral("questionCard"));
    auto* text = new ThemedLabel(OutsideText::cut(m_question.text()));
    text->setObjectName(QStringLiteral("questionText"));
    text->setFont(AppFonts::font(FontTokens::questionText));
    text->setWordWrap(true);
    // The text can be selected with the mouse but not edited.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* tags = new QHBoxLayout;
    tags->setSpacing(Spacing::xs);
    tags->addWidget(tag(typeLabel(m_question), Accent::secondary));
    tags->addWidget(tag(m_question.marksText() + QStringLiteral(" marks"), Accent::amber));
    tags->addStretch();
    if (m_question.type() == CourseQuestionType::shortAnswer) {
        auto* math = new QPushButton(QStringLiteral("Insert Math"));
        math->setObjectName(QStringLiteral("insertMath"));
        math->setCursor(Qt::PointingHandCursor);
        math->setIcon(QIcon(Icons::pixmap(AppIcon::functions, 18, AppColors::secondary, devicePixelRatioF())));
        Look::setButton(math, ButtonVariant::tonal, ButtonShape::chip, Accent::secondary);
        connect(math, &QPushButton::clicked, this, [this] { Q_EMIT mathRequested(m_question.id()); });
        tags->addWidget(math);
    }

    auto* heading = new QVBoxLayout;
    heading->setSpacing(10);
    heading->addWidget(text);
    heading->addLayout(tags);
    auto* header = new QHBoxLayout;
    header->setSpacing(14);
    // The question's number in an indigo rounded square.
    auto* number = new NumberBadge(index + 1, AppColors::primary, questionBadgeSize);
    number->setShape(NumberBadge::Shape::roundedSquare);
    number->setTextFont(FontTokens::badgeText);
    header->addWidget(number, 0, Qt::AlignTop);
    header->addLayout(heading, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::xl);
    layout->setSpacing(Spacing::lg);
    layout->addLayout(header);
    layout->addWidget(buildAnswer());

    // The enabled state follows the submission lock for the field and for every row built so far;
    // rows built later take the lock in addOptions.
    connect(session, &ExamSessionModel::changed, this, [this] {
        const bool submitting = m_session->isSubmitting();
        if (m_field)
            m_field->setEnabled(!submitting);
        for (AnswerOptionRow* row : m_rows)
            row->setEnabled(!submitting);
    });
    // The same state is applied once now, for a card built while a submission is already running.
    const bool submitting = session->isSubmitting();
    if (m_field)
        m_field->setEnabled(!submitting);
    for (AnswerOptionRow* row : m_rows)
        row->setEnabled(!submitting);
}

QWidget* QuestionCard::buildAnswer()
{
    const CourseQuestionType type = m_question.type();
    const QString id = m_question.id();
    if (type == CourseQuestionType::shortAnswer) {
        m_field = new TextAreaField(QString(), 5);
        m_field->setObjectName(QStringLiteral("shortAnswer"));
        m_field->editor()->setPlaceholderText(QStringLiteral("Type your answer here..."));
        // The field starts from the stored answer, so edits made before the card was built are
        // shown.
        m_field->setText(m_session->writtenAnswer(id));
        // The filter notes when the editor first gets focus, which decides where insertMath puts a
        // formula.
        m_field->editor()->installEventFilter(this);
        connect(m_field->editor(), &QPlainTextEdit::textChanged, this,
                [this, id] { m_session->setWrittenAnswer(id, m_field->text()); });
        return m_field;
    }
    // True/false takes the single-choice path, with the fixed options "True" and "False".
    const bool single = type == CourseQuestionType::singleChoice || type == CourseQuestionType::trueFalse;
    if (!single && type != CourseQuestionType::multiChoice) {
        auto* unknown = new ThemedLabel(QStringLiteral("Unknown question type"), TextTone::error);
        unknown->setObjectName(QStringLiteral("unknownType"));
        unknown->setFont(AppFonts::font(TextRole::bodyLarge));
        return unknown;
    }
    m_options = type == CourseQuestionType::trueFalse ? QStringList{QStringLiteral("True"), QStringLiteral("False")}
                                                      : m_question.options();
    m_single = single;
    auto* panel = new QWidget;
    m_optionColumn = new QVBoxLayout(panel);
    m_optionColumn->setContentsMargins(0, 0, 0, 0);
    m_optionColumn->setSpacing(10);
    addOptions();
    // Only choice cards re-read their ticks on each changed.
    connect(m_session, &ExamSessionModel::changed, this, &QuestionCard::refreshChoices);
    return panel;
}

void QuestionCard::addOptions()
{
    const QString id = m_question.id();
    const bool submitting = m_session->isSubmitting();
    // At most optionsPerSlice rows are added after those already built: with 50 options and 20
    // rows, the end is min(50, 20 + optionsPerSlice).
    const qsizetype end = qMin<qsizetype>(m_options.size(), m_rows.size() + optionsPerSlice);
    for (qsizetype i = m_rows.size(); i < end; ++i) {
        const QString option = m_options.at(i);
        // The row shows a page of the text at most; the answer is the option's whole text.
        auto* row = new AnswerOptionRow(OutsideText::cut(option), m_single ? AnswerOptionRow::Marker::circle : AnswerOptionRow::Marker::square);
        row->setObjectName(QStringLiteral("option"));
        // The whole option text is captured, so the stored answer is the full text and not the cut
        // one shown in the row.
        connect(row, &AnswerOptionRow::clicked, this, [this, id, option] {
            if (m_single)
                m_session->choose(id, option);
            else
                m_session->toggle(id, option);
        });
        row->setChosen(m_session->isChosen(id, option), false);
        row->setEnabled(!submitting);
        m_optionColumn->addWidget(row);
        m_rows.append(row);
    }
}

void QuestionCard::addOptionsNearEnd()
{
    // Nothing to do for a card without options, or once every option has a row.
    if (!m_optionColumn || m_rows.size() >= m_options.size())
        return;
    const QScrollBar* bar = m_page ? m_page->verticalScrollBar() : nullptr;
    // With no scroll area found, rows are added without looking at the scroll bar; otherwise only
    // within sliceDistance of the bottom.
    if (bar && bar->value() < bar->maximum() - sliceDistance)
        return;
    // Adding rows grows the page, and the rangeChanged connection calls this again, so slices keep
    // coming while the bottom stays near.
    addOptions();
}

void QuestionCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The search runs once, and only for choice cards.
    if (m_page || !m_optionColumn)
        return;
    // The page the card scrolls in, found once the card is placed on it.
    for (QWidget* above = parentWidget(); above; above = above->parentWidget()) {
        if (auto* page = qobject_cast<QScrollArea*>(above)) {
            m_page = page;
            connect(page->verticalScrollBar(), &QScrollBar::valueChanged, this, &QuestionCard::addOptionsNearEnd);
            connect(page->verticalScrollBar(), &QScrollBar::rangeChanged, this, &QuestionCard::addOptionsNearEnd);
            break;
        }
    }
    // Called once now, so a page that is already near its bottom gets its next slice without any
    // scrolling.
    addOptionsNearEnd();
}

void QuestionCard::refreshChoices()
{
    // Rows and options share indexes: row i shows option i.
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        m_rows.at(i)->setChosen(m_session->isChosen(m_question.id(), m_options.at(i)));
}

QPlainTextEdit* QuestionCard::answerField() const { return m_field ? m_field->editor() : nullptr; }

void QuestionCard::insertMath(const QString& tex)
{
    if (!m_field)
        return;
    QPlainTextEdit* editor = m_field->editor();
    const QTextCursor cursor = editor->textCursor();
    // Before the field has ever had focus, -1 makes insertMath append the formula at the end.
    const int start = m_fieldHadCursor ? cursor.selectionStart() : -1;
    const int end = m_fieldHadCursor ? cursor.selectionEnd() : -1;
    const auto insertion = ExamSessionModel::insertMath(m_field->text(), start, end, tex);
    if (!insertion)
        return;
    editor->setPlainText(insertion->text);   // stores the text through textChanged
    QTextCursor placed = editor->textCursor();
    // The cursor position is clamped to the text length.
    placed.setPosition(qMin(insertion->cursor, int(insertion->text.size())));
    editor->setTextCursor(placed);
    // The field now has a known cursor, so the next formula goes at this new position.
    m_fieldHadCursor = true;
    m_session->setWrittenAnswer(m_question.id(), insertion->text);
}

bool QuestionCard::eventFilter(QObject* watched, QEvent* event)
{
    // Only focus-in on the field's own editor counts; every event is still passed on.
    if (m_field && watched == m_field->editor() && event->type() == QEvent::FocusIn)
        m_fieldHadCursor = true;
    return QWidget::eventFilter(watched, event);
}

void QuestionCard::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.glassBorder(), 1));
    painter.setBrush(ThemeTokens::raisedGlass(theme));
    // Inset by half a pixel so the 1 px border lies on whole pixels and is not cut at the widget's
    // edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radius::xl, Radius::xl);
}
