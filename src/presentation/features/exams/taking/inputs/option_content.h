#pragma once

#include "domain/records/assessment_question.h"
#include "widgets/latex_rich_text.h"
#include "widgets/theme/typography.h"

#include <QSize>

class QBoxLayout;
class QWidget;

// What an option, ordered item or matching item shows: its text through
// LatexRichText and its picture, each only when it has one.
namespace OptionContent {

// The style of option texts (or of `font`) in the theme's text colour at `context`.
TextStyle optionText(const QWidget* context, const FontStyle& font = FontTokens::answerText);

// Adds the text (stretching) and then the picture of `size` to `row`.
void addTextAndPicture(QBoxLayout* row, const QuestionOption& option, const TextStyle& style, const QSize& size);

// The text of `option`, or none when it has no text.
LatexRichText* textOf(const QuestionOption& option, const TextStyle& style);
// The picture of `option` `height` pixels high (and `width` wide when given),
// or none when it has no picture.
QWidget* pictureOf(const QuestionOption& option, int height, int width = -1);

} // namespace OptionContent
