#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;

// The chapters of the syllabus editor, one card each, one below the other
// `spacing` apart, built only for the chapters in view of the page's scroll
// area and a little around it: a syllabus of any length costs the cards that
// can be seen. A chapter not built stands in with the height its card had
// when last built at this width, else with the height of a closed card of one
// line. A card is kept while its chapter and open rows stay as they were
// drawn; cards that go are hidden and deleted later (the one whose button
// asked for the change may still be handling its click).
class SyllabusChapterColumn : public QWidget {
    Q_OBJECT

public:
    // What a chapter's card is drawn from: the chapter's revision, and the
    // open topics when the chapter is open (none when it is closed).
    struct Chapter {
        quint64 revision = 0;
        std::optional<QList<int>> openTopics;
        bool operator==(const Chapter&) const = default;
    };
    // Builds the card of chapter `chapter` drawn from `openTopics` (a closed
    // card of a short title for a chapter of -1, which measures the height
    // of the chapters not built).
    using Build = std::function<QWidget*(int chapter, const std::optional<QList<int>>& openTopics)>;

    SyllabusChapterColumn(Build build, int spacing, QWidget* parent = nullptr);

    // Follows `scroll`'s view: the cards are built as they come into it.
    void followScrollArea(QScrollArea* scroll);
    // The chapters now; a card drawn from the same at the same place is kept.
    void setChapters(const QList<Chapter>& chapters);

    // A built card's height may have changed (its open rows were measured):
    // it is measured again and the cards below it move.
    void cardChanged(QWidget* card);
    // Lays out the page up to the scroll area at once, so that its range
    // holds what the column now measures.
    void settleScrollRange();

    qsizetype chapterCount() const { return m_slots.size(); }
    // The card of a chapter, when it is built; null otherwise.
    QWidget* cardAt(int chapter) const;
    // The chapter's top within the column, as it is laid out now.
    int chapterTop(int chapter) const;
    int builtCount() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Slot {
        Chapter drawn;
        int height = -1;   // measured at m_width; -1 when not yet
        QWidget* card = nullptr;
    };
    // Builds the cards in view, drops those far out of it, and places them.
    void place();
    void layOutTops();
    int heightOf(const Slot& slot) const;
    int measure(QWidget* card) const;
    int closedHeight();
    // The part of the column in view (all of it outside a scroll area).
    QRect visibleArea() const;
    static void discard(QWidget* card);

    Build m_build;
    int m_spacing;
    QList<Slot> m_slots;
    QList<int> m_tops;   // m_slots.size() + 1 entries: each chapter's top, then the end
    int m_width = -1;
    int m_closedHeight = -1;
    QPointer<QScrollArea> m_scroll;
    // Its viewport, only to know its events: the filter never reaches the
    // scroll area through m_scroll, which may be going (its children's
    // events come while it is destroyed).
    QPointer<QObject> m_viewport;
    bool m_placing = false;
    bool m_placeAgain = false;   // a card changed while placing
};

// The rows of an open chapter below its own: its topics, and below each open
// topic its sub-topics and their add button, `spacing` apart, built only for
// the rows in view of the page's scroll area and a little around it, so that
// a chapter of any length costs the rows that can be seen. A row not built
// stands in with the height it had when last built at this width, else with
// the height of a one-line row of its kind. The row at the top of the view
// stays where it is seen while rows above it take their measured heights;
// a change of the whole height is told through `changed`.
class SyllabusTopicRows : public QWidget {
    Q_OBJECT

public:
    enum class Kind { topic, subTopic, addSubTopic };
    struct Row {
        Kind kind = Kind::topic;
        int topic = -1;      // -1 for a row that only measures its kind
        int subTopic = -1;
    };
    using Build = std::function<QWidget*(const Row& row)>;

    SyllabusTopicRows(QList<Row> rows, Build build, int spacing, QScrollArea* scroll, std::function<void()> changed,
                      QWidget* parent = nullptr);

    qsizetype rowCount() const { return m_slots.size(); }
    int builtCount() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Slot {
        Row row;
        int height = -1;   // measured at m_width; -1 when not yet
        QWidget* widget = nullptr;
    };
    // Takes `width` as the rows' width: heights measured at another are dropped.
    void useWidth(int width);
    int estimate(Kind kind);
    int heightOf(const Slot& slot) const;
    void layOutTops();
    void place();
    static int measure(QWidget* widget, int width);

    Build m_build;
    int m_spacing;
    QPointer<QScrollArea> m_scroll;
    QPointer<QObject> m_viewport;   // as in SyllabusChapterColumn
    std::function<void()> m_changed;
    QList<Slot> m_slots;
    QList<int> m_tops;   // m_slots.size() + 1 entries: each row's top, then the end
    int m_width = -1;
    int m_estimates[3] = {-1, -1, -1};
    bool m_placing = false;
};
