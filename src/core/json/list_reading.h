#pragma once

#include "core/json/json_scan.h"
#include "core/json/piece_text.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class SharedJobs;

namespace simdjson::dom {
class element;
}

namespace Json {

// What every element of a list must be, checked one element at a time, on
// several threads at once.
class ElementCheck {
public:
    virtual ~ElementCheck() = default;
    // What is wrong with `element` (JSON already) as an element of the list;
    // none when it is one, its key then in `key` (a hash by which the element
    // is looked for later without building it).
    virtual std::optional<QString> problem(const simdjson::dom::element& element, quint32& key) const = 0;
};

// A list read from its text: the text, as the pieces it came in, and where
// each element stands in it, with its key.
struct ListElements {
    PieceText text;
    std::vector<quint32> starts;
    std::vector<quint32> ends;
    std::vector<quint32> keys;

    qsizetype count() const { return qsizetype(starts.size()); }
    // Elements [first, first + n) as the text of a list of their own.
    QByteArray listOf(qsizetype first, qsizetype n) const { return text.listOf(starts[size_t(first)], ends[size_t(first + n - 1)]); }
};

// What reading a list found: the verdict a tree of the whole text gives.
struct ListRead {
    enum class Outcome {
        list,            // every element is one
        notJson,         // the text is no JSON, wherever the fault lies
        notList,         // JSON, but not a list
        faultyElement,   // a list, but element `position` is not one
        abandoned,       // the reading gave up (WorkerThreads stopped the threads)
    };
    Outcome outcome = Outcome::notJson;
    // For `faultyElement`: the first element that is not one (from 0), what
    // is wrong with it, and how many elements the list holds.
    qsizetype position = -1;
    QString problem;
    qsizetype count = 0;
    // For `list`: its elements.
    std::shared_ptr<ListElements> elements;
};

// Reads a JSON list from its text, in pieces as it comes. Each piece is cut
// into the list's elements as it comes (JsonScan::ListScanner), and the
// elements are checked a block of `blockSize` at a time with a small tree
// of that block, never a tree of the whole. Pieces taken as they arrive
// have whole runs of `blocksPerRun` blocks checked on the checking threads
// meanwhile, so once the last byte is in only the last piece and the last
// blocks are left; those are checked at finish() on up to
// `maxCheckingThreads` threads at once (the caller's among them). Each run
// holds what it reads (its span's pieces, its elements' bounds), so it
// shares nothing with the text that grows meanwhile.
//
// The verdict and its position are those of a tree of the whole text: not
// JSON when any block is not (even after an element that is JSON but not
// an element), else the first element that is not one.
class ListReading {
public:
    static constexpr qsizetype blockSize = 64;
    static constexpr qsizetype blocksPerRun = 16;
    static constexpr int maxCheckingThreads = 4;

    explicit ListReading(std::shared_ptr<const ElementCheck> check);
    // Checks under way on other threads end at their next block.
    ~ListReading();
    ListReading(const ListReading&) = delete;
    ListReading& operator=(const ListReading&) = delete;

    // The next piece, kept as it is (a whole text read at once).
    void take(QByteArray piece);
    // The next piece as it arrives from a connection: copied, and let go of
    // at once (PieceText::appendCopy); runs of blocks now whole are checked
    // on the checking threads. A reading fed so gives up when WorkerThreads
    // stops the threads (the outcome is then `abandoned`).
    void takeArriving(QByteArray piece);
    // The text is whole: the rest checked, and the verdict.
    ListRead finish();

    struct ElementFault;
    struct Verdicts;
    struct Run;

private:
    // Scans the pieces from `first` on.
    void scanFrom(qsizetype first);

    std::shared_ptr<const ElementCheck> m_check;
    PieceText m_text;
    JsonScan::ListScanner m_scanner;
    std::shared_ptr<Verdicts> m_verdicts;
    // Runs checked while the text comes (none until the first is whole).
    std::shared_ptr<SharedJobs> m_early;
    std::vector<std::shared_ptr<Run>> m_runs;
    qsizetype m_earlyElements = 0;   // how many the runs hold
};

// A whole text read at once.
ListRead readList(const QByteArray& text, std::shared_ptr<const ElementCheck> check);

} // namespace Json
