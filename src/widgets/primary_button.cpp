#include "widgets/primary_button.h"

#include "widgets/spinner.h"

PrimaryButton::PrimaryButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent), m_label(text), m_spinner(new Spinner(20, this))
{
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(52);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The indigo of both themes.
    setStyleSheet(QStringLiteral(R"(
QPushButton { background-color: #6366F1; color: white; border: none; border-radius: 12px; padding: 0 24px; }
QPushButton:hover { background-color: #5558EC; }
QPushButton:pressed { background-color: #4F46E5; }
QPushButton:disabled { background-color: rgba(99, 102, 241, 0.6); color: rgba(255, 255, 255, 0.8); }
)"));
    m_spinner->hide();
}

void PrimaryButton::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    setEnabled(!loading);
    setText(loading ? QString() : m_label);
    m_spinner->setVisible(loading);
}

void PrimaryButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
}
