/*
 * Builds the course details dialog and works out what it shows of the syllabus. overviewOf reads
 * the course's JSON text once: it finds the "syllabus" member and cuts chapters, topics and
 * sub-topics into byte views. It counts each node's resources from the length of its lists and
 * produces the totals and the outline lines together. outlineOf gives the same outline from built
 * SyllabusNode objects. show sets the dialog's width first, then stacks the header, a scrolled
 * body and the choice buttons, and turns the dialog's result code into a Choice through a promise.
 */
#include "presentation/features/admin/courses/course_details_dialog.h"

#include "core/text/outside_text.h"
#include "presentation/features/admin/courses/syllabus_counts.h"
#include "widgets/icon_button.h"
#include "widgets/icon_view.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/themed_label.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace CourseDetailsDialog {

namespace {

// A tinted card with a 28-pixel icon in the accent colour and, beside it, the value in heading
// type above its caption; the label goes into the object name, so each of the six cards has its
// own name (e.g. "stat Chapters").
QWidget* statCard(const QString& label, const QString& value, AppIcon icon, const QColor& accent)
{
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("stat ") + label);
    Look::setSurface(card, Surface::tint, Accent::primary);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(Spacing::sm, Spacing::sm, Spacing::sm, Spacing::sm);
    auto* mark = new IconView(icon, 28);
    mark->setIconColor(accent);
    row->addWidget(mark);
    auto* text = new QVBoxLayout;
    text->setSpacing(0);
    auto* figure = new ThemedLabel(value);
    figure->setObjectName(QStringLiteral("value"));
    figure->setFont(AppFonts::font(TextRole::heading));
    auto* caption = new ThemedLabel(label, TextTone::text60);
    caption->setFont(AppFonts::font(TextRole::caption));
    text->addWidget(figure);
    text->addWidget(caption);
    // Stretch 1 gives the value and caption all the width the icon leaves.
    row->addLayout(text, 1);
    return card;
}

// The outline, painted: only the lines in view are drawn, each elided to
// the width, so a syllabus of thousands of nodes, or a title of any length,
// costs what a screenful costs.
class SyllabusOutlineView : public QWidget {
public:
    // Every outline line has this fixed height, so a line's index alone gives its vertical place
    // and the range to paint.
    static constexpr int lineHeight = 28;

