#pragma once

#include "domain/records/batch_record.h"
#include "domain/records/exam.h"
#include "domain/records/user_record.h"

#include <optional>

// What one exam's card shows, decided by the signed-in role: a student
// starts an exam or sees it completed; a tutor edits exams and opens their
// results; any other role (and a user without a role) opens the results only.
struct ExamCard {
    enum class Main { none, startExam, viewResults };

    QString title;       // "Unknown Title" when the exam has none
    QString subject;     // "Subject: " and the course name
    QString duration;    // "Duration: 45 mins", the minutes held to Exam::minutes
    QString questions;   // "Questions: 10"
    bool completed = false;
    bool canEdit = false;
    Main main = Main::none;

    bool operator==(const ExamCard&) const = default;

    static ExamCard of(const Exam& exam, const BatchRecord& batch, const std::optional<UserRole>& role);
};

// Whether `role` may create and edit exams (the floating "+" and "Edit").
bool canAuthorExams(const std::optional<UserRole>& role);
