#pragma once

#include "widgets/icons.h"

#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>

class ThemedLabel;
class QLineEdit;
class QVariantAnimation;
class TextFieldBox;

// A text field in the look of the theme: filled, with a rounded outline that
// turns thicker and indigo when focused, a label that rests inside the field
// and floats onto its top edge when the field has focus or text, an optional
// icon in front, an optional widget at the end (an eye toggle), and a message
// under the field when its rule fails. The icon is faded while the field is
// read-only or disabled. Colours are read from the theme in effect at paint
// time.
//
//     auto* email = new TextField(QStringLiteral("Email Address"));
//     email->setLeadingIcon(AppIcon::email);
//     email->setValidator([](const QString& text) -> std::optional<QString> {
//         if (text.isEmpty())
//             return QStringLiteral("Please enter your email");
//         return std::nullopt;
//     });
//     ...
//     if (!TextField::validateAll({email, password}))   // in the form's button
//         return;
//
// Rules run only when validate() is called, never while typing; a message
// stays until the next validate() or setErrorText(). Enter in the field does
// nothing beyond the line edit's own returnPressed signal: it never submits a
// form or presses a dialog's default button.
class TextField : public QWidget {
    Q_OBJECT

public:
    // The message to show under the field, or none when the text passes.
    using Validator = std::function<std::optional<QString>(const QString& text)>;
    // The validator of a field that must not be empty: "Required".
    static std::optional<QString> required(const QString& text);

    explicit TextField(const QString& label, QWidget* parent = nullptr);

    // The line edit inside (echo mode, input hints, focus, placeholder).
    QLineEdit* lineEdit() const { return m_edit; }
    QString text() const;
    void setText(const QString& text);

    QString label() const { return m_label; }
    void setLabel(const QString& label);
    // A hint shown in the empty field while its label sits on the top edge
    // (in focus); resting, the label alone fills the field.
    void setHint(const QString& hint);

    void setLeadingIcon(AppIcon icon);
    // A widget at the end of the field, such as an IconButton; the field takes it over.
    void setTrailingWidget(QWidget* widget);
    QWidget* trailingWidget() const { return m_trailing; }

    void setValidator(Validator validator);
    // Runs the rule on the text and shows its message under the field, or
    // clears the message; true when the text passes (always, without a rule).
    bool validate();
    // Validates every field, so that each shows its message; true when all pass.
    static bool validateAll(std::initializer_list<TextField*> fields);

    // The message under the field; empty when none is shown.
    QString errorText() const;
    // Shows a message of the caller's under the field; an empty text clears it.
    void setErrorText(const QString& text);

    // Whether the label sits on the top edge (the field has focus or text).
    bool isLabelFloating() const;

Q_SIGNALS:
    void textChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TextFieldBox;

    void updateFloating(bool animate);
    void layOutBox();

    QString m_label;
    QString m_hint;
    TextFieldBox* m_box;
    QLineEdit* m_edit;
    ThemedLabel* m_error;
    QWidget* m_trailing = nullptr;
    std::optional<AppIcon> m_leadingIcon;
    Validator m_validator;
    qreal m_floatProgress = 0;   // 0: resting inside the field, 1: on the top edge
    QVariantAnimation* m_floatAnimation;
};
