#pragma once

#include <QWidget>

// Until the exam-taking and exam-results screens exist: a page with the
// exam's title and a way back.
class ExamPlaceholderPage : public QWidget {
    Q_OBJECT

public:
    explicit ExamPlaceholderPage(const QString& title, QWidget* parent = nullptr);
};
