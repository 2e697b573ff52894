#include "platform/backends/speech/shared_speech_recognizer.h"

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
        qAddPostRoutine([] {
            delete instance;
            instance = nullptr;
        });
    }
    return *instance;
}
