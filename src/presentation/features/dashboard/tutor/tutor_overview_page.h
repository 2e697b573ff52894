#pragma once

#include "domain/records/batch_record.h"
#include "domain/records/user_record.h"

#include <QList>
#include <QWidget>

#include <optional>

class QScrollArea;
class InfoChip;
class StaffBatchList;
class ThemedLabel;
class TutorBatchCard;
class StaffActionGrid;

// The tutor's overview page, in a vertical scroll view: the welcome card with
// the tutor's name and number of batches, the quick actions, and the batches
// of the signed-in user's profile (a spinner while it has not arrived, a box
// when there are none). It follows the profile as AuthProvider changes and
// reports what was pressed; the dashboard decides where it opens.
class TutorOverviewPage : public QWidget {
    Q_OBJECT

public:
    explicit TutorOverviewPage(bool isWide, QWidget* parent = nullptr);

    // The batch cards share their buttons' width (wide) or scroll them (narrow).
    void setWide(bool isWide);
    // The cards built so far: the first screenful at once, the rest soon after.
    QList<TutorBatchCard*> cards() const;
    StaffActionGrid* quickActions() const { return m_grid; }

Q_SIGNALS:
    // "Question Bank", "Assessments", "Schedules" or "Assignments".
    void quickActionChosen(const QString& label);
    void exploreSyllabus(const BatchRecord& batch);
    // A batch screen by its button's label: "Worksheets", "Notes", "Exams", "Tutorials", "Performances".
    void batchActionChosen(const QString& label, const BatchRecord& batch);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    QWidget* makeCard(const BatchRecord& batch, int index);
    QWidget* heading(const QString& text);

    bool m_wide;
    ThemedLabel* m_name;
    InfoChip* m_count = nullptr;
    class QHBoxLayout* m_welcomeRow = nullptr;
    StaffActionGrid* m_grid;
    StaffBatchList* m_batches;
    std::optional<UserProfile> m_shownProfile;
    bool m_rendered = false;
    bool m_attached = false;
};

// The four quick actions in a grid that scrolls with the page: four columns
// when it is wider than 600 pixels, else two; tiles half again as wide as high.
class StaffActionGrid : public QWidget {
    Q_OBJECT

public:
    explicit StaffActionGrid(QWidget* parent = nullptr);

    int columns() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void chosen(const QString& label);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QWidget*> m_tiles;
};
