#include "presentation/features/academic/video/video_page_model.h"

#include "services/assignments_client.h"

#include <QCoreApplication>

const QString VideoPageModel::hintText = QStringLiteral("Watch 80% of the video to mark as completed");
const QString VideoPageModel::buttonText = QStringLiteral("I have completed watching");
const QString VideoPageModel::markingText = QStringLiteral("Marking as completed...");
const QString VideoPageModel::completedText = QStringLiteral("🎉 Assignment marked as completed!");

namespace {

const FailureWording completing{.refusal = QStringLiteral("Failed to mark as completed. Please try again."),
                                .readsMessage = false};

} // namespace

bool VideoPageModel::hasWatchedEnough(double position, double duration)
{
    // A hair of tolerance: 9.6 s of 12 s is 80 %, though 9.6 / 12 is 0.79999... in binary.
    return duration > 0 && position > 0 && position / duration >= completionShare - 1e-9;
}

VideoPageModel::VideoPageModel(VideoPlayback& player, std::optional<QString> assignmentId, QObject* parent)
    : QObject(parent), m_player(player), m_assignmentId(std::move(assignmentId))
{
    m_progressTimer.setInterval(checkIntervalMs);
    connect(&m_progressTimer, &QTimer::timeout, this, &VideoPageModel::checkWatchProgress);
}

void VideoPageModel::start()
{
    if (hasAssignment())
        m_progressTimer.start();
}

VideoPageModel::CompletionArea VideoPageModel::completionArea() const
{
    if (!hasAssignment() || m_isCompleted)
        return CompletionArea::none;
    return m_canMarkComplete ? CompletionArea::button : CompletionArea::hint;
}

void VideoPageModel::checkWatchProgress()
{
    if (m_isCompleted || m_canMarkComplete) {
        m_progressTimer.stop();
        return;
    }
    // The position first, then the duration; a check that finds the button
    // unlocked by an earlier one (ticks may overlap) changes nothing. A
    // failed answer is ignored: the next tick asks again.
    m_player.currentTime().then(this, [this](const Result<double>& position) {
        if (!position.ok())
            return;
        m_player.duration().then(this, [this, at = position.value()](const Result<double>& duration) {
            if (!duration.ok() || m_canMarkComplete || !hasWatchedEnough(at, duration.value()))
                return;
            m_canMarkComplete = true;
            m_progressTimer.stop();
            Q_EMIT changed();
        });
    });
}

void VideoPageModel::markAsCompleted()
{
    if (!hasAssignment() || m_isMarking || m_isCompleted)
        return;
    m_isMarking = true;
    Q_EMIT changed();
    // The request belongs to the application, not to the page: leaving the
    // page while it runs still completes the assignment on the server, only
    // without a message and without telling the opener.
    auto* client = new AssignmentsClient(QCoreApplication::instance());
    const Task<ApiResult<Done>> request = client->complete(*m_assignmentId);
    request.then(client, [client](const ApiResult<Done>&) { client->deleteLater(); });
    request.then(this, [this](const ApiResult<Done>& result) {
        m_isMarking = false;
        if (result.ok()) {
            m_isCompleted = true;
            Q_EMIT changed();
            Q_EMIT completed();
            return;
        }
        Q_EMIT changed();
        Q_EMIT completionFailed(completing.of(result.error()));
    });
}
