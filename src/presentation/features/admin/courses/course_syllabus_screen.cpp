/*
 * Shows and edits a course's syllabus through a SyllabusEditorModel. The model's changed signal
 * drives render, which toggles the save button, the saving strip and the empty state. render also
 * works out, for each chapter, its revision and its open topics, and hands them to a
 * SyllabusChapterColumn. The column calls back into chapterCard to build each card, and a card
 * builds its topic rows only as they come into view. Renames, additions and resource edits go
 * through small dialogs to the model. Leaving first asks whether to discard unsaved changes.
 */
#include "presentation/features/admin/courses/course_syllabus_screen.h"

#include "core/text/outside_text.h"
#include "presentation/features/admin/courses/syllabus_chapter_column.h"
#include "presentation/features/admin/courses/syllabus_editor_model.h"
#include "presentation/features/admin/courses/syllabus_resource_editor.h"
#include "widgets/floating_action_button.h"
#include "widgets/icon_button.h"
#include "widgets/icon_view.h"
#include "widgets/navigation/dialog_button_row.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/screen_title_bar.h"
#include "widgets/text_field.h"
#include "widgets/themed_label.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/card.h"

#include <QDialog>
#include <QHash>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <memory>

namespace {

// A thin bar whose bright stretch runs across it while it is shown: drawn
// here rather than by the style, whose busy bar costs a whole frame to start.
class SavingStrip : public QWidget {
public:
    // The phase runs from 0 to 1 over 1200 ms and loops without end (loop count -1); each new
    // value repaints the strip.
    SavingStrip() : m_animation(new QVariantAnimation(this))
    {
        setFixedHeight(3);
        // The track is filled with a translucent colour, so the parent's background has to be
        // painted underneath it.
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        m_animation->setStartValue(0.0);
        m_animation->setEndValue(1.0);
        m_animation->setDuration(1200);
        m_animation->setLoopCount(-1);
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_phase = value.toReal();
            update();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), withOpacity(AppColors::primary, 0.2));
        const qreal stretch = width() * 0.3;
        // A bright stretch 30% of the width travels from fully off the left (phase 0, left =
        // -stretch) to fully off the right (phase 1, left = width). At width 100: stretch 30, and
        // left runs from -30 to 100.
        const qreal left = -stretch + (width() + stretch) * m_phase;
        painter.fillRect(QRectF(left, 0, stretch, height()), AppColors::primary);
    }
    // The animation runs only while the strip is shown, and stops when it is hidden.
    void showEvent(QShowEvent*) override { m_animation->start(); }
    void hideEvent(QHideEvent*) override { m_animation->stop(); }

private:
    QVariantAnimation* m_animation;
    qreal m_phase = 0;
};

} // namespace

