#pragma once

#include <QPoint>
#include <QWidget>

class ThemedLabel;
class QVariantAnimation;

// The red box above a form that says what went wrong. Each time it is shown
// anew it shakes sideways for 400 ms; a new text while it is on show only
// replaces the text.
class ErrorBox : public QWidget {
    Q_OBJECT

public:
    static constexpr int shakeMs = 400;

    explicit ErrorBox(QWidget* parent = nullptr);

    QString message() const;
    // Shows `message`, shaking when the box was hidden.
    void showMessage(const QString& message);
    // Hides the box.
    void clear();

    bool isShaking() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void shakeTo(int offset);

    ThemedLabel* m_text;
    QVariantAnimation* m_shake;
    QPoint m_restingPos;   // where the layout put the box
    int m_offset = 0;
    bool m_shaking = false;
    bool m_movingItself = false;
};
