#pragma once

#include "domain/records/course_record.h"
#include "widgets/card.h"

#include <functional>

class IconButton;
class QVariantAnimation;

// The action cluster in a course card's corner: a toggle ("more" closed,
// "close" open) that uncovers "Manage Syllabus", "Edit Course" and "Delete"
// over 300 ms. Pressing one of the three closes the row first, then runs it.
class AnimatedCourseActions : public QWidget {
    Q_OBJECT

public:
    AnimatedCourseActions(std::function<void()> onManageSyllabus, std::function<void()> onEdit,
                          std::function<void()> onDelete, QWidget* parent = nullptr);

    bool isExpanded() const { return m_isExpanded; }
    void setExpanded(bool expanded);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_isExpanded = false;
    QWidget* m_row;
    IconButton* m_toggle;
    QVariantAnimation* m_animation;
};

// One course of the courses tab: its name, the grade and subject when it has
// both, its description ("No description" without one) and its actions. A
// click elsewhere on the card opens the course's details.
class CourseCard : public Card {
    Q_OBJECT

public:
    CourseCard(const CourseRecord& course, QWidget* parent = nullptr);

    AnimatedCourseActions* actions() const { return m_actions; }

Q_SIGNALS:
    void opened();
    void manageSyllabus();
    void edit();
    void remove();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    AnimatedCourseActions* m_actions;
};
