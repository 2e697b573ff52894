#pragma once

#include <QFrame>

class AiVariationsModel;
class QVBoxLayout;
class QuestionEditorModel;

// The question editor's AI section in practice mode: a card headed "AI
// Similar Questions Generator" that shows the progress while the AI service
// works, the generate button (with a warning for geometric questions) while
// there are no variations, or the variation cards with "Clear /
// Regenerate". A view over the editor's AiVariationsModel: it draws its body
// afresh whenever the model changes. The cards, and each card's options,
// come in slices as the page scrolls.
class AiVariationPanel : public QFrame {
    Q_OBJECT

public:
    explicit AiVariationPanel(QuestionEditorModel& editor, QWidget* parent = nullptr);

    static constexpr int cardsPerSlice = 10;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildAIGenerationSection();
    QWidget* generatingBody();
    QWidget* emptyBody();
    QWidget* variationsBody();

    AiVariationsModel& m_model;
    QVBoxLayout* m_layout;
    QWidget* m_body = nullptr;
};
