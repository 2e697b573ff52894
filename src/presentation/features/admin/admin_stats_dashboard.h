#pragma once

#include "presentation/features/dashboard/role_home_placeholder.h"

// The administrator's home screen. It does not fetch the profile.
class AdminStatsDashboard : public RoleHomePlaceholder {
    Q_OBJECT

public:
    explicit AdminStatsDashboard(QWidget* parent = nullptr);
};
