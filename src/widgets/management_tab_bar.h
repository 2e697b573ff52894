#pragma once

#include "widgets/icons.h"

#include <QTabBar>

// The tabs under the title of a managing screen (the assessments manager,
// the schedules, the console's users): each tab an icon and a label sharing
// the width, the chosen one in the accent over an indigo underline. Keys,
// clicks and focus are QTabBar's.
class ManagementTabBar : public QTabBar {
    Q_OBJECT

public:
    explicit ManagementTabBar(QWidget* parent = nullptr);

    int addTab(AppIcon icon, const QString& label);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QList<AppIcon> m_icons;
};
