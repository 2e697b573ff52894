#pragma once

#include "domain/records/batch_record.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Every screen the student's dashboard leads to, made in one place.
namespace StudentDestinations {

// The batch screens by the dashboard's keys: "Worksheets", "notes", "exams",
// "tutorials", "learning_path". Null for any other key.
QWidget* batchScreen(const QString& key, const BatchRecord& batch, bool isEmbedded, std::function<void()> onBack);

QWidget* schedules(bool isEmbedded);
// The learning path of `batch` as the side menu shows it: embedded, without a back arrow.
QWidget* learningPath(const BatchRecord& batch, bool isEmbedded);
QWidget* assignments(bool isEmbedded);
QWidget* chatList(bool isEmbedded);

} // namespace StudentDestinations
