#pragma once

#include <QLayout>
#include <QWidget>

namespace LayoutItems {

// Empties `layout`: its items are deleted and their widgets deleted once the
// event being handled is over (one of them may be its sender).
inline void clear(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

} // namespace LayoutItems
