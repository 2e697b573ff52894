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
// the one on show.
//
//     MessageBar::showError(this, QStringLiteral("Failed to load batches"));
class MessageBar : public WindowOverlay {
    Q_OBJECT

public:
    static constexpr int defaultDurationMs = 4000;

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

    QString text() const;
    QColor background() const { return m_background; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void place(const QRect& window) override;

private:
    MessageBar(const QWidget* context, const QString& text, const QColor& background, int durationMs);

    QLabel* m_label;
    QColor m_background;
};