    explicit SyllabusOutlineView(QList<OutlineLine> lines) : m_lines(std::move(lines))
    {
        setObjectName(QStringLiteral("syllabusOutline"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Capping the count before the int cast keeps both the cast and the product in int range:
        // 1,000,000 × 28 = 28,000,000.
        setFixedHeight(int(qMin<qsizetype>(m_lines.size(), 1000000)) * lineHeight);
    }

    const QList<OutlineLine>& lines() const { return m_lines; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const ThemeContextExtension theme(this);
        const QFont chapterFont = AppFonts::font(TextRole::label);
        const QFont nodeFont = AppFonts::font(TextRole::body);
        const QFont countFont = AppFonts::font(TextRole::caption);
        const QFontMetricsF countMetrics(countFont);
        const int first = qMax(0, event->rect().top() / lineHeight);
        const int last = qMin(int(m_lines.size()) - 1, event->rect().bottom() / lineHeight);
        for (int i = first; i <= last; ++i) {
            const OutlineLine& line = m_lines[i];
            // Each depth indents the row by Spacing::xl and narrows it by the same amount, so the
            // right edge, where the badges sit, stays aligned for all depths.
            const QRectF row(line.depth * Spacing::xl, i * lineHeight, width() - line.depth * Spacing::xl, lineHeight);
            // The badges from the right, then the title in what is left.
            qreal right = row.right();
            // The badges are listed in the reverse of reading order because they are laid out
            // leftwards from the right edge: practice questions end up rightmost, so left to right
            // a line reads videos, slides, practice questions.
            const struct {
                qsizetype count;
                AppIcon icon;
                QColor colour;
            } kinds[] = {{line.practiceQuestions, AppIcon::quiz, AppColors::emerald},
                         {line.slides, AppIcon::slideshow, AppColors::pink},
                         {line.videos, AppIcon::playCircle, AppColors::danger}};
            painter.setFont(countFont);
            for (const auto& kind : kinds) {
                if (kind.count <= 0)
                    continue;
                const QString number = QString::number(kind.count);
                const qreal numberWidth = countMetrics.horizontalAdvance(number);
                painter.setPen(theme.textColor70());
                painter.drawText(QRectF(right - numberWidth, row.top(), numberWidth, row.height()), Qt::AlignVCenter, number);
                // right moves past the number, a small gap and the 16-pixel icon, and the icon is
                // painted at the new right; the Spacing::xs that follows separates this badge from
                // the next one.
                right -= numberWidth + Spacing::xxs + 16;
                Icons::paint(painter, kind.icon, QRectF(right, row.center().y() - 8, 16, 16), kind.colour);
                right -= Spacing::xs;
            }
            const QFont& font = line.depth == 0 ? chapterFont : nodeFont;
            // The title gets what the badges leave, less a gap, floored at 0, so a row crowded by
            // badges gets a zero-width title instead of a negative width.
            const QRectF text(row.left(), row.top(), qMax<qreal>(0, right - Spacing::xs - row.left()), row.height());
            painter.setFont(font);
            // Chapters use the label font and full text colour; topics and sub-topics use the body
            // font at 70% colour.
            painter.setPen(line.depth == 0 ? theme.textColor() : theme.textColor70());
            painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                             QFontMetricsF(font).elidedText(line.title, Qt::ElideRight, text.width()));
        }
    }

private:
    QList<OutlineLine> m_lines;
};

// A key or a text value as written in JSON (between its quotes), read as text.
QString textOfString(QByteArrayView written)
{
    // Fast path: with no backslash there is nothing to unescape, so the bytes are the UTF-8 text.
    // Otherwise the quotes are put back and the JSON parser decodes the escapes; a parse failure
    // gives a null QString.
    if (!written.contains('\\'))
        return QString::fromUtf8(written);
    const QByteArray quoted = '"' + written.toByteArray() + '"';
    const std::optional<JsonValue> value = Json::parse(quoted);
    return value ? value->toString() : QString();
}

// One node of the syllabus as text: the members the overview reads, each
// the first of its key (as a record reads them).
struct NodeText {
    QString title;
    QByteArrayView topics, subTopics;
    qsizetype videos = 0, slides = 0, practiceQuestions = 0;
};

// The elements of a list value's text; none for any other value.
QList<QByteArrayView> elementsOf(QByteArrayView value)
{
    // A value that isn't a list, including an empty view, yields no elements, so it counts as 0
    // resources or 0 children.
    return value.startsWith('[') ? Json::cutElements(value) : QList<QByteArrayView>();
}

// Reads one node in a single pass over its members. Only the first occurrence of each of the six
// keys counts (seen[]), and unknown keys are skipped. The title is kept only when it is a string,
// topics and subTopics stay raw text to be cut later, and each resource member becomes the length
// of its list.
NodeText nodeOf(QByteArrayView text)
{
    NodeText node;
    if (!text.startsWith('{'))
        return node;   // an entry that is no object reads as an empty node
    enum { title, topics, subTopics, videos, slides, practice, keys };
    static const QLatin1String names[keys] = {QLatin1String("title"),  QLatin1String("topics"), QLatin1String("subTopics"),
                                              QLatin1String("videos"), QLatin1String("slides"), QLatin1String("practiceQuestions")};
    bool seen[keys] = {};
    for (const Json::MemberText& member : Json::cutMembers(text)) {
        // A key written with escapes is read as text first.
        const QString escaped = member.key.contains('\\') ? textOfString(member.key) : QString();
        int which = -1;
        for (int k = 0; k < keys && which < 0; ++k) {
            if (escaped.isNull() ? member.key == QByteArrayView(names[k].data(), names[k].size()) : escaped == names[k])
                which = k;
        }
        if (which < 0 || seen[which])
            continue;
        seen[which] = true;
        const QByteArrayView value = member.value;
        switch (which) {
        case title:
            // Dropping the first and last byte removes the quotes: the written value "ab" (4
            // bytes) gives sliced(1, 2), which is ab.
            node.title = value.startsWith('"') ? textOfString(value.sliced(1, value.size() - 2)) : QString();
            break;
        case topics:
            node.topics = value;
            break;
        case subTopics:
            node.subTopics = value;
            break;
        case videos:
            node.videos = elementsOf(value).size();
            break;
        case slides:
            node.slides = elementsOf(value).size();
            break;
        case practice:
            node.practiceQuestions = elementsOf(value).size();
            break;
        }
    }
    return node;
}

} // namespace

