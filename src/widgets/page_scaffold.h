#pragma once

#include "widgets/screen_title_bar.h"

#include <QWidget>

#include <functional>

class QScrollArea;

// The frame of a screen: the title bar (title, back arrow, actions), the
// background, and the body centred at most `maxWidth` wide, in a scroll area
// when it scrolls. A screen derives from it and sets its body once:
//
//     NoticeBoardScreen::NoticeBoardScreen(bool isEmbedded, std::function<void()> onBack, QWidget* parent)
//         : PageScaffold({.title = QStringLiteral("Notices"), .isEmbedded = isEmbedded, .onBack = std::move(onBack)},
//                        parent)
//     {
//         setBody(m_view);
//     }
//
// On a page of its own the back arrow closes the page (when there is a page
// below) and the background is painted. Embedded in a dashboard it paints no
// background, and its back arrow runs `onBack` and shows only with one.
class PageScaffold : public QWidget {
    Q_OBJECT

public:
    enum class Background {
        backdrop,   // the theme's diagonal gradient (paintBackdrop)
        page,       // the plain diagonal gradient of the administration (Backdrop::page)
        window,     // the theme's window colour
    };

    struct Options {
        QString title;
        bool isEmbedded = false;
        std::function<void()> onBack = {};
        Background background = Background::backdrop;
        ScreenTitleBar::Strip strip = ScreenTitleBar::Strip::none;
        // The body's widest, and its least distance from the page's sides.
        int maxWidth = 880;
        int sideMargin = 24;
        // Whether the body scrolls in a scroll area as wide as the page; a
        // body that scrolls itself (a CardListView) does not.
        bool scrolls = false;
    };

    explicit PageScaffold(Options options, QWidget* parent = nullptr);

    bool isEmbedded() const { return m_options.isEmbedded; }
    ScreenTitleBar* titleBar() const { return m_titleBar; }
    // Puts `body` below the title bar; call once.
    void setBody(QWidget* body);
    QWidget* body() const { return m_body; }
    // The scroll area around the body; null unless the body scrolls.
    QScrollArea* scrollArea() const { return m_scroll; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Options m_options;
    ScreenTitleBar* m_titleBar;
    QWidget* m_body = nullptr;
    QScrollArea* m_scroll = nullptr;
};
