#include "widgets/primary_button.h"

#include "widgets/theme/colors.h"
#include "widgets/spinner.h"

PrimaryButton::PrimaryButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent), m_label(text), m_spinner(new Spinner(20, this))
{
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(52);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_spinner->hide();
    setDisabledFillOpacity(0.6);
}

void PrimaryButton::setDisabledFillOpacity(qreal opacity)
{
    // The indigo of both themes.
    setStyleSheet(QStringLiteral(R"(
QPushButton { background-color: %1; color: %2; border: none; border-radius: 12px; padding: 0 24px; }
QPushButton:hover { background-color: %3; }
QPushButton:pressed { background-color: %4; }
QPushButton:disabled { background-color: %5; color: %6; }
)")
                      .arg(cssColor(AppColors::primary), cssColor(AppColors::onAccent), cssColor(AppColors::primaryHover),
                           cssColor(AppColors::primaryDeep), cssColor(withOpacity(AppColors::primary, opacity)),
                           cssColor(withOpacity(AppColors::onAccent, 0.8))));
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
