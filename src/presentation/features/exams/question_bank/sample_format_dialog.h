#pragma once

#include <QDialog>

class QPlainTextEdit;

// The sample of the bulk question text format, selectable, with two ways to
// copy it to the clipboard: the icon by the title (the dialog stays open)
// and the "Copy Format" button (the dialog closes).
class SampleFormatDialog : public QDialog {
    Q_OBJECT

public:
    explicit SampleFormatDialog(QWidget* parent = nullptr);

    // Opens the dialog over the window of `context`.
    static SampleFormatDialog* open(const QWidget* context);

private:
    void copy();

    QPlainTextEdit* m_sample;
};
