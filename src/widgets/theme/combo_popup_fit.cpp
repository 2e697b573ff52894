#include "widgets/theme/combo_popup_fit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

void ComboPopupFit::install()
{
    static ComboPopupFit* installed = nullptr;
    if (installed)
        return;
    installed = new ComboPopupFit(qApp);
    qApp->installEventFilter(installed);
}

namespace {

// Grows the open list of `combo` until its first rows, up to its most visible entries, fit.
void fit(QComboBox* combo, QWidget* container)
{
    QAbstractItemView* list = combo->view();
    const int rows = qMin(combo->count(), combo->maxVisibleItems());
    int needed = 0;
    for (int row = 0; row < rows; ++row)
        needed += list->visualRect(combo->model()->index(row, combo->modelColumn(), combo->rootModelIndex())).height();
    const int missing = needed - list->viewport()->height();
    if (missing <= 0)
        return;
    QRect grown = container->geometry().adjusted(0, 0, 0, missing);
    // Within the screen: a list that would pass its bottom grows upwards instead.
    if (const QScreen* screen = combo->screen()) {
        const QRect available = screen->availableGeometry();
        if (grown.bottom() > available.bottom())
            grown.moveBottom(qMax(available.top() + grown.height() - 1, available.bottom()));
    }
    container->setGeometry(grown);
}

} // namespace

bool ComboPopupFit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto* container = static_cast<QWidget*>(watched);
    auto* combo = qobject_cast<QComboBox*>(container->parentWidget());
    if (!combo || !container->isWindow() || combo->view()->parentWidget() != container)
        return false;
    // Once the box has placed its list (it goes on after showing it).
    QTimer::singleShot(0, container, [combo, container] { fit(combo, container); });
    return false;
}
