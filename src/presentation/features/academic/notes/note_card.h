#pragma once

#include "widgets/icons.h"

#include <QColor>
#include <QFrame>

#include <optional>

class QAbstractButton;
class QHBoxLayout;
class ThemedLabel;

// The card of one note on a session's page: a title, a subtitle, and at its
// end the card's buttons and marks. A click elsewhere on the card is `clicked`.
class NoteCard : public QFrame {
    Q_OBJECT

public:
    NoteCard(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    // Adds a round button with `icon` and `toolTip` at the card's end; its
    // clicks are the button's own.
    QAbstractButton* addButton(AppIcon icon, const QString& toolTip, const QString& name);
    // Adds a mark (an icon that is no button) at the card's end, in
    // `color`, or in the theme's text colour when none is given.
    void addMark(AppIcon icon, const QString& name, std::optional<QColor> color = std::nullopt);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QHBoxLayout* m_row;
};
