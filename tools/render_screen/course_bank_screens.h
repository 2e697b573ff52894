#pragma once

class ScreenDriver;

// The course question bank, its form and bulk upload, and the exam list of a
// batch, over canned data from a server of the renderer's own.
namespace CourseBankScreens {

enum class BankView { all, filtered, noCourses };
void showQuestionBank(ScreenDriver& d, BankView view);

enum class FormView { newQuestion, editChoice, trueFalse };
void showQuestionForm(ScreenDriver& d, FormView view);

void showBulkUpload(ScreenDriver& d, bool parsed);
void showSampleFormat(ScreenDriver& d);

// The exam list as `role` sees it ("TUTOR", "STUDENT", "MENTOR").
void showExams(ScreenDriver& d, const char* role);
void showExamDialog(ScreenDriver& d, bool editing);

} // namespace CourseBankScreens
