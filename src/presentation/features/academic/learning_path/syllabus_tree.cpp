/*
 * Builds the syllabus as chapter cards stacked in a column that ends in a stretch, adding cards in
 * slices of chaptersPerSlice as the scroll area around the tree nears its end. Each card holds a
 * chapter row and a hidden holder; expandInto builds the topics, and their sub-topics, the first
 * time a row is expanded. Every built row is kept in m_rows under a path key of indexes joined by
 * '/', which rowAt looks up. m_expanded keeps expanded keys across setSyllabus, so rebuilt cards
 * reopen the same rows. Row buttons and resource lists both surface as actionRequested with their
 * node.
 */
#include "presentation/features/academic/learning_path/syllabus_tree.h"

#include "presentation/features/academic/learning_path/syllabus_node_row.h"
#include "widgets/entry_effect.h"
#include "widgets/theme/theme_context_extension.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using LearningPath::NodeAction;

namespace {

// Card i starts syllabusStaggerMs * (i % 10) after the first, so with 10 as the modulus the delays
// run 0 to 450 ms and then repeat.
constexpr int syllabusEntranceMs = 400;
constexpr int syllabusStaggerMs = 50;
// Left margin of each expanded level's children, and of a sub-topic's resource list under its row.
constexpr int indent = 20;

// A chapter's card: the theme's glass fill and edge, rounded.
class ChapterCard : public QWidget {
public:
    using QWidget::QWidget;

    qreal shift = 0;   // the entrance's sideways offset, in pixels

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const ThemeContextExtension theme(this);
        painter.setPen(QPen(theme.glassBorder(), 1));
        painter.setBrush(theme.glassBg());
        // The half-pixel inset keeps the 1-pixel border inside the widget, so its outer edge is
        // not clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }
};

// Joins indexes into the key that row() stored: {3, 1, 0} becomes "3/1/0", the same text
// chapterCard and topicSection build for chapter 3, topic 1, sub-topic 0.
QString keyOf(const QList<int>& path)
{
    QStringList parts;
    for (const int index : path)
        parts.append(QString::number(index));
    return parts.join(QLatin1Char('/'));
}

} // namespace

SyllabusTree::SyllabusTree(QWidget* parent) : QWidget(parent), m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("syllabusTree"));
    m_column->setContentsMargins(0, 8, 0, 24);
    m_column->setSpacing(12);
    // The trailing stretch stays last, because addChapters inserts each card at its own index
    // before it.
    m_column->addStretch();
}

void SyllabusTree::setSyllabus(const QList<SyllabusNode>& chapters, bool showResourceLists, bool assigningStaff)
{
    m_chapters = chapters;
    m_showResourceLists = showResourceLists;
    m_assigningStaff = assigningStaff;
    // Clearing only the lookup is enough here; the rows themselves go with the cards deleted
    // below.
    m_rows.clear();
    // As many cards as were built (a change of mode keeps the page's length), at least a slice.
    const qsizetype built = qMax<qsizetype>(chaptersPerSlice, m_cards.size());
    // m_expanded is deliberately left as it is, so the rebuilt rows reopen where they were. For
    // example, with 90 cards built before, 90 are rebuilt; on a first call 30 are.
    for (QWidget* card : std::as_const(m_cards))
        delete card;
    m_cards.clear();
    addChapters(built);
}

void SyllabusTree::addChapters(qsizetype count)
{
    // Clamped to the chapters there are, so asking for more than exist builds only the rest; cards
    // already built are never rebuilt.
    count = qMin(count, m_chapters.size());
    for (int i = int(m_cards.size()); i < count; ++i) {
        QWidget* card = chapterCard(i);
        m_cards.append(card);
        // Index i puts the card after the i cards before it and ahead of the stretch.
        m_column->insertWidget(i, card);
        card->show();   // at once, not on the next turn of the event loop, when the tree is on screen
    }
}

void SyllabusTree::addChaptersNearEnd()
{
    if (m_cards.size() >= m_chapters.size())
        return;
    const QScrollBar* bar = m_page ? m_page->verticalScrollBar() : nullptr;
    // Returns while the view is more than sliceDistance above the bottom. For example, with
    // maximum 5000, value 4300 waits (4300 < 4400) and value 4450 adds 30 more. Content shorter
    // than the page (maximum 0) always adds, and the rangeChanged connection then repeats this
    // until the page overflows or every chapter is built. With no scroll area found, every call
    // adds a slice.
    if (bar && bar->value() < bar->maximum() - sliceDistance)
        return;
    addChapters(m_cards.size() + chaptersPerSlice);
}

void SyllabusTree::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The search runs only until a scroll area is found; a later show reuses it and does not
    // connect twice.
    if (!m_page) {
        // The page the tree scrolls in, found once the tree is placed on it.
        for (QWidget* above = parentWidget(); above; above = above->parentWidget()) {
            if (auto* page = qobject_cast<QScrollArea*>(above)) {
                m_page = page;
                connect(page->verticalScrollBar(), &QScrollBar::valueChanged, this, &SyllabusTree::addChaptersNearEnd);
                connect(page->verticalScrollBar(), &QScrollBar::rangeChanged, this, &SyllabusTree::addChaptersNearEnd);
                break;
            }
        }
    }
    // Runs on every show so a page already near its end, or one with no scroll area, gets its next
    // slice.
    addChaptersNearEnd();
}

