#pragma once

#include "widgets/icons.h"
#include "widgets/navigation/window_overlay.h"
#include "widgets/theme/colors.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>

#include <optional>

class QLabel;
class QPushButton;
class QTimer;

// The message bar at the bottom of the window: short feedback that hides by
// itself (4 seconds unless a screen asks otherwise). A new message replaces
// the one on show. A message may quote a server: it is shown as plain text,
// kept to a page and laid out in at most maxLines lines, the last one cut
// with "…". A bar takes no click of its own: clicks on it reach what lies
// beneath (a screen's bottom button), except on its action button, which
// closes it. In a dialog a bar takes a place of its own: the dialog grows by
// the bar's height and opens a gap above its row of buttons, where the bar
// stands, so the bar covers neither the form nor the buttons; the dialog
// gives the height back when the bar goes.
//
//     MessageBar::showError(this, QStringLiteral("Failed to load batches"));
class MessageBar : public WindowOverlay {
    Q_OBJECT

public:
    static constexpr int defaultDurationMs = 4000;
    static constexpr int maxLines = 4;

    // Failure, success and warning colours, and the colour of a bar that
    // names none (a plain note, or a failure the screen words without red).
    static QColor defaultColor() { return AppColors::darkGrey; }
    static QColor errorColor() { return AppColors::danger; }
    static QColor successColor() { return AppColors::success; }
    static QColor warningColor() { return AppColors::warning; }

    // What a bar may add to its text: an icon before it, its own font, and an
    // action button after it (`actionText`; a click closes the bar).
    struct Extras {
        std::optional<AppIcon> icon;
        std::optional<QFont> font;
        QString actionText;
    };

    static MessageBar* show(const QWidget* context, const QString& text, const QColor& background,
                            int durationMs = defaultDurationMs, const Extras& extras = {});
    static MessageBar* showError(const QWidget* context, const QString& text) { return show(context, text, errorColor()); }
    static MessageBar* showSuccess(const QWidget* context, const QString& text) { return show(context, text, successColor()); }
    static MessageBar* showWarning(const QWidget* context, const QString& text) { return show(context, text, warningColor()); }

    // The bar on show in the window of `context`, if any.
    static MessageBar* current(const QWidget* context);

    // The message (cut to a page).
    QString text() const { return m_text; }
    QColor background() const { return m_background; }
    // The action button (named "messageBarAction"), if the bar has one.
    QPushButton* action() const;
    // In a dialog, the gap the bar stands in (named "messageBarRoom"); none
    // when the bar lies over a window or the dialog has no column to open.
    QWidget* room() const { return m_room; }

    ~MessageBar() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void place(const QRect& window) override;

private:
    MessageBar(const QWidget* context, const QString& text, const QColor& background, int durationMs, const Extras& extras);
    // The message as it fits in maxLines lines of `width`.
    QString shownText(int width) const;
    // The bar's width over a window or a dialog `windowWidth` wide, and its height then.
    int widthIn(int windowWidth) const;
    int heightAt(int width);
    // In a dialog: opens the gap above its buttons and grows the dialog; gives both back.
    void openRoom();
    void closeRoom();
    // Gives the room `height`, the dialog growing or shrinking with it.
    void fitRoom(int height);

    QLabel* m_label;
    QString m_text;
    QColor m_background;
    QWidget* m_icon = nullptr;
    // Where the action stands in the bar's row; the action itself is an
    // overlay of its own above the bar, so that it alone takes clicks.
    QWidget* m_actionSlot = nullptr;
    QPointer<WindowOverlay> m_action;
    QPointer<QWidget> m_room;
    int m_roomSpacing = 0;   // the spacing before the room in its column, which the dialog grew by too
};
