#pragma once

#include "domain/records/batch_category_record.h"

#include <QDialog>

#include <optional>

class TextField;

// The values of the category dialog as they are sent.
struct BatchCategoryValues {
    QString name;   // trimmed
    qint64 maxMembers = 0;
    qint64 fees = 0;
};

// "Create Category" and "Edit Category": "Category Name", "Max Members" and
// "Fees", the two numbers digits only. Each field is "Required" when empty
// (blanks count as a name); a number too large for 64 bits is refused with
// "Too large". Once they pass, `submitted` carries the values and the dialog
// closes at once.
class BatchCategoryDialog : public QDialog {
    Q_OBJECT

public:
    // Editing `category` when one is given, creating one otherwise.
    explicit BatchCategoryDialog(const std::optional<BatchCategoryRecord>& category, QWidget* parent = nullptr);

    TextField* nameField() const { return m_name; }
    void submit();

Q_SIGNALS:
    void submitted(const BatchCategoryValues& values);

private:
    TextField* m_name;
    TextField* m_maxMembers;
    TextField* m_fees;
};
