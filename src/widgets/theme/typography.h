#pragma once

#include "domain/text_style.h"

#include <QColor>
#include <QFont>

// The type scale of the client. A screen asks for a text role, or for a
// named token where it needs a size no role has; it never writes a font size
// of its own:
//
//     title->setFont(AppFonts::font(TextRole::title));
//     painter.setFont(AppFonts::font(FontTokens::examTimer));
//     new LatexRichText(text, FontTokens::answerText.withColor(theme.textColor()));

// The typefaces: "Outfit" for running text, "Space Grotesk" for display
// texts, the system's fixed-pitch face for text typed in a format.
enum class Typeface { outfit, spaceGrotesk, monospace };

// One text look: face, pixel size, weight and the distance from one baseline
// to the next for text laid out by hand.
struct FontStyle {
    Typeface face = Typeface::outfit;
    int pixelSize = 14;
    QFont::Weight weight = QFont::Normal;
    int lineHeight = 20;

    // The look as the style of a rich TeX text (LatexRichText), in `color`.
    TextStyle withColor(const QColor& color) const { return {color, qreal(pixelSize), int(weight)}; }

    constexpr bool operator==(const FontStyle&) const = default;
};

// The roles a text plays on screen.
enum class TextRole {
    display,    // the title of a page that stands alone: sign-in, recovery, results
    title,      // the title bar of a screen, the title of a dialog
    heading,    // a heading inside a page, a sheet or a card
    body,       // running text; the application's own font
    bodyLarge,  // messages, explanations, options, field text
    label,      // a short emphasised text: tabs, instructions, captions over values
    caption,    // small print: captions under numbers, chips, badges
    button,     // the text of a button
    mono,       // text typed in a fixed format
};

constexpr FontStyle fontStyleOf(TextRole role)
{
    switch (role) {
    case TextRole::display: return {Typeface::spaceGrotesk, 28, QFont::Bold, 36};
    case TextRole::title: return {Typeface::spaceGrotesk, 22, QFont::Bold, 28};
    case TextRole::heading: return {Typeface::outfit, 18, QFont::Bold, 24};
    case TextRole::body: return {Typeface::outfit, 14, QFont::Normal, 20};
    case TextRole::bodyLarge: return {Typeface::outfit, 15, QFont::Normal, 22};
    case TextRole::label: return {Typeface::outfit, 15, QFont::DemiBold, 20};
    case TextRole::caption: return {Typeface::outfit, 12, QFont::DemiBold, 16};
    case TextRole::button: return {Typeface::outfit, 15, QFont::DemiBold, 20};
    case TextRole::mono: return {Typeface::monospace, 13, QFont::Normal, 18};
    }
    return {};
}

