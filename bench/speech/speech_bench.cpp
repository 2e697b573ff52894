// Speech recognition benchmark: listens to every recording of a folder made by
// synthesise.sh through the recogniser the program uses (fed from the files as
// from a microphone, as fast as they decode), and prints the word error rate,
// the share of questions heard exactly and the decoding time per second of
// audio, per question set, voice and noise, and over the groups the targets
// name.
//
// Usage: speech-bench AUDIO_DIR [--verbose] [--jobs N] [--only TEXT]...
//   --jobs N     listen with N recognisers side by side (4), each on its own
//                share of the recordings, always the same share
//   --only TEXT  keep only the recordings whose set, voice or noise contains
//                TEXT (all of them, when given more than once)
//   --verbose    list every question heard wrongly, and the words most often
//                missed

#include "platform/backends/speech/pocketsphinx_recognizer.h"
#include "platform/backends/speech/wav_file_audio_input.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// One line of manifest.tsv: the recording's path (joined to the audio folder), its voice, noise,
// question set and the text that was spoken.
struct Recording {
    QString file, voice, noise, set, text;
};

// Counts summed over one or more recordings; `count` is recordings and `exact` is those heard with
// no word error.
struct Tally {
    qint64 errors = 0, words = 0, audioMs = 0, processingMs = 0, exact = 0, count = 0;

    void add(const Tally& other)
    {
        errors += other.errors;
        words += other.words;
        audioMs += other.audioMs;
        processingMs += other.processingMs;
        exact += other.exact;
        count += other.count;
    }
    // Percent of reference words wrong, e.g. 3 errors over 40 words gives 7.5; insertions count
    // too, so it can pass 100, and a tally with no words reports 100.
    double errorRate() const { return words ? 100.0 * double(errors) / double(words) : 100.0; }
    // Decoding milliseconds per millisecond of audio, e.g. 1,500 over 10,000 gives 0.15; with no
    // audio it reports 1.0.
    double perSecond() const { return audioMs ? double(processingMs) / double(audioMs) : 1.0; }
};

// Word-level edit distance (substitutions, insertions and deletions), and the
// reference words that were not heard as themselves.
struct Alignment {
    qint64 errors = 0;
    QStringList missed;
};

// Dynamic programme over a flat, row-major table where cell (i, j) is the edit distance between
// the first i reference words and the first j heard words; the borders are i deletions and j
// insertions. E.g. "a b c" against "a x c" gives 1, with "b" missed.
Alignment align(const QStringList& reference, const QStringList& heard)
{
    const qsizetype rows = reference.size() + 1, columns = heard.size() + 1;
    std::vector<qint64> cost(size_t(rows * columns));
    auto at = [&](qsizetype i, qsizetype j) -> qint64& { return cost[size_t(i * columns + j)]; };
    for (qsizetype i = 0; i < rows; ++i)
        at(i, 0) = i;
    for (qsizetype j = 0; j < columns; ++j)
        at(0, j) = j;
    for (qsizetype i = 1; i < rows; ++i)
        for (qsizetype j = 1; j < columns; ++j)
            at(i, j) = std::min({at(i - 1, j - 1) + (reference[i - 1] == heard[j - 1] ? 0 : 1), at(i - 1, j) + 1,
                                 at(i, j - 1) + 1});
    Alignment result{at(rows - 1, columns - 1), {}};
    // Walks back from the last cell to find which reference words went unheard. It prefers the
    // diagonal (a match, or a substitution that counts the reference word as missed), then a
    // deletion, else an insertion that only moves j. `missed` comes out last word first.
    qsizetype i = rows - 1, j = columns - 1;
    // Stops once every reference word is placed; heard words left over are insertions already
    // counted in `errors`. When j reaches 0 the deletion branch always holds, so j never goes
    // below zero.
    while (i > 0) {
        if (j > 0 && at(i, j) == at(i - 1, j - 1) + (reference[i - 1] == heard[j - 1] ? 0 : 1)) {
            if (reference[i - 1] != heard[j - 1])
                result.missed.append(reference[i - 1]);
            --i;
            --j;
        } else if (at(i, j) == at(i - 1, j) + 1) {
            result.missed.append(reference[i - 1]);
            --i;
        } else {
            --j;
        }
    }
    return result;
}

