/*
 * Helpers that give the assessment pages a shared look: a clear scroll area that scrolls only
 * vertically, a page layout that centres a single card, a green filled button style, and an icon
 * painted in a chosen colour. showCentredCard builds on makeTransparentScroll for its scroll area.
 */
#include "presentation/features/exams/taking/pages/page_effects.h"

#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

void makeTransparentScroll(QScrollArea* scroll)
{
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Look::setSurface(scroll, Surface::clear);
    // The viewport does not fill its background, so together with the clear surface the page
    // behind shows through.
    scroll->viewport()->setAutoFillBackground(false);
}

void showCentredCard(QWidget* page, QWidget* card, int maxWidth)
{
    card->setMaximumWidth(maxWidth);
    // The card expands sideways up to maxWidth but keeps a fixed height, so the stretches around
    // it centre it vertically.
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto* centre = new QVBoxLayout(content);
    centre->setContentsMargins(Spacing::lg, Spacing::xl, Spacing::lg, Spacing::xl);
    auto* row = new QHBoxLayout;
    // The stretches on both sides take whatever width the card cannot use above maxWidth, keeping
    // it centred.
    row->addStretch();
    row->addWidget(card, 1);
    row->addStretch();
    centre->addStretch();
    centre->addLayout(row);
    centre->addStretch();

    auto* scroll = new QScrollArea;
    makeTransparentScroll(scroll);
    scroll->setWidget(content);
    // A widget holds only one layout, so page must not have one already.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

void makeGreen(QAbstractButton* button)
{
    Look::setButton(button, ButtonVariant::filled, ButtonShape::form, Accent::success);
}

QIcon tintedIcon(AppIcon icon, const QColor& color, int size)
{
    // The pixmap is twice the logical size with a device pixel ratio of 2, so it stays sharp on
    // dense screens. Size 18 gives a 36x36 pixmap that reports 18x18 logical pixels, and painting
    // uses logical coordinates.
    QPixmap pixmap(size * 2, size * 2);
    pixmap.fill(Qt::transparent);
    pixmap.setDevicePixelRatio(2);
    QPainter painter(&pixmap);
    Icons::paint(painter, icon, QRectF(0, 0, size, size), color);
    painter.end();
    return QIcon(pixmap);
}
