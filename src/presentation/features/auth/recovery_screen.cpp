#include "presentation/features/auth/recovery_screen.h"
#include "core/theme/colors.h"

#include "core/app_scope.h"
#include "core/navigation/navigator.h"
#include "core/theme/app_fonts.h"
#include "core/theme/theme_context_extension.h"
#include "providers/auth_provider.h"
#include "widgets/icon_button.h"
#include "widgets/icons.h"
#include "widgets/primary_button.h"
#include "widgets/themed_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtMath>

namespace {

constexpr QRgb indigo = 0xFF6366F1;
constexpr QRgb redAccent = 0xFFFF5252;
constexpr int emblemSize = 72;
constexpr int cardPadding = 32;
constexpr int cardRadius = 24;
constexpr int titleBarHeight = 56;

QPen stroke(const QColor& color, qreal width = 1.8)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A padlock on the 24-unit grid: the body, its keyhole, and the shackle,
// closed or with its left leg lifted out of the body.
void drawPadlock(QPainter& p, const QRectF& body, qreal shackleHeight, bool open, const QColor& color, qreal width)
{
    p.setPen(stroke(color, width));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body, body.width() * 0.14, body.width() * 0.14);
    const qreal inset = body.width() * 0.23;
    const qreal left = body.left() + inset;
    const qreal right = body.right() - inset;
    // An open shackle stands higher, its left leg clear of the body.
    const qreal arcTop = body.top() - shackleHeight - (open ? 2.5 : 0);
    QPainterPath shackle;
    shackle.moveTo(right, body.top());
    shackle.lineTo(right, arcTop + (right - left) / 2);
    shackle.arcTo(QRectF(left, arcTop, right - left, right - left), 0, 180);
    shackle.lineTo(left, open ? arcTop + (right - left) / 2 + 1 : body.top());
    p.drawPath(shackle);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(body.center().x(), body.center().y() - body.height() * 0.05), body.width() * 0.1,
                  body.width() * 0.1);
}

} // namespace

// The large indigo sign at the top of the card.
class RecoveryEmblem : public QWidget {
public:
    RecoveryEmblem(RecoveryScreen::Emblem emblem, QWidget* parent = nullptr) : QWidget(parent), m_emblem(emblem)
    {
        setFixedSize(emblemSize, emblemSize);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(width() / 24.0, height() / 24.0);
        const QColor color = QColor::fromRgba(indigo);
        if (m_emblem == RecoveryScreen::Emblem::lockOpen) {
            drawPadlock(p, QRectF(5, 11.5, 14, 9.5), 6.5, true, color, 1.6);
            return;
        }
        // A circular arrow round a small padlock: the lock is being reset.
        p.setPen(stroke(color, 1.6));
        p.setBrush(Qt::NoBrush);
        const QRectF ring(3.5, 3, 18, 18);
        p.drawArc(ring, 215 * 16, -300 * 16);
        const QPointF tip(ring.center().x() + 9 * qCos(qDegreesToRadians(215.0)),
                          ring.center().y() - 9 * qSin(qDegreesToRadians(215.0)));
        QPainterPath head;
        head.moveTo(tip + QPointF(-3.2, -1.2));
        head.lineTo(tip);
        head.lineTo(tip + QPointF(1.6, -3.0));
        p.drawPath(head);
        drawPadlock(p, QRectF(9.6, 11.6, 6.8, 5.2), 2.6, false, color, 1.4);
    }

private:
    RecoveryScreen::Emblem m_emblem;
};

// The red box that reports a failed request.
class RecoveryErrorBox : public QWidget {
public:
    explicit RecoveryErrorBox(QWidget* parent = nullptr) : QWidget(parent), m_text(new ThemedLabel(QString(), TextTone::error))
    {
        setObjectName(QStringLiteral("errorBox"));
        auto* icon = new QLabel;
        icon->setPixmap(Icons::pixmap(AppIcon::errorOutline, 20, QColor::fromRgba(redAccent), devicePixelRatioF()));
        icon->setFixedSize(20, 20);
        m_text->setObjectName(QStringLiteral("errorText"));
        m_text->setWordWrap(true);
        m_text->setFont(AppFonts::outfit(14, QFont::Medium));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(14, 12, 14, 12);
        row->setSpacing(10);
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addWidget(m_text, 1);
        hide();
    }

    QString text() const { return isHidden() ? QString() : m_text->text(); }
    void setText(const QString& text) { m_text->setText(text); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(withOpacity(redAccent, 0.3), 1));
        p.setBrush(withOpacity(redAccent, 0.1));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }

private:
    ThemedLabel* m_text;
};

