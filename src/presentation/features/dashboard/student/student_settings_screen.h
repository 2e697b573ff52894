#pragma once

#include "widgets/icons.h"
#include "widgets/page_scaffold.h"

#include <QColor>

class QLabel;
class QSlider;
class QVBoxLayout;
class StudentSettingsModel;
class ToggleSwitch;

// The student's settings: the profile header with the student's figures,
// preference switches, support rows, the legal texts, sign-out and the
// account deletion question. Embedded in the dashboard it has no title bar
// (so no reset) and no background of its own.
class StudentSettingsScreen : public PageScaffold {
    Q_OBJECT

public:
    explicit StudentSettingsScreen(bool isEmbedded, QWidget* parent = nullptr);

    StudentSettingsModel& model() const { return *m_model; }
    // The three figures of the header: attendance, average score and rank.
    static QString attendanceFigure(const QWidget* context);
    static QString averageScoreFigure(const QWidget* context);
    // "ID: 12345 | name@…": the first five characters of the profile's id.
    static QString idLine(const QWidget* context);

    void showLegalDialog(const QString& title);
    void resetToDefaults();
    void confirmAccountDeletion();
    void signOut();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    QWidget* buildProfileHeader();
    QWidget* sectionHeader(const QString& title);
    QWidget* settingCard(AppIcon icon, const QColor& color, const QString& title, QWidget* trailing,
                         std::function<void()> onTap = {});
    QWidget* actionCard(const QColor& color, AppIcon icon, const QString& title, std::function<void()> onTap);
    QWidget* statItem(const QColor& color, AppIcon icon, const QString& label, const QString& value);
    void showMessage(const QString& text);

    StudentSettingsModel* m_model;
    ToggleSwitch* m_notifications;
    ToggleSwitch* m_darkMode;
    ToggleSwitch* m_biometric;
    QSlider* m_fontSize;
    QLabel* m_fontSizeValue;
    QLabel* m_attendance = nullptr;
    QLabel* m_averageScore = nullptr;
    bool m_attached = false;
};
