#include "core/json/json_parser.h"

#include "core/memory/large_pages.h"

#include <QCoreApplication>
#include <QThread>

namespace Json {

namespace {

struct Kept {
    simdjson::dom::parser parser;
    bool inUse = false;
};

Kept& kept()
{
    thread_local Kept parser;
    return parser;
}

struct KeptWalker {
    simdjson::ondemand::parser parser;
    bool inUse = false;
};

KeptWalker& keptWalker()
{
    thread_local KeptWalker walker;
    return walker;
}

// What a reading thread's parser keeps between reads: enough for the
// largest replies a screen reads again and again (the performance grid's,
// about 12 MB), so those never fault in fresh buffers; a parser grown past it
// by a larger reply (its buffers take about ten times the text) lets go of
// them once that reply is read.
constexpr size_t keptOnApplicationThread = ThreadParser::keptOnApplicationThread;
constexpr size_t keptOnOtherThreads = 16 * 1024 * 1024;

bool onApplicationThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// From this size of text on, the parser's buffers ask for large pages.
constexpr size_t largeText = 1024 * 1024;

void advise(void* block, size_t bytes) { LargePages::advise(static_cast<char*>(block), qsizetype(bytes)); }

// Gives `parser` room for a large text before it reads it, its blocks backed
// by large pages where the system offers them on request (the sizes advised
// are the least simdjson allocates for each). Nothing when it has the room,
// or the text is small; a failure is left to the parse, which reports it.
void makeRoom(simdjson::dom::parser& parser, size_t size)
{
    if (size < largeText || (parser.capacity() >= size && parser.doc.capacity() >= size))
        return;
    if (parser.allocate(size) != simdjson::SUCCESS || parser.doc.allocate(size) != simdjson::SUCCESS)
        return;
    advise(parser.doc.tape.get(), (size + 3) * sizeof(uint64_t));
    advise(parser.doc.string_buf.get(), 5 * size / 3);
    if (parser.implementation)
        advise(parser.implementation->structural_indexes.get(), size * sizeof(uint32_t));
}

} // namespace

ThreadParser::ThreadParser()
{
    Kept& thread = kept();
    if (thread.inUse) {
        m_own = std::make_unique<simdjson::dom::parser>();
        m_parser = m_own.get();
        return;
    }
    thread.inUse = true;
    m_parser = &thread.parser;
}

ThreadParser::~ThreadParser()
{
    if (m_own)
        return;
    Kept& thread = kept();
    thread.inUse = false;
    if (thread.parser.capacity() > (onApplicationThread() ? keptOnApplicationThread : keptOnOtherThreads))
        thread.parser = simdjson::dom::parser();
}

ThreadWalker::ThreadWalker()
{
    KeptWalker& thread = keptWalker();
    if (thread.inUse) {
        m_own = std::make_unique<simdjson::ondemand::parser>();
        m_parser = m_own.get();
        return;
    }
    thread.inUse = true;
    m_parser = &thread.parser;
}

ThreadWalker::~ThreadWalker()
{
    if (m_own)
        return;
    KeptWalker& thread = keptWalker();
    thread.inUse = false;
    if (thread.parser.capacity() > (onApplicationThread() ? keptOnApplicationThread : keptOnOtherThreads))
        thread.parser = simdjson::ondemand::parser();
}

simdjson::error_code ThreadParser::parse(QByteArrayView text, simdjson::dom::element& root, qsizetype roomAfter)
{
    // Empty text's data pointer may be null, which simdjson would hand to memcpy.
    if (text.isEmpty())
        return simdjson::EMPTY;
    makeRoom(*m_parser, size_t(text.size()));
    const bool padded = roomAfter >= qsizetype(simdjson::SIMDJSON_PADDING);
    return m_parser->parse(text.data(), size_t(text.size()), !padded).get(root);
}

simdjson::error_code ThreadParser::parse(const std::string& text, simdjson::dom::element& root)
{
    makeRoom(*m_parser, text.size());
    return m_parser->parse(text).get(root);
}

} // namespace Json