namespace {

// The frosted card: the glass fill and border of the theme in effect.
class GlassCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ThemeContextExtension theme(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // A faint sheen over the glass, lighter at the top, stands in for the blur behind it.
        QLinearGradient sheen(area.topLeft(), area.bottomLeft());
        sheen.setColorAt(0, theme.isDark() ? QColor(255, 255, 255, 10) : QColor(255, 255, 255, 150));
        sheen.setColorAt(1, theme.isDark() ? QColor(255, 255, 255, 4) : QColor(255, 255, 255, 90));
        p.setPen(Qt::NoPen);
        p.setBrush(sheen);
        p.drawRoundedRect(area, cardRadius, cardRadius);
        p.setPen(QPen(theme.glassBorder(), 1));
        p.setBrush(theme.glassBg());
        p.drawRoundedRect(area, cardRadius, cardRadius);
    }
};

} // namespace

RecoveryScreen::RecoveryScreen(Emblem emblem, const QString& title, const QString& explanation, QWidget* parent)
    : QWidget(parent), m_back(new IconButton(AppIcon::arrowBack, this)), m_scroll(new QScrollArea(this)),
      m_card(new GlassCard), m_title(new ThemedLabel(title, TextTone::text)), m_errorBox(new RecoveryErrorBox), m_form(new QVBoxLayout)
{
    m_back->setObjectName(QStringLiteral("back"));
    m_back->setToolTip(QStringLiteral("Back"));
    connect(m_back, &IconButton::clicked, this, [this] { Navigator::of(this).pop(); });

    m_title->setObjectName(QStringLiteral("title"));
    m_title->setFont(AppFonts::spaceGrotesk(28, QFont::Bold));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);

    auto* card = new QVBoxLayout(m_card);
    card->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
    card->setSpacing(0);
    card->addWidget(new RecoveryEmblem(emblem), 0, Qt::AlignHCenter);
    card->addSpacing(20);
    card->addWidget(m_title);
    if (!explanation.isEmpty()) {
        m_explanation = new ThemedLabel(explanation, TextTone::text70);
        m_explanation->setObjectName(QStringLiteral("explanation"));
        m_explanation->setFont(AppFonts::outfit(15));
        m_explanation->setAlignment(Qt::AlignCenter);
        m_explanation->setWordWrap(true);
        card->addSpacing(12);
        card->addWidget(m_explanation);
    }
    card->addSpacing(28);
    // The red box heads the form; hidden, it takes no room and no spacing.
    m_form->setSpacing(16);
    m_form->addWidget(m_errorBox);
    card->addLayout(m_form);

    m_card->setMaximumWidth(maxCardWidth);
    m_card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    content->setAutoFillBackground(false);
    auto* centre = new QVBoxLayout(content);
    centre->setContentsMargins(20, titleBarHeight + 8, 20, 32);
    // Stretches rather than an alignment, so the card takes its full width
    // and the height its wrapped texts need at that width.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_card, 1);
    row->addStretch();
    centre->addStretch();
    centre->addLayout(row);
    centre->addStretch();

    m_scroll->setObjectName(QStringLiteral("recoveryScroll"));
    m_scroll->setWidget(content);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_scroll->viewport()->setAutoFillBackground(false);

    // The title bar lies over the body, which the gradient fills from the top.
    m_back->raise();
    applyThemeColors();
}

QString RecoveryScreen::errorMessage() const { return m_errorBox->text(); }

void RecoveryScreen::setSubmitButton(PrimaryButton* button)
{
    m_submit = button;
    // Half the indigo while the request runs.
    button->setStyleSheet(button->styleSheet()
                          + QStringLiteral("QPushButton:disabled { background-color: rgba(99, 102, 241, 0.5); }"));
}

void RecoveryScreen::showError(const std::optional<QString>& message)
{
    m_errorBox->setText(message.value_or(QString()));
    m_errorBox->setVisible(message.has_value());
}

void RecoveryScreen::paintEvent(QPaintEvent*)
{
    const bool dark = ThemeContextExtension(this).isDark();
    QPainter p(this);
    QLinearGradient background(rect().topLeft(), rect().bottomRight());
    if (dark) {
        background.setColorAt(0, QColor::fromRgba(0xFF0F172A));
        background.setColorAt(0.55, QColor::fromRgba(0xFF1E1B4B));
        background.setColorAt(1, QColor::fromRgba(0xFF312E81));
    } else {
        background.setColorAt(0, QColor::fromRgba(0xFFF1F5F9));
        background.setColorAt(0.55, QColor::fromRgba(0xFFE0E7FF));
        background.setColorAt(1, QColor::fromRgba(0xFFC7D2FE));
    }
    p.fillRect(rect(), background);
}

void RecoveryScreen::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyThemeColors();
}

void RecoveryScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    applyThemeColors();
    // On a page of the window now, so the sign-in notifier can be reached.
    if (!m_listening) {
        m_listening = true;
        connect(&AppScope::read<AuthProvider>(this), &ChangeNotifier::changed, this, &RecoveryScreen::updateLoading);
    }
    updateLoading();
}

void RecoveryScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect());
    m_back->move(8, (titleBarHeight - m_back->height()) / 2);
}

void RecoveryScreen::applyThemeColors()
{
    m_back->setIconColor(ThemeContextExtension(this).textColor());
}

void RecoveryScreen::updateLoading()
{
    if (m_submit)
        m_submit->setLoading(AppScope::read<AuthProvider>(this).isLoading());
}
