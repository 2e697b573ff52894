#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <simdjson.h>

#include <memory>

namespace Json {

// The calling thread's simdjson parser, reused from one read to the next with
// its buffers: a parser sizes them to the text it reads (about 14 bytes for
// each byte of text, allocated anew for every fresh parser, and mapped into
// memory page by page as they are first written), so a parser made for each
// read of a large reply spent most of its time making them.
//
// The buffers stay at the size of the largest text the thread has read, up
// to a bound: the application's thread gives back those of a text over
// `keptOnApplicationThread`, other threads those of a text over 16 MB (the
// largest reply read again and again is the performance grid's, about 12
// MB). Large replies are read on the few threads that read replies, each of
// which keeps one parser while it lives. A read nested
// in another on the same thread (a record read while a document is walked)
// gets a parser of its own rather than overwriting the outer document.
// The buffers for a text of a megabyte or more are fresh blocks of tens of
// megabytes, which on a virtual machine cost far more to fault in page by
// page than as large pages: they ask for large pages (LargePages::advise).
//
//     ThreadParser parser;
//     simdjson::dom::element root;
//     if (parser.parse(text, root) == simdjson::SUCCESS) ... // root lives as long as `parser`
class ThreadParser {
public:
    static constexpr size_t keptOnApplicationThread = 256 * 1024;

    ThreadParser();
    ~ThreadParser();
    ThreadParser(const ThreadParser&) = delete;
    ThreadParser& operator=(const ThreadParser&) = delete;

    // Reads `text` into `root`, which stays valid until this object goes or
    // reads again. Empty text is no JSON. `roomAfter`: how many bytes past
    // the text's end may be read; with simdjson's padding there the text is
    // read where it is, otherwise it is first copied into the parser.
    simdjson::error_code parse(QByteArrayView text, simdjson::dom::element& root, qsizetype roomAfter = 0);
    // The bytes a byte array has room for past its text: its `roomAfter`.
    static qsizetype roomAfter(const QByteArray& text) { return const_cast<QByteArray&>(text).data_ptr().freeSpaceAtEnd(); }
    simdjson::error_code parse(const std::string& text, simdjson::dom::element& root);

private:
    simdjson::dom::parser* m_parser = nullptr;
    std::unique_ptr<simdjson::dom::parser> m_own;   // when the thread's parser is in use already
};

// The calling thread's simdjson on-demand parser, kept and let go of as
// ThreadParser's is. It walks a text without building a document: its only
// buffers are the structural index (four bytes for each place where a value,
// a key or a bracket starts) and room for the strings it is asked to unescape.
class ThreadWalker {
public:
    ThreadWalker();
    ~ThreadWalker();
    ThreadWalker(const ThreadWalker&) = delete;
    ThreadWalker& operator=(const ThreadWalker&) = delete;

    simdjson::ondemand::parser& parser() { return *m_parser; }

private:
    simdjson::ondemand::parser* m_parser = nullptr;
    std::unique_ptr<simdjson::ondemand::parser> m_own;
};

} // namespace Json
