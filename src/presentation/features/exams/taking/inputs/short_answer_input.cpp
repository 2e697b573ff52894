/*
 * Builds the short-answer input: an optional hint bubble above a panel holding the prefix, one
 * answer control and the suffix. The control is a MathBox with a keyboard button when the first
 * correct answer is TeX, and a BlankField otherwise. The math path writes answers through
 * MathAnswer::ask, while the typed path stores the whole text as a one-entry answer list on each
 * edit. updateHintVisibility shows or hides the bubble on the field's focus changes (caught by
 * eventFilter) and on edits. sync copies the first stored answer into the control and locks it
 * after submission.
 */
#include "presentation/features/exams/taking/inputs/short_answer_input.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "presentation/features/exams/taking/answer_input_context.h"
#include "presentation/features/exams/taking/inputs/answer_look.h"
#include "presentation/features/exams/taking/inputs/blank_field.h"
#include "presentation/features/exams/taking/inputs/math_answer.h"
#include "presentation/features/exams/taking/inputs/option_content.h"
#include "presentation/features/exams/taking/inputs/tag_widgets.h"
#include "presentation/features/exams/taking/inputs/tagged_text_input.h"
#include "widgets/icon_button.h"
#include "widgets/icon_view.h"
#include "widgets/latex_rich_text.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>

ShortAnswerInput::ShortAnswerInput(AnswerInputContext& context, QWidget* parent) : AnswerInput(context, parent)
{
    setObjectName(QStringLiteral("shortAnswer"));
    const AssessmentQuestion& question = context.currentQuestion();
    const ThemeContextExtension theme(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::xs);

    // Without a hint no bubble or animation is made and m_bubble stays null, which
    // updateHintVisibility checks first.
    if (!question.shortAnswerHint().isEmpty()) {
        auto* bubble = new AnswerBox;
        bubble->setObjectName(QStringLiteral("hintBubble"));
        bubble->setLook({withOpacity(AppColors::warning, 0.14), withOpacity(AppColors::warning, 0.45), 1, 12});
        auto* row = new QHBoxLayout(bubble);
        row->setContentsMargins(Spacing::sm, Spacing::xs, Spacing::sm, Spacing::xs);
        row->setSpacing(Spacing::xs);
        auto* bulb = new IconView(AppIcon::lightbulb, 18);
        bulb->setIconColor(AppColors::warning);
        row->addWidget(bulb, 0, Qt::AlignVCenter);
        row->addWidget(new LatexRichText(question.shortAnswerHint(), OptionContent::optionText(this, FontTokens::smallNote)), 1,
                       Qt::AlignVCenter);
        auto* fade = new QGraphicsOpacityEffect(bubble);
        bubble->setGraphicsEffect(fade);
        bubble->hide();
        // It fades in over 150 ms while growing to its height.
        m_bubbleIn = new QVariantAnimation(this);
        m_bubbleIn->setDuration(150);
        m_bubbleIn->setStartValue(0.0);
        m_bubbleIn->setEndValue(1.0);
        connect(m_bubbleIn, &QVariantAnimation::valueChanged, bubble, [bubble, fade](const QVariant& value) {
            const qreal t = value.toReal();
            fade->setOpacity(t);
            // The height cap follows the animation. For example, with a size hint 40 px high, t =
            // 0.5 caps the bubble at 20 px. At t = 1 the cap is lifted so the bubble can later
            // take any height.
            bubble->setMaximumHeight(t >= 1 ? QWIDGETSIZE_MAX : qCeil(t * bubble->sizeHint().height()));
        });
        layout->addWidget(bubble);
        m_bubble = bubble;
    }

    auto* panel = new AnswerBox;
    panel->setObjectName(QStringLiteral("answerRow"));
    panel->setLook(AnswerBox::neutral(panel, 14));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(10);
    if (!question.shortAnswerPrefix().isEmpty())
        row->addWidget(new LatexRichText(question.shortAnswerPrefix(), OptionContent::optionText(this, FontTokens::answerPrefix)), 0,
                       Qt::AlignVCenter);
    const QStringList correct = question.correctAnswers();
    // Only the first correct answer decides the control; with no correct answers the typed field
    // is used.
    if (!correct.isEmpty() && TaggedTextInput::isMathAnswer(correct.first())) {
        m_mathBox = new MathBox(mathPlaceholder, FontTokens::answerText);
        m_mathBox->setObjectName(QStringLiteral("mathAnswerBox"));
        m_mathBox->setFixedHeight(48);
        // A tap on the box and a click on the keyboard button both lead to openKeyboard, which
        // does nothing while locked.
        connect(m_mathBox, &MathBox::tapped, this, &ShortAnswerInput::openKeyboard);
        row->addWidget(m_mathBox, 1);
        auto* keyboard = new IconButton(AppIcon::calculate, IconButton::regular, keyboardTip);
        keyboard->setObjectName(QStringLiteral("openMathKeyboard"));
        keyboard->setIconColor(AnswerLook::chosen);
        keyboard->setFixedSize(44, 44);
        connect(keyboard, &QAbstractButton::clicked, this, &ShortAnswerInput::openKeyboard);
        row->addWidget(keyboard, 0, Qt::AlignVCenter);
        m_keyboard = keyboard;
    } else {
        m_field = new BlankField(fieldHint);
        m_field->setObjectName(QStringLiteral("shortAnswerField"));
        m_field->setFont(AppFonts::font(FontTokens::answerText));
        m_field->setFixedHeight(44);
        // The filter lets eventFilter see the field's focus changes, which decide whether the hint
        // shows.
        m_field->installEventFilter(this);
        // textEdited is emitted only for the user's own edits, not for text set by code, so
        // showing a stored answer does not write it back.
        connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (isLocked())
                return;
            // An emptied field leaves one empty entry.
            this->context().setCurrentAnswers({text});
            // The hint is rechecked because the answer may have just turned empty or non-empty.
            updateHintVisibility();
        });
        row->addWidget(m_field, 1);
    }
    if (!question.shortAnswerSuffix().isEmpty()) {
        row->addWidget(new LatexRichText(question.shortAnswerSuffix(),
                                         fontStyleOf(TextRole::label).withColor(theme.textColor70())),
                       0, Qt::AlignVCenter);
    }
    layout->addWidget(panel);
    sync();
}

