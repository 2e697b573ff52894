#pragma once

#include "widgets/navigation/window_overlay.h"
#include "widgets/theme/colors.h"

#include <QColor>
#include <QPointer>
#include <QString>

class QLabel;
class QTimer;

// The message bar at the bottom of the window: short feedback that hides by
// itself (4 seconds unless a screen asks otherwise). A new message replaces
// the one on show. A message may quote a server: it is shown as plain text,
// kept to a page and laid out in at most maxLines lines, the last one cut
// with "…".
//
//     MessageBar::showError(this, QStringLiteral("Failed to load batches"));
class MessageBar : public WindowOverlay {
    Q_OBJECT

public:
    static constexpr int defaultDurationMs = 4000;
    static constexpr int maxLines = 4;

    // Failure, success and warning colours.
    static QColor errorColor() { return AppColors::danger; }
    static QColor successColor() { return AppColors::success; }
    static QColor warningColor() { return AppColors::warning; }

    static MessageBar* show(const QWidget* context, const QString& text, const QColor& background,
                            int durationMs = defaultDurationMs);
    static MessageBar* showError(const QWidget* context, const QString& text) { return show(context, text, errorColor()); }
    static MessageBar* showSuccess(const QWidget* context, const QString& text) { return show(context, text, successColor()); }
    static MessageBar* showWarning(const QWidget* context, const QString& text) { return show(context, text, warningColor()); }

    // The bar on show in the window of `context`, if any.
    static MessageBar* current(const QWidget* context);

    // The message (cut to a page).
    QString text() const { return m_text; }
    QColor background() const { return m_background; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void place(const QRect& window) override;

private:
    MessageBar(const QWidget* context, const QString& text, const QColor& background, int durationMs);
    // The message as it fits in maxLines lines of `width`.
    QString shownText(int width) const;

    QLabel* m_label;
    QString m_text;
    QColor m_background;
};
