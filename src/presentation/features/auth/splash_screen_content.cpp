#include "presentation/features/auth/splash_screen_content.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"
#include "widgets/circle_logo.h"
#include "widgets/glow.h"

#include <QEasingCurve>
#include <QPainter>
#include <QVariantAnimation>
#include <QtMath>

#include <cmath>
#include <vector>

namespace {

// The lights in the corners: circles 400 across, blurred with sigma 100, whose
// boxes start 150 pixels beyond the edges.
constexpr qreal lightDiameter = 400;
constexpr qreal lightSigma = 100;
constexpr qreal lightOverhang = 150;
// The lights' strengths are worked out every this many logical pixels.
constexpr qreal lightProfileStep = 4;
// The rows of the page drawn at once when the lights are enlarged.
constexpr qreal lightBandHeight = 64;

constexpr qreal logoPadding = 12;
constexpr qreal ringWidth = 1.5;
constexpr qreal frameDiameter = SplashScreenContent::logoSize + 2 * logoPadding + 2 * ringWidth;
constexpr qreal logoGlowBlurRadius = 40;
constexpr qreal logoGlowSpread = 2;
constexpr qreal titleGlowBlurRadius = 15;

constexpr qreal titleGap = 32;
constexpr qreal taglineGap = 8;

constexpr int fadeMs = 800;
constexpr int titleDelayMs = 300;
constexpr int taglineDelayMs = 500;

QEasingCurve cubic(qreal x1, qreal y1, qreal x2, qreal y2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

// The standard ease-out, and the ease-out that overshoots a little before settling.
const QEasingCurve& easeOut()
{
    static const QEasingCurve curve = cubic(0.0, 0.0, 0.58, 1.0);
    return curve;
}

const QEasingCurve& easeOutBack()
{
    static const QEasingCurve curve = cubic(0.175, 0.885, 0.32, 1.275);
    return curve;
}

qreal phase(int elapsed, int delay) { return qBound<qreal>(0, qreal(elapsed - delay) / fadeMs, 1); }

QFont titleFont()
{
    QFont font = AppFonts::font(FontTokens::splashTitle);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 8);
    return font;
}

QFont taglineFont()
{
    QFont font = AppFonts::font(TextRole::body);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    return font;
}

} // namespace

SplashScreenContent::SplashScreenContent(QWidget* parent) : QWidget(parent), m_entrance(new QVariantAnimation(this))
{
    m_entrance->setStartValue(0);
    m_entrance->setEndValue(entranceMs);
    m_entrance->setDuration(entranceMs);
    connect(m_entrance, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_elapsed = value.toInt();
        if (!columnShown())
            return;
        // Only the column moves; the lights behind it stay.
        const Column parts = column();
        const qreal glow = Glow::reach(Glow::sigmaForBlurRadius(logoGlowBlurRadius)) + logoGlowSpread;
        QRectF dirty = parts.frame.adjusted(-glow, -glow, glow, glow);
        const qreal titleGlow = Glow::reach(Glow::sigmaForBlurRadius(titleGlowBlurRadius));
        dirty |= parts.title.adjusted(-titleGlow, -titleGlow, titleGlow, titleGlow + parts.title.height());
        dirty |= parts.tagline.adjusted(-2, -2, 2, 2);
        update(dirty.toAlignedRect());
    });
}

void SplashScreenContent::showEvent(QShowEvent*)
{
    if (m_entrance->state() == QAbstractAnimation::Stopped && m_elapsed == 0)
        m_entrance->start();
}

SplashScreenContent::Column SplashScreenContent::column() const
{
    const QFontMetricsF titleMetrics(titleFont());
    const QFontMetricsF taglineMetrics(taglineFont());
    const QSizeF titleSize(titleMetrics.horizontalAdvance(title()), titleMetrics.height());
    const QSizeF taglineSize(taglineMetrics.horizontalAdvance(tagline()), taglineMetrics.height());
    const qreal total = frameDiameter + titleGap + titleSize.height() + taglineGap + taglineSize.height();
    const qreal centreX = width() / 2.0;
    qreal y = (height() - total) / 2;

    Column parts;
    parts.frame = QRectF(centreX - frameDiameter / 2, y, frameDiameter, frameDiameter);
    y += frameDiameter + titleGap;
    parts.title = QRectF(QPointF(centreX - titleSize.width() / 2, y), titleSize);
    y += titleSize.height() + taglineGap;
    parts.tagline = QRectF(QPointF(centreX - taglineSize.width() / 2, y), taglineSize);
    return parts;
}

QRect SplashScreenContent::sharedLogoRect() const
{
    const QPointF centre = column().frame.center();
    return QRectF(centre - QPointF(logoSize / 2.0, logoSize / 2.0), QSizeF(logoSize, logoSize)).toRect();
}

