#pragma once

#include "domain/records/assessment_question.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The stored state of a placement test in its test phase, enough to resume it
// after a restart: the registration, the questions as received, where the
// student stands, every answer list and grading so far, the score, and the
// shown order of the ORDERING and MATCHING items prepared last (which may
// belong to an earlier question than the current one).
//
// It lives in the key-value store as twelve keys, written together as one
// change; AssessmentProgressStore reads and writes them.
struct AssessmentProgress {
    int phase = 2;
    QString name;       // trimmed
    QString whatsapp;   // trimmed
    int grade = 1;
    QList<AssessmentQuestion> questions;
    int currentIndex = 0;
    QMap<int, QStringList> selectedAnswers;   // by question index
    QMap<int, bool> feedback;                 // by question index
    bool hasSubmitted = false;
    int score = 0;
    QList<QuestionOption> orderingOptions;
    QList<QuestionOption> matchingRightOptions;

    bool operator==(const AssessmentProgress&) const = default;

    // The twelve keys.
    static const QStringList& keys();
};

namespace AssessmentProgressKeys {
inline const QString phase = QStringLiteral("assessment_phase");
inline const QString name = QStringLiteral("assessment_name");
inline const QString whatsapp = QStringLiteral("assessment_whatsapp");
inline const QString grade = QStringLiteral("assessment_grade");
inline const QString questions = QStringLiteral("assessment_questions");
inline const QString currentIndex = QStringLiteral("assessment_current_index");
inline const QString selectedAnswers = QStringLiteral("assessment_selected_answers");
inline const QString feedback = QStringLiteral("assessment_feedback");
inline const QString hasSubmitted = QStringLiteral("assessment_has_submitted");
inline const QString score = QStringLiteral("assessment_score");
inline const QString orderingOptions = QStringLiteral("assessment_ordering_options");
inline const QString matchingRightOptions = QStringLiteral("assessment_matching_right_options");
// Not one of the twelve: set when a placement test ends, never removed here.
inline const QString completed = QStringLiteral("is_assessment_test_completed");
// Not one of the twelve: a finished test the server has not received yet.
inline const QString pendingSubmission = QStringLiteral("pending_assessment_submission");
} // namespace AssessmentProgressKeys
