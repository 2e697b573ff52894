/*
 * Turns the named looks of look.h into dynamic properties that the application's style sheet
 * matches. setButton and setSurface pass property-and-value pairs to setLook, which writes only
 * the values that differ and re-polishes the widget and its already polished descendants so the
 * new values take effect. The name functions supply the strings written. setTextColor works apart
 * from the style sheet, overriding the palette's text roles directly.
 */
#include "widgets/theme/look.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QStyle>
#include <QWidget>

namespace {

// Sets the properties the style sheet matches. A widget already polished is
// polished again once, with what it holds (a rule may style the parts of a
// widget with the look, such as a table's header).
void setLook(QWidget* widget, std::initializer_list<std::pair<const char*, const char*>> properties)
{
    // A call that repeats the current look returns before any polishing, so setting the same look
    // on every rebuild costs only the comparisons.
    bool changed = false;
    for (const auto& [property, value] : properties) {
        const QVariant current = widget->property(property);
        // An unset property reads as an invalid QVariant and is always written; a set one is
        // compared as text, so "filled" against "filled" is skipped.
        if (current.isValid() && current.toString() == QLatin1String(value))
            continue;
        widget->setProperty(property, QString::fromLatin1(value));
        changed = true;
    }
    if (!changed)
        return;
    // findChildren returns every descendant, not just direct children, because a rule keyed on
    // this widget's property may style its inner parts.
    QList<QWidget*> polished{widget};
    polished += widget->findChildren<QWidget*>();
    for (QWidget* each : std::as_const(polished)) {
        // A widget not yet polished picks up the properties at its first polish, so it is left
        // alone here.
        if (!each->testAttribute(Qt::WA_WState_Polished))
            continue;
        // Unpolishing first makes the style drop what it applied before and match the rules again
        // against the new property values.
        each->style()->unpolish(each);
        each->style()->polish(each);
        // Widgets that keep their size hints drop them, as after a new style sheet.
        QEvent styleChange(QEvent::StyleChange);
        QCoreApplication::sendEvent(each, &styleChange);
    }
    widget->update();
}

} // namespace

namespace Look {

void setButton(QAbstractButton* button, ButtonVariant variant, ButtonShape shape, Accent accent)
{
    // All three properties go through one setLook call, so changing any of them triggers a single
    // re-polish, not one per property.
    setLook(button, {{"variant", name(variant)}, {"shape", name(shape)}, {"accent", name(accent)}});
}

void setSurface(QWidget* widget, Surface surface, Accent accent)
{
    setLook(widget, {{"surface", name(surface)}, {"accent", name(accent)}});
}

void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    // WindowText colours labels, Text colours editable text and ButtonText colours buttons, so one
    // call covers all three kinds of widget.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, color);
    widget->setPalette(palette);
}

const char* name(ButtonVariant variant)
{
    switch (variant) {
    case ButtonVariant::filled: return "filled";
    case ButtonVariant::tonal: return "tonal";
    case ButtonVariant::outlined: return "outlined";
    case ButtonVariant::text: return "text";
    case ButtonVariant::destructive: return "destructive";
    case ButtonVariant::icon: return "icon";
    }
    // A value outside the listed enumerators falls out of the switch and gets the empty name.
    return "";
}

const char* name(ButtonShape shape)
{
    switch (shape) {
    case ButtonShape::standard: return "standard";
    case ButtonShape::form: return "form";
    case ButtonShape::pill: return "pill";
    case ButtonShape::titleBar: return "titleBar";
    case ButtonShape::stadium: return "stadium";
    case ButtonShape::dialog: return "dialog";
    case ButtonShape::chip: return "chip";
    case ButtonShape::link: return "link";
    case ButtonShape::compact: return "compact";
    case ButtonShape::panel: return "panel";
    case ButtonShape::examSubmit: return "examSubmit";
    }
    return "";
}

const char* name(Accent accent)
{
    switch (accent) {
    case Accent::primary: return "primary";
    case Accent::secondary: return "secondary";
    case Accent::success: return "success";
    case Accent::emerald: return "emerald";
    case Accent::blue: return "blue";
    case Accent::orange: return "orange";
    case Accent::amber: return "amber";
    case Accent::danger: return "danger";
    case Accent::error: return "error";
    case Accent::neutral: return "neutral";
    case Accent::slate: return "slate";
    case Accent::muted: return "muted";
    case Accent::onAccent: return "onAccent";
    }
    return "";
}

const char* name(Surface surface)
{
    switch (surface) {
    case Surface::clear: return "clear";
    case Surface::bare: return "bare";
    case Surface::cell: return "cell";
    case Surface::table: return "table";
    case Surface::code: return "code";
    case Surface::glassBox: return "glassBox";
    case Surface::tint: return "tint";
    case Surface::tag: return "tag";
    case Surface::popup: return "popup";
    case Surface::sidePanel: return "sidePanel";
    case Surface::divider: return "divider";
    case Surface::thinScrollBar: return "thinScrollBar";
    case Surface::pillField: return "pillField";
    }
    return "";
}

} // namespace Look
