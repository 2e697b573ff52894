#pragma once

#include <QObject>

// Makes every drop-down list open tall enough for its entries. Qt sizes a
// combo box's list from its rows and the margins the style sheet gives the
// box, but not the list's own frame, so the last entry was cut and a scroll
// arrow showed with room to spare. Installed on the application once; when
// a list opens it grows it (within the screen) until its rows fit, up to the
// box's most visible entries.
class ComboPopupFit : public QObject {
    Q_OBJECT

public:
    // Installs the one fixer on the application (again: nothing).
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