CourseSyllabusScreen::CourseSyllabusScreen(CourseBloc& store, const QString& courseId, const QString& courseName,
                                           std::function<void()> onBack, QWidget* parent)
    : PageScaffold({.title = QStringLiteral("Syllabus: ") + OutsideText::cut(courseName, OutsideText::lineChars), .isEmbedded = bool(onBack),
                    .background = PageScaffold::Background::page, .strip = ScreenTitleBar::Strip::glass, .maxWidth = 1000,
                    .scrolls = true},
                   parent),
      m_model(new SyllabusEditorModel(&store, courseId, this)), m_onBack(std::move(onBack)),
      m_save(new IconButton(AppIcon::check, IconButton::regular, QStringLiteral("Save Changes"))), m_progress(new SavingStrip),
      m_tree(new QWidget), m_rows(new QVBoxLayout), m_add(new FloatingActionButton(AppIcon::add, QStringLiteral("Add Chapter"), this)),
      m_column(new SyllabusChapterColumn(
          [this](int chapter, const std::optional<QList<int>>& openTopics) {
              // A negative index gets a card built from a new chapter node titled "Chapter",
              // indexed -1, with no open topics, rather than from the syllabus.
              return chapter < 0 ? chapterCard(-1, SyllabusNode::chapter(QStringLiteral("Chapter")), std::nullopt)
                                 : chapterCard(chapter, m_model->syllabus()[chapter], openTopics);
          },
          Spacing::sm))
{
    setObjectName(QStringLiteral("courseSyllabusScreen"));
    // Back goes through leave(), so unsaved changes are confirmed before the screen is left.
    titleBar()->setBack([this] { leave(); });
    m_save->setObjectName(QStringLiteral("saveChanges"));
    // Saving goes straight to the model; render shows this button only while there are unsaved
    // changes.
    connect(m_save, &QAbstractButton::clicked, m_model, &SyllabusEditorModel::save);
    titleBar()->addAction(m_save);
    m_progress->setObjectName(QStringLiteral("savingProgress"));
    // Its room stays when hidden: a save starting or ending never moves the tree.
    QSizePolicy progressPolicy = m_progress->sizePolicy();
    progressPolicy.setRetainSizeWhenHidden(true);
    m_progress->setSizePolicy(progressPolicy);
    // The bottom margin leaves the floating button's diameter plus a gap, so the last card can
    // scroll clear of it.
    m_rows->setContentsMargins(Spacing::md, Spacing::md, Spacing::md, FloatingActionButton::diameter + Spacing::xxl);
    m_rows->setSpacing(Spacing::sm);
    auto* column = new QVBoxLayout(m_tree);
    // Never squeezed below its natural height: the page scrolls instead, and
    // a changed row leaves the others where they are.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_progress);
    column->addLayout(m_rows);
    column->addStretch();
    m_rows->addWidget(m_column);
    // The column stays hidden until render has chapters to give it.
    m_column->hide();
    setBody(m_tree);
    m_column->followScrollArea(scrollArea());
    auto* add = m_add;
    add->setObjectName(QStringLiteral("addChapterFloating"));
    // The floating button shows only once a non-empty syllabus has loaded; an empty syllabus
    // offers its own "Add Chapter" button instead.
    add->setVisible(false);
    connect(add, &QAbstractButton::clicked, this, [this] {
        showInputDialog(QStringLiteral("Add Chapter / Unit")).then(this, [this](const std::optional<QString>& title) {
            if (title)
                m_model->addChapter(*title);
        });
    });
    // Each model change redraws the tree, then sets the floating button's visibility and puts it
    // back in its corner.
    connect(m_model, &SyllabusEditorModel::changed, this, [this, add] {
        render();
        add->setVisible(!m_model->isLoading() && !m_model->syllabus().isEmpty());
        add->placeInCorner();
    });
    connect(m_model, &SyllabusEditorModel::message, this, [this](const QString& text, bool isSuccess) {
        // Success messages show for 2 seconds in the success colour; failures go through the error
        // bar.
        isSuccess ? MessageBar::show(this, text, MessageBar::successColor(), 2000) : MessageBar::showError(this, text);
    });
    // The load starts only after every signal above is connected, so the first changed and message
    // signals are received.
    m_model->load();
}

void CourseSyllabusScreen::resizeEvent(QResizeEvent* event)
{
    PageScaffold::resizeEvent(event);
    // In its corner from the first frame, and wherever the page is resized to.
    m_add->placeInCorner();
}

void CourseSyllabusScreen::leave()
{
    // Once leaving is allowed, an embedded screen hands back to its callback. Otherwise the
    // navigator pops only when this screen is its current page, so a page already covered or gone
    // is not popped by mistake.
    handleBackPress().then(this, [this](bool allowed) {
        if (!allowed)
            return;
        if (m_onBack)
            return m_onBack();
        if (Navigator* navigator = Navigator::find(this); navigator && navigator->currentPage() == this)
            navigator->pop();
    });
}

