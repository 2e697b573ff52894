#pragma once

#include "core/async/result.h"
#include "core/async/task.h"

// What the video page asks of an embedded player once it is playing: where
// playback is and how long the video lasts, both in seconds. The player
// answers later (a web player answers from its page); an answer it cannot
// give is a failure with the reason. A duration the player does not know yet
// is 0.
class VideoPlayback {
public:
    virtual ~VideoPlayback() = default;

    virtual Task<Result<double>> currentTime() = 0;
    virtual Task<Result<double>> duration() = 0;
};