void SplashScreenContent::setSharedLogoConcealed(bool concealed)
{
    m_logoConcealed = concealed;
    update();
}

const std::vector<SplashScreenContent::LightPatch>& SplashScreenContent::lights(const ThemeTokens::SplashLook& look)
{
    const qreal ratio = devicePixelRatioF();
    const QString key = QStringLiteral("%1x%2/%3/%4/%5/%6")
                            .arg(width())
                            .arg(height())
                            .arg(look.ground.rgba())
                            .arg(look.upperLight)
                            .arg(look.lowerLight)
                            .arg(ratio);
    if (key == m_lightsKey)
        return m_lights;
    m_lightsKey = key;
    m_lights.clear();

    // A light in the pictures' pixels: its centre, colour and opacity.
    struct Light {
        float x, y;
        float red, green, blue;
        float opacity;
    };
    const qreal radius = lightDiameter / 2;
    const qreal offset = radius - lightOverhang;
    // The lights' strength by distance, one entry every few logical pixels
    // (they change over hundreds), none beyond the last.
    static const std::vector<float> profile = Glow::blurredDiscProfile(radius, lightSigma, lightProfileStep);
    // Worked out at half the resolution, and enlarged smoothly when drawn.
    const qreal scale = ratio / 2;
    const float entriesPerPixel = float(1 / (scale * lightProfileStep));
    const float lastEntry = float(profile.size() - 1);
    const float reach = float((profile.size() - 1) * lightProfileStep * scale);
    const float reachSquared = reach * reach;
    auto strengthAt = [&](float squared) {
        const float entry = std::sqrt(squared) * entriesPerPixel;
        if (entry >= lastEntry)
            return 0.0f;
        const int lower = int(entry);
        const float part = entry - float(lower);
        return profile[size_t(lower)] * (1 - part) + profile[size_t(lower) + 1] * part;
    };
    auto lightAt = [&](const QPointF& centre, const QColor& color, qreal opacity) {
        return Light{float(centre.x() * scale), float(centre.y() * scale), float(color.red()), float(color.green()),
                     float(color.blue()), float(opacity)};
    };
    const Light lights[] = {
        lightAt(QPointF(offset, offset), AppColors::primaryDeep, look.upperLight),
        lightAt(QPointF(width() - offset, height() - offset), AppColors::secondary, look.lowerLight),
    };

    // Each light's reach within the page gets a patch of its own; the rest of
    // the page is the plain colour. A patch holds every light that reaches
    // into it, so patches that overlap agree where they do. The pixels are
    // worked out by hand with an ordered dither, in the page's pixel grid: the
    // lights are faint and wide, and eight bits a channel would show them as
    // rings.
    static constexpr float bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    float noise[4][4];
    for (int i = 0; i < 16; ++i)
        noise[i / 4][i % 4] = (bayer[i / 4][i % 4] + 0.5f) / 16.0f - 0.5f;
    auto channel = [](float value) { return value <= 0 ? 0 : value >= 255 ? 255 : int(value + 0.5f); };
    const QColor base = look.ground;
    const float baseRed = float(base.red()), baseGreen = float(base.green()), baseBlue = float(base.blue());
    const QRect page(QPoint(0, 0), (QSizeF(size()) * scale).toSize().expandedTo(QSize(1, 1)));
    for (const Light& lit : lights) {
        const QRect area = QRect(QPoint(qFloor(lit.x - reach), qFloor(lit.y - reach)),
                                 QPoint(qCeil(lit.x + reach), qCeil(lit.y + reach)))
                               .intersected(page);
        if (area.isEmpty())
            continue;
        QImage picture(area.size(), QImage::Format_RGB32);
        picture.fill(base);
        for (int y = area.top(); y <= area.bottom(); ++y) {
            // The stretch of this row that some light reaches.
            int from = area.right() + 1, to = area.left() - 1;
            for (const Light& light : lights) {
                const float dy = float(y) - light.y;
                if (std::abs(dy) >= reach)
                    continue;
                const float half = std::sqrt(reachSquared - dy * dy);
                from = qMin(from, qFloor(light.x - half));
                to = qMax(to, qCeil(light.x + half));
            }
            from = qMax(from, area.left());
            to = qMin(to, area.right());
            QRgb* row = reinterpret_cast<QRgb*>(picture.scanLine(y - area.top())) - area.left();
            const float* rowNoise = noise[y % 4];
            for (int x = from; x <= to; ++x) {
                float r = baseRed, g = baseGreen, b = baseBlue;
                for (const Light& light : lights) {
                    const float dx = float(x) - light.x;
                    const float dy = float(y) - light.y;
                    const float squared = dx * dx + dy * dy;
                    if (squared >= reachSquared)
                        continue;
                    const float a = light.opacity * strengthAt(squared);
                    r += (light.red - r) * a;
                    g += (light.green - g) * a;
                    b += (light.blue - b) * a;
                }
                const float n = rowNoise[x % 4];
                row[x] = qRgb(channel(r + n), channel(g + n), channel(b + n));
            }
        }
        m_lights.push_back({QRectF(QPointF(area.topLeft()) / scale, QSizeF(area.size()) / scale), picture});
    }
    return m_lights;
}

