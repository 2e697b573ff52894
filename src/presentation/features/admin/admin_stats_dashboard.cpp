#include "presentation/features/admin/admin_stats_dashboard.h"

AdminStatsDashboard::AdminStatsDashboard(QWidget* parent) : RoleHomePlaceholder(QStringLiteral("Administrator"), parent)
{
}
