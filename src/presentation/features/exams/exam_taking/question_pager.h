#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class QScrollArea;
class QVariantAnimation;

// One page per question, each built the first time it is needed and kept:
// the card centred, at most 800 pixels wide, in a vertically scrolling area.
// Moving to another page slides the pages sideways (300 ms, ease-in-out); a
// sideways swipe of the touchpad or a tilt of the wheel moves by one page.
class QuestionPager : public QWidget {
    Q_OBJECT

public:
    static constexpr int maxCardWidth = 800;
    static constexpr int slideMs = 300;

    QuestionPager(int count, std::function<QWidget*(int)> buildCard, QWidget* parent = nullptr);

    int count() const { return int(m_pages.size()); }
    int currentIndex() const { return m_current; }
    // The page of `index` when it has been built, else null.
    QScrollArea* page(int index) const;
    bool isSliding() const;

    // Slides to page `index` (or shows it at once).
    void showPage(int index, bool animated = true);

Q_SIGNALS:
    // Another page was asked for by a swipe.
    void swiped(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QScrollArea* ensurePage(int index);
    void place(qreal progress);

    std::function<QWidget*(int)> m_buildCard;
    std::vector<QScrollArea*> m_pages;
    int m_current = -1;
    int m_leaving = -1;
    int m_direction = 1;
    int m_swipe = 0;
    QVariantAnimation* m_slide;
};
