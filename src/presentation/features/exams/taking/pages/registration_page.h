#pragma once

#include <QWidget>

class AssessmentRunModel;
class DropdownField;
class ErrorBox;
class PrimaryButton;
class QPushButton;
class TextField;

// The placement test's registration form: name, WhatsApp number and grade
// in a frosted card, the red box of the last failure, "Back" and "Start Test".
// Fields are validated only when "Start Test" is pressed.
class RegistrationPage : public QWidget {
    Q_OBJECT

public:
    explicit RegistrationPage(AssessmentRunModel& run, QWidget* parent = nullptr);

private:
    void start();
    void refresh();

    AssessmentRunModel& m_run;
    TextField* m_name;
    TextField* m_whatsapp;
    DropdownField* m_grade;
    ErrorBox* m_error;
    QPushButton* m_back;
    PrimaryButton* m_start;
};