// Sizes the screens fix that no role has, each named by what it is for.
// Tokens of one size and weight share a name where their texts are of one
// kind; a second name for the same look marks a different kind of text.
namespace FontTokens {

// The tokens below are made with these, and nothing else is: a screen takes a
// token or a role, never a size of its own.
namespace make {
constexpr FontStyle outfit(int pixelSize, QFont::Weight weight = QFont::Normal)
{
    return {Typeface::outfit, pixelSize, weight, (pixelSize * 4 + 2) / 3};
}
constexpr FontStyle spaceGrotesk(int pixelSize, QFont::Weight weight = QFont::Bold)
{
    return {Typeface::spaceGrotesk, pixelSize, weight, (pixelSize * 4 + 2) / 3};
}
} // namespace make

// Short texts and small print, on cards, rows, chips and controls everywhere.
// dates, captions, a field's label and message, a chart's values, a chat's times and senders
inline constexpr FontStyle smallPrint = make::outfit(12);
// a chip's text, a rating, the hint under an answer or on the writing pad
inline constexpr FontStyle smallNote = make::outfit(12, QFont::Medium);
// a tag or a pill on a card
inline constexpr FontStyle cardTag = make::outfit(12, QFont::Bold);
// a variation's type, the names under the bars of the performance chart
inline constexpr FontStyle tinyLabel = make::outfit(11, QFont::Bold);
// a card's second line, a note, a hint, a cell's caption
inline constexpr FontStyle detail = make::outfit(13);
// such a line a shade stronger: a card's course or link, a menu's row, "New Student?"
inline constexpr FontStyle detailMedium = make::outfit(13, QFont::Medium);
// "Powered by AI", the writing pad's notice and buttons, an item being ordered or matched
inline constexpr FontStyle smallLabel = make::outfit(13, QFont::DemiBold);
// a card's button, state or section heading, a link, a tab, a notice, an unread chat's last message
inline constexpr FontStyle compactLabel = make::outfit(14, QFont::DemiBold);
// a value or a name made strong, a table's header, the chip of the question shown, "Update Now"
inline constexpr FontStyle strongText = make::outfit(14, QFont::Bold);
// "Later", the assistant's quick questions
inline constexpr FontStyle quietAction = make::outfit(14, QFont::Medium);
// the red box above a form
inline constexpr FontStyle errorText = make::outfit(14, QFont::Medium);
// a number or a grade on its badge
inline constexpr FontStyle badgeText = make::outfit(15, QFont::Bold);
// a page's one message: an error, a list with nothing in it
inline constexpr FontStyle pageMessage = make::outfit(16);

// Cards and rows of the lists.
// a card's or a row's name
inline constexpr FontStyle cardTitle = make::outfit(16, QFont::Bold);
// a figure on a card
inline constexpr FontStyle cardScore = make::outfit(16, QFont::Bold);
// a question's text on its card
inline constexpr FontStyle cardText = make::outfit(16, QFont::Medium);
// a person or a question in a checklist
inline constexpr FontStyle checklistTitle = make::outfit(15, QFont::Medium);
// the line a card leads with: the student's name, the amount due, the figures before submitting
inline constexpr FontStyle cardHeadline = make::spaceGrotesk(24);
// a month's attendance rate
inline constexpr FontStyle monthRate = make::outfit(22, QFont::Bold);
// a count on the administration's home, the score of a run
inline constexpr FontStyle largeFigure = make::spaceGrotesk(30);

// Dialogs, sheets, forms and menus.
inline constexpr FontStyle dialogTitle = make::outfit(20, QFont::Bold);
// the title of a notice or a tool in a lighter weight: the chat's suspension, the label editor
inline constexpr FontStyle dialogTitleSemiBold = make::outfit(20, QFont::DemiBold);
// the sample format's title
inline constexpr FontStyle dialogHeading = make::outfit(18, QFont::DemiBold);
inline constexpr FontStyle sheetTitle = make::spaceGrotesk(21);
// a section's heading in a form
inline constexpr FontStyle formSection = make::outfit(16, QFont::DemiBold);
// "Save" in a title bar
inline constexpr FontStyle titleBarAction = make::outfit(16, QFont::Bold);
// "What's New:"
inline constexpr FontStyle releaseNotesHeading = make::spaceGrotesk(15);
// "Korvani Admin", "Korvani Tutor"
inline constexpr FontStyle menuTitle = make::spaceGrotesk(20);
// "Korvani Student"
inline constexpr FontStyle studentMenuTitle = make::spaceGrotesk(18);
// the chosen day over the month
inline constexpr FontStyle datePickerHeadline = make::outfit(28, QFont::DemiBold);

// Sign-in and the splash.
inline constexpr FontStyle splashTitle = make::spaceGrotesk(32);
// "KORVANI MATH LEARNING" and the line under it
inline constexpr FontStyle brandTitle = make::outfit(34, QFont::Bold);
inline constexpr FontStyle brandTagline = make::outfit(17);
inline constexpr FontStyle signIn = make::spaceGrotesk(17);
// "Start Assessment Test"
inline constexpr FontStyle secondaryAction = make::spaceGrotesk(16, QFont::DemiBold);

// The timed exam and the assessment run.
inline constexpr FontStyle examTimer = make::spaceGrotesk(16);
inline constexpr FontStyle examTimerNote = make::outfit(11);
// the question of the timed exam
inline constexpr FontStyle questionText = make::outfit(17, QFont::Medium);
inline constexpr FontStyle registrationTitle = make::spaceGrotesk(26);
// "Question 3 of 10"
inline constexpr FontStyle questionCounter = make::spaceGrotesk(20);
inline constexpr FontStyle runScore = make::outfit(17, QFont::Bold);
// the question of the run
inline constexpr FontStyle runQuestion = make::outfit(20, QFont::Bold);
inline constexpr FontStyle resultScoreCaption = make::outfit(16, QFont::DemiBold);

// The answer inputs.
// an option, a blank's choice, a formula, the short answer
inline constexpr FontStyle answerText = make::outfit(16, QFont::Medium);
// an empty blank's hint
inline constexpr FontStyle answerHint = make::outfit(16);
// the text before the short answer
inline constexpr FontStyle answerPrefix = make::outfit(16, QFont::Bold);
// the correct answer shown, a blank typed in a text
inline constexpr FontStyle strongAnswer = make::outfit(15, QFont::Bold);
// a formula blank in a text
inline constexpr FontStyle inlineMath = make::outfit(13, QFont::Medium);
// a point's name on a figure, drawn or edited
inline constexpr FontStyle pointName = make::outfit(9, QFont::Bold);

// The question editor and the writing pad.
inline constexpr FontStyle editorTitle = make::outfit(19, QFont::Bold);
inline constexpr FontStyle editorHeading = make::outfit(15, QFont::Bold);
inline constexpr FontStyle aiPanelTitle = make::outfit(17, QFont::Bold);
inline constexpr FontStyle padBanner = make::outfit(13, QFont::Bold);

// The chat.
// a chat's letter in its avatar, the unread count on its badge, the time under a message
inline constexpr FontStyle avatarInitial = make::outfit(20, QFont::Bold);
inline constexpr FontStyle unreadBadge = make::outfit(10, QFont::Bold);
inline constexpr FontStyle messageTime = make::outfit(10);

// TeX: a rich text given no size, the math keyboard's field and keys.
inline constexpr FontStyle richTextDefault = make::outfit(16);
inline constexpr FontStyle mathField = make::outfit(17);
inline constexpr FontStyle keypadKey = make::outfit(19);

} // namespace FontTokens
