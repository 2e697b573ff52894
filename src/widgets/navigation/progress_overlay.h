#pragma once

#include "widgets/navigation/window_overlay.h"

class Spinner;

// A spinner in a small card over the dimmed window while something loads.
// A click anywhere closes it (as does Escape): `dismissed` tells the owner,
// which then gives up what it waited for. It closes by itself when its
// owner goes.
class ProgressOverlay : public WindowOverlay {
    Q_OBJECT

public:
    // Opens over the window of `owner`.
    static ProgressOverlay* open(QWidget* owner);

    // Closes without telling `dismissed`.
    void close();
    // False once closed, by the user or by close().
    bool isOpen() const { return m_open; }

Q_SIGNALS:
    void dismissed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void place(const QRect& window) override;

private:
    explicit ProgressOverlay(const QWidget* owner);

    QWidget* m_card;
    Spinner* m_spinner;
    bool m_open = true;
};
