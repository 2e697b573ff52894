/*
 * Implements the blank's states by switching its enabled state, its placeholder and a "blank"
 * property that the theme's style sheet reads.
 */
#include "presentation/features/exams/taking/inputs/blank_field.h"

#include <QStyle>

BlankField::BlankField(const QString& hint, QWidget* parent) : QLineEdit(parent), m_hint(hint)
{
    setPlaceholderText(hint);
    // The same height whatever its border.
    setFixedHeight(36);
    restyle();
}

void BlankField::showText(const QString& text)
{
    if (this->text() != text)
        setText(text);
}

void BlankField::setGraded(std::optional<bool> right)
{
    // Nothing changes when both the mark and the enabled state already match.
    if (right == m_graded && isEnabled() == !right.has_value())
        return;
    m_graded = right;
    setEnabled(!right.has_value());
    setPlaceholderText(right ? QString() : m_hint);
    restyle();
}

void BlankField::setLocked(bool locked)
{
    m_graded.reset();
    setEnabled(!locked);
    restyle();
}

void BlankField::restyle()
{
    const char* look = !m_graded ? "open" : *m_graded ? "right" : "wrong";
    // The same value needs no re-polish.
    if (property("blank").toByteArray() == look)
        return;
    setProperty("blank", QByteArray(look));
    // Before the first polish the property is read anyway; after it, the style must be re-applied
    // to pick up the new value.
    if (testAttribute(Qt::WA_WState_Polished)) {
        style()->unpolish(this);
        style()->polish(this);
        update();
    }
}
