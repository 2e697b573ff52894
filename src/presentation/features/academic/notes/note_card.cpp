/*
 * Builds a note's card as one horizontal row. A column holding the title and subtitle stretches
 * over the free width, and buttons and marks follow it at the row's end, in the order they were
 * added. A click on the card itself is reported from mouseReleaseEvent, while each added button
 * handles its own clicks.
 */
#include "presentation/features/academic/notes/note_card.h"

#include "core/text/outside_text.h"
#include "widgets/icon_button.h"
#include "widgets/icon_view.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/themed_label.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

// The styled-background attribute lets this QFrame paint the surface set through Look. The row
// layout is created in the initializer as the card's own layout, so addButton and addMark can
// append to it.
NoteCard::NoteCard(const QString& title, const QString& subtitle, QWidget* parent) : QFrame(parent), m_row(new QHBoxLayout(this))
{
    setAttribute(Qt::WA_StyledBackground);
    Look::setSurface(this, Surface::glassBox);
    setCursor(Qt::PointingHandCursor);
    m_row->setContentsMargins(Spacing::md, Spacing::sm, Spacing::sm, Spacing::sm);
    m_row->setSpacing(Spacing::xs);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(Spacing::xxs);
    auto* titleLabel = new ThemedLabel(OutsideText::cut(title, OutsideText::lineChars));
    titleLabel->setObjectName(QStringLiteral("cardTitle"));
    titleLabel->setFont(AppFonts::font(TextRole::label));
    titleLabel->setWordWrap(true);
    auto* subtitleLabel = new ThemedLabel(OutsideText::cut(subtitle), TextTone::text60);
    subtitleLabel->setObjectName(QStringLiteral("cardSubtitle"));
    subtitleLabel->setFont(AppFonts::font(TextRole::body));
    subtitleLabel->setWordWrap(true);
    // An empty subtitle is hidden, so it takes no line under the title.
    subtitleLabel->setVisible(!subtitle.isEmpty());
    texts->addWidget(titleLabel);
    texts->addWidget(subtitleLabel);
    // Stretch 1 gives the texts all spare width, which pushes buttons and marks to the end.
    m_row->addLayout(texts, 1);
}

// Each button goes after everything added before it. It is returned so the caller can connect its
// clicks.
QAbstractButton* NoteCard::addButton(AppIcon icon, const QString& toolTip, const QString& name)
{
    auto* button = new IconButton(icon);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    m_row->addWidget(button);
    return button;
}

void NoteCard::addMark(AppIcon icon, const QString& name, std::optional<QColor> color)
{
    auto* mark = new IconView(icon, 22);
    mark->setObjectName(name);
    mark->setIconColor(color);
    m_row->addSpacing(Spacing::xxs);
    m_row->addWidget(mark);
    m_row->addSpacing(Spacing::xs);
}

// Counts only a left release still inside the card, so pressing and then dragging off the card
// sends no click.
void NoteCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QFrame::mouseReleaseEvent(event);
}
