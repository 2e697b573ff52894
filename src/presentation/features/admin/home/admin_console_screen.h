#pragma once

#include "widgets/page_scaffold.h"

#include <QStringList>
#include <QWidget>

class AppScope;

// The tabs of the administration console: labels in a rounded box, the
// chosen one on an indigo-to-violet gradient.
class ConsoleTabBar : public QWidget {
    Q_OBJECT

public:
    explicit ConsoleTabBar(const QStringList& labels, QWidget* parent = nullptr);

    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    // Tab `index`'s place in the bar.
    QRect tabRect(int index) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QStringList m_labels;
    int m_current = 0;
};

// The console of a narrow window, pushed from the administration home: the
// Users, Courses, Batches and Updates pages as tabs, over four
// administration stores of its own (created when a tab first reads them,
// closed when the console is popped).
class AdminConsoleScreen : public PageScaffold {
    Q_OBJECT

public:
    enum Tab { users, courses, batches, updates, tabCount };

    explicit AdminConsoleScreen(QWidget* parent = nullptr);

    int currentTab() const;
    void showTab(int index);

private:
    void showPage(int index);

    AppScope* m_scope;
    ConsoleTabBar* m_tabs;
    QWidget* m_area;   // where the tab's page goes
    QWidget* m_page = nullptr;
};