// The first member whose decoded key is "syllabus" is used. Without one, the view stays empty,
// elementsOf yields nothing, and the overview has zero counts and an empty outline.
Overview overviewOf(const CourseRecord& course)
{
    Overview overview;
    const QByteArray text = course.toJson();
    QByteArrayView syllabus;
    for (const Json::MemberText& member : Json::cutMembers(text)) {
        if (textOfString(member.key) == QLatin1String("syllabus")) {
            syllabus = member.value;
            break;
        }
    }
    SyllabusCounts& counts = overview.counts;
    // Each node, at any depth, adds its resource counts to the totals and appends its outline
    // line, with the title cut to a line's worth.
    const auto add = [&](const NodeText& node, int depth) {
        counts.videos += node.videos;
        counts.slides += node.slides;
        counts.practiceQuestions += node.practiceQuestions;
        overview.outline.append({depth, OutsideText::cut(node.title, OutsideText::lineChars), node.videos, node.slides,
                                 node.practiceQuestions});
    };
    const QList<QByteArrayView> chapters = elementsOf(syllabus);
    // Chapters, topics and sub-topics are counted as list elements, so an entry that is not an
    // object still counts and still adds a line with an empty title and no badges.
    counts.chapters = chapters.size();
    // The order is depth first: a chapter, then each topic followed by its sub-topics. For
    // example, two topics, the first with one sub-topic, give depths 0, 1, 2, 1.
    for (const QByteArrayView chapterText : chapters) {
        const NodeText chapter = nodeOf(chapterText);
        add(chapter, 0);
        const QList<QByteArrayView> topics = elementsOf(chapter.topics);
        counts.topics += topics.size();
        for (const QByteArrayView topicText : topics) {
            const NodeText topic = nodeOf(topicText);
            add(topic, 1);
            const QList<QByteArrayView> subTopics = elementsOf(topic.subTopics);
            counts.subTopics += subTopics.size();
            for (const QByteArrayView subTopicText : subTopics)
                add(nodeOf(subTopicText), 2);
        }
    }
    return overview;
}

// The same depth-first walk as overviewOf, over built nodes; it yields only the lines, no totals.
QList<OutlineLine> outlineOf(const QList<SyllabusNode>& syllabus)
{
    QList<OutlineLine> lines;
    const auto add = [&lines](const SyllabusNode& node, int depth) {
        lines.append({depth, OutsideText::cut(node.title(), OutsideText::lineChars), node.videoCount(), node.slideCount(),
                      node.practiceQuestionCount()});
    };
    for (const SyllabusNode& chapter : syllabus) {
        add(chapter, 0);
        for (const SyllabusNode& topic : chapter.topics()) {
            add(topic, 1);
            for (const SyllabusNode& subTopic : topic.subTopics())
                add(subTopic, 2);
        }
    }
    return lines;
}

