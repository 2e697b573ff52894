#include "core/json/list_reading.h"

#include "core/async/shared_jobs.h"
#include "core/async/worker_threads.h"
#include "core/json/json_parser.h"

#include <simdjson.h>

#include <algorithm>
#include <atomic>
#include <limits>

namespace Json {

// What the threads checking one list have found so far.
struct ListReading::Verdicts {
    std::shared_ptr<const ElementCheck> check;
    std::atomic<bool> notJson{false};   // a block is no JSON: the verdict, whatever else is found
    std::atomic<qsizetype> firstFault{std::numeric_limits<qsizetype>::max()};   // the first element known not to be one
    std::atomic<bool> abandoned{false};
    std::atomic<bool> givesUpAtStop{false};

    bool givenUp() const { return abandoned || (givesUpAtStop && WorkerThreads::isStopping()); }

    void faultAt(qsizetype position)
    {
        for (qsizetype seen = firstFault; position < seen && !firstFault.compare_exchange_weak(seen, position);) {
        }
    }
};

// An element of a list that is not one, and why.
struct ListReading::ElementFault {
    qsizetype position = 0;
    QString problem;
};

namespace {

using ElementFault = ListReading::ElementFault;

// Elements [first, first + count) of a list, checked by one thread: their
// text, their bounds and where their keys go.
struct CheckedSpan {
    const PieceText* text = nullptr;
    const quint32* starts = nullptr;
    const quint32* ends = nullptr;
    quint32* keys = nullptr;
    qsizetype first = 0;
    qsizetype count = 0;
    std::optional<ElementFault> fault;   // the span's first element that is not one
};

// Checks a span a block at a time: each block read as JSON, and each of its
// elements checked until the first that is not one; a block after a fault
// known anywhere before it is only read as JSON, since a fault of JSON in
// any block is the verdict. Stops at a block that is no JSON, or when the
// reading gives up.
void checkSpan(CheckedSpan& span, ListReading::Verdicts& verdicts)
{
    for (qsizetype from = 0; from < span.count; from += ListReading::blockSize) {
        if (verdicts.notJson || verdicts.givenUp())
            return;
        const qsizetype n = std::min(ListReading::blockSize, span.count - from);
        const qsizetype first = span.first + from;
        ThreadParser parser;
        simdjson::dom::element root;
        simdjson::dom::array array;
        if (parser.parse(span.text->listOf(span.starts[from], span.ends[from + n - 1]), root) != simdjson::SUCCESS
            || root.get(array) != simdjson::SUCCESS || qsizetype(array.size()) != n) {
            verdicts.notJson = true;
            return;
        }
        if (span.fault || verdicts.firstFault < first)
            continue;
        qsizetype at = 0;
        for (simdjson::dom::element element : array) {
            if (std::optional<QString> problem = verdicts.check->problem(element, span.keys[from + at])) {
                span.fault = ElementFault{first + at, std::move(*problem)};
                verdicts.faultAt(first + at);
                break;
            }
            ++at;
        }
    }
}

} // namespace

// A run of blocks checked while the text still comes: a copy of its bounds
// and a share of the pieces that hold it, so it shares nothing with the text
// that grows meanwhile.
struct ListReading::Run {
    PieceText text;
    std::vector<quint32> starts;
    std::vector<quint32> ends;
    std::vector<quint32> keys;
    qsizetype first = 0;   // its first element's position in the list
    std::optional<ElementFault> fault;
};

ListReading::ListReading(std::shared_ptr<const ElementCheck> check) : m_check(std::move(check)), m_verdicts(std::make_shared<Verdicts>())
{
    m_verdicts->check = m_check;
}

ListReading::~ListReading()
{
    m_verdicts->abandoned = true;
    if (m_early)
        m_early->abandon();
}

void ListReading::take(QByteArray piece)
{
    const qsizetype first = m_text.pieceCount();
    m_text.append(std::move(piece));   // the bytes stay where they are
    scanFrom(first);
}

void ListReading::takeArriving(QByteArray piece)
{
    m_verdicts->givesUpAtStop = true;
    const qsizetype first = m_text.pieceCount();
    m_text.appendCopy(piece);
    piece = QByteArray();
    scanFrom(first);
    constexpr qsizetype perRun = blocksPerRun * blockSize;
    while (m_scanner.starts.size() - size_t(m_earlyElements) >= size_t(perRun)) {
        auto run = std::make_shared<Run>();
        run->first = m_earlyElements;
        run->starts.assign(m_scanner.starts.begin() + m_earlyElements, m_scanner.starts.begin() + m_earlyElements + perRun);
        run->ends.assign(m_scanner.ends.begin() + m_earlyElements, m_scanner.ends.begin() + m_earlyElements + perRun);
        run->text = m_text.part(run->starts.front(), run->ends.back());
        run->keys.resize(size_t(perRun));
        m_earlyElements += perRun;
        m_runs.push_back(run);
        if (!m_early)
            m_early = std::make_shared<SharedJobs>(WorkerThreads::checking());
        m_early->add([verdicts = m_verdicts, run] {
            CheckedSpan span{&run->text, run->starts.data(), run->ends.data(), run->keys.data(), run->first, qsizetype(run->starts.size()), {}};
            checkSpan(span, *verdicts);
            run->fault = std::move(span.fault);
            run->text = PieceText();
        });
    }
}

void ListReading::scanFrom(qsizetype first)
{
    for (qsizetype piece = first; piece < m_text.pieceCount() && !m_scanner.isOver(); ++piece)
        m_scanner.scan(m_text.piece(piece).constData(), m_text.piece(piece).size(), m_text.offsetOf(piece));
}

ListRead ListReading::finish()
{
    if (m_early)
        m_early->finish();
    ListRead read;
    switch (m_scanner.outcome()) {
    case JsonScan::ListScanner::Outcome::notList: {
        // Not a list: a tree of the whole tells no JSON from JSON of another kind.
        ThreadParser parser;
        simdjson::dom::element root;
        read.outcome = parser.parse(m_text.joined(), root) == simdjson::SUCCESS ? ListRead::Outcome::notList : ListRead::Outcome::notJson;
        return read;
    }
    case JsonScan::ListScanner::Outcome::broken:
        read.outcome = ListRead::Outcome::notJson;
        return read;
    case JsonScan::ListScanner::Outcome::list:
        break;
    }
    auto elements = std::make_shared<ListElements>();
    elements->text = std::move(m_text);
    elements->starts = std::move(m_scanner.starts);
    elements->ends = std::move(m_scanner.ends);
    const qsizetype count = elements->count();
    elements->keys.resize(size_t(count));
    std::optional<ElementFault> fault;
    for (const std::shared_ptr<Run>& run : m_runs) {
        if (run->fault && (!fault || run->fault->position < fault->position))
            fault = run->fault;
        std::copy(run->keys.begin(), run->keys.end(), elements->keys.begin() + run->first);
    }
    m_runs.clear();
    // The blocks left, in runs of at least `blocksPerRun` blocks, on up to
    // `maxCheckingThreads` threads at once: they share nothing but the text.
    const qsizetype checked = m_earlyElements;
    const qsizetype blocks = (count - checked + blockSize - 1) / blockSize;
    const qsizetype runs = std::clamp<qsizetype>(blocks / blocksPerRun, 1, maxCheckingThreads);
    const qsizetype perRun = (blocks + runs - 1) / runs * blockSize;
    std::vector<CheckedSpan> spans;
    for (qsizetype first = checked; first < count; first += perRun) {
        spans.push_back(CheckedSpan{&elements->text, elements->starts.data() + first, elements->ends.data() + first, elements->keys.data() + first, first,
                             std::min(perRun, count - first), {}});
    }
    if (spans.size() > 1) {
        auto jobs = std::make_shared<SharedJobs>(WorkerThreads::checking());
        for (CheckedSpan& span : spans)
            jobs->add([&span, verdicts = m_verdicts.get()] { checkSpan(span, *verdicts); });
        jobs->finish();
    } else if (!spans.empty()) {
        checkSpan(spans.front(), *m_verdicts);
    }
    if (m_verdicts->givenUp()) {
        read.outcome = ListRead::Outcome::abandoned;
        return read;
    }
    if (m_verdicts->notJson)
        return read;
    for (const CheckedSpan& span : spans) {
        if (span.fault && (!fault || span.fault->position < fault->position))
            fault = span.fault;
    }
    if (fault) {
        read.outcome = ListRead::Outcome::faultyElement;
        read.position = fault->position;
        read.problem = fault->problem;
        read.count = count;
        return read;
    }
    read.outcome = ListRead::Outcome::list;
    read.count = count;
    read.elements = std::move(elements);
    return read;
}

ListRead readList(const QByteArray& text, std::shared_ptr<const ElementCheck> check)
{
    ListReading reading(std::move(check));
    reading.take(text);
    return reading.finish();
}

} // namespace Json