// The words of a text, with British and American spellings that sound the
// same ("factorise", "factorize") made one, as no recogniser can tell them apart.
QStringList wordsOf(const QString& text)
{
    // Static so it is compiled once. It rewrites a trailing "is" plus suffix as "iz", e.g.
    // "organisation" to "organization". It also changes words such as "raise", but it runs on both
    // texts alike, so they still match each other.
    static const QRegularExpression britishEnding(QStringLiteral("^([a-z]+)is(e|es|ed|ing|ation|ations)$"));
    // Lower-cased and split on single spaces only; punctuation stays attached to its word.
    QStringList words = text.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& word : words)
        word.replace(britishEnding, QStringLiteral("\\1iz\\2"));
    return words;
}

void printRow(const QString& set, const QString& group, const QString& noise, const Tally& t)
{
    // The exact share is integer percent, so 2 exact of 3 prints 66; an empty tally prints 0.
    std::printf("%-14s %-30s %-6s %5lld %9.1f %% %6lld %% %9.3f\n", qPrintable(set), qPrintable(group),
                qPrintable(noise), t.count, t.errorRate(), t.count ? 100 * t.exact / t.count : 0, t.perSecond());
}

void printHeader()
{
    // Column widths line up with printRow's fields.
    std::printf("%-14s %-30s %-6s %5s %11s %8s %9s\n", "set", "voice", "noise", "count", "word error", "exact",
                "wall s/s");
}

// One recogniser and the recordings it listens to, one after another.
class Lane {
public:
    Lane(std::vector<const Recording*> recordings, std::function<void(const Recording&, const QString&, qint64, qint64)> heard,
         std::function<void()> finished)
        : m_recordings(std::move(recordings)), m_heard(std::move(heard)), m_finished(std::move(finished))
    {
        // The input starts with no file. The raw pointer is kept before ownership moves into the
        // recogniser, so the lane can point it at each recording in turn.
        auto input = std::make_unique<WavFileAudioInput>(QString());
        m_files = input.get();
        m_recognizer = std::make_unique<PocketsphinxRecognizer>(std::move(input));
    }

    Task<SpeechRecognizer::Availability> initialize(QObject* context)
    {
        // The input points at the first recording before the recogniser is initialised; a lane
        // with no recordings keeps an empty path.
        m_files->setPath(m_recordings.empty() ? QString() : m_recordings.front()->file);
        return m_recognizer->initialize(
            context, [](const QString& error) { std::fprintf(stderr, "speech-bench: %s\n", qPrintable(error)); },
            [this](const QString& status) {
                // On "done", listened() is queued rather than called, so the next listen starts
                // from the event loop and not from inside the recogniser's own status callback.
                // The recogniser is the context, so the queued call is dropped if it is destroyed.
                if (status == QLatin1String(SpeechRecognizer::statusDone))
                    QTimer::singleShot(0, m_recognizer.get(), [this] { listened(); });
            });
    }

    void start() { next(); }

private:
    void next()
    {
        // After the last recording, the lane reports finished exactly once and stops.
        if (m_index >= m_recordings.size()) {
            m_finished();
            return;
        }
        m_files->setPath(m_recordings[m_index]->file);
        m_words.clear();
        // The words callback overwrites `m_words`, so the last text delivered for a recording is
        // the one scored. If listening cannot start, the whole benchmark exits with 1.
        const auto failure = m_recognizer->listen({QStringLiteral("en_US"), 60000, 10000, true},
                                                  [this](const QString& words) { m_words = words; });
        if (failure) {
            std::fprintf(stderr, "speech-bench: %s: %s\n", qPrintable(m_recordings[m_index]->file),
                         qPrintable(*failure));
            std::exit(1);
        }
    }

    void listened()
    {
        // Without statistics, zero audio and zero processing time are added for this recording.
        const auto statistics = m_recognizer->lastListening().value_or(PocketsphinxRecognizer::Statistics{});
        m_heard(*m_recordings[m_index], m_words, statistics.audioMs, statistics.processingMs);
        ++m_index;
        next();
    }

    std::vector<const Recording*> m_recordings;
    std::function<void(const Recording&, const QString&, qint64, qint64)> m_heard;
    std::function<void()> m_finished;
    WavFileAudioInput* m_files = nullptr;
    std::unique_ptr<PocketsphinxRecognizer> m_recognizer;
    // Position in `m_recordings` of the recording being listened to; it advances only in
    // listened().
    size_t m_index = 0;
    QString m_words;
};