namespace {

// The grade and subject above the course's name, cut to the dialog's width, and the close cross.
QHBoxLayout* header(QDialog* dialog, const CourseRecord& course, const QString& name)
{
    // Grade and subject are each cut to a line. The label appears only when the grade is
    // non-empty, whatever the subject holds.
    const QString grade = OutsideText::cut(course.grade(), OutsideText::lineChars);
    const QString subject = OutsideText::cut(course.subject(), OutsideText::lineChars);
    auto* header = new QHBoxLayout;
    auto* heading = new QVBoxLayout;
    heading->setSpacing(Spacing::xxs);
    if (!grade.isEmpty()) {
        auto* gradeLabel = new ThemedLabel(QStringLiteral("Grade ") + grade + QStringLiteral(" • ") + subject, TextTone::primary);
        gradeLabel->setObjectName(QStringLiteral("gradeLabel"));
        gradeLabel->setFont(AppFonts::font(TextRole::caption));
        gradeLabel->setWordWrap(true);
        heading->addWidget(gradeLabel);
    }
    // One line, cut with an ellipsis to the dialog's width.
    auto* nameLabel = new ThemedLabel(QString());
    nameLabel->setObjectName(QStringLiteral("courseName"));
    nameLabel->setFont(AppFonts::font(FontTokens::dialogTitle));
    nameLabel->setMinimumWidth(0);
    // The Ignored horizontal policy and minimum width 0 keep the name from widening the dialog;
    // the label takes the width the layout gives it.
    nameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The name's room is the dialog's width, less both side margins, the close button's box and
    // the gap before it. It relies on show fixing the dialog's width before it builds the header.
    const int nameWidth = dialog->width() - 2 * Spacing::xl - IconButton::regular.boxSize - Spacing::sm;
    nameLabel->setText(QFontMetrics(nameLabel->font()).elidedText(name, Qt::ElideRight, qMax(0, nameWidth)));
    nameLabel->setToolTip(name);
    heading->addWidget(nameLabel);
    header->addLayout(heading, 1);
    auto* close = new IconButton(AppIcon::cross, IconButton::regular, QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("close"));
    // Closing rejects the dialog, whose result 0 show maps to Choice::none.
    QObject::connect(close, &QAbstractButton::clicked, dialog, &QDialog::reject);
    header->addWidget(close, 0, Qt::AlignTop);
    return header;
}

// The six figures, in three columns when `wide`, else two.
QGridLayout* figureGrid(const CourseRecord& course, const SyllabusCounts& counts, bool wide)
{
    auto* grid = new QGridLayout;
    grid->setSpacing(Spacing::sm);
    // Six cards are placed row by row: index i goes to row i / columns and column i % columns, so
    // three columns make two rows and two columns make three.
    const int columns = wide ? 3 : 2;
    QWidget* figures[] = {
        statCard(QStringLiteral("Chapters"), QString::number(counts.chapters), AppIcon::closedBook, AppColors::violet),
        statCard(QStringLiteral("Topics / Subtopics"),
                 QString::number(counts.topics) + QStringLiteral(" / ") + QString::number(counts.subTopics), AppIcon::topic,
                 AppColors::blue),
        statCard(QStringLiteral("Attached Videos"), QString::number(counts.videos), AppIcon::playCircle, AppColors::danger),
        statCard(QStringLiteral("Slides"), QString::number(counts.slides), AppIcon::slideshow, AppColors::pink),
        statCard(QStringLiteral("Practice Quizzes"), QString::number(counts.practiceQuestions), AppIcon::quiz, AppColors::emerald),
        statCard(QStringLiteral("Batches Assigned"), QString::number(course.batchCount()), AppIcon::classroom, AppColors::amber)};
    for (int i = 0; i < 6; ++i)
        grid->addWidget(figures[i], i / columns, i % columns);
    return grid;
}

// What scrolls: the description, the figures and the outline.
QScrollArea* scrolledBody(const CourseRecord& course, Overview syllabus, bool wide)
{
    auto* scrolled = new QWidget;
    auto* column = new QVBoxLayout(scrolled);
    column->setContentsMargins(0, 0, Spacing::xs, 0);
    column->setSpacing(Spacing::sm);
    // A long description scrolls with the figures rather than pushing them out of the dialog.
    if (const std::optional<QString> text = course.description(); text && !text->isEmpty()) {
        auto* box = new ThemedLabel(OutsideText::cut(*text, OutsideText::pageChars), TextTone::text70);
        box->setObjectName(QStringLiteral("descriptionBox"));
        box->setWordWrap(true);
        Look::setSurface(box, Surface::glassBox);
        box->setContentsMargins(Spacing::sm, Spacing::sm, Spacing::sm, Spacing::sm);
        column->addWidget(box);
    }

    auto* overview = new ThemedLabel(QStringLiteral("Course Overview"));
    overview->setFont(AppFonts::font(TextRole::heading));
    column->addWidget(overview);
    column->addLayout(figureGrid(course, syllabus.counts, wide));
    // The "Syllabus Structure" heading and the outline appear only when there is at least one
    // chapter.
    if (syllabus.counts.chapters > 0) {
        auto* structure = new ThemedLabel(QStringLiteral("Syllabus Structure"));
        structure->setObjectName(QStringLiteral("syllabusStructure"));
        structure->setFont(AppFonts::font(TextRole::heading));
        column->addSpacing(Spacing::xs);
        column->addWidget(structure);
        column->addWidget(new SyllabusOutlineView(std::move(syllabus.outline)));
    }
    // The trailing stretch keeps short content at the top of the scroll area.
    column->addStretch();
    auto* scroll = new QScrollArea;
    // A resizable widget follows the scroll area's width, so only vertical scrolling occurs and
    // the outline's Expanding width fills the dialog.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    Look::setSurface(scroll, Surface::clear);
    scroll->setWidget(scrolled);
    return scroll;
}

// "Manage Syllabus", "Explore Syllabus" and "Edit Info": a row when `wide`, else a column; each closes the dialog with its choice.
QBoxLayout* choiceButtons(QDialog* dialog, bool wide)
{
    // In a row, the buttons get stretch 1 each and share the width equally; in a column they keep
    // their natural height.
    auto* buttons = wide ? static_cast<QBoxLayout*>(new QHBoxLayout) : new QVBoxLayout;
    buttons->setSpacing(Spacing::sm);
    const struct {
        QString text, name;
        ButtonVariant variant;
        Choice choice;
    } actions[] = {{QStringLiteral("Manage Syllabus"), QStringLiteral("manageSyllabus"), ButtonVariant::filled, Choice::manageSyllabus},
                   {QStringLiteral("Explore Syllabus"), QStringLiteral("exploreSyllabus"), ButtonVariant::tonal, Choice::exploreSyllabus},
                   {QStringLiteral("Edit Info"), QStringLiteral("editInfo"), ButtonVariant::outlined, Choice::editInfo}};
    for (const auto& action : actions) {
        auto* button = new QPushButton(action.text);
        button->setObjectName(action.name);
        Look::setButton(button, action.variant, ButtonShape::dialog);
        // The dialog finishes with the Choice's own value (1 to 3), which show turns back into a
        // Choice.
        QObject::connect(button, &QPushButton::clicked, dialog, [dialog, choice = action.choice] { dialog->done(int(choice)); });
        buttons->addWidget(button, wide ? 1 : 0);
    }
    return buttons;
}

} // namespace

