#include "core/async/piece_feed.h"

#include "core/async/background.h"
#include "core/async/worker_threads.h"

#include <deque>
#include <mutex>
#include <optional>

// Between the thread that hands the pieces over and the reading thread's job
// that takes them.
struct PieceFeed::Stream : std::enable_shared_from_this<Stream> {
    std::mutex mutex;
    std::deque<QByteArray> waiting;   // pieces not taken yet
    qsizetype arrived = 0;            // bytes handed over
    qsizetype offThreadFrom = 0;
    bool offThread = false;           // the pieces go to a reading thread
    bool taking = false;              // a reading thread's job takes them
    bool ended = false;
    bool dropped = false;
    std::optional<Promise<std::monostate>> promise;
    // Taken by the reading thread's job, or by the caller's thread for a
    // small text (never both).
    std::unique_ptr<Reader> reader;

    // Starts the reading thread's job unless one runs; under `mutex`.
    void startTaking()
    {
        if (taking)
            return;
        taking = true;
        if (!WorkerThreads::reading().start([self = shared_from_this()] { self->take(); })) {
            // The threads are being stopped: this text will not be read.
            taking = false;
            dropped = true;
            letGo();
        }
    }

    void take()
    {
        for (;;) {
            QByteArray piece;
            {
                const std::lock_guard<std::mutex> lock(mutex);
                if (dropped || WorkerThreads::isStopping()) {
                    dropped = true;
                    letGo();
                    taking = false;
                    return;
                }
                if (waiting.empty() && !ended) {
                    taking = false;
                    return;
                }
                if (!waiting.empty()) {
                    piece = std::move(waiting.front());
                    waiting.pop_front();
                }
            }
            if (!piece.isNull()) {
                reader->take(std::move(piece), true);
                continue;
            }
            const bool finished = reader->finish();
            Promise<std::monostate> done;
            {
                const std::lock_guard<std::mutex> lock(mutex);
                if (!finished) {
                    dropped = true;
                    reader->letGo();
                }
                done = std::move(*promise);
                promise.reset();
                taking = false;
            }
            // Back on the application's thread, where the promise's state is let go of.
            onApplicationThread([done = std::move(done), finished]() mutable {
                if (finished)
                    done.finish(std::monostate{});
            });
            return;
        }
    }

    // What was read goes; under `mutex`, while no job takes pieces.
    void letGo()
    {
        reader->letGo();
        waiting.clear();
        if (promise) {
            // Let go of on the application's thread, unfinished.
            onApplicationThread([gone = std::move(*promise)] {});
            promise.reset();
        }
    }
};

PieceFeed::PieceFeed(std::unique_ptr<Reader> reader, qsizetype offThreadFrom) : m_stream(std::make_shared<Stream>())
{
    m_stream->reader = std::move(reader);
    m_stream->offThreadFrom = offThreadFrom;
}

PieceFeed::~PieceFeed()
{
    const std::lock_guard<std::mutex> lock(m_stream->mutex);
    if (!m_stream->ended)
        m_stream->dropped = true;
}

void PieceFeed::add(QByteArray piece)
{
    Stream& stream = *m_stream;
    const std::lock_guard<std::mutex> lock(stream.mutex);
    if (stream.dropped || stream.ended || piece.isEmpty())
        return;
    stream.arrived += piece.size();
    stream.waiting.push_back(std::move(piece));
    stream.offThread = stream.offThread || stream.arrived >= stream.offThreadFrom;
    if (stream.offThread)
        stream.startTaking();
}

Task<std::monostate> PieceFeed::end()
{
    Stream& stream = *m_stream;
    std::unique_lock<std::mutex> lock(stream.mutex);
    if (stream.dropped || stream.ended)
        return Task<std::monostate>::ready(std::monostate{});
    stream.ended = true;
    if (stream.offThread) {
        Promise<std::monostate> done;
        stream.promise = done;
        stream.startTaking();
        return done.task();
    }
    // A small text, read here at once.
    std::deque<QByteArray> pieces = std::exchange(stream.waiting, {});
    lock.unlock();
    for (QByteArray& piece : pieces)
        stream.reader->take(std::move(piece), false);
    stream.reader->finish();
    return Task<std::monostate>::ready(std::monostate{});
}

void PieceFeed::drop()
{
    Stream& stream = *m_stream;
    const std::lock_guard<std::mutex> lock(stream.mutex);
    if (stream.dropped || stream.ended)
        return;
    stream.dropped = true;
    if (!stream.taking)
        stream.letGo();
}
