#pragma once

#include "core/async/task.h"

#include <QByteArray>

#include <memory>
#include <variant>

// The pieces of a text (a reply's body) handed from the thread they arrive
// on to whoever reads them. Once `offThreadFrom` bytes have come, the
// pieces go to the reading threads (WorkerThreads::reading()) as they come,
// one job at a time (a job starts when pieces wait and none runs, and ends
// when none is left, so no thread waits for the next piece); a smaller text
// is read where it arrived, once whole. The reader sees one call at a time.
class PieceFeed {
public:
    // What a feed hands its pieces to.
    class Reader {
    public:
        virtual ~Reader() = default;
        // The next piece. `arriving`: taken on a reading thread as it came,
        // before the text is whole; otherwise the text is whole and every
        // piece is handed over at once.
        virtual void take(QByteArray piece, bool arriving) = 0;
        // The text is whole: reads what is left. False when it gave up
        // (WorkerThreads stopped the threads); the feed then drops what it read.
        virtual bool finish() = 0;
        // No more pieces will come: what was taken is let go of.
        virtual void letGo() = 0;
    };

    PieceFeed(std::unique_ptr<Reader> reader, qsizetype offThreadFrom);
    // A text that never ended: its job stops at its next piece.
    ~PieceFeed();
    PieceFeed(const PieceFeed&) = delete;
    PieceFeed& operator=(const PieceFeed&) = delete;

    void add(QByteArray piece);
    // The text is whole. The task finishes (on the application's thread)
    // once the reader has finished; it never finishes when the reader gave
    // up, and is finished at once for a text read where it arrived, a
    // dropped one and an empty one.
    Task<std::monostate> end();
    // The text will not come whole: what was read is let go of.
    void drop();

private:
    struct Stream;
    std::shared_ptr<Stream> m_stream;
};
