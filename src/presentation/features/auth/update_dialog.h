#pragma once

#include "presentation/features/auth/update_check.h"

#include <QDialog>
#include <QUrl>

#include <functional>

class QPushButton;
class QScrollArea;

// Offers a newer desktop build: its version, its release notes when there
// are any, "Later" and "Update Now". Always drawn dark, whatever the theme.
// "Update Now" closes the dialog and then opens the download address in the
// system browser, but only an absolute http or https address: the address
// comes from the server, and any other scheme (file, javascript, a custom
// handler) is never handed to the system.
class UpdateDialog : public QDialog {
    Q_OBJECT

public:
    // Opens an address outside the client; true when the system accepted it.
    using Launcher = std::function<bool(const QUrl&)>;

    explicit UpdateDialog(const UpdateOffer& update, QWidget* parent = nullptr);

    // Opens a dialog for `update`, modal over the window of `context`.
    static UpdateDialog* open(const QWidget* context, const UpdateOffer& update);

    // The server's texts may be of any length, and laying out a megabyte of
    // wrapped text freezes the window for seconds: the dialog shows at most
    // this many characters of each, cut at a line break or space where one
    // is near, followed by an ellipsis.
    static constexpr int maxShownChars = 4000;
    static QString shownText(const QString& text);

    // Replaces how the download address is opened (the system's URL handler by default).
    void setLauncher(Launcher launcher) { m_launcher = std::move(launcher); }

    QPushButton* laterButton() const { return m_later; }
    QPushButton* updateNowButton() const { return m_updateNow; }

private:
    void fitTo(int width, int maxHeight);
    void updateNow();

    UpdateOffer m_update;
    Launcher m_launcher;
    QWidget* m_body;
    QScrollArea* m_bodyScroll;
    QPushButton* m_later;
    QPushButton* m_updateNow;
};
