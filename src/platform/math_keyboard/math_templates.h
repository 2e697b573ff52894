#pragma once

#include "platform/math_keyboard/math_formula.h"

// What a key inserts. A template is a row of atoms in which a selection slot
// takes the selected atoms and an argument slot takes the selection or, when
// nothing is selected, the operands just left of the caret; every empty row
// is a placeholder to fill. The typed keys and the on-screen keypad insert
// the same templates through MathFieldController::insert.
namespace MathKeyboard::Templates {

inline Row symbol(const QString& tex) { return {Atom::symbol(tex)}; }
inline Row product() { return symbol(QStringLiteral("\\cdot")); }
inline Row pi() { return symbol(QStringLiteral("\\pi")); }
// a/b: what precedes the caret becomes the numerator.
inline Row fraction() { return {Atom::fraction({Atom::argumentSlot()}, {})}; }
// a^b: the selection, if any, stays and takes the power.
inline Row power() { return {Atom::selectionSlot(), Atom::power({})}; }
inline Row squared() { return {Atom::selectionSlot(), Atom::power(symbol(QStringLiteral("2")))}; }
inline Row subscript() { return {Atom::selectionSlot(), Atom::subscript({})}; }
inline Row squareRoot() { return {Atom::squareRoot({Atom::selectionSlot()})}; }
inline Row parentheses() { return {Atom::parentheses({Atom::selectionSlot()})}; }

} // namespace MathKeyboard::Templates
