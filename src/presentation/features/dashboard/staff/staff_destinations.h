#pragma once

#include "domain/records/batch_record.h"

#include <functional>

class QWidget;

// Every screen the tutor's and the mentor's dashboards open, made in one place.
namespace StaffDestinations {

QWidget* questionBank(bool isEmbedded, std::function<void()> onBack = {});
QWidget* assessments(bool isEmbedded, std::function<void()> onBack = {});
QWidget* schedules(bool isEmbedded);
QWidget* chatList(bool isEmbedded);
// The tutor's assignments as the content area shows them: no frame of their own.
QWidget* managedAssignments();
// The tutor's assignments on a page of their own, titled "Assignments", with a back arrow.
QWidget* managedAssignmentsPage();

QWidget* learningPath(const BatchRecord& batch, bool isEmbedded, std::function<void()> onBack = {});
QWidget* worksheets(const BatchRecord& batch);
QWidget* notes(const BatchRecord& batch);
QWidget* exams(const BatchRecord& batch);
QWidget* tutorials(const BatchRecord& batch);
QWidget* performances(const BatchRecord& batch);

} // namespace StaffDestinations
