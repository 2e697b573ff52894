#pragma once

class SpeechRecognizer;

// The process's one speech recogniser: pocketsphinx listening to the default
// microphone. Created on first use (a QCoreApplication must exist) and closed,
// its decoding thread joined, when the application object goes.
SpeechRecognizer& sharedSpeechRecognizer();
