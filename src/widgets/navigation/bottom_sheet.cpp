/*
 * Shows a content widget in a panel at the bottom of the window, over a dimmed scrim, and turns
 * its closing into a Task. show() creates the sheet and returns its promise's task; the sheet owns
 * itself and is deleted once finish() has run. Every way out goes through finish(): a press
 * outside the panel and Escape finish with an empty QVariant, and close() finds the sheet among
 * the content's ancestors and finishes it with a result.
 */
#include "widgets/navigation/bottom_sheet.h"

#include "widgets/theme/colors.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace {
constexpr int cornerRadius = 28;

class SheetPanel : public QWidget {
public:
    SheetPanel(QWidget* parent, bool transparent) : QWidget(parent), m_transparent(transparent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_transparent)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::Button)); // the theme's card colour
        // The rect reaches a radius below the panel, so only the top corners show as rounded and
        // the bottom ones fall outside the widget.
        painter.drawRoundedRect(rect().adjusted(0, 0, 0, cornerRadius), cornerRadius, cornerRadius);
    }

private:
    bool m_transparent;
};
} // namespace

Task<QVariant> BottomSheet::show(const QWidget* context, QWidget* content, Options options)
{
    auto* sheet = new BottomSheet(context, content, options);
    return sheet->m_result.task();
}

void BottomSheet::close(const QWidget* insideContent, const QVariant& result)
{
    // Walks up from the given widget; when no ancestor is a sheet, nothing happens.
    for (QWidget* widget = const_cast<QWidget*>(insideContent); widget; widget = widget->parentWidget()) {
        if (auto* sheet = qobject_cast<BottomSheet*>(widget)) {
            sheet->finish(result);
            return;
        }
    }
}

BottomSheet::BottomSheet(const QWidget* context, QWidget* content, Options options)
    : WindowOverlay(context, Layer::modal), m_panel(new SheetPanel(this, options.transparentBackground)),
      m_content(content), m_options(options)
{
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    openOverWindow();
    setFocus();

    // Rise from below the window's edge.
    auto* rise = new QPropertyAnimation(m_panel, "pos", this);
    rise->setDuration(250);
    rise->setEasingCurve(QEasingCurve::OutCubic);
    // The rise starts at the sheet's own height, just below its bottom edge, and ends at the
    // panel's position after openOverWindow().
    rise->setStartValue(QPoint(m_panel->x(), height()));
    rise->setEndValue(m_panel->pos());
    rise->start(QAbstractAnimation::DeleteWhenStopped);
}

void BottomSheet::place(const QRect& window)
{
    setGeometry(window);
    const int width = qMin(window.width(), m_options.maxWidth);
    const int wanted = m_options.fullHeight ? window.height() : m_content->sizeHint().height();
    // Without fullHeight, the panel takes its content's preferred height, capped at nine tenths of
    // the window: in an 800-pixel window, content wanting 900 gets 720.
    const int height = qMin(wanted, m_options.fullHeight ? window.height() : window.height() * 9 / 10);
    m_panel->setGeometry((window.width() - width) / 2, window.height() - height, width, height);
}

void BottomSheet::finish(const QVariant& result)
{
    hide();
    // deleteLater rather than delete, because finish() can run inside this sheet's own event
    // handlers.
    deleteLater();
    m_result.finish(result);
}

void BottomSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), withOpacity(AppColors::shadow, 0.54));
}

void BottomSheet::mousePressEvent(QMouseEvent* event)
{
    if (!m_panel->geometry().contains(event->position().toPoint()))
        finish(QVariant());
}

void BottomSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        finish(QVariant());
    else
        QWidget::keyPressEvent(event);
}
