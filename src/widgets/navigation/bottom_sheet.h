#pragma once

#include "core/async/task.h"
#include "widgets/navigation/window_overlay.h"

#include <QVariant>

// A modal sheet that rises from the bottom of the window over a dimmed
// scrim. A tap on the scrim or Escape closes it without a result; the content
// closes it with one through BottomSheet::close():
//
//     BottomSheet::show(this, new AssignResourceSheet(batch)).then(this, [](const QVariant& r) { ... });
//     BottomSheet::close(this, true);   // inside the content
class BottomSheet : public WindowOverlay {
    Q_OBJECT

public:
    struct Options {
        bool fullHeight = false;          // may take the window's full height
        bool transparentBackground = false;  // the content paints its own surface
        int maxWidth = 640;
    };

    static Task<QVariant> show(const QWidget* context, QWidget* content, Options options);
    static Task<QVariant> show(const QWidget* context, QWidget* content) { return show(context, content, Options{}); }
    // Closes the sheet that holds `insideContent` with `result`.
    static void close(const QWidget* insideContent, const QVariant& result = {});

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void place(const QRect& window) override;

private:
    BottomSheet(const QWidget* context, QWidget* content, Options options);
    void finish(const QVariant& result);

    QWidget* m_panel;
    QWidget* m_content;
    Options m_options;
    Promise<QVariant> m_result;
};
