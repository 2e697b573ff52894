/*
 * Declares the tutor's home, a RoleHomePlaceholder constructed from an optional parent.
 */
#pragma once

#include "presentation/features/dashboard/role_home_placeholder.h"

// The tutor's home screen.
class TutorDashboard : public RoleHomePlaceholder {
    Q_OBJECT

public:
    explicit TutorDashboard(QWidget* parent = nullptr);
};
