#pragma once

#include "widgets/icons.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>

class ActiveAssignmentsModel;
class QVBoxLayout;

// The attendance ring: a 100-pixel ring filled to the rate (clamped to 0 to
// 100) with the rate, one decimal and "%", over "Attendance".
class AttendanceRing : public QWidget {
    Q_OBJECT

public:
    explicit AttendanceRing(double percentage, QWidget* parent = nullptr);

    // The share of the ring filled, 0 to 1.
    double fill() const;
    QString percentageText() const;
    QSize sizeHint() const override { return {100, 100}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_percentage;
};

// One quick action: a glass tile with its icon in a tinted circle and the
// bold label below; a click anywhere runs it.
class QuickActionTile : public QWidget {
    Q_OBJECT

public:
    QuickActionTile(const QString& label, AppIcon icon, const QColor& color, QWidget* parent = nullptr);

    QString label() const { return m_label; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_label;
    AppIcon m_icon;
    QColor m_color;
    bool m_hovered = false;
};

// The quick actions in columns by the window's width (StudentLayout), 16
// pixels apart both ways, each tile as high as its width over the ratio.
class QuickActionGrid : public QWidget {
    Q_OBJECT

public:
    explicit QuickActionGrid(QWidget* parent = nullptr);

    void addTile(QuickActionTile* tile);
    const QList<QuickActionTile*>& tiles() const { return m_tiles; }
    int columns() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int windowWidth() const;
    void place();

    QList<QuickActionTile*> m_tiles;
    int m_placedColumns = 0;
};

// The card of the student's active assignments: a spinner box while they
// load, nothing at all when there are none (or the load failed), else the
// heading, "View All" and a row per assignment; a row and "View All" both run
// `onViewAll`.
class ActiveAssignmentsPreview : public QWidget {
    Q_OBJECT

public:
    explicit ActiveAssignmentsPreview(std::function<void()> onViewAll, QWidget* parent = nullptr);

    const ActiveAssignmentsModel& model() const { return *m_model; }

private:
    void render();

    std::function<void()> m_onViewAll;
    ActiveAssignmentsModel* m_model;
    QVBoxLayout* m_layout;
    QWidget* m_shown = nullptr;
};
