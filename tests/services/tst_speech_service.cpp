/*
 * Checks SpeechService against two recognisers: the real PocketsphinxRecognizer fed from spoken
 * WAV fixtures, and ScriptedRecognizer, whose callbacks the test fires by hand. The real runs show
 * that partial words reach the service's callback while it listens, that lastWords ends as the
 * whole phrase, and that a listening stops on its own at the end of the audio, at a pause or at a
 * time limit. The scripted runs pin the request the service sends (locale, 60000 ms limit, 10000
 * ms pause, partial results). They also show that every way of ending leaves the service idle with
 * its words kept.
 */
#include "platform/backends/speech/microphone_audio_input.h"
#include "platform/backends/speech/pocketsphinx_recognizer.h"
#include "platform/backends/speech/wav_file_audio_input.h"
#include "services/speech_service.h"
#include "support/task_wait.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Registers EndReason with Qt's meta-type system so it can serve as a QTest data column and be
// compared with QCOMPARE.
Q_DECLARE_METATYPE(PocketsphinxRecognizer::EndReason)

namespace {

// Spoken with espeak-ng (tools/speech/make_test_phrases.sh): 0.2 s of
// silence, the phrase, 1.5 s of silence.
QString fixture(const char* name)
{
    // KORVANI_SOURCE_DIR must expand to a string literal, because it is joined to the next literal
    // at compile time; the result points into the source tree whatever the working directory is.
    return QStringLiteral(KORVANI_SOURCE_DIR "/tests/services/fixtures/") + QString::fromLatin1(name);
}

// Expected transcripts, compared exactly: lower case, no punctuation, numbers written as words.
const QString squareRootPhrase = QStringLiteral("what is the square root of sixty four");
const QString sphereVolumePhrase = QStringLiteral("how do i find the volume of a sphere");

// A recogniser the test drives by hand: it answers what it is told and
// records how it was asked to listen.
class ScriptedRecognizer : public SpeechRecognizer {
public:
    // initialize derives both the availability and its reason text from this flag.
    bool available = true;
    std::optional<QString> locale;
    // Returned as is by listen: nullopt means the listening started, and a string is the start
    // error, which the service logs.
    std::optional<QString> listenFailure;
    // Every request the service sent, in order, so a test can check the locale and timings it
    // asked for.
    QList<ListenRequest> requests;
    int stops = 0;
    // The callbacks the service handed over, kept so the test can play an error, a status or a
    // result at a moment it chooses.
    MessageCallback onError;
    MessageCallback onStatus;
    ResultCallback onResult;

    Task<Availability> initialize(const QObject*, MessageCallback error, MessageCallback status) override
    {
        onError = std::move(error);
        onStatus = std::move(status);
        return Task<Availability>::ready({available, available ? QString() : QStringLiteral("no recogniser")});
    }
    std::optional<QString> systemLocale() const override { return locale; }
    std::optional<QString> listen(const ListenRequest& request, ResultCallback result) override
    {
        requests.append(request);
        onResult = std::move(result);
        return listenFailure;
    }
    std::optional<QString> stop() override
    {
        ++stops;
        return std::nullopt;
    }
    // Always false, so any isListening the service reports comes from its own state rather than
    // from asking here.
    bool isListening() const override { return false; }
};

} // namespace

class SpeechServiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The real recogniser, fed from a WAV file through the microphone's
    // interface: the words arrive while it listens and end as the phrase.
    void recognisesSpokenPhrases_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected");
        QTest::newRow("square root") << fixture("phrase-square-root.wav") << squareRootPhrase;
        QTest::newRow("sphere volume") << fixture("phrase-sphere-volume.wav") << sphereVolumePhrase;
    }

    void recognisesSpokenPhrases()
    {
        QFETCH(QString, file);
        QFETCH(QString, expected);
        PocketsphinxRecognizer recognizer(std::make_unique<WavFileAudioInput>(file));
        SpeechService service(recognizer);

        QStringList results;
        QList<bool> listening;
        // Records isListening at each change, so the test can tell that listening did begin even
        // though it has ended by the time the wait below returns.
        connect(&service, &ChangeNotifier::changed, this, [&] { listening.append(service.isListening()); });
        const Task<void> started = service.startListening([&](const QString& words) { results.append(words); });
        QVERIFY(finishes(started));
        QVERIFY(service.isAvailable());
        QVERIFY(!service.localeId().isEmpty());
        QVERIFY(listening.contains(true));
        QVERIFY(QTest::qWaitFor([&] { return !service.isListening(); }, 20000));

        QCOMPARE(service.lastWords(), expected);
        QVERIFY2(results.size() >= 2, "words arrive while listening, not only at the end");
        QCOMPARE(results.last(), expected);
        // The default 10000 ms pause is longer than the file's 1.5 s trailing silence, and the
        // 60000 ms limit is longer than the file, so only running out of audio can end it.
        QCOMPARE(recognizer.lastListening()->reason, PocketsphinxRecognizer::EndReason::EndOfAudio);

        // A second listening starts afresh.
        results.clear();
        const Task<void> again = service.startListening([&](const QString& words) { results.append(words); });
        // lastWords is cleared as soon as startListening is called, before its task finishes, so
        // old words never show during a new listening.
        QVERIFY(service.lastWords().isEmpty());
        QVERIFY(finishes(again));
        QVERIFY(QTest::qWaitFor([&] { return !service.isListening(); }, 20000));
        // The same phrase again, so the WAV input starts from the beginning for each listening
        // instead of carrying on where it stopped.
        QCOMPARE(service.lastWords(), expected);
    }

    // The pause and the time limit end a listening on their own, counted in
    // audio: the pause before the file's trailing silence is over, the limit
    // in the middle of the phrase.
    void endsAtPauseOrTimeLimit_data()
    {
        QTest::addColumn<int>("listenForMs");
        QTest::addColumn<int>("pauseForMs");
        QTest::addColumn<PocketsphinxRecognizer::EndReason>("reason");
        // Pause row: 500 ms of silence after the phrase ends at 2.8 s fires near 3.3 s, before the
        // file ends at 4.3 s. Time-limit row: 1200 ms stops in the middle of the phrase, and the
        // 10000 ms pause never comes into play.
        QTest::newRow("pause") << 60000 << 500 << PocketsphinxRecognizer::EndReason::Pause;
        QTest::newRow("time limit") << 1200 << 10000 << PocketsphinxRecognizer::EndReason::TimeLimit;
    }

    void endsAtPauseOrTimeLimit()
    {
        QFETCH(int, listenForMs);
        QFETCH(int, pauseForMs);
        QFETCH(PocketsphinxRecognizer::EndReason, reason);
        PocketsphinxRecognizer recognizer(std::make_unique<WavFileAudioInput>(fixture("phrase-sphere-volume.wav")));
        QStringList statuses;
        // The recogniser is driven directly, without SpeechService, so its own status strings can
        // be collected.
        const auto availability = recognizer.initialize(this, [](const QString&) {},
                                                        [&](const QString& status) { statuses.append(status); });
        QVERIFY(finishes(availability));
        QVERIFY(availability.result().available);

        QString words;
        // The fields are locale, time limit, pause and partial results; listen returns nullopt
        // once listening starts, hence the negation.
        QVERIFY(!recognizer.listen({QStringLiteral("en_US"), listenForMs, pauseForMs, true},
                                   [&](const QString& heard) { words = heard; }));
        QVERIFY(QTest::qWaitFor([&] { return statuses.contains(QStringLiteral("done")); }, 20000));

        const auto ended = recognizer.lastListening();
        QVERIFY(ended);
        QCOMPARE(ended->reason, reason);
        QVERIFY(!recognizer.isListening());
        if (reason == PocketsphinxRecognizer::EndReason::Pause) {
            // The phrase ends 2.8 s into the 4.3 s file.
            QCOMPARE(words, sphereVolumePhrase);
            // Worked bounds for the pause row: audioMs must exceed 2800 + 500 = 3300 and stay
            // under 4200, which shows that the pause ended it and not the end of the audio.
            QVERIFY2(ended->audioMs > 2800 + pauseForMs && ended->audioMs < 4200,
                     qPrintable(QString::number(ended->audioMs)));
        } else {
            // Time is counted in audio, not wall time, so the limit lands exactly on 1200 ms
            // however fast the file is read.
            QCOMPARE(ended->audioMs, qint64(listenForMs));
            QVERIFY(words != sphereVolumePhrase);
        }
        QCOMPARE(statuses, (QStringList{QStringLiteral("listening"), QStringLiteral("notListening"),
                                        QStringLiteral("done")}));
    }

    // Where there is nothing to listen to, the service says so and never
    // starts listening.
    void unavailableWithoutAudio_data()
    {
        QTest::addColumn<bool>("microphone");
        QTest::newRow("missing sound file") << false;
        QTest::newRow("no microphone") << true;
    }

    void unavailableWithoutAudio()
    {
        QFETCH(bool, microphone);
        // The no-microphone row only means something on a machine with no audio inputs at all.
        if (microphone && !QMediaDevices::audioInputs().isEmpty())
            QSKIP("this machine has a microphone");
        std::unique_ptr<AudioInput> input;
        if (microphone)
            input = std::make_unique<MicrophoneAudioInput>();
        else
            input = std::make_unique<WavFileAudioInput>(fixture("no-such-file.wav"));
        PocketsphinxRecognizer recognizer(std::move(input));
        SpeechService service(recognizer);

        const Task<bool> initialized = service.initialize();
        QVERIFY(finishes(initialized));
        QCOMPARE(initialized.result(), false);
        QVERIFY(!service.isAvailable());

        QList<bool> listening;
        connect(&service, &ChangeNotifier::changed, this, [&] { listening.append(service.isListening()); });
        // startListening still finishes while the service is unavailable; the callback fails the
        // test if any words arrive.
        QVERIFY(finishes(service.startListening([](const QString&) { QFAIL("no words without audio"); })));
        QVERIFY(!listening.contains(true));
        QVERIFY(service.lastWords().isEmpty());
    }

    void listensWithTheSystemLocaleOrEnUs_data()
    {
        QTest::addColumn<std::optional<QString>>("systemLocale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("system locale") << std::optional<QString>(QStringLiteral("fr_FR")) << QStringLiteral("fr_FR");
        QTest::newRow("none") << std::optional<QString>() << QStringLiteral("en_US");
    }

    void listensWithTheSystemLocaleOrEnUs()
    {
        QFETCH(std::optional<QString>, systemLocale);
        QFETCH(QString, expected);
        ScriptedRecognizer recognizer;
        recognizer.locale = systemLocale;
        SpeechService service(recognizer);
        QVERIFY(finishes(service.startListening([](const QString&) {})));
        QCOMPARE(service.localeId(), expected);
        QCOMPARE(recognizer.requests.size(), 1);
        const auto& request = recognizer.requests.first();
        QCOMPARE(request.localeId, expected);
        // The service's fixed request: at most 60 s, ended by 10 s of silence, with partial
        // results.
        QCOMPARE(request.listenForMs, 60000);
        QCOMPARE(request.pauseForMs, 10000);
        QVERIFY(request.partialResults);
        // This is true although ScriptedRecognizer::isListening is false, so the service keeps its
        // own listening state once listen succeeds.
        QVERIFY(service.isListening());
    }

    // Every way a listening ends leaves the service idle, keeping the words.
    void endsListening_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("done") << QStringLiteral("done");
        QTest::newRow("not listening") << QStringLiteral("notListening");
        QTest::newRow("error") << QStringLiteral("error");
        QTest::newRow("stopped") << QStringLiteral("stop");
        QTest::newRow("could not start") << QStringLiteral("start failure");
    }

    void endsListening()
    {
        QFETCH(QString, how);
        ScriptedRecognizer recognizer;
        if (how == QLatin1String("start failure"))
            recognizer.listenFailure = QStringLiteral("device busy");
        SpeechService service(recognizer);
        QString heard;
        if (how == QLatin1String("start failure"))
            QTest::ignoreMessage(QtDebugMsg, "Error starting listening: device busy");
        QVERIFY(finishes(service.startListening([&](const QString& words) { heard = words; })));
        if (how == QLatin1String("start failure")) {
            QVERIFY(!service.isListening());
            return;
        }
        QVERIFY(service.isListening());
        // Plays a result through the stored callback; it reaches the caller's callback at once and
        // becomes lastWords.
        recognizer.onResult(QStringLiteral("what is pi"));
        QCOMPARE(heard, QStringLiteral("what is pi"));

        QSignalSpy changes(&service, &ChangeNotifier::changed);
        if (how == QLatin1String("error")) {
            QTest::ignoreMessage(QtDebugMsg, "Speech recognition error: audio lost");
            recognizer.onError(QStringLiteral("audio lost"));
        } else if (how == QLatin1String("stop")) {
            QVERIFY(finishes(service.stopListening()));
            QCOMPARE(recognizer.stops, 1);
        } else {
            recognizer.onStatus(how);
        }
        QVERIFY(!service.isListening());
        QVERIFY(changes.size() >= 1);
        // Ending never clears the last words; only a new startListening does.
        QCOMPARE(service.lastWords(), QStringLiteral("what is pi"));
    }

    void stopWhileIdleDoesNothing()
    {
        ScriptedRecognizer recognizer;
        SpeechService service(recognizer);
        QSignalSpy changes(&service, &ChangeNotifier::changed);
        QVERIFY(finishes(service.stopListening()));
        QCOMPARE(recognizer.stops, 0);
        QCOMPARE(changes.size(), 0);
    }
};

QTEST_GUILESS_MAIN(SpeechServiceTest)
#include "tst_speech_service.moc"
