/*
 * Turns a syllabus node's resources into the actions the learning path offers, the text each
 * action shows, and the choices of the assign sheet. actionsOf and assignChoicesOf test the node
 * in the same order (videos, slides, practice), so the buttons, the list rows and the assign sheet
 * list the resource kinds alike. The two due-date helpers give the assign sheet its starting date
 * and the text it shows for a date.
 */
#include "presentation/features/academic/learning_path/learning_path_rules.h"

namespace LearningPath {

QString actionText(NodeAction action)
{
    switch (action) {
    case NodeAction::videos:
        return QStringLiteral("Watch Videos");
    case NodeAction::slides:
        return QStringLiteral("View Slides");
    case NodeAction::practice:
        return QStringLiteral("Practice Quiz");
    case NodeAction::assign:
        return QStringLiteral("Assign Resource");
    }
    // The switch covers every enumerator, so this empty string is reached only for a value outside
    // the enum.
    return {};
}

QString listText(NodeAction action, const SyllabusNode& node)
{
    switch (action) {
    case NodeAction::videos:
        // The count comes straight from the node, so a node with two videos reads "Videos (2)".
        return QStringLiteral("Videos (%1)").arg(node.videoCount());
    case NodeAction::slides:
        return QStringLiteral("Learning Slides (%1)").arg(node.slideCount());
    case NodeAction::practice:
        return QStringLiteral("Practice Quiz (%1 Qs)").arg(node.practiceQuestionCount());
    case NodeAction::assign:
        return QStringLiteral("Assign Resource");
    }
    return {};
}

QList<NodeAction> actionsOf(const SyllabusNode& node, bool assigningStaff)
{
    QList<NodeAction> actions;
    if (node.hasVideos())
        actions.append(NodeAction::videos);
    if (node.hasSlides())
        actions.append(NodeAction::slides);
    if (node.hasPracticeQuestions())
        actions.append(NodeAction::practice);
    // Assign is appended last, so when present it is always the last button or list row.
    if (assigningStaff)
        actions.append(NodeAction::assign);
    return actions;
}

QList<AssignChoice> assignChoicesOf(const SyllabusNode& node)
{
    QList<AssignChoice> choices;
    if (node.hasVideos())
        choices.append({AssignmentItemType::video, QStringLiteral("Video")});
    if (node.hasSlides())
        choices.append({AssignmentItemType::slide, QStringLiteral("Slides")});
    if (node.hasPracticeQuestions())
        choices.append({AssignmentItemType::practiceQuestion, QStringLiteral("Practice Questions")});
    // Appended unconditionally, so even a node with no resources yields exactly one choice.
    choices.append({AssignmentItemType::topic, QStringLiteral("Whole Topic")});
    return choices;
}

// addDays moves the calendar date and keeps the clock time, so a value at 09:30 stays at 09:30,
// seven days later.
QDateTime defaultDueDate(const QDateTime& now) { return now.addDays(7); }

QString dueDateShown(const QDateTime& due)
{
    const QDate day = due.date();
    // The numbers are not padded: day 5 of month 3 shows as "5/3/" followed by the year.
    return QStringLiteral("%1/%2/%3").arg(day.day()).arg(day.month()).arg(day.year());
}

} // namespace LearningPath
