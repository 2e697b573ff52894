/*
 * Declares the mentor's home screen on top of the role placeholder home.
 */
#pragma once

#include "presentation/features/dashboard/role_home_placeholder.h"

// The mentor's home screen.
class MentorDashboard : public RoleHomePlaceholder {
    Q_OBJECT

public:
    explicit MentorDashboard(QWidget* parent = nullptr);
};