Task<bool> CourseSyllabusScreen::handleBackPress()
{
    // With nothing unsaved, the answer is an already finished true and no dialog is shown.
    if (!m_model->hasUnsavedChanges()) {
        Promise<bool> done;
        done.finish(true);
        return done.task();
    }
    // The answer is the confirmation's: true only when "Discard" is chosen.
    return Dialogs::confirm(this, {.title = QStringLiteral("Unsaved Changes"),
                                   .message = QStringLiteral("You have unsaved changes. Do you want to discard them?"),
                                   .confirmLabel = QStringLiteral("Discard"), .destructive = true});
}

// Asks for a title. "Save" accepts whatever is typed, trimmed, while Return accepts only a
// non-empty trimmed text. The answer is that text, or nothing when the dialog is cancelled.
Task<std::optional<QString>> CourseSyllabusScreen::showInputDialog(const QString& label, const QString& initialValue)
{
    auto* dialog = new QDialog;
    dialog->setObjectName(QStringLiteral("titleDialog"));
    dialog->setWindowTitle(label);
    dialog->setMinimumWidth(400);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::lg);
    layout->setSpacing(Spacing::md);
    auto* title = new ThemedLabel(label);
    title->setObjectName(QStringLiteral("title"));
    title->setFont(AppFonts::font(FontTokens::dialogTitle));
    layout->addWidget(title);
    auto* field = new TextField(QStringLiteral("Title"));
    field->setObjectName(QStringLiteral("titleField"));
    field->setText(initialValue);
    layout->addWidget(field);
    auto* buttons = new DialogButtonRow(dialog);
    QPushButton* save = buttons->addButton(QStringLiteral("Save"), QStringLiteral("save"));
    layout->addLayout(buttons);
    // Shared by the accepting handlers and the result handler: each writes the text before
    // accept(), and it is read only when the result is Accepted.
    auto text = std::make_shared<QString>();
    connect(save, &QPushButton::clicked, dialog, [dialog, field, text] {
        *text = field->text().trimmed();
        dialog->accept();
    });
    connect(field->lineEdit(), &QLineEdit::returnPressed, dialog, [dialog, field, text] {
        if (field->text().trimmed().isEmpty())
            return;
        *text = field->text().trimmed();
        dialog->accept();
    });
    field->lineEdit()->setFocus();
    Promise<std::optional<QString>> promise;
    Dialogs::show(this, dialog).then(this, [promise, text](int result) {
        promise.finish(result == QDialog::Accepted ? std::optional(*text) : std::nullopt);
    });
    return promise.task();
}

