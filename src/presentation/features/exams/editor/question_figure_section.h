#pragma once

#include <QWidget>

class QuestionEditorModel;
class QPushButton;
class QVBoxLayout;

// The figure of the question in a panel of its own: a preview with a remove
// button, "Choose SVG or Image File" (its upload), and for an SVG figure
// "Edit Labels (n)", which opens the label editor on a 4:3 box.
class QuestionFigureSection : public QWidget {
    Q_OBJECT

public:
    explicit QuestionFigureSection(QuestionEditorModel& model, QWidget* parent = nullptr);

    QPushButton* chooseButton() const { return m_choose; }
    QPushButton* labelsButton() const { return m_labels; }
    QWidget* preview() const { return m_preview; }

    // Opens the label editor; its result replaces the labels, its back arrow keeps them.
    void editLabels();

private:
    void refresh();

    QuestionEditorModel& m_model;
    QVBoxLayout* m_layout;
    QWidget* m_preview = nullptr;
    QPushButton* m_choose;
    QPushButton* m_labels;
    QString m_shownImage;
    bool m_shownSvg = false;
};
