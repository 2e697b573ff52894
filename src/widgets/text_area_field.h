#pragma once

#include <QWidget>

class QPlainTextEdit;

// A text field of several lines in the look of TextField: the filled,
// outlined box (thicker and indigo while focused) with its label on the top
// edge once it has focus or text, resting in the first line otherwise.
// `visibleLines` fixes its height to that many lines; 0 lets it take the
// height its layout gives it. Without a label it is the bare box.
class TextAreaField : public QWidget {
    Q_OBJECT

public:
    explicit TextAreaField(const QString& label, int visibleLines = 3, QWidget* parent = nullptr);

    QPlainTextEdit* editor() const { return m_editor; }
    QString text() const;
    void setText(const QString& text);
    QString label() const { return m_label; }
    // A hint shown in the empty field while its label sits on the top edge
    // (in focus); resting, the label alone fills the field.
    void setHint(const QString& hint);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool isLabelFloating() const;

    QString m_label;
    QString m_hint;
    QPlainTextEdit* m_editor;
};
