#pragma once

#include <QWidget>

#include <optional>

class QVBoxLayout;
class ScreenTitleBar;

// The frame of a home screen, by the window's width (`Breakpoints`): wide, a
// side menu beside the content area; narrow, an app bar over it. The home
// derives from it, hands it its app bar and side menu once (`setBars`), and
// fills the content area in `layoutChanged`, which the shell calls when it
// first lays out (`followWidth`) and whenever the width crosses the
// breakpoint. What the home keeps above both layouts (the chosen page, an
// embedded screen) is its own; the bars are built once and shown by the
// width.
class HomeShell : public QWidget {
    Q_OBJECT

public:
    enum class Background {
        backdrop,   // the theme's diagonal gradient (paintBackdrop)
        page,       // the plain diagonal gradient of the administration (Backdrop::page)
    };
    // Whose width decides: the home's own, or its window's at that moment.
    enum class Measure { self, window };

    struct Options {
        Background background = Background::backdrop;
        Measure measure = Measure::self;
        // The object name of the content area.
        QString contentName;
    };

    explicit HomeShell(Options options, QWidget* parent = nullptr);

    // Whether the layout in place is the wide one; false before the first.
    bool isLaidOutWide() const { return m_wide.value_or(false); }
    // Whether the width that decides is over the breakpoint now.
    bool isWideNow() const;
    QWidget* contentArea() const { return m_contentArea; }
    // The layout of the content area (no margins, no spacing).
    QVBoxLayout* content() const { return m_content; }

protected:
    // The bars, shown by the width: `appBar` narrow, `sideMenu` wide. Call once.
    void setBars(ScreenTitleBar* appBar, QWidget* sideMenu);
    // Lays out for the width now, and from now on after each resize that
    // crosses the breakpoint.
    void followWidth();
    // The layout has just become `wide` (or narrow): fill the content area.
    virtual void layoutChanged(bool wide) = 0;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyWidth();

    Options m_options;
    std::optional<bool> m_wide;
    bool m_following = false;
    ScreenTitleBar* m_appBar = nullptr;
    QWidget* m_sideMenu = nullptr;
    QWidget* m_contentArea;
    QVBoxLayout* m_content;
};
