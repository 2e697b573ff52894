#include "platform/backends/speech/shared_speech_recognizer.h"

#include "core/async/worker_threads.h"
#include "platform/backends/speech/microphone_audio_input.h"
#include "platform/backends/speech/pocketsphinx_recognizer.h"

#include <QCoreApplication>

namespace {

PocketsphinxRecognizer* instance = nullptr;

} // namespace

SpeechRecognizer& sharedSpeechRecognizer()
{
    if (!instance) {
        instance = new PocketsphinxRecognizer(std::make_unique<MicrophoneAudioInput>());
        // Its decoding thread ends when WorkerThreads stops the threads (and
        // starts again when next used); the recogniser goes with the
        // application object.
        static const WorkerThreads::StopHook stop([] {
            if (instance)
                instance->endThread();
        });
        qAddPostRoutine([] {
            delete instance;
            instance = nullptr;
        });
    }
    return *instance;
}
