#pragma once

#include "domain/records/batch_record.h"
#include "domain/records/user_record.h"

#include "widgets/page_scaffold.h"

#include <QList>

#include <optional>

class MentorBatchCard;
class StaffBatchList;
class ThemedLabel;

// The mentor's home, the same page at every width: a screen titled "Mentor
// Dashboard" (with the chat, the schedules and the sign-out) whose body is one
// column at most 1000 pixels wide, centred: the greeting from the signed-in
// user's name, "My Class Schedules" and a card per batch of the profile.
// Everything it opens is pushed.
class MentorDashboard : public PageScaffold {
    Q_OBJECT

public:
    explicit MentorDashboard(QWidget* parent = nullptr);

    // The cards built so far: the first screenful at once, the rest soon after.
    QList<MentorBatchCard*> cards() const;
    // The centred column.
    QWidget* column() const { return body(); }

    // A batch card's buttons.
    void openBatchScreen(const QString& label, const BatchRecord& batch);
    // The sign-out confirmation, then the sign-out.
    void handleLogout();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    QWidget* makeCard(const BatchRecord& batch, int index);

    ThemedLabel* m_name;
    StaffBatchList* m_batches;
    std::optional<UserProfile> m_shownProfile;
    bool m_rendered = false;
    bool m_attached = false;
};
