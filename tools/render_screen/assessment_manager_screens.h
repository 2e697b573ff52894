#pragma once

class ScreenDriver;

// The tutors' assessments manager over canned data from a server of the
// renderer's own: the questions of a grade with two cards expanded, a long
// list of them, a grade without questions, and the finished placement tests.
namespace AssessmentManagerScreens {

enum class View { questions, longList, submissions, emptyGrade };
void show(ScreenDriver& d, View view);

} // namespace AssessmentManagerScreens
