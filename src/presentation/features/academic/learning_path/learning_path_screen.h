#pragma once

#include "domain/records/batch_record.h"
#include "presentation/features/academic/learning_path/learning_path_rules.h"
#include "widgets/page_scaffold.h"

#include <functional>

class AsyncView;
class IconButton;
class LearningPathModel;
class SyllabusTree;

// The syllabus of a batch's course as a tree of chapters, topics and
// sub-topics; every node opens its videos, its slides and its practice
// questions, and tutors and administrators give its resources to the batch
// or one student. The title bar's action switches between buttons on each
// row and resource lists under expanded nodes. Embedded in a dashboard it
// keeps its title bar, draws no background, and its back arrow runs `onBack`.
class LearningPathScreen : public PageScaffold {
    Q_OBJECT

public:
    LearningPathScreen(const BatchRecord& batch, bool isEmbedded = false, std::function<void()> onBack = {},
                              QWidget* parent = nullptr);

    // Made when the screen is first shown (it reads the signed-in user's role).
    LearningPathModel* model() const { return m_model; }
    SyllabusTree* tree() const { return m_tree; }
    IconButton* modeButton() const { return m_mode; }
    AsyncView* view() const { return m_view; }

    // What a node's action does (the tree's buttons and lists call it).
    void runAction(const SyllabusNode& node, LearningPath::NodeAction action);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void viewVideos(const SyllabusNode& node);
    void viewSlides(const SyllabusNode& node);
    void takePracticeTest(const SyllabusNode& node);
    void openAssignDialog(const SyllabusNode& node);

    BatchRecord m_batch;
    LearningPathModel* m_model = nullptr;
    IconButton* m_mode;
    SyllabusTree* m_tree;
    AsyncView* m_view;
    bool m_built = false;
    bool m_shownMode = false;
};
