#include "core/json/json_parser.h"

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

simdjson::error_code ThreadParser::parse(QByteArrayView text, simdjson::dom::element& root)
{
    // Empty text's data pointer may be null, which simdjson would hand to memcpy.
    if (text.isEmpty())
        return simdjson::EMPTY;
    return m_parser->parse(text.data(), size_t(text.size())).get(root);
}

simdjson::error_code ThreadParser::parse(const std::string& text, simdjson::dom::element& root)
{
    return m_parser->parse(text).get(root);
}

} // namespace Json
