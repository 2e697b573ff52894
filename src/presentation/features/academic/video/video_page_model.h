#pragma once

#include "platform/video/video_playback.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

// The video page without widgets. Opened for an assignment, it asks the
// player every 2 seconds where playback is; once the position reaches 80 % of
// the duration (by watching or by seeking) the completion is offered and the
// checks stop. The completion is sent once at a time; when the server
// accepts it the page reports `completed`, and on a failure it offers the
// completion again. Opened without an assignment it only plays: no check
// runs and nothing is sent.
//
//     watching (hint) -> unlocked (button) -> marking -> completed (page closes)
//                                  ^-----------------------'  (refused or failed)
class VideoPageModel : public QObject {
    Q_OBJECT

public:
    static constexpr int checkIntervalMs = 2000;
    static constexpr double completionShare = 0.8;

    enum class CompletionArea {
        none,    // no assignment, or completed
        hint,    // "Watch 80% of the video to mark as completed"
        button,  // "I have completed watching" (busy while marking)
    };

    static const QString hintText;
    static const QString buttonText;
    static const QString markingText;
    static const QString completedText;

    // True once `position` has reached 80 % of `duration` (seconds); never
    // while the duration is unknown (0) or playback has not begun.
    static bool hasWatchedEnough(double position, double duration);

    VideoPageModel(VideoPlayback& player, std::optional<QString> assignmentId, QObject* parent = nullptr);

    // Starts the progress check when the page is open for an assignment.
    void start();

    bool hasAssignment() const { return m_assignmentId.has_value(); }
    bool canMarkComplete() const { return m_canMarkComplete; }
    bool isMarking() const { return m_isMarking; }
    bool isCompleted() const { return m_isCompleted; }
    bool isChecking() const { return m_progressTimer.isActive(); }
    CompletionArea completionArea() const;

    // One progress check (what each tick of the timer runs).
    void checkWatchProgress();
    // Sends the completion, unless one is on its way or it succeeded already.
    void markAsCompleted();

Q_SIGNALS:
    void changed();
    // The server accepted the completion: say so, tell the opener, close.
    void completed();
    // The completion failed; the text says why.
    void completionFailed(const QString& text);

private:
    VideoPlayback& m_player;
    std::optional<QString> m_assignmentId;
    QTimer m_progressTimer;
    bool m_canMarkComplete = false;
    bool m_isMarking = false;
    bool m_isCompleted = false;
};
