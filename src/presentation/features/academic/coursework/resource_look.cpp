/*
 * Picks the icon and colour for a learning-path action or an assignment type.
 */
#include "presentation/features/academic/coursework/resource_look.h"

#include "widgets/theme/colors.h"

const ResourceLook ResourceLook::studentOther{AppIcon::book, AppColors::blue};
const ResourceLook ResourceLook::tutorOther{AppIcon::assignment, AppColors::primary};

ResourceLook ResourceLook::of(LearningPath::NodeAction action)
{
    switch (action) {
    case LearningPath::NodeAction::videos:
        return {AppIcon::playCircle, AppColors::error};
    case LearningPath::NodeAction::slides:
        return {AppIcon::slideshow, AppColors::pink};
    case LearningPath::NodeAction::practice:
        return {AppIcon::assignmentDone, AppColors::emerald};
    case LearningPath::NodeAction::assign:
        return {AppIcon::addTask, AppColors::blue};
    }
    return {AppIcon::addTask, AppColors::blue};
}

// Video, slide and practice types reuse the matching action's look, so the two kinds of list
// always agree.
ResourceLook ResourceLook::of(AssignmentItemType type, const ResourceLook& other)
{
    switch (type) {
    case AssignmentItemType::video:
        return of(LearningPath::NodeAction::videos);
    case AssignmentItemType::slide:
        return of(LearningPath::NodeAction::slides);
    case AssignmentItemType::practiceQuestion:
        return of(LearningPath::NodeAction::practice);
    case AssignmentItemType::topic:
    // Topic and unknown types take the caller's fallback, which is the student's or the tutor's
    // look.
    case AssignmentItemType::unknown:
        return other;
    }
    // The trailing return covers values outside the enumerators.
    return other;
}
