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
//     new LatexRichText(text, FontTokens::answerOption.withColor(theme.textColor()));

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
namespace FontTokens {

constexpr FontStyle outfit(int pixelSize, QFont::Weight weight = QFont::Normal)
{
    return {Typeface::outfit, pixelSize, weight, (pixelSize * 4 + 2) / 3};
}
constexpr FontStyle spaceGrotesk(int pixelSize, QFont::Weight weight = QFont::Bold)
{
    return {Typeface::spaceGrotesk, pixelSize, weight, (pixelSize * 4 + 2) / 3};
}

// Sign-in, the splash, the home screens.
inline constexpr FontStyle splashTitle = spaceGrotesk(32);
inline constexpr FontStyle homeTitle = spaceGrotesk(32);
inline constexpr FontStyle brandTitle = outfit(34, QFont::Bold);          // "KORVANI MATH LEARNING"
inline constexpr FontStyle brandTagline = outfit(17);                     // the line under it
inline constexpr FontStyle brandMark = outfit(13, QFont::DemiBold);       // "Powered by AI"
inline constexpr FontStyle dividerText = outfit(13, QFont::Medium);       // "New Student?"
inline constexpr FontStyle link = outfit(14, QFont::DemiBold);            // "Forgot Password?"
inline constexpr FontStyle signIn = spaceGrotesk(17);
inline constexpr FontStyle secondaryAction = spaceGrotesk(16, QFont::DemiBold);  // "Start Assessment Test"

// Dialogs and sheets.
inline constexpr FontStyle dialogTitle = outfit(20, QFont::Bold);
inline constexpr FontStyle dialogTitleSemiBold = outfit(20, QFont::DemiBold);
inline constexpr FontStyle dialogHeading = outfit(18, QFont::DemiBold);
inline constexpr FontStyle releaseNotesHeading = spaceGrotesk(15);        // "What's New:"
inline constexpr FontStyle dialogActionQuiet = outfit(14, QFont::Medium); // "Later"
inline constexpr FontStyle dialogActionStrong = outfit(14, QFont::Bold);  // "Update Now"
inline constexpr FontStyle sheetTitle = spaceGrotesk(21);
inline constexpr FontStyle sheetSubtitle = outfit(13);
inline constexpr FontStyle barHint = outfit(14, QFont::Bold);             // a hint on the message bar

// Fields and forms.
inline constexpr FontStyle fieldLabel = outfit(12);                       // the label floating on a field's outline
inline constexpr FontStyle fieldMessage = outfit(12);                     // the message under a field
inline constexpr FontStyle errorText = outfit(14, QFont::Medium);         // the red box above a form
inline constexpr FontStyle formSection = outfit(16, QFont::DemiBold);
inline constexpr FontStyle titleBarAction = outfit(16, QFont::Bold);      // "Save" in a title bar
inline constexpr FontStyle emptyText = outfit(16);                        // a list with nothing in it
inline constexpr FontStyle statusMessage = outfit(16);                    // a page's one message

// Cards of the lists.
inline constexpr FontStyle cardTitle = outfit(16, QFont::Bold);
inline constexpr FontStyle cardText = outfit(16, QFont::Medium);          // a question's text
inline constexpr FontStyle cardScore = outfit(16, QFont::Bold);
inline constexpr FontStyle cardMeta = outfit(14, QFont::DemiBold);        // a state, a count
inline constexpr FontStyle cardSection = outfit(14, QFont::DemiBold);     // "Options:" inside a card
inline constexpr FontStyle cardButton = outfit(14, QFont::DemiBold);
inline constexpr FontStyle cardStrong = outfit(14, QFont::Bold);
inline constexpr FontStyle cardDetail = outfit(13);
inline constexpr FontStyle cardDetailMedium = outfit(13, QFont::Medium);
inline constexpr FontStyle cardSmall = outfit(12);
inline constexpr FontStyle cardSmallMedium = outfit(12, QFont::Medium);
inline constexpr FontStyle cardTag = outfit(12, QFont::Bold);
inline constexpr FontStyle submissionBadge = outfit(15, QFont::Bold);
inline constexpr FontStyle checklistTitle = outfit(15, QFont::Medium);   // a question in an exam's checklist

// The timed exam.
inline constexpr FontStyle examTimer = spaceGrotesk(16);
inline constexpr FontStyle examTimerNote = outfit(11);
inline constexpr FontStyle stripHeading = outfit(14, QFont::DemiBold);   // "Questions" over the chips
inline constexpr FontStyle chipNumberCurrent = outfit(14, QFont::Bold);  // the chip shown (the others: body)
inline constexpr FontStyle questionNumber = outfit(15, QFont::Bold);     // the number in its square
inline constexpr FontStyle questionText = outfit(17, QFont::Medium);
inline constexpr FontStyle summaryNumber = spaceGrotesk(24);              // the figures before submitting

// The assessment run.
inline constexpr FontStyle registrationTitle = spaceGrotesk(26);
inline constexpr FontStyle questionCounter = spaceGrotesk(20);           // "Question 3 of 10"
inline constexpr FontStyle runScore = outfit(17, QFont::Bold);
inline constexpr FontStyle runQuestion = outfit(20, QFont::Bold);
inline constexpr FontStyle correctAnswer = outfit(15, QFont::Bold);
inline constexpr FontStyle resultScore = spaceGrotesk(30);
inline constexpr FontStyle resultScoreCaption = outfit(16, QFont::DemiBold);

// The answer inputs.
inline constexpr FontStyle answerOption = outfit(16, QFont::Medium);     // an option, a blank's choice, a formula
inline constexpr FontStyle answerHint = outfit(16);                      // an empty blank's hint
inline constexpr FontStyle answerPrefix = outfit(16, QFont::Bold);
inline constexpr FontStyle answerNote = outfit(12, QFont::Medium);       // the hint under a short answer
inline constexpr FontStyle shortAnswer = outfit(16, QFont::Medium);      // the short-answer field
inline constexpr FontStyle blankAnswer = outfit(15, QFont::Bold);        // a typed blank in a text
inline constexpr FontStyle inlineMath = outfit(13, QFont::Medium);       // a formula blank in a text
inline constexpr FontStyle sequenceItem = outfit(13, QFont::DemiBold);   // an item being ordered or matched
inline constexpr FontStyle tableHeader = outfit(14, QFont::Bold);
inline constexpr FontStyle canvasPoint = outfit(9, QFont::Bold);         // a point's name on the canvas

// The question editor.
inline constexpr FontStyle editorTitle = outfit(19, QFont::Bold);
inline constexpr FontStyle editorHeading = outfit(15, QFont::Bold);
inline constexpr FontStyle editorNote = outfit(13);
inline constexpr FontStyle editorChip = outfit(11, QFont::Bold);         // a variation's type
inline constexpr FontStyle aiPanelTitle = outfit(17, QFont::Bold);
inline constexpr FontStyle cellCaption = outfit(13);                     // "Input?" in a table's cell
inline constexpr FontStyle pointMarker = outfit(9, QFont::Bold);         // a point's name over the figure

// The label editor.
inline constexpr FontStyle editorHint = outfit(13);
inline constexpr FontStyle editorCaption = outfit(13, QFont::Medium);

// The assistant.
inline constexpr FontStyle notice = outfit(14, QFont::DemiBold);
inline constexpr FontStyle holdToSpeak = outfit(14, QFont::DemiBold);
inline constexpr FontStyle quickChip = outfit(14, QFont::Medium);

// The writing pad.
inline constexpr FontStyle padBanner = outfit(13, QFont::Bold);
inline constexpr FontStyle padNotice = outfit(13, QFont::DemiBold);
inline constexpr FontStyle padHint = outfit(12, QFont::Medium);
inline constexpr FontStyle padButton = outfit(13, QFont::DemiBold);

// The date picker.
inline constexpr FontStyle datePickerHeadline = outfit(28, QFont::DemiBold);   // the chosen day over the month

// The administration.
inline constexpr FontStyle statCount = spaceGrotesk(30);                  // a count on the home's cards
inline constexpr FontStyle chartLabel = outfit(12);                       // the values and periods of a chart
inline constexpr FontStyle adminMenuTitle = spaceGrotesk(20);             // "Korvani Admin"
inline constexpr FontStyle consoleTab = outfit(14, QFont::DemiBold);      // the console's tabs

// The chat.
inline constexpr FontStyle chatName = outfit(16, QFont::Bold);           // a chat's name in the list
inline constexpr FontStyle chatTime = outfit(12);                        // the last message's time in the list
inline constexpr FontStyle chatPreview = outfit(14);                     // the last message in the list
inline constexpr FontStyle chatPreviewUnread = outfit(14, QFont::DemiBold);
inline constexpr FontStyle avatarInitial = outfit(20, QFont::Bold);      // a chat's letter in its avatar
inline constexpr FontStyle unreadBadge = outfit(10, QFont::Bold);        // the unread count on its badge
inline constexpr FontStyle messageSender = outfit(12);                   // another's name over a bubble
inline constexpr FontStyle messageTime = outfit(10);                     // the time under a message

// TeX: a rich text given no size, the math keyboard's field and keys.
inline constexpr FontStyle richTextDefault = outfit(16);
inline constexpr FontStyle mathField = outfit(17);
inline constexpr FontStyle keypadKey = outfit(19);

} // namespace FontTokens
