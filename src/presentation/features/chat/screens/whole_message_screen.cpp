/*
 * Builds a page that shows one message in full, with the sender's name centred as its title and
 * the text view filling the body edge to edge.
 */
#include "presentation/features/chat/screens/whole_message_screen.h"

#include "presentation/features/chat/conversation/message_text_view.h"

WholeMessageScreen::WholeMessageScreen(const QString& senderName, const QString& text, QWidget* parent)
    : PageScaffold({.title = senderName, .background = PageScaffold::Background::window, .strip = ScreenTitleBar::Strip::glass,
                    .maxWidth = QWIDGETSIZE_MAX, .sideMargin = 0},
                   parent),
      m_text(new MessageTextView(text))
{
    setObjectName(QStringLiteral("wholeMessageScreen"));
    titleBar()->setTitleAlignment(Qt::AlignCenter);
    setBody(m_text);
}