// depth indexes the three-entry icon and level tables, so it must be 0, 1 or 2. A toggle is added
// only when `expanded` holds a value, and it shows the state it would change: chevron-right while
// closed, expand-less while open.
QWidget* CourseSyllabusScreen::nodeRow(const SyllabusPath& path, const QString& fullTitle, int depth, std::optional<bool> expanded)
{
    // A title of any length is shown, and offered for renaming, as a line's worth.
    const QString title = OutsideText::cut(fullTitle, OutsideText::lineChars);
    static const AppIcon icons[] = {AppIcon::book, AppIcon::topic, AppIcon::subTopicArrow};
    static const QString levels[] = {QStringLiteral("Chapter"), QStringLiteral("Topic"), QStringLiteral("Sub-topic")};
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("node ") + title);
    auto* layout = new QHBoxLayout(row);
    // Each depth indents the row by Spacing::xl, matching the outline's indentation.
    layout->setContentsMargins(depth * Spacing::xl, 0, 0, 0);
    layout->setSpacing(Spacing::xs);
    if (expanded) {
        auto* toggle = new IconButton(*expanded ? AppIcon::expandLess : AppIcon::chevronRight, IconButton::regular,
                                      *expanded ? QStringLiteral("Collapse") : QStringLiteral("Expand"));
        toggle->setObjectName(QStringLiteral("toggle"));
        // A path with no topic (topic < 0) names a chapter and uses its chapter key; otherwise the
        // topic's key is used. These are the keys render later parses from expandedKeys().
        const QString key = path.topic < 0 ? SyllabusEditorModel::chapterKey(path.chapter)
                                           : SyllabusEditorModel::topicKey(path.chapter, path.topic);
        // The clicked toggle asks for the opposite of the state the row was built with.
        connect(toggle, &QAbstractButton::clicked, this, [this, key, open = !*expanded] { m_model->setExpanded(key, open); });
        layout->addWidget(toggle);
    }
    auto* mark = new IconView(icons[depth], 22);
    mark->setTone(depth == 0 ? TextTone::primary : TextTone::text60);
    layout->addWidget(mark);
    auto* label = new ThemedLabel(title);
    label->setObjectName(QStringLiteral("nodeTitle"));
    label->setFont(AppFonts::font(depth == 0 ? TextRole::heading : TextRole::label));
    label->setWordWrap(true);
    label->setMinimumWidth(0);
    layout->addWidget(label, 1);
    auto* resources = new IconButton(AppIcon::addBox, IconButton::regular, QStringLiteral("Manage Resources"));
    resources->setObjectName(QStringLiteral("manageResources"));
    connect(resources, &QAbstractButton::clicked, this, [this, path] { manageResources(path); });
    layout->addWidget(resources);
    auto* rename = new IconButton(AppIcon::pencil, IconButton::regular, QStringLiteral("Edit"));
    rename->setObjectName(QStringLiteral("rename"));
    // The rename dialog is titled by level (e.g. "Edit Topic") and opens with the cut title.
    connect(rename, &QAbstractButton::clicked, this, [this, path, title, level = levels[depth]] {
        showInputDialog(QStringLiteral("Edit ") + level, title).then(this, [this, path](const std::optional<QString>& text) {
            if (text)
                m_model->rename(path, *text);
        });
    });
    layout->addWidget(rename);
    auto* remove = new IconButton(AppIcon::bin, IconButton::regular, QStringLiteral("Delete"));
    remove->setObjectName(QStringLiteral("remove"));
    remove->setIconColor(AppColors::danger);
    // Deleting passes the path straight to the model, with no dialog here.
    connect(remove, &QAbstractButton::clicked, this, [this, path] { m_model->remove(path); });
    layout->addWidget(remove);
    return row;
}

// Nothing opens when the path no longer names a node. The editor starts from a copy of the node
// and the model's practice grade.
void CourseSyllabusScreen::manageResources(const SyllabusPath& path)
{
    const std::optional<SyllabusNode> node = m_model->nodeAt(path);
    if (!node)
        return;
    auto* editor = new SyllabusResourceEditor(*node, m_model->practiceGrade(), this);
    connect(editor, &QDialog::accepted, this, [this, editor, path] {
        // The answer goes to the node at the same place (the tree may have
        // been taken over from the store meanwhile; nothing can move nodes
        // while the dialog is open).
        const SyllabusResources& chosen = editor->resources();
        m_model->setResources(path, chosen.videos(), chosen.slides(), chosen.practiceQuestions());
    });
    // The result of show is not awaited here; the accepted connection above applies the answer.
    Dialogs::show(this, editor);
}

