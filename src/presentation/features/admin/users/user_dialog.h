#pragma once

#include "domain/records/user_record.h"

#include <QDialog>

#include <optional>

class TextField;

// The values of the account dialog as they are sent: trimmed.
struct UserFormValues {
    QString name;
    QString email;
    QString phone;
};

// "Add New Student" (or Tutor, Mentor, Admin) and "Edit User": name, e-mail
// and phone number. The fields are checked when the confirm button is
// pressed: "Required" for an empty field (blanks count as text), and a
// phone that, trimmed, does not begin with "+" is refused with "Must start
// with + and country code". Once they pass, `submitted` carries the trimmed
// values and the dialog closes at once: it does not wait for the server.
class UserDialog : public QDialog {
    Q_OBJECT

public:
    // The dialog adding an account of `role` ("STUDENT").
    static UserDialog* forAdding(const QString& role);
    // The dialog editing `user`; the role cannot change.
    static UserDialog* forEditing(const UserRecord& user);

    // The message under the phone field for `text`, or none.
    static std::optional<QString> phoneProblem(const QString& text);

    TextField* nameField() const { return m_name; }
    TextField* emailField() const { return m_email; }
    // What the confirm button does.
    void submit();

Q_SIGNALS:
    void submitted(const UserFormValues& values);

private:
    UserDialog(const QString& title, const QString& action, const UserRecord& user);

    TextField* m_name;
    TextField* m_email;
    TextField* m_phone;
};
