#pragma once

#include "domain/records/assessment_question.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QStringList>

#include <utility>

// The geometric question's answer without widgets: the points placed on the
// figure (in percent of its size), how many lines the student draws, whether
// the points are hidden from them, and the correct connections between points.
// An operation that can refuse answers whether it changed anything.
class GeometryAnswer {
public:
    const QList<GeometryNode>& nodes() const { return m_nodes; }
    int linesCount() const { return m_linesCount; }
    bool hidesNodes() const { return m_hidesNodes; }
    const QStringList& connections() const { return m_connections; }

    // A saved question's points, lines and connections.
    void load(const AssessmentQuestion& question);

    // Where a tap at `tap` on a canvas of `canvas` size puts a point, in percent, one decimal.
    static QPointF tapToPercent(const QPointF& tap, const QSizeF& canvas);
    // Places a point at `percent`, with an id no other point has.
    void placeNode(const QPointF& percent);
    bool setNodeLabel(int index, const QString& label);
    bool setNodeFixed(int index, bool isFixed);
    // Removes the point and every connection that uses it.
    bool removeNode(int index);
    void setLinesCount(int count) { m_linesCount = count; }
    void setHidesNodes(bool hide) { m_hidesNodes = hide; }
    // A connection between the first two points; false with fewer than two.
    bool addConnection();
    // The ends a connection row shows: stored ends that name no point fall
    // back to the first (or second) point.
    std::pair<QString, QString> shownConnectionEnds(int index) const;
    bool setConnectionEnd(int index, bool first, const QString& nodeId);
    bool removeConnection(int index);

private:
    bool hasNode(const QString& id) const;

    QList<GeometryNode> m_nodes;
    int m_linesCount = 1;
    bool m_hidesNodes = false;
    QStringList m_connections;
};