// Brings the screen in line with the model. The empty state is rebuilt only when emptiness flips
// (m_showsEmpty), not on every change. Then each chapter's revision and open topics are worked out
// and passed to the column.
void CourseSyllabusScreen::render()
{
    m_save->setVisible(m_model->hasUnsavedChanges());
    m_progress->setVisible(m_model->isSaving());
    const QList<SyllabusNode>& syllabus = m_model->syllabus();
    const bool empty = !m_model->isLoading() && syllabus.isEmpty();
    if (empty != m_showsEmpty) {
        m_showsEmpty = empty;
        // Everything after the chapters' column is the empty state.
        while (m_rows->count() > 1) {
            QLayoutItem* item = m_rows->takeAt(1);
            if (QWidget* widget = item->widget()) {
                widget->hide();
                widget->deleteLater();
            }
            delete item;
        }
        if (empty) {
            auto* text = new ThemedLabel(QStringLiteral("No syllabus defined yet."), TextTone::text60);
            text->setObjectName(QStringLiteral("emptyText"));
            text->setAlignment(Qt::AlignCenter);
            m_rows->addSpacing(Spacing::xxxl);
            m_rows->addWidget(text);
            auto* add = new QPushButton(QStringLiteral("Add Chapter"));
            add->setObjectName(QStringLiteral("addChapter"));
            Look::setButton(add, ButtonVariant::filled, ButtonShape::dialog);
            connect(add, &QPushButton::clicked, this, [this] {
                showInputDialog(QStringLiteral("Add Chapter / Unit")).then(this, [this](const std::optional<QString>& title) {
                    if (title)
                        m_model->addChapter(*title);
                });
            });
            m_rows->addWidget(add, 0, Qt::AlignHCenter);
        }
    }
    // What each chapter's card is drawn from: its revision and, when it is
    // open, its open topics (read from the open rows' keys, not chapter by chapter).
    QList<SyllabusChapterColumn::Chapter> chapters;
    if (!m_model->isLoading()) {
        chapters.resize(syllabus.size());
        QHash<int, QList<int>> openTopics;
        // Keys read "c_<chapter>" or "c_<chapter>_t_<topic>". For example, "c_2_t_5" gives rest
        // "2_t_5", topicMark 1, chapter 2 and topic 5. A key is used only when both numbers parse,
        // the chapter is in range, and the key equals what the model's key functions write for
        // those numbers; any other key is skipped.
        for (const QString& key : m_model->expandedKeys()) {
            const QStringView rest = QStringView(key).mid(2);
            const qsizetype topicMark = rest.indexOf(QLatin1String("_t_"));
            bool chapterOk = false, topicOk = true;
            const int chapter = (topicMark < 0 ? rest : rest.left(topicMark)).toInt(&chapterOk);
            const int topic = topicMark < 0 ? -1 : rest.mid(topicMark + 3).toInt(&topicOk);
            if (!key.startsWith(QLatin1String("c_")) || !chapterOk || !topicOk || chapter < 0 || chapter >= syllabus.size())
                continue;
            if (key != (topicMark < 0 ? SyllabusEditorModel::chapterKey(chapter) : SyllabusEditorModel::topicKey(chapter, topic)))
                continue;
            // A topic key is gathered under its chapter, while a chapter key marks the chapter
            // open, with no topics yet. Topics gathered for a chapter that is not open are ignored
            // below.
            if (topicMark >= 0)
                openTopics[chapter].append(topic);
            else if (!chapters[chapter].openTopics)
                chapters[chapter].openTopics = QList<int>();
        }
        for (int c = 0; c < chapters.size(); ++c) {
            // Every chapter, open or not, gets its revision.
            chapters[c].revision = m_model->chapterRevision(c);
            if (!chapters[c].openTopics)
                continue;
            QList<int> topics = openTopics.value(c);
            const qsizetype topicCount = syllabus[c].topics().size();
            // Topics past the chapter's current count are dropped, and the rest sorted, because
            // chapterCard looks them up with binary_search.
            topics.removeIf([topicCount](int t) { return t < 0 || t >= topicCount; });
            std::sort(topics.begin(), topics.end());
            chapters[c].openTopics = topics;
        }
    }
    m_column->setChapters(chapters);
    // While loading, the list stays empty and the column is hidden.
    m_column->setVisible(!chapters.isEmpty());
}

