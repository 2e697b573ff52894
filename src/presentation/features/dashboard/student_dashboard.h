#pragma once

#include "presentation/features/dashboard/role_home_placeholder.h"

// The student's home screen, also shown for any role the root does not know.
class StudentDashboard : public RoleHomePlaceholder {
    Q_OBJECT

public:
    explicit StudentDashboard(QWidget* parent = nullptr);

private:
    // The scratch canvas as a page of its own, until the screens that host it exist.
    void openWritingPad();
    // The math keyboard as a page of its own (temporary, like the writing pad's).
    void openMathKeyboard();
};
