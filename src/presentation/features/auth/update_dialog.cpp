#include "presentation/features/auth/update_dialog.h"

#include "core/navigation/dialogs.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "platform/url_launcher.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtMath>

namespace {

constexpr QRgb background = 0xFF1E293B;
constexpr QRgb indigo = 0xFF6366F1;
constexpr QRgb faintWhite = 0xB3FFFFFF; // white at 70 %
// As wide as this, narrower in a small window, keeping 40 pixels clear on either side.
constexpr int preferredWidth = 440;
constexpr int narrowestWidth = 280;
constexpr int windowInset = 40;
constexpr int windowInsetVertical = 24;

// A clock face inside a circular arrow: the sign of an update.
class UpdateIcon : public QWidget {
public:
    explicit UpdateIcon(int size, QWidget* parent = nullptr) : QWidget(parent) { setFixedSize(size, size); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal s = width() / 24.0;
        painter.scale(s, s);
        QPen pen(QColor::fromRgba(indigo), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);

        // The arrow runs most of the way round, from the upper right, and ends in a head.
        const QRectF circle(3, 3, 18, 18);
        painter.drawArc(circle, 40 * 16, 290 * 16);
        const qreal end = qDegreesToRadians(40.0);
        const QPointF tip(12 + 9 * qCos(end), 12 - 9 * qSin(end));
        painter.drawPolyline(QPolygonF{tip + QPointF(-4.2, -0.6), tip, tip + QPointF(0.4, -4.4)});

        // The hands.
        painter.drawPolyline(QPolygonF{QPointF(12, 7.5), QPointF(12, 12), QPointF(15, 14)});
    }
};

QLabel* textLabel(const QString& text, const QFont& font, QRgb color)
{
    auto* label = new QLabel(text);
    label->setFont(font);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QColor::fromRgba(color).name(QColor::HexArgb)));
    return label;
}

} // namespace

UpdateDialog::UpdateDialog(const DesktopUpdate& update, QWidget* parent)
    : QDialog(parent), m_update(update), m_launcher(UrlLauncher::launch),
      m_later(new QPushButton(QStringLiteral("Later"))), m_updateNow(new QPushButton(QStringLiteral("Update Now")))
{
    setObjectName(QStringLiteral("updateDialog"));
    setWindowTitle(QStringLiteral("Update Available!"));
    setModal(true);
    AppTheme::applyTo(this, AppTheme::darkTheme());
    setStyleSheet(styleSheet() + QStringLiteral("\nQDialog#updateDialog { background-color: %1; }")
                                     .arg(QColor::fromRgba(background).name()));

    auto* title = new QHBoxLayout;
    title->setSpacing(10);
    title->addWidget(new UpdateIcon(28));
    title->addWidget(textLabel(QStringLiteral("Update Available!"), AppFonts::spaceGrotesk(22, QFont::Bold), 0xFFFFFFFF), 1);

    // The body scrolls when long notes would make the dialog taller than the window.
    m_body = new QWidget;
    m_body->setAttribute(Qt::WA_TranslucentBackground);
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(textLabel(QStringLiteral("A new version (v") + update.latestVersion
                                  + QStringLiteral(") of Korvani is available."),
                              AppFonts::outfit(15), 0xFFFFFFFF));
    if (!update.releaseNotes.isEmpty()) {
        body->addSpacing(12);
        body->addWidget(textLabel(QStringLiteral("What's New:"), AppFonts::spaceGrotesk(15, QFont::Bold), 0xFFFFFFFF));
        body->addSpacing(4);
        QLabel* notes = textLabel(update.releaseNotes, AppFonts::outfit(14), faintWhite);
        notes->setObjectName(QStringLiteral("releaseNotes"));
        body->addWidget(notes);
    }

    m_later->setObjectName(QStringLiteral("updateLater"));
    m_later->setFlat(true);
    m_later->setFont(AppFonts::outfit(14, QFont::Medium));
    m_later->setCursor(Qt::PointingHandCursor);
    m_later->setStyleSheet(QStringLiteral("QPushButton { color: %1; border-radius: 18px; padding: 8px 16px; }"
                                          "QPushButton:hover { background-color: rgba(255, 255, 255, 0.08); }")
                               .arg(QColor::fromRgba(faintWhite).name(QColor::HexArgb)));
    m_updateNow->setObjectName(QStringLiteral("updateNow"));
    m_updateNow->setFont(AppFonts::outfit(14, QFont::Bold));
    m_updateNow->setCursor(Qt::PointingHandCursor);
    m_updateNow->setDefault(true);
    // A stadium: the corners are half the height (a larger radius would not be drawn at all).
    m_later->setFixedHeight(36);
    m_updateNow->setFixedHeight(36);
    m_updateNow->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; border: none; border-radius: 18px; padding: 8px 24px; }"
                                              "QPushButton:hover { background-color: %2; }")
                                   .arg(QColor::fromRgba(indigo).name(), QColor::fromRgba(indigo).darker(110).name()));

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch();
    actions->addWidget(m_later);
    actions->addWidget(m_updateNow);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(0);
    layout->addLayout(title);
    layout->addSpacing(16);
    m_bodyScroll = new QScrollArea;
    m_bodyScroll->setWidget(m_body);
    m_bodyScroll->setWidgetResizable(true);
    m_bodyScroll->setFrameShape(QFrame::NoFrame);
    m_bodyScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_bodyScroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    layout->addWidget(m_bodyScroll);
    layout->addSpacing(24);
    layout->addLayout(actions);

    fitTo(preferredWidth, QWIDGETSIZE_MAX);

    connect(m_later, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_updateNow, &QPushButton::clicked, this, &UpdateDialog::updateNow);
}

UpdateDialog* UpdateDialog::open(const QWidget* context, const DesktopUpdate& update)
{
    auto* dialog = new UpdateDialog(update);
    const QWidget* window = context->window();
    dialog->fitTo(qBound(narrowestWidth, window->width() - 2 * windowInset, preferredWidth),
                  qMax(200, window->height() - 2 * windowInsetVertical));
    Dialogs::show(context, dialog);
    return dialog;
}

void UpdateDialog::fitTo(int width, int maxHeight)
{
    // As tall as the wrapped texts need at that width, and no taller than
    // `maxHeight`: then the body scrolls and the buttons stay in view.
    setFixedWidth(width);
    const int bodyHeight = m_body->heightForWidth(width - layout()->contentsMargins().left() - layout()->contentsMargins().right());
    m_bodyScroll->setFixedHeight(bodyHeight);
    const int height = heightForWidth(width);
    if (height > maxHeight)
        m_bodyScroll->setFixedHeight(qMax(48, bodyHeight - (height - maxHeight)));
    setFixedHeight(heightForWidth(width));
}

void UpdateDialog::updateNow()
{
    // Closed first; the address is opened after, and only a web address.
    accept();
    if (m_update.downloadUrl.isEmpty())
        return;
    const QUrl address(m_update.downloadUrl, QUrl::StrictMode);
    if (!UrlLauncher::isWebAddress(address) || !m_launcher)
        return;
    m_launcher(address);
}
