/*
 * Builds the pieces an answer option shows: its text as a mouse-transparent LatexRichText and its
 * picture at a fixed height or size, each left out when the option has none. addTextAndPicture
 * puts them in a row, and a stretch takes the text's place when there is no text.
 */
#include "presentation/features/exams/taking/inputs/option_content.h"

#include "widgets/theme/theme_context_extension.h"
#include "widgets/svg_label_overlay.h"

#include <QBoxLayout>

namespace OptionContent {

TextStyle optionText(const QWidget* context, const FontStyle& font)
{
    // The font is recoloured with the text colour of the theme that applies at `context`.
    return font.withColor(ThemeContextExtension(context).textColor());
}

LatexRichText* textOf(const QuestionOption& option, const TextStyle& style)
{
    // Returning null lets callers skip options that have no text.
    if (option.text().isEmpty())
        return nullptr;
    auto* text = new LatexRichText(option.text(), style);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    return text;
}

QWidget* pictureOf(const QuestionOption& option, int height, int width)
{
    if (option.imageUrl().isEmpty())
        return nullptr;
    FigureView* picture = renderImageOrSvg(option.imageUrl(), option.isSvg());
    // With a width given, the picture gets a fixed size; otherwise only its height is fixed.
    if (width > 0)
        picture->setFixedSize(width, height);
    else
        picture->setFixedHeight(height);
    return picture;
}

void addTextAndPicture(QBoxLayout* row, const QuestionOption& option, const TextStyle& style, const QSize& size)
{
    // Without a text, the stretch still pushes the picture to the row's end.
    if (LatexRichText* text = textOf(option, style))
        row->addWidget(text, 1, Qt::AlignVCenter);
    else
        row->addStretch(1);
    if (QWidget* picture = pictureOf(option, size.height(), size.width()))
        row->addWidget(picture, 0, Qt::AlignVCenter);
}

} // namespace OptionContent
