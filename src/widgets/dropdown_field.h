#pragma once

#include "widgets/icons.h"

#include <QComboBox>

#include <optional>

// A drop-down in the look of TextField: the filled, outlined box with its
// label on the top edge while an item is chosen (resting inside while none
// is), the chosen item's text and a drop-down arrow. Items carry their value
// as user data:
//
//     auto* course = new DropdownField(QStringLiteral("Select Course"));
//     course->addItem(record.name(), record.id());
//     connect(course, &QComboBox::activated, ...);   // the user's choice only
//
// Disabled, the box, label and text fade. Colours are read from the theme
// in effect when it paints.
class DropdownField : public QComboBox {
    Q_OBJECT

public:
    explicit DropdownField(const QString& label, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    // A text shown inside while no item is chosen; the label, if any, then
    // sits on the top edge. Without a hint the label rests inside.
    void setHint(const QString& hint);
    QString hint() const { return m_hint; }
    // An icon in front of the text.
    void setLeadingIcon(AppIcon icon);

    // Replaces the items with (label, value) pairs and chooses the one whose
    // value is `current`; none chosen when no item has it. Emits no signal
    // of a user's choice.
    void setItems(const QList<std::pair<QString, QVariant>>& items, const QVariant& current);
    // Chooses the first item whose value is `value` (an item may stand for
    // "none" with an invalid value), or no item.
    void setCurrentValue(const QVariant& value);
    QVariant currentValue() const { return currentData(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    QString m_hint;
    std::optional<AppIcon> m_leadingIcon;
};
