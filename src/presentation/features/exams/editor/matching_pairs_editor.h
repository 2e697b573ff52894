#pragma once

#include <QWidget>

class QuestionEditorModel;

// The pairs of a MATCHING question: one card per pair with the left item and
// the right item that belongs to it side by side, each with its text and
// picture, and a delete button while two or more pairs are left.
class MatchingPairsEditor : public QWidget {
    Q_OBJECT

public:
    explicit MatchingPairsEditor(QuestionEditorModel& model, QWidget* parent = nullptr);
};
