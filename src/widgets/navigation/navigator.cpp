/*
 * Keeps a stack of pages: each entry pairs a widget in the stacked layout with a promise that the
 * page's opener awaits. `push` adds a widget and returns its task. `pop`, `popToFirst` and
 * `pushReplacement` remove pages through `removeTop` or by hand, and each finishes the leaving
 * page's promise with its result or an invalid QVariant. `canPop` guards every removal, so the
 * root page given to the constructor never leaves. Each public change emits `pagesChanged` once.
 */
#include "widgets/navigation/navigator.h"

#include <QStackedLayout>

Navigator::Navigator(QWidget* root, QWidget* parent) : QWidget(parent), m_stack(new QStackedLayout(this))
{
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(root);
    m_pages.push_back({root, {}});
}

Navigator* Navigator::find(const QWidget* context)
{
    // Starts at `context` itself and climbs the parents, so the nearest enclosing navigator wins;
    // const_cast is needed only because qobject_cast yields a non-const pointer.
    for (const QWidget* widget = context; widget; widget = widget->parentWidget()) {
        if (auto* navigator = qobject_cast<Navigator*>(const_cast<QWidget*>(widget)))
            return navigator;
    }
    return nullptr;
}

Navigator& Navigator::of(const QWidget* context)
{
    if (Navigator* navigator = find(context))
        return *navigator;
    qFatal("Navigator: the widget is not on a page of the application window");
    // qFatal aborts, so no reference is ever returned from here.
    Q_UNREACHABLE();
}

Task<QVariant> Navigator::push(QWidget* page)
{
    m_pages.push_back({page, {}});
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
    page->setFocus();
    Q_EMIT pagesChanged();
    return m_pages.back().result.task();
}

void Navigator::pop(const QVariant& result)
{
    // On the root page this does nothing, and `result` is dropped.
    if (!canPop())
        return;
    removeTop(result);
    Q_EMIT pagesChanged();
}

Task<QVariant> Navigator::pushReplacement(QWidget* page)
{
    if (!canPop())
        return push(page);
    // Show the new page first so the window never flashes the page below.
    Page old = m_pages.back();
    m_pages.pop_back();
    Task<QVariant> task = push(page);
    m_stack->removeWidget(old.widget);
    old.widget->deleteLater();
    old.result.finish(QVariant());
    return task;
}

void Navigator::popToFirst()
{
    if (!canPop())
        return;
    // Example: at depth 4, three passes remove the pages top first, and each opener gets an
    // invalid QVariant; the signal follows once.
    while (canPop())
        removeTop(QVariant());
    Q_EMIT pagesChanged();
}

void Navigator::removeTop(const QVariant& result)
{
    Page top = m_pages.back();
    m_pages.pop_back();
    // The page below is made current before the top is taken out, so the layout shows it rather
    // than picking another; deleteLater defers deletion in case the call came from inside the page
    // being removed.
    m_stack->setCurrentWidget(m_pages.back().widget);
    m_stack->removeWidget(top.widget);
    top.widget->hide();
    top.widget->deleteLater();
    // Finished last, so the opener's continuation sees the stack already changed.
    top.result.finish(result);
}
