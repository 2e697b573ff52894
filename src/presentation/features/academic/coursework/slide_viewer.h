#pragma once

#include "core/async/task.h"
#include "domain/records/course_record.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QStackedWidget;
class ThemedLabel;

// The slides of a node in a dialog of 90 % of the window's width and 70 % of
// its height: a heading with the title and a close button, a horizontal
// pager over the slides (drag, the arrow keys, the wheel or the side
// arrows turn the page) and a footer "Slide 2 of 5" with a swipe hint. A
// completable viewer (a slide assignment) offers "Complete" on the last
// slide in place of the hint; it closes the dialog with Accepted. Only the
// slide on show is built: turning the page builds the next in its place, so
// a node of thousands of slides costs what one does.
class SlideViewer : public QDialog {
    Q_OBJECT

public:
    SlideViewer(const QString& title, QList<SyllabusSlide> slides, bool completable, QWidget* parent = nullptr);

    // Opens a viewer over the window of `context`; true when "Complete" closed it.
    static Task<bool> open(QWidget* context, const QString& title, const QList<SyllabusSlide>& slides, bool completable);

    int currentPage() const { return m_current; }
    int pageCount() const { return int(m_slides.size()); }
    void goToPage(int page);
    QString footerText() const;
    QPushButton* completeButton() const { return m_complete; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The page of slide `index`, in place of the one shown.
    QWidget* showPage(int index);
    void updateFooter();
    void fitToWindow();

    QList<SyllabusSlide> m_slides;
    bool m_completable;
    int m_current = 0;
    QStackedWidget* m_pages;
    QWidget* m_shown = nullptr;   // the one page built
    ThemedLabel* m_footer;
    QWidget* m_swipeHint;
    QPushButton* m_complete;
    QWidget* m_previous;
    QWidget* m_next;
    std::optional<QPoint> m_dragStart;
};
