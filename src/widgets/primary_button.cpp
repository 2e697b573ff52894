/*
 * Implements a form button that swaps its text for a centred spinner while loading. setLoading
 * disables the button, blanks the text and shows the spinner; resizeEvent keeps the spinner
 * centred.
 */
#include "widgets/primary_button.h"

#include "widgets/theme/look.h"
#include "widgets/spinner.h"

PrimaryButton::PrimaryButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent), m_label(text), m_spinner(new Spinner(20, this))
{
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(52);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_spinner->hide();
    Look::setButton(this, ButtonVariant::filled, ButtonShape::form);
}

void PrimaryButton::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    setEnabled(!loading);
    // The text comes back from m_label, which stays unchanged, so label() still answers while the
    // button shows no text.
    setText(loading ? QString() : m_label);
    m_spinner->setVisible(loading);
}

void PrimaryButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
}