bool ShortAnswerInput::eventFilter(QObject* watched, QEvent* event)
{
    // In the math variant m_field is null, so no watched object matches it.
    if (watched == m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        updateHintVisibility();
    // The event always goes on to the base filter and its result is returned; this filter consumes
    // nothing itself.
    return AnswerInput::eventFilter(watched, event);
}

void ShortAnswerInput::openKeyboard()
{
    // No entry index is passed here, whereas the tagged-text input passes the index of its blank.
    if (!isLocked())
        MathAnswer::ask(this, context(), std::nullopt);
}

void ShortAnswerInput::updateHintVisibility()
{
    // Nothing is done without a hint bubble, or in the math variant where there is no typed field.
    if (!m_bubble || !m_field)
        return;
    const QStringList answers = context().currentAnswers();
    // For example, focusing an empty field shows the hint, the first typed character hides it, and
    // erasing everything shows it again.
    const bool show = m_field->hasFocus() && (answers.isEmpty() || answers.first().isEmpty());
    // Returning when nothing changed keeps each keystroke from restarting the animation.
    if (show == m_showHint)
        return;
    m_showHint = show;
    if (show) {
        // The cap is zeroed before showing, so the bubble appears collapsed and the animation
        // grows it from nothing.
        m_bubble->setMaximumHeight(0);
        m_bubble->show();
        m_bubbleIn->start();
    } else {
        // Stopping first keeps a late animation frame from changing the hidden bubble's opacity or
        // height.
        m_bubbleIn->stop();
        m_bubble->hide();
    }
}

void ShortAnswerInput::sync()
{
    const QStringList answers = context().currentAnswers();
    const QString answer = answers.isEmpty() ? QString() : answers.first();
    const bool graded = context().hasSubmitted();
    if (m_field) {
        m_field->showText(answer);
        // setLocked is called only when the field's enabled state equals graded: an enabled field
        // after submission, or a disabled one before it.
        if (m_field->isEnabled() == graded)
            m_field->setLocked(graded);
    } else {
        m_mathBox->showTex(answer);
        m_mathBox->setLocked(graded);
        // The neutral look has a border 1.5 wide before grading and 1 after. Before grading, that
        // border is then replaced by the chosen accent while the fill is kept.
        m_mathBox->setLook(AnswerBox::neutral(m_mathBox, 10, graded ? 1 : 1.5));
        if (!graded)
            m_mathBox->setLook({m_mathBox->look().fill, AnswerLook::chosen, 1.5, 10});
        m_keyboard->setVisible(!graded);
    }
}
