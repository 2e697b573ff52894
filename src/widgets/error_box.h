#pragma once

#include <QPoint>
#include <QWidget>

class ThemedLabel;
class QVariantAnimation;

// The red box above a form that says what went wrong: an error icon and the
// message on a faint red fill with a red edge. A box made with `shakes`
// shakes sideways for 400 ms each time it is shown anew; a new text while it
// is on show only replaces the text.
//
// Its message is "errorMessage" among its children.
class ErrorBox : public QWidget {
    Q_OBJECT

public:
    static constexpr int shakeMs = 400;

    explicit ErrorBox(bool shakes = true, QWidget* parent = nullptr);

    // The message on show; empty while the box is hidden.
    QString message() const;
    // Shows `message`, shaking when the box was hidden (and shakes).
    void showMessage(const QString& message);
    // Hides the box.
    void clear();

    bool isShaking() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void shakeTo(int offset);

    bool m_shakes;
    ThemedLabel* m_text;
    QVariantAnimation* m_shake;
    QPoint m_restingPos;   // where the layout put the box
    int m_offset = 0;
    bool m_shaking = false;
    bool m_movingItself = false;
};
