#pragma once

#include <QWidget>

// The base of what lies over the whole window, above its pages: the bottom
// sheet, the progress overlay, the message bar. It is a child of the window
// (not of the page that opened it), so a page pushed or popped beneath
// leaves it where it is; it follows the window's size; and it keeps its
// layer's place among the other overlays: a message stays above a sheet or a
// progress overlay opened after it.
//
// A subclass builds its content, then calls openOverWindow(), which places
// it and puts it on show. It says where it goes by overriding place(), which
// runs again whenever the window is resized:
//
//     class Toast : public WindowOverlay {
//         Toast(const QWidget* context) : WindowOverlay(context, Layer::message) { ...; openOverWindow(); }
//         void place(const QRect& window) override { setGeometry(16, window.height() - 64, window.width() - 32, 48); }
//     };
class WindowOverlay : public QWidget {
    Q_OBJECT

public:
    // The stack, bottom to top. Within a layer, the overlay opened last is on top.
    enum class Layer { modal, message };

    Layer layer() const { return m_layer; }

    // The overlays on show over the window of `context`, bottom to top.
    static QList<WindowOverlay*> overlaysOver(const QWidget* context);

protected:
    // An overlay of `layer` over the window of `context`.
    WindowOverlay(const QWidget* context, Layer layer);

    // Places the overlay within `window`, the window's rectangle: the whole
    // of it unless a subclass says otherwise.
    virtual void place(const QRect& window);
    // Places, shows and raises the overlay to the top of its layer.
    void openOverWindow();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Layer m_layer;
};
