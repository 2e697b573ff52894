#pragma once

#include "core/async/result.h"
#include "domain/records/assessment_progress.h"
#include "domain/records/assessment_submission.h"

#include <QHash>

#include <optional>

class KeyValueStore;

// The placement test's stored progress on the key-value store, and the two
// values beside it: the flag that the test was taken, and a finished test
// that could not be sent yet.
class AssessmentProgressStore {
public:
    explicit AssessmentProgressStore(KeyValueStore& store) : m_store(store) {}

    // Writes the twelve keys as one change of the store: after a crash it
    // holds this save whole or the one before it. The two option keys are
    // removed instead while their lists are empty. Keys that hold what this
    // store last wrote or read are left alone, so the question list is
    // written once, when a test starts, and not with every answer. The
    // question list's file is written off the window's thread
    // (KeyValueStore::applyLater): the save reaches the disk whole, after
    // the saves before it and before those after it.
    void save(const AssessmentProgress& progress);

    // The stored run to resume: none when "assessment_phase" is not exactly
    // 2, or the question list is absent or empty. A failure (a value of the
    // wrong kind, text that is not JSON, a member name that is not a number,
    // a current question outside the list) names what is wrong; the keys are
    // left as they are.
    Result<std::optional<AssessmentProgress>> load();

    // Removes the twelve keys, as one change; the completed flag stays.
    void clear();

    void markCompleted();

    // A finished test kept until the server can be reached.
    void savePendingSubmission(const AssessmentSubmission& submission);
    std::optional<AssessmentSubmission> pendingSubmission() const;
    void removePendingSubmission();

private:
    KeyValueStore& m_store;
    // What the keys hold as far as this store knows (written or read): the
    // text of each value (none: removed), and the question list.
    QHash<QString, std::optional<QString>> m_known;
    std::optional<QList<AssessmentQuestion>> m_knownQuestions;
};
