#pragma once

#include "presentation/features/exams/editor/editor_widgets.h"

class AiVariationsModel;

// One generated question in the AI section: its tick, "Variation #n" and a
// chip with its type; while ticked, its editable texts and its answers (the
// option ticks and texts of a choice question, the answer of a short-answer
// question, or the answers as read-only text). A view over the model, made
// afresh whenever the section redraws. The options come in slices as the
// page scrolls (a SliceLoader named "optionRows").
class AiVariationCard : public EditorCard {
    Q_OBJECT

public:
    AiVariationCard(AiVariationsModel& model, int index, QWidget* parent = nullptr);

    int index() const { return m_index; }

private:
    void addFields(AiVariationsModel& model, int index);
    void addChoices(AiVariationsModel& model, int index);

    int m_index;
};
