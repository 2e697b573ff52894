#pragma once

#include <QColor>
#include <QString>

// The named colours of the look. Screens and widgets take every colour from
// here or, for the colours that change with the theme, from
// ThemeContextExtension; none writes a colour value of its own:
//
//     painter.setBrush(withOpacity(AppColors::primary, 0.12));
//     painter.setPen(ThemeContextExtension(this).textColor70());
//
// A colour that is data rather than look (a label's stored colour, the pen
// colours of the writing pad) is written where that data lives, marked with
// the comment "colour data".
namespace AppColors {

// 0xAARRGGBB as a colour, at compile time.
constexpr QColor argb(quint32 value)
{
    return QColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF), int(value >> 24));
}

// The accent of both themes.
inline constexpr QColor primary = argb(0xFF6366F1);       // indigo
inline constexpr QColor secondary = argb(0xFF818CF8);     // light indigo
inline constexpr QColor primaryHover = argb(0xFF5558EC);  // a filled indigo button under the pointer
inline constexpr QColor primaryDeep = argb(0xFF4F46E5);   // a pressed indigo button; the splash's upper light

// Feedback.
inline constexpr QColor error = argb(0xFFFF5252);        // red accent: error boxes, field messages
inline constexpr QColor danger = argb(0xFFF44336);       // red: failure bars, clearing and deleting
inline constexpr QColor success = argb(0xFF4CAF50);      // green
inline constexpr QColor warning = argb(0xFFFFC107);      // amber
inline constexpr QColor warningDeep = argb(0xFFFFA000);  // dark amber: the stylus-eraser banner
inline constexpr QColor orange = argb(0xFFFF9800);       // orange: placement-test scores below half, skipped exam questions

// Accents of the question bank and the exam list.
inline constexpr QColor violet = argb(0xFF8B5CF6);   // question meta lines: type, marks, chapter
inline constexpr QColor blue = argb(0xFF3B82F6);     // the "Parse & Preview" button
inline constexpr QColor emerald = argb(0xFF10B981);  // saving parsed questions, answers, "Completed"
inline constexpr QColor fixedPoint = argb(0xFF2196F3);  // a geometric question's fixed points in the editor

// The timed exam and its results.
inline constexpr QColor amber = argb(0xFFF59E0B);         // the exam timer's middle stretch, marks chips, the placement result's lowest band
inline constexpr QColor orangeAccent = argb(0xFFFFAB40);  // a submission pending review
inline constexpr QColor greenAccent = argb(0xFF69F0AE);   // a submission's score
inline constexpr QColor darkGrey = argb(0xFF424242);      // buttons that cannot be pressed yet

// Neutrals.
inline constexpr QColor white = argb(0xFFFFFFFF);
inline constexpr QColor black = argb(0xFF000000);
inline constexpr QColor onAccent = white;                 // text and icons on indigo, red or amber
inline constexpr QColor neutral = argb(0xFF9E9E9E);       // grey: disabled icons, swatch rings
inline constexpr QColor shadow = black;                   // shadows and scrims, at an opacity
inline constexpr QColor sheen = white;                    // light laid over glass, at an opacity

// The slate scale of the text and the surfaces.
inline constexpr QColor slate900 = argb(0xFF0F172A);  // dark page background, light text
inline constexpr QColor slate800 = argb(0xFF1E293B);  // dark card and field
inline constexpr QColor slate600 = argb(0xFF475569);  // light text at 70 %
inline constexpr QColor slate500 = argb(0xFF64748B);  // light text at 60 %
inline constexpr QColor slate400 = argb(0xFF94A3B8);  // light text at 54 %
inline constexpr QColor slate100 = argb(0xFFF1F5F9);  // light page background

// Surfaces that are dark in both themes.
inline constexpr QColor darkSidePanel = argb(0xFF111827);  // the label editor's side panel

// The splash page.
inline constexpr QColor splashDark = argb(0xFF0D0E15);  // its background in the dark theme

// The gradient behind the password-recovery card, from the top left.
inline constexpr QColor backdropDark[3] = {slate900, argb(0xFF1E1B4B), argb(0xFF312E81)};
inline constexpr QColor backdropLight[3] = {slate100, argb(0xFFE0E7FF), argb(0xFFC7D2FE)};
// The gradient behind the pages that draw their own background (the
// administration's), from the top left.
inline constexpr QColor pageBackdropDark[3] = {slate900, argb(0xFF1E1B4B), slate900};
inline constexpr QColor pageBackdropLight[3] = {slate100, argb(0xFFE2E8F0), slate100};

// The writing pad's paper and its pattern (the pattern at opacity 0.07).
inline constexpr QColor paperDark = slate900;
inline constexpr QColor paperLight = argb(0xFFFCFDFE);
inline constexpr QColor patternDark = white;
inline constexpr QColor patternLight = argb(0xFF3F51B5);

// The glowing dots that circle the logo.
inline constexpr QColor particleFrom = argb(0xFF088C1C);       // outer dots: gradient start
inline constexpr QColor particleTo = argb(0xFF64D966);         // outer dots: gradient end
inline constexpr QColor particleGlow = argb(0xFF84CE4B);       // outer dots: glow
inline constexpr QColor particleInner = argb(0xFF3BDF16);      // inner dots
inline constexpr QColor particleInnerGlow = argb(0xFF07AE5D);  // inner dots: glow

// The chat.
inline constexpr QColor pink = argb(0xFFEC4899);      // group avatars: the gradient's end; learning slides; the administration's batch count
inline constexpr QColor teal = argb(0xFF2DD4BF);      // own bubbles, direct avatars: the gradient's end
inline constexpr QColor cyan = argb(0xFF00F0FF);      // unread badges and highlights, the send button
inline constexpr QColor slate700 = argb(0xFF334155);  // others' bubbles: the gradient's end

// The student's records: the toolkit's named colours that their scores and
// marks are drawn in.
inline constexpr QColor materialBlue = argb(0xFF2196F3);    // a score of 70 or more
inline constexpr QColor materialPink = argb(0xFFE91E63);    // a slide assignment
inline constexpr QColor materialIndigo = argb(0xFF3F51B5);  // any other assignment
inline constexpr QColor darkRed = argb(0xFFB71C1C);         // deleting the account

} // namespace AppColors

// `color` with its opacity set to `opacity` (0 to 1), as the themes and the
// screens describe translucent colours ("white at opacity 0.05"). To fade a
// colour that is already translucent, multiply: withOpacity(c, c.alphaF() * 0.5).
inline QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(qBound<qreal>(0, opacity, 1));
    return color;
}

// `color` as a style-sheet colour, for the theme's style sheet.
inline QString cssColor(const QColor& color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(QString::number(color.alphaF(), 'f', 3));
}
