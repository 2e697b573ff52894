#pragma once

#include <QWidget>

// The placement test, opened from the sign-in screen. For now a page with its
// title and a way back: it closes without a result, so the test counts as not
// finished.
class AssessmentTakingScreen : public QWidget {
    Q_OBJECT

public:
    explicit AssessmentTakingScreen(QWidget* parent = nullptr);
};
