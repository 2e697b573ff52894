#pragma once

#include "domain/records/assessment_question.h"

#include <QColor>
#include <QString>
#include <QUrl>

// The texts of a graded question and a finished run: the correct answer a
// wrong answer is shown, the result band, and the WhatsApp message.
namespace AssessmentResults {

// What the feedback banner shows after "Correct Answer: ", by type.
QString correctAnswerText(const AssessmentQuestion& question);

// The banner's text as it is typeset: a TeX text without "$" is wrapped in "$".
QString correctAnswerDisplay(const AssessmentQuestion& question);

struct Band {
    enum class Icon { trophy, thumbsUp, halfStar };
    Icon icon;
    QColor color;
    QString title;
    QString message;
};
// The band of a percentage: 80 or more, 50 or more, below 50.
Band bandFor(double percentage);

// "Hello <name>!" … "My Score: s / n (p%)" … "Thank you!".
QString whatsAppText(const QString& name, int grade, int score, int totalQuestions);
// The number as WhatsApp reads it: "+" and blanks removed; "91" put in front
// of a ten-character number that does not begin with it.
QString whatsAppNumber(const QString& typed);
// The click-to-chat address: `base` (the host), the number as one
// percent-encoded path segment, and the text as the "text" query value.
QUrl whatsAppUrl(const QString& base, const QString& number, const QString& text);

inline const QString whatsAppBase = QStringLiteral("https://wa.me");

} // namespace AssessmentResults