// The window's size sets the dialog's bounds: 700 wide when `wide`, else 550 when the window is
// wider than 600, else 95% of the window (a 500-wide window gives 475). The height is capped at
// 85% of the window's.
Task<Choice> show(const QWidget* context, const CourseRecord& course, bool wide)
{
    const QWidget* window = context->window();
    const int windowWidth = window->width();

    auto* dialog = new QDialog;
    dialog->setObjectName(QStringLiteral("courseDetailsDialog"));
    // The texts as far as they can be read: a name of a line, a description of a page.
    const QString name = OutsideText::cut(course.name(), OutsideText::lineChars);
    dialog->setWindowTitle(name);
    dialog->setFixedWidth(wide ? 700 : windowWidth > 600 ? 550 : int(windowWidth * 0.95));
    dialog->setMaximumHeight(int(window->height() * 0.85));
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(Spacing::xl, Spacing::lg, Spacing::xl, Spacing::lg);
    layout->setSpacing(Spacing::md);
    layout->addLayout(header(dialog, course, name));
    // Counted and outlined from the course's text: a syllabus of thousands of
    // nodes costs one pass over it, no node built.
    layout->addWidget(scrolledBody(course, overviewOf(course), wide), 1);
    layout->addLayout(choiceButtons(dialog, wide));

    Promise<Choice> promise;
    Dialogs::show(context, dialog).then(context, [promise](int result) {
        // Only results 1 to 3 are choices; any other, such as the 0 of a rejected or closed
        // dialog, becomes Choice::none.
        promise.finish(result >= int(Choice::manageSyllabus) && result <= int(Choice::editInfo) ? Choice(result) : Choice::none);
    });
    return promise.task();
}

} // namespace CourseDetailsDialog
