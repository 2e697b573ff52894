#pragma once

#include "widgets/video/embedded_video_player.h"

#include <QList>

// A player whose answers the test sets: a position and a duration, a failure
// in place of either, or answers held until the test lets them go.
class ScriptedVideoPlayer : public EmbeddedVideoPlayer {
public:
    using EmbeddedVideoPlayer::EmbeddedVideoPlayer;

    void load(const QString& videoId) override { loaded.append(videoId); }
    Task<Result<double>> currentTime() override
    {
        ++timeQuestions;
        return answer(true, failTime);
    }
    Task<Result<double>> duration() override
    {
        ++durationQuestions;
        return answer(false, failDuration);
    }

    // Answers every held question with the values as they are now.
    void releaseHeld()
    {
        const auto held = std::exchange(m_held, {});
        for (const auto& [promise, isTime] : held)
            promise.finish(Result<double>::success(isTime ? position : length));
    }

    double position = 0;
    double length = 0;
    bool failTime = false;
    bool failDuration = false;
    bool hold = false;
    int timeQuestions = 0;
    int durationQuestions = 0;
    QStringList loaded;

private:
    Task<Result<double>> answer(bool isTime, bool fail)
    {
        Promise<Result<double>> promise;
        if (hold)
            m_held.append({promise, isTime});
        else if (fail)
            promise.finish(Result<double>::failure(QStringLiteral("no answer")));
        else
            promise.finish(Result<double>::success(isTime ? position : length));
        return promise.task();
    }

    QList<std::pair<Promise<Result<double>>, bool>> m_held;
};
