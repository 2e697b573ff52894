#pragma once

#include "widgets/card_list/card_list_view.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <optional>

// What a card list shows, as its pixels.
inline QImage cardListPicture(CardListView* list)
{
    return list->viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Moves the pointer to `at` on the list (or off its cards, with no point),
// as the list hears it.
inline void hoverCardList(CardListView* list, std::optional<QPoint> at)
{
    const QPointF point = at ? QPointF(*at) : QPointF(-1, -1);
    QMouseEvent move(QEvent::MouseMove, point, QPointF(list->viewport()->mapToGlobal(point)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
}

// Where the action `id` of the card at `row` is drawn, on the list's
// viewport: the pixels that change when the pointer moves from the card's
// start onto the action (every card delegate draws its hovered action
// differently; the card itself is under the pointer in both pictures). Found
// from the painting, not from the geometry the list matches the pointer with
// (that only puts the pointer onto the action); empty when the card names no
// such action or does not draw it where it can be seen. The list's rows stand
// still meanwhile (no entrance or opening playing). A place drawn the same
// hovered or not (a style's radio button) is taken where the list names it.
inline QRect drawnActionRect(CardListView* list, int row, int id)
{
    if (!QTest::qWaitFor([list] { return !list->isEntrancePlaying(); }))
        return {};
    const QRect named = list->actionRect(row, id);
    if (named.isEmpty())
        return {};
    // The row's band: what changes elsewhere is no part of this card.
    const QRect band = list->visualRect(list->model()->index(row, 0, list->rootIndex()));
    const QPoint start(band.left() + 8, band.center().y());
    hoverCardList(list, start);
    // Pixels that change with no pointer moving (a shimmer playing) are no part of the hovering.
    QList<QImage> still;
    for (int i = 0; i < 3; ++i) {
        still.append(cardListPicture(list));
        QTest::qWait(15);
    }
    hoverCardList(list, named.center());
    const QImage hovered = cardListPicture(list);
    hoverCardList(list, start);
    still.append(cardListPicture(list));
    hoverCardList(list, std::nullopt);
    const QImage& plain = still.first();
    if (plain.size() != hovered.size())
        return {};
    const qreal ratio = plain.devicePixelRatio();
    QList<int> xs;
    QList<int> ys;
    const int firstLine = std::max(0, int(band.top() * ratio));
    const int endLine = std::min(plain.height(), int((band.bottom() + 1) * ratio));
    for (int y = firstLine; y < endLine; ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(plain.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(hovered.constScanLine(y));
        for (int x = 0; x < plain.width(); ++x) {
            const bool moves = std::any_of(still.cbegin() + 1, still.cend(), [&](const QImage& other) {
                return reinterpret_cast<const QRgb*>(other.constScanLine(y))[x] != a[x];
            });
            if (a[x] != b[x] && !moves) {
                xs.append(x);
                ys.append(y);
            }
        }
    }
    if (xs.isEmpty()) {
        // A place whose hovering shows nothing (a choice drawn by the style,
        // which marks no hover): where the list names it, if that can be seen.
        return list->viewport()->rect().contains(named) ? named : QRect();
    }
    // The changed pixels but the outermost few: a stray pixel of an animation
    // caught between two pictures moves no edge.
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    const auto at = [](const QList<int>& values, double share) { return values.at(int((values.size() - 1) * share)); };
    return QRectF(QPointF(at(xs, 0.02) / ratio, at(ys, 0.02) / ratio), QPointF((at(xs, 0.98) + 1) / ratio, (at(ys, 0.98) + 1) / ratio))
        .toAlignedRect();
}

// Clicks the centre of the card action `id` of `row` where it is drawn, as
// the pointer would; false when the card does not draw such an action.
inline bool clickCardAction(CardListView* list, int row, int id)
{
    list->scrollTo(list->model()->index(row, 0, list->rootIndex()));
    QCoreApplication::processEvents();
    const QRect place = drawnActionRect(list, row, id);
    if (place.isEmpty())
        return false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    return true;
}

// Clicks the card of `row` away from its actions.
inline void clickCard(CardListView* list, int row)
{
    list->scrollTo(list->model()->index(row, 0, list->rootIndex()));
    QCoreApplication::processEvents();
    const QRect card = list->visualRect(list->model()->index(row, 0, list->rootIndex()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(card.left() + 30, card.center().y()));
}
