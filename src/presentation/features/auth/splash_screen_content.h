#pragma once

#include "widgets/shared_logo.h"

#include <QImage>
#include <QWidget>

#include <vector>

class QVariantAnimation;
namespace ThemeTokens {
struct SplashLook;
}

// The page the root shows while start-up runs: two soft coloured lights in
// opposite corners, and in the centre the logo in a glowing ring, "KORVANI"
// and its tagline, each entering once when the page is first shown. Colours
// follow the theme in effect.
class SplashScreenContent : public QWidget, public SharedLogoHost {
    Q_OBJECT

public:
    static constexpr int logoSize = 130;
    // When the entrance has ended (the tagline's delay plus its fade).
    static constexpr int entranceMs = 1300;

    explicit SplashScreenContent(QWidget* parent = nullptr);

    static QString title() { return QStringLiteral("KORVANI"); }
    static QString tagline() { return QStringLiteral("Interactive Mathematics Learning"); }

    // Milliseconds of the entrance shown so far (frozen at the end).
    int entranceElapsed() const { return m_elapsed; }

    QRect sharedLogoRect() const override;
    void setSharedLogoConcealed(bool concealed) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Column {
        QRectF frame;       // the logo's ring
        QRectF title;
        QRectF tagline;
    };
    // Where a light lies on the page, and its picture at half the resolution.
    struct LightPatch {
        QRectF area;
        QImage picture;
    };

    // Whether any of the column shows: the logo fades in from nothing, so
    // before the entrance begins the page is its lights alone, and neither
    // the typefaces nor the logo's picture are needed yet.
    bool columnShown() const { return m_elapsed > 0; }
    Column column() const;
    const std::vector<LightPatch>& lights(const ThemeTokens::SplashLook& look);
    const QImage& titleGlow(const QColor& glow);

    QVariantAnimation* m_entrance;
    int m_elapsed = 0;
    bool m_logoConcealed = false;
    std::vector<LightPatch> m_lights;
    QString m_lightsKey;
    QImage m_titleGlow;
    QString m_titleGlowKey;
};
