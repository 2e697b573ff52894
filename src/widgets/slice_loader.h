#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QScrollArea;
class QVBoxLayout;
class QWidget;

// Builds the rows of a long list in slices: the first slice when the list is
// made, the next whenever the end of the rows built so far comes within
// `distance` pixels of the bottom of the scroll area the list is shown in.
// A list of thousands of entries builds what is seen, and a list of a normal
// size is built whole at once, as before.
//
// The rows go into `column` after what it holds when the loader is made (what
// is added later stays after them), in the entries' order; `build(i)` makes the row of entry `i`. The entries
// themselves stay in their model: a row not built loses nothing.
class SliceLoader : public QObject {
    Q_OBJECT

public:
    using Builder = std::function<QWidget*(int index)>;

    static constexpr int defaultRowsPerSlice = 40;
    static constexpr int defaultDistance = 600;

    SliceLoader(QVBoxLayout* column, int count, Builder build, int rowsPerSlice = defaultRowsPerSlice,
                int distance = defaultDistance);

    int count() const { return m_count; }
    int builtRows() const { return int(m_rows.size()); }
    QWidget* row(int index) const { return m_rows.value(index); }
    const QList<QWidget*>& rows() const { return m_rows; }

    // Builds rows until `rows` of them exist (or all): a list made again
    // after an edit keeps as many rows as the one it replaces.
    void buildAtLeast(int rows);
    // The next slice, whatever the scroll position.
    void buildNext();
    // The `builtRows` of the loader named `name` under `host`; 0 when there is none.
    static int builtRowsOf(const QObject* host, const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleCheck();
    void check();
    bool endIsNear() const;

    QVBoxLayout* m_column;
    QWidget* m_host;
    int m_count;
    Builder m_build;
    int m_perSlice;
    int m_distance;
    int m_insertAt;
    QList<QWidget*> m_rows;
    QPointer<QScrollArea> m_page;   // found once the list is shown
    // The page's viewport, only to know its events: the filter never reaches
    // the page through m_page, which may be going (its children's events
    // come while it is destroyed).
    QPointer<QObject> m_viewport;
    bool m_checkPending = false;
};
