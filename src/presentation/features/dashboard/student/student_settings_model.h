#pragma once

#include <QObject>

// The student's preferences on the settings page: fresh at every opening,
// never stored, and affecting nothing else (the theme lives in ThemeProvider).
class StudentSettingsModel : public QObject {
    Q_OBJECT

public:
    static constexpr double minFontScale = 0.8;
    static constexpr double maxFontScale = 1.5;
    static constexpr int fontScaleSteps = 7;   // of 0.1

    explicit StudentSettingsModel(QObject* parent = nullptr) : QObject(parent) {}

    bool notificationsEnabled() const { return m_notifications; }
    bool biometricEnabled() const { return m_biometric; }
    double fontScale() const { return minFontScale + m_fontStep / 10.0; }
    // 0 to 7: the slider's stop.
    int fontScaleStep() const { return m_fontStep; }
    // The slider's label: the value with one decimal ("1.0").
    QString fontScaleText() const { return QString::number(fontScale(), 'f', 1); }

    void setNotificationsEnabled(bool on) { set(m_notifications, on); }
    void setBiometricEnabled(bool on) { set(m_biometric, on); }
    void setFontScaleStep(int step) { set(m_fontStep, qBound(0, step, fontScaleSteps)); }
    // Notifications on, biometric off, font size 1.0, in one change.
    void resetToDefaults()
    {
        m_notifications = true;
        m_biometric = false;
        m_fontStep = defaultFontStep;
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    static constexpr int defaultFontStep = 2;   // 1.0

    template <typename T>
    void set(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        Q_EMIT changed();
    }

    bool m_notifications = true;
    bool m_biometric = false;
    int m_fontStep = defaultFontStep;
};
