/*
 * Tests TTSService in two ways. One uses RecordingEngine, a fake that logs each engine call as
 * "operation value" and refuses the operation named in failing. The other uses the real Qt engine,
 * with an audio output present or absent. The fake shows that construction queues the engine
 * settings, that speak stops the running speech before speaking the cleaned text, and how engine
 * signals, mute, stop and dispose drive isSpeaking and currentText. The real-engine runs check
 * full playback and the replacement of a running answer. They also check that no speech-dispatcher
 * starts without an audio output, found by scanning /proc for a marked environment.
 */
#include "platform/backends/speech/qt_text_to_speech_engine.h"
#include "platform/speech/text_to_speech_engine.h"
#include "services/tts_service.h"
#include "support/task_wait.h"

#include <QAudioDevice>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A speech engine that records what it is asked and fails where told to; the
// test sends its notifications.
class RecordingEngine : public TextToSpeechEngine {
public:
    QStringList calls;
    QString failing;  // the operation that fails ("language", "speak", ...)

    std::optional<QString> setLanguage(const QString& tag) override { return record(QStringLiteral("language"), tag); }
    std::optional<QString> setSpeechRate(double rate) override { return record(QStringLiteral("rate"), QString::number(rate)); }
    std::optional<QString> setPitch(double pitch) override { return record(QStringLiteral("pitch"), QString::number(pitch)); }
    std::optional<QString> setVolume(double volume) override { return record(QStringLiteral("volume"), QString::number(volume)); }
    std::optional<QString> speak(const QString& text) override { return record(QStringLiteral("speak"), text); }
    std::optional<QString> stop() override { return record(QStringLiteral("stop"), {}); }

    void sendStarted() { Q_EMIT started(); }
    void sendCompleted() { Q_EMIT completed(); }
    void sendFailed(const QString& message) { Q_EMIT failed(message); }

private:
    // Logs each call, with its value when there is one, and returns an error only for the
    // operation named in failing, so a failure can be injected for one operation at a time.
    std::optional<QString> record(const QString& operation, const QString& value)
    {
        // An empty value leaves just the operation name, which is how stop shows up as "stop".
        calls.append(value.isEmpty() ? operation : operation + QLatin1Char(' ') + value);
        if (operation == failing)
            return operation + QStringLiteral(" refused");
        return std::nullopt;
    }
};

struct Fixture {
    // Points into the engine the service now owns, so it is valid only while service lives.
    RecordingEngine* engine;
    std::unique_ptr<TTSService> service;

    explicit Fixture(const QString& failing = {})
    {
        auto owned = std::make_unique<RecordingEngine>();
        engine = owned.get();
        engine->failing = failing;
        service = std::make_unique<TTSService>(std::move(owned));
        QCoreApplication::processEvents();  // the engine's settings, which the constructor starts
        // Clearing after the settings have run leaves only the calls the test itself causes.
        engine->calls.clear();
    }
};

// The longest one step of the real engine (starting speech-dispatcher, an
// answer read to its end) may take on a machine loaded by a whole parallel
// test run, the synthesis and the sound server starved of processor time.
// Every wait ends as soon as what it waits for has happened; this bound only
// ends a wait that never would.
constexpr int stepTimeoutMs = 60000;

// The speech-dispatcher processes this test started: those that inherited the mark put in its environment
// (other programs on the machine may start their own meanwhile). The kernel keeps the name cut to 15 characters.
const QByteArray markVariable = "KORVANI_TTS_TEST_MARK";

int speechDispatchersStartedHere()
{
    // Builds NAME=value followed by a NUL. With a NUL also put in front of both the mark and the
    // environ text, a match must cover one whole NUL-separated entry, so a longer value or another
    // variable ending in the same text does not count.
    const QByteArray mark = markVariable + '=' + qgetenv(markVariable.constData()) + '\0';
    int count = 0;
    // Entries without a readable comm, such as directories that are not processes or processes
    // that have exited, are skipped, and a process whose environ cannot be read is not counted.
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(entry));
        // trimmed removes the newline that ends comm.
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "speech-dispatch")
            continue;
        QFile environment(QStringLiteral("/proc/%1/environ").arg(entry));
        if (environment.open(QIODevice::ReadOnly) && ('\0' + environment.readAll()).contains('\0' + mark))
            ++count;
    }
    return count;
}

} // namespace

class TTSServiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleansMarkdownForSpeech_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("bold") << "The **answer** is __four__" << "The answer is four";
        // Lone asterisks are dropped too, not only paired bold markers.
        QTest::newRow("multiplication signs") << "2*3*4" << "234";
        QTest::newRow("subscripts") << "x_1 and y_2" << "x1 and y2";
        // A heading loses its hashes, and the line break after it becomes ". ".
        QTest::newRow("heading") << "## Steps\nAdd both sides" << "Steps. Add both sides";
        QTest::newRow("paragraphs") << "First part\n\nSecond part" << "First part. Second part";
        QTest::newRow("inline code") << "Type `x + 1` here" << "Type x + 1 here";
        // A fenced block is dropped together with its content, and the breaks around it merge into
        // one stop.
        QTest::newRow("fenced block") << "Before\n```\nint x = 1;\n```\nAfter" << "Before. After";
        QTest::newRow("two fenced blocks") << "A ```one``` B ```two``` C" << "A B C";
        QTest::newRow("listed emoji only") << QString::fromUtf8("😀🚀☀✅⚡") << "";
        QTest::newRow("other emoji stay") << QString::fromUtf8("Robot 🤖 here 🎉") << QString::fromUtf8("Robot 🤖 here");
        QTest::newRow("spaces") << "  spread\t out   words  " << "spread out words";
        // Up to six hashes go, and the double space inside collapses as well.
        QTest::newRow("deep heading") << "###### Note:  read" << "Note: read";
    }

    void cleansMarkdownForSpeech()
    {
        QFETCH(QString, text);
        QFETCH(QString, spoken);
        QCOMPARE(TTSService::cleanMarkdownForSpeech(text), spoken);
    }

    void setsUpTheEngineInOrder()
    {
        auto engine = std::make_unique<RecordingEngine>();
        RecordingEngine* recording = engine.get();
        TTSService service(std::move(engine));
        // Empty straight after construction: the settings are queued and run only when the event
        // loop turns.
        QVERIFY(recording->calls.isEmpty());  // started, not waited for
        QCoreApplication::processEvents();
        // These are values on the service's own scales; mapsRateAndPitchOntoQtScales shows how
        // rate and pitch become Qt's.
        QCOMPARE(recording->calls, (QStringList{"language en-US", "rate 0.48", "pitch 1.1", "volume 1"}));
    }

    // A setting the engine refuses is logged; speech still works and still
    // returns to idle when it ends.
    void failedSetupLeavesTheServiceUsable()
    {
        // Registered before Fixture, because the refused setting is logged while Fixture processes
        // events.
        QTest::ignoreMessage(QtDebugMsg, "TTS initialisation error: language refused");
        Fixture f(QStringLiteral("language"));
        f.service->speak(QStringLiteral("Hello"));
        QVERIFY(f.service->isSpeaking());
        f.engine->sendCompleted();
        QVERIFY(!f.service->isSpeaking());
        QVERIFY(!f.service->currentText());
    }

    void speaksUntilTheEngineIsDone_data()
    {
        QTest::addColumn<bool>("completes");
        QTest::newRow("completed") << true;
        QTest::newRow("failed") << false;
    }

    void speaksUntilTheEngineIsDone()
    {
        QFETCH(bool, completes);
        Fixture f;
        QSignalSpy changes(f.service.get(), &ChangeNotifier::changed);
        QVERIFY(finishes(f.service->speak(QStringLiteral("The **area** is 12"))));
        // speak stops whatever is playing before sending the cleaned text.
        QCOMPARE(f.engine->calls, (QStringList{"stop", "speak The area is 12"}));
        QVERIFY(f.service->isSpeaking());
        // currentText keeps the text as given, markdown included; only the engine gets the cleaned
        // form.
        QCOMPARE(f.service->currentText(), std::optional<QString>(QStringLiteral("The **area** is 12")));

        f.engine->sendStarted();
        QVERIFY(f.service->isSpeaking());
        if (completes) {
            f.engine->sendCompleted();
        } else {
            QTest::ignoreMessage(QtDebugMsg, "TTS error: synthesis failed");
            f.engine->sendFailed(QStringLiteral("synthesis failed"));
        }
        QVERIFY(!f.service->isSpeaking());
        QVERIFY(!f.service->currentText());
        // At least the speak, the start and the end each announce a change.
        QVERIFY(changes.size() >= 3);
    }

    void newSpeechReplacesTheRunningOne()
    {
        Fixture f;
        f.service->speak(QStringLiteral("first"));
        f.service->speak(QStringLiteral("second"));
        QCOMPARE(f.engine->calls, (QStringList{"stop", "speak first", "stop", "speak second"}));
        QCOMPARE(f.service->currentText(), std::optional<QString>(QStringLiteral("second")));
        QVERIFY(f.service->isSpeaking());
    }

    void nothingToSpeakLeavesTheRunningSpeech()
    {
        Fixture f;
        f.service->speak(QStringLiteral("first"));
        f.engine->calls.clear();
        // Text that cleans to nothing is dropped before the engine is touched, so not even stop is
        // called and the first speech carries on.
        f.service->speak(QString::fromUtf8("😀 ✅ 🚀"));
        QVERIFY(f.engine->calls.isEmpty());
        QVERIFY(f.service->isSpeaking());
        QCOMPARE(f.service->currentText(), std::optional<QString>(QStringLiteral("first")));
    }

    void muteStopsSpeechAndSilencesTheNext()
    {
        Fixture f;
        f.service->speak(QStringLiteral("first"));
        f.engine->calls.clear();

        f.service->toggleMute();
        QVERIFY(f.service->isMuted());
        QCOMPARE(f.engine->calls, QStringList{"stop"});
        QVERIFY(!f.service->isSpeaking());
        QVERIFY(!f.service->currentText());

        f.service->speak(QStringLiteral("second"));
        // While muted, speak does nothing at all: calls still hold only the stop from muting.
        QCOMPARE(f.engine->calls, QStringList{"stop"});
        QVERIFY(!f.service->isSpeaking());

        f.service->toggleMute();
        QVERIFY(!f.service->isMuted());
        f.service->speak(QStringLiteral("third"));
        QCOMPARE(f.engine->calls.last(), QStringLiteral("speak third"));
    }

    void engineFailuresReturnToIdle_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("message");
        QTest::newRow("speak") << "speak" << "TTS speak error: speak refused";
        QTest::newRow("stop") << "stop" << "TTS stop error: stop refused";
    }

    void engineFailuresReturnToIdle()
    {
        QFETCH(QString, failing);
        QFETCH(QString, message);
        Fixture f(failing);
        QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
        if (failing == QLatin1String("speak")) {
            f.service->speak(QStringLiteral("Hello"));
        } else {
            // For the stop row, speak must succeed first, including its own stop call, so failing
            // is set only afterwards.
            f.engine->failing.clear();
            f.service->speak(QStringLiteral("Hello"));
            f.engine->failing = failing;
            f.service->stop();
        }
        QVERIFY(!f.service->isSpeaking());
        QVERIFY(!f.service->currentText());
        f.engine->failing.clear();
    }

    void stopWhileIdleStaysIdle()
    {
        Fixture f;
        QSignalSpy changes(f.service.get(), &ChangeNotifier::changed);
        QVERIFY(finishes(f.service->stop()));
        QVERIFY(!f.service->isSpeaking());
        QVERIFY(!f.service->currentText());
        QCOMPARE(changes.size(), 1);
    }

    void disposeStopsTheEngineAndEndsNotifications()
    {
        Fixture f;
        f.service->speak(QStringLiteral("Hello"));
        f.engine->calls.clear();
        f.service->dispose();
        QCOMPARE(f.engine->calls, QStringList{"stop"});
        QSignalSpy changes(f.service.get(), &ChangeNotifier::changed);
        f.engine->sendCompleted();
        f.service->speak(QStringLiteral("again"));
        f.service->toggleMute();
        // After dispose, engine signals and calls on the service neither announce changes nor
        // reach the engine.
        QCOMPARE(changes.size(), 0);
        QCOMPARE(f.engine->calls, QStringList{"stop"});
    }

    // Our rate and pitch scales (0.5 and 1.0 normal) on Qt's (0 normal).
    void mapsRateAndPitchOntoQtScales()
    {
        // 0.48 is 0.02 below normal and lands at -0.04, so the rate's offset counts twice; 1.5 and
        // 2.5 both land at 1.0, the top of Qt's range.
        QCOMPARE(QtTextToSpeechEngine::qtRate(0.48), -0.04);
        QCOMPARE(QtTextToSpeechEngine::qtRate(0.5), 0.0);
        QCOMPARE(QtTextToSpeechEngine::qtRate(1.5), 1.0);
        QCOMPARE(QtTextToSpeechEngine::qtPitch(1.1), 0.1);
        QCOMPARE(QtTextToSpeechEngine::qtPitch(2.5), 1.0);
    }

    // The real engine through a virtual audio output: an answer is read to its
    // end, and the end of a stopped answer is not taken for the next one's.
    void realEngineSpeaksThroughAnAudioOutput()
    {
        if (QMediaDevices::audioOutputs().isEmpty())
            QSKIP("no audio output (run under tests/support/with-audio-sink.sh)");
        TTSService service;
        QList<bool> speaking;
        connect(&service, &ChangeNotifier::changed, this, [&] { speaking.append(service.isSpeaking()); });
        // isSpeaking as seen at each change while one answer is read to its end.
        const QList<bool> readToTheEnd{false, true, true, false};  // stop, speak, started, completed

        service.speak(QStringLiteral("Two plus two is four."));
        // The first answer waits for speech-dispatcher to start.
        QVERIFY(QTest::qWaitFor([&] { return !service.isSpeaking(); }, stepTimeoutMs));
        QCOMPARE(speaking, readToTheEnd);

        speaking.clear();
        service.speak(QStringLiteral("A longer answer, which the next one replaces before it is over."));
        // Three changes mean the longer answer is under way (stop, speak, started) before it is
        // replaced.
        QVERIFY(QTest::qWaitFor([&] { return speaking.size() >= 3; }, stepTimeoutMs));
        speaking.clear();
        service.speak(QStringLiteral("Three."));
        QCOMPARE(service.currentText(), std::optional<QString>(QStringLiteral("Three.")));
        QVERIFY(QTest::qWaitFor([&] { return !service.isSpeaking(); }, stepTimeoutMs));
        // The full sequence exactly, once more: had the replaced answer's end been taken for this
        // one's, a false would have shown up early.
        QCOMPARE(speaking, readToTheEnd);
        QVERIFY(!service.currentText());
    }

    // Without an audio output the real engine reports itself unavailable and
    // never starts speech-dispatcher, which would otherwise stay "speaking"
    // and outlive the program.
    void realEngineWithoutAudioOutputIsUnavailable()
    {
        if (!QMediaDevices::audioOutputs().isEmpty())
            QSKIP("this machine has an audio output");
        // The value is unique to this process and moment, so only speech-dispatchers started from
        // this run carry the mark; it is set before the service is built, so any child it starts
        // would inherit it.
        qputenv(markVariable.constData(), QByteArray::number(QCoreApplication::applicationPid()) + '-'
                                              + QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
        QTest::ignoreMessage(QtDebugMsg, "TTS initialisation error: No audio output to speak through");
        TTSService service;
        QCoreApplication::processEvents();

        QTest::ignoreMessage(QtDebugMsg, "TTS speak error: No audio output to speak through");
        service.speak(QStringLiteral("The answer is **4**"));
        QVERIFY(!service.isSpeaking());
        QVERIFY(!service.currentText());
        // Leaves time for any process the service might have launched to appear in /proc before
        // counting.
        QTest::qWait(200);
        // None started.
        QCOMPARE(speechDispatchersStartedHere(), 0);
    }
};

QTEST_GUILESS_MAIN(TTSServiceTest)
#include "tst_tts_service.moc"
