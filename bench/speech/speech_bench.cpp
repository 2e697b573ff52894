// Speech recognition benchmark: listens to every recording of a folder made by
// synthesise.sh through the recogniser the program uses (fed from the files as
// from a microphone, as fast as they decode), and prints the word error rate
// and the decoding time per second of audio, per voice and speed and overall.
//
// Usage: speech-bench AUDIO_DIR [--verbose]

#include "platform/backends/speech/pocketsphinx_recognizer.h"
#include "platform/backends/speech/wav_file_audio_input.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QTextStream>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Recording {
    QString file, voice, speed, text;
};

struct Tally {
    qint64 errors = 0, words = 0, audioMs = 0, processingMs = 0, wallMs = 0, exact = 0, count = 0;

    void add(const Tally& other)
    {
        errors += other.errors;
        words += other.words;
        audioMs += other.audioMs;
        processingMs += other.processingMs;
        wallMs += other.wallMs;
        exact += other.exact;
        count += other.count;
    }
};

// Word-level edit distance: substitutions, insertions and deletions.
qint64 editDistance(const QStringList& reference, const QStringList& heard)
{
    std::vector<qint64> previous(size_t(heard.size()) + 1), current(previous.size());
    for (size_t j = 0; j < previous.size(); ++j)
        previous[j] = qint64(j);
    for (qsizetype i = 1; i <= reference.size(); ++i) {
        current[0] = i;
        for (qsizetype j = 1; j <= heard.size(); ++j) {
            const qint64 substitute = previous[size_t(j - 1)] + (reference[i - 1] == heard[j - 1] ? 0 : 1);
            current[size_t(j)] = std::min({substitute, previous[size_t(j)] + 1, current[size_t(j - 1)] + 1});
        }
        std::swap(previous, current);
    }
    return previous.back();
}

QStringList wordsOf(const QString& text)
{
    return text.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

void print(const QString& label, const Tally& t)
{
    std::printf("%-22s %5lld %9.1f %% %7lld %%  %9.3f s\n", qPrintable(label), t.count,
                t.words ? 100.0 * double(t.errors) / double(t.words) : 0.0,
                t.count ? 100 * t.exact / t.count : 0,
                t.audioMs ? double(t.processingMs) / double(t.audioMs) : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: speech-bench AUDIO_DIR [--verbose]\n");
        return 2;
    }
    const QDir folder(args.at(1));
    const bool verbose = args.contains(QStringLiteral("--verbose"));

    QFile manifest(folder.filePath(QStringLiteral("manifest.tsv")));
    if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "speech-bench: cannot read %s\n", qPrintable(manifest.fileName()));
        return 2;
    }
    std::vector<Recording> recordings;
    QTextStream in(&manifest);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char('\t'));
        if (fields.size() == 4)
            recordings.push_back({folder.filePath(fields[0]), fields[1], fields[2], fields[3]});
    }

    auto input = std::make_unique<WavFileAudioInput>(QString());
    WavFileAudioInput* files = input.get();
    PocketsphinxRecognizer recognizer(std::move(input));

    bool done = false;
    QEventLoop loop;
    auto onStatus = [&](const QString& status) {
        if (status == QLatin1String(SpeechRecognizer::statusDone)) {
            done = true;
            loop.quit();
        }
    };
    QElapsedTimer loadClock;
    loadClock.start();
    files->setPath(recordings.empty() ? QString() : recordings.front().file);
    auto availability = recognizer.initialize(&app, [](const QString& error) {
        std::fprintf(stderr, "speech-bench: %s\n", qPrintable(error));
    }, onStatus);
    while (!availability.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!availability.result().available) {
        std::fprintf(stderr, "speech-bench: recognition unavailable: %s\n", qPrintable(availability.result().reason));
        return 1;
    }
    const qint64 loadMs = loadClock.elapsed();

    QMap<QString, Tally> byKind;
    Tally total;
    for (const Recording& recording : recordings) {
        files->setPath(recording.file);
        QString heard;
        done = false;
        QElapsedTimer wall;
        wall.start();
        const auto failure = recognizer.listen({QStringLiteral("en_US"), 60000, 10000, true},
                                               [&](const QString& words) { heard = words; });
        if (failure) {
            std::fprintf(stderr, "speech-bench: %s: %s\n", qPrintable(recording.file), qPrintable(*failure));
            return 1;
        }
        if (!done)
            loop.exec();
        const auto statistics = recognizer.lastListening().value_or(PocketsphinxRecognizer::Statistics{});
        const QStringList reference = wordsOf(recording.text);
        Tally one;
        one.count = 1;
        one.words = reference.size();
        one.errors = editDistance(reference, wordsOf(heard));
        one.exact = one.errors == 0 ? 1 : 0;
        one.audioMs = statistics.audioMs;
        one.processingMs = statistics.processingMs;
        one.wallMs = wall.elapsed();
        byKind[recording.voice + QStringLiteral(" at ") + recording.speed].add(one);
        total.add(one);
        if (verbose && one.errors)
            std::printf("%s\n  said:  %s\n  heard: %s\n", qPrintable(QFileInfo(recording.file).fileName()),
                        qPrintable(recording.text), qPrintable(heard));
    }

    std::printf("%zu recordings, %.1f s of audio; model loaded in %lld ms\n\n", recordings.size(),
                double(total.audioMs) / 1000.0, loadMs);
    std::printf("%-22s %5s %11s %9s %11s\n", "voice, words a minute", "count", "word error", "exact",
                "s per s");
    for (auto it = byKind.cbegin(); it != byKind.cend(); ++it)
        print(it.key(), it.value());
    print(QStringLiteral("all"), total);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double errorRate = total.words ? 100.0 * double(total.errors) / double(total.words) : 100.0;
    const double perSecond = total.audioMs ? double(total.processingMs) / double(total.audioMs) : 1.0;
    std::printf("\nwall time per second of audio, with feeding and hand-over: %.3f s; peak memory %ld MB\n",
                total.audioMs ? double(total.wallMs) / double(total.audioMs) : 0.0, usage.ru_maxrss / 1024);
    std::printf("target: word error rate within 25 %% (%s), under 0.3 s per second of audio (%s)\n",
                errorRate <= 25.0 ? "met" : "NOT met", perSecond < 0.3 ? "met" : "NOT met");
    return 0;
}
