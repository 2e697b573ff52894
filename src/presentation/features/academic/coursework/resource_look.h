#pragma once

#include "domain/records/assignment.h"
#include "presentation/features/academic/learning_path/learning_path_rules.h"
#include "widgets/icons.h"

#include <QColor>

// How every list of the coursework screens draws a kind of resource: its
// icon and its colour.
struct ResourceLook {
    AppIcon icon;
    QColor color;

    // The learning path's actions: videos red, slides pink, practice green, assign blue.
    static ResourceLook of(LearningPath::NodeAction action);
    // An assignment's type; another type is `other` (a book in blue on the
    // student's list, an assignment in indigo on the tutor's).
    static ResourceLook of(AssignmentItemType type, const ResourceLook& other);
    static const ResourceLook studentOther;
    static const ResourceLook tutorOther;
};
