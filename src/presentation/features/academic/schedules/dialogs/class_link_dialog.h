#pragma once

#include <QDialog>

class TextField;

// "Edit Class Link": the meeting address, filled with the current one.
// "Save" accepts the dialog; link() is what to save (trimmed; may be empty).
class ClassLinkDialog : public QDialog {
    Q_OBJECT

public:
    explicit ClassLinkDialog(const QString& currentLink, QWidget* parent = nullptr);

    TextField* linkField() const { return m_link; }
    QString link() const;

private:
    TextField* m_link;
};
