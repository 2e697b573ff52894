#pragma once

#include "core/async/task.h"

#include <QDialog>
#include <QString>

#include <optional>

class MathField;

// "Insert Math Equation": one formula written with the math keyboard. The
// field starts with `startingTex` (empty when the TeX cannot be read, without
// a message); "Insert" gives the TeX the field last reported, the starting
// text while the formula is untouched; "Cancel", Escape or closing the window
// give nothing. The formula's controller lives and dies with the dialog.
class MathKeyboardDialog : public QDialog {
    Q_OBJECT

public:
    explicit MathKeyboardDialog(const QString& startingTex, QWidget* parent = nullptr);

    // What "Insert" gives now.
    QString pendingResult() const { return m_pendingResult; }
    MathField* field() const { return m_field; }

    // Shows the dialog modally over the window of `context`.
    static Task<std::optional<QString>> ask(const QWidget* context, const QString& startingTex);

    static inline const QString hint = QStringLiteral("Use math keyboard...");

private:
    MathField* m_field;
    QString m_pendingResult;
};
