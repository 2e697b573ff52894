#include "presentation/features/exams/taking/inputs/blank_field.h"

#include "core/theme/theme_context_extension.h"
#include "presentation/features/exams/taking/inputs/answer_look.h"

#include <QEvent>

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

void BlankField::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        restyle();
}

void BlankField::restyle()
{
    const ThemeContextExtension theme(this);
    QString fill = cssColor(theme.glassBg());
    QString border = QStringLiteral("1px solid ") + cssColor(withOpacity(theme.textColor(), 0.22));
    if (m_graded) {
        const QColor color = *m_graded ? AnswerLook::right : AnswerLook::wrong;
        fill = cssColor(withOpacity(color, 0.10));
        border = QStringLiteral("1.5px solid ") + cssColor(*m_graded ? AnswerLook::right : AnswerLook::wrongAccent);
    }
    const QString style = QStringLiteral("QLineEdit { background-color: %1; border: %2; border-radius: 8px; padding: 4px 8px;"
                                         " color: %3; }"
                                         "QLineEdit:focus { border: 1.5px solid %4; }")
                              .arg(fill, border, cssColor(theme.textColor()), cssColor(AnswerLook::chosen));
    // Setting the same sheet again would restyle for nothing.
    if (styleSheet() != style)
        setStyleSheet(style);
}
