#pragma once

#include "widgets/shared_logo.h"

#include <QWidget>

#include <optional>

class Card;
class CircleLogo;
class ErrorBox;
class PrimaryButton;
class QBoxLayout;
class QPushButton;
class QScrollArea;
class RotatingParticles;
class TextField;
class IconButton;

// The sign-in screen, shown by the root whenever nobody is signed in: e-mail
// and password signed in through AuthProvider (on success the root swaps this
// screen for the role's home), the way to the forgotten-password screen, and
// the placement test for newcomers until it has been finished on this
// computer. In a wide window (`Breakpoints`) it shows a title above a card
// with the brand beside the form; otherwise the brand stands above the form.
class LoginScreen : public QWidget, public SharedLogoHost {
    Q_OBJECT

public:
    static constexpr int wideCardWidth = 850;
    static constexpr int narrowCardWidth = 400;
    static constexpr int logoSize = 90;
    // The key-value entry the placement test sets once it is finished.
    static constexpr auto assessmentCompletedKey = "is_assessment_test_completed";

    explicit LoginScreen(QWidget* parent = nullptr);

    // The form's rules: the message for a field's text, none when it passes.
    static std::optional<QString> emailError(const QString& text);
    static std::optional<QString> passwordError(const QString& text);

    bool isWide() const { return m_wide; }
    // What the last sign-in attempt reported, while the red box shows it.
    std::optional<QString> errorMessage() const;
    bool isAssessmentCompleted() const { return m_isAssessmentCompleted; }

    QRect sharedLogoRect() const override;
    void setSharedLogoConcealed(bool concealed) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildBrandColumn();
    QWidget* buildFormColumn();
    void applyWidth();
    void playEntrance();

    void submit();
    void checkAssessmentStatus();
    void startAssessment();
    void openForgotPassword();
    void togglePasswordVisibility();
    void updateLoading();

    QScrollArea* m_scroll = nullptr;
    QWidget* m_header = nullptr;
    Card* m_card = nullptr;
    QBoxLayout* m_cardLayout = nullptr;
    QWidget* m_brandColumn = nullptr;
    QWidget* m_columnDivider = nullptr;
    QWidget* m_formColumn = nullptr;
    RotatingParticles* m_particles = nullptr;
    CircleLogo* m_logo = nullptr;
    ErrorBox* m_errorBox = nullptr;
    TextField* m_email = nullptr;
    TextField* m_password = nullptr;
    IconButton* m_passwordVisibility = nullptr;
    PrimaryButton* m_signIn = nullptr;
    QWidget* m_newStudentDivider = nullptr;
    QPushButton* m_startAssessment = nullptr;

    bool m_wide = false;
    bool m_widthApplied = false;
    bool m_obscurePassword = true;
    bool m_isAssessmentCompleted = false;
    bool m_entered = false;
};