// User plus system processor time of the whole process, every lane's threads included, in
// milliseconds. Seconds and microseconds are summed separately, then the microseconds are divided
// by 1,000.
qint64 processorMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000
        + qint64(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: speech-bench AUDIO_DIR [--verbose] [--jobs N] [--only TEXT]...\n");
        return 2;
    }
    const QDir folder(args.at(1));
    bool verbose = false;
    int jobs = 4;
    QStringList only;
    // An unknown option, or --jobs or --only with no value after it, ends the run with 2. --jobs
    // is at least 1.
    for (qsizetype i = 2; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--verbose"))
            verbose = true;
        else if (args[i] == QLatin1String("--jobs") && i + 1 < args.size())
            jobs = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--only") && i + 1 < args.size())
            only.append(args[++i]);
        else {
            std::fprintf(stderr, "speech-bench: unknown option %s\n", qPrintable(args[i]));
            return 2;
        }
    }

    QFile manifest(folder.filePath(QStringLiteral("manifest.tsv")));
    if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "speech-bench: cannot read %s\n", qPrintable(manifest.fileName()));
        return 2;
    }
    std::vector<Recording> recordings;
    QTextStream in(&manifest);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char('\t'));
        // Lines without exactly five tab-separated fields, blank ones included, are skipped.
        if (fields.size() != 5)
            continue;
        const Recording recording{folder.filePath(fields[0]), fields[1], fields[2], fields[3], fields[4]};
        // With no --only, all_of keeps every recording; with several, a recording must contain
        // each given text in its set, voice or noise.
        const bool kept = std::all_of(only.cbegin(), only.cend(), [&](const QString& text) {
            return recording.set.contains(text) || recording.voice.contains(text) || recording.noise.contains(text);
        });
        if (kept)
            recordings.push_back(recording);
    }
    if (recordings.empty()) {
        std::fprintf(stderr, "speech-bench: no recordings to listen to\n");
        return 2;
    }
    // Capped at the number of recordings, so no lane starts with an empty share.
    jobs = std::min<int>(jobs, int(recordings.size()));

    // Tallies by set, voice and noise; the voice's synthesiser is the part before ':'.
    QMap<QString, QMap<QString, QMap<QString, Tally>>> byVoice;
    QMap<QString, QMap<QString, Tally>> bySynthesiser;
    QMap<QString, Tally> targetGroup;  // per set: flite, and espeak-ng with noise
    QMap<QString, int> missed;
    Tally total;
    // Folds one recording's result into its voice row, its synthesiser row, the target group where
    // it belongs, and the total.
    auto heard = [&](const Recording& recording, const QString& words, qint64 audioMs, qint64 processingMs) {
        const QStringList reference = wordsOf(recording.text);
        const Alignment alignment = align(reference, wordsOf(words));
        Tally one;
        one.count = 1;
        one.words = reference.size();
        one.errors = alignment.errors;
        one.exact = one.errors == 0 ? 1 : 0;
        one.audioMs = audioMs;
        one.processingMs = processingMs;
        // Everything before the first ':', or the whole voice when it has none.
        const QString synthesiser = recording.voice.section(QLatin1Char(':'), 0, 0);
        byVoice[recording.set][recording.voice][recording.noise].add(one);
        bySynthesiser[recording.set][synthesiser + QLatin1Char(' ') + recording.noise].add(one);
        // Takes every flite recording, plus every recording whose noise is "noisy", whatever its
        // synthesiser.
        if (synthesiser == QLatin1String("flite") || recording.noise == QLatin1String("noisy"))
            targetGroup[recording.set].add(one);
        total.add(one);
        // Missed words are counted only with --verbose, since only that mode prints them.
        if (verbose && one.errors) {
            std::printf("%s %s %s\n  said:  %s\n  heard: %s\n", qPrintable(QFileInfo(recording.file).fileName()),
                        qPrintable(recording.voice), qPrintable(recording.noise), qPrintable(recording.text),
                        qPrintable(words));
            for (const QString& word : alignment.missed)
                ++missed[word];
        }
    };

    QElapsedTimer clock;
    clock.start();
    std::vector<std::unique_ptr<Lane>> lanes;
    int running = jobs;
    QEventLoop loop;
    for (int lane = 0; lane < jobs; ++lane) {
        std::vector<const Recording*> share;
        // Round-robin shares in manifest order, e.g. 10 recordings over 4 lanes: lane 0 gets 0, 4,
        // 8; lane 1 gets 1, 5, 9; lane 2 gets 2, 6; lane 3 gets 3, 7.
        for (size_t i = size_t(lane); i < recordings.size(); i += size_t(jobs))
            share.push_back(&recordings[i]);
        // Each lane's finished callback counts down `running`; the last one to finish quits the
        // loop.
        lanes.push_back(std::make_unique<Lane>(std::move(share), heard, [&] {
            if (--running == 0)
                loop.quit();
        }));
    }
    // Lanes load one after another, spinning the event loop until each task ends; the first one
    // that is unavailable ends the run with 1.
    for (auto& lane : lanes) {
        auto availability = lane->initialize(&app);
        while (!availability.isFinished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!availability.result().available) {
            std::fprintf(stderr, "speech-bench: recognition unavailable: %s\n",
                         qPrintable(availability.result().reason));
            return 1;
        }
    }
    // restart() returns the loading time and restarts the clock for listening.
    const qint64 loadMs = clock.restart();
    // The baseline is taken after loading, so model loading is left out of the processor figure.
    const qint64 processorBefore = processorMs();
    for (auto& lane : lanes)
        lane->start();
    loop.exec();
    const qint64 listeningMs = clock.elapsed();
    // Processor time of all lanes together per second of audio summed over every recording, e.g.
    // 30 s over 120 s gives 0.25.
    const double processorPerSecond =
        total.audioMs ? double(processorMs() - processorBefore) / double(total.audioMs) : 1.0;

    if (verbose && !missed.isEmpty()) {
        // Counts are negated so an ascending sort puts the most-missed word first, with ties in
        // word order; at most 40 are printed.
        std::vector<std::pair<int, QString>> ranked;
        for (auto it = missed.cbegin(); it != missed.cend(); ++it)
            ranked.emplace_back(-it.value(), it.key());
        std::sort(ranked.begin(), ranked.end());
        std::printf("\nwords most often missed:");
        for (size_t i = 0; i < std::min<size_t>(ranked.size(), 40); ++i)
            std::printf("%s %s %d", i ? "," : "", qPrintable(ranked[i].second), -ranked[i].first);
        std::printf("\n\n");
    }

    std::printf("%zu recordings, %.1f s of audio, %d recognisers side by side; %d models loaded in %lld ms, "
                "listened in %.1f s\n\n",
                recordings.size(), double(total.audioMs) / 1000.0, jobs, jobs, loadMs, double(listeningMs) / 1000.0);
    printHeader();
    // QMap iterates in key order, so rows come sorted by set, then voice, then noise.
    for (auto set = byVoice.cbegin(); set != byVoice.cend(); ++set)
        for (auto voice = set->cbegin(); voice != set->cend(); ++voice)
            for (auto noise = voice->cbegin(); noise != voice->cend(); ++noise)
                printRow(set.key(), voice.key(), noise.key(), noise.value());
    std::printf("\n");
    printHeader();
    // Each key is split back at its first space into synthesiser and noise.
    for (auto set = bySynthesiser.cbegin(); set != bySynthesiser.cend(); ++set)
        for (auto group = set->cbegin(); group != set->cend(); ++group)
            printRow(set.key(), group.key().section(QLatin1Char(' '), 0, 0) + QStringLiteral(", all voices"),
                     group.key().section(QLatin1Char(' '), 1), group.value());
    for (auto set = targetGroup.cbegin(); set != targetGroup.cend(); ++set)
        printRow(set.key(), QStringLiteral("flite and noisy espeak-ng"), QStringLiteral("-"), set.value());
    printRow(QStringLiteral("all"), QStringLiteral("all"), QStringLiteral("-"), total);

    rusage usage{};
    // On Linux, ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes.
    getrusage(RUSAGE_SELF, &usage);
    std::printf("\n\"wall s/s\" is the decoder thread's time per second of audio, which a busy machine stretches;\n"
                "processor time per second of audio, over all recordings: %.3f s; peak memory %ld MB\n",
                processorPerSecond, usage.ru_maxrss / 1024);
    const struct {
        const char* set;
        double target;
    } targets[] = {{"template-like", 10.0}, {"off-template", 20.0}};
    for (const auto& target : targets) {
        const auto found = targetGroup.constFind(QString::fromLatin1(target.set));
        if (found == targetGroup.cend())
            continue;
        std::printf("target: %s questions, flite and noisy espeak-ng, word error rate within %.0f %%: %.1f %% (%s)\n",
                    target.set, target.target, found->errorRate(),
                    found->errorRate() <= target.target ? "met" : "NOT met");
    }
    // The processor target needs strictly less than 0.3; exactly 0.3 is reported as not met.
    std::printf("target: under 0.3 s of processor time per second of audio: %.3f s (%s)\n", processorPerSecond,
                processorPerSecond < 0.3 ? "met" : "NOT met");
    return 0;
}
