#pragma once

#include "domain/records/course_record.h"
#include "widgets/card_list/card_list_view.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QTimer>

#include <optional>
#include <unordered_map>

// The courses as rows of a CardListView, in the store's order. The texts a
// card shows are read from a course when its row is first painted and cut
// there (a name to a line, a description to a page), so a list of any length,
// or a name of any size, costs what the rows in view cost.
//
// Each card's action cluster opens and closes on its own: the model keeps
// which are open and how far each has come (0 closed, 1 open) over 300 ms.
class CourseListModel : public QAbstractListModel {
    Q_OBJECT

public:
    // What a card shows.
    struct Row {
        QString name;
        // The grade, " • " and the subject; empty unless the course has both.
        QString gradeLabel;
        // The description, or "No description" when the course has none.
        QString description;
    };

    static constexpr int openingMs = 300;

    explicit CourseListModel(QObject* parent = nullptr);

    void setCourses(const QList<CourseRecord>& courses);
    const QList<CourseRecord>& courses() const { return m_courses; }
    const CourseRecord& courseAt(int row) const { return m_courses.at(row); }
    const Row& rowAt(int row) const;

    bool isExpanded(int row) const;
    // How far the row's actions are open: 0 closed, 1 open.
    qreal openness(int row) const;
    void setExpanded(int row, bool expanded);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    void step();

    QList<CourseRecord> m_courses;
    // The rows read so far: those shown, not the whole list (a node each, so a row handed out stays where it is).
    mutable std::unordered_map<int, Row> m_rows;
    struct Opening {
        bool open = false;
        qreal from = 0;   // where it stood when it last turned
        qint64 startedMs = 0;
    };
    QHash<int, Opening> m_openings;
    QElapsedTimer m_clock;
    QTimer m_ticker;
};

// A course card: its name (wrapped in full), the grade and subject label,
// and up to four lines of description, on the glass card of the page; in the
// top right corner the action cluster, a toggle ("more" closed, "close" open)
// that uncovers "Manage Syllabus", "Edit Course" and "Delete" on a frosted
// row. The last card leaves room below it for the floating button. Cards fade
// in and slide in sideways from a tenth of their width.
class CourseCardDelegate : public CardDelegate {
    Q_OBJECT

public:
    enum Action { toggle = 1, manageSyllabus, edit, remove };

    static constexpr int estimate = 120;
    static constexpr int maxDescriptionLines = 4;

    using CardDelegate::CardDelegate;

    QRect cardRect(const QRect& row) const override;
    QList<CardAction> actions(const QRect& row, const QModelIndex& index) const override;
    int cardHeight(const QModelIndex& index, int width) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The tooltip of each action.
    static QString tipOf(int action);

private:
    // The card of `index` in its row: the last one leaves room below it.
    QRect cardOf(const QRect& row, const QModelIndex& index) const;
};
