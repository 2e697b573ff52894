#pragma once

#include "domain/records/batch_record.h"

#include <QWidget>

class QBoxLayout;
class QVBoxLayout;

// The card of one of the tutor's batches: the header with the name, the
// course and the class time and days; the first eight students and how many
// more; "Explore Syllabus"; and the five buttons of the batch's screens,
// sharing the card's width in a wide window and scrolling sideways in a
// narrow one. It reports what was pressed; the dashboard opens it.
class TutorBatchCard : public QWidget {
    Q_OBJECT

public:
    TutorBatchCard(const BatchRecord& batch, bool isWide, QWidget* parent = nullptr);

    const BatchRecord& batch() const { return m_batch; }
    // The five buttons share the width (wide) or keep theirs in a row that scrolls.
    void setWide(bool isWide);

Q_SIGNALS:
    void exploreSyllabus();
    // "Worksheets", "Notes", "Exams", "Tutorials" or "Performances".
    void actionChosen(const QString& label);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* header();
    QWidget* students();
    QWidget* actionRow();

    BatchRecord m_batch;
    QVBoxLayout* m_column;
    class QHBoxLayout* m_actionLayout = nullptr;
    class QScrollArea* m_actionScroll = nullptr;
    QList<QWidget*> m_actionButtons;
    bool m_wide = false;
    bool m_arranged = false;
};