SyllabusNodeRow* SyllabusTree::rowAt(const QList<int>& path) const { return m_rows.value(keyOf(path)); }

SyllabusNodeRow* SyllabusTree::row(const SyllabusNode& node, int level, const QString& key)
{
    const bool lists = m_showResourceLists;
    // In list mode rows carry no buttons, because their actions appear in resourceList instead.
    auto* nodeRow = new SyllabusNodeRow(node, SyllabusNodeRow::Level(level),
                                        lists ? QList<NodeAction>{} : LearningPath::actionsOf(node, m_assigningStaff));
    m_rows.insert(key, nodeRow);
    // The lambda reads nodeRow->node() when the signal fires, not the node passed here.
    connect(nodeRow, &SyllabusNodeRow::actionTriggered, this,
            [this, nodeRow](NodeAction action) { Q_EMIT actionRequested(nodeRow->node(), action); });
    return nodeRow;
}

QWidget* SyllabusTree::resourceList(const SyllabusNode& node)
{
    // Returns null in compact mode or for a node with no actions, so callers add a list only when
    // this is non-null.
    const QList<NodeAction> actions = LearningPath::actionsOf(node, m_assigningStaff);
    if (!m_showResourceLists || actions.isEmpty())
        return nullptr;
    auto* list = new NodeResourceList(node, actions);
    connect(list, &NodeResourceList::actionTriggered, this,
            [this, node](NodeAction action) { Q_EMIT actionRequested(node, action); });
    return list;
}

void SyllabusTree::expandInto(SyllabusNodeRow* nodeRow, const QString& key, QWidget* holder,
                              const std::function<void(QVBoxLayout*)>& build)
{
    // Captured by value, since the lambda outlives this call; the holder is the connection's
    // context, so the link goes when the holder does.
    auto show = [this, holder, build, key](bool expanded) {
        if (expanded) {
            m_expanded.insert(key);
            // The holder's layout marks it as built, so collapsing and expanding again reuses the
            // built children rather than building them twice.
            if (!holder->layout()) {
                auto* layout = new QVBoxLayout(holder);
                layout->setContentsMargins(indent, 0, 0, 8);
                layout->setSpacing(2);
                build(layout);
            }
        } else {
            m_expanded.remove(key);
        }
        holder->setVisible(expanded);
    };
    // Every level starts hidden until its row reports being expanded.
    holder->hide();
    connect(nodeRow, &SyllabusNodeRow::expandedChanged, holder, show);
    // The connection is made first so that a change reported by setExpanded reaches the holder and
    // builds it.
    if (m_expanded.contains(key))
        nodeRow->setExpanded(true);
}

QWidget* SyllabusTree::chapterCard(int index)
{
    const SyllabusNode& chapter = m_chapters.at(index);
    // A chapter's key is its bare index; topic and sub-topic keys extend it with "/t" and "/s".
    const QString key = QString::number(index);
    auto* card = new ChapterCard;
    card->setObjectName(QStringLiteral("chapterCard"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(0);
    SyllabusNodeRow* chapterRow = row(chapter, 0, key);
    layout->addWidget(chapterRow);
    auto* children = new QWidget;
    layout->addWidget(children);
    expandInto(chapterRow, key, children, [this, chapter, key, children](QVBoxLayout* column) {
        if (QWidget* list = resourceList(chapter))
            column->addWidget(list);
        const QList<SyllabusNode> topics = chapter.topics();
        for (int t = 0; t < topics.size(); ++t)
            column->addWidget(topicSection(topics.at(t), key + QLatin1Char('/') + QString::number(t), children));
    });
    return card;
}

QWidget* SyllabusTree::topicSection(const SyllabusNode& topic, const QString& key, QWidget* parent)
{
    auto* section = new QWidget(parent);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    SyllabusNodeRow* topicRow = row(topic, 1, key);
    layout->addWidget(topicRow);
    auto* children = new QWidget;
    layout->addWidget(children);
    expandInto(topicRow, key, children, [this, topic, key](QVBoxLayout* column) {
        if (QWidget* list = resourceList(topic))
            column->addWidget(list);
        const QList<SyllabusNode> subTopics = topic.subTopics();
        for (int s = 0; s < subTopics.size(); ++s) {
            column->addWidget(row(subTopics.at(s), 2, key + QLatin1Char('/') + QString::number(s)));
            // A sub-topic lists its resources below its row, without expanding.
            if (QWidget* list = resourceList(subTopics.at(s))) {
                // Indented under its sub-topic row, since this list sits in the same column as the
                // row rather than in a holder of its own.
                list->setContentsMargins(indent, 0, 0, 0);
                column->addWidget(list);
            }
        }
    });
    return section;
}

void SyllabusTree::playEntrance()
{
    // Only cards already built animate; slices added later by scrolling do not.
    for (int i = 0; i < m_cards.size(); ++i) {
        // Each card slides in from a tenth of its width as it fades in.
        EntryEffect::play(m_cards.at(i), {.ms = syllabusEntranceMs,
                                          .delayMs = syllabusStaggerMs * (i % 10),
                                          .slideFrom = {0.1, 0},
                                          .fadeEases = true});
    }
}
