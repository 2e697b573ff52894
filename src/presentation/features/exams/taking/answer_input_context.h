#pragma once

#include "domain/records/assessment_question.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>

// One draggable line of a geometric question, in unit coordinates of the
// canvas (0 to 1 on each axis); an end resting on a point names the point.
struct LineState {
    QPointF start;
    std::optional<QString> startNodeId;
    QPointF end;
    std::optional<QString> endNodeId;

    bool operator==(const LineState&) const = default;
};

// What the answer inputs of an assessment run read and change of the run:
// the question shown, its answer list (encoded per type as the run defines
// it), whether it has been graded, and the shown order of reorderable items.
// The run implements it; the inputs never hold answers of their own.
//
// Every change is one state change: the run stores it, emits stateChanged and
// then saves its progress. Once the question is graded (hasSubmitted), the
// inputs ignore input and the run ignores changes.
class AnswerInputContext : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual const AssessmentQuestion& currentQuestion() const = 0;
    virtual int currentIndex() const = 0;
    virtual QStringList currentAnswers() const = 0;
    virtual bool hasSubmitted() const = 0;
    // The grading result of the shown question, once graded.
    virtual std::optional<bool> currentFeedback() const = 0;

    // ORDERING: the options in the order shown; MATCHING: the right-hand items in the order shown.
    virtual const QList<QuestionOption>& orderingOptions() const = 0;
    virtual const QList<QuestionOption>& matchingRightOptions() const = 0;
    // GEOMETRIC: the lines drawn so far.
    virtual const QList<LineState>& geometryLines() const = 0;

    // Replaces the answer list of the shown question.
    virtual void setCurrentAnswers(const QStringList& answers) = 0;
    // Sets entry j, lengthening the list with empty texts first.
    virtual void setCurrentAnswerEntry(int j, const QString& text) = 0;
    // Moves the shown item at `from` to `to`; the answer list follows.
    virtual void moveOrderingOption(int from, int to) = 0;
    virtual void moveMatchingRightOption(int from, int to) = 0;
    // Replaces the lines and, in the same change, the answer list (their connections).
    virtual void setGeometryLines(const QList<LineState>& lines, const QStringList& answers) = 0;

Q_SIGNALS:
    // The question, its answers, its lines or its grading changed.
    void stateChanged();
};