// Builds a chapter card. The chapter's row gets a toggle showing whether it is open, and a closed
// chapter shows only that row. An open chapter lists its rows flat, then an "Add Topic" button:
// each topic, then, when the topic is open, its sub-topics and an add-sub-topic row. For example,
// topics 0 and 1 with 1 open and two sub-topics give: topic 0, topic 1, sub-topic 1/0, sub-topic
// 1/1, add under 1.
QWidget* CourseSyllabusScreen::chapterCard(int c, const SyllabusNode& node, const std::optional<QList<int>>& openTopics)
{
    // An add button at `depth`, to the left of its row.
    auto addButton = [this](const QString& text, int depth, std::function<void(const QString&)> add) {
        auto* button = new QPushButton(text);
        // The object name is chosen from the button's text: "Add Topic" gives addTopic, and any
        // other text gives addSubTopic.
        button->setObjectName(text == QLatin1String("Add Topic") ? QStringLiteral("addTopic") : QStringLiteral("addSubTopic"));
        Look::setButton(button, ButtonVariant::text, ButtonShape::compact);
        connect(button, &QPushButton::clicked, this, [this, text, add] {
            showInputDialog(text).then(this, [add](const std::optional<QString>& title) {
                if (title)
                    add(*title);
            });
        });
        auto* holder = new QHBoxLayout;
        holder->setContentsMargins(depth * Spacing::xl, 0, 0, 0);
        holder->addWidget(button);
        holder->addStretch();
        return holder;
    };
    auto* card = new Card(Card::Fill::glass);
    card->setObjectName(QStringLiteral("chapterCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(Spacing::sm, Spacing::xs, Spacing::sm, Spacing::xs);
    column->setSpacing(Spacing::xxs);
    column->addWidget(nodeRow({c}, node.title(), 0, openTopics.has_value()));
    if (!openTopics)
        return card;
    // The open rows, built as they come into view: a chapter of any length costs the rows seen.
    using Row = SyllabusTopicRows::Row;
    using Kind = SyllabusTopicRows::Kind;
    // The build lambda holds the topics and sub-topics through shared pointers, so rows built
    // later, as they scroll into view, read the same lists the row indices were made from.
    auto topics = std::make_shared<const QList<SyllabusNode>>(node.topics());
    QList<Row> rows;
    rows.reserve(topics->size());
    auto subTopics = std::make_shared<QHash<int, QList<SyllabusNode>>>();
    for (int t = 0; t < topics->size(); ++t) {
        rows.append({Kind::topic, t});
        if (!std::binary_search(openTopics->begin(), openTopics->end(), t))
            continue;
        const QList<SyllabusNode> under = topics->at(t).subTopics();
        for (int s = 0; s < under.size(); ++s)
            rows.append({Kind::subTopic, t, s});
        rows.append({Kind::addSubTopic, t});
        subTopics->insert(t, under);
    }
    if (!rows.isEmpty()) {
        const auto build = [this, c, topics, subTopics, addButton](const Row& row) -> QWidget* {
            if (row.kind == Kind::addSubTopic) {
                auto* holder = new QWidget;
                const int t = row.topic;
                holder->setLayout(addButton(QStringLiteral("Add Sub-topic"), 2,
                                            [this, c, t](const QString& title) { m_model->addSubTopic(c, t, title); }));
                return holder;
            }
            const bool isTopic = row.kind == Kind::topic;
            // Stand-alone rows for measuring take fixed paths: a topic at {c, 0} with a closed
            // toggle, a sub-topic at {c, 0, 0} with none.
            if (row.topic < 0)   // only measured: a row of one short line
                return nodeRow({c, 0, isTopic ? -1 : 0}, isTopic ? QStringLiteral("Topic") : QStringLiteral("Sub-topic"), isTopic ? 1 : 2,
                               isTopic ? std::optional(false) : std::nullopt);
            if (isTopic)
                return nodeRow({c, row.topic}, topics->at(row.topic).title(), 1, subTopics->contains(row.topic));
            return nodeRow({c, row.topic, row.subTopic}, subTopics->value(row.topic).at(row.subTopic).title(), 2, std::nullopt);
        };
        column->addWidget(new SyllabusTopicRows(std::move(rows), build, Spacing::xxs, scrollArea(),
                                                [this, card] { m_column->cardChanged(card); }));
    }
    // "Add Topic" comes after the topic rows and is indented to topic depth.
    column->addLayout(addButton(QStringLiteral("Add Topic"), 1, [this, c](const QString& title) { m_model->addTopic(c, title); }));
    return card;
}
