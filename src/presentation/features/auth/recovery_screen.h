#pragma once

#include <QWidget>

#include <optional>

class Card;
class ErrorBox;
class IconButton;
class PrimaryButton;
class QScrollArea;
class QVBoxLayout;
class ThemedLabel;

// The frame the two password-recovery screens share: a transparent title bar
// with a back arrow that closes the page, a diagonal gradient behind it that
// follows the theme, and in the centre a frosted card at most 400 pixels wide
// that scrolls when the window is too low. The card holds a large emblem, the
// title, an optional explanation, the red box of the last failure, and below
// it the screen's own fields and button, added to form().
//
// The screens are pushed as pages; they reach the sign-in notifier once they
// are on a page of the window, and from then on show its loading flag on
// their button.
class RecoveryScreen : public QWidget {
    Q_OBJECT

public:
    enum class Emblem { lockReset, lockOpen };

    static constexpr int maxCardWidth = 400;

    // The red box's text; empty when it is hidden.
    QString errorMessage() const;

protected:
    RecoveryScreen(Emblem emblem, const QString& title, const QString& explanation, QWidget* parent);

    // The card's column under the heading, headed by the red box: add the fields, then the button.
    QVBoxLayout* form() const { return m_form; }
    // The button that shows the notifier's loading flag.
    void setSubmitButton(PrimaryButton* button);

    // Shows `message` in the red box, or hides the box.
    void showError(const std::optional<QString>& message);

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The back arrow takes the theme's text colour.
    void applyThemeColors();
    void updateLoading();

    IconButton* m_back;
    QScrollArea* m_scroll;
    Card* m_card;
    ThemedLabel* m_title;
    ThemedLabel* m_explanation = nullptr;
    ErrorBox* m_errorBox;
    QVBoxLayout* m_form;
    PrimaryButton* m_submit = nullptr;
    bool m_listening = false;
};
