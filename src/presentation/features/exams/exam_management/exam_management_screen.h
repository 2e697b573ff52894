#pragma once

#include "domain/records/batch_record.h"
#include "domain/records/exam.h"
#include "domain/records/user_record.h"
#include "presentation/features/exams/exam_management/exam_management_model.h"

#include "widgets/page_scaffold.h"

#include <functional>
#include <optional>

class CardListBody;
class CardListView;
class ExamCardDelegate;
class ExamListModel;
class FloatingActionButton;

// The exams of one batch, for every role: students start exams (or see them
// completed), tutors create and edit them, and everyone else opens their
// results. The role is read from the sign-in notifier each time the list is
// shown. A dashboard can show it embedded: then it draws no background of
// its own and its back arrow runs `onBack`.
class ExamManagementScreen : public PageScaffold {
    Q_OBJECT

public:
    explicit ExamManagementScreen(const BatchRecord& batch, bool isEmbedded = false, std::function<void()> onBack = {},
                                  QWidget* parent = nullptr);

    const QList<Exam>& exams() const { return m_state.exams(); }
    bool isLoading() const { return m_state.isLoading(); }
    CardListView* list() const { return m_list; }

    void fetchExams();
    // Fetches the course's questions behind a spinner, then opens the create
    // dialog (or, with an exam, the edit dialog).
    void showExamDialog(const std::optional<Exam>& exam);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void handleExamTap(const Exam& exam, const std::optional<UserRole>& role);
    std::optional<UserRole> role() const;

    ExamManagementModel m_state;
    bool m_entrancePlayed = false;
    bool m_fabShown = false;

    CardListView* m_list;
    CardListBody* m_body;
    ExamListModel* m_model;
    ExamCardDelegate* m_delegate;
    FloatingActionButton* m_add;
};
