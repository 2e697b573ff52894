#pragma once

class ScreenDriver;

// The timed exam and its results, over canned data from a server of the
// renderer's own.
namespace ExamScreens {

enum class TakingView { start, shortAnswer, nearDeadline, confirmation, alreadySubmitted };
void showTaking(ScreenDriver& d, TakingView view);

void showResults(ScreenDriver& d, bool grading);

} // namespace ExamScreens
