/*
 * Holds a geometric question's editable answer as plain values: points, line count, hide flag and
 * connection strings. load copies these from a saved question, and the setters edit them by index,
 * returning false for an index out of range. QuestionStorage builds each connection string from
 * two point ids and parses it back. That is how removing a point can drop every connection that
 * touches it, and how shownConnectionEnds can replace an end that names no point.
 */
#include "presentation/features/exams/editor/geometry_answer.h"

#include "domain/records/assessment_question_rules.h"

#include <QDateTime>

#include <cmath>

void GeometryAnswer::load(const AssessmentQuestion& question)
{
    m_linesCount = int(question.geometryLinesCount());
    m_hidesNodes = question.hideGeometryNodes();
    for (const GeometryNode& node : question.geometryNodes())
        m_nodes.append(GeometryNode::create(node.id(), node.label(), node.x(), node.y(), node.isFixed()));
    m_connections = question.correctAnswers();
}

QPointF GeometryAnswer::tapToPercent(const QPointF& tap, const QSizeF& canvas)
{
    if (canvas.isEmpty())
        return {};
    // One decimal, an exact half rounded up (positions are never negative).
    const auto oneDecimal = [](double value) { return std::floor(value * 10 + 0.5) / 10; };
    // Example: a tap at (123, 45) on a 400 x 300 canvas gives 30.75, rounded to 30.8, and 15.0.
    return {oneDecimal(tap.x() / canvas.width() * 100), oneDecimal(tap.y() / canvas.height() * 100)};
}

bool GeometryAnswer::hasNode(const QString& id) const
{
    for (const GeometryNode& node : m_nodes) {
        if (node.id() == id)
            return true;
    }
    return false;
}

void GeometryAnswer::placeNode(const QPointF& percent)
{
    // Connections name points by id: two points placed within one
    // millisecond would share one, so the later takes the next free one.
    qint64 ms = QDateTime::currentMSecsSinceEpoch();
    // Example: if "n1000" is taken, the new point tries "n1001" and keeps counting up until an id
    // is free.
    while (hasNode(QStringLiteral("n") + QString::number(ms)))
        ++ms;
    m_nodes.append(
        GeometryNode::create(QStringLiteral("n") + QString::number(ms), QString(), percent.x(), percent.y(), false));
}

bool GeometryAnswer::setNodeLabel(int index, const QString& label)
{
    if (index < 0 || index >= m_nodes.size())
        return false;
    m_nodes[index].setLabel(label);
    return true;
}

bool GeometryAnswer::setNodeFixed(int index, bool isFixed)
{
    if (index < 0 || index >= m_nodes.size())
        return false;
    m_nodes[index].setFixed(isFixed);
    return true;
}

bool GeometryAnswer::removeNode(int index)
{
    if (index < 0 || index >= m_nodes.size())
        return false;
    const QString id = m_nodes.takeAt(index).id();
    m_connections.removeIf(
        [&id](const QString& connection) { return QuestionStorage::connectionTouches(connection, id); });
    return true;
}

bool GeometryAnswer::addConnection()
{
    if (m_nodes.size() < 2)
        return false;
    // A new connection always starts between the first two points; the user then changes its ends
    // in the drop-downs.
    m_connections.append(QuestionStorage::connectionId(m_nodes[0].id(), m_nodes[1].id()));
    return true;
}

std::pair<QString, QString> GeometryAnswer::shownConnectionEnds(int index) const
{
    // value() returns an empty string for an index out of range, so both ends then fall back as
    // well.
    auto [first, second] = QuestionStorage::connectionEnds(m_connections.value(index));
    if (!hasNode(first) && !m_nodes.isEmpty())
        first = m_nodes[0].id();
    if (!hasNode(second) && m_nodes.size() >= 2)
        second = m_nodes[1].id();
    return {first, second};
}

bool GeometryAnswer::setConnectionEnd(int index, bool first, const QString& nodeId)
{
    if (index < 0 || index >= m_connections.size())
        return false;
    const auto [shownFirst, shownSecond] = shownConnectionEnds(index);
    // The whole string is rebuilt from the ends as shown, so an end that fell back to a default
    // point is stored as that point from now on.
    m_connections[index] =
        first ? QuestionStorage::connectionId(nodeId, shownSecond) : QuestionStorage::connectionId(shownFirst, nodeId);
    return true;
}

bool GeometryAnswer::removeConnection(int index)
{
    if (index < 0 || index >= m_connections.size())
        return false;
    m_connections.removeAt(index);
    return true;
}
