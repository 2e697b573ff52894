#pragma once

#include <QColor>

class QAbstractButton;
class QWidget;

// The looks the theme's style sheet gives a widget by its dynamic properties:
// one rule per button variant, shape and accent, one per surface. A screen
// names the look; it never writes a style sheet of its own:
//
//     Look::setButton(save, ButtonVariant::filled, ButtonShape::dialog);
//     Look::setButton(clear, ButtonVariant::text, ButtonShape::standard, Accent::danger);
//     Look::setSurface(scrollArea, Surface::clear);
//
// A look set before the widget is first shown costs nothing more; one changed
// later re-polishes the widget, once per change.

// What a button is for. A QPushButton without a variant is the outlined one
// on the card colour; setFlat(true) is the same as `text`.
enum class ButtonVariant {
    filled,       // the main action: the accent's fill, white text
    tonal,        // a side action beside content: a tint of the accent, framed; filled while checked
    outlined,     // the second action of a form: the accent's frame, no fill
    text,         // an action in a title bar or a dialog's row: accent text only
    destructive,  // an action that deletes or signs out: red text
    icon,         // an icon alone on a round, unfilled button
};

// A button's corners and padding.
enum class ButtonShape {
    standard,    // 20-pixel corners, 10 by 24 padding (the theme's own)
    form,        // a form's full-width button, 52 pixels high: 12-pixel corners
    pill,        // a text action in a 36-pixel stadium: a dialog's row, a title bar
    titleBar,    // a text action in a title bar, a little narrower
    stadium,     // a filled action in a 36-pixel stadium: a dialog's main action
    dialog,      // a dialog's main action: 10-pixel corners
    chip,        // a small framed action beside content
    link,        // a text link under a field
    compact,     // a small action beside a heading
    panel,       // an action in a side panel: 8-pixel corners
    examSubmit,  // the timed exam's submit button
};

// The colour a button or a tint is drawn in.
enum class Accent {
    primary,    // indigo
    secondary,  // light indigo
    success,    // green
    emerald,    // the exam list's green
    blue,
    orange,
    amber,
    danger,     // red
    error,      // red accent: the confirmations that sign out or delete an account
    neutral,    // dark grey: an action that cannot be taken yet
    slate,      // the dark card colour
    muted,      // the theme's text at 70 %
    onAccent,   // white, on a coloured bar
};

// Looks of widgets other than buttons.
enum class Surface {
    clear,        // no background: a scroll area over a backdrop and what it scrolls, a list
    bare,         // an editor inside a field that draws its own frame
    cell,         // the editor of a table's cell
    table,        // a table drawn over a card
    code,         // text typed in a fixed format, framed
    glassBox,     // a framed box of the glass colour
    tint,         // a box tinted with an accent
    tag,          // a small rounded label in an accent: a question's type, its marks
    popup,        // a small popup list
    sidePanel,    // the label editor's dark side panel
    divider,      // a one-pixel line
    thinScrollBar,  // the writing pad toolbar's scroll bar
    pillField,    // a text field with round ends: a conversation's message field
};

namespace Look {

void setButton(QAbstractButton* button, ButtonVariant variant, ButtonShape shape = ButtonShape::standard,
               Accent accent = Accent::primary);
void setSurface(QWidget* widget, Surface surface, Accent accent = Accent::primary);
// A label's text colour, for a colour no text tone has (a score, a figure in its accent).
void setTextColor(QWidget* widget, const QColor& color);

// The names the style sheet matches, for the theme.
const char* name(ButtonVariant variant);
const char* name(ButtonShape shape);
const char* name(Accent accent);
const char* name(Surface surface);

} // namespace Look
