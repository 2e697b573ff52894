#pragma once

#include "presentation/features/academic/learning_path/learning_path_rules.h"

#include <QWidget>

#include <optional>

// One row of the learning path's tree, painted whole (so a syllabus of
// thousands of nodes costs one widget per row in view): the level's icon,
// the node's title, in compact mode the node's action buttons (each with its
// tooltip), and for chapters and topics the expand arrow. A click on an
// action runs it; a click elsewhere (or Enter) expands or collapses.
class SyllabusNodeRow : public QWidget {
    Q_OBJECT

public:
    enum class Level { chapter, topic, subTopic };

    SyllabusNodeRow(const SyllabusNode& node, Level level, QList<LearningPath::NodeAction> actions,
                    QWidget* parent = nullptr);

    const SyllabusNode& node() const { return m_node; }
    Level level() const { return m_level; }
    bool isExpandable() const { return m_level != Level::subTopic; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    const QList<LearningPath::NodeAction>& actions() const { return m_actions; }
    // Where the action's button is; empty when the row has none.
    QRect actionRect(LearningPath::NodeAction action) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void actionTriggered(LearningPath::NodeAction action);
    void expandedChanged(bool expanded);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::optional<LearningPath::NodeAction> actionAt(const QPoint& point) const;
    int rowHeight() const;

    SyllabusNode m_node;
    Level m_level;
    QList<LearningPath::NodeAction> m_actions;
    QString m_title;
    bool m_expanded = false;
    bool m_hovered = false;
    std::optional<LearningPath::NodeAction> m_hoveredAction;
    std::optional<LearningPath::NodeAction> m_pressedAction;
};

// A node's resources as dense rows ("Videos (2)", "Learning Slides (3)",
// "Practice Quiz (5 Qs)", "Assign Resource"), painted whole; a click on a row
// runs its action.
class NodeResourceList : public QWidget {
    Q_OBJECT

public:
    NodeResourceList(const SyllabusNode& node, QList<LearningPath::NodeAction> actions, QWidget* parent = nullptr);

    const QList<LearningPath::NodeAction>& actions() const { return m_actions; }
    QRect rowRect(LearningPath::NodeAction action) const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void actionTriggered(LearningPath::NodeAction action);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QList<LearningPath::NodeAction> m_actions;
    QStringList m_texts;
    int m_hovered = -1;
};
