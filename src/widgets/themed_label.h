#pragma once

#include <QLabel>

// The colours a text takes from the theme in effect.
enum class TextTone { text, text70, text60, text54, primary, error, success, danger };

// A plain-text label whose colour is one of the theme's text colours, read
// when it paints, so it follows a change of theme without being told.
class ThemedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ThemedLabel(const QString& text, TextTone tone = TextTone::text, QWidget* parent = nullptr);

    TextTone tone() const { return m_tone; }
    void setTone(TextTone tone);
    // The colour it paints with, at `context`'s theme.
    static QColor colorOf(TextTone tone, const QWidget* context);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TextTone m_tone;
};