const QImage& SplashScreenContent::titleGlow(const QColor& glow)
{
    const qreal ratio = devicePixelRatioF();
    const QString key = QStringLiteral("%1/%2").arg(glow.rgba()).arg(ratio);
    if (key == m_titleGlowKey)
        return m_titleGlow;
    m_titleGlowKey = key;
    const QFont font = titleFont();
    const QFontMetricsF metrics(font);
    QImage text(QSizeF(QSizeF(metrics.horizontalAdvance(title()), metrics.height()) * ratio).toSize(),
                QImage::Format_ARGB32_Premultiplied);
    text.setDevicePixelRatio(ratio);
    text.fill(Qt::transparent);
    QPainter painter(&text);
    painter.setFont(font);
    painter.setPen(AppColors::black);   // only the shape counts: the glow takes its own colour
    painter.drawText(QPointF(0, metrics.ascent()), title());
    painter.end();
    m_titleGlow = Glow::blurredShape(text, Glow::sigmaForBlurRadius(titleGlowBlurRadius),
                                     glow);
    return m_titleGlow;
}

void SplashScreenContent::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    const ThemeTokens::SplashLook look = ThemeTokens::splashLook(theme);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), look.ground);
    // The lights are enlarged band by band: Qt hands a large smooth
    // enlargement to a pool of threads, which it would start for the first
    // frame; a band of rows stays on this one.
    for (const LightPatch& light : lights(look)) {
        for (qreal top = light.area.top(); top < light.area.bottom(); top += lightBandHeight) {
            painter.save();
            painter.setClipRect(QRectF(light.area.left(), top, light.area.width(), lightBandHeight), Qt::IntersectClip);
            painter.drawImage(light.area, light.picture);
            painter.restore();
        }
    }

    if (!columnShown())
        return;
    const Column parts = column();

    // The logo in its glowing ring: fades in while growing from 80 %.
    const qreal logoPhase = phase(m_elapsed, 0);
    painter.save();
    painter.setOpacity(easeOut().valueForProgress(logoPhase));
    const qreal scale = 0.8 + 0.2 * easeOutBack().valueForProgress(logoPhase);
    const QPointF centre = parts.frame.center();
    painter.translate(centre);
    painter.scale(scale, scale);
    painter.translate(-centre);
    Glow::paintBlurredDisc(painter, centre, frameDiameter / 2 + logoGlowSpread,
                           Glow::sigmaForBlurRadius(logoGlowBlurRadius), look.logoGlow);
    painter.setPen(QPen(look.logoRing, ringWidth));
    painter.setBrush(Qt::NoBrush);
    const qreal ringInset = ringWidth / 2;
    painter.drawEllipse(parts.frame.adjusted(ringInset, ringInset, -ringInset, -ringInset));
    if (!m_logoConcealed)
        CircleLogo::paint(painter, QRectF(sharedLogoRect()), devicePixelRatioF());
    painter.restore();

    // The title: fades in while sliding up from a fifth of its height below.
    const qreal titlePhase = phase(m_elapsed, titleDelayMs);
    if (titlePhase > 0) {
        painter.save();
        painter.setOpacity(titlePhase);
        painter.translate(0, (1 - titlePhase) * 0.2 * parts.title.height());
        const QImage& glow = titleGlow(look.titleGlow);
        const qreal reach = (glow.width() / glow.devicePixelRatio() - parts.title.width()) / 2;
        painter.drawImage(parts.title.topLeft() - QPointF(reach, reach), glow);
        painter.setFont(titleFont());
        painter.setPen(theme.textColor());
        painter.drawText(parts.title.topLeft() + QPointF(0, QFontMetricsF(titleFont()).ascent()), title());
        painter.restore();
    }

    const qreal taglinePhase = phase(m_elapsed, taglineDelayMs);
    if (taglinePhase > 0) {
        painter.save();
        painter.setOpacity(taglinePhase);
        painter.setFont(taglineFont());
        painter.setPen(theme.textColor70());
        painter.drawText(parts.tagline.topLeft() + QPointF(0, QFontMetricsF(taglineFont()).ascent()), tagline());
        painter.restore();
    }
}
