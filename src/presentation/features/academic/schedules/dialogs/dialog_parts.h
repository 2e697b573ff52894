#pragma once

#include <QFont>
#include <QList>
#include <QString>

class QDialog;
class QPushButton;
class QScrollArea;
class QWidget;

// The common build of the session dialogs: the heading, the body, and the
// buttons at the lower right.
namespace DialogParts {

// The dialog's width, fitted to the window of `context` (24 pixels from its sides).
int widthIn(const QWidget* context, int preferred = 460);

// Lays `dialog` out: `title` as its heading, then `body`, then the buttons.
void layOut(QDialog* dialog, const QString& title, QWidget* body, const QList<QPushButton*>& buttons);
// A flat button that rejects `dialog`.
QPushButton* cancelButton(QDialog* dialog, const QString& text = QStringLiteral("Cancel"));
// The filled indigo button that confirms.
QPushButton* primaryButton(const QString& text, const QString& objectName);
// A transparent scroll area around `content`.
QScrollArea* scrollArea(QWidget* content);
// A font whose emoji are drawn in colour.
QFont emojiFont(int pixelSize);

} // namespace DialogParts
