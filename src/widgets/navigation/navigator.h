#pragma once

#include "core/async/task.h"

#include <QVariant>
#include <QWidget>

#include <vector>

class QStackedLayout;

// The navigation stack of the application window. The first page is the
// application root; every other screen is pushed by the screen that opens it
// and closes with an optional result that the opener awaits:
//
//     Navigator::of(this).push(new ExamResultsScreen(exam)).then(this, [this](const QVariant& result) {
//         if (result.toBool()) reload();
//     });
//     ...
//     Navigator::of(this).pop(true);   // inside the pushed screen
//
// A page that is left without a result (replaced, popped to the first page,
// or popped with no value) gives an invalid QVariant. Pages are owned by the
// navigator and deleted when they leave the stack.
class Navigator : public QWidget {
    Q_OBJECT

public:
    explicit Navigator(QWidget* root, QWidget* parent = nullptr);

    // The navigator that shows `context` (a page or any widget on one).
    static Navigator& of(const QWidget* context);
    // The same, or nullptr when `context` is on no navigator's page.
    static Navigator* find(const QWidget* context);

    Task<QVariant> push(QWidget* page);
    // Pops the top page with `result`; the first page is never popped.
    void pop(const QVariant& result = {});
    // Replaces the top page with `page`; the old page's opener gets no result.
    Task<QVariant> pushReplacement(QWidget* page);
    // Pops every page above the first one.
    void popToFirst();

    bool canPop() const { return m_pages.size() > 1; }
    int depth() const { return int(m_pages.size()); }
    QWidget* currentPage() const { return m_pages.back().widget; }

Q_SIGNALS:
    void pagesChanged();

private:
    struct Page {
        QWidget* widget;
        Promise<QVariant> result;
    };

    void removeTop(const QVariant& result);

    QStackedLayout* m_stack;
    std::vector<Page> m_pages;
};
